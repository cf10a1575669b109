// solver/pattern_heuristic.h: the search's lower bound: the largest of nine 6-6-3 partitions
// of the pieces, all images of two partitions under the board's symmetries, so four tables
// serve all their groups, and an all-moves table read through all six symmetries.
#pragma once

#include "solver/board_graph.h"
#include "solver/pattern_table.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace solver {
// The pieces of each table. Packed, a six pieces' table is 11.0 MiB, a three pieces' 8.5 KiB;
// changing any means a new kTableFormatVersion.
struct TablePieces {
    int count;
    std::array<int, kMaxPatternPieces> pieces;
};
inline constexpr std::array<TablePieces, 4> kTablePieces = {{
    {6, {2, 3, 4, 5, 6, 7}},
    {3, {1, 8, 9}},
    {6, {1, 2, 3, 4, 5, 6}},
    {3, {13, 14, 15}},
}};
// The all-moves table's pieces (buildAllMovesTable), the six round the ring's seam, read
// through each of the six symmetries. Packed, 11.0 MiB. Why it is there: a 6-6-3 sum lets
// each group turn round the ring while the other pieces stand aside for free, and the
// walks from the deal are full of such turns; this table charges every move, so it sees
// them. On its own it is weaker on uniform positions, so the bound is the larger of the
// two, which is admissible as each is (see pattern_table.h). The set was picked by the mean
// bound on the benchmark's walks: {13..3} gave 62.1 against the sums' 54.6; {1..6} 60.3,
// five pieces 60.1 (but five pieces searched twice the positions at the 95th percentile).
inline constexpr std::array<TablePieces, 1> kAllMovesTables = {{
    {6, {13, 14, 15, 1, 2, 3}},
}};

constexpr int kAllMovesTable = int(kTablePieces.size());  // the first, after the others
constexpr int kTableCount = int(kTablePieces.size() + kAllMovesTables.size());

// A group of a partition: a table's pieces moved by a symmetry.
struct BaseGroup {
    int table;
    int symmetry;  // into kSymmetries
};
// A partition and the symmetries (bit k: kSymmetries[k]) whose images of it are partitions
// of the bound too.
struct PartitionFamily {
    std::array<BaseGroup, 3> groups;
    unsigned symmetries;
};
// {2..7}, its mirror image {10..15} across the line through spot 1, and {1, 8, 9}, with its
// rotations by 5 and 10 spots (its mirror image is itself); and {1..6}, {7..12} (the first
// table's pieces rotated by 5 spots) and {13, 14, 15}, with all six of its images. The
// second kind's 6-piece groups {7..12} and their images are the first kind's, so the nine
// partitions read eighteen groups, not twenty-seven, and a move looks up 5.4 of them on
// average (3.6 from the 6-piece tables), not nine.
//
// What was measured, at the 95th percentile of bench/solver/run.sh, positions searched, the
// walks first and uniform positions second:
// - with the all-moves table beside the first kind's three partitions, against those three
//   alone: 0.26 and 0.33;
// - the second kind's six partitions beside those (these nine), against those three with
//   the all-moves table: 0.97 and 0.74. Their 11.0 MiB more (33.0 MiB in all) no longer
//   fit the processor's cache: each position costs about a fifth more time (measured at
//   four entries a byte, 13.7 MiB more, 41.3 MiB in all). Without the all-moves
//   table, an earlier measure gave 0.84 and 0.51, at 1.1 to 1.8 times the time;
// - instead of the second kind, six 6-5-4 partitions from a 5- and a 4-piece table (1.2 MiB
//   together): {2..7}, {8..12}, {13, 14, 15, 1} and its images: 0.91 and 0.88, not enough
//   on uniform positions; {2..7}, {11..15}, {1, 8, 9, 10}: 0.92 and 1.04. The first of
//   them beside these nine: 0.99 and 0.98 of these nine;
// - an all-moves table of five pieces ({14, 15, 1, 2, 3}, 1.1 MiB) instead of six: 2.2 and
//   2.9 times the positions.
// Tried and left out for other reasons:
// - placement tables, which leave out the blank and so hold seven pieces in the same
//   11.0 MiB: 7-7-1 partitions searched 8 to 100 times more positions. Where the blank
//   stands decides most of what a group costs on this board;
// - 7-7-1 partitions with the blank ({2..8}, its mirror image, {1}): 0.56 times the
//   positions on the walks and 0.14 on uniform positions at the 95th percentile, but a
//   99 MiB table that takes 38 s to build;
// - groups that overlap, each piece in two, with the sum halved, and 5-5-5 partitions:
//   no higher estimates than these on either benchmark set.
// What the search does with the bound beside it (the positions near the goal, reading the
// bounds one at a time, two threads) is told, with its figures, in perimeter.h and
// solver.cpp.
inline constexpr std::array<PartitionFamily, 2> kPartitionFamilies = {{
    {{{{0, 0}, {0, 3}, {1, 0}}}, 0b000111u},
    {{{{2, 0}, {0, 1}, {3, 0}}}, 0b111111u},
}};

