// tests/solver/test_board_model.cpp: the solver and the game's rules see one board: the
// same joins, the same deal and goal, and a random deal of a band lies in that band.
#include "engine/session.h"
#include "solver/random_deal.h"
#include "solver/solver.h"

#include <QTest>

#include <algorithm>
#include <memory>
#include <set>

class TestBoardModel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void joinsAreTheRules();
    void dealAndGoalAgree();
    void movesAgree();
    void dealsLieInTheirBand_data();
    void dealsLieInTheirBand();
    void walksAndDrawsAreArrangements();
    void searchWithinALimit_data();
    void searchWithinALimit();

private:
    std::unique_ptr<solver::Solver> m_solver;
};

void TestBoardModel::initTestCase()
{
    m_solver = std::make_unique<solver::Solver>(solver::defaultCacheDir());
}

void TestBoardModel::joinsAreTheRules()
{
    for (int k = 0; k < engine::kSpots; ++k) {
        std::set<int> rules, search;
        for (std::int8_t n : engine::kNeighbours[k])
            if (n >= 0)
                rules.insert(n);
        const solver::Joins &joins = solver::kJoins[k];
        for (int j = 0; j < joins.count; ++j)
            search.insert(joins.spot[j]);
        QCOMPARE(search, rules);
    }
}

void TestBoardModel::dealAndGoalAgree()
{
    engine::Board dealt;
    engine::InitNewGame(dealt);
    QCOMPARE(engine::positionOf(dealt), solver::kDeal);
    QCOMPARE(engine::kSolvedPosition, solver::kSolved);
    QCOMPARE(int(m_solver->solve(engine::positionOf(dealt)).moves.size()),
             engine::kDealShortest);
}

void TestBoardModel::movesAgree()
{
    // The solver's solution of the deal, clicked through the game's session, wins.
    engine::Session session;
    session.newGame();
    for (int spot : m_solver->solve(engine::kDealPosition).moves) {
        const auto moves = session.click(std::int16_t(spot));
        QVERIFY(moves && moves->size() == 1);
    }
    QVERIFY(session.isSolved());
}

void TestBoardModel::dealsLieInTheirBand_data()
{
    QTest::addColumn<int>("shortest");
    QTest::addColumn<int>("longest");  // -1: no upper end
    QTest::addColumn<int>("deals");    // far positions take longer to check
    QTest::newRow("easy") << 20 << 39 << 12;
    QTest::newRow("medium") << 40 << 79 << 12;
    QTest::newRow("hard") << 80 << -1 << 4;
}

void TestBoardModel::dealsLieInTheirBand()
{
    QFETCH(int, shortest);
    QFETCH(int, longest);
    QFETCH(int, deals);
    std::set<solver::Position> seen;
    for (std::uint64_t seed = 1; seed <= std::uint64_t(deals); ++seed) {
        const std::optional<solver::Deal> deal =
            solver::randomDeal(*m_solver, shortest, longest, seed, nullptr);
        QVERIFY(deal);
        QVERIFY(!solver::checkPosition(deal->position));
        QVERIFY(seen.insert(deal->position).second);  // successive deals differ
        // Checked by the solver itself, not by what the deal says of itself.
        const solver::Result result = m_solver->solve(deal->position);
        QCOMPARE(result.status, solver::Result::Status::Solved);
        const int length = int(result.moves.size());
        QVERIFY2(length >= shortest && (longest < 0 || length <= longest),
                 qPrintable(QString("seed %1: %2 moves").arg(seed).arg(length)));
        if (deal->length)
            QCOMPARE(*deal->length, length);
        QVERIFY(deal->lowerBound <= length && deal->lowerBound >= shortest);
    }
}

void TestBoardModel::walksAndDrawsAreArrangements()
{
    std::mt19937_64 random(3);
    for (int i = 0; i < 200; ++i) {
        QVERIFY(!solver::checkPosition(solver::uniformPosition(random)));
        QVERIFY(!solver::checkPosition(solver::walkFromSolved(random, i)));
    }
    // A walk never steps straight back, so two steps always leave the hub's neighbourhood
    // changed: no walk of two comes home.
    for (int i = 0; i < 50; ++i)
        QVERIFY(solver::walkFromSolved(random, 2) != solver::kSolved);
}

void TestBoardModel::searchWithinALimit_data()
{
    QTest::addColumn<solver::Position>("position");
    QTest::newRow("the deal") << solver::kDeal;
    std::mt19937_64 random(5);
    for (int steps : {1, 30, 90})
        QTest::newRow(qPrintable(QString("a walk of %1").arg(steps)))
            << solver::walkFromSolved(random, steps);
}

// A search capped at a limit finds the shortest solution when it is within the limit, and
// otherwise proves a bound above the limit: exactly the length, one past it.
void TestBoardModel::searchWithinALimit()
{
    QFETCH(solver::Position, position);
    const int length = int(m_solver->solve(position).moves.size());
    for (int limit : {length, length + 7}) {
        const solver::Result within = m_solver->solveWithin(position, limit);
        QCOMPARE(within.status, solver::Result::Status::Solved);
        QCOMPARE(int(within.moves.size()), length);
    }
    const solver::Result shorter = m_solver->solveWithin(position, length - 1);
    QCOMPARE(shorter.status, solver::Result::Status::Longer);
    QCOMPARE(shorter.lowerBound, length);
    QVERIFY(shorter.moves.empty());
    QCOMPARE(m_solver->solveWithin(position, 0).status, solver::Result::Status::Longer);
}

QTEST_GUILESS_MAIN(TestBoardModel)
#include "test_board_model.moc"
