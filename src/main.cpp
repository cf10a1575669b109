// main.cpp: builds the desktop services and the board window, then runs the game.
#include "board_window/frm_brd.h"
#include "platform/qt_desktop.h"
#include "platform/translations.h"

#include <QApplication>
#include <QEvent>
#include <QLocale>

#include <functional>

namespace {
// Runs a job once, at the player's first key or mouse button in any window of the
// game, and then watches no more events.
class OnFirstInput final : public QObject
{
public:
    explicit OnFirstInput(std::function<void()> job) : m_job(std::move(job))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
        case QEvent::TouchBegin:
            QCoreApplication::instance()->removeEventFilter(this);
            m_job();
            deleteLater();
            break;
        default:
            break;
        }
        return false;
    }

private:
    std::function<void()> m_job;
};
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tremik"));
    platform::useDesktopStyle();
    // The player's language, from LANGUAGE, LC_ALL, LC_MESSAGES and LANG; English
    // when the game has no translation for it.
    platform::useLanguage(QLocale::system());

    platform::RealServices services;
    platform::install(services.services());

    frm_brd board;
    if (board.refused() || services.desktop.ended())
        return 0;
    board.show();
    // Sound is set up only once the player starts to play: loading SDL and opening
    // the audio device then run on a thread of their own while the first menu opens,
    // and are done long before a first piece can be clicked. A game left alone costs
    // no audio memory, and a hung audio server delays neither the window nor any input.
    // (The player also starts by itself when a sound is due first.)
    new OnFirstInput([&services] { services.sound.start(); });
    return QApplication::exec();
}
