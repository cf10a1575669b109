// tests/solver/test_table_cache.cpp: the tables' file: what it accepts, what it refuses,
// the cache folder it picks, where the solver looks for it (the program folder, then the
// cache) and when it builds instead, and the solver rebuilding a damaged file.
#include "solver/solver.h"
#include "solver/table_cache.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <chrono>
#include <functional>
#include <future>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
using Table = std::vector<std::uint8_t>;

// Two small tables of uneven sizes, so that a tail shorter than a word is checked too.
std::array<Table, 2> smallTables()
{
    std::array<Table, 2> tables{Table(1000), Table(13)};
    for (std::size_t i = 0; i < tables[0].size(); ++i)
        tables[0][i] = std::uint8_t(i * 7);
    for (std::size_t i = 0; i < tables[1].size(); ++i)
        tables[1][i] = std::uint8_t(200 - i);
    return tables;
}

bool writeSmall(const std::filesystem::path &file, const std::array<Table, 2> &tables)
{
    std::array<std::span<const std::uint8_t>, 2> parts = {tables[0], tables[1]};
    return solver::writeTables(file, parts);
}

solver::CacheRead readSmall(const std::filesystem::path &file, std::array<Table, 2> &tables)
{
    std::array<std::span<std::uint8_t>, 2> parts = {tables[0], tables[1]};
    return solver::readTables(file, parts);
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void overwrite(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

using Damage = std::function<void(QByteArray &)>;
} // namespace

Q_DECLARE_METATYPE(Damage)

class TestTableCache : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void roundTripLeavesOnlyTheFile();
    void writeClearsLeftoversOfKilledWriters();
    void otherVersionsAreRemoved();
    void refusesDamagedFile_data();
    void refusesDamagedFile();
    void refusesOtherTableSizes();
    void missingFileIsMissing();
    void writeFailsQuietlyInUnwritableFolder();
    void picksTheUsersCacheFolder();
    void findsTablesInOrder_data();
    void findsTablesInOrder();
    void solverRebuildsDamagedFile();

private:
    QTemporaryDir m_good;  // a good table file, as the build makes it
};

// What stands under the table file's name in the program folder or the cache folder.
void place(const QString &kind, const QString &folder, const QString &goodFile)
{
    const QString path = folder + "/" + solver::kTableFileName;
    QVERIFY(QDir().mkpath(folder));
    if (kind == "none")
        return;
    if (kind == "FIFO") {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
        return;
    }
    if (kind == "folder") {
        QVERIFY(QDir().mkpath(path));
        return;
    }
    QByteArray bytes = contents(goodFile);
    QVERIFY(!bytes.isEmpty());
    if (kind == "truncated")
        bytes.truncate(bytes.size() / 2);
    else if (kind == "one damaged byte")
        bytes[bytes.size() / 3] = char(bytes[bytes.size() / 3] ^ 0x10);
    else if (kind == "wrong version")  // the version follows the eight bytes of the magic
        bytes[8] = char(bytes[8] + 1);
    else
        QCOMPARE(kind, QString("good"));
    overwrite(path, bytes);
}

// Opens the writing end of every FIFO in the folders without waiting, which lets a reader
// that waits on one go on; the guard of a test that must never wait.
void releaseFifos(const QStringList &folders)
{
    for (const QString &folder : folders) {
        const QByteArray path = QFile::encodeName(folder + "/" + solver::kTableFileName);
        const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    }
}

// The good file of findsTablesInOrder, written as the build writes it: this version's sizes
// and a right checksum. What the tables hold does not decide where they are read from, and
// findsTablesInOrder solves nothing with them, so they are left 0 rather than built.
void TestTableCache::initTestCase()
{
    std::array<Table, solver::kTableCount> tables;
    std::array<std::span<const std::uint8_t>, solver::kTableCount> parts;
    for (int t = 0; t < solver::kTableCount; ++t) {
        tables[t].assign(solver::heuristicTableBytes()[t], 0);
        parts[t] = tables[t];
    }
    QVERIFY(solver::writeTables((m_good.path() + "/" + solver::kTableFileName).toStdString(),
                                parts));
}

void TestTableCache::roundTripLeavesOnlyTheFile()
{
    QTemporaryDir dir;
    const std::filesystem::path file = (dir.path() + "/sub/tables.bin").toStdString();
    const auto tables = smallTables();
    QVERIFY(writeSmall(file, tables));
    // Writing again replaces the file in place.
    QVERIFY(writeSmall(file, tables));
    std::array<Table, 2> read{Table(1000), Table(13)};
    QCOMPARE(readSmall(file, read), solver::CacheRead::Loaded);
    QVERIFY(read == tables);
    QCOMPARE(QDir(dir.path() + "/sub").entryList(QDir::Files), QStringList{"tables.bin"});
}

