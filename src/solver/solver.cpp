// solver/solver.cpp: the tables' loading and the IDA* search.
#include "solver/solver.h"

#include "solver/perimeter.h"
#include "solver/table_cache.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <limits>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

#include <sys/mman.h>

namespace solver {
namespace {
double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

using LoadedTables = std::pair<TableInfo, HeuristicTables>;

// The tables from file, when it holds this version's and they pass every check.
//
// They are read into small pages, and the system is then asked to gather them into large
// pages when it has the time (khugepaged does so within a minute or so). Read straight
// into large pages, the first touch of each 2 MiB can wait while the system makes one
// free, and the first hint waits for that: reading took 12 to 20 ms, now and then 60 to
// 75 ms, against a steady 23 to 25 ms in small pages. The search is about 5% quicker in
// large pages (101 to 109 ns a position against 108 to 114 on the hardest uniform
// positions, two threads).
std::optional<HeuristicTables> readFrom(const std::filesystem::path &file)
{
    HeuristicTables tables;
    std::array<std::span<std::uint8_t>, kTableCount> parts;
    for (int t = 0; t < kTableCount; ++t) {
        TableBytes &table = tables.tables[t];
        table.reserve(heuristicTableBytes()[t]);
        ::madvise(table.data(), table.capacity(), MADV_NOHUGEPAGE);  // only hints
        table.resize(heuristicTableBytes()[t]);
        parts[t] = table;
    }
    if (readTables(file, parts) != CacheRead::Loaded)
        return std::nullopt;
    for (TableBytes &table : tables.tables)
        ::madvise(table.data(), table.capacity(), MADV_HUGEPAGE);
    return tables;
}

// Finds the perimeter on a thread of its own while the tables are read or built: each takes
// tens of milliseconds, and the first hint waits for both. Started only once there are
// tables to read or make, as a solver without them needs no perimeter; where no thread can
// be started, take() finds it on the caller's.
class PerimeterFinder
{
public:
    PerimeterFinder() = default;
    PerimeterFinder(const PerimeterFinder &) = delete;
    PerimeterFinder &operator=(const PerimeterFinder &) = delete;
    ~PerimeterFinder()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

    void start()
    {
        if (m_thread.joinable() || m_perimeter || m_error)
            return;
        try {
            m_thread = std::thread([this] {
                try {
                    m_perimeter.emplace(kPerimeterRadius);
                } catch (...) {
                    m_error = std::current_exception();
                }
            });
        } catch (const std::system_error &) {
            // No thread to spare.
        }
    }