// The partitions' groups, each group once: a group that two partitions share (the same
// pieces, read through the same table) is looked up once for both. Each partition's sum is
// a lower bound, its groups being disjoint and each table counting only its own pieces'
// moves (pattern_table.h), so the largest sum is one too, and so is the larger of that and
// the all-moves table's value.
struct HeuristicLayout {
    static constexpr int kMaxSlots = 32, kMaxPartitions = 16, kMaxSlotsOfPiece = 12;
    struct Slot {
        int table;
        SpotMap map;           // the table's frame -> the board
        std::uint16_t pieces;  // bit k: piece k
    };
    std::array<Slot, kMaxSlots> patternSlots{};
    int slotCount = 0;
    std::array<std::array<std::int8_t, 3>, kMaxPartitions> partitions{};  // their slots
    int partitionCount = 0;
    // The slots that hold each piece, and how many.
    std::array<std::array<std::int8_t, kMaxSlotsOfPiece>, kSpots> slotsOf{};
    std::array<std::int8_t, kSpots> slotsOfCount{};
    // The partitions that hold each slot, bit p for partition p.
    std::array<std::uint16_t, kMaxSlots> partitionsOf{};
    // The all-moves tables through each symmetry, each set of pieces once.
    std::array<Slot, kMaxSlots> allMoves{};
    int allMovesCount = 0;
};

// The pieces of a table moved by map, bit k for piece k.
constexpr std::uint16_t piecesOf(const TablePieces &table, const SpotMap &map)
{
    unsigned pieces = 0;
    for (int i = 0; i < table.count; ++i)
        pieces |= 1u << map[table.pieces[i]];
    return std::uint16_t(pieces);
}

// Past any of the limits above, the constant evaluation below fails: the build stops.
constexpr HeuristicLayout makeHeuristicLayout()
{
    HeuristicLayout layout;
    for (const PartitionFamily &family : kPartitionFamilies) {
        for (int symmetry = 0; symmetry < int(kSymmetries.size()); ++symmetry) {
            if ((family.symmetries >> symmetry & 1u) == 0)
                continue;
            const int p = layout.partitionCount++;
            for (int g = 0; g < 3; ++g) {
                const BaseGroup &group = family.groups[g];
                const SpotMap map = compose(kSymmetries[symmetry], kSymmetries[group.symmetry]);
                const std::uint16_t pieces = piecesOf(kTablePieces[group.table], map);
                int s = 0;
                while (s < layout.slotCount
                       && (layout.patternSlots[s].table != group.table
                           || layout.patternSlots[s].pieces != pieces))
                    ++s;
                if (s == layout.slotCount) {
                    layout.patternSlots[layout.slotCount++] = {group.table, map, pieces};
                    for (int piece = 1; piece < kSpots; ++piece) {
                        if ((pieces >> piece & 1u) != 0)
                            layout.slotsOf[piece][layout.slotsOfCount[piece]++] = std::int8_t(s);
                    }
                }
                layout.partitions[p][g] = std::int8_t(s);
                layout.partitionsOf[s] = std::uint16_t(layout.partitionsOf[s] | 1u << p);
            }
        }
    }
    for (int t = 0; t < int(kAllMovesTables.size()); ++t) {
        for (const SpotMap &map : kSymmetries) {
            const std::uint16_t pieces = piecesOf(kAllMovesTables[t], map);
            bool seen = false;
            for (int a = 0; a < layout.allMovesCount; ++a) {
                seen = seen
                       || (layout.allMoves[a].table == kAllMovesTable + t
                           && layout.allMoves[a].pieces == pieces);
            }
            if (!seen)
                layout.allMoves[layout.allMovesCount++] = {kAllMovesTable + t, map, pieces};
        }
    }
    return layout;
}
inline constexpr HeuristicLayout kLayout = makeHeuristicLayout();
constexpr int kAllMovesSlots = kLayout.allMovesCount;

// The tables, packed (packPatternTable), as built by buildHeuristicTables or read back from
// the cache.
struct HeuristicTables {
    std::array<TableBytes, kTableCount> tables;
};

// Told now and then, while the tables are built, how many of all their entries are
// settled; returning false stops the build.
using TablesTick = std::function<bool(std::size_t settled, std::size_t total)>;

// The tables, or nothing when tick stopped the build.
std::optional<HeuristicTables> buildHeuristicTables(const TablesTick &tick = {});

// The entries of all tables together.
std::size_t heuristicEntryCount();

// The bytes of each packed table.
std::array<std::size_t, kTableCount> heuristicTableBytes();

// Reads the blank and the pieces' spots through a symmetry into one table's frame.
struct PatternSlot {
    const std::uint8_t *table = nullptr;
    int count = 0;
    bool allMoves = false;          // an all-moves table, which every move changes
    std::uint16_t trackedPieces = 0;  // bit k: piece k is one of pieces
    std::array<std::int8_t, kMaxPatternPieces> pieces{};  // in the table's order
    SpotMap toTable{};  // a spot of the position -> the spot in the table
    // What a step of one spot changes the index by, for each piece 0..15 of the slot: the
    // weight of its digit.
    std::array<std::uint32_t, kSpots> weightOf{};

