// tests/solver/test_solver.cpp: the solver's answers against a plain breadth-first search,
// its lower bound, the deal, stopping early, and the positions it must refuse.
#include "positions.h"
#include "solver/position_text.h"
#include "solver/solver.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>

Q_DECLARE_METATYPE(solver::Position)
Q_DECLARE_METATYPE(std::function<void(const QString &, QByteArray &)>)

namespace {
// A hard one from the benchmark's set: 141 moves, seconds of search.
constexpr solver::Position kHard = {2, 11, 6, 4, 8, 12, 5, 3, 15, 9, 7, 10, 14, 1, 0, 13};
} // namespace

class TestSolver : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void buildReportsProgressAndCaches();
    void cancelledBuildGivesNoSolver();
    void tablesCachedMeansReadAndChecked_data();
    void tablesCachedMeansReadAndChecked();
    void patternTableMatchesPlainSearch_data();
    void patternTableMatchesPlainSearch();
    void indexStepsWithTheMove();
    void agreesWithBreadthFirstSearch();
    void agreesWithBreadthFirstSearchPastThePerimeter();
    void lengthHasThePositionsParity();
    void knownLengthSkipsTheProof_data();
    void knownLengthSkipsTheProof();
    void estimateNeverOverestimates();
    void estimateChangesByAtMostOnePerMove();
    void dealTakes81InEveryImage();
    void solvedBoardNeedsNoMove();
    void refusesMalformed_data();
    void refusesMalformed();
    void stopsAtDeadlineWithProvenBound();
    void stopsWhenCancelled();
    void parsesPositionText_data();
    void parsesPositionText();

private:
    QTemporaryDir m_cache;
    std::unique_ptr<solver::Solver> m_solver;
    std::vector<std::pair<int, int>> m_progress;  // done and total, as the build told them
    std::vector<Reached> m_near;  // within 30 moves
};

void TestSolver::initTestCase()
{
    QVERIFY(m_cache.isValid());
    QVERIFY(!solver::tablesCached(m_cache.path().toStdString()));
    m_solver = solver::Solver::create(m_cache.path().toStdString(), [this](int done, int total) {
        m_progress.emplace_back(done, total);
        return true;
    });
    QVERIFY(m_solver);
    m_near = positionsWithin(30);
    QVERIFY(m_near.size() > 1000);
}

// The build in initTestCase: progress climbs to its total, and the file it leaves is read
// the next time, with no progress told.
void TestSolver::buildReportsProgressAndCaches()
{
    QCOMPARE(m_solver->tableInfo().source, solver::TableInfo::Source::Built);
    QVERIFY(m_progress.size() >= 10);
    const int total = m_progress.front().second;
    QCOMPARE(std::size_t(total), solver::heuristicEntryCount());
    int last = 0;
    for (const auto &[done, sameTotal] : m_progress) {
        QCOMPARE(sameTotal, total);
        QVERIFY(done >= last);
        last = done;
    }
    QCOMPARE(last, total);

    QVERIFY(solver::tablesCached(m_cache.path().toStdString()));
    int calls = 0;
    const auto loaded = solver::Solver::create(m_cache.path().toStdString(), [&](int, int) {
        ++calls;
        return true;
    });
    QVERIFY(loaded);
    QCOMPARE(loaded->tableInfo().source, solver::TableInfo::Source::Loaded);
    QCOMPARE(calls, 0);
    QCOMPARE(loaded->solve(solver::kDeal).moves.size(), 81u);
}

// Cancelled at once and part-way: no solver, no cache file, and no later call.
void TestSolver::cancelledBuildGivesNoSolver()
{
    for (const int callsBeforeCancel : {0, 5}) {
        QTemporaryDir cache;
        int calls = 0;
        bool calledAfterCancel = false;
        const auto cancelled =
            solver::Solver::create(cache.path().toStdString(), [&](int, int) {
                calledAfterCancel = calls > callsBeforeCancel;
                return calls++ < callsBeforeCancel;
            });
        QVERIFY(!cancelled);
        QCOMPARE(calls, callsBeforeCancel + 1);
        QVERIFY(!calledAfterCancel);
        QVERIFY(!solver::tablesCached(cache.path().toStdString()));
        QVERIFY(QDir(cache.path()).isEmpty());
    }
}