    Perimeter take()
    {
        if (m_thread.joinable())
            m_thread.join();
        if (m_error)
            std::rethrow_exception(std::exchange(m_error, nullptr));
        if (!m_perimeter)
            m_perimeter.emplace(kPerimeterRadius);
        Perimeter perimeter = std::move(*m_perimeter);
        m_perimeter.reset();
        return perimeter;
    }

private:
    std::optional<Perimeter> m_perimeter;
    std::exception_ptr m_error;
    std::thread m_thread;
};

// Whether folder holds a regular file by the tables' name; what is in it is checked when
// it is read.
bool mayHoldTables(const std::filesystem::path &folder)
{
    std::error_code error;
    return !folder.empty() && std::filesystem::is_regular_file(folder / kTableFileName, error);
}

// The first of the two folders that holds good tables.
std::optional<LoadedTables> loadFromFile(const std::filesystem::path &programDir,
                                         const std::filesystem::path &cacheDir,
                                         PerimeterFinder &perimeter)
{
    const auto start = Clock::now();
    for (const std::filesystem::path &folder : {programDir, cacheDir}) {
        if (!mayHoldTables(folder))
            continue;
        perimeter.start();
        const std::filesystem::path file = folder / kTableFileName;
        if (std::optional<HeuristicTables> tables = readFrom(file)) {
            LoadedTables loaded;
            loaded.first.source = TableInfo::Source::Loaded;
            loaded.first.file = file;
            loaded.first.seconds = secondsSince(start);
            loaded.second = std::move(*tables);
            return loaded;
        }
    }
    return std::nullopt;
}

// Nothing when progress cancelled the build.
std::optional<LoadedTables> loadOrBuild(const std::filesystem::path &programDir,
                                        const std::filesystem::path &cacheDir,
                                        const BuildProgress &progress, PerimeterFinder &perimeter)
{
    if (std::optional<LoadedTables> loaded = loadFromFile(programDir, cacheDir, perimeter))
        return loaded;
    perimeter.start();
    const auto start = Clock::now();
    TablesTick tick;
    if (progress) {
        tick = [&progress](std::size_t settled, std::size_t total) {
            return progress(int(settled), int(total));
        };
    }
    std::optional<HeuristicTables> built = buildHeuristicTables(tick);
    if (!built)
        return std::nullopt;
    LoadedTables loaded;
    TableInfo &info = loaded.first;
    loaded.second = std::move(*built);
    info.source = TableInfo::Source::BuiltNotSaved;
    if (!cacheDir.empty()) {
        info.file = cacheDir / kTableFileName;
        std::array<std::span<const std::uint8_t>, kTableCount> parts;
        for (int t = 0; t < kTableCount; ++t)
            parts[t] = loaded.second.tables[t];
        if (writeTables(info.file, parts)) {
            info.source = TableInfo::Source::Built;
            removeOtherVersions(cacheDir);
        }
    }
    info.seconds = secondsSince(start);
    return loaded;
}

enum class Tables { ReadOnly, ReadOrBuild };

// The tables, read or else (when allowed) built, and the perimeter, found beside them;
// nothing without tables, or when progress cancelled the build.
std::optional<std::pair<LoadedTables, Perimeter>> gather(const std::filesystem::path &programDir,
                                                         const std::filesystem::path &cacheDir,
                                                         Tables tables,
                                                         const BuildProgress &progress)
{
    PerimeterFinder perimeter;
    std::optional<LoadedTables> loaded =
        tables == Tables::ReadOnly ? loadFromFile(programDir, cacheDir, perimeter)
                                   : loadOrBuild(programDir, cacheDir, progress, perimeter);
    if (!loaded)
        return std::nullopt;
    return std::pair<LoadedTables, Perimeter>(std::move(*loaded), perimeter.take());
}

// The heuristic's parts at one node: each slot's table value and each partition's sum.
// Only the moved piece's groups change their values (and the sums of the partitions that
// hold them); the blank's free walks cost the other groups nothing, so their values stay
// as they were. Every move changes the all-moves slots' indices (the blank moves), their
// ranks only when they track the moved piece.
struct NodeValues {
    std::array<std::uint32_t, PatternHeuristic::kSlots> rank;  // see PatternSlot::rankOf
    std::array<std::uint16_t, PatternHeuristic::kSlots> taken;
    std::array<std::uint8_t, PatternHeuristic::kSlots> slot;
    std::array<std::int16_t, PatternHeuristic::kPartitions> sum;
    std::array<std::uint32_t, kAllMovesSlots> allRank;
    std::array<std::uint16_t, kAllMovesSlots> allTaken;
    std::array<std::uint8_t, kAllMovesSlots> all;
    int estimate;  // the largest of them, or what the perimeter told of the node
};

// How far each iteration raises the bound. The tree under a bound grows by only about 1.2
// to 1.3 a step, so raising it one at a time would search nearly the same tree again and
// again. Each iteration instead raises it far enough for the tree to grow about
// kIterationGrowth times, judged from the last two iterations. The price is a last
// iteration whose bound passes the shortest length; narrowing the bound after each
// solution found keeps that small. Growths of 2, 4, 16 and 32 searched no fewer positions
// at the 95th percentile than 8.
constexpr int kFirstBoundStep = 4;
constexpr double kIterationGrowth = 8;
constexpr int kMaxBoundStep = 16;

// The table reads miss the cache; asking for all of a node's children's entries before
// reading any lets the memory fetch them side by side. Only the entries of the 6-piece
// tables are asked for: the small tables stay in the cache, and an all-moves entry whose
// rank stays lies beside the one read at the node. Asking one move further ahead, for the
// grandchildren's entries too, cost a tenth more time than it saved.
constexpr int kBigTable = 6;  // pieces of a table too large to stay in the cache

// An iteration that follows one of at least kSplitNodes positions is shared out between two
// threads: this one searches down to kTopSplitDepth, both then take those nodes in turn
// down to kFirstSplitDepth (deeper by 4 next time when fewer than kFewestSplitNodes are
// found there), and both search below those, lowest estimate first, each thread taking the
// next node when it is done with its last. Every node under the bound is still searched but
// for those a shorter solution rules out, so the length found is the shortest, and every
// move returned is one of a shortest solution. Which of several shortest solutions comes
// back, and how many positions were searched, may change from run to run. Taking the nodes
// lowest estimate first, not in the search's order, also finds the last iteration's
// solutions sooner. Against the search's order from depth 20, at the 95th percentile of
// uniform positions and at the most: from depth 20 0.98 and 0.76 times the positions, 28
// 0.90 and 0.70, 34 0.85 and 0.70, 40 no fewer; the walks searched 0.93 times the positions
// at the 95th percentile from 28, 1.01 from 34. Going down to 34 in this thread alone kept
// the other one idle longer (on average 1.46 threads at work on uniform positions, against
// 1.55 from 28), hence the two steps.
constexpr std::uint64_t kSplitNodes = 20'000;
constexpr int kTopSplitDepth = 20;
constexpr int kFirstSplitDepth = 34;
constexpr std::size_t kFewestSplitNodes = 4096;

// What the threads of one search share.
struct SharedSearch {
    std::atomic<int> bound{0};
    std::atomic<bool> stopped{false};
    std::mutex mutex;       // guards best
    std::vector<int> best;  // the shortest solution found so far
    // The shortest length, told by the caller, and whether the first solution found ends
    // the search (while the bound is that length). Set only between iterations.
    std::optional<int> shortest;
    bool takeFirst = false;
};

// The parity of a position as a permutation of the spots: 1 when odd.
int parityOf(const Position &position)
{
    std::array<bool, kSpots> seen{};
    int cycles = 0;
    for (int s = 0; s < kSpots; ++s) {
        if (seen[s])
            continue;
        ++cycles;
        for (int t = s; !seen[t]; t = position[t])
            seen[t] = true;
    }
    return (kSpots - cycles) & 1;
}

class Search
{
public:
    // limit: no iteration's bound goes past it (see Result::Status::Longer).
    Search(SharedSearch &shared, const PatternHeuristic &heuristic, const Perimeter &perimeter,
           const Position &position, Clock::time_point deadline,
           const std::atomic<bool> *cancel, int limit = std::numeric_limits<int>::max())
        : m_shared(shared), m_heuristic(heuristic), m_perimeter(perimeter),
          m_deadline(deadline), m_cancel(cancel), m_limit(limit), m_key(keyOf(position)),
          m_position(position)
    {
        for (int s = 0; s < kSpots; ++s) {
            m_pieceAt[s] = std::int8_t(position[s]);
            m_spotOf[position[s]] = std::int8_t(s);
        }
        m_parity = parityOf(position);
    }

