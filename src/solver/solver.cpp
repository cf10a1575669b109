// solver/solver.cpp: the tables' loading and the IDA* search.
#include "solver/solver.h"

#include "solver/table_cache.h"

#include <algorithm>
#include <array>
#include <limits>
#include <cmath>

namespace solver {
namespace {
double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

using LoadedTables = std::pair<TableInfo, HeuristicTables>;

// The tables from file, when it holds this version's and they pass every check.
std::optional<HeuristicTables> readFrom(const std::filesystem::path &file)
{
    HeuristicTables tables;
    std::array<std::span<std::uint8_t>, kTableCount> parts;
    for (int t = 0; t < kTableCount; ++t) {
        tables.tables[t].resize(heuristicTableBytes()[t]);
        parts[t] = tables.tables[t];
    }
    if (readTables(file, parts) != CacheRead::Loaded)
        return std::nullopt;
    return tables;
}

// The first of the two folders that holds good tables.
std::optional<LoadedTables> loadFromFile(const std::filesystem::path &programDir,
                                         const std::filesystem::path &cacheDir)
{
    const auto start = Clock::now();
    for (const std::filesystem::path &folder : {programDir, cacheDir}) {
        if (folder.empty())
            continue;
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
                                        const BuildProgress &progress)
{
    if (std::optional<LoadedTables> loaded = loadFromFile(programDir, cacheDir))
        return loaded;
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

// The heuristic's parts at one node: each slot's table value and each partition's sum.
// Only the moved piece's group changes its value; the blank's free walks cost the other
// groups nothing, so their values stay as they were.
// Every move changes the all-moves slots' indices (the blank moves), their ranks only when
// they track the moved piece.
struct NodeValues {
    std::array<std::uint32_t, PatternHeuristic::kSlots> rank;  // see PatternSlot::rankOf
    std::array<std::uint16_t, PatternHeuristic::kSlots> taken;
    std::array<std::uint8_t, PatternHeuristic::kSlots> slot;
    std::array<int, PatternHeuristic::kPartitions> sum;
    std::array<std::uint32_t, kAllMovesSlots> allRank;
    std::array<std::uint16_t, kAllMovesSlots> allTaken;
    std::array<std::uint8_t, kAllMovesSlots> all;
};

// How far each iteration raises the bound. The tree under a bound grows by only about 1.2
// to 1.3 a step, so raising it one at a time would search nearly the same tree again and
// again. Each iteration instead raises it far enough for the tree to grow about
// kIterationGrowth times, judged from the last two iterations. The price is a last
// iteration whose bound passes the shortest length; narrowing the bound after each
// solution found keeps that small.
constexpr int kFirstBoundStep = 4;
constexpr double kIterationGrowth = 8;
constexpr int kMaxBoundStep = 16;

class Search
{
public:
    // limit: no iteration's bound goes past it (see Result::Status::Longer).
    Search(const PatternHeuristic &heuristic, const Position &position,
           Clock::time_point deadline, const std::atomic<bool> *cancel,
           int limit = std::numeric_limits<int>::max())
        : m_heuristic(heuristic), m_deadline(deadline), m_cancel(cancel), m_limit(limit)
    {
        for (int s = 0; s < kSpots; ++s) {
            m_pieceAt[s] = std::int8_t(position[s]);
            m_spotOf[position[s]] = std::int8_t(s);
        }
    }

    // Runs iterations of growing bound until one finds a solution or time runs out.
    void run(Result &result)
    {
        NodeValues root{};
        for (int p = 0; p < PatternHeuristic::kPartitions; ++p) {
            for (int g = 0; g < PatternHeuristic::kGroups; ++g) {
                const int s = p * PatternHeuristic::kGroups + g;
                root.rank[s] = m_heuristic.slot(s).rankOf(m_spotOf.data());
                root.taken[s] = m_heuristic.slot(s).takenOf(m_spotOf.data());
                root.slot[s] = std::uint8_t(m_heuristic.slot(s).distance(m_spotOf.data()));
                root.sum[p] += root.slot[s];
            }
        }
        m_bound = *std::max_element(root.sum.begin(), root.sum.end());
        for (int a = 0; a < kAllMovesSlots; ++a) {
            const PatternSlot &slot = m_heuristic.allMovesSlot(a);
            root.allRank[a] = slot.rankOf(m_spotOf.data());
            root.allTaken[a] = slot.takenOf(m_spotOf.data());
            root.all[a] = std::uint8_t(slot.distance(m_spotOf.data()));
            m_bound = std::max(m_bound, int(root.all[a]));
        }
        result.status = Result::Status::Solved;
        result.lowerBound = m_bound;
        if (m_bound == 0)
            return;
        if (m_bound > m_limit) {
            result.status = Result::Status::Longer;
            return;
        }
        if (timeToStop()) {
            result.status = Result::Status::Stopped;
            return;
        }
        int proven = m_bound;
        int step = kFirstBoundStep;
        std::uint64_t lastNodes = 0;
        for (;;) {
            const std::uint64_t nodesBefore = m_nodes;
            result.lowerBound = proven;
            m_nextBound = std::numeric_limits<int>::max();
            expand(0, m_spotOf[kBlank], -1, root);
            if (m_stopped) {
                // A solution found in an unfinished iteration may not be the shortest.
                result.status = Result::Status::Stopped;
                break;
            }
            if (!m_best.empty()) {
                result.moves = m_best;
                result.lowerBound = int(m_best.size());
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
            m_bound = std::min(std::max(m_nextBound, m_bound + step), m_limit);
        }
        result.nodes = m_nodes;
    }

private:
    bool timeToStop()
    {
        return (m_cancel && m_cancel->load(std::memory_order_relaxed))
               || Clock::now() >= m_deadline;
    }

    // Depth-first below a node at depth g whose blank is on blank, reached by the blank
    // leaving previous (never moved back: that would only undo the last move).
    void expand(int g, int blank, int previous, const NodeValues &values)
    {
        // Left uninitialised: every field is set before it is read.
        struct Child {
            int next, piece;
            std::array<std::uint32_t, PatternHeuristic::kPartitions> index, rank;
            std::array<std::uint16_t, PatternHeuristic::kPartitions> taken;
            std::array<std::uint32_t, kAllMovesSlots> allIndex, allRank;
            std::array<std::uint16_t, kAllMovesSlots> allTaken;
            NodeValues values;
            int h;
        };
        Child children[3];
        int count = 0;
        const Joins &joins = kJoins[blank];
        // The table reads miss the cache; asking for all of the children's entries first
        // lets the memory fetch them side by side.
        for (int j = 0; j < joins.count; ++j) {
            const int next = joins.spot[j];
            if (next == previous)
                continue;
            Child &child = children[count++];
            child.next = next;
            child.piece = m_pieceAt[next];
            m_spotOf[child.piece] = std::int8_t(blank);
            m_spotOf[kBlank] = std::int8_t(next);
            for (int p = 0; p < PatternHeuristic::kPartitions; ++p) {
                const int s = m_heuristic.slotOf(p, child.piece);
                const PatternSlot &slot = m_heuristic.slot(s);
                child.rank[p] = slot.rankAfterMove(values.rank[s], child.piece, next, blank,
                                                   m_spotOf.data());
                child.taken[p] = slot.takenAfterMove(values.taken[s], next, blank);
                child.index[p] = slot.indexOf(child.rank[p], child.taken[p], next);
                __builtin_prefetch(slot.table + (child.index[p] >> 2));
            }
            for (int a = 0; a < kAllMovesSlots; ++a) {
                const PatternSlot &slot = m_heuristic.allMovesSlot(a);
                if (slot.tracks(child.piece)) {
                    child.allRank[a] = slot.rankAfterMove(values.allRank[a], child.piece, next,
                                                          blank, m_spotOf.data());
                    child.allTaken[a] = slot.takenAfterMove(values.allTaken[a], next, blank);
                } else {
                    child.allRank[a] = values.allRank[a];
                    child.allTaken[a] = values.allTaken[a];
                }
                child.allIndex[a] = slot.indexOf(child.allRank[a], child.allTaken[a], next);
                __builtin_prefetch(slot.table + (child.allIndex[a] >> 2));
            }
            m_spotOf[child.piece] = std::int8_t(next);
            m_spotOf[kBlank] = std::int8_t(blank);
        }
        int order[3];  // the children not pruned
        int kept = 0;
        for (int c = 0; c < count; ++c) {
            Child &child = children[c];
            if ((++m_nodes & 0xfff) == 0 && timeToStop()) {
                m_stopped = true;
                return;
            }
            child.values = values;
            child.h = 0;
            bool pruned = false;
            // Partition by partition, so that most prunes need one table value.
            for (int p = 0; p < PatternHeuristic::kPartitions && !pruned; ++p) {
                const int s = m_heuristic.slotOf(p, child.piece);
                const int value = nextDistance(child.values.slot[s],
                                               m_heuristic.slot(s).residue(child.index[p]));
                child.values.sum[p] += value - child.values.slot[s];
                child.values.slot[s] = std::uint8_t(value);
                child.values.rank[s] = child.rank[p];
                child.values.taken[s] = child.taken[p];
                const int f = g + 1 + child.values.sum[p];
                if (f > m_bound) {
                    m_nextBound = std::min(m_nextBound, f);
                    pruned = true;
                }
                child.h = std::max(child.h, child.values.sum[p]);
            }
            for (int a = 0; a < kAllMovesSlots && !pruned; ++a) {
                const int value = nextDistance(
                    child.values.all[a], m_heuristic.allMovesSlot(a).residue(child.allIndex[a]));
                child.values.all[a] = std::uint8_t(value);
                child.values.allRank[a] = child.allRank[a];
                child.values.allTaken[a] = child.allTaken[a];
                const int f = g + 1 + value;
                if (f > m_bound) {
                    m_nextBound = std::min(m_nextBound, f);
                    pruned = true;
                }
                child.h = std::max(child.h, value);
            }
            if (!pruned)
                order[kept++] = c;
        }
        // Nearest first: an iteration whose bound passes the shortest length ends sooner
        // the sooner it finds a solution, which narrows the bound.
        for (int c = 1; c < kept; ++c) {
            for (int d = c; d > 0 && children[order[d]].h < children[order[d - 1]].h; --d)
                std::swap(order[d], order[d - 1]);
        }
        for (int c = 0; c < kept; ++c) {
            const Child &child = children[order[c]];
            if (g + 1 + child.h > m_bound)  // narrowed by a solution found meanwhile
                continue;
            m_path.push_back(child.next);
            if (child.h == 0) {
                // From here on only shorter solutions are of interest.
                m_best = m_path;
                m_bound = g;
            } else {
                m_pieceAt[blank] = std::int8_t(child.piece);
                m_pieceAt[child.next] = kBlank;
                m_spotOf[child.piece] = std::int8_t(blank);
                m_spotOf[kBlank] = std::int8_t(child.next);
                expand(g + 1, child.next, blank, child.values);
                m_pieceAt[child.next] = std::int8_t(child.piece);
                m_pieceAt[blank] = kBlank;
                m_spotOf[child.piece] = std::int8_t(child.next);
                m_spotOf[kBlank] = std::int8_t(blank);
            }
            m_path.pop_back();
            if (m_stopped)
                return;
        }
    }

    const PatternHeuristic &m_heuristic;
    const Clock::time_point m_deadline;
    const std::atomic<bool> *const m_cancel;
    const int m_limit;
    std::array<std::int8_t, kSpots> m_pieceAt{};
    std::array<std::int8_t, kSpots> m_spotOf{};
    std::vector<int> m_path;
    std::vector<int> m_best;
    int m_bound = 0;
    int m_nextBound = 0;
    std::uint64_t m_nodes = 0;
    bool m_stopped = false;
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

Solver::Solver(std::pair<TableInfo, HeuristicTables> &&loaded)
    : m_info(std::move(loaded.first)), m_tables(std::move(loaded.second)), m_heuristic(m_tables)
{
    for (const TableBytes &table : m_tables.tables)
        m_info.bytes += table.size();
}

// Without a progress callback the build cannot be cancelled, so there are always tables.
Solver::Solver(const std::filesystem::path &programDir, const std::filesystem::path &cacheDir)
    : Solver(std::move(*loadOrBuild(programDir, cacheDir, {})))
{
}

Solver::Solver(const std::filesystem::path &cacheDir) : Solver(programDir(), cacheDir)
{
}

std::unique_ptr<Solver> Solver::create(const std::filesystem::path &programDir,
                                       const std::filesystem::path &cacheDir,
                                       const BuildProgress &progress)
{
    std::optional<LoadedTables> loaded = loadOrBuild(programDir, cacheDir, progress);
    if (!loaded)
        return nullptr;
    return std::unique_ptr<Solver>(new Solver(std::move(*loaded)));
}

std::unique_ptr<Solver> Solver::create(const std::filesystem::path &cacheDir,
                                       const BuildProgress &progress)
{
    return create(programDir(), cacheDir, progress);
}

std::unique_ptr<Solver> Solver::load(const std::filesystem::path &programDir,
                                     const std::filesystem::path &cacheDir)
{
    std::optional<LoadedTables> loaded = loadFromFile(programDir, cacheDir);
    if (!loaded)
        return nullptr;
    return std::unique_ptr<Solver>(new Solver(std::move(*loaded)));
}

int Solver::estimate(const Position &position) const
{
    return checkPosition(position) ? -1 : m_heuristic.estimate(position);
}

Result Solver::solve(const Position &position, Clock::time_point deadline,
                     const std::atomic<bool> *cancel) const
{
    return solveWithin(position, std::numeric_limits<int>::max(), deadline, cancel);
}

Result Solver::solveWithin(const Position &position, int limit, Clock::time_point deadline,
                           const std::atomic<bool> *cancel) const
{
    const auto start = Clock::now();
    Result result;
    if (auto error = checkPosition(position)) {
        result.error = *error;
        return result;
    }
    Search search(m_heuristic, position, deadline, cancel, limit);
    search.run(result);
    if (result.status == Result::Status::Solved && !replaysToGoal(position, result.moves)) {
        result.status = Result::Status::Failed;
        result.moves.clear();
    }
    result.seconds = secondsSince(start);
    return result;
}
} // namespace solver
