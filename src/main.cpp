// main.cpp: builds the desktop services and the board window, then runs the game.
#include "board_window/frm_brd.h"
#include "platform/qt_desktop.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace {
// Runs a job once the window's first frame is on the screen: the frame is drawn
// while its expose event is handled, and the job is queued behind that.
class AfterFirstFrame final : public QObject
{
public:
    AfterFirstFrame(QWindow *window, std::function<void()> job)
        : QObject(window), m_window(window), m_job(std::move(job))
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && m_window->isExposed()) {
            m_window->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                m_job();
                deleteLater();
            });
        }
        return false;
    }

private:
    QWindow *m_window;
    std::function<void()> m_job;
};
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tremik"));

    platform::RealServices services;
    platform::install(services.services());

    frm_brd board;
    if (board.refused() || services.desktop.ended())
        return 0;
    board.show();
    // Sound comes second: loading SDL and opening the audio device happen on a thread
    // of their own once the board is on the screen, well before a first click, and a
    // slow audio server delays neither the window nor any input.
    new AfterFirstFrame(board.windowHandle(), [&services] { services.sound.start(); });
    // A window that is never exposed (started minimised) still gets its sound.
    QTimer::singleShot(1000, &app, [&services] { services.sound.start(); });
    return QApplication::exec();
}