using FileEdit = std::function<void(const QString &folder, QByteArray &bytes)>;

void TestSolver::tablesCachedMeansReadAndChecked_data()
{
    QTest::addColumn<FileEdit>("edit");
    QTest::addColumn<bool>("cached");
    const QString name = QString::fromLatin1(solver::kTableFileName);
    QTest::newRow("the file as built") << FileEdit([](const QString &, QByteArray &) {}) << true;
    // A cache that would be rebuilt when read is no cache: a search that must not build
    // would build.
    QTest::newRow("a byte of a table changed")
        << FileEdit([](const QString &, QByteArray &bytes) { bytes[bytes.size() / 2] ^= 1; })
        << false;
    QTest::newRow("one byte short")
        << FileEdit([](const QString &, QByteArray &bytes) { bytes.chop(1); }) << false;
    QTest::newRow("one byte more")
        << FileEdit([](const QString &, QByteArray &bytes) { bytes.append('\0'); }) << false;
    QTest::newRow("another version")  // after the eight bytes of the magic
        << FileEdit([](const QString &, QByteArray &bytes) { bytes[8] = char(bytes[8] + 1); })
        << false;
    QTest::newRow("not a table file")
        << FileEdit([](const QString &, QByteArray &bytes) { bytes[0] = 'X'; }) << false;
    QTest::newRow("under another name") << FileEdit([name](const QString &folder, QByteArray &) {
        QVERIFY(QFile::rename(folder + "/" + name, folder + "/" + name + ".old"));
    }) << false;
    QTest::newRow("a folder by its name") << FileEdit([name](const QString &folder, QByteArray &) {
        QVERIFY(QFile::remove(folder + "/" + name));
        QVERIFY(QDir(folder).mkdir(name));
    }) << false;
}

void TestSolver::tablesCachedMeansReadAndChecked()
{
    QFETCH(FileEdit, edit);
    QFETCH(bool, cached);
    QTemporaryDir folder;
    const QString name = QString::fromLatin1(solver::kTableFileName);
    QVERIFY(QFile::copy(m_cache.path() + "/" + name, folder.path() + "/" + name));
    QFile file(folder.path() + "/" + name);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    const QByteArray original = bytes;
    edit(folder.path(), bytes);
    if (bytes != original) {
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
        file.close();
    }
    QCOMPARE(solver::tablesCached(folder.path().toStdString()), cached);
}

void TestSolver::patternTableMatchesPlainSearch_data()
{
    QTest::addColumn<QVector<int>>("pieces");
    QTest::addColumn<bool>("allMoves");  // an all-moves table: every move costs one
    QTest::newRow("one piece by the hub") << QVector<int>{1} << false;
    QTest::newRow("two pieces across the hub") << QVector<int>{6, 11} << false;
    QTest::newRow("three in a row") << QVector<int>{3, 4, 5} << false;
    QTest::newRow("all moves: one piece by the hub") << QVector<int>{1} << true;
    QTest::newRow("all moves: two across the hub") << QVector<int>{6, 11} << true;
    QTest::newRow("all moves: three across the seam") << QVector<int>{15, 1, 2} << true;
}

