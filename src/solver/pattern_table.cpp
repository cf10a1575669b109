// solver/pattern_table.cpp: the breadth-first build of one pattern table.
#include "solver/pattern_table.h"

#include "solver/board_graph.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdlib>
#include <cstring>
#include <new>

#include <sys/mman.h>

namespace solver {
namespace {
constexpr std::uint8_t kUnset = 0xff;
constexpr std::size_t kLargePage = std::size_t(2) << 20;  // allocations are whole pages
constexpr unsigned kRing = 0xfffeu;  // spots 1..15
constexpr unsigned kHubJoins = 1u << 1 | 1u << 6 | 1u << 11;

// The spots joined to any spot of a set.
unsigned joinedTo(unsigned spots)
{
    const unsigned ring = (spots & kRing) >> 1;  // spot k at bit k - 1
    unsigned joined = (((ring << 1) | (ring >> 14)) | ((ring >> 1) | (ring << 14))) & 0x7fffu;
    joined <<= 1;
    if (spots & 1u)
        joined |= kHubJoins;
    if (spots & kHubJoins)
        joined |= 1u;
    return joined;
}

int lowestSpot(unsigned spots)
{
    return __builtin_ctz(spots);
}

// The n-th (from 0) lowest spot of a set.
int nthSpot(unsigned spots, int n)
{
    for (; n > 0; --n)
        spots &= spots - 1;
    return lowestSpot(spots);
}

// Fills a table level by level. Count is a template argument so that the digit
// arithmetic divides by constants.
template <int Count>
class Builder
{
public:
    static constexpr int kFree = 16 - Count;

    explicit Builder(TableBytes &table) : m_table(table) {}

    std::size_t settled() const { return m_settled; }

    // Settles the block's entries at distance d and offers d + 1 to their neighbours. The
    // blank's walks among free spots cost nothing, so every entry it reaches from one at
    // distance d is at distance d too.
    void expand(std::uint32_t block, std::uint8_t d)
    {
        // Decode the placement: the digit of each piece counts the free spots below it.
        std::array<int, Count> digit;
        for (std::uint32_t rest = block, i = Count; i-- > 0;) {
            digit[i] = int(rest % (16 - i));
            rest /= 16 - i;
        }
        std::array<int, Count> spots;
        std::array<std::int8_t, kSpots> pieceAt;
        unsigned taken = 0;
        for (int i = 0; i < Count; ++i) {
            spots[i] = nthSpot(~taken & 0xffffu, digit[i]);
            taken |= 1u << spots[i];
            pieceAt[spots[i]] = std::int8_t(i);
        }
        const unsigned free = ~taken & 0xffffu;

        std::uint8_t *entry = m_table.data() + std::size_t(block) * kFree;
        unsigned reached = 0;
        for (unsigned rest = free, r = 0; rest; rest &= rest - 1, ++r) {
            if (entry[r] == d)
                reached |= 1u << lowestSpot(rest);
        }
        for (;;) {
            const unsigned grown = reached | (joinedTo(reached) & free);
            if (grown == reached)
                break;
            reached = grown;
        }
        // Entries only ever take their final distance here, and each block is expanded
        // once per level, so each entry is counted once.
        m_settled += std::size_t(__builtin_popcount(reached));
        for (unsigned rest = reached; rest; rest &= rest - 1) {
            const int blank = lowestSpot(rest);
            entry[blank - bitsBelow(taken, blank)] = d;
            for (unsigned pieces = joinedTo(1u << blank) & taken; pieces; pieces &= pieces - 1) {
                const int next = lowestSpot(pieces);
                const int piece = pieceAt[next];
                spots[piece] = blank;
                offer(patternIndex(spots.data(), Count, next), d + 1);
                spots[piece] = next;
            }
        }
    }

