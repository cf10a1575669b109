// tests/platform/test_platform.cpp: the real desktop services: SDL sound, message
// boxes, the address opener and the program folder.
#include "fakes/fakes.h"
#include "platform/file_locations.h"
#include "platform/qt_desktop.h"
#include "platform/sdl_sound_player.h"
#include "platform/wave_image.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QProxyStyle>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <QElapsedTimer>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
// A valid 16-bit mono PCM wave image of the given number of samples.
QByteArray waveImage(int samples)
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    const quint32 dataBytes = quint32(samples) * 2;
    out.writeRawData("RIFF", 4);
    out << quint32(36 + dataBytes);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(22050) << quint32(44100)
        << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << dataBytes;
    for (int i = 0; i < samples; ++i)
        out << qint16((i % 50) * 200 - 5000);
    return data;
}

// A wave image with the header's fields as given: format tag, channels, rate, bits, a
// block align of one frame, and a data chunk that declares dataBytes and holds
// presentBytes of a ramp.
QByteArray waveHeader(int tag, int channels, quint32 rate, int bits, quint32 dataBytes,
                      qsizetype presentBytes)
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    const int blockAlign = channels * bits / 8;
    out.writeRawData("RIFF", 4);
    out << quint32(36 + dataBytes);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(tag) << quint16(channels) << rate
        << quint32(rate * quint32(blockAlign)) << quint16(blockAlign) << quint16(bits);
    out.writeRawData("data", 4);
    out << dataBytes;
    QByteArray samples(presentBytes, '\0');
    for (qsizetype i = 0; i < presentBytes; ++i)
        samples[i] = char(i % 97);
    return data + samples;
}

// The same as WAVE_FORMAT_EXTENSIBLE, which writers use for more than two channels.
QByteArray extensibleWave(int subFormat, int channels, quint32 rate, int bits, quint32 dataBytes)
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    const int blockAlign = channels * bits / 8;
    out.writeRawData("RIFF", 4);
    out << quint32(60 + dataBytes);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(40) << quint16(0xFFFE) << quint16(channels) << rate
        << quint32(rate * quint32(blockAlign)) << quint16(blockAlign) << quint16(bits)
        << quint16(22) << quint16(bits) << quint32(0);
    out << quint16(subFormat);
    out.writeRawData("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
    out.writeRawData("data", 4);
    out << dataBytes;
    return data + QByteArray(qsizetype(dataBytes), '\x10');
}

constexpr int kPcm = 1, kFloat = 3, kAdpcm = 2;
constexpr qsizetype kMiB = 1024 * 1024;
} // namespace

class TestPlatform : public QObject
{
    Q_OBJECT
private slots:
    // First: a later test's message box icons load the image plugins for good.
    void desktopStyleBuildsMenuBarWithoutImagePlugins();
    void desktopStyleDrawsTheSameIcons_data();
    void desktopStyleDrawsTheSameIcons();
    void sdlLeavesSignalsAlone();
    void newSoundCutsTheOldOne();
    void unusableSoundsPlayNothing_data();
    void unusableSoundsPlayNothing();
    void waveFiles_data();
    void waveFiles();
    void soundFileLimit();
    void largeSoundConvertsAside();
    void savedGamePlace_data();
    void savedGamePlace();
    void firstSoundStartsThePlayer();
    void fifoCountsAsMissing();
    void messageBox_data();
    void messageBox();
    void opener_data();
    void opener();
    // Last: the opening thread it leaves hung keeps SDL busy until the process ends.
    void audioServerThatNeverAnswers();
};

namespace {
bool imagePluginLoaded()
{
    QFile maps("/proc/self/maps");
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}
} // namespace

void TestPlatform::desktopStyleBuildsMenuBarWithoutImagePlugins()
{
    platform::useDesktopStyle();
    QVERIFY(!imagePluginLoaded());
    QMainWindow window;
    window.menuBar()->addMenu("&File");
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!imagePluginLoaded());
}