// The table, and its packed form, against a plain 0-1 breadth-first search over the same
// abstract board: the chosen pieces and the blank, each move of a chosen piece costing one,
// the others free (or, for an all-moves table, every move costing one).
void TestSolver::patternTableMatchesPlainSearch()
{
    QFETCH(QVector<int>, pieces);
    QFETCH(bool, allMoves);
    const int count = int(pieces.size());
    const std::span<const int> chosen(pieces.data(), pieces.size());
    const solver::TableBytes table =
        allMoves ? solver::buildAllMovesTable(chosen) : solver::buildPatternTable(chosen);
    QCOMPARE(table.size(), solver::patternEntryCount(count));

    // A state: the spot of each chosen piece, then the blank's, four bits each.
    auto spotsOf = [&](std::uint32_t state, int i) { return int(state >> (4 * i) & 15u); };
    std::uint32_t goal = 0;
    for (int i = 0; i < count; ++i)
        goal |= std::uint32_t(pieces[i]) << (4 * i);
    std::unordered_map<std::uint32_t, int> distance = {{goal, 0}};
    std::deque<std::uint32_t> queue = {goal};
    while (!queue.empty()) {
        const std::uint32_t state = queue.front();
        queue.pop_front();
        const int here = distance[state];
        const int blank = spotsOf(state, count);
        const solver::Joins &joins = solver::kJoins[blank];
        for (int j = 0; j < joins.count; ++j) {
            const int spot = joins.spot[j];
            std::uint32_t next = state & ~(15u << (4 * count)) | std::uint32_t(spot) << (4 * count);
            int cost = allMoves ? 1 : 0;
            for (int i = 0; i < count; ++i) {
                if (spotsOf(state, i) == spot) {
                    next = next & ~(15u << (4 * i)) | std::uint32_t(blank) << (4 * i);
                    cost = 1;
                }
            }
            const auto found = distance.find(next);
            if (found == distance.end() || found->second > here + cost) {
                distance[next] = here + cost;
                cost ? queue.push_back(next) : queue.push_front(next);
            }
        }
    }
    QCOMPARE(distance.size(), table.size());
    // The packed table gives back every distance, by its walk to the goal.
    const solver::TableBytes packed = solver::packPatternTable(table);
    QCOMPARE(packed.size(), solver::packedByteCount(count));
    for (const auto &[state, moves] : distance) {
        int spots[solver::kMaxPatternPieces];
        for (int i = 0; i < count; ++i)
            spots[i] = spotsOf(state, i);
        const std::uint32_t index = solver::patternIndex(spots, count, spotsOf(state, count));
        QCOMPARE(int(table[index]), moves);
        QCOMPARE(solver::packedResidue(packed.data(), index), moves % 3);
        const int blank = spotsOf(state, count);
        QCOMPARE(allMoves ? solver::packedAllMovesDistance(packed.data(), spots, count, blank)
                          : solver::packedDistance(packed.data(), spots, count, blank),
                 moves);
    }
}

// The search steps a slot's index with each move instead of computing it afresh: along a
// long walk, every move and every slot that holds the moved piece, the two agree. The
// index reads no table, so the slots need none.
void TestSolver::indexStepsWithTheMove()
{
    const solver::HeuristicTables noTables;
    const solver::PatternHeuristic heuristic(noTables);
    solver::Position walk = kHard;
    std::uint32_t seed = 777;
    int stepped = 0;
    for (int i = 0; i < 3000; ++i) {
        int blank = 0;
        while (walk[blank] != solver::kBlank)
            ++blank;
        const solver::Joins &joins = solver::kJoins[blank];
        for (int j = 0; j < joins.count; ++j) {
            const int from = joins.spot[j];
            const int piece = walk[from];
            const solver::Position after = solver::playMove(walk, from);
            std::int8_t spotBefore[solver::kSpots], spotAfter[solver::kSpots];
            for (int s = 0; s < solver::kSpots; ++s) {
                spotBefore[walk[s]] = std::int8_t(s);
                spotAfter[after[s]] = std::int8_t(s);
            }
            for (int p = 0; p < solver::PatternHeuristic::kPartitions; ++p) {
                const solver::PatternSlot &slot = heuristic.slot(heuristic.slotOf(p, piece));
                const std::uint32_t rank =
                    slot.rankAfterMove(slot.rankOf(spotBefore), piece, from, blank, spotAfter);
                const std::uint16_t taken =
                    slot.takenAfterMove(slot.takenOf(spotBefore), from, blank);
                QCOMPARE(rank, slot.rankOf(spotAfter));
                QCOMPARE(taken, slot.takenOf(spotAfter));
                QCOMPARE(slot.indexOf(rank, taken, from), slot.index(spotAfter));
                ++stepped;
            }
            // The all-moves slots as the search steps them: the rank only when the slot
            // tracks the piece, the blank's digit always.
            for (int a = 0; a < solver::kAllMovesSlots; ++a) {
                const solver::PatternSlot &slot = heuristic.allMovesSlot(a);
                std::uint32_t rank = slot.rankOf(spotBefore);
                std::uint16_t taken = slot.takenOf(spotBefore);
                if (slot.tracks(piece)) {
                    rank = slot.rankAfterMove(rank, piece, from, blank, spotAfter);
                    taken = slot.takenAfterMove(taken, from, blank);
                }
                QCOMPARE(rank, slot.rankOf(spotAfter));
                QCOMPARE(taken, slot.takenOf(spotAfter));
                QCOMPARE(slot.indexOf(rank, taken, from), slot.index(spotAfter));
            }
        }
        seed = seed * 1664525u + 1013904223u;
        walk = solver::playMove(walk, joins.spot[(seed >> 16) % joins.count]);
    }
    QVERIFY(stepped > 3000);
}