    // Writes every offer still waiting; called at the end of each level.
    void flush()
    {
        for (; m_oldest < m_newest; ++m_oldest)
            settle(m_pending[m_oldest % kPending]);
    }

private:
    // Neighbours lie all over the table, so each would wait on memory. An offer is only
    // written kPending offers later, its entry fetched in the meantime, so that many
    // fetches run side by side. Offers of d + 1 never change which entries hold d, so the
    // delay cannot change the level being settled.
    static constexpr std::uint64_t kPending = 64;
    struct Offer {
        std::uint32_t index;
        std::uint8_t distance;
    };

    void offer(std::uint32_t index, int distance)
    {
        __builtin_prefetch(m_table.data() + index, 1);
        if (m_newest - m_oldest == kPending)
            settle(m_pending[m_oldest++ % kPending]);
        m_pending[m_newest++ % kPending] = {index, std::uint8_t(distance)};
    }

    void settle(const Offer &offer)
    {
        if (m_table[offer.index] > offer.distance)
            m_table[offer.index] = offer.distance;
    }

    TableBytes &m_table;
    std::array<Offer, kPending> m_pending{};
    std::uint64_t m_oldest = 0, m_newest = 0;
    std::size_t m_settled = 0;
};

// How often the build reports: about this many times per table.
constexpr std::size_t kTicksPerTable = 200;

// False when tick stopped the build.
template <int Count>
bool fill(TableBytes &table, const BuildTick &tick)
{
    constexpr std::size_t free = std::size_t(16 - Count);
    Builder<Count> builder(table);
    const std::size_t tickEvery = std::max<std::size_t>(table.size() / kTicksPerTable, 1);
    std::size_t nextTick = tickEvery;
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
            const auto block =
                std::uint32_t(std::size_t(static_cast<const std::uint8_t *>(hit) - begin) / free);
            builder.expand(block, d);
            from = begin + (std::size_t(block) + 1) * free;
            if (tick && builder.settled() >= nextTick) {
                if (!tick(builder.settled()))
                    return false;
                nextTick = builder.settled() + tickEvery;
            }
        }
        builder.flush();
        if (!found)
            break;
    }
    return !tick || tick(builder.settled());
}
// Fills an all-moves table level by level: every entry at distance d offers d + 1 to the
// entries one move of the blank away. Entries of one block (one placement of the pieces)
// lie side by side, and the scan meets them in a row, so a block is decoded once.
template <int Count>
class AllMovesBuilder
{
public:
    static constexpr int kFree = 16 - Count;

    explicit AllMovesBuilder(TableBytes &table) : m_table(table) {}

    std::size_t settled() const { return m_settled; }

    void expand(std::uint32_t index, std::uint8_t d)
    {
        const std::uint32_t block = index / kFree;
        if (block != m_block) {
            std::array<int, Count> digit;
            for (std::uint32_t rest = block, i = Count; i-- > 0;) {
                digit[i] = int(rest % (16 - i));
                rest /= 16 - i;
            }
            m_taken = 0;
            for (int i = 0; i < Count; ++i) {
                m_spots[i] = nthSpot(~m_taken & 0xffffu, digit[i]);
                m_taken |= 1u << m_spots[i];
                m_pieceAt[m_spots[i]] = std::int8_t(i);
            }
            m_block = block;
        }
        const int blank = nthSpot(~m_taken & 0xffffu, int(index % kFree));
        ++m_settled;
        for (unsigned into = joinedTo(1u << blank); into; into &= into - 1) {
            const int next = lowestSpot(into);
            if (m_taken & (1u << next)) {
                const int piece = m_pieceAt[next];
                m_spots[piece] = blank;
                offer(patternIndexOf<Count>(m_spots.data(), next), d + 1);
                m_spots[piece] = next;
            } else {
                offer(block * kFree + std::uint32_t(next - bitsBelow(m_taken, next)), d + 1);
            }
        }
    }