// A writer killed half-way leaves tables.bin.tmp.PID behind; the next write removes it
// once that process is gone, and leaves a live writer's and anything else alone.
void TestTableCache::writeClearsLeftoversOfKilledWriters()
{
    QTemporaryDir dir;
    QProcess finished;  // its process id, free once it has ended
    finished.start("/bin/sh", {"-c", "echo $$"});
    QVERIFY(finished.waitForFinished());
    const QString dead = QString::fromLatin1(finished.readAllStandardOutput().trimmed());
    const QStringList kept = {"other.bin.tmp." + dead, "tables.bin.tmp.1", "tables.bin.tmp.x1"};
    for (const QString &name : kept + QStringList{"tables.bin.tmp." + dead})
        overwrite(dir.path() + "/" + name, "half");
    QVERIFY(writeSmall((dir.path() + "/tables.bin").toStdString(), smallTables()));
    QStringList expected = kept + QStringList{"tables.bin"};
    expected.sort();
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files, QDir::Name), expected);
}

// Tables of an older format are never read again; only files of exactly that pattern go.
void TestTableCache::otherVersionsAreRemoved()
{
    QTemporaryDir dir;
    const QString current = QString::fromLatin1(solver::kTableFileName);
    const QStringList kept = {current, "pattern-tables-v.bin", "pattern-tables-v1x.bin",
                              "pattern-tables-v1.bin.tmp.1", "other.bin"};
    for (const QString &name : kept + QStringList{"pattern-tables-v1.bin", "pattern-tables-v17.bin"})
        overwrite(dir.path() + "/" + name, "tables");
    QVERIFY(QDir(dir.path()).mkdir("pattern-tables-v0.bin"));  // not a file: left alone
    solver::removeOtherVersions(dir.path().toStdString());
    QStringList expected = kept + QStringList{"pattern-tables-v0.bin"};
    expected.sort();
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                                        QDir::Name), expected);
}

void TestTableCache::refusesDamagedFile_data()
{
    QTest::addColumn<Damage>("damage");
    QTest::newRow("a table byte changed") << Damage([](QByteArray &b) { b[b.size() - 20] ^= 1; });
    QTest::newRow("the last byte changed")
        << Damage([](QByteArray &b) { b[b.size() - 1] ^= 0x80; });
    QTest::newRow("the checksum changed") << Damage([](QByteArray &b) { b[16] ^= 1; });
    QTest::newRow("another version") << Damage([](QByteArray &b) { b[8] ^= 1; });
    QTest::newRow("cut short") << Damage([](QByteArray &b) { b.chop(1); });
    QTest::newRow("a byte too many") << Damage([](QByteArray &b) { b.append('\0'); });
    QTest::newRow("only the header") << Damage([](QByteArray &b) { b.truncate(24); });
    QTest::newRow("empty") << Damage([](QByteArray &b) { b.clear(); });
    QTest::newRow("a foreign file") << Damage([](QByteArray &b) { b = QByteArray(b.size(), 'x'); });
}

void TestTableCache::refusesDamagedFile()
{
    QFETCH(Damage, damage);
    QTemporaryDir dir;
    const QString path = dir.path() + "/tables.bin";
    QVERIFY(writeSmall(path.toStdString(), smallTables()));
    QByteArray bytes = contents(path);
    damage(bytes);
    overwrite(path, bytes);
    std::array<Table, 2> read{Table(1000), Table(13)};
    QCOMPARE(readSmall(path.toStdString(), read), solver::CacheRead::Damaged);
}

// A file written for tables of other sizes belongs to another layout.
void TestTableCache::refusesOtherTableSizes()
{
    QTemporaryDir dir;
    const std::filesystem::path file = (dir.path() + "/tables.bin").toStdString();
    QVERIFY(writeSmall(file, smallTables()));
    std::array<Table, 2> read{Table(1000), Table(14)};
    QCOMPARE(readSmall(file, read), solver::CacheRead::Damaged);
}

void TestTableCache::missingFileIsMissing()
{
    QTemporaryDir dir;
    std::array<Table, 2> read{Table(1000), Table(13)};
    QCOMPARE(readSmall((dir.path() + "/none.bin").toStdString(), read), solver::CacheRead::Missing);
}

void TestTableCache::writeFailsQuietlyInUnwritableFolder()
{
    QTemporaryDir dir;
    // A file where the folder should be: nothing can be created below it.
    overwrite(dir.path() + "/blocked", "not a folder");
    QVERIFY(!writeSmall((dir.path() + "/blocked/tables.bin").toStdString(), smallTables()));
    QCOMPARE(contents(dir.path() + "/blocked"), QByteArray("not a folder"));
}

void TestTableCache::picksTheUsersCacheFolder()
{
    const QByteArray home = qgetenv("HOME"), xdg = qgetenv("XDG_CACHE_HOME");
    const bool hadXdg = qEnvironmentVariableIsSet("XDG_CACHE_HOME");
    qputenv("HOME", "/home/player");
    qputenv("XDG_CACHE_HOME", "/var/cache/player");
    QCOMPARE(solver::defaultCacheDir(), std::filesystem::path("/var/cache/player/tremik"));
    qputenv("XDG_CACHE_HOME", "relative/is/ignored");
    QCOMPARE(solver::defaultCacheDir(), std::filesystem::path("/home/player/.cache/tremik"));
    qunsetenv("XDG_CACHE_HOME");
    QCOMPARE(solver::defaultCacheDir(), std::filesystem::path("/home/player/.cache/tremik"));
    qputenv("HOME", home);
    if (hadXdg)
        qputenv("XDG_CACHE_HOME", xdg);
}

