// bench/solver/bench_solver.cpp: times the optimal solver on the deal and on its sets of
// positions (walks.txt, where players stand, and positions.txt, uniformly random): median,
// 95th percentile and slowest solve, positions searched, lengths, table build and load
// time, memory.
#include "solver/position_text.h"
#include "solver/solver.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <unistd.h>
#include <variant>
#include <vector>

namespace {
double percentile(std::vector<double> values, double fraction)  // nearest rank
{
    std::sort(values.begin(), values.end());
    const auto rank = std::size_t(std::max(1.0, fraction * double(values.size()) + 0.999999));
    return values[std::min(rank, values.size()) - 1];
}

long peakResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6);
    }
    return -1;
}

// Processor time of this thread: on a machine shared with other work, closer to what the
// solver costs alone than the time on the clock.
double threadSeconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

struct Set {
    std::string file;
    std::vector<solver::Position> positions;
};

// Solves each position of a set, one line each, then the set's summary. False when a
// position ran into the limit.
bool runSet(const solver::Solver &engine, const Set &set, double limit, int repeat)
{
    std::vector<double> seconds;
    std::vector<double> nodesEach;
    std::vector<int> lengths;
    std::uint64_t nodes = 0;
    int stopped = 0;
    std::vector<double> cpuSeconds;
    std::printf("\n%s\n  #  length  estimate       positions   seconds       cpu\n",
                set.file.c_str());
    for (std::size_t i = 0; i < set.positions.size(); ++i) {
        const auto deadline = solver::Clock::now()
                              + std::chrono::duration_cast<solver::Clock::duration>(
                                  std::chrono::duration<double>(limit));
        double cpuStart = threadSeconds();
        solver::Result result = engine.solve(set.positions[i], deadline);
        double cpu = threadSeconds() - cpuStart;
        // On a busy machine the fastest of a few runs is the solver's own time.
        for (int r = 1; r < repeat; ++r) {
            cpuStart = threadSeconds();
            result.seconds = std::min(result.seconds, engine.solve(set.positions[i]).seconds);
            cpu = std::min(cpu, threadSeconds() - cpuStart);
        }
        const bool solved = result.status == solver::Result::Status::Solved;
        stopped += solved ? 0 : 1;
        std::printf("%3zu  %6s%s  %8d  %14llu  %8.4f  %8.4f\n", i + 1,
                    std::to_string(result.lowerBound).c_str(), solved ? " " : "+",
                    engine.estimate(set.positions[i]),
                    static_cast<unsigned long long>(result.nodes), result.seconds, cpu);
        cpuSeconds.push_back(cpu);
        std::fflush(stdout);
        seconds.push_back(result.seconds);
        nodesEach.push_back(double(result.nodes));
        lengths.push_back(result.lowerBound);
        nodes += result.nodes;
    }
    double total = 0;
    for (const double s : seconds)
        total += s;
    double meanLength = 0;
    for (const int l : lengths)
        meanLength += l;
    meanLength /= double(lengths.size());
    std::printf("\n%s: %zu positions, %d solved optimally, %d stopped at the %.0f s limit "
                "(their length is a lower bound, marked +)\n",
                set.file.c_str(), set.positions.size(), int(set.positions.size()) - stopped,
                stopped, limit);
    std::printf("time per solve: median %.4f s, 95th percentile %.4f s, slowest %.4f s, "
                "mean %.4f s, total %.2f s\n",
                percentile(seconds, 0.5), percentile(seconds, 0.95),
                *std::max_element(seconds.begin(), seconds.end()), total / double(seconds.size()),
                total);
    std::printf("processor time per solve: median %.4f s, 95th percentile %.4f s, slowest %.4f s\n",
                percentile(cpuSeconds, 0.5), percentile(cpuSeconds, 0.95),
                *std::max_element(cpuSeconds.begin(), cpuSeconds.end()));
    std::printf("positions searched: median %.3g, 95th percentile %.3g, most %.3g, all %.3g\n",
                percentile(nodesEach, 0.5), percentile(nodesEach, 0.95),
                *std::max_element(nodesEach.begin(), nodesEach.end()), double(nodes));
    std::printf("lengths: min %d, mean %.1f, max %d; %.1f million positions a second\n",
                *std::min_element(lengths.begin(), lengths.end()), meanLength,
                *std::max_element(lengths.begin(), lengths.end()), double(nodes) / total / 1e6);
    return stopped == 0;
}
} // namespace

int main(int argc, char **argv)
{
    std::vector<std::string> files;
    double limit = 600;
    int count = 1000;
    int repeat = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--positions")
            files.push_back(argv[i + 1]);
        else if (option == "--limit")
            limit = std::atof(argv[i + 1]);
        else if (option == "--count")
            count = std::atoi(argv[i + 1]);
        else if (option == "--repeat")
            repeat = std::max(1, std::atoi(argv[i + 1]));
    }
    if (files.empty())
        files = {TREMIK_BENCH_WALKS, TREMIK_BENCH_POSITIONS};
    std::vector<Set> sets;
    for (const std::string &file : files) {
        Set set{file, {}};
        std::ifstream in(file);
        for (std::string line; std::getline(in, line) && int(set.positions.size()) < count;) {
            const auto parsed = solver::parsePosition(line);
            if (const auto *position = std::get_if<solver::Position>(&parsed))
                set.positions.push_back(*position);
        }
        if (set.positions.empty()) {
            std::fprintf(stderr, "bench_solver: no positions in %s\n", file.c_str());
            return 1;
        }
        sets.push_back(std::move(set));
    }
    // A fresh cache folder, so the first solver builds the tables and the second reads them.
    char folder[] = "/tmp/tremik-bench-XXXXXX";
    if (!::mkdtemp(folder))
        return 1;
    double buildSeconds = 0, loadSeconds = 0;
    std::size_t tableBytes = 0;
    {
        const solver::Solver built(folder);
        buildSeconds = built.tableInfo().seconds;
    }
    const long afterBuildKiB = peakResidentKiB();
    const solver::Solver engine(folder);
    loadSeconds = engine.tableInfo().seconds;
    tableBytes = engine.tableInfo().bytes;
    std::filesystem::remove_all(folder);
    std::printf("tables: %.1f MiB, built in %.2f s, read from the cache in %.3f s\n",
                double(tableBytes) / 1048576.0, buildSeconds, loadSeconds);
    const solver::Result deal = engine.solve(solver::kDeal);
    std::printf("deal: %zu moves, %llu positions, %.4f s\n", deal.moves.size(),
                static_cast<unsigned long long>(deal.nodes), deal.seconds);
    bool allSolved = true;
    for (const Set &set : sets)
        allSolved = runSet(engine, set, limit, repeat) && allSolved;
    std::printf("\nmemory: peak resident %.1f MiB while building, %.1f MiB in all\n",
                double(afterBuildKiB) / 1024.0, double(peakResidentKiB()) / 1024.0);
    return allSolved ? 0 : 1;
}
