// tests/results/test_results_file.cpp: results.conf: the wins and the groups they change,
// read back through QSettings as an independent reader of the format; bad files set aside
// byte for byte; every failed step of the write leaving the file as it was; and two
// processes that win at once, both counted.
#include "results/results_file.h"
#include "savegame/file_layer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using results::Kind;

namespace {
// When the file cannot be opened this returns the text "(none)" instead of an empty array, so a
// missing file and an empty file read differently and a before/after comparison still works when
// no file exists.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

// A failed open is recorded by QVERIFY, which returns from this helper only; the calling test goes
// on, so later steps may see no file.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A group as QSettings reads it: "won solved | best m/p/h/s | last m/p/h/s".
QString groupAsRead(const QString &path, const QString &group)
{
    // Each call opens its own QSettings on the path, so the group is read fresh from the bytes on
    // disk. Missing keys read as 0: a group holding only won=1 gives "1 0 | 0/0/0/0 | 0/0/0/0".
    QSettings settings(path, QSettings::IniFormat);
    settings.beginGroup(group);
    auto v = [&](const char *key) { return settings.value(key, 0).toString(); };
    // The first arg call fills %1 to %9 in order, and the second arg call fills the remaining %10.
    return QString("%1 %2 | %3/%4/%5/%6 | %7/%8/%9/%10")
        .arg(v("won"), v("solved_by_game"), v("best_moves"), v("best_par"), v("best_hints"),
             v("best_seconds"), v("last_moves"), v("last_par"), v("last_hints"))
        .arg(v("last_seconds"));
}

// A win as one word: kind:moves/par/hints/seconds, then "game" when Solve played the last
// move or "helped" when it played one on the way.
results::Win winOf(const QString &word)
{
    // Fields not named in the word keep the defaults of results::Win.
    results::Win win;
    const QStringList parts = word.split(':');
    const QString kind = parts[0];
    // The kind is matched against every group name; an unknown name leaves win.kind at its
    // default.
    for (Kind k : results::kKinds)
        if (kind == results::groupName(k))
            win.kind = k;
    // The word must hold four numbers after the colon, or the indexing below goes out of range.
    // "medium:48/48/0/9:game" gives moves 48, par 48, hints 0, seconds 9, lastByGame true.
    const QStringList numbers = parts[1].split('/');
    win.moves = numbers[0].toInt();
    win.par = numbers[1].toInt();
    win.hints = numbers[2].toInt();
    win.seconds = numbers[3].toInt();
    win.lastByGame = parts.size() > 2 && parts[2] == "game";
    // Any third part sets helped, so a win whose last move Solve played is also a helped one.
    win.helped = parts.size() > 2;
    return win;
}

// Standard error of the calls in between, for the one line a set-aside file is given.
class StandardError
{
public:
    // Flushing first keeps output already buffered out of the capture. fd 2 is saved with dup,
    // pointed at a file in a temporary folder with dup2, and the extra descriptor is closed
    // because fd 2 now holds the file.
    StandardError()
    {
        std::fflush(stderr);
        m_saved = ::dup(2);
        const int fd = ::open(qPrintable(m_dir.filePath("err")), O_WRONLY | O_CREAT, 0600);
        ::dup2(fd, 2);
        ::close(fd);
    }
    // Puts standard error back even when text was never called, such as after a failed check.
    ~StandardError() { restore(); }
    QString text()
    {
        // Restoring first flushes everything written so far into the file before it is read.
        restore();
        return QString::fromLocal8Bit(readAll(m_dir.filePath("err")));
    }

private:
    void restore()
    {
        // m_saved is -1 once restored, so a later restore from the destructor does nothing and fd
        // 2 is not replaced twice.
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        ::dup2(m_saved, 2);
        ::close(m_saved);
        m_saved = -1;
    }
    // The folder lives as long as the object, so the capture file is still there when text reads
    // it.
    QTemporaryDir m_dir;
    int m_saved = -1;
};

// Fails one kind of call on the way to writing the file; the rest pass through.
class FailingFileSystem : public savegame::FileSystem
{
public:
    // m_failing names the step that fails: "create", "write", "fsync", "close" or "rename"; any
    // other value lets every call through.
    explicit FailingFileSystem(QString failing) : m_failing(std::move(failing)) {}
    platform::RegularFile open(const char *path, int flags, mode_t mode) override
    {
        // Only opens that create a file fail for "create"; an open without O_CREAT still reaches
        // the real file system.
        if (m_failing == "create" && (flags & O_CREAT))
            return {-1, platform::OpenError::Failed, EDQUOT};
        return FileSystem::open(path, flags, mode);
    }
    ssize_t write(int fd, const void *buffer, std::size_t size) override
    {
        if (m_failing == "write")
            return failWith(ENOSPC);
        return FileSystem::write(fd, buffer, size);
    }
    int fsync(int fd) override
    {
        return m_failing == "fsync" ? int(failWith(EIO)) : FileSystem::fsync(fd);
    }
    int close(int fd) override
    {
        // The descriptor is really closed before the failure is reported, so the attempt leaves no
        // open file behind.
        const int closed = FileSystem::close(fd);
        return m_failing == "close" ? int(failWith(EIO)) : closed;
    }
    int rename(const char *from, const char *to) override
    {
        return m_failing == "rename" ? int(failWith(EXDEV)) : FileSystem::rename(from, to);
    }

private:
    // Sets errno as a failing system call would, so the code under test sees a real error number
    // with the -1.
    static ssize_t failWith(int error)
    {
        errno = error;
        return -1;
    }
    QString m_failing;
};
} // namespace

