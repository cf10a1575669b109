// tests/solver/test_tremik_solve.cpp: runs the built tremik-solve: the deal, positions on
// standard input, saved games, where it reads its tables, and the messages and exit status
// for bad and hostile input.
#include "solver/position_text.h"
#include "solver/solver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {
struct Outcome {
    int exitCode = -1;
    QString out, err;
};

// The moves of a porcelain line replayed from position.
bool lineSolves(const QString &line, const solver::Position &position, int length)
{
    const QStringList words = line.split(' ', Qt::SkipEmptyParts);
    if (words.isEmpty() || words[0].toInt() != length || words.size() != length + 1)
        return false;
    std::vector<int> moves;
    for (int i = 1; i < words.size(); ++i)
        moves.push_back(words[i].toInt());
    return solver::replaysToGoal(position, moves);
}

// A saved game with these sixteen values, as the game writes it.
QByteArray iniOf(const QStringList &values)
{
    QByteArray text = "[Location]\r\n";
    for (int spot = 0; spot < values.size(); ++spot)
        text += "Piece " + QByteArray::number(spot) + "=" + values[spot].toUtf8() + "\r\n";
    return text;
}
} // namespace

class TestTremikSolve : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void solvesTheDeal();
    void readableOutput();
    void readsStandardInput();
    void readsSavedGame();
    void refusesBadInput_data();
    void refusesBadInput();
    void streamsThatFail_data();
    void streamsThatFail();
    void hugeTimeoutIsNoLimit_data();
    void hugeTimeoutIsNoLimit();
    void saysOnceThatTablesCannotBeKept();
    void doubleDashEndsTheOptions_data();
    void doubleDashEndsTheOptions();
    void readsTablesFromItsOwnFolder();
    void explainsItself();

private:
    Outcome run(const QStringList &arguments, const QByteArray &input = {},
                const QString &redirect = {}, const QString &cacheHome = {},
                const QString &program = {});
    QString writeIni(const QString &name, const QByteArray &text);
    QString copyOfProgram(const QString &folder);

    QTemporaryDir m_dir;
    QString m_program;  // a copy of tremik-solve in a folder without tables
};

// The cache folder is a temporary one: the tests never touch the user's. The program is
// a copy in a folder of its own, without the tables the build put beside the original, so
// that the cache is used unless a test gives another copy.
// A redirect ("> /dev/full", "<&-") runs the program through the shell with it.
Outcome TestTremikSolve::run(const QStringList &arguments, const QByteArray &input,
                             const QString &redirect, const QString &cacheHome,
                             const QString &program)
{
    const QString path = program.isEmpty() ? m_program : program;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CACHE_HOME",
                       cacheHome.isEmpty() ? m_dir.path() + "/cache" : cacheHome);
    process.setProcessEnvironment(environment);
    if (redirect.isEmpty())
        process.start(path, arguments);
    else
        process.start("/bin/sh", QStringList{"-c", "exec \"$0\" \"$@\" " + redirect,
                                             path} + arguments);
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(240000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

QString TestTremikSolve::writeIni(const QString &name, const QByteArray &text)
{
    const QString path = m_dir.path() + "/" + name;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
    return path;
}

// tremik-solve copied into folder, which is made; its path, or empty on a failure.
QString TestTremikSolve::copyOfProgram(const QString &folder)
{
    if (!QDir().mkpath(folder) || !QFile::copy(TREMIK_SOLVE_PATH, folder + "/tremik-solve"))
        return {};
    return folder + "/tremik-solve";
}

void TestTremikSolve::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_program = copyOfProgram(m_dir.path() + "/program");
    QVERIFY(!m_program.isEmpty());
}

