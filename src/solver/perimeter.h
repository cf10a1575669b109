// solver/perimeter.h: every position within a few tens of moves of the goal, with its exact
// distance, found by a breadth-first search back from the goal.
//
// The search uses it where the tables' bound is at most the radius: a position it holds
// has its distance exactly, and one it does not hold is more than radius moves from the
// goal, as the breadth-first search found every position within that. Both are lower
// bounds, so the search stays exact; it never goes below a position inside. The walks from
// the deal end near the goal, where the tables' bound is weakest: at the 95th percentile
// of their positions searched, radius 30 gave 0.78 times those without it, 36 0.76, 40
// 0.67 and 44 0.58 (460,640 positions, 9 MiB, 70 ms). Uniform positions, 100 moves and
// more from the goal, gain nothing.
#pragma once

#include "solver/board_graph.h"

#include <cstdint>
#include <vector>

namespace solver {
// A position packed in 64 bits: the piece on spot s in bits 4s to 4s + 3.
using PositionKey = std::uint64_t;

inline PositionKey keyOf(const Position &position)
{
    PositionKey key = 0;
    for (int s = 0; s < kSpots; ++s)
        key |= PositionKey(position[s]) << (4 * s);
    return key;
}

// The spot of the blank, and the piece on a spot, in a packed position.
inline int blankOf(PositionKey key)
{
    int blank = 0;
    while ((key >> (4 * blank) & 15) != 0)
        ++blank;
    return blank;
}
inline int pieceOf(PositionKey key, int spot)
{
    return int(key >> (4 * spot) & 15);
}

// The key after the piece on from slides into the blank on to.
inline PositionKey keyAfterMove(PositionKey key, int piece, int from, int to)
{
    return key ^ (PositionKey(piece) << (4 * from)) ^ (PositionKey(piece) << (4 * to));
}

// The perimeter the solver keeps: 178,472 positions in 4.5 MiB, found in some 12 to 25 ms
// (beside the tables being read, see Solver).
constexpr int kPerimeterRadius = 40;

class Perimeter
{
public:
    explicit Perimeter(int radius);

    int radius() const { return m_radius; }
    // The position's distance from the goal, or -1 when it is farther than radius().
    int distance(PositionKey key) const
    {
        for (std::size_t i = slotOf(key);; i = (i + 1) & m_mask) {
            if (m_keys[i] == key)
                return m_distance[i];
            if (m_keys[i] == 0)
                return -1;
        }
    }
    // Asks the memory for the slot where distance(key) starts looking, ahead of the look.
    void prefetch(PositionKey key) const { __builtin_prefetch(&m_keys[slotOf(key)]); }
    std::size_t size() const { return m_size; }  // positions held
    std::size_t bytes() const { return m_keys.size() * (sizeof(PositionKey) + 1); }

private:
    // Open addressing, probing the slots after this one.
    std::size_t slotOf(PositionKey key) const
    {
        return std::size_t((key * 0x9e3779b97f4a7c15ull) >> m_shift);
    }
    bool insert(PositionKey key, int distance);  // false when already held
    void grow();

    int m_radius = 0;
    int m_shift = 64;
    std::size_t m_mask = 0;
    std::size_t m_size = 0;
    std::vector<PositionKey> m_keys;  // 0: an empty slot (no position packs to 0)
    std::vector<std::uint8_t> m_distance;
};
} // namespace solver
