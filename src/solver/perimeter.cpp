// solver/perimeter.cpp: the breadth-first search back from the goal.
#include "solver/perimeter.h"

namespace solver {
Perimeter::Perimeter(int radius) : m_radius(radius)
{
    // Each level is about 1.25 times the one before it.
    double expected = 1;
    for (int d = 0, level = 1; d < radius; ++d, level = int(level * 1.25 + 1))
        expected += level;
    std::size_t slots = 1024;
    int bits = 10;
    while (double(slots) < expected * 1.6) {
        slots *= 2;
        ++bits;
    }
    m_keys.assign(slots, 0);
    m_distance.assign(slots, 0);
    m_mask = slots - 1;
    m_shift = 64 - bits;
    std::vector<PositionKey> level{keyOf(kSolved)}, next;
    insert(level[0], 0);
    for (int d = 1; d <= radius; ++d) {
        next.clear();
        for (const PositionKey key : level) {
            int blank = 0;
            while ((key >> (4 * blank) & 15) != 0)
                ++blank;
            const Joins &joins = kJoins[blank];
            for (int j = 0; j < joins.count; ++j) {
                const int from = joins.spot[j];
                const int piece = int(key >> (4 * from) & 15);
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
    if (2 * (m_size + 1) > m_keys.size())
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