void TestPlatform::desktopStyleDrawsTheSameIcons_data()
{
    QTest::addColumn<int>("which");
    QTest::newRow("menu bar overflow, across") << int(QStyle::SP_ToolBarHorizontalExtensionButton);
    QTest::newRow("menu bar overflow, down") << int(QStyle::SP_ToolBarVerticalExtensionButton);
    QTest::newRow("a box's warning") << int(QStyle::SP_MessageBoxWarning);
}

void TestPlatform::desktopStyleDrawsTheSameIcons()
{
    QFETCH(int, which);
    platform::useDesktopStyle();
    auto *proxy = qobject_cast<QProxyStyle *>(QApplication::style());
    QVERIFY(proxy);
    const auto pixmapOf = [&](const QStyle *style) {
        return style->standardIcon(QStyle::StandardPixmap(which)).pixmap(QSize(16, 16)).toImage();
    };
    const QImage ours = pixmapOf(proxy), desktops = pixmapOf(proxy->baseStyle());
    QVERIFY(!ours.isNull());
    QCOMPARE(ours, desktops);
}

void TestPlatform::sdlLeavesSignalsAlone()
{
    // SDL takes a signal only while it has the default handler, as in the game;
    // the test framework has its own, so put the defaults back for the check.
    struct sigaction dfl {}, termBefore {}, intBefore {}, termAfter {}, intAfter {};
    dfl.sa_handler = SIG_DFL;
    QCOMPARE(sigaction(SIGTERM, &dfl, &termBefore), 0);
    QCOMPARE(sigaction(SIGINT, &dfl, &intBefore), 0);
    {
        platform::SdlSoundPlayer player;
        player.start();
        QVERIFY(player.waitForDevice(std::chrono::seconds(10)));
        sigaction(SIGTERM, nullptr, &termAfter);
        sigaction(SIGINT, nullptr, &intAfter);
    }
    sigaction(SIGTERM, &termBefore, nullptr);
    sigaction(SIGINT, &intBefore, nullptr);
    // Otherwise SIGTERM would become an event nobody reads, and the game would
    // outlive a plain kill.
    QVERIFY(termAfter.sa_handler == SIG_DFL);
    QVERIFY(intAfter.sa_handler == SIG_DFL);
}

// The device takes 44.1 kHz stereo: a 22.05 kHz mono sample becomes 8 bytes.
constexpr std::uint32_t kBytesPerSample = 8;

void TestPlatform::newSoundCutsTheOldOne()
{
    platform::SdlSoundPlayer player;  // SDL's dummy driver in tests: plays in real time
    player.start();
    QVERIFY(player.waitForDevice(std::chrono::seconds(10)));
    QCOMPARE(player.queuedBytes(), 0u);

    QTemporaryDir dir;
    const QString applause = dir.filePath("APPLAUS.WAV");
    QFile out(applause);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(waveImage(22050));  // one second
    out.close();
    player.playFile(applause);
    QVERIFY(player.queuedBytes() > 11025 * kBytesPerSample);

    const QByteArray click = waveImage(2205);
    player.playImage(click);  // a click cuts the applause off
    QVERIFY(player.queuedBytes() > 0);
    QVERIFY(player.queuedBytes() <= 2205 * kBytesPerSample);
    player.playImage(click);  // the same bytes again: decoded once, played again
    QVERIFY(player.queuedBytes() > 2205 * kBytesPerSample / 2);

    // A file that is not there plays nothing and leaves the click playing.
    player.playFile(dir.filePath("missing.wav"));
    player.playFile(dir.path());
    QVERIFY(player.queuedBytes() > 0);
    // The dummy device plays on: the click runs out.
    QTRY_COMPARE_WITH_TIMEOUT(player.queuedBytes(), 0u, 5000);
}

void TestPlatform::unusableSoundsPlayNothing_data()
{
    QTest::addColumn<QByteArray>("image");
    const QByteArray good = waveImage(2205);
    QTest::newRow("not a wave") << QByteArray("RIFF\x10\0\0\0WAVEjunkjunk", 20);
    QTest::newRow("header only") << good.left(44);
    QTest::newRow("one zero byte") << QByteArray(1, '\0');
    QTest::newRow("empty") << QByteArray();
}

