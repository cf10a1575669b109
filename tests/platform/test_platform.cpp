// tests/platform/test_platform.cpp: the real desktop services: SDL sound, message
// boxes, the address opener and the program folder.
#include "platform/qt_desktop.h"
#include "platform/sdl_sound_player.h"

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

// Each stops the sound before it, as a new sound does, and plays nothing itself.
void TestPlatform::unusableSoundsPlayNothing()
{
    QFETCH(QByteArray, image);
    platform::SdlSoundPlayer player;
    player.start();
    QVERIFY(player.waitForDevice(std::chrono::seconds(10)));
    player.playImage(waveImage(22050));
    QVERIFY(player.queuedBytes() > 0);
    player.playImage(image);
    if (image.isEmpty())
        QVERIFY(player.queuedBytes() > 0);  // empty is no sound at all: nothing stops
    else
        QCOMPARE(player.queuedBytes(), 0u);

    // A header that claims far more samples than follow plays what is there.
    const QByteArray truncated = waveImage(2205).left(44 + 100);
    player.playImage(truncated);
    QVERIFY(player.queuedBytes() <= 50 * kBytesPerSample);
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