// Runs first, so it also builds the tables into the temporary cache folder.
void TestTremikSolve::solvesTheDeal()
{
    const Outcome outcome = run({"--deal", "--porcelain"});
    QCOMPARE(outcome.exitCode, 0);
    QCOMPARE(outcome.err, QString());
    QVERIFY(outcome.out.startsWith("81 "));
    QCOMPARE(outcome.out.count('\n'), 1);
    QVERIFY(lineSolves(outcome.out.trimmed(), solver::kDeal, 81));
    QVERIFY(QFile::exists(m_dir.path() + "/cache/tremik/" + solver::kTableFileName));
}

void TestTremikSolve::readableOutput()
{
    const Outcome outcome =
        run({"15", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "0"});
    QCOMPARE(outcome.exitCode, 0);
    QVERIFY2(outcome.out.contains("Length:   81 moves"), qPrintable(outcome.out));
    QVERIFY(outcome.out.contains("Moves:    14 13 12"));
    QVERIFY(outcome.out.contains(QRegularExpression("Searched: \\d+ positions in \\d+\\.\\d+ s")));
}

void TestTremikSolve::readsStandardInput()
{
    const Outcome outcome = run({"-", "--porcelain"},
                                "15 1 2 3 4 5 6 7 8 9 10 11 12 13 14 0\n"
                                "\n"
                                "1 0 2 3 4 5 6 7 8 9 10 11 12 13 14 15\r\n");
    QCOMPARE(outcome.exitCode, 0);
    const QStringList lines = outcome.out.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QVERIFY(lineSolves(lines[0], solver::kDeal, 81));
    QCOMPARE(lines[1], QString("1 0"));
}

// The saved game of the readsStandardInput case, as the game writes it, read with the
// game's own value rules ("+0" and " 2.4 " are 0 and 2).
void TestTremikSolve::readsSavedGame()
{
    const QString path =
        writeIni("near.ini", "[Location]\r\n"
                             "Piece 0=1\r\nPiece 1=+0\r\nPiece 2= 2.4 \r\nPiece 3=3\r\n"
                             "Piece 4=4\r\nPiece 5=5\r\nPiece 6=6\r\nPiece 7=7\r\n"
                             "Piece 8=8\r\nPiece 9=9\r\nPiece 10=10\r\nPiece 11=11\r\n"
                             "Piece 12=12\r\nPiece 13=13\r\nPiece 14=14\r\nPiece 15=15\r\n");
    const Outcome outcome = run({"--porcelain", "--ini", path});
    QCOMPARE(outcome.exitCode, 0);
    QCOMPARE(outcome.out, QString("1 0\n"));
    // A byte-order mark from an editor is skipped, as the game skips it.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString marked = writeIni("marked.ini", "\xEF\xBB\xBF" + file.readAll());
    QCOMPARE(run({"--porcelain", "--ini", marked}).out, QString("1 0\n"));
}

