// bench/solver/baseline/pattern_heuristic.cpp: the earlier solver, kept unchanged for bench_solver --compare:
// the nine groups of the three partitions and the full estimate.
#include "baseline/pattern_heuristic.h"

#include <algorithm>

namespace baseline {
// Sums each table's entry count; buildHeuristicTables uses it as the total it reports progress
// against.
std::size_t heuristicEntryCount()
{
    std::size_t entries = 0;
    for (const TablePieces &pieces : kTablePieces)
        entries += patternEntryCount(pieces.count);
    return entries;
}

std::array<std::size_t, kTableCount> heuristicTableBytes()
{
    std::array<std::size_t, kTableCount> bytes;
    for (int t = 0; t < kTableCount; ++t)
        bytes[t] = packedByteCount(kTablePieces[t].count);
    return bytes;
}

std::optional<HeuristicTables> buildHeuristicTables(const TablesTick &tick)
{
    // Progress runs across all tables: before holds the entries of the tables already built, so a
    // tick from the second table reports before + settled out of total rather than restarting at
    // zero.
    const std::size_t total = heuristicEntryCount();
    std::size_t before = 0;  // the entries of the tables already built
    HeuristicTables tables;
    for (int t = 0; t < kTableCount; ++t) {
        BuildTick tableTick;
        // With no tick, tableTick stays empty and buildPatternTable gets no callback.
        if (tick)
            tableTick = [&](std::size_t settled) { return tick(before + settled, total); };
        TableBytes distances = buildPatternTable(
            std::span<const int>(kTablePieces[t].pieces.data(), std::size_t(kTablePieces[t].count)),
            tableTick);
        // An empty table means the tick stopped the build; the tables already built are dropped
        // with it.
        if (distances.empty())
            return std::nullopt;
        before += distances.size();
        tables.tables[t] = packPatternTable(std::move(distances));
    }
    return tables;
}

PatternHeuristic::PatternHeuristic(const HeuristicTables &tables)
{
    // Builds the nine slots, three partitions of three groups. Each slot's map applies the group's
    // symmetry first, then the partition's; for example, partition 1, group 1 reflects the table's
    // pieces and then rotates them by 5 spots.
    for (int p = 0; p < kPartitions; ++p) {
        for (int g = 0; g < kGroups; ++g) {
            const TablePieces &pieces = kTablePieces[kBaseGroups[g].table];
            // A group that is the image of a table's pieces under a symmetry reads that
            // table through the inverse map.
            const SpotMap map = compose(kSymmetries[kPartitionSymmetries[p]],
                                        kSymmetries[kBaseGroups[g].symmetry]);
            PatternSlot &slot = m_slots[p * kGroups + g];
            slot.table = tables.tables[kBaseGroups[g].table].data();
            slot.count = pieces.count;
            slot.toTable = inverse(map);
            // Weights form a mixed-radix index with the blank as the lowest digit. For three
            // pieces the last piece's weight is 13, the middle one's 13 * 14 = 182, and the first
            // one's 182 * 15 = 2730.
            std::uint32_t weight = std::uint32_t(16 - slot.count);  // the blank's places
            for (int i = slot.count; i-- > 0;) {
                slot.pieces[i] = map[pieces.pieces[i]];
                // Records which slot of partition p holds each piece. If a piece appeared in two
                // groups of one partition, the later group would overwrite the earlier entry.
                m_slotOf[p][slot.pieces[i]] = std::int8_t(p * kGroups + g);
                slot.weightOf[slot.pieces[i]] = weight;
                weight *= std::uint32_t(16 - i);
            }
        }
    }
}

int PatternHeuristic::estimate(const Position &position) const
{
    // Inverts the position: position[s] is what stands on spot s, blank included, so spotOf gives
    // each piece's spot.
    std::int8_t spotOf[kSpots];
    for (int s = 0; s < kSpots; ++s)
        spotOf[position[s]] = std::int8_t(s);
    int best = 0;
    for (int p = 0; p < kPartitions; ++p) {
        int sum = 0;
        // The groups of a partition are summed, and the partitions are combined by taking the
        // largest sum.
        for (int g = 0; g < kGroups; ++g)
            sum += m_slots[p * kGroups + g].distance(spotOf);
        best = std::max(best, sum);
    }
    return best;
}
} // namespace baseline
