// tests/solver/test_table_cache.cpp: the tables' cache file: what it accepts, what it
// refuses, the cache folder it picks, and the solver rebuilding a damaged file.
#include "solver/solver.h"
#include "solver/table_cache.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <functional>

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
    void roundTripLeavesOnlyTheFile();
    void writeClearsLeftoversOfKilledWriters();
    void otherVersionsAreRemoved();
    void refusesDamagedFile_data();
    void refusesDamagedFile();
    void refusesOtherTableSizes();
    void missingFileIsMissing();
    void writeFailsQuietlyInUnwritableFolder();
    void picksTheUsersCacheFolder();
    void solverRebuildsDamagedFile();
};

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