    // Runs iterations of growing bound until one finds a solution or time runs out.
    void run(Result &result)
    {
        NodeValues root{};
        for (int s = 0; s < PatternHeuristic::kSlots; ++s) {
            root.rank[s] = m_heuristic.slot(s).rankOf(m_spotOf.data());
            root.taken[s] = m_heuristic.slot(s).takenOf(m_spotOf.data());
            root.slot[s] = std::uint8_t(m_heuristic.slot(s).distance(m_spotOf.data()));
        }
        for (int p = 0; p < PatternHeuristic::kPartitions; ++p) {
            for (const int s : kLayout.partitions[p])
                root.sum[p] = std::int16_t(root.sum[p] + root.slot[s]);
        }
        int bound = *std::max_element(root.sum.begin(), root.sum.end());
        for (int a = 0; a < kAllMovesSlots; ++a) {
            const PatternSlot &slot = m_heuristic.allMovesSlot(a);
            root.allRank[a] = slot.rankOf(m_spotOf.data());
            root.allTaken[a] = slot.takenOf(m_spotOf.data());
            root.all[a] = std::uint8_t(slot.distance(m_spotOf.data()));
            bound = std::max(bound, int(root.all[a]));
        }
        bound += (bound ^ m_parity) & 1;
        result.status = Result::Status::Solved;
        if (bound <= m_perimeter.radius()) {
            const int d = m_perimeter.distance(m_key);
            if (d >= 0) {
                if (d > m_limit) {
                    result.status = Result::Status::Longer;
                    result.lowerBound = d;
                    return;
                }
                appendPerimeterPath(m_key, d, result.moves);
                result.lowerBound = d;
                return;
            }
            bound = m_perimeter.radius() + 1;
            bound += (bound ^ m_parity) & 1;
        }
        root.estimate = bound;
        result.lowerBound = bound;
        if (bound > m_limit) {
            result.status = Result::Status::Longer;
            return;
        }
        if (timeToStop()) {
            result.status = Result::Status::Stopped;
            return;
        }
        // A shortest length known from an earlier search: the search starts there, and any
        // solution it finds then is a shortest. Should it find none, the length was wrong,
        // and the search goes on as without it.
        if (m_shared.shortest && *m_shared.shortest >= bound && *m_shared.shortest <= m_limit) {
            bound = *m_shared.shortest;
            m_shared.takeFirst = true;
        }
        int proven = result.lowerBound;
        int step = kFirstBoundStep;
        int splitDepth = kFirstSplitDepth;
        std::uint64_t lastNodes = 0;
        for (;;) {
            const std::uint64_t nodesBefore = m_nodes;
            result.lowerBound = proven;
            m_shared.bound.store(bound, std::memory_order_relaxed);
            m_nextBound = std::numeric_limits<int>::max();
            // An iteration at a known shortest length is as large as a last iteration, with
            // nothing before it to judge by: it is shared out at once.
            if ((lastNodes >= kSplitNodes || m_shared.takeFirst)
                && std::thread::hardware_concurrency() >= 2) {
                if (splitIteration(root, splitDepth) < kFewestSplitNodes)
                    splitDepth += 4;
            } else {
                expand(0, m_spotOf[kBlank], -1, root);
            }
            if (m_shared.takeFirst && !m_shared.best.empty()) {
                result.moves = m_shared.best;
                result.lowerBound = int(m_shared.best.size());
                break;
            }
            m_shared.takeFirst = false;
            if (m_shared.stopped.load(std::memory_order_relaxed)) {
                // A solution found in an unfinished iteration may not be the shortest.
                result.status = Result::Status::Stopped;
                break;
            }
            if (!m_shared.best.empty()) {
                result.moves = m_shared.best;
                result.lowerBound = int(m_shared.best.size());
                break;
            }
            // Every path with f up to the bound has been searched: none is a solution.
            proven = m_nextBound;
            if (proven > m_limit) {
                result.status = Result::Status::Longer;
                result.lowerBound = proven;
                break;
            }
            const std::uint64_t nodes = m_nodes - nodesBefore;
            if (lastNodes >= 64 && nodes > lastNodes) {  // too few to judge by below that
                const double perStep = std::pow(double(nodes) / double(lastNodes), 1.0 / step);
                const double wanted = std::ceil(std::log(kIterationGrowth) / std::log(perStep));
                step = int(std::clamp(wanted, 1.0, double(kMaxBoundStep)));
            }
            lastNodes = nodes;
            // Of the parity of the solutions: a bound of the other parity would search the
            // same tree as one less.
            int next = std::max(m_nextBound, bound + step);
            next -= (next ^ m_parity) & 1;
            step = next - bound;
            bound = std::min(next, m_limit);
        }
        result.nodes = m_nodes;
    }

private:
    // A node below which the search goes on: the path to it and its values.
    struct Split {
        std::vector<int> path;
        NodeValues values;
        int g, blank, previous;
        std::size_t first;  // the node kTopSplitDepth down that it lies under
    };

