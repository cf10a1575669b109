// solver/solver.cpp: the tables' loading and the IDA* search.
#include "solver/solver.h"

#include "solver/perimeter.h"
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
    std::array<std::int16_t, PatternHeuristic::kPartitions> sum;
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

constexpr int kBigTable = 6;  // pieces of a table too large to stay in the cache

class Search
{
public:
    // limit: no iteration's bound goes past it (see Result::Status::Longer).
    Search(const PatternHeuristic &heuristic, const Perimeter &perimeter,
           const Position &position, Clock::time_point deadline,
           const std::atomic<bool> *cancel, int limit = std::numeric_limits<int>::max())
        : m_heuristic(heuristic), m_perimeter(perimeter), m_deadline(deadline),
          m_cancel(cancel), m_limit(limit), m_key(keyOf(position))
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
        for (int s = 0; s < PatternHeuristic::kSlots; ++s) {
            root.rank[s] = m_heuristic.slot(s).rankOf(m_spotOf.data());
            root.taken[s] = m_heuristic.slot(s).takenOf(m_spotOf.data());
            root.slot[s] = std::uint8_t(m_heuristic.slot(s).distance(m_spotOf.data()));
        }
        for (int p = 0; p < PatternHeuristic::kPartitions; ++p) {
            for (const int s : kLayout.partitions[p])
                root.sum[p] = std::int16_t(root.sum[p] + root.slot[s]);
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
        if (m_bound <= m_perimeter.radius()) {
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
            m_bound = m_perimeter.radius() + 1;
        }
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
    // Follows the perimeter's distances down to the goal from a position at distance d.
    void appendPerimeterPath(PositionKey key, int d, std::vector<int> &moves) const
    {
        for (; d > 0; --d) {
            int blank = 0;
            while ((key >> (4 * blank) & 15) != 0)
                ++blank;
            const Joins &joins = kJoins[blank];
            for (int j = 0; j < joins.count; ++j) {
                const int from = joins.spot[j];
                const PositionKey moved = keyAfterMove(key, int(key >> (4 * from) & 15), from, blank);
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
                    __builtin_prefetch(slot.table + (child.index[k] >> 2));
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
            // The bounds one at a time, stopping at the first that prunes the child: its
            // value is a lower bound on its own, so it may also set the next iteration's
            // bound. A child that is kept needs them all, as its children step from them.
            const int room = m_bound - g - 1;  // the largest estimate a child may have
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
            if (pruned)
                m_nextBound = std::min(m_nextBound, g + 1 + child.h);
            else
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
            if (child.exact) {
                // From here on only shorter solutions are of interest.
                m_best = m_path;
                appendPerimeterPath(child.key, child.h, m_best);
                m_bound = g + child.h;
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
            if (m_stopped)
                return;
        }
    }

    const PatternHeuristic &m_heuristic;
    const Perimeter &m_perimeter;
    const Clock::time_point m_deadline;
    const std::atomic<bool> *const m_cancel;
    const int m_limit;
    PositionKey m_key;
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
    : m_info(std::move(loaded.first)), m_tables(std::move(loaded.second)), m_heuristic(m_tables),
      m_perimeter(kPerimeterRadius)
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
    Search search(m_heuristic, m_perimeter, position, deadline, cancel, limit);
    search.run(result);
    if (result.status == Result::Status::Solved && !replaysToGoal(position, result.moves)) {
        result.status = Result::Status::Failed;
        result.moves.clear();
    }
    result.seconds = secondsSince(start);
    return result;
}
} // namespace solver