void TestTremikSolve::refusesBadInput_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("message");  // a part of what standard error says
    const QStringList deal = QString("15 1 2 3 4 5 6 7 8 9 10 11 12 13 14 0").split(' ');
    const QString fifo = m_dir.path() + "/fifo.ini";
    if (!QFile::exists(fifo))
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    const QStringList twice = {"15", "1", "2",  "3",  "4",  "5",  "6", "7",
                               "8",  "9", "10", "11", "12", "13", "1", "0"};
    QTest::newRow("a piece twice")
        << twice << QByteArray() << "piece 1 is on both spot 1 and spot 14";
    QTest::newRow("fifteen numbers")
        << twice.mid(1) << QByteArray() << "sixteen numbers are needed, found 15";
    QStringList sixteen = twice;
    sixteen[14] = "16";
    QTest::newRow("16") << sixteen << QByteArray() << "spot 14 holds 16, outside 0 to 15";
    QTest::newRow("a bad second line") << QStringList{"-", "--porcelain"}
                                       << QByteArray("15 1 2 3 4 5 6 7 8 9 10 11 12 13 14 0\n0 0\n")
                                       << "line 2: sixteen numbers are needed, found 2";
    QTest::newRow("no saved game file") << QStringList{"--ini", "/nonexistent/tremik.ini"}
                                        << QByteArray() << "no saved game in /nonexistent/";
    QStringList damaged = deal;
    damaged[15] = "14";
    QTest::newRow("a saved game with a piece twice")
        << QStringList{"--ini", writeIni("twice.ini", iniOf(damaged))} << QByteArray()
        << "is damaged: piece 14 is on both spot 14 and spot 15";
    // A value that does not convert keeps the 0 the game starts from: two blanks.
    QStringList unreadable = deal;
    unreadable[0] = "fifteen";
    QTest::newRow("a saved game with an unreadable value")
        << QStringList{"--ini", writeIni("unreadable.ini", iniOf(unreadable))} << QByteArray()
        << "is damaged: the blank (0) is on both spot 0 and spot 15";
    QTest::newRow("a file without a saved game")
        << QStringList{"--ini", writeIni("none.ini", iniOf(QStringList(16, "-1")))} << QByteArray()
        << "no saved game in";
    // The game's Load decides the same for each of these: see the saved-game tests.
    QTest::newRow("a saved game that is a FIFO")
        << QStringList{"--ini", fifo} << QByteArray() << "cannot read";
    QTest::newRow("a saved game that is a folder")
        << QStringList{"--ini", m_dir.path()} << QByteArray() << "cannot read";
    QTest::newRow("a saved game over 1 MiB")
        << QStringList{"--ini", writeIni("big.ini", iniOf(deal) + QByteArray(2 << 20, '\n'))}
        << QByteArray() << "larger than 1048576 bytes";
    // Files that are no saved game at all, which the game's Load reads as sixteen 0.
    QTest::newRow("an empty saved game")
        << QStringList{"--ini", writeIni("empty.ini", {})} << QByteArray()
        << "no saved game in " + m_dir.path() + "/empty.ini";
    QTest::newRow("another program's file")
        << QStringList{"--ini", writeIni("passwd", "root:x:0:0:root:/root:/bin/sh\n")}
        << QByteArray() << "no saved game in " + m_dir.path() + "/passwd";
    QTest::newRow("the keys in another section")
        << QStringList{"--ini", writeIni("other.ini", "[Other]\r\nPiece 0=1\r\n")}
        << QByteArray() << "no saved game in";
    QTest::newRow("one key of sixteen is a damaged saved game")
        << QStringList{"--ini", writeIni("one.ini", "[Location]\r\nPiece 3=3\r\n")}
        << QByteArray() << "is damaged: the blank (0) is on both spot 0 and spot 1";
    // Hostile input: lines that never end, and bytes that a terminal would act on.
    QTest::newRow("a line of 4097 bytes")
        << QStringList{"-"} << QByteArray(4097, ' ') + "\n" << "line 1: longer than 4096 bytes";
    QTest::newRow("a line with no end, after a good one")
        << QStringList{"-", "--porcelain"}
        << QByteArray("15 1 2 3 4 5 6 7 8 9 10 11 12 13 14 0\n") + QByteArray(64 << 20, '1')
        << "line 2: longer than 4096 bytes";
    QTest::newRow("an escape sequence in a line")
        << QStringList{"-"} << QByteArray("1 \x1b]0;owned\x07 2\n")
        << "\"\\x1b]0;owned\\x07\" is not a whole number";
    QTest::newRow("an escape sequence in an option")
        << QStringList{"--\x1b[2J"} << QByteArray() << "unknown option --\\x1b[2J";
    QTest::newRow("a C1 control and a byte outside UTF-8")
        << QStringList{"-"} << QByteArray("x\xc2\x9b" "1m\xff 2\n")
        << "\"x\\xc2\\x9b1m\\xff\" is not a whole number";
    QTest::newRow("UTF-8 text is shown as it is")
        << QStringList{"--ini", "/nonexistent/\u00e9t\u00e9.ini"} << QByteArray()
        << "no saved game in /nonexistent/\u00e9t\u00e9.ini";
    for (const char *timeout : {"-1", "0", "nan", "abc", "5s"})
        QTest::addRow("--timeout %s", timeout)
            << QStringList{"--timeout", timeout, "--deal"} << QByteArray()
            << "is not a number of seconds";
    QTest::newRow("no position") << QStringList{"--porcelain"} << QByteArray()
                                 << "no position given";
    QTest::newRow("two positions")
        << QStringList{"--deal", "-"} << QByteArray() << "give one position";
    QTest::newRow("an unknown option")
        << QStringList{"--fast"} << QByteArray() << "unknown option --fast";
}