    // Searches the iteration in two threads: this one down to kTopSplitDepth, both on down to
    // depth, keeping the nodes there, then both below each of those. Returns how many nodes
    // were kept.
    std::size_t splitIteration(const NodeValues &root, int depth)
    {
        Search helper(m_shared, m_heuristic, m_perimeter, m_position, m_deadline, m_cancel,
                      m_limit);
        helper.m_nextBound = std::numeric_limits<int>::max();
        const auto inTwoThreads = [&](const std::vector<Split> &splits, int keepAt,
                                      std::vector<Split> *kept, std::vector<Split> *helperKept) {
            std::atomic<std::size_t> next{0};
            std::thread thread;
            try {
                thread = std::thread([&] { helper.searchBelow(splits, next, keepAt, helperKept); });
            } catch (const std::system_error &) {
                // No second thread: this one searches them all.
            }
            searchBelow(splits, next, keepAt, kept);
            if (thread.joinable())
                thread.join();
        };
        std::vector<Split> top;
        m_splits = &top;
        m_splitDepth = std::min(depth, kTopSplitDepth);
        m_splitFirst = 0;
        expand(0, m_spotOf[kBlank], -1, root);
        m_splits = nullptr;
        m_splitDepth = -1;
        std::vector<Split> splits;
        if (depth > kTopSplitDepth) {
            for (std::size_t i = 0; i < top.size(); ++i)
                top[i].first = i;
            std::vector<Split> helperSplits;
            inTwoThreads(top, depth, &splits, &helperSplits);
            splits.insert(splits.end(), std::make_move_iterator(helperSplits.begin()),
                          std::make_move_iterator(helperSplits.end()));
        } else {
            splits = std::move(top);
        }
        // The nodes with the lowest estimate, under the most room, first: the largest
        // searches start first, and the last to finish are short. Between equals, in the
        // order of the search.
        const auto estimate = [](const NodeValues &values) {
            int h = 0;
            for (const std::int16_t sum : values.sum)
                h = std::max(h, int(sum));
            for (const std::uint8_t value : values.all)
                h = std::max(h, int(value));
            return h;
        };
        std::stable_sort(splits.begin(), splits.end(), [&](const Split &a, const Split &b) {
            const int ha = estimate(a.values), hb = estimate(b.values);
            return ha != hb ? ha < hb : a.first < b.first;
        });
        inTwoThreads(splits, -1, nullptr, nullptr);
        m_nodes += helper.m_nodes;
        m_nextBound = std::min(m_nextBound, helper.m_nextBound);
        return splits.size();
    }