// Each row: what stands in the program folder and in the cache folder, and where the
// tables then come from: "program", "cache", or "build" when neither holds good tables.
void TestTableCache::findsTablesInOrder_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("cache");
    QTest::addColumn<QString>("from");
    QTest::newRow("in the program folder") << "good" << "none" << "program";
    QTest::newRow("in both: the program folder first") << "good" << "good" << "program";
    QTest::newRow("program folder, damaged cache") << "good" << "one damaged byte" << "program";
    QTest::newRow("only in the cache") << "none" << "good" << "cache";
    QTest::newRow("neither") << "none" << "none" << "build";
    QTest::newRow("a FIFO in the cache") << "none" << "FIFO" << "build";
    QTest::newRow("a FIFO in the program folder") << "FIFO" << "good" << "cache";
    QTest::newRow("a folder in the cache") << "none" << "folder" << "build";
    QTest::newRow("a folder in the program folder") << "folder" << "good" << "cache";
    QTest::newRow("truncated in the cache") << "none" << "truncated" << "build";
    QTest::newRow("truncated in the program folder") << "truncated" << "good" << "cache";
    QTest::newRow("one damaged byte in the cache") << "none" << "one damaged byte" << "build";
    QTest::newRow("one damaged byte in the program folder")
        << "one damaged byte" << "none" << "build";
    QTest::newRow("the wrong version in the cache") << "none" << "wrong version" << "build";
    QTest::newRow("the wrong version in the program folder")
        << "wrong version" << "good" << "cache";
}

void TestTableCache::findsTablesInOrder()
{
    QFETCH(QString, program);
    QFETCH(QString, cache);
    QFETCH(QString, from);
    QTemporaryDir dir;
    const QString programDir = dir.path() + "/program", cacheDir = dir.path() + "/cache";
    const QString good = m_good.path() + "/" + solver::kTableFileName;
    place(program, programDir, good);
    place(cache, cacheDir, good);

    // A FIFO is opened without waiting for a writer, so nothing here can block; the guard
    // only turns a fault into a failure instead of a hung test.
    struct Seen {
        bool available = false, cached = false, loaded = false, built = false;
        std::string file;
    };
    auto look = std::async(std::launch::async, [&] {
        Seen seen;
        seen.available = solver::tablesAvailable(programDir.toStdString(), cacheDir.toStdString());
        seen.cached = solver::tablesCached(cacheDir.toStdString());
        seen.loaded = solver::Solver::load(programDir.toStdString(), cacheDir.toStdString()) != nullptr;
        // A build is seen by its first progress, and cancelled there.
        const auto found = solver::Solver::create(programDir.toStdString(),
                                                  cacheDir.toStdString(), [&](int, int) {
                                                      seen.built = true;
                                                      return false;
                                                  });
        if (found) {
            seen.file = found->tableInfo().file.string();
            seen.built = seen.built
                         || found->tableInfo().source != solver::TableInfo::Source::Loaded;
        }
        return seen;
    });
    if (look.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
        releaseFifos({programDir, cacheDir});
        QFAIL("waited on a table file");
    }
    const Seen seen = look.get();
    QCOMPARE(seen.built, from == "build");
    QCOMPARE(seen.available, from != "build");
    QCOMPARE(seen.loaded, from != "build");
    QCOMPARE(seen.cached, cache == "good");
    if (from != "build") {
        const QString folder = from == "program" ? programDir : cacheDir;
        QCOMPARE(QString::fromStdString(seen.file), folder + "/" + solver::kTableFileName);
    }
    // Reading never writes: not even a damaged cache file is touched before a build.
    const QDir::Filters everything = QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot;
    QCOMPARE(QDir(cacheDir).entryList(everything).size(), cache == "none" ? 0 : 1);
}

// The real tables: a damaged file in the cache folder is never trusted, but rebuilt and
// replaced, and the file written then serves the next solver.
void TestTableCache::solverRebuildsDamagedFile()
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/" + solver::kTableFileName;
    overwrite(path, QByteArray(4096, '\x01'));
    const solver::Solver built(dir.path().toStdString());
    QCOMPARE(built.tableInfo().source, solver::TableInfo::Source::Built);
    QCOMPARE(QString::fromStdString(built.tableInfo().file.string()), path);
    QVERIFY(built.tableInfo().bytes <= 64u << 20);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{solver::kTableFileName});

    const solver::Solver loaded(dir.path().toStdString());
    QCOMPARE(loaded.tableInfo().source, solver::TableInfo::Source::Loaded);
    QCOMPARE(loaded.solve(solver::kDeal).moves, built.solve(solver::kDeal).moves);
    QCOMPARE(loaded.solve(solver::kDeal).moves.size(), std::size_t(81));
}

QTEST_GUILESS_MAIN(TestTableCache)
#include "test_table_cache.moc"