// Each counts as a missing sound: it plays nothing and the sound before it plays on.
void TestPlatform::unusableSoundsPlayNothing()
{
    QFETCH(QByteArray, image);
    platform::SdlSoundPlayer player;
    player.start();
    QVERIFY(player.waitForDevice(std::chrono::seconds(10)));
    player.playImage(waveImage(22050));
    QVERIFY(player.queuedBytes() > 0);
    const std::uint32_t before = player.queuedBytes();
    player.playImage(image);
    QVERIFY(player.queuedBytes() > 0);
    QVERIFY(player.queuedBytes() <= before);
    player.playImage(QByteArray());  // the cached conversion of a bad image is no sound either
    player.playImage(image);
    QVERIFY(player.queuedBytes() > 0);

    // A header that claims far more samples than follow plays what is there.
    const QByteArray truncated = waveImage(2205).left(44 + 100);
    player.playImage(truncated);
    QVERIFY(player.queuedBytes() > 0);
    QVERIFY(player.queuedBytes() <= 50 * kBytesPerSample);
}

// Hostile and odd wave files, each played from its file and from memory: a header that
// makes no sense is a missing sound, never a crash or a huge conversion.
void TestPlatform::waveFiles_data()
{
    QTest::addColumn<QByteArray>("wave");
    QTest::addColumn<bool>("plays");
    // 16-bit stereo: 4 bytes a frame.
    QTest::newRow("1 Hz") << waveHeader(kPcm, 2, 1, 16, 20000, 20000) << false;
    QTest::newRow("0 Hz") << waveHeader(kPcm, 2, 0, 16, 20000, 20000) << false;
    QTest::newRow("4 GHz") << waveHeader(kPcm, 2, 4000000000u, 16, 20000, 20000) << false;
    QTest::newRow("7,999 Hz") << waveHeader(kPcm, 1, 7999, 16, 20000, 20000) << false;
    QTest::newRow("8,000 Hz") << waveHeader(kPcm, 1, 8000, 16, 20000, 20000) << true;
    QTest::newRow("192,000 Hz") << waveHeader(kPcm, 2, 192000, 16, 20000, 20000) << true;
    QTest::newRow("192,001 Hz") << waveHeader(kPcm, 2, 192001, 16, 20000, 20000) << false;
    QTest::newRow("no channel") << waveHeader(kPcm, 0, 22050, 16, 20000, 20000) << false;
    QTest::newRow("9 channels") << waveHeader(kPcm, 9, 22050, 16, 18000, 18000) << false;
    QTest::newRow("8 channels of float at 192 kHz")
        << waveHeader(kFloat, 8, 192000, 32, 64000, 64000) << true;
    QTest::newRow("24-bit") << waveHeader(kPcm, 2, 22050, 24, 19200, 19200) << false;
    QTest::newRow("8-bit") << waveHeader(kPcm, 1, 22050, 8, 20000, 20000) << true;
    QTest::newRow("32-bit") << waveHeader(kPcm, 1, 22050, 32, 20000, 20000) << true;
    QTest::newRow("16-bit float") << waveHeader(kFloat, 1, 22050, 16, 20000, 20000) << false;
    QTest::newRow("ADPCM") << waveHeader(kAdpcm, 1, 22050, 16, 20000, 20000) << false;
    QTest::newRow("extensible, 6 channels of PCM")
        << extensibleWave(kPcm, 6, 48000, 16, 12000) << true;
    QTest::newRow("extensible, an unknown sub-format")
        << extensibleWave(kAdpcm, 2, 48000, 16, 12000) << false;
    QTest::newRow("header claiming 3 GB of data")
        << waveHeader(kPcm, 2, 22050, 16, 3000000000u, 20000) << false;
    // 64 MiB converted: 4 bytes a device frame, 5.5 device frames a frame at 8 kHz.
    QTest::newRow("8 kHz converting to just under 64 MiB")
        << waveHeader(kPcm, 1, 8000, 16, 6086000, 20000) << true;
    QTest::newRow("8 kHz converting to 64 MiB")
        << waveHeader(kPcm, 1, 8000, 16, 6087000, 20000) << false;
    QTest::newRow("17 MiB file") << waveHeader(kPcm, 2, 44100, 16, 17 * kMiB, 17 * kMiB) << false;
    QTest::newRow("truncated") << waveHeader(kPcm, 2, 22050, 16, 40000, 1002) << true;
    QTest::newRow("header only") << waveHeader(kPcm, 2, 22050, 16, 40000, 0) << false;
    QTest::newRow("good file") << waveHeader(kPcm, 2, 22050, 16, 20000, 20000) << true;
}

