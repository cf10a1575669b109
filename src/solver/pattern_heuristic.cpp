// solver/pattern_heuristic.cpp: the nine groups of the three partitions and the full estimate.
#include "solver/pattern_heuristic.h"

#include <algorithm>

namespace solver {
HeuristicTables buildHeuristicTables()
{
    return {buildPatternTable(kSixPieces), buildPatternTable(kThreePieces)};
}

PatternHeuristic::PatternHeuristic(const HeuristicTables &tables)
{
    const SpotMap &reflection = kSymmetries[3];
    for (int p = 0; p < kPartitions; ++p) {
        const SpotMap &rotation = kSymmetries[p];
        // A group that is the image of a table's pieces under a symmetry reads that table
        // through the inverse map.
        auto define = [&](int group, const std::uint8_t *table, const auto &pieces,
                          const SpotMap &map) {
            PatternSlot &slot = m_slots[p * kGroups + group];
            slot.table = table;
            slot.count = int(pieces.size());
            slot.toTable = inverse(map);
            for (int i = 0; i < slot.count; ++i) {
                slot.pieces[i] = map[pieces[i]];
                m_slotOf[p][slot.pieces[i]] = std::int8_t(p * kGroups + group);
            }
        };
        define(0, tables.six.data(), kSixPieces, rotation);
        define(1, tables.six.data(), kSixPieces, compose(rotation, reflection));
        define(2, tables.three.data(), kThreePieces, rotation);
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
            sum += m_slots[p * kGroups + g].value(spotOf);
        best = std::max(best, sum);
    }
    return best;
}
} // namespace solver