class TestResultsFile : public QObject
{
    Q_OBJECT
private slots:
    void wins_data();
    void wins();
    void otherLinesAreKept();
    void badFiles_data();
    void badFiles();
    void earlierDamagedFileIsNeverOverwritten();
    void nothingSavedWhereNoFileCanBe_data();
    void nothingSavedWhereNoFileCanBe();
    void failedWriteKeepsTheFile_data();
    void failedWriteKeepsTheFile();
    void twoProcessesWinAtOnce();
};

// Each row starts from the file text in "before", records the wins in order, and checks one group
// and whether the last win was a new best.
void TestResultsFile::wins_data()
{
    QTest::addColumn<QString>("before");  // the file's text; "\n" as \n
    QTest::addColumn<QString>("wins");    // separated by blanks; see winOf
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("after");   // the group as read back; see groupAsRead
    QTest::addColumn<bool>("newBest");    // said of the last win
    // The medium group starts with 3 wins and a best of 50 moves on par 48, that is 2 over par,
    // with 1 hint in 100 seconds.
    const QString medium = "[medium]\nwon=3\nbest_moves=50\nbest_par=48\nbest_hints=1\n"
                           "best_seconds=100\nlast_moves=60\nlast_par=48\n";
    QTest::newRow("the first win on the deal is a best") << "" << "deal:81/81/0/30" << "deal"
        << "1 0 | 81/81/0/30 | 81/81/0/30" << true;
    QTest::newRow("a second, longer one is not") << "" << "deal:81/81/0/30 deal:85/81/0/20"
        << "deal" << "2 0 | 81/81/0/30 | 85/81/0/20" << false;
    QTest::newRow("par unknown: won and last only") << "" << "loaded:12/0/0/5" << "loaded"
        << "1 0 | 0/0/0/0 | 12/0/0/5" << false;
    QTest::newRow("par unknown after a best: the best stays") << medium << "medium:30/0/0/5"
        << "medium" << "4 0 | 50/48/1/100 | 30/0/0/5" << false;
    // 41 on par 40 is 1 over par against the best's 2, so it becomes the best even with more hints
    // and time.
    QTest::newRow("fewer over par on another par") << medium << "medium:41/40/3/900"
        << "medium" << "4 0 | 41/40/3/900 | 41/40/3/900" << true;
    QTest::newRow("more over par") << medium << "medium:51/48/0/1" << "medium"
        << "4 0 | 50/48/1/100 | 51/48/0/1" << false;
    QTest::newRow("a tie: fewer hints win") << medium << "medium:50/48/0/500" << "medium"
        << "4 0 | 50/48/0/500 | 50/48/0/500" << true;
    QTest::newRow("a tie: more hints lose") << medium << "medium:50/48/2/5" << "medium"
        << "4 0 | 50/48/1/100 | 50/48/2/5" << false;
    QTest::newRow("a tie on hints: less time wins") << medium << "medium:50/48/1/99" << "medium"
        << "4 0 | 50/48/1/99 | 50/48/1/99" << true;
    QTest::newRow("a tie on everything: the first stays") << medium << "medium:50/48/1/100"
        << "medium" << "4 0 | 50/48/1/100 | 50/48/1/100" << false;
    // A win whose last move Solve played raises solved_by_game instead of won, and last stays
    // 60/48/0/0 as it was.
    QTest::newRow("by Solve: solved_by_game only") << medium << "medium:48/48/0/9:game"
        << "medium" << "3 1 | 50/48/1/100 | 60/48/0/0" << false;
    QTest::newRow("helped by Solve on the way: won, never best") << medium
        << "medium:48/48/0/9:helped" << "medium" << "4 0 | 50/48/1/100 | 48/48/0/9" << false;
    // Wins of other kinds leave medium as it was. newBest true comes from the hard win, the first
    // in its group.
    QTest::newRow("each kind to its own group") << medium << "easy:25/20/0/3 hard:90/85/2/400"
        << "medium" << "3 0 | 50/48/1/100 | 60/48/0/0" << true;
    QTest::newRow("hard") << "" << "easy:25/20/0/3 hard:90/85/2/400" << "hard"
        << "1 0 | 90/85/2/400 | 90/85/2/400" << true;
}

