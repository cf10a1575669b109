// solver/pattern_heuristic.cpp: the nine groups of the three partitions, the six images of the
// all-moves table, and the full estimate.
#include "solver/pattern_heuristic.h"

#include <algorithm>

namespace solver {
namespace {
// Indices below kAllMovesTable (4) name kTablePieces; index 4 names the all-moves table's pieces,
// so one index runs over all five tables in build and file order.
const TablePieces &tablePieces(int table)
{
    return table >= kAllMovesTable ? kAllMovesTables[table - kAllMovesTable] : kTablePieces[table];
}
} // namespace

// Sums the unpacked entries, one byte per entry: 16·15·…·10 = 57,657,600 for each six-piece table
// and 16·15·14·13 = 43,680 for each three-piece one, 173,060,160 in all. This is the total the
// build's tick reports against.
std::size_t heuristicEntryCount()
{
    std::size_t entries = 0;
    for (const TablePieces &pieces : kTablePieces)
        entries += patternEntryCount(pieces.count);
    for (const TablePieces &pieces : kAllMovesTables)
        entries += patternEntryCount(pieces.count);
    return entries;
}

// Five entries per byte, rounded up: 57,657,600 / 5 = 11,531,520 bytes for a six-piece table.
std::array<std::size_t, kTableCount> heuristicTableBytes()
{
    std::array<std::size_t, kTableCount> bytes;
    for (int t = 0; t < kTableCount; ++t)
        bytes[t] = packedByteCount(tablePieces(t).count);
    return bytes;
}

std::optional<HeuristicTables> buildHeuristicTables(const TablesTick &tick)
{
    const std::size_t total = heuristicEntryCount();
    std::size_t before = 0;  // the entries of the tables already built
    HeuristicTables tables;
    // Tables are built one at a time. Each is packed before the next starts, so only one table of
    // unpacked distances is held at once.
    for (int t = 0; t < kTableCount; ++t) {
        BuildTick tableTick;
        if (tick)
            tableTick = [&](std::size_t settled) { return tick(before + settled, total); };
        const std::span<const int> pieces(tablePieces(t).pieces.data(),
                                          std::size_t(tablePieces(t).count));
        TableBytes distances = t >= kAllMovesTable ? buildAllMovesTable(pieces, tableTick)
                                                   : buildPatternTable(pieces, tableTick);
        // An empty table means the tick returned false and the whole build stops.
        if (distances.empty())
            return std::nullopt;
        before += distances.size();
        tables.tables[t] = packPatternTable(std::move(distances));
    }
    return tables;
}

PatternHeuristic::PatternHeuristic(const HeuristicTables &tables)
{
    for (int s = 0; s < kSlots; ++s) {
        const HeuristicLayout::Slot &group = kLayout.patternSlots[s];
        const TablePieces &pieces = kTablePieces[group.table];
        // A group that is the image of a table's pieces under a symmetry reads that table
        // through the inverse map.
        PatternSlot &slot = m_slots[s];
        slot.table = tables.tables[group.table].data();
        slot.count = pieces.count;
        // group.map takes the table's frame to the board, so reading the position back into the
        // table's frame needs its inverse.
        slot.toTable = inverse(group.map);
        // Each digit's weight is the product of the radices of the digits below it, and the
        // blank's digit is lowest with weight 1. For three pieces, the weights from the last piece
        // to the first are 13, 182 and 2730.
        std::uint32_t weight = std::uint32_t(16 - slot.count);  // the blank's places
        for (int i = slot.count; i-- > 0;) {
            slot.pieces[i] = group.map[pieces.pieces[i]];
            slot.trackedPieces |= std::uint16_t(1u << slot.pieces[i]);
            slot.weightOf[slot.pieces[i]] = weight;
            weight *= std::uint32_t(16 - i);
        }
    }
    // A partition's groups are disjoint and cover pieces 1..15, so each piece gets exactly one
    // slot per partition. The blank, piece 0, gets none.
    for (int p = 0; p < kPartitions; ++p) {
        for (const int s : kLayout.partitions[p]) {
            for (int piece = 1; piece < kSpots; ++piece) {
                if (m_slots[s].tracks(piece))
                    m_slotOf[p][piece] = std::int8_t(s);
            }
        }
    }
    for (int a = 0; a < kAllMovesSlots; ++a) {
        const HeuristicLayout::Slot &group = kLayout.allMoves[a];
        const TablePieces &pieces = tablePieces(group.table);
        PatternSlot &slot = m_allMoves[a];
        slot.table = tables.tables[group.table].data();
        slot.count = pieces.count;
        slot.allMoves = true;
        slot.toTable = inverse(group.map);
        std::uint32_t weight = std::uint32_t(16 - slot.count);
        for (int i = slot.count; i-- > 0;) {
            slot.pieces[i] = group.map[pieces.pieces[i]];
            slot.trackedPieces |= std::uint16_t(1u << slot.pieces[i]);
            slot.weightOf[slot.pieces[i]] = weight;
            weight *= std::uint32_t(16 - i);
        }
    }
}

int PatternHeuristic::estimate(const Position &position) const
{
    // Inverts the position, in which position[s] is the piece on spot s, so that each slot can
    // look up its pieces' spots directly.
    std::int8_t spotOf[kSpots];
    for (int s = 0; s < kSpots; ++s)
        spotOf[position[s]] = std::int8_t(s);
    int best = 0;
    std::array<int, kSlots> distance;
    // Each shared group is read once here, and its distance then serves every partition that holds
    // it.
    for (int s = 0; s < kSlots; ++s)
        distance[s] = m_slots[s].distance(spotOf);
    for (int p = 0; p < kPartitions; ++p) {
        int sum = 0;
        for (const int s : kLayout.partitions[p])
            sum += distance[s];
        best = std::max(best, sum);
    }
    for (const PatternSlot &slot : m_allMoves)
        best = std::max(best, slot.distance(spotOf));
    return best;
}
} // namespace solver
