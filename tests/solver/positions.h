// tests/solver/positions.h: every position within a few moves of the goal, by a plain
// breadth-first search, as the reference the solver's tests compare against.
#pragma once

#include "solver/board_graph.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

struct Reached {
    solver::Position position;
    int moves;  // the fewest moves to the goal
};

inline std::uint64_t packed(const solver::Position &position)
{
    std::uint64_t key = 0;
    for (const std::int16_t piece : position)
        key = key << 4 | std::uint64_t(piece);
    return key;
}

// Every position at most maxMoves from the solved board, nearest first.
inline std::vector<Reached> positionsWithin(int maxMoves)
{
    std::vector<Reached> reached = {{solver::kSolved, 0}};
    std::unordered_map<std::uint64_t, int> seen = {{packed(solver::kSolved), 0}};
    for (std::size_t i = 0; i < reached.size() && reached[i].moves < maxMoves; ++i) {
        const Reached here = reached[i];
        int blank = 0;
        while (here.position[blank] != solver::kBlank)
            ++blank;
        const solver::Joins &joins = solver::kJoins[blank];
        for (int j = 0; j < joins.count; ++j) {
            solver::Position next = here.position;
            std::swap(next[blank], next[joins.spot[j]]);
            if (seen.emplace(packed(next), here.moves + 1).second)
                reached.push_back({next, here.moves + 1});
        }
    }
    return reached;
}