    void flush()
    {
        for (; m_oldest < m_newest; ++m_oldest)
            settle(m_pending[m_oldest % kPending]);
    }

private:
    // As in Builder: offers wait while their entries are fetched side by side.
    static constexpr std::uint64_t kPending = 64;
    struct Offer {
        std::uint32_t index;
        std::uint8_t distance;
    };

    void offer(std::uint32_t index, int distance)
    {
        __builtin_prefetch(m_table.data() + index, 1);
        if (m_newest - m_oldest == kPending)
            settle(m_pending[m_oldest++ % kPending]);
        m_pending[m_newest++ % kPending] = {index, std::uint8_t(distance)};
    }

    void settle(const Offer &offer)
    {
        if (m_table[offer.index] > offer.distance)
            m_table[offer.index] = offer.distance;
    }

    TableBytes &m_table;
    std::uint32_t m_block = ~0u;
    std::array<int, Count> m_spots{};
    std::array<std::int8_t, kSpots> m_pieceAt{};
    unsigned m_taken = 0;
    std::array<Offer, kPending> m_pending{};
    std::uint64_t m_oldest = 0, m_newest = 0;
    std::size_t m_settled = 0;
};

template <int Count>
bool fillAllMoves(TableBytes &table, const BuildTick &tick)
{
    AllMovesBuilder<Count> builder(table);
    const std::size_t tickEvery = std::max<std::size_t>(table.size() / kTicksPerTable, 1);
    std::size_t nextTick = tickEvery;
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
            const auto index = std::uint32_t(static_cast<const std::uint8_t *>(hit) - begin);
            builder.expand(index, d);
            from = begin + index + 1;
            if (tick && builder.settled() >= nextTick) {
                if (!tick(builder.settled()))
                    return false;
                nextTick = builder.settled() + tickEvery;
            }
        }
        builder.flush();
        if (!found)
            break;
    }
    return !tick || tick(builder.settled());
}
} // namespace

TableBytes buildAllMovesTable(std::span<const int> pieces, const BuildTick &tick)
{
    const int count = int(pieces.size());
    assert(count >= 1 && count <= kMaxPatternPieces);
    TableBytes table(patternEntryCount(count), kUnset);
    std::array<int, kMaxPatternPieces> home{};
    for (int i = 0; i < count; ++i)
        home[i] = pieces[i];
    table[patternIndex(home.data(), count, kHub)] = 0;
    const bool finished =
        withPieceCount(count, [&](auto n) { return fillAllMoves<n()>(table, tick); });
    return finished ? std::move(table) : TableBytes();
}

int packedAllMovesDistance(const std::uint8_t *packed, const int *startSpots, int count,
                           int blankSpot)
{
    assert(count >= 1 && count <= kMaxPatternPieces);
    std::array<int, kMaxPatternPieces> spots{};
    std::copy(startSpots, startSpots + count, spots.begin());
    int blank = blankSpot;
    int residue = packedResidue(packed, patternIndex(spots.data(), count, blank));
    for (int distance = 0;; ++distance) {
        // As packedDistance: the one residue below names the neighbours one nearer.
        const int lower = (residue + 2) % 3;
        bool stepped = false;
        for (unsigned into = joinedTo(1u << blank); into && !stepped; into &= into - 1) {
            const int next = lowestSpot(into);
            int moved = -1;
            for (int i = 0; i < count; ++i) {
                if (spots[i] == next)
                    moved = i;
            }
            if (moved >= 0)
                spots[moved] = blank;
            stepped = packedResidue(packed, patternIndex(spots.data(), count, next)) == lower;
            if (stepped)
                blank = next;
            else if (moved >= 0)
                spots[moved] = next;
        }
        if (!stepped)
            return distance;
        residue = lower;
    }
}

void *allocateLargePages(std::size_t bytes)
{
    bytes = (bytes + kLargePage - 1) / kLargePage * kLargePage;
    void *memory = std::aligned_alloc(kLargePage, bytes);
    if (!memory)
        throw std::bad_alloc();
    ::madvise(memory, bytes, MADV_HUGEPAGE);  // only a hint: small pages work too
    return memory;
}