// Every position up to 20 moves away: the solver's length is the breadth-first one, and
// its moves replay to the goal.
void TestSolver::agreesWithBreadthFirstSearch()
{
    int checked = 0;
    for (const Reached &near : m_near) {
        if (near.moves > 20)
            break;
        const solver::Result result = m_solver->solve(near.position);
        QCOMPARE(result.status, solver::Result::Status::Solved);
        QCOMPARE(int(result.moves.size()), near.moves);
        QCOMPARE(result.lowerBound, near.moves);
        QVERIFY(solver::replaysToGoal(near.position, result.moves));
        ++checked;
    }
    QVERIFY(checked > 300);
}

// Positions just outside the perimeter, which the search must leave by moves into it: the
// perimeter holds exactly the positions within its radius, at their distances, and the
// solver's lengths past it are the breadth-first ones.
void TestSolver::agreesWithBreadthFirstSearchPastThePerimeter()
{
    const int radius = solver::kPerimeterRadius;
    const std::vector<Reached> reached = positionsWithin(radius + 3);
    const solver::Perimeter perimeter(radius);
    QCOMPARE(perimeter.radius(), radius);
    std::size_t inside = 0;
    int solved = 0;
    for (std::size_t i = 0; i < reached.size(); ++i) {
        const Reached &near = reached[i];
        const int distance = perimeter.distance(solver::keyOf(near.position));
        QCOMPARE(distance, near.moves <= radius ? near.moves : -1);
        inside += near.moves <= radius ? 1 : 0;
        // Every 997th position past the radius: a few hundred searches.
        if (near.moves <= radius || i % 997 != 0)
            continue;
        const solver::Result result = m_solver->solve(near.position);
        QCOMPARE(result.status, solver::Result::Status::Solved);
        QCOMPARE(int(result.moves.size()), near.moves);
        QVERIFY(solver::replaysToGoal(near.position, result.moves));
        ++solved;
    }
    QCOMPARE(perimeter.size(), inside);
    QVERIFY(solved > 100);
}

// The search raises an estimate to the parity of the position's arrangement, and narrows
// its bound by two after a solution, on the strength of this: every move swaps the blank
// with a piece, so a position's distance is even exactly when its arrangement is. Counted
// here by inversions, apart from the search's own count.
void TestSolver::lengthHasThePositionsParity()
{
    const auto inversions = [](const solver::Position &position) {
        int count = 0;
        for (int a = 0; a < solver::kSpots; ++a) {
            for (int b = a + 1; b < solver::kSpots; ++b)
                count += position[a] > position[b] ? 1 : 0;
        }
        return count;
    };
    for (const Reached &near : m_near)
        QCOMPARE(inversions(near.position) % 2, near.moves % 2);
    QCOMPARE(inversions(solver::kDeal) % 2, 81 % 2);
    QCOMPARE(inversions(kHard) % 2, 141 % 2);
    // Told it needs no more than one move fewer, the search proves the full length.
    const solver::Result shorter = m_solver->solveWithin(solver::kDeal, 80);
    QCOMPARE(shorter.status, solver::Result::Status::Longer);
    QCOMPARE(shorter.lowerBound % 2, 1);
    QVERIFY(shorter.lowerBound >= 81);
}

void TestSolver::knownLengthSkipsTheProof_data()
{
    QTest::addColumn<solver::Position>("position");
    QTest::addColumn<int>("told");
    QTest::addColumn<int>("shortest");
    QTest::addColumn<bool>("quicker");  // fewer positions than solve() searches

    QTest::newRow("the deal, told its length") << solver::kDeal << 81 << 81 << true;
    QTest::newRow("a hard one, told its length") << kHard << 141 << 141 << true;
    QTest::newRow("the solved board") << solver::kSolved << 0 << 0 << false;
    // Too short a length costs an iteration and changes nothing else.
    QTest::newRow("the deal, told two fewer") << solver::kDeal << 79 << 81 << false;
    QTest::newRow("the deal, told one fewer") << solver::kDeal << 80 << 81 << false;
    QTest::newRow("the deal, told less than its estimate") << solver::kDeal << 0 << 81 << false;
}

