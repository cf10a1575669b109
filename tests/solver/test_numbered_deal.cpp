// tests/solver/test_numbered_deal.cpp: deals by number: a golden table pins the positions
// of a dozen numbers, so that any change to the generator, its mapping or the order of
// candidates shows; each golden position lies in its band by the solver's own measure.
#include "solver/numbered_deal.h"
#include "solver/position_text.h"
#include "solver/solver.h"

#include <QProcess>
#include <QTest>

#include <memory>
#include <set>

// Declaring the enum as a metatype lets it serve as a QTest column and be read back with QFETCH.
Q_DECLARE_METATYPE(solver::Difficulty)

namespace {
// Deal positions are compared as formatPosition's text, so a mismatch prints as a readable row of
// sixteen pieces.
QString text(const solver::Position &position)
{
    return QString::fromStdString(solver::formatPosition(position));
}
} // namespace

class TestNumberedDeal : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void golden_data();
    void golden();
    void goldenLiesInItsBand_data();
    void goldenLiesInItsBand();
    void numbersOutsideTheRangeDealNothing_data();
    void numbersOutsideTheRangeDealNothing();
    void rangeMappingStaysInRange();
    void candidatesAreArrangements();
    void difficultyNames();
    void tremikSolveDealsTheNumber_data();
    void tremikSolveDealsTheNumber();

private:
    std::unique_ptr<solver::Solver> m_solver;
};

void TestNumberedDeal::initTestCase()
{
    m_solver = std::make_unique<solver::Solver>(solver::defaultCacheDir());
}

// Numbers 1 and 999999 are the ends of the accepted range, since 0 and 1000000 deal nothing; the
// rows between pin positions inside it.
void TestNumberedDeal::golden_data()
{
    QTest::addColumn<solver::Difficulty>("difficulty");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("position");  // pieces on spots 0..15
    using D = solver::Difficulty;
    QTest::newRow("easy 1") << D::Easy << 1
        << "0 15 1 2 3 4 7 5 8 9 10 11 6 12 13 14";
    QTest::newRow("easy 2") << D::Easy << 2
        << "6 2 3 4 5 1 7 8 9 15 14 0 10 11 12 13";
    QTest::newRow("easy 777") << D::Easy << 777
        << "6 0 4 5 7 1 2 8 9 10 11 12 13 14 15 3";
    QTest::newRow("easy 999999") << D::Easy << 999999
        << "9 1 3 4 0 5 7 10 11 6 12 8 13 14 15 2";
    QTest::newRow("medium 1") << D::Medium << 1
        << "7 8 2 3 4 5 9 10 12 13 11 0 14 15 6 1";
    QTest::newRow("medium 4242") << D::Medium << 4242
        << "0 15 14 4 5 6 1 7 8 9 10 11 3 2 12 13";
    QTest::newRow("medium 48213") << D::Medium << 48213
        << "1 0 12 13 3 4 5 14 6 7 8 11 15 9 10 2";
    QTest::newRow("medium 999999") << D::Medium << 999999
        << "6 4 11 10 2 3 0 7 8 9 12 13 14 15 1 5";
    QTest::newRow("hard 1") << D::Hard << 1
        << "10 8 5 2 3 9 7 1 13 12 14 15 4 11 6 0";
    QTest::newRow("hard 2") << D::Hard << 2
        << "4 10 15 1 14 7 2 5 11 8 13 12 3 6 9 0";
    QTest::newRow("hard 31337") << D::Hard << 31337
        << "1 5 8 9 13 4 10 7 12 2 15 0 6 3 11 14";
    QTest::newRow("hard 999999") << D::Hard << 999999
        << "8 3 6 4 7 5 9 1 0 11 2 14 10 12 15 13";
}

// The same number is dealt a second time through the same solver, so nothing the solver keeps
// between calls may change the deal.
void TestNumberedDeal::golden()
{
    QFETCH(solver::Difficulty, difficulty);
    QFETCH(int, number);
    QFETCH(QString, position);
    const auto deal = solver::numberedDeal(*m_solver, difficulty, std::uint32_t(number));
    QVERIFY(deal);
    QCOMPARE(text(deal->position), position);
    // The same number again, the same deal.
    const auto again = solver::numberedDeal(*m_solver, difficulty, std::uint32_t(number));
    QVERIFY(again);
    QCOMPARE(again->position, deal->position);
}

void TestNumberedDeal::goldenLiesInItsBand_data()
{
    // The band check runs on the same table as the golden test, row for row.
    golden_data();
}

void TestNumberedDeal::goldenLiesInItsBand()
{
    QFETCH(solver::Difficulty, difficulty);
    QFETCH(QString, position);
    const auto parsed = solver::parsePosition(position.toStdString());
    QVERIFY(std::holds_alternative<solver::Position>(parsed));
    const solver::Position p = std::get<solver::Position>(parsed);
    const solver::Band band = solver::bandOf(difficulty);
    // A negative longest marks a band with no upper end, here the hard one.
    if (band.longest < 0) {
        // A search capped just short of the band must prove every solution longer: far
        // cheaper than finding a shortest solution of 80 moves or more.
        const solver::Result result = m_solver->solveWithin(p, band.shortest - 1);
        QCOMPARE(result.status, solver::Result::Status::Longer);
        QVERIFY(result.lowerBound >= band.shortest);
        return;
    }
    const solver::Result result = m_solver->solve(p);
    QCOMPARE(result.status, solver::Result::Status::Solved);
    const int length = int(result.moves.size());
    QVERIFY2(length >= band.shortest && length <= band.longest,
             qPrintable(QString("%1 moves").arg(length)));
    // What the deal says of itself is the same length.
    QFETCH(int, number);
    const auto deal = solver::numberedDeal(*m_solver, difficulty, std::uint32_t(number));
    QVERIFY(deal && deal->length);
    QCOMPARE(*deal->length, length);
    QVERIFY(solver::replaysToGoal(p, deal->moves));
}

