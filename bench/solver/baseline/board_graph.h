// bench/solver/baseline/board_graph.h: the earlier solver, kept unchanged for bench_solver --compare:
// the board as the search sees it: joins, the goal, the deal and the
// six symmetries that map the board onto itself.
#pragma once

#include "engine/board.h"

#include <array>
#include <cstdint>

namespace baseline {
// The board is the engine's: its spots, its position type, its deal and its goal.
using engine::kBlank;
using engine::kHub;
using engine::kSpots;
using Position = engine::Position;
inline constexpr const Position &kSolved = engine::kSolvedPosition;
inline constexpr const Position &kDeal = engine::kDealPosition;

// The spots joined to each spot, with their count: the engine's neighbour table, in its
// order, which is also the order the search tries its moves in.
struct Joins {
    std::array<std::int8_t, 3> spot;
    int count;
};

constexpr std::array<Joins, kSpots> makeJoins()
{
    std::array<Joins, kSpots> joins{};
    for (int k = 0; k < kSpots; ++k) {
        joins[k].spot = engine::kNeighbours[k];
        joins[k].count = 0;
        for (std::int8_t n : engine::kNeighbours[k])
            joins[k].count += n >= 0 ? 1 : 0;
    }
    return joins;
}
inline constexpr std::array<Joins, kSpots> kJoins = makeJoins();

// A map of spots onto spots that keeps every join. The goal puts piece k on spot k, so
// the same map relabels the pieces: a position and its image need the same number of moves.
using SpotMap = std::array<std::int8_t, kSpots>;

constexpr SpotMap makeRotation(int steps)  // clockwise by 5 * steps ring spots
{
    SpotMap map{};
    for (int k = 1; k < kSpots; ++k)
        map[k] = std::int8_t((k - 1 + 5 * steps) % 15 + 1);
    return map;
}

constexpr SpotMap makeReflection()  // about the line through the hub and spot 1
{
    SpotMap map{};
    for (int k = 1; k < kSpots; ++k)
        map[k] = std::int8_t((15 - (k - 1)) % 15 + 1);
    return map;
}

constexpr SpotMap compose(const SpotMap &outer, const SpotMap &inner)
{
    SpotMap map{};
    for (int k = 0; k < kSpots; ++k)
        map[k] = outer[inner[k]];
    return map;
}

constexpr SpotMap inverse(const SpotMap &map)
{
    SpotMap result{};
    for (int k = 0; k < kSpots; ++k)
        result[map[k]] = std::int8_t(k);
    return result;
}

// The three rotations, then the three reflections.
inline constexpr std::array<SpotMap, 6> kSymmetries = {
    makeRotation(0), makeRotation(1), makeRotation(2), makeReflection(),
    compose(makeRotation(1), makeReflection()), compose(makeRotation(2), makeReflection())};

// The image of a well-formed position under a symmetry.
constexpr Position applySymmetry(const SpotMap &map, const Position &position)
{
    Position image{};
    for (int s = 0; s < kSpots; ++s)
        image[map[s]] = map[position[s]];
    return image;
}
} // namespace baseline