// Told the shortest length, the search goes straight to it and stops at the first
// solution; told a wrong one, it still answers with a shortest solution.
void TestSolver::knownLengthSkipsTheProof()
{
    QFETCH(solver::Position, position);
    QFETCH(int, told);
    QFETCH(int, shortest);
    QFETCH(bool, quicker);

    const solver::Result result = m_solver->solveKnowing(position, told);
    QCOMPARE(result.status, solver::Result::Status::Solved);
    QCOMPARE(int(result.moves.size()), shortest);
    QCOMPARE(result.lowerBound, shortest);
    QVERIFY(solver::replaysToGoal(position, result.moves));
    if (quicker) {
        const solver::Result proven = m_solver->solve(position);
        QCOMPARE(int(proven.moves.size()), shortest);
        QVERIFY2(result.nodes * 3 < proven.nodes,
                 qPrintable(QString("%1 positions told, %2 not").arg(result.nodes).arg(proven.nodes)));
    }
}

void TestSolver::estimateNeverOverestimates()
{
    QCOMPARE(m_solver->estimate(solver::kSolved), 0);
    for (const Reached &near : m_near) {
        const int estimate = m_solver->estimate(near.position);
        if (estimate > near.moves)
            QFAIL(qPrintable(QString("estimate %1 for %2, which is %3 moves from the goal")
                                 .arg(estimate)
                                 .arg(QString::fromStdString(solver::formatPosition(near.position)))
                                 .arg(near.moves)));
    }
}

// Also far from the goal, where the tables' large values are: along a long random walk.
void TestSolver::estimateChangesByAtMostOnePerMove()
{
    std::vector<solver::Position> positions;
    for (const Reached &near : m_near)
        positions.push_back(near.position);
    solver::Position walk = kHard;
    std::uint32_t seed = 12345;
    for (int i = 0; i < 20000; ++i) {
        positions.push_back(walk);
        int blank = 0;
        while (walk[blank] != solver::kBlank)
            ++blank;
        seed = seed * 1664525u + 1013904223u;
        walk = solver::playMove(
            walk, solver::kJoins[blank].spot[(seed >> 16) % solver::kJoins[blank].count]);
    }
    for (const solver::Position &position : positions) {
        int blank = 0;
        while (position[blank] != solver::kBlank)
            ++blank;
        const int here = m_solver->estimate(position);
        for (int j = 0; j < solver::kJoins[blank].count; ++j) {
            const int there =
                m_solver->estimate(solver::playMove(position, solver::kJoins[blank].spot[j]));
            QVERIFY2(std::abs(here - there) <= 1,
                     qPrintable(QString::fromStdString(solver::formatPosition(position))));
        }
    }
}

// The six images of a position need as many moves as it does; the heuristic reads its
// tables through those symmetries, so a wrong map shows here.
void TestSolver::dealTakes81InEveryImage()
{
    for (const solver::SpotMap &symmetry : solver::kSymmetries) {
        const solver::Position image = solver::applySymmetry(symmetry, solver::kDeal);
        const solver::Result result = m_solver->solve(image);
        QCOMPARE(result.status, solver::Result::Status::Solved);
        QCOMPARE(int(result.moves.size()), 81);
        QVERIFY(solver::replaysToGoal(image, result.moves));
    }
}

void TestSolver::solvedBoardNeedsNoMove()
{
    const solver::Result result = m_solver->solve(solver::kSolved);
    QCOMPARE(result.status, solver::Result::Status::Solved);
    QVERIFY(result.moves.empty());
    QCOMPARE(result.lowerBound, 0);
}