    // The spots of the slot's pieces in the table's frame; spotOf: the spot of each piece
    // 0..15.
    template <int Count>
    std::array<int, Count> spotsOf(const std::int8_t *spotOf) const
    {
        std::array<int, Count> spots;
        for (int i = 0; i < Count; ++i)
            spots[i] = toTable[spotOf[pieces[i]]];
        return spots;
    }
    std::uint32_t index(const std::int8_t *spotOf) const
    {
        return withPieceCount(count, [&](auto n) {
            return patternIndexOf<n()>(spotsOf<n()>(spotOf).data(), toTable[spotOf[kBlank]]);
        });
    }
    // The search keeps each slot's index in two parts that a move of another slot's piece
    // leaves alone: the rank, the index less the blank's digit, and the spots its pieces
    // take, in the table's frame.
    std::uint16_t takenOf(const std::int8_t *spotOf) const
    {
        unsigned taken = 0;
        for (int i = 0; i < count; ++i)
            taken |= 1u << toTable[spotOf[pieces[i]]];
        return std::uint16_t(taken);
    }
    std::uint32_t rankOf(const std::int8_t *spotOf) const
    {
        return withPieceCount(
            count, [&](auto n) { return patternRankOf<n()>(spotsOf<n()>(spotOf).data()); });
    }
    // The index from the two parts and the blank's spot.
    std::uint32_t indexOf(std::uint32_t rank, unsigned taken, int blankSpot) const
    {
        const int blank = toTable[blankSpot];
        return rank + std::uint32_t(blank - bitsBelow(taken, blank));
    }
    // The rank after the slot's piece moved from spot from into the blank on spot to; spotOf
    // is the position after the move. Where the two spots are numbered one apart in the
    // table's frame no spot lies between them, so only the piece's own digit steps. Across
    // the ring's seam and between the hub and spots 6 and 11, the pieces on the spots between
    // change digits too: the piece's own digit steps one less for each earlier piece there,
    // and each later piece there steps its digit by one, as the piece passes it.
    std::uint32_t rankAfterMove(std::uint32_t rank, int piece, int from, int to,
                                const std::int8_t *spotOf) const
    {
        const int a = toTable[from], b = toTable[to];
        const int step = b - a;
        if (step == 1 || step == -1)
            return rank + std::uint32_t(step) * weightOf[piece];
        const int low = std::min(a, b), high = std::max(a, b), sign = step > 0 ? 1 : -1;
        int digit = step;
        std::uint32_t others = 0;
        bool later = false;  // past the piece in the table's order
        for (int j = 0; j < count; ++j) {
            const int other = pieces[j];
            if (other == piece) {
                later = true;
                continue;
            }
            const int spot = toTable[spotOf[other]];
            if (spot <= low || spot >= high)
                continue;
            if (later)
                others += std::uint32_t(sign) * weightOf[other];
            else
                digit -= sign;
        }
        return rank + std::uint32_t(digit) * weightOf[piece] + others;
    }
    // The taken spots after the same move.
    std::uint16_t takenAfterMove(std::uint16_t taken, int from, int to) const
    {
        return std::uint16_t(taken ^ (1u << toTable[from]) ^ (1u << toTable[to]));
    }
    int residue(std::uint32_t index) const { return packedResidue(table, index); }
    bool tracks(int piece) const { return (trackedPieces >> piece & 1u) != 0; }
    // The distance from scratch: a walk through the table (packedDistance).
    int distance(const std::int8_t *spotOf) const
    {
        int spots[kMaxPatternPieces];
        for (int i = 0; i < count; ++i)
            spots[i] = toTable[spotOf[pieces[i]]];
        const int blank = toTable[spotOf[kBlank]];
        return allMoves ? packedAllMovesDistance(table, spots, count, blank)
                        : packedDistance(table, spots, count, blank);
    }
};

class PatternHeuristic
{
public:
    static constexpr int kPartitions = kLayout.partitionCount;
    static constexpr int kSlots = kLayout.slotCount;  // the groups, each once

    // The tables must outlive the heuristic.
    explicit PatternHeuristic(const HeuristicTables &tables);

    // Never more than the shortest solution's length; changes by at most one per move.
    // position must be well formed.
    int estimate(const Position &position) const;

    const PatternSlot &slot(int index) const { return m_slots[index]; }
    // The all-moves table through symmetry index (0..kAllMovesSlots).
    const PatternSlot &allMovesSlot(int index) const { return m_allMoves[index]; }
    // The slot of partition p that holds piece (1..15).
    int slotOf(int partition, int piece) const { return m_slotOf[partition][piece]; }

private:
    std::array<PatternSlot, kSlots> m_slots{};
    std::array<PatternSlot, kAllMovesSlots> m_allMoves{};
    std::array<std::array<std::int8_t, kSpots>, kPartitions> m_slotOf{};
};
} // namespace solver
