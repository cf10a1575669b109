// bench/solver/baseline/pattern_heuristic.h: the earlier solver, kept unchanged for bench_solver --compare:
// the search's lower bound: three 6-6-3 partitions of the pieces,
// each an image of the first under the board's symmetries, so two tables serve all nine groups.
#pragma once

#include "baseline/board_graph.h"
#include "baseline/pattern_table.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace baseline {
// The pieces of each table. Packed, the six pieces' table is 13.7 MiB, the three pieces'
// 11 KiB; changing either means a new kTableFormatVersion.
struct TablePieces {
    int count;
    std::array<int, 6> pieces;
};
inline constexpr std::array<TablePieces, 2> kTablePieces = {{
    {6, {2, 3, 4, 5, 6, 7}},
    {3, {1, 8, 9}},
}};
constexpr int kTableCount = int(kTablePieces.size());

// The first partition: {2..7}, its mirror image {10..15} across the line through spot 1,
// and {1, 8, 9}. Each group is a table's pieces moved by a symmetry.
struct BaseGroup {
    int table;
    int symmetry;  // into kSymmetries
};
inline constexpr std::array<BaseGroup, 3> kBaseGroups = {{{0, 0}, {0, 3}, {1, 0}}};
// The partitions: the first one, and the first one rotated by 5 and by 10 spots. Tried and
// left out, as they cost more time in look-ups than they saved:
// - six more 6-5-4 partitions, from two more tables: a quarter fewer positions searched;
// - the six images of {1..6}, {7..12}, {13, 14, 15}, from two more tables, alone or beside
//   these three: a fifth fewer positions on the walks, a third fewer on random positions.
inline constexpr std::array<int, 3> kPartitionSymmetries = {0, 1, 2};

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
    // table's frame no spot lies between them, so only the piece's own digit steps. Moves
    // across the ring's seam and between the hub and spots 6 and 11 are ranked afresh.
    std::uint32_t rankAfterMove(std::uint32_t rank, int piece, int from, int to,
                                const std::int8_t *spotOf) const
    {
        const int step = toTable[to] - toTable[from];
        if (step == 1 || step == -1)
            return rank + std::uint32_t(step) * weightOf[piece];
        return rankOf(spotOf);
    }
    // The taken spots after the same move.
    std::uint16_t takenAfterMove(std::uint16_t taken, int from, int to) const
    {
        return std::uint16_t(taken ^ (1u << toTable[from]) ^ (1u << toTable[to]));
    }
    int residue(std::uint32_t index) const { return packedResidue(table, index); }
    // The distance from scratch: a walk through the table (packedDistance).
    int distance(const std::int8_t *spotOf) const
    {
        int spots[kMaxPatternPieces];
        for (int i = 0; i < count; ++i)
            spots[i] = toTable[spotOf[pieces[i]]];
        return packedDistance(table, spots, count, toTable[spotOf[kBlank]]);
    }
};

class PatternHeuristic
{
public:
    static constexpr int kPartitions = int(kPartitionSymmetries.size());
    static constexpr int kGroups = int(kBaseGroups.size());  // per partition
    static constexpr int kSlots = kPartitions * kGroups;

    // The tables must outlive the heuristic.
    explicit PatternHeuristic(const HeuristicTables &tables);

    // Never more than the shortest solution's length; changes by at most one per move.
    // position must be well formed.
    int estimate(const Position &position) const;

    const PatternSlot &slot(int index) const { return m_slots[index]; }
    // The slot of partition p that holds piece (1..15).
    int slotOf(int partition, int piece) const { return m_slotOf[partition][piece]; }

private:
    std::array<PatternSlot, kSlots> m_slots{};
    std::array<std::array<std::int8_t, kSpots>, kPartitions> m_slotOf{};
};
} // namespace baseline