void TestResultsFile::wins()
{
    QFETCH(QString, before);
    QFETCH(QString, wins);
    QFETCH(QString, group);
    QFETCH(QString, after);
    QFETCH(bool, newBest);
    QTemporaryDir dir;
    // When "before" is empty the tremik folder is not made here, so recordWin must create it.
    const QString path = dir.filePath("tremik/results.conf");  // the folder is made
    if (!before.isEmpty()) {
        QDir(dir.path()).mkdir("tremik");
        writeFile(path, before.toUtf8());
    }
    // Only the outcome of the last win is checked.
    results::RecordOutcome outcome;
    for (const QString &word : wins.split(' '))
        outcome = results::recordWin(path, winOf(word));
    QVERIFY(outcome.saved);
    QCOMPARE(outcome.newBest, newBest);
    QCOMPARE(groupAsRead(path, group), after);
    // Our reading of the file agrees with QSettings.
    const results::ReadOutcome read = results::readResults(path);
    QCOMPARE(read.state, results::FileState::Read);
    // Every kind is compared, including groups no win touched, so the reader and QSettings must
    // agree on absent groups too.
    for (Kind kind : results::kKinds) {
        const results::Tally &t = results::tallyOf(read.tallies, kind);
        QCOMPARE(groupAsRead(path, results::groupName(kind)),
                 QString("%1 %2 | %3/%4/%5/%6 | %7/%8/%9/%10")
                     .arg(t.won).arg(t.solvedByGame).arg(t.bestMoves).arg(t.bestPar)
                     .arg(t.bestHints).arg(t.bestSeconds).arg(t.lastMoves).arg(t.lastPar)
                     .arg(t.lastHints).arg(t.lastSeconds));
    }
}

