// board_window/pacer.h: the one clock of the game's paced work: the pause between the pieces
// of a load, the beat of the moves Solve plays out, and the length of a slide. One scale sets
// the pace of all three, so that a test runs them at full speed.
#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

namespace pacer {
// 1 in play; 0 runs paced work without waiting. Never negative.
void setScale(double scale);
std::chrono::milliseconds scaled(std::chrono::milliseconds interval);

// The load's pause between two pieces: a nested wait in which every other event runs.
// At scale 0 the events waiting are still dispatched, once.
void pause(float seconds);
} // namespace pacer

// A steady beat on the pacer's clock: tick() every interval until stopped.
class Beat final : public QObject
{
    Q_OBJECT
public:
    Beat(std::chrono::milliseconds interval, QObject *parent);
    void start();
    void stop() { m_timer.stop(); }
    bool isActive() const { return m_timer.isActive(); }

signals:
    void tick();

private:
    std::chrono::milliseconds m_interval;
    QTimer m_timer;
};
