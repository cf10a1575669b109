// solver/pattern_heuristic.cpp: the nine groups of the three partitions, the six images of the
// all-moves table, and the full estimate.
#include "solver/pattern_heuristic.h"

#include <algorithm>

namespace solver {
std::size_t heuristicEntryCount()
{
    std::size_t entries = 0;
    for (const TablePieces &pieces : kTablePieces)
        entries += patternEntryCount(pieces.count);
    return entries + patternEntryCount(int(kAllMovesPieces.size()));
}

std::array<std::size_t, kTableCount> heuristicTableBytes()
{
    std::array<std::size_t, kTableCount> bytes;
    for (int t = 0; t < kAllMovesTable; ++t)
        bytes[t] = packedByteCount(kTablePieces[t].count);
    bytes[kAllMovesTable] = packedByteCount(int(kAllMovesPieces.size()));
    return bytes;
}

std::optional<HeuristicTables> buildHeuristicTables(const TablesTick &tick)
{
    const std::size_t total = heuristicEntryCount();
    std::size_t before = 0;  // the entries of the tables already built
    HeuristicTables tables;
    for (int t = 0; t < kTableCount; ++t) {
        BuildTick tableTick;
        if (tick)
            tableTick = [&](std::size_t settled) { return tick(before + settled, total); };
        TableBytes distances =
            t == kAllMovesTable
                ? buildAllMovesTable(kAllMovesPieces, tableTick)
                : buildPatternTable(std::span<const int>(kTablePieces[t].pieces.data(),
                                                         std::size_t(kTablePieces[t].count)),
                                    tableTick);
        if (distances.empty())
            return std::nullopt;
        before += distances.size();
        tables.tables[t] = packPatternTable(std::move(distances));
    }
    return tables;
}

PatternHeuristic::PatternHeuristic(const HeuristicTables &tables)
{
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
            std::uint32_t weight = std::uint32_t(16 - slot.count);  // the blank's places
            for (int i = slot.count; i-- > 0;) {
                slot.pieces[i] = map[pieces.pieces[i]];
                m_slotOf[p][slot.pieces[i]] = std::int8_t(p * kGroups + g);
                slot.weightOf[slot.pieces[i]] = weight;
                weight *= std::uint32_t(16 - i);
            }
        }
    }
    const int count = int(kAllMovesPieces.size());
    for (int a = 0; a < kAllMovesSlots; ++a) {
        const SpotMap &map = kSymmetries[a];
        PatternSlot &slot = m_allMoves[a];
        slot.table = tables.tables[kAllMovesTable].data();
        slot.count = count;
        slot.allMoves = true;
        slot.toTable = inverse(map);
        std::uint32_t weight = std::uint32_t(16 - count);
        for (int i = count; i-- > 0;) {
            slot.pieces[i] = map[kAllMovesPieces[i]];
            slot.trackedPieces |= std::uint16_t(1u << slot.pieces[i]);
            slot.weightOf[slot.pieces[i]] = weight;
            weight *= std::uint32_t(16 - i);
        }
    }
}

int PatternHeuristic::estimate(const Position &position) const
{
    std::int8_t spotOf[kSpots];
    for (int s = 0; s < kSpots; ++s)
        spotOf[position[s]] = std::int8_t(s);
    int best = 0;
    for (int p = 0; p < kPartitions; ++p) {
        int sum = 0;
        for (int g = 0; g < kGroups; ++g)
            sum += m_slots[p * kGroups + g].distance(spotOf);
        best = std::max(best, sum);
    }
    for (const PatternSlot &slot : m_allMoves)
        best = std::max(best, slot.distance(spotOf));
    return best;
}
} // namespace solver