void TestResultsFile::otherLinesAreKept()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("results.conf");
    // A comment line, an unknown key in a known group, a blank line and an unknown group are all
    // in the file before the win.
    writeFile(path, "; kept by hand\n[deal]\nwon=2\nnote=mine\n\n[later]\nkey=value\n");
    QVERIFY(results::recordWin(path, winOf("deal:90/81/0/1")).saved);
    const QByteArray after = readAll(path);
    // The expected text has the comment, then a blank line, then [deal] with the unknown key note
    // ahead of won, now 3.
    QVERIFY2(after.startsWith("; kept by hand\n\n[deal]\nnote=mine\nwon=3\n"), after.constData());
    QVERIFY(after.contains("\n[later]\nkey=value\n"));
    // Five won= lines, one for each kind's group, so groups absent before are written as well.
    QCOMPARE(after.count("won="), 5);  // one group a kind, each once
    QSettings settings(path, QSettings::IniFormat);
    QCOMPARE(settings.value("later/key").toString(), QString("value"));
    QCOMPARE(settings.value("deal/note").toString(), QString("mine"));
}

void TestResultsFile::badFiles_data()
{
    QTest::addColumn<QString>("kind");  // how results.conf is bad
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("a line that is no line of the format") << "file"
        << QByteArray("[deal]\nwon=4\nbest moves 12\n");
    QTest::newRow("a count that is no number") << "file" << QByteArray("[deal]\nwon=four\n");
    QTest::newRow("a negative count") << "file" << QByteArray("[easy]\nwon=-1\n");
    // The length is given so that the NUL byte and what follows stay in the array.
    QTest::newRow("a NUL byte") << "file" << QByteArray("[deal]\nwon=1\n\0\n", 14);
    // 13 bytes of groups plus 65536 semicolons, so the file is just over 64 KiB.
    QTest::newRow("over 64 KiB") << "file"
        << QByteArray("[deal]\nwon=4\n") + QByteArray(64 * 1024, ';');
    // For the FIFO and the folder the bytes column is not used.
    QTest::newRow("a FIFO") << "fifo" << QByteArray();
    QTest::newRow("a folder") << "folder" << QByteArray();
}

void TestResultsFile::badFiles()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = dir.filePath("results.conf");
    if (kind == "file")
        writeFile(path, bytes);
    else if (kind == "fifo")
        QCOMPARE(::mkfifo(qPrintable(path), 0600), 0);
    else
        QVERIFY(QDir(dir.path()).mkdir("results.conf"));
    // The bad file is reported as Damaged before any write is tried.
    QCOMPARE(results::readResults(path).state, results::FileState::Damaged);

    // Standard error is captured around recordWin only, so the count below holds just what that
    // call printed.
    StandardError err;
    const results::RecordOutcome outcome = results::recordWin(path, winOf("deal:81/81/0/7"));
    const QString said = err.text();
    QVERIFY(outcome.saved);
    QCOMPARE(outcome.setAside, path + ".damaged");
    // One line, naming both files.
    QCOMPARE(said.count('\n'), 1);
    QVERIFY2(said.contains(path) && said.contains(path + ".damaged"), qPrintable(said));
    // Kept as it was, and a new file with this win alone.
    const QFileInfo aside(path + ".damaged");
    // Bytes are compared only for a plain file. A FIFO or folder is moved aside as it is, and the
    // folder stays a folder.
    if (kind == "file")
        QCOMPARE(readAll(aside.filePath()), bytes);
    QCOMPARE(aside.isDir(), kind == "folder");
    // The new file holds this win alone, so won is 1.
    QCOMPARE(groupAsRead(path, "deal"), QString("1 0 | 81/81/0/7 | 81/81/0/7"));
}

void TestResultsFile::earlierDamagedFileIsNeverOverwritten()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("results.conf");
    // An earlier set-aside file already takes the ".damaged" name.
    writeFile(path + ".damaged", "the first damaged file");
    writeFile(path, "second");
    StandardError err;
    const results::RecordOutcome outcome = results::recordWin(path, winOf("deal:81/81/0/7"));
    QVERIFY(outcome.saved);
    // The next free name is ".damaged.2", and both set-aside files keep their bytes.
    QCOMPARE(outcome.setAside, path + ".damaged.2");
    QCOMPARE(readAll(path + ".damaged"), QByteArray("the first damaged file"));
    QCOMPARE(readAll(path + ".damaged.2"), QByteArray("second"));
}

