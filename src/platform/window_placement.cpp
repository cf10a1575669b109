// platform/window_placement.cpp: centring before the first show, and once more after framing.
#include "platform/window_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace platform {
namespace {
void centreNow(QWidget *w)
{
    // The fixed size is final only once the layout has run.
    if (!w->testAttribute(Qt::WA_WState_Created))
        w->adjustSize();
    const QScreen *screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect s = screen->geometry();
    const QRect f = w->frameGeometry();
    w->move(s.x() + (s.width() - f.width()) / 2, s.y() + (s.height() - f.height()) / 2);
}

// Until the window manager has framed the window, frameGeometry() is just the
// client area; the first move or resize with a real frame centres it again.
class Recentrer final : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::Move && e->type() != QEvent::Resize)
            return false;
        auto *w = static_cast<QWidget *>(o);
        if (w->frameGeometry().size() == w->geometry().size())
            return false;
        w->removeEventFilter(this);
        QPointer<QWidget> guard(w);
        QTimer::singleShot(0, w, [guard] {
            if (guard)
                centreNow(guard);
        });
        deleteLater();
        return false;
    }
};
} // namespace

void centreOnScreen(QWidget *window)
{
    centreNow(window);
    window->installEventFilter(new Recentrer(window));
}
} // namespace platform
