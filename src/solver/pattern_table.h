// solver/pattern_table.h: one additive pattern table: for a few chosen pieces and the blank,
// the fewest moves of those pieces that bring them home with the blank on the hub.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <type_traits>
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

// Index of the pieces on spots[0..Count) (distinct spots 0..15) and the blank on blankSpot
// (a spot none of them holds). A piece's digit, the free spots below it, is its spot less
// the earlier pieces below it: comparisons that run side by side, where counting the bits
// of a mask would be a long chain without the popcnt instruction.
template <int Count>
inline std::uint32_t patternRankOf(const int *spots)  // the index less the blank's digit
{
    std::uint32_t rank = 0;
    for (int i = 0; i < Count; ++i) {
        int digit = spots[i];
        for (int j = 0; j < i; ++j)
            digit -= spots[j] < spots[i] ? 1 : 0;
        rank = rank * std::uint32_t(16 - i) + std::uint32_t(digit);
    }
    return rank * std::uint32_t(16 - Count);
}

template <int Count>
inline std::uint32_t patternIndexOf(const int *spots, int blankSpot)
{
    int digit = blankSpot;
    for (int j = 0; j < Count; ++j)
        digit -= spots[j] < blankSpot ? 1 : 0;
    return patternRankOf<Count>(spots) + std::uint32_t(digit);
}

// Calls f(std::integral_constant<int, count>()) for a count 1..kMaxPatternPieces known only
// at run time, so that the code for each count is compiled with the count as a constant.
template <typename F>
inline auto withPieceCount(int count, F &&f)
{
    switch (count) {
    case 1: return f(std::integral_constant<int, 1>());
    case 2: return f(std::integral_constant<int, 2>());
    case 3: return f(std::integral_constant<int, 3>());
    case 4: return f(std::integral_constant<int, 4>());
    case 5: return f(std::integral_constant<int, 5>());
    case 6: return f(std::integral_constant<int, 6>());
    default: return f(std::integral_constant<int, 7>());
    }
}

inline std::uint32_t patternIndex(const int *spots, int count, int blankSpot)
{
    return withPieceCount(count, [&](auto n) { return patternIndexOf<n()>(spots, blankSpot); });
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

// An all-moves table: also the chosen pieces and the blank, but every move costs one,
// whichever piece it moves, and the other pieces are alike. Its entry is the fewest moves
// of any piece that bring the chosen pieces home and the blank to the hub. A move of the
// board is a move there too (the other pieces only lose their names), so every solution of
// the board is a path at least that long: an entry bounds the whole solution from below
// by itself. It is no part of a sum, but the search may take the larger of it and a sum.
// It sees what the tables above cannot: a group cannot turn round the ring without the
// other pieces turning too. Every move changes an entry by at most one, so it packs as the
// tables above.
TableBytes buildAllMovesTable(std::span<const int> pieces, const BuildTick &tick = {});

// A table as the search keeps it: each entry's distance modulo 3, five entries a byte as
// the digits of a number in base 3 (3^5 = 243 fits a byte), entry i the digit i % 5 of
// byte i / 5, the lowest digit first. A move changes a table's distance by at most one, so
// the distance before a move and the residue after it give the distance after it: a fifth
// of the memory, which keeps much more of the table in the processor's cache. Against four
// entries a byte (two bits each, 41.3 MiB of tables against 33.0), the division and the
// digit's look-up cost about what the fewer cache misses save: the same time, within the
// noise of a busy machine, on both sets of bench/solver/run.sh.
// Takes the table of distances apart to pack it.
TableBytes packPatternTable(TableBytes distances);

// The bytes of the packed table of count pieces.
std::size_t packedByteCount(int count);

// The byte of a packed table that holds entry index.
inline std::uint32_t packedByteOf(std::uint32_t index)
{
    return index / 5u;
}

// The five base-3 digits of each byte, lowest first. Bytes 243..255 never occur in a
// packed table; their rows are there so that any byte reads within the table.
struct Base3Digits {
    std::uint8_t digit[256][5];
};
inline constexpr Base3Digits kBase3Digits = [] {
    Base3Digits digits{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        unsigned rest = byte;
        for (int d = 0; d < 5; ++d, rest /= 3)
            digits.digit[byte][d] = std::uint8_t(rest % 3);
    }
    return digits;
}();

inline int packedResidue(const std::uint8_t *packed, std::uint32_t index)
{
    const std::uint32_t byte = packedByteOf(index);
    return kBase3Digits.digit[packed[byte]][index - byte * 5u];
}

// The distance after a move, from the distance before it and the residue after it.
inline int nextDistance(int before, int residue)
{
    // Indexed by residue - before % 3 + 2: a difference of 0 is no change, of 1 or -2 one
    // more, of 2 or -1 one less.
    static constexpr int kChange[5] = {1, -1, 0, 1, -1};
    return before + kChange[residue - before % 3 + 2];
}

// The distance of one entry of a packed table, found from nothing: a walk down to the goal,
// each step a move to an entry one less, until no move leads lower. The spots and the
// blank as for patternIndex.
int packedDistance(const std::uint8_t *packed, const int *spots, int count, int blankSpot);

// The same for a packed all-moves table: a walk of the blank, one move a step.
int packedAllMovesDistance(const std::uint8_t *packed, const int *spots, int count,
                           int blankSpot);
} // namespace solver
