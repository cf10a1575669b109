// solver/random_deal.h: random positions of a chosen difficulty, measured by the solver.
#pragma once

#include "solver/board_graph.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

namespace solver {
class Solver;

// Every one of the 16! arrangements can be reached from the solved board, so any
// arrangement drawn here can be solved.
Position uniformPosition(std::mt19937_64 &random);
// The position after a walk of the blank from the solved board, steps moves long, never
// stepping straight back.
Position walkFromSolved(std::mt19937_64 &random, int steps);

struct Deal {
    Position position{};
    // A shortest solution, or empty when only a bound was needed to place the deal in its
    // band (then length is unknown and lowerBound is what the bound proved).
    std::vector<int> moves;
    std::optional<int> length;
    int lowerBound = 0;
};

// The first random position whose shortest solution takes shortest..longest moves.
// Short bands are drawn by walks from the solved board and measured by a search; a band
// with no upper end (longest < 0) takes a uniformly random position, which the
// heuristic's bound alone places in the band almost always. Nothing when *cancel turns
// true.
std::optional<Deal> randomDeal(const Solver &solver, int shortest, int longest,
                               std::uint64_t seed, const std::atomic<bool> *cancel);
} // namespace solver
