// board_window/pacer.cpp: the pacer's scale, the load's nested wait and the beat.
#include "board_window/pacer.h"

#include "module1/module1.h"

#include <QCoreApplication>

#include <algorithm>

namespace {
double g_scale = 1.0;
} // namespace

namespace pacer {
void setScale(double scale)
{
    // A negative scale is clamped to 0 (for example -2 becomes 0), so a scaled interval or pause
    // is never negative.
    g_scale = std::max(0.0, scale);
}

std::chrono::milliseconds scaled(std::chrono::milliseconds interval)
{
    // The product is truncated toward zero: 300 ms at scale 0.5 gives 150 ms, and any interval at
    // scale 0 gives 0.
    return std::chrono::milliseconds(qint64(double(interval.count()) * g_scale));
}

void pause(float seconds)
{
    const float wait = float(double(seconds) * g_scale);
    // With no time left to wait, the nested wait is skipped, but events already waiting are still
    // dispatched once.
    if (wait > 0)
        Module1::WaitSeconds(wait);
    else
        QCoreApplication::processEvents();
}
} // namespace pacer

Beat::Beat(std::chrono::milliseconds interval, QObject *parent)
    : QObject(parent), m_interval(interval)
{
    connect(&m_timer, &QTimer::timeout, this, &Beat::tick);
}

void Beat::start()
{
    m_timer.start(pacer::scaled(m_interval));
}
