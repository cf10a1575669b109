// bench/hint.cpp: Move > Hint on the real board window: the first hint after start-up
// (cold: the solver reads its tables, or builds them) and the resident memory then; then
// hints with the tables warm: the time from the command to the marked piece, and the
// longest the window's event loop went without a tick meanwhile; then the time File > New
// Random Game takes in each band.
#include "board_window/board_overlay.h"
#include "board_window/frm_brd.h"
#include "platform/qt_desktop.h"
#include "solver/random_deal.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <random>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

// Sorted copies' order statistics, in milliseconds.
struct Summary {
    double median, p95, slowest;
};
Summary summarise(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const auto at = [&](double q) { return values[std::size_t(q * double(values.size() - 1) + 0.5)]; };
    return {at(0.5), at(0.95), values.back()};
}

// A walk of the blank from the deal, never stepping straight back.
engine::Position walkFromDeal(std::mt19937_64 &random, int steps)
{
    engine::Position position = engine::kDealPosition;
    int blank = 15, previous = -1;
    for (int i = 0; i < steps; ++i) {
        std::vector<int> choices;
        for (std::int8_t n : engine::kNeighbours[blank])
            if (n >= 0 && n != previous)
                choices.push_back(n);
        const int next = choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(random)];
        std::swap(position[blank], position[next]);
        previous = blank;
        blank = next;
    }
    return position;
}

// Runs the event loop until done() holds, timing the loop's ticks with a 1 ms timer.
// Returns the milliseconds it took and sets gap to the longest time between ticks.
template<typename Done>
double runUntil(Done done, double &gap)
{
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(1);
    const auto start = Clock::now();
    auto last = start;
    gap = 0;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const auto now = Clock::now();
        gap = std::max(gap, std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
    });
    ticker.start();
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const auto end = Clock::now();
    gap = std::max(gap, std::chrono::duration<double, std::milli>(end - last).count());
    return std::chrono::duration<double, std::milli>(end - start).count();
}

long residentKiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    }
    return -1;
}

void report(const char *name, const std::vector<double> &times, const std::vector<double> &gaps)
{
    const Summary t = summarise(times), g = summarise(gaps);
    std::printf("%-28s %5zu %10.1f %10.1f %10.1f %12.1f %10.1f\n", name, times.size(), t.median,
                t.p95, t.slowest, g.p95, g.slowest);
}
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

    bool marked = false;
    QObject::connect(board.commands(), &MoveCommands::hintShown,
                     [&](const QString &words) { marked = marked || !words.isEmpty(); });
    // The first hint reads the tables (or builds them): timed on its own.
    board.dealGame(engine::kDealPosition, engine::kDealShortest);
    QCoreApplication::processEvents();
    const long beforeKiB = residentKiB();
    marked = false;
    board.mnu_hint->trigger();
    double gap = 0;
    const double first = runUntil([&] { return marked; }, gap);
    std::printf("first hint after start-up (the deal), ms: %.1f, longest stall %.1f; "
                "resident %.1f MiB before, %.1f MiB after\n\n",
                first, gap, double(beforeKiB) / 1024.0, double(residentKiB()) / 1024.0);

    std::mt19937_64 random(20261213);
    std::vector<engine::Position> walks, uniform;
    for (int i = 0; i < 100; ++i)
        walks.push_back(walkFromDeal(random, std::uniform_int_distribution<int>(20, 120)(random)));
    for (int i = 0; i < 100; ++i)
        uniform.push_back(solver::uniformPosition(random));

    std::printf("%-28s %5s %10s %10s %10s %12s %10s\n", "hint, ms", "n", "median", "p95",
                "slowest", "gap p95", "gap max");
    // told: the shortest length the game is dealt with, which a hint from the first position
    // starts from. 0 is below every estimate, so the hint searches as knowing nothing; any
    // length given keeps the background search for a score from running.
    const auto timeHints = [&](const char *name, const std::vector<engine::Position> &set,
                               int told = 0) {
        std::vector<double> times, gaps;
        for (const engine::Position &position : set) {
            board.dealGame(position, told);
            QCoreApplication::processEvents();
            marked = false;
            const auto start = Clock::now();
            board.mnu_hint->trigger();
            double gap = 0;
            runUntil([&] { return marked; }, gap);
            times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            gaps.push_back(gap);
        }
        report(name, times, gaps);
    };
    timeHints("the deal, its length known", {engine::kDealPosition}, engine::kDealShortest);
    timeHints("the deal", {engine::kDealPosition});
    timeHints("walks of 20..120 from deal", walks);
    timeHints("uniform positions", uniform);

    std::printf("\n%-28s %5s %10s %10s %10s %12s %10s\n", "random deal, ms", "n", "median", "p95",
                "slowest", "gap p95", "gap max");
    int dealt = 0;
    QObject::connect(board.commands(), &MoveCommands::randomDealt, [&] { ++dealt; });
    const int deals = argc > 1 ? std::atoi(argv[1]) : 40;
    const std::pair<const char *, QAction *> bands[] = {
        {"easy (20..39)", board.mnu_easy}, {"medium (40..79)", board.mnu_medium},
        {"hard (80 and more)", board.mnu_hard}};
    for (const auto &[name, item] : bands) {
        std::vector<double> times, gaps;
        for (int i = 0; i < deals; ++i) {
            const int before = dealt;
            item->trigger();
            double gap = 0;
            times.push_back(runUntil([&] { return dealt > before; }, gap));
            gaps.push_back(gap);
        }
        report(name, times, gaps);
    }
    return 0;
}
