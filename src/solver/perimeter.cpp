// solver/perimeter.cpp: the breadth-first search back from the goal.
#include "solver/perimeter.h"

namespace solver {
namespace {
constexpr int kFirstSlotBits = 10;
} // namespace

Perimeter::Perimeter(int radius) : m_radius(radius)
{
    m_keys.assign(std::size_t(1) << kFirstSlotBits, 0);
    m_distance.assign(m_keys.size(), 0);
    m_mask = m_keys.size() - 1;
    m_shift = 64 - kFirstSlotBits;
    // Level by level: each position is put down at the first level that reaches it.
    std::vector<PositionKey> level{keyOf(kSolved)}, next;
    insert(level[0], 0);
    for (int d = 1; d <= radius; ++d) {
        next.clear();
        for (const PositionKey key : level) {
            const int blank = blankOf(key);
            const Joins &joins = kJoins[blank];
            for (int j = 0; j < joins.count; ++j) {
                const int from = joins.spot[j];
                const int piece = pieceOf(key, from);
                const PositionKey moved = keyAfterMove(key, piece, from, blank);
                if (insert(moved, d))
                    next.push_back(moved);
            }
        }
        level.swap(next);
    }
}

bool Perimeter::insert(PositionKey key, int distance)
{
    if (2 * (m_size + 1) > m_keys.size())  // at most half full, so probes stay short
        grow();
    for (std::size_t i = slotOf(key);; i = (i + 1) & m_mask) {
        if (m_keys[i] == key)
            return false;
        if (m_keys[i] == 0) {
            m_keys[i] = key;
            m_distance[i] = std::uint8_t(distance);
            ++m_size;
            return true;
        }
    }
}

// Twice the slots, every key put down again.
void Perimeter::grow()
{
    std::vector<PositionKey> keys(m_keys.size() * 2, 0);
    std::vector<std::uint8_t> distances(keys.size(), 0);
    keys.swap(m_keys);
    distances.swap(m_distance);
    m_mask = m_keys.size() - 1;
    --m_shift;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        if (keys[k] == 0)
            continue;
        std::size_t i = slotOf(keys[k]);
        while (m_keys[i] != 0)
            i = (i + 1) & m_mask;
        m_keys[i] = keys[k];
        m_distance[i] = distances[k];
    }
}
} // namespace solver