void TestNumberedDeal::numbersOutsideTheRangeDealNothing_data()
{
    // The numbers are qint64 because 4294967295 does not fit an int; converting it to
    // std::uint32_t keeps it exactly.
    QTest::addColumn<qint64>("number");
    QTest::newRow("0") << qint64(0);
    QTest::newRow("1000000") << qint64(1000000);
    QTest::newRow("2^32 - 1") << qint64(4294967295);
}

void TestNumberedDeal::numbersOutsideTheRangeDealNothing()
{
    QFETCH(qint64, number);
    QVERIFY(!solver::numberedDeal(*m_solver, solver::Difficulty::Easy, std::uint32_t(number)));
}

void TestNumberedDeal::rangeMappingStaysInRange()
{
    // Every value of a small range comes up, and nothing outside it; the same seed gives the
    // same sequence, and another difficulty of the same number another.
    for (std::uint32_t n : {1u, 2u, 3u, 7u, 16u, 235u}) {
        solver::DealRandom random(solver::Difficulty::Medium, 4242);
        std::set<std::uint32_t> seen;
        // With 4000 draws, even n = 235 must show every value below it; n = 1 may show only 0.
        for (int i = 0; i < 4000; ++i) {
            const std::uint32_t r = random.below(n);
            QVERIFY(r < n);
            seen.insert(r);
        }
        QCOMPARE(seen.size(), std::size_t(n));
    }
    // a and b share difficulty and seed and must agree; c differs only in difficulty and d only in
    // seed, and each must start differently.
    solver::DealRandom a(solver::Difficulty::Easy, 5), b(solver::Difficulty::Easy, 5),
        c(solver::Difficulty::Hard, 5), d(solver::Difficulty::Easy, 6);
    const std::uint64_t first = a.next();
    QCOMPARE(b.next(), first);
    QVERIFY(c.next() != first);
    QVERIFY(d.next() != first);
}

void TestNumberedDeal::candidatesAreArrangements()
{
    // An empty result from checkPosition means the candidate passes, for each of the three
    // difficulties.
    for (solver::Difficulty d :
         {solver::Difficulty::Easy, solver::Difficulty::Medium, solver::Difficulty::Hard}) {
        solver::DealRandom random(d, 99);
        for (int i = 0; i < 50; ++i)
            QVERIFY(!solver::checkPosition(solver::candidate(d, random)));
    }
}

// Names match in any letter case but must match exactly otherwise: a trailing blank or an empty
// name finds nothing.
void TestNumberedDeal::difficultyNames()
{
    QCOMPARE(solver::difficultyNamed("Medium"), std::optional(solver::Difficulty::Medium));
    QCOMPARE(solver::difficultyNamed("HARD"), std::optional(solver::Difficulty::Hard));
    QCOMPARE(solver::difficultyNamed("easy"), std::optional(solver::Difficulty::Easy));
    QVERIFY(!solver::difficultyNamed("medium "));
    QVERIFY(!solver::difficultyNamed(""));
}

// Exit status 0 means the deal was solved and 2 means the arguments were refused. An empty
// position means standard output must be empty and an error must appear on standard error.
void TestNumberedDeal::tremikSolveDealsTheNumber_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("position");  // of the deal it solves; empty when none
    QTest::newRow("medium 48213") << QStringList{"--number", "medium", "48213"} << 0
        << "1 0 12 13 3 4 5 14 6 7 8 11 15 9 10 2";
    QTest::newRow("any case, hard") << QStringList{"--number", "HARD", "2"} << 0
        << "4 10 15 1 14 7 2 5 11 8 13 12 3 6 9 0";
    QTest::newRow("0 is no number") << QStringList{"--number", "easy", "0"} << 2 << "";
    QTest::newRow("1000000 is no number") << QStringList{"--number", "easy", "1000000"} << 2
        << "";
    QTest::newRow("a sign is no number") << QStringList{"--number", "easy", "+5"} << 2 << "";
    QTest::newRow("no such difficulty") << QStringList{"--number", "tricky", "5"} << 2 << "";
    QTest::newRow("the number missing") << QStringList{"--number", "easy"} << 2 << "";
    QTest::newRow("with another position") << QStringList{"--deal", "--number", "easy", "1"}
        << 2 << "";
}

void TestNumberedDeal::tremikSolveDealsTheNumber()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, position);
    QProcess run;
    run.start(QStringLiteral(TREMIK_SOLVE_PATH), arguments);
    // The tool is given up to 120000 ms, two minutes, to finish, since it solves a whole deal.
    QVERIFY(run.waitForFinished(120000));
    QCOMPARE(run.exitCode(), status);
    const QString out = QString::fromUtf8(run.readAllStandardOutput());
    if (position.isEmpty()) {
        QVERIFY(out.isEmpty());
        QVERIFY(!run.readAllStandardError().isEmpty());
        return;
    }
    QVERIFY2(out.contains("Position: " + position + "\n"), qPrintable(out));
    // The first line echoes the difficulty in lower case and the number as typed, so "HARD" prints
    // as "hard".
    QVERIFY(out.startsWith("Deal:     " + arguments[1].toLower() + ' ' + arguments[2] + '\n'));
}

QTEST_GUILESS_MAIN(TestNumberedDeal)
#include "test_numbered_deal.moc"
