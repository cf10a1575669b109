// solver/pattern_table.cpp: the breadth-first build of one pattern table.
#include "solver/pattern_table.h"

#include "solver/board_graph.h"

#include <array>
#include <cassert>
#include <cstring>

namespace solver {
namespace {
constexpr std::uint8_t kUnset = 0xff;

// One placement of the pieces, decoded from its block number.
struct Placement {
    std::array<int, kMaxPatternPieces> spots{};
    std::array<std::int8_t, kSpots> pieceAt{};  // index into spots, or -1 for a free spot
    std::array<std::int8_t, kSpots> freeRank{};  // for a free spot, its rank among free spots
    std::array<std::int8_t, kSpots> freeSpot{};  // the free spot of each rank
};

Placement decode(std::uint32_t block, int count)
{
    std::array<int, kMaxPatternPieces> digit{};
    for (int i = count - 1; i >= 0; --i) {
        digit[i] = int(block % std::uint32_t(16 - i));
        block /= std::uint32_t(16 - i);
    }
    Placement placement;
    placement.pieceAt.fill(-1);
    for (int i = 0; i < count; ++i) {
        // The digit counts the free spots below this piece's spot.
        int spot = 0;
        for (int seen = -1;; ++spot) {
            if (placement.pieceAt[spot] < 0 && ++seen == digit[i])
                break;
        }
        placement.spots[i] = spot;
        placement.pieceAt[spot] = std::int8_t(i);
    }
    int rank = 0;
    for (int spot = 0; spot < kSpots; ++spot) {
        placement.freeRank[spot] = -1;
        if (placement.pieceAt[spot] < 0) {
            placement.freeRank[spot] = std::int8_t(rank);
            placement.freeSpot[rank++] = std::int8_t(spot);
        }
    }
    return placement;
}

class Builder
{
public:
    Builder(std::vector<std::uint8_t> &table, int count) : m_table(table), m_count(count) {}

    // Settles the block's entries at distance d and offers d + 1 to their neighbours. The
    // blank's walks among free spots cost nothing, so every entry it reaches from one at
    // distance d is at distance d too.
    void expand(std::uint32_t block, std::uint8_t d)
    {
        const int free = 16 - m_count;
        Placement placement = decode(block, m_count);
        std::uint8_t *entry = m_table.data() + std::size_t(block) * std::size_t(free);
        std::array<int, kSpots> stack{};
        int depth = 0;
        for (int r = 0; r < free; ++r) {
            if (entry[r] == d)
                stack[depth++] = r;
        }
        while (depth > 0) {
            const int spot = placement.freeSpot[stack[--depth]];
            for (int j = 0; j < kJoins[spot].count; ++j) {
                const int next = kJoins[spot].spot[j];
                const int rank = placement.freeRank[next];
                if (rank >= 0 && entry[rank] > d) {
                    entry[rank] = d;
                    stack[depth++] = rank;
                }
            }
        }
        // The neighbours lie all over the table: their addresses go out together, so that
        // the memory fetches them side by side.
        std::array<std::uint32_t, 3 * kSpots> targets;
        int count = 0;
        for (int r = 0; r < free; ++r) {
            if (entry[r] != d)
                continue;
            const int blank = placement.freeSpot[r];
            for (int j = 0; j < kJoins[blank].count; ++j) {
                const int next = kJoins[blank].spot[j];
                const int piece = placement.pieceAt[next];
                if (piece < 0)
                    continue;
                placement.spots[piece] = blank;
                const std::uint32_t index = patternIndex(placement.spots.data(), m_count, next);
                placement.spots[piece] = next;
                __builtin_prefetch(m_table.data() + index, 1);
                targets[count++] = index;
            }
        }
        for (int t = 0; t < count; ++t) {
            if (m_table[targets[t]] > d + 1)
                m_table[targets[t]] = std::uint8_t(d + 1);
        }
    }

private:
    std::vector<std::uint8_t> &m_table;
    int m_count;
};
} // namespace

std::size_t patternEntryCount(int count)
{
    std::size_t entries = 1;
    for (int i = 0; i <= count; ++i)
        entries *= std::size_t(16 - i);
    return entries;
}

std::vector<std::uint8_t> buildPatternTable(std::span<const int> pieces)
{
    const int count = int(pieces.size());
    assert(count >= 1 && count <= kMaxPatternPieces);
    const std::size_t free = std::size_t(16 - count);
    std::vector<std::uint8_t> table(patternEntryCount(count), kUnset);
    std::array<int, kMaxPatternPieces> home{};
    for (int i = 0; i < count; ++i)
        home[i] = pieces[i];
    table[patternIndex(home.data(), count, kHub)] = 0;

    Builder builder(table, count);
    // Level by level: a pass finds the entries at distance d by scanning the table, which
    // costs far less memory than a queue and visits blocks in memory order.
    for (std::uint8_t d = 0; d < kUnset - 1; ++d) {
        const std::uint8_t *begin = table.data();
        const std::uint8_t *end = begin + table.size();
        const std::uint8_t *from = begin;
        bool found = false;
        while (from < end) {
            const void *hit = std::memchr(from, d, std::size_t(end - from));
            if (!hit)
                break;
            found = true;
            const auto block = std::uint32_t(std::size_t(static_cast<const std::uint8_t *>(hit) - begin) / free);
            builder.expand(block, d);
            from = begin + (std::size_t(block) + 1) * free;
        }
        if (!found)
            break;
    }
    return table;
}
} // namespace solver
