// solver/pattern_table.h: one additive pattern table: for a few chosen pieces and the blank,
// the fewest moves of those pieces that bring them home with the blank on the hub.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace solver {
// Moves of the other pieces are free, so tables over disjoint sets of pieces add up to a
// lower bound, and one table's value changes by at most one per move, and only when one
// of its own pieces moves.
//
// An entry is indexed by where the pieces and the blank stand. The blank's position is the
// lowest digit, so all places of the blank for one placement of the pieces lie side by
// side: the entries of the blank's free walks lie within a few bytes of each other.
constexpr int kMaxPatternPieces = 7;

inline int bitsBelow(unsigned mask, int spot)  // number of set bits of mask under spot
{
    unsigned x = mask & ((1u << spot) - 1u);
    // No popcnt instruction in the baseline x86-64 the program is built for.
    x = x - ((x >> 1) & 0x5555u);
    x = (x & 0x3333u) + ((x >> 2) & 0x3333u);
    x = (x + (x >> 4)) & 0x0f0fu;
    return int((x + (x >> 8)) & 0x1fu);
}

// Index of the pieces on spots[0..count) (distinct spots 0..15) and the blank on blankSpot
// (a spot none of them holds).
inline std::uint32_t patternIndex(const int *spots, int count, int blankSpot)
{
    std::uint32_t rank = 0;
    unsigned taken = 0;
    for (int i = 0; i < count; ++i) {
        rank = rank * std::uint32_t(16 - i) + std::uint32_t(spots[i] - bitsBelow(taken, spots[i]));
        taken |= 1u << spots[i];
    }
    return rank * std::uint32_t(16 - count)
           + std::uint32_t(blankSpot - bitsBelow(taken, blankSpot));
}

// Memory in 2 MiB pages where the system allows: the search reads the tables at random,
// and with small pages most of its reads would also miss the address cache. Throws
// std::bad_alloc when there is no memory at all.
void *allocateLargePages(std::size_t bytes);
void freeLargePages(void *memory);

template <typename T>
struct LargePageAllocator {
    using value_type = T;

    LargePageAllocator() = default;
    template <typename U>
    LargePageAllocator(const LargePageAllocator<U> &) {}

    T *allocate(std::size_t n) { return static_cast<T *>(allocateLargePages(n * sizeof(T))); }
    void deallocate(T *memory, std::size_t) { freeLargePages(memory); }
    template <typename U>
    bool operator==(const LargePageAllocator<U> &) const { return true; }
};

using TableBytes = std::vector<std::uint8_t, LargePageAllocator<std::uint8_t>>;

// 16 * 15 * ... (count + 1 factors): one entry per placement of count pieces and the blank.
std::size_t patternEntryCount(int count);

// Told now and then how many entries of the table being built are settled so far (each
// entry is counted once, so the count ends at the table's size); returning false stops
// the build.
using BuildTick = std::function<bool(std::size_t settled)>;

// Builds the table for pieces (1..15, distinct, at most kMaxPatternPieces) by a
// breadth-first search from the goal. Every entry is set: every placement can be reached.
// Returns an empty table when tick stopped the build.
TableBytes buildPatternTable(std::span<const int> pieces, const BuildTick &tick = {});
} // namespace solver