void TestSolver::refusesMalformed_data()
{
    QTest::addColumn<solver::Position>("position");
    QTest::addColumn<QString>("error");
    QTest::newRow("a piece twice")
        << solver::Position{15, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 1, 0}
        << "piece 1 is on both spot 1 and spot 14";
    QTest::newRow("two blanks") << solver::Position{0, 1, 2,  3,  4,  5,  6,  7,
                                                    8, 9, 10, 11, 12, 13, 14, 0}
                                << "the blank (0) is on both spot 0 and spot 15";
    QTest::newRow("16") << solver::Position{16, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0}
                        << "spot 0 holds 16, outside 0 to 15";
    QTest::newRow("-1, the value before a deal")
        << solver::Position{15, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, -1}
        << "spot 15 holds -1, outside 0 to 15";
    QTest::newRow("out of 8 bits")
        << solver::Position{15, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 256}
        << "spot 15 holds 256, outside 0 to 15";
}

void TestSolver::refusesMalformed()
{
    QFETCH(solver::Position, position);
    QFETCH(QString, error);
    const solver::Result result = m_solver->solve(position);
    QCOMPARE(result.status, solver::Result::Status::Malformed);
    QCOMPARE(QString::fromStdString(result.error), error);
    QVERIFY(result.moves.empty());
    QCOMPARE(m_solver->estimate(position), -1);
    QVERIFY(!solver::replaysToGoal(position, {}));
}

void TestSolver::stopsAtDeadlineWithProvenBound()
{
    const auto deadline = solver::Clock::now() + std::chrono::milliseconds(30);
    const solver::Result result = m_solver->solve(kHard, deadline);
    QCOMPARE(result.status, solver::Result::Status::Stopped);
    QVERIFY(result.moves.empty());
    QVERIFY(result.lowerBound >= m_solver->estimate(kHard));
    QVERIFY(result.lowerBound <= 141);
}

void TestSolver::stopsWhenCancelled()
{
    const std::atomic<bool> cancelled = true;
    const solver::Result result =
        m_solver->solve(kHard, solver::Clock::time_point::max(), &cancelled);
    QCOMPARE(result.status, solver::Result::Status::Stopped);
    QCOMPARE(result.nodes, 0u);
    QCOMPARE(result.lowerBound, m_solver->estimate(kHard));
}

void TestSolver::parsesPositionText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");  // the position as formatted, or the error
    QTest::newRow("the deal") << "15 1 2 3 4 5 6 7 8 9 10 11 12 13 14 0"
                              << "15 1 2 3 4 5 6 7 8 9 10 11 12 13 14 0";
    QTest::newRow("tabs, extra blanks, CR") << "\t15  1 2 3 4 5 6 7 8 9 10 11 12 13 14 0 \r"
                                            << "15 1 2 3 4 5 6 7 8 9 10 11 12 13 14 0";
    QTest::newRow("fifteen numbers") << "15 1 2 3 4 5 6 7 8 9 10 11 12 13 14"
                                     << "sixteen numbers are needed, found 15";
    QTest::newRow("seventeen numbers") << "15 1 2 3 4 5 6 7 8 9 10 11 12 13 14 0 0"
                                       << "more than sixteen numbers";
    QTest::newRow("not a number") << "15 1 2 3 4 5 6 7 8 9 10 11 12 13 14 x"
                                  << "\"x\" is not a whole number";
    QTest::newRow("a fraction") << "15 1 2 3 4 5 6 7 8 9 10 11 12 13 14 0.5"
                                << "\"0.5\" is not a whole number";
    QTest::newRow("outside 0 to 15")
        << "15 1 2 3 4 5 6 7 8 9 10 11 12 13 14 99999999999999999999999"
        << "spot 15 holds 99999999999999999999999, outside 0 to 15";
    QTest::newRow("negative") << "-1 1 2 3 4 5 6 7 8 9 10 11 12 13 14 0"
                              << "spot 0 holds -1, outside 0 to 15";
}

void TestSolver::parsesPositionText()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const auto parsed = solver::parsePosition(text.toStdString());
    if (const auto *position = std::get_if<solver::Position>(&parsed))
        QCOMPARE(QString::fromStdString(solver::formatPosition(*position)), expected);
    else
        QCOMPARE(QString::fromStdString(std::get<std::string>(parsed)), expected);
}

QTEST_GUILESS_MAIN(TestSolver)
#include "test_solver.moc"