void freeLargePages(void *memory)
{
    std::free(memory);
}

std::size_t patternEntryCount(int count)
{
    std::size_t entries = 1;
    for (int i = 0; i <= count; ++i)
        entries *= std::size_t(16 - i);
    return entries;
}

TableBytes buildPatternTable(std::span<const int> pieces, const BuildTick &tick)
{
    const int count = int(pieces.size());
    assert(count >= 1 && count <= kMaxPatternPieces);
    TableBytes table(patternEntryCount(count), kUnset);
    std::array<int, kMaxPatternPieces> home{};
    for (int i = 0; i < count; ++i)
        home[i] = pieces[i];
    table[patternIndex(home.data(), count, kHub)] = 0;

    bool finished = false;
    switch (count) {
    case 1: finished = fill<1>(table, tick); break;
    case 2: finished = fill<2>(table, tick); break;
    case 3: finished = fill<3>(table, tick); break;
    case 4: finished = fill<4>(table, tick); break;
    case 5: finished = fill<5>(table, tick); break;
    case 6: finished = fill<6>(table, tick); break;
    case 7: finished = fill<7>(table, tick); break;
    }
    return finished ? std::move(table) : TableBytes();
}

std::size_t packedByteCount(int count)
{
    return (patternEntryCount(count) + 4) / 5;
}

TableBytes packPatternTable(TableBytes distances)
{
    // Packed in place: byte k takes entries 5k to 5k + 4, all read by then. The pages past
    // the packed bytes are then given back before the packed table is allocated, so that
    // a build never holds much more than the one table of distances.
    const std::size_t bytes = (distances.size() + 4) / 5;
    std::uint8_t *data = distances.data();
    for (std::size_t k = 0; k < bytes; ++k) {
        unsigned byte = 0;
        for (std::size_t i = std::min(5 * k + 5, distances.size()); i-- > 5 * k;)
            byte = byte * 3 + data[i] % 3;
        data[k] = std::uint8_t(byte);
    }
    const std::size_t keep = (bytes + kLargePage - 1) / kLargePage * kLargePage;
    const std::size_t held = (distances.size() + kLargePage - 1) / kLargePage * kLargePage;
    if (held > keep)
        ::madvise(data + keep, held - keep, MADV_DONTNEED);  // if refused, kept until freed
    return TableBytes(data, data + bytes);
}

int packedDistance(const std::uint8_t *packed, const int *startSpots, int count, int blankSpot)
{
    assert(count >= 1 && count <= kMaxPatternPieces);
    std::array<int, kMaxPatternPieces> spots{};
    std::copy(startSpots, startSpots + count, spots.begin());
    int residue = packedResidue(packed, patternIndex(spots.data(), count, blankSpot));
    unsigned reached = 1u << blankSpot;
    for (int distance = 0;; ++distance) {
        unsigned taken = 0;
        for (int i = 0; i < count; ++i)
            taken |= 1u << spots[i];
        const unsigned free = ~taken & 0xffffu;
        // Where the blank gets to for free.
        for (;;) {
            const unsigned grown = reached | (joinedTo(reached) & free);
            if (grown == reached)
                break;
            reached = grown;
        }
        // A neighbour's distance differs by at most one, so the residue one below names
        // exactly the neighbours one nearer the goal; at the goal there are none.
        const int lower = (residue + 2) % 3;
        bool stepped = false;
        for (int i = 0; i < count && !stepped; ++i) {
            const int from = spots[i];
            for (unsigned into = joinedTo(1u << from) & reached; into && !stepped;
                 into &= into - 1) {
                spots[i] = lowestSpot(into);
                stepped = packedResidue(packed, patternIndex(spots.data(), count, from)) == lower;
                if (stepped)
                    reached = 1u << from;
                else
                    spots[i] = from;
            }
        }
        if (!stepped)
            return distance;
        residue = lower;
    }
}
} // namespace solver
