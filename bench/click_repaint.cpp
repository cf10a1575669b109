// bench/click_repaint.cpp: the time from a click on a spot to the repainted board,
// on the real board window (run it under X for a real screen).
#include "board_window/frm_brd.h"
#include "board_window/spot_image.h"
#include "platform/qt_desktop.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
// Notes when the spot that receives the moved piece has finished painting.
class PaintWatch final : public QObject
{
public:
    bool painted = false;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    platform::RealServices services;
    platform::install(services.services());
    frm_brd board;
    if (board.refused())
        return 1;
    board.show();
    if (!QTest::qWaitForWindowExposed(&board))
        return 1;
    board.mnu_new->trigger();
    QTest::qWait(200);

    std::vector<double> micros;
    PaintWatch watch;
    for (int i = 0; i < 400; ++i) {
        // 14 slides into the blank on 15, then back again.
        SpotImage *from = board.img_brdarray[i % 2 == 0 ? 14 : 15];
        SpotImage *to = board.img_brdarray[i % 2 == 0 ? 15 : 14];
        to->installEventFilter(&watch);
        watch.painted = false;
        QElapsedTimer clock;
        clock.start();
        const QPointF at(21, 21);
        QMouseEvent press(QEvent::MouseButtonPress, at, from->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, from->mapToGlobal(at),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(from, &press);
        QApplication::sendEvent(from, &release);
        while (!watch.painted) {
            QApplication::processEvents(QEventLoop::AllEvents);
            if (clock.elapsed() > 5000) {
                std::fprintf(stderr, "the board never repainted after a click\n");
                return 1;
            }
        }
        QApplication::processEvents();  // the backing store is flushed to the screen
        micros.push_back(double(clock.nsecsElapsed()) / 1000.0);
        to->removeEventFilter(&watch);
    }
    std::sort(micros.begin(), micros.end());
    std::printf("click to repainted board, %zu clicks: median %.0f us, 95th percentile %.0f us, "
                "max %.0f us (one frame at 60 Hz: 16667 us)\n",
                micros.size(), micros[micros.size() / 2], micros[micros.size() * 95 / 100],
                micros.back());
    return 0;
}