void TestTremikSolve::refusesBadInput()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QString, message);
    const Outcome outcome = run(arguments, input);
    QCOMPARE(outcome.exitCode, 2);
    QVERIFY2(outcome.err.startsWith("tremik-solve: "), qPrintable(outcome.err));
    QVERIFY2(outcome.err.contains(message), qPrintable(outcome.err));
    // No byte of the input reaches the terminal as a control: one line, ended once.
    QCOMPARE(outcome.err.count('\n'), 1);
    QVERIFY(outcome.err.endsWith('\n'));
    for (const QChar c : outcome.err.chopped(1))
        QVERIFY2(c.unicode() >= 0x20 && !(c.unicode() >= 0x7f && c.unicode() < 0xa0)
                     && c != QChar::ReplacementCharacter,
                 qPrintable(outcome.err));
    // Only the good line before the bad one, if any, was answered.
    QCOMPARE(outcome.out.count('\n'), input.startsWith("15 ") ? 1 : 0);
}

// Answers that cannot be written, or positions that cannot be read, are errors.
void TestTremikSolve::streamsThatFail_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("redirect");
    QTest::addColumn<QString>("message");
    const QStringList deal = {"--deal", "--porcelain"};
    QTest::newRow("output to a full disk")
        << deal << "> /dev/full" << "cannot write the output: No space left on device";
    QTest::newRow("output closed") << deal << ">&-" << "cannot write the output";
    QTest::newRow("help to a full disk") << QStringList{"--help"} << "> /dev/full"
                                         << "cannot write the output";
    QTest::newRow("input is a folder") << QStringList{"-"} << "< /"
                                       << "cannot read standard input: Is a directory";
    QTest::newRow("input closed") << QStringList{"-"} << "<&-" << "cannot read standard input";
}

void TestTremikSolve::streamsThatFail()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, redirect);
    QFETCH(QString, message);
    const Outcome outcome = run(arguments, {}, redirect);
    QCOMPARE(outcome.exitCode, 2);
    QVERIFY2(outcome.err.startsWith("tremik-solve: " + message), qPrintable(outcome.err));
}

// Added to the clock as they are, these overflow and stop the search at once.
void TestTremikSolve::hugeTimeoutIsNoLimit_data()
{
    QTest::addColumn<QString>("timeout");
    QTest::newRow("1e10 s") << "1e10";
    QTest::newRow("inf") << "inf";
    QTest::newRow("beyond a double") << "1e400";
}

void TestTremikSolve::hugeTimeoutIsNoLimit()
{
    QFETCH(QString, timeout);
    const Outcome outcome = run({"--timeout", timeout, "--porcelain", "--deal"});
    QCOMPARE(outcome.exitCode, 0);
    QVERIFY2(outcome.err.isEmpty(), qPrintable(outcome.err));
    QVERIFY(lineSolves(outcome.out.trimmed(), solver::kDeal, 81));
}

// A cache folder that cannot be made (its parent is a file): said once for two positions.
void TestTremikSolve::saysOnceThatTablesCannotBeKept()
{
    const QString blocked = writeIni("a-file", "not a folder");
    const Outcome outcome = run({"-", "--porcelain"},
                                "15 1 2 3 4 5 6 7 8 9 10 11 12 13 14 0\n"
                                "1 0 2 3 4 5 6 7 8 9 10 11 12 13 14 15\n",
                                {}, blocked);
    QCOMPARE(outcome.exitCode, 0);
    QCOMPARE(outcome.out.count('\n'), 2);
    QCOMPARE(outcome.err.count("the search tables could not be kept"), 1);
    QVERIFY2(outcome.err.contains(blocked + "/tremik cannot be written"), qPrintable(outcome.err));
}