void TestPlatform::waveFiles()
{
    QFETCH(QByteArray, wave);
    QFETCH(bool, plays);
    QTemporaryDir dir;
    const QString path = dir.filePath("APPLAUS.WAV");
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    QCOMPARE(out.write(wave), wave.size());
    out.close();

    platform::SdlSoundPlayer player;
    player.start();
    QVERIFY(player.waitForDevice(std::chrono::seconds(10)));
    player.playFile(path);
    QCOMPARE(player.queuedBytes() > 0, plays);
    if (plays) {
        // Never more than the samples that are there, converted.
        const auto parsed =
            platform::parseWave(std::string_view(wave.constData(), std::size_t(wave.size())));
        QVERIFY(parsed);
        const std::uint64_t frames = parsed->samples.size() / std::size_t(parsed->frameBytes);
        QVERIFY(player.queuedBytes() <= platform::convertedBytes(frames, parsed->rate));
    }
    // From memory, as the click sound plays, the same (a file over the limit is not
    // read, but its bytes from memory are another matter).
    if (std::size_t(wave.size()) <= platform::kSoundFileLimit) {
        player.playImage(waveImage(1));  // cuts the file's sound off and ends at once
        QTRY_COMPARE(player.queuedBytes(), 0u);
        player.playImage(wave);
        QCOMPARE(player.queuedBytes() > 0, plays);
    }
}

// The size limit alone: the same good header and samples, at the limit and one byte over.
void TestPlatform::soundFileLimit()
{
    QTemporaryDir dir;
    platform::SdlSoundPlayer player;
    player.start();
    QVERIFY(player.waitForDevice(std::chrono::seconds(10)));
    const qsizetype header = waveHeader(kPcm, 2, 44100, 16, 0, 0).size();
    for (const qsizetype extra : {0, 1}) {
        // 44.1 kHz stereo needs no conversion; an odd byte past the data is allowed.
        const qsizetype size = qsizetype(platform::kSoundFileLimit) + extra;
        const quint32 data = quint32((size - header) & ~qsizetype(3));
        QByteArray wave = waveHeader(kPcm, 2, 44100, 16, data, data);
        wave.append(QByteArray(size - wave.size(), '\0'));
        QCOMPARE(wave.size(), size);
        const QString path = dir.filePath(QString("limit+%1.wav").arg(extra));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        QCOMPARE(out.write(wave), size);
        out.close();
        QCOMPARE(platform::readSoundFile(path).size(), extra ? 0 : size);
        if (extra) {
            player.playFile(path);
            QCOMPARE(player.queuedBytes(), 0u);
        } else {
            // 16 MiB is converted aside: asked again, it plays once that is done.
            QTRY_VERIFY_WITH_TIMEOUT((player.playFile(path), player.queuedBytes() > 0), 10000);
        }
        player.playImage(waveImage(1));  // stops it again
    }
}

// A valid wave that takes long to convert (4 MiB at 22,050 Hz, 16 MiB once converted) is
// converted on a thread of its own: the call returns without it, a click still plays at
// once meanwhile, and the wave plays from the cache once it is converted.
void TestPlatform::largeSoundConvertsAside()
{
    platform::SdlSoundPlayer player;
    player.start();
    QVERIFY(player.waitForDevice(std::chrono::seconds(10)));
    const QByteArray large = waveHeader(kPcm, 1, 22050, 16, 4 * kMiB, 4 * kMiB);
    QElapsedTimer clock;
    clock.start();
    player.playImage(large);
    const qint64 ms = clock.elapsed();
    QCOMPARE(player.queuedBytes(), 0u);
    player.playImage(waveImage(2205));  // a click meanwhile: converted and queued at once
    QVERIFY(player.queuedBytes() > 0);
    QTRY_VERIFY_WITH_TIMEOUT((player.playImage(large), player.queuedBytes() > 8 * kMiB), 10000);
    qInfo("the call asking for it returned in %lld ms", ms);
}

