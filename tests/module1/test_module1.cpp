// tests/module1/test_module1.cpp: reading a whole file, the wait, and playing from memory.
#include "fakes/fakes.h"
#include "module1/module1.h"
#include "platform/file_locations.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <future>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The most memory the process has held so far, in bytes.
qint64 peakMemory()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_maxrss) * 1024;
}

constexpr qint64 kMiB = 1024 * 1024;
} // namespace

class TestModule1 : public QObject
{
    Q_OBJECT
private slots:
    void readWholeFile_data();
    void readWholeFile();
    void readWholeFileMissing();
    void readWholeFileRefusesWhatIsNoFile_data();
    void readWholeFileRefusesWhatIsNoFile();
    void readWholeFileLimit_data();
    void readWholeFileLimit();
    void installedCopyCreatesNothing();
    void waitDispatchesNothingForNoTime_data();
    void waitDispatchesNothingForNoTime();
    void waitDispatchesAndReturnsAfterTheTime();
    void playWaveData();
};

void TestModule1::readWholeFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("expected");
    QByteArray k1(1024, 'a'), k2(2048, '\0');
    k1[0] = 'x';
    k1[1023] = 'y';
    k2[0] = 'R';
    k2[2047] = 'Z';
    QTest::newRow("empty") << QByteArray() << QByteArray();
    QTest::newRow("exactly 1024 bytes") << k1 << k1;
    QTest::newRow("exactly 2048 bytes, zeros kept") << k2 << k2;
    QTest::newRow("1025 bytes") << k1 + "!" << k1 + "!";
    QTest::newRow("blanks stripped, other white space kept")
        << QByteArray("  \t\0body\n\r  ", 12) << QByteArray("\t\0body\n\r", 8);
    QTest::newRow("only blanks") << QByteArray("    ") << QByteArray();
}

void TestModule1::readWholeFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, expected);
    QTemporaryDir dir;
    fakes::FakeServices services;
    services.desktop.folder = dir.path();
    const QString path = dir.filePath("data.bin");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    QByteArray contents("left over");
    QCOMPARE(Module1::ReadWholeFile(path, contents), Module1::kSuccess);
    QCOMPARE(contents, expected);
    QCOMPARE(file.size(), qint64(bytes.size()));  // reading never changes the file
}

void TestModule1::readWholeFileMissing()
{
    QTemporaryDir dir;
    fakes::FakeServices services;
    services.desktop.folder = dir.path();
    QByteArray contents("left over");
    QCOMPARE(Module1::ReadWholeFile(dir.filePath("no such folder/CLICK.WAV"), contents),
             Module1::kFailure);
    QVERIFY(contents.isEmpty());

    // A missing file in a writable folder is created, empty, and reads as success.
    const QString path = dir.filePath("CLICK.WAV");
    contents = "left over";
    QCOMPARE(Module1::ReadWholeFile(path, contents), Module1::kSuccess);
    QVERIFY(contents.isEmpty());
    QVERIFY(QFile::exists(path));
    QCOMPARE(QFileInfo(path).size(), qint64(0));

    contents = "left over";
    QCOMPARE(Module1::ReadWholeFile(dir.path(), contents), Module1::kFailure);  // a folder
    QVERIFY(contents.isEmpty());
}

// Start-up reads the click sound before the window shows: a FIFO or a device named
// CLICK.WAV must fail at once, not wait for a writer or read for ever.
void TestModule1::readWholeFileRefusesWhatIsNoFile_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("a FIFO") << "fifo";
    QTest::newRow("a device") << "/dev/null";
}

void TestModule1::readWholeFileRefusesWhatIsNoFile()
{
    QFETCH(QString, what);
    QTemporaryDir dir;
    fakes::FakeServices services;
    services.desktop.folder = dir.path();
    QString path = what;
    if (what == "fifo") {
        path = dir.filePath("CLICK.WAV");
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    }
    QByteArray contents("left over");
    auto read = std::async(std::launch::async,
                           [&] { return Module1::ReadWholeFile(path, contents); });
    // A watchdog against a hang, not a measure of speed. A reader stuck on a FIFO it
    // opened read-write is its own writer and never sees the end: nothing releases it.
    if (read.wait_for(std::chrono::seconds(5)) != std::future_status::ready)
        qFatal("ReadWholeFile is stuck on %s", qPrintable(path));
    QCOMPARE(read.get(), Module1::kFailure);
    QVERIFY(contents.isEmpty());
}