// After "--" every word is part of the position, even one that looks like an option.
void TestTremikSolve::doubleDashEndsTheOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("answer");  // standard output, or a part of standard error
    const QStringList near = QString("1 0 2 3 4 5 6 7 8 9 10 11 12 13 14 15").split(' ');
    QTest::newRow("a position after --")
        << QStringList{"--porcelain", "--"} + near << 0 << "1 0\n";
    QTest::newRow("options before --, words after")
        << QStringList{"--timeout", "60", "--porcelain", "--"} + near << 0 << "1 0\n";
    QStringList negative = near;
    negative[2] = "-2";
    QTest::newRow("a negative number after --")
        << QStringList{"--"} + negative << 2 << "spot 2 holds -2, outside 0 to 15";
    QTest::newRow("an option's name after --")
        << QStringList{"--", "--deal"} << 2 << "\"--deal\" is not a whole number";
    QTest::newRow("-- alone") << QStringList{"--"} << 2 << "no position given";
}

void TestTremikSolve::doubleDashEndsTheOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, answer);
    const Outcome outcome = run(arguments);
    QCOMPARE(outcome.exitCode, exitCode);
    if (exitCode == 0)
        QCOMPARE(outcome.out, answer);
    else
        QVERIFY2(outcome.err.contains(answer), qPrintable(outcome.err));
}

// The build's place for the tables: beside the program, read before any cache, which is
// then neither written nor needed, and no build is announced even without --porcelain.
void TestTremikSolve::readsTablesFromItsOwnFolder()
{
    const QString folder = m_dir.path() + "/with-tables";
    const QString program = copyOfProgram(folder);
    QVERIFY(!program.isEmpty());
    // The tables solvesTheDeal left in the cache, as the build writes them.
    QVERIFY(QFile::copy(m_dir.path() + "/cache/tremik/" + solver::kTableFileName,
                        folder + "/" + solver::kTableFileName));
    const QString cache = m_dir.path() + "/empty-cache";
    const Outcome outcome = run({"--deal"}, {}, {}, cache, program);
    QCOMPARE(outcome.exitCode, 0);
    QCOMPARE(outcome.err, QString());
    QVERIFY(outcome.out.contains("Length:   81 moves"));
    QVERIFY(!QFileInfo::exists(cache));
}

// The help and the manual page give the tables' real size and where they are looked for.
void TestTremikSolve::explainsItself()
{
    const Outcome outcome = run({"--help"});
    QCOMPARE(outcome.exitCode, 0);
    QVERIFY(outcome.out.startsWith("Usage: tremik-solve"));
    QVERIFY(outcome.out.contains("--porcelain"));
    std::size_t bytes = 0;
    for (const std::size_t table : solver::heuristicTableBytes())
        bytes += table;
    const QString size = QString::number(double(bytes) / (1 << 20), 'f', 1) + " MiB";
    QVERIFY2(outcome.out.contains("The search tables (" + size + ")"), qPrintable(outcome.out));
    QVERIFY2(outcome.out.contains("\n  " + m_dir.path() + "/program\n"), qPrintable(outcome.out));
    QVERIFY(outcome.out.contains("$XDG_CACHE_HOME/tremik"));

    QFile manual(TREMIK_SOLVE_MANUAL);
    QVERIFY(manual.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(manual.readAll());
    QVERIFY2(page.contains("The search tables (" + size + ")"), qPrintable(size));
    QVERIFY(page.contains(QString("pattern\\-tables\\-v%1.bin").arg(solver::kTableFormatVersion)));
    QVERIFY(page.contains("$XDG_CACHE_HOME/tremik"));
}

QTEST_GUILESS_MAIN(TestTremikSolve)
#include "test_tremik_solve.moc"