// Where the saved game goes, with a real program folder: beside the program in a build
// the player can write, in the data folder in an installed copy whoever runs it.
void TestPlatform::savedGamePlace_data()
{
    QTest::addColumn<QString>("marker");  // what stands at the marker's name: "", "file", "folder"
    QTest::addColumn<bool>("writable");
    QTest::addColumn<bool>("installed");
    QTest::newRow("build folder") << "" << true << false;
    QTest::newRow("read-only build folder") << "" << false << false;
    QTest::newRow("installed, writable (as for root)") << "file" << true << true;
    QTest::newRow("installed, read-only") << "file" << false << true;
    QTest::newRow("a folder of the marker's name is no marker") << "folder" << true << false;
}

void TestPlatform::savedGamePlace()
{
    QFETCH(QString, marker);
    QFETCH(bool, writable);
    QFETCH(bool, installed);
    QTemporaryDir dir;
    const QString program = dir.filePath("lib/tremik");
    const QString data = dir.filePath("data");
    QVERIFY(QDir().mkpath(program));
    const QString markerPath = program + "/" + platform::kInstalledMarker;
    if (marker == "file") {
        QFile file(markerPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (marker == "folder") {
        QVERIFY(QDir().mkpath(markerPath));
    }
    if (!writable)
        QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner);
    fakes::FakeServices services;
    services.desktop.folder = program;
    const QByteArray oldData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(data));

    QCOMPARE(platform::isInstalledCopy(), installed);
    QCOMPARE(platform::missingProgramFiles(),
             installed ? platform::MissingFile::Leave : platform::MissingFile::Create);
    const QString expected = (writable && !installed ? program : data + "/tremik") + "/tremik.ini";
    QCOMPARE(platform::playerFile("tremik.ini"), expected);

    qputenv("XDG_DATA_HOME", oldData);
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestPlatform::firstSoundStartsThePlayer()
{
    platform::SdlSoundPlayer player;
    QElapsedTimer clock;
    clock.start();
    player.playImage(waveImage(22050));  // before start(): nothing is loaded yet
    QCOMPARE(player.queuedBytes(), 0u);
    QVERIFY(player.waitForDevice(std::chrono::seconds(10)));
    if (clock.elapsed() > platform::SdlSoundPlayer::kLateLimit.count() / 2)
        QSKIP("this machine took too long to open the device to tell");
    // The sound waited for the device and plays now.
    QTRY_VERIFY_WITH_TIMEOUT(player.queuedBytes() > 0, 1000);
}

void TestPlatform::fifoCountsAsMissing()
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("APPLAUS.WAV");
    QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    platform::SdlSoundPlayer player;
    player.start();
    QVERIFY(player.waitForDevice(std::chrono::seconds(10)));
    player.playImage(waveImage(22050));

    // No writer ever comes: a plain open would wait for one for ever.
    auto read = std::async(std::launch::async, [&] { return platform::readSoundFile(fifo); });
    if (read.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        // Let the stuck reader go before failing.
        const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
        read.wait();
        ::close(writer);
        QFAIL("reading the FIFO blocked");
    }
    QVERIFY(read.get().isEmpty());
    player.playFile(fifo);  // returns, plays nothing, leaves the sound playing
    QVERIFY(player.queuedBytes() > 0);
}

void TestPlatform::messageBox_data()
{
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("qtIcon");
    QTest::newRow("none") << int(platform::Icon::None) << int(QMessageBox::NoIcon);
    QTest::newRow("information") << int(platform::Icon::Information)
                                 << int(QMessageBox::Information);
    QTest::newRow("exclamation") << int(platform::Icon::Exclamation) << int(QMessageBox::Warning);
}