    // Takes the next of the split nodes and searches below it, until none is left. With
    // kept, keeps the nodes keepAt down there instead of searching below them.
    void searchBelow(const std::vector<Split> &splits, std::atomic<std::size_t> &next,
                     int keepAt, std::vector<Split> *kept)
    {
        m_splits = kept;
        m_splitDepth = kept ? keepAt : -1;
        for (;;) {
            const std::size_t i = next.fetch_add(1, std::memory_order_relaxed);
            if (i >= splits.size() || m_shared.stopped.load(std::memory_order_relaxed))
                break;
            const Split &split = splits[i];
            playFromStart(split.path);
            m_splitFirst = split.first;
            expand(split.g, split.blank, split.previous, split.values);
        }
        m_splits = nullptr;
        m_splitDepth = -1;
        playFromStart({});
    }

    // Sets the position, its key and the path to those after moves from the first position.
    void playFromStart(const std::vector<int> &moves)
    {
        for (int s = 0; s < kSpots; ++s)
            m_pieceAt[s] = std::int8_t(m_position[s]);
        m_key = keyOf(m_position);
        int blank = 0;
        while (m_pieceAt[blank] != kBlank)
            ++blank;
        for (const int spot : moves) {
            const int piece = m_pieceAt[spot];
            m_key = keyAfterMove(m_key, piece, spot, blank);
            m_pieceAt[blank] = std::int8_t(piece);
            m_pieceAt[spot] = kBlank;
            blank = spot;
        }
        for (int s = 0; s < kSpots; ++s)
            m_spotOf[m_pieceAt[s]] = std::int8_t(s);
        m_path = moves;
    }

    // A solution: kept when it is the shortest yet, and from then on only shorter ones are
    // of interest.
    void found(const std::vector<int> &moves)
    {
        const std::lock_guard<std::mutex> lock(m_shared.mutex);
        if (!m_shared.best.empty() && m_shared.best.size() <= moves.size())
            return;
        m_shared.best = moves;
        // Only written here, under the lock, while the threads search.
        m_shared.bound.store(int(moves.size()) - 1, std::memory_order_relaxed);
        if (m_shared.takeFirst)
            m_shared.stopped.store(true, std::memory_order_relaxed);
    }

    // Follows the perimeter's distances down to the goal from a position at distance d.
    void appendPerimeterPath(PositionKey key, int d, std::vector<int> &moves) const
    {
        for (; d > 0; --d) {
            const int blank = blankOf(key);
            const Joins &joins = kJoins[blank];
            for (int j = 0; j < joins.count; ++j) {
                const int from = joins.spot[j];
                const int piece = pieceOf(key, from);
                const PositionKey moved = keyAfterMove(key, piece, from, blank);
                if (m_perimeter.distance(moved) == d - 1) {
                    moves.push_back(from);
                    key = moved;
                    break;
                }
            }
        }
    }

    bool timeToStop()
    {
        return (m_cancel && m_cancel->load(std::memory_order_relaxed))
               || Clock::now() >= m_deadline;
    }