// The click sound is read before the window shows: a file over the limit is not read at
// all, so a sparse gigabyte neither holds up start-up nor fills the memory.
void TestModule1::readWholeFileLimit_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("read");
    const qint64 limit = qint64(Module1::kWholeFileLimit);
    QTest::newRow("16 MiB, the limit") << limit << true;
    QTest::newRow("a byte over") << limit + 1 << false;
    QTest::newRow("1 GiB, sparse") << 1024 * kMiB << false;
}

void TestModule1::readWholeFileLimit()
{
    QFETCH(qint64, size);
    QFETCH(bool, read);
    QTemporaryDir dir;
    fakes::FakeServices services;
    services.desktop.folder = dir.path();
    const QString path = dir.filePath("CLICK.WAV");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("RIFF");
    QVERIFY(file.resize(size));  // a hole: no disk taken, zeros when read
    file.close();

    const qint64 peakBefore = peakMemory();
    QByteArray contents("left over");
    QCOMPARE(Module1::ReadWholeFile(path, contents), read ? Module1::kSuccess : Module1::kFailure);
    QCOMPARE(contents.size(), read ? size : 0);
    QCOMPARE(contents.startsWith("RIFF"), read);
    contents.clear();
    contents.squeeze();
    // Reading held no more than the file it keeps (a little room for the allocator).
    const qint64 grown = peakMemory() - peakBefore;
    QVERIFY2(grown < (read ? size : 0) + 8 * kMiB, qPrintable(QString::number(grown)));
}

void TestModule1::installedCopyCreatesNothing()
{
    QTemporaryDir dir;
    fakes::FakeServices services;
    services.desktop.folder = dir.path();
    QFile marker(dir.filePath(platform::kInstalledMarker));
    QVERIFY(marker.open(QIODevice::WriteOnly));
    marker.close();
    QVERIFY(QDir().mkpath(dir.filePath("SOUND")));

    const QString path = dir.filePath("SOUND/CLICK.WAV");
    QByteArray contents("left over");
    QCOMPARE(Module1::ReadWholeFile(path, contents), Module1::kFailure);
    QVERIFY(contents.isEmpty());
    QVERIFY(!QFile::exists(path));

    // A file that is there is read as in a build.
    QFile click(path);
    QVERIFY(click.open(QIODevice::WriteOnly));
    click.write(" RIFF ");
    click.close();
    QCOMPARE(Module1::ReadWholeFile(path, contents), Module1::kSuccess);
    QCOMPARE(contents, QByteArray("RIFF"));
}

void TestModule1::waitDispatchesNothingForNoTime_data()
{
    QTest::addColumn<float>("seconds");
    QTest::newRow("zero") << 0.0f;
    QTest::newRow("negative") << -1.0f;
}

void TestModule1::waitDispatchesNothingForNoTime()
{
    QFETCH(float, seconds);
    bool ran = false;
    QTimer::singleShot(0, this, [&ran] { ran = true; });
    Module1::WaitSeconds(seconds);
    QVERIFY(!ran);
    QTRY_VERIFY(ran);  // the event was pending all along
}

void TestModule1::waitDispatchesAndReturnsAfterTheTime()
{
    bool ran = false;
    QTimer::singleShot(0, this, [&ran] { ran = true; });
    QElapsedTimer clock;
    clock.start();
    Module1::WaitSeconds(0.15f);
    QVERIFY(ran);
    // Not a speed check: a wait that forgot its timer would run on for seconds.
    QVERIFY2(clock.elapsed() >= 145 && clock.elapsed() < 2000,
             qPrintable(QString::number(clock.elapsed())));
}

void TestModule1::playWaveData()
{
    fakes::FakeServices services;
    Module1::PlayWaveData(QByteArray());
    QVERIFY(services.sound.played.isEmpty());  // not even the default sound
    Module1::PlayWaveData("RIFF");
    Module1::PlayWaveData("RIFF");
    QCOMPARE(services.sound.images, (QList<QByteArray>{"RIFF", "RIFF"}));
}

QTEST_GUILESS_MAIN(TestModule1)
#include "test_module1.moc"
