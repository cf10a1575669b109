// board_window/piece_slide.cpp: the slide's clock, its frames and its end.
#include "board_window/piece_slide.h"

#include "board_window/board_overlay.h"
#include "board_window/pacer.h"
#include "board_window/spot_image.h"

#include <QCoreApplication>
#include <QEasingCurve>
#include <QEvent>
#include <QEventLoop>

PieceSlide::PieceSlide(const std::array<SpotImage *, 16> &spots, BoardOverlay *overlay,
                       QObject *parent)
    : QObject(parent), m_spots(spots), m_overlay(overlay)
{
    // The animation's value runs from 0 to 1 with a cubic ease-out; frame maps it onto the
    // straight line between the two spots' positions.
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    m_animation.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, &PieceSlide::frame);
    connect(&m_animation, &QVariantAnimation::finished, this, &PieceSlide::finish);
    // The filter is installed on the whole application, so a key or press anywhere finishes a
    // slide under way before the input reaches its target.
    QCoreApplication::instance()->installEventFilter(this);
}

void PieceSlide::setEnabled(bool enabled)
{
    m_enabled = enabled;
    // Turning slides off lands any slide under way at once.
    if (!enabled)
        finish();
}

void PieceSlide::start(std::int16_t from, std::int16_t to, const QPixmap *picture)
{
    // Finishing first takes the earlier slide's target spot out of flight before a new one is
    // chosen.
    finish();
    const int duration = int(pacer::scaled(std::chrono::milliseconds(kSlideMs)).count());
    // Nothing starts when slides are off, when the length is 0 (120 ms at scale 0), when there is
    // no picture, or when either spot is outside 0..15; m_spot stays null, so running() is false.
    if (!m_enabled || duration <= 0 || !picture || from < 0 || from >= 16 || to < 0 || to >= 16)
        return;
    m_spot = m_spots[to];
    m_picture = picture;
    m_from = m_spots[from]->pos();
    m_to = m_spot->pos();
    m_spot->setInFlight(true);
    m_animation.setDuration(duration);
    m_animation.start();
    // Draws the piece at its starting spot before the animation's first value arrives.
    frame(0.0);
}

void PieceSlide::frame(const QVariant &value)
{
    if (!m_spot)
        return;
    const double t = value.toDouble();
    // For example, from (0,0) to (100,0) at t = 0.5 the piece is drawn at (50,0).
    m_overlay->setSlidingPiece(m_picture, m_from + (m_to - m_from) * t);
}

void PieceSlide::finish()
{
    if (!m_spot)
        return;
    SpotImage *arrived = m_spot;
    // m_spot is cleared before anything else, so a nested call to frame or finish returns at once.
    m_spot = nullptr;
    m_animation.stop();
    m_overlay->setSlidingPiece(nullptr, QPointF());
    arrived->setInFlight(false);
    emit finished();
}

void PieceSlide::waitUntilDone()
{
    if (!running())
        return;
    QEventLoop loop;
    connect(this, &PieceSlide::finished, &loop, &QEventLoop::quit);
    // User input is held back until finished quits the loop, while timers and painting keep the
    // frames coming.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

bool PieceSlide::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
        finish();
        break;
    default:
        break;
    }
    // Returning false lets the key or press go on to its target once the slide has landed.
    return false;
}