    // Depth-first below a node at depth g whose blank is on blank, reached by the blank
    // leaving previous (never moved back: that would only undo the last move).
    void expand(int g, int blank, int previous, const NodeValues &values)
    {
        if (g == m_splitDepth) {
            m_splits->push_back({m_path, values, g, blank, previous, m_splitFirst});
            return;
        }
        // Left uninitialised: every field is set before it is read.
        struct Child {
            int next, piece;
            std::array<std::uint32_t, HeuristicLayout::kMaxSlotsOfPiece> index;
            std::array<std::uint32_t, kAllMovesSlots> allIndex;
            NodeValues values;
            PositionKey key;
            int h;
            bool exact;
        };
        Child children[3];
        int count = 0;
        const Joins &joins = kJoins[blank];
        for (int j = 0; j < joins.count; ++j) {
            const int next = joins.spot[j];
            if (next == previous)
                continue;
            Child &child = children[count++];
            child.next = next;
            child.piece = m_pieceAt[next];
            child.key = keyAfterMove(m_key, child.piece, next, blank);
            // A move lowers the tables' bound by at most one, and the parity raised it by at
            // most one: only a node at most two past the radius has children that look there.
            if (values.estimate <= m_perimeter.radius() + 2)
                m_perimeter.prefetch(child.key);
            child.values = values;
            m_spotOf[child.piece] = std::int8_t(blank);
            m_spotOf[kBlank] = std::int8_t(next);
            for (int k = 0; k < kLayout.slotsOfCount[child.piece]; ++k) {
                const int s = kLayout.slotsOf[child.piece][k];
                const PatternSlot &slot = m_heuristic.slot(s);
                child.values.rank[s] = slot.rankAfterMove(values.rank[s], child.piece, next,
                                                          blank, m_spotOf.data());
                child.values.taken[s] = slot.takenAfterMove(values.taken[s], next, blank);
                child.index[k] = slot.indexOf(child.values.rank[s], child.values.taken[s], next);
                if (slot.count >= kBigTable)
                    __builtin_prefetch(slot.table + packedByteOf(child.index[k]));
            }
            for (int a = 0; a < kAllMovesSlots; ++a) {
                const PatternSlot &slot = m_heuristic.allMovesSlot(a);
                if (slot.tracks(child.piece)) {
                    child.values.allRank[a] = slot.rankAfterMove(
                        values.allRank[a], child.piece, next, blank, m_spotOf.data());
                    child.values.allTaken[a] =
                        slot.takenAfterMove(values.allTaken[a], next, blank);
                }
                child.allIndex[a] =
                    slot.indexOf(child.values.allRank[a], child.values.allTaken[a], next);
                if (slot.tracks(child.piece))
                    __builtin_prefetch(slot.table + packedByteOf(child.allIndex[a]));
            }
            m_spotOf[child.piece] = std::int8_t(next);
            m_spotOf[kBlank] = std::int8_t(blank);
        }
        int order[3];  // the children not pruned
        int kept = 0;
        const int want = m_parity ^ ((g + 1) & 1);  // the parity of the children's distances
        for (int c = 0; c < count; ++c) {
            Child &child = children[c];
            if ((++m_nodes & 0xfff) == 0 && timeToStop()) {
                m_shared.stopped.store(true, std::memory_order_relaxed);
                return;
            }
            // The bounds one at a time, stopping at the first that prunes the child: its
            // value is a lower bound on its own, so it may also set the next iteration's
            // bound. A child that is kept needs them all, as its children step from them.
            // The largest estimate a child may have.
            // A child's distance has the parity want (see m_parity): an estimate of the other
            // parity is one short, so the room the child has is of the parity want too.
            int room = m_shared.bound.load(std::memory_order_relaxed) - g - 1;
            room -= (room ^ want) & 1;
            child.h = 0;
            child.exact = false;
            bool pruned = false;
            for (int k = 0; k < kLayout.slotsOfCount[child.piece] && !pruned; ++k) {
                const int s = kLayout.slotsOf[child.piece][k];
                const int before = child.values.slot[s];
                const int value = nextDistance(before, m_heuristic.slot(s).residue(child.index[k]));
                child.values.slot[s] = std::uint8_t(value);
                for (unsigned in = kLayout.partitionsOf[s]; in != 0; in &= in - 1) {
                    std::int16_t &sum = child.values.sum[__builtin_ctz(in)];
                    sum = std::int16_t(sum + value - before);
                    child.h = std::max(child.h, int(sum));
                }
                pruned = child.h > room;
            }
            if (!pruned) {
                for (int p = 0; p < PatternHeuristic::kPartitions; ++p)
                    child.h = std::max(child.h, int(child.values.sum[p]));
                pruned = child.h > room;
            }
            for (int a = 0; a < kAllMovesSlots && !pruned; ++a) {
                const int value = nextDistance(
                    child.values.all[a], m_heuristic.allMovesSlot(a).residue(child.allIndex[a]));
                child.values.all[a] = std::uint8_t(value);
                child.h = std::max(child.h, value);
                pruned = child.h > room;
            }
            // Within the perimeter the distance is known exactly; a position it does not
            // hold is farther than its radius.
            if (!pruned && child.h <= m_perimeter.radius()) {
                const int d = m_perimeter.distance(child.key);
                child.exact = d >= 0;
                child.h = child.exact ? d : m_perimeter.radius() + 1;
                pruned = child.h > room;
            }
            child.h += (child.h ^ want) & 1;
            if (pruned)
                m_nextBound = std::min(m_nextBound, g + 1 + child.h);
            else
                order[kept++] = c;
            child.values.estimate = child.h;
        }
        // Nearest first: an iteration whose bound passes the shortest length ends sooner
        // the sooner it finds a solution, which narrows the bound.
        for (int c = 1; c < kept; ++c) {
            for (int d = c; d > 0 && children[order[d]].h < children[order[d - 1]].h; --d)
                std::swap(order[d], order[d - 1]);
        }
        for (int c = 0; c < kept; ++c) {
            const Child &child = children[order[c]];
            // Narrowed by a solution found meanwhile.
            if (g + 1 + child.h > m_shared.bound.load(std::memory_order_relaxed))
                continue;
            m_path.push_back(child.next);
            if (child.exact) {
                std::vector<int> moves = m_path;
                appendPerimeterPath(child.key, child.h, moves);
                found(moves);
            } else {
                m_pieceAt[blank] = std::int8_t(child.piece);
                m_pieceAt[child.next] = kBlank;
                m_spotOf[child.piece] = std::int8_t(blank);
                m_spotOf[kBlank] = std::int8_t(child.next);
                const PositionKey key = m_key;
                m_key = child.key;
                expand(g + 1, child.next, blank, child.values);
                m_key = key;
                m_pieceAt[child.next] = std::int8_t(child.piece);
                m_pieceAt[blank] = kBlank;
                m_spotOf[child.piece] = std::int8_t(child.next);
                m_spotOf[kBlank] = std::int8_t(blank);
            }
            m_path.pop_back();
            if (m_shared.stopped.load(std::memory_order_relaxed))
                return;
        }
    }

