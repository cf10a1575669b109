// bench/wait_cpu.cpp: processor time spent in a 2.25 s wait (the length of a whole
// load), for the game's wait and for a wait that dispatches events in a busy loop.
#include "module1/module1.h"

#include <QApplication>
#include <QTime>
#include <QTimer>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>

namespace {
double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The wait as it used to be written: dispatch pending events and look at the
// clock again, without ever sleeping.
void busyWait(float seconds)
{
    const auto end = std::chrono::steady_clock::now()
                     + std::chrono::duration<double>(double(seconds));
    while (std::chrono::steady_clock::now() < end)
        QCoreApplication::processEvents();
}

template<typename Wait>
void measure(const char *name, Wait wait)
{
    int events = 0;
    QTimer ticker;  // stands in for the player's clicks and repaints
    QObject::connect(&ticker, &QTimer::timeout, [&events] { ++events; });
    ticker.start(10);
    const auto start = std::chrono::steady_clock::now();
    const double cpuBefore = cpuSeconds();
    wait(2.25f);
    const double cpu = cpuSeconds() - cpuBefore;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
                            .count();
    std::printf("%-28s waited %.3f s, %3d events run, processor %.3f s (%.1f %% of a core)\n",
                name, wall, events, cpu, 100.0 * cpu / wall);
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    measure("WaitSeconds(2.25)", Module1::WaitSeconds);
    measure("busy wait, for comparison", busyWait);
    return 0;
}