void TestPlatform::messageBox()
{
    QFETCH(int, icon);
    QFETCH(int, qtIcon);
    QString text, title;
    int shownIcon = -1, buttons = -1;
    bool buttonHasIcon = true;
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        text = box->text();
        title = box->windowTitle();
        shownIcon = int(box->icon());
        buttons = int(box->buttons().size());
        // The default style draws an icon on OK; ours must not.
        buttonHasIcon = !box->button(QMessageBox::Ok)->icon().isNull();
        box->button(QMessageBox::Ok)->click();
    });
    platform::QtMessageBoxes boxes;
    boxes.show(nullptr, "oops, unable to link you there", "tremik", platform::Icon(icon));
    QCOMPARE(text, QString("oops, unable to link you there"));
    QCOMPARE(title, QString("tremik"));
    QCOMPARE(shownIcon, qtIcon);
    QCOMPARE(buttons, 1);
    QVERIFY(!buttonHasIcon);
}

void TestPlatform::opener_data()
{
    QTest::addColumn<QString>("script");  // the xdg-open found on PATH, or none
    QTest::addColumn<bool>("fails");
    QTest::newRow("opener hands the address over") << "exit 0" << false;
    QTest::newRow("opener finds no browser") << "exit 3" << true;
    QTest::newRow("no opener at all") << QString() << true;
}

void TestPlatform::opener()
{
    QFETCH(QString, script);
    QFETCH(bool, fails);
    QTemporaryDir dir;
    const QString log = dir.filePath("opened.txt");
    if (!script.isNull()) {
        QFile opener(dir.filePath("xdg-open"));
        QVERIFY(opener.open(QIODevice::WriteOnly));
        opener.write(QString("#!/bin/sh\nprintf '%s|' \"$@\" > '%1'\n%2\n").arg(log, script)
                         .toUtf8());
        opener.close();
        opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", dir.path().toLocal8Bit());  // only our folder: hides the real xdg-open
    int failures = 0;
    platform::XdgOpener opener;
    // An address that a shell would act on reaches the opener as one plain argument.
    opener.open("https://halvek.example/a b;$(touch x)", [&] { ++failures; });
    if (fails) {
        QTRY_COMPARE_WITH_TIMEOUT(failures, 1, 10000);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(log), 10000);
        QTest::qWait(300);  // time for a wrongly reported failure to arrive
        QCOMPARE(failures, 0);
    }
    qputenv("PATH", oldPath);
    if (!script.isNull()) {
        QFile opened(log);
        QVERIFY(opened.open(QIODevice::ReadOnly));
        QCOMPARE(opened.readAll(), QByteArray("https://halvek.example/a b;$(touch x)|"));
        QVERIFY(!QFile::exists(QDir::current().filePath("x")));
    }
}

// The server accepts the connection (the kernel does, into the backlog) and never
// says a word: SDL waits for it on the opening thread, and the player carries on.
void TestPlatform::audioServerThatNeverAnswers()
{
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath("native"));
    const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(server >= 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    QVERIFY(size_t(path.size()) < sizeof address.sun_path);
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    QCOMPARE(::bind(server, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    QCOMPARE(::listen(server, 16), 0);
    qputenv("SDL_AUDIODRIVER", "pulseaudio");
    qputenv("PULSE_SERVER", "unix:" + path);

    QElapsedTimer clock;
    clock.start();
    {
        platform::SdlSoundPlayer player;
        player.start();
        player.playImage(waveImage(2205));
        player.playFile(dir.filePath("native"));  // a socket is no sound file either
        QVERIFY(!player.waitForDevice(std::chrono::milliseconds(500)));
        QVERIFY(clock.elapsed() >= 500);  // still opening, not failed at once
        QTest::qWait(int(platform::SdlSoundPlayer::kLateLimit.count()) + 100);
        player.playImage(waveImage(2205));  // still waiting: nothing plays, nothing blocks
        QVERIFY(!player.hasDevice());
        QCOMPARE(player.queuedBytes(), 0u);
    }
    // Ending the player did not wait for the server either (it would for half a minute).
    QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
    ::close(server);
}

QTEST_MAIN(TestPlatform)
#include "test_platform.moc"