    SharedSearch &m_shared;
    const PatternHeuristic &m_heuristic;
    const Perimeter &m_perimeter;
    const Clock::time_point m_deadline;
    const std::atomic<bool> *const m_cancel;
    const int m_limit;
    PositionKey m_key;
    const Position m_position;  // the first position
    std::array<std::int8_t, kSpots> m_pieceAt{};
    std::array<std::int8_t, kSpots> m_spotOf{};
    std::vector<int> m_path;
    // Every move swaps the blank with a piece, an odd permutation of the board, and the goal
    // is even: so every solution of the first position has this parity (1: odd), and every
    // solution of a position g moves down the search this parity, flipped when g is odd.
    // An estimate of the other parity is below the distance, so one more is still a lower
    // bound. Every f = g + h the search meets then has the parity of the shortest length,
    // and a bound of the other parity searches what one less would: after a solution of n
    // moves, the search looks for one of n - 2. On bench/solver's sets this searched 0.73
    // times the positions at the 95th percentile of uniform positions.
    int m_parity = 0;
    int m_nextBound = 0;
    std::uint64_t m_nodes = 0;
    std::vector<Split> *m_splits = nullptr;  // where splitIteration keeps the nodes at
    int m_splitDepth = -1;                   // this depth; -1: none kept
    std::size_t m_splitFirst = 0;            // Split::first of those kept
};
} // namespace

std::optional<std::string> checkPosition(const Position &position)
{
    const std::optional<engine::ArrangementFault> fault = engine::arrangementFault(position);
    if (!fault)
        return std::nullopt;
    if (fault->kind == engine::ArrangementFault::Kind::OutOfRange)
        return "spot " + std::to_string(fault->spot) + " holds " + std::to_string(fault->piece)
               + ", outside 0 to 15";
    return (fault->piece == kBlank ? std::string("the blank (0)")
                                   : "piece " + std::to_string(fault->piece))
           + " is on both spot " + std::to_string(fault->firstSpot) + " and spot "
           + std::to_string(fault->spot);
}

Position playMove(Position position, int spot)
{
    const int blank = int(std::find(position.begin(), position.end(), kBlank) - position.begin());
    std::swap(position[blank], position[spot]);
    return position;
}

bool replaysToGoal(Position position, std::span<const int> moves)
{
    if (checkPosition(position))
        return false;
    for (const int spot : moves) {
        const int blank =
            int(std::find(position.begin(), position.end(), kBlank) - position.begin());
        const Joins &joins = kJoins[blank];
        if (std::find(joins.spot.begin(), joins.spot.begin() + joins.count, spot)
            == joins.spot.begin() + joins.count)
            return false;
        std::swap(position[blank], position[spot]);
    }
    return position == kSolved;
}

bool tablesCached(const std::filesystem::path &cacheDir)
{
    return !cacheDir.empty() && readFrom(cacheDir / kTableFileName).has_value();
}

bool tablesAvailable(const std::filesystem::path &programDir,
                     const std::filesystem::path &cacheDir)
{
    for (const std::filesystem::path &folder : {programDir, cacheDir}) {
        if (!folder.empty() && readFrom(folder / kTableFileName))
            return true;
    }
    return false;
}

Solver::Solver(std::pair<LoadedTables, Perimeter> &&parts)
    : m_info(std::move(parts.first.first)), m_tables(std::move(parts.first.second)),
      m_heuristic(m_tables), m_perimeter(std::move(parts.second))
{
    for (const TableBytes &table : m_tables.tables)
        m_info.bytes += table.size();
}

// Without a progress callback the build cannot be cancelled, so there are always tables.
Solver::Solver(const std::filesystem::path &programDir, const std::filesystem::path &cacheDir)
    : Solver(std::move(*gather(programDir, cacheDir, Tables::ReadOrBuild, {})))
{
}

Solver::Solver(const std::filesystem::path &cacheDir) : Solver(programDir(), cacheDir)
{
}

std::unique_ptr<Solver> Solver::create(const std::filesystem::path &programDir,
                                       const std::filesystem::path &cacheDir,
                                       const BuildProgress &progress)
{
    auto parts = gather(programDir, cacheDir, Tables::ReadOrBuild, progress);
    return parts ? std::unique_ptr<Solver>(new Solver(std::move(*parts))) : nullptr;
}

std::unique_ptr<Solver> Solver::create(const std::filesystem::path &cacheDir,
                                       const BuildProgress &progress)
{
    return create(programDir(), cacheDir, progress);
}

std::unique_ptr<Solver> Solver::load(const std::filesystem::path &programDir,
                                     const std::filesystem::path &cacheDir)
{
    auto parts = gather(programDir, cacheDir, Tables::ReadOnly, {});
    return parts ? std::unique_ptr<Solver>(new Solver(std::move(*parts))) : nullptr;
}

int Solver::estimate(const Position &position) const
{
    return checkPosition(position) ? -1 : m_heuristic.estimate(position);
}

Result Solver::solve(const Position &position, Clock::time_point deadline,
                     const std::atomic<bool> *cancel) const
{
    return find(position, std::numeric_limits<int>::max(), std::nullopt, deadline, cancel);
}

Result Solver::solveKnowing(const Position &position, int shortest, Clock::time_point deadline,
                            const std::atomic<bool> *cancel) const
{
    return find(position, std::numeric_limits<int>::max(), shortest, deadline, cancel);
}

Result Solver::solveWithin(const Position &position, int limit, Clock::time_point deadline,
                           const std::atomic<bool> *cancel) const
{
    return find(position, limit, std::nullopt, deadline, cancel);
}

Result Solver::find(const Position &position, int limit, std::optional<int> shortest,
                    Clock::time_point deadline, const std::atomic<bool> *cancel) const
{
    const auto start = Clock::now();
    Result result;
    if (auto error = checkPosition(position)) {
        result.error = *error;
        return result;
    }
    SharedSearch shared;
    shared.shortest = shortest;
    Search search(shared, m_heuristic, m_perimeter, position, deadline, cancel, limit);
    search.run(result);
    if (result.status == Result::Status::Solved && !replaysToGoal(position, result.moves)) {
        result.status = Result::Status::Failed;
        result.moves.clear();
    }
    result.seconds = secondsSince(start);
    return result;
}
} // namespace solver
