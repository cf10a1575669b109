// bench/slide.cpp: the slide of a moved piece on the real board window (run it under X for
// a real screen): the time from a click to the slide's first and last frames, the intervals
// between frames, the processor time a slide takes, and the processor time of a second in
// which nothing moves.
#include "board_window/board_overlay.h"
#include "board_window/frm_brd.h"
#include "board_window/piece_slide.h"
#include "board_window/spot_image.h"
#include "platform/qt_desktop.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
// The moments the layer the sliding piece is drawn on finished painting.
class FrameWatch final : public QObject
{
public:
    explicit FrameWatch(const QElapsedTimer &clock) : m_clock(clock) {}
    std::vector<double> frames;  // milliseconds on the clock
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            frames.push_back(double(m_clock.nsecsElapsed()) / 1e6);
        return false;
    }

private:
    const QElapsedTimer &m_clock;
};

double cpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
           + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

void report(const char *what, std::vector<double> values, const char *unit)
{
    std::sort(values.begin(), values.end());
    std::printf("%-34s n %4zu  median %7.2f  95th %7.2f  max %7.2f %s\n", what, values.size(),
                values[values.size() / 2], values[values.size() * 95 / 100], values.back(), unit);
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    platform::RealServices services;
    platform::install(services.services());
    platform::setSoundOn(false);
    frm_brd board;
    if (board.refused())
        return 1;
    board.show();
    if (!QTest::qWaitForWindowExposed(&board))
        return 1;
    board.mnu_new->trigger();
    QTest::qWait(300);

    QElapsedTimer clock;
    clock.start();
    FrameWatch watch(clock);
    board.overlay()->installEventFilter(&watch);
    std::vector<double> first, last, intervals, cpu, frames;
    const int slides = argc > 1 ? std::atoi(argv[1]) : 50;
    for (int i = 0; i < slides; ++i) {
        // 14 slides into the blank on 15, then back again.
        SpotImage *from = board.img_brdarray[i % 2 == 0 ? 14 : 15];
        watch.frames.clear();
        const double cpuBefore = cpuMs();
        const double clicked = double(clock.nsecsElapsed()) / 1e6;
        const QPointF at(21, 21);
        QMouseEvent press(QEvent::MouseButtonPress, at, from->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, from->mapToGlobal(at),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(from, &press);
        QApplication::sendEvent(from, &release);
        while (board.slide()->running() && clock.elapsed() < clicked + 5000)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QApplication::processEvents();  // the frame that puts the piece down
        cpu.push_back(cpuMs() - cpuBefore);
        if (watch.frames.empty()) {
            std::fprintf(stderr, "no frame was drawn for a slide\n");
            return 1;
        }
        first.push_back(watch.frames.front() - clicked);
        last.push_back(watch.frames.back() - clicked);
        frames.push_back(double(watch.frames.size()));
        for (std::size_t f = 1; f < watch.frames.size(); ++f)
            intervals.push_back(watch.frames[f] - watch.frames[f - 1]);
        QTest::qWait(50);
    }
    std::printf("%d slides of %d ms\n", slides, PieceSlide::kSlideMs);
    report("click to first frame", first, "ms");
    report("click to last frame", last, "ms");
    report("interval between frames", intervals, "ms");
    report("frames a slide", frames, "");
    report("processor time a slide", cpu, "ms");
    // An event loop that only waits: what the game itself spends when nothing moves.
    const double idleBefore = cpuMs();
    QEventLoop idle;
    QTimer::singleShot(1000, &idle, &QEventLoop::quit);
    idle.exec();
    std::printf("processor time of a second with nothing moving: %.2f ms\n", cpuMs() - idleBefore);
    return 0;
}