void TestResultsFile::nothingSavedWhereNoFileCanBe_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("the data folder is a file") << "file";
    QTest::newRow("a read-only folder") << "read-only";
}

void TestResultsFile::nothingSavedWhereNoFileCanBe()
{
    QFETCH(QString, where);
    QTemporaryDir dir;
    QString path;
    if (where == "file") {
        writeFile(dir.filePath("tremik"), "a file where the folder should be");
        path = dir.filePath("tremik/results.conf");
    } else {
        // Root is not held back by folder permissions, so the read-only case could not fail to
        // save.
        if (::geteuid() == 0)
            QSKIP("root writes into any folder");
        QVERIFY(QDir(dir.path()).mkdir("tremik"));
        path = dir.filePath("tremik/results.conf");
        writeFile(path, "[deal]\nwon=1\n");
        // With read and execute only, the file can still be read, but no file can be made or
        // renamed in the folder.
        QFile::setPermissions(dir.filePath("tremik"), QFile::ReadOwner | QFile::ExeOwner);
    }
    // In the "file" case the path cannot be opened, so before is "(none)" and must stay so.
    const QByteArray before = readAll(path);
    const results::RecordOutcome outcome = results::recordWin(path, winOf("deal:81/81/0/7"));
    // Permissions are given back before any check, so a failing QVERIFY still leaves a folder that
    // QTemporaryDir can remove.
    QFile::setPermissions(dir.filePath("tremik"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!outcome.saved);
    QCOMPARE(readAll(path), before);
}

void TestResultsFile::failedWriteKeepsTheFile_data()
{
    QTest::addColumn<QString>("failing");
    for (const char *step : {"create", "write", "fsync", "close", "rename"})
        QTest::newRow(step) << QString(step);
}

void TestResultsFile::failedWriteKeepsTheFile()
{
    QFETCH(QString, failing);
    QTemporaryDir dir;
    const QString path = dir.filePath("results.conf");
    const QByteArray before = "[deal]\nwon=1\nbest_moves=90\nbest_par=81\n";
    writeFile(path, before);
    // installFileSystem sends the file layer's calls through failingSystem. It is undone right
    // after the call, before any check can return while the local object is still installed.
    FailingFileSystem failingSystem(failing);
    savegame::installFileSystem(&failingSystem);
    const results::RecordOutcome outcome = results::recordWin(path, winOf("deal:81/81/0/7"));
    savegame::installFileSystem(nullptr);
    QVERIFY(!outcome.saved);
    QCOMPARE(readAll(path), before);
    // No temporary file left behind; the lock has gone with the attempt.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList{"results.conf"});
}

void TestResultsFile::twoProcessesWinAtOnce()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("tremik/results.conf");
    // Each writer records 40 wins, so a lost update shows as fewer than 80.
    constexpr int kEach = 40;
    QProcess first, second;
    // Both processes are started before either is waited on, so their writes can overlap. Neither
    // the file nor its folder exists beforehand.
    first.start(RESULTS_WRITER_PATH, {path, QString::number(kEach)});
    second.start(RESULTS_WRITER_PATH, {path, QString::number(kEach)});
    // Each process gets up to 120 seconds.
    QVERIFY(first.waitForFinished(120000) && second.waitForFinished(120000));
    QCOMPARE(first.exitCode(), 0);
    QCOMPARE(second.exitCode(), 0);
    const results::ReadOutcome read = results::readResults(path);
    QCOMPARE(read.state, results::FileState::Read);
    QCOMPARE(results::tallyOf(read.tallies, Kind::Deal).won, 2 * kEach);
    // Each writer's first win has 81 + 0 = 81 moves on par 81, so that is the best.
    QCOMPARE(results::tallyOf(read.tallies, Kind::Deal).bestMoves, 81);
}

QTEST_GUILESS_MAIN(TestResultsFile)
#include "test_results_file.moc"
