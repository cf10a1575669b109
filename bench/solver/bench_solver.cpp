// bench/solver/bench_solver.cpp: times the optimal solver on the deal and on its sets of
// positions (walks.txt, where players stand, and positions.txt, uniformly random): median,
// 95th percentile and slowest solve, positions searched, lengths, table build and read
// time, memory. With --compare, the earlier solver (baseline/) solves every position too,
// right before or after today's, so that both meet the same load on a shared machine; the
// positions searched compare them independently of the machine.
#include "baseline/solver.h"
#include "solver/position_text.h"
#include "solver/solver.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <memory>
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

long statusKiB(const char *field)  // VmHWM: the peak resident, VmRSS: resident now
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0)
            return std::atol(line.c_str() + std::string(field).size());
    }
    return -1;
}

// Processor time of this process, all its threads (the solver searches its longer
// iterations in two): on a machine shared with other work, closer to what the solver costs
// alone than the time on the clock. The solvers take turns, so it is one solver's.
double processorSeconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

struct Set {
    std::string file;
    std::vector<solver::Position> positions;
};

struct Outcome {
    bool solved = false;
    int length = 0;  // a lower bound when not solved
    std::uint64_t nodes = 0;
    double seconds = 0, cpu = 0;
};

struct Contender {
    const char *name;
    std::function<Outcome(const solver::Position &, solver::Clock::time_point)> solve;
    int repeat = 1;
};

// The fastest of repeat runs: on a busy machine, the solver's own time.
Outcome timed(const Contender &contender, const solver::Position &position, double limit)
{
    Outcome best;
    for (int r = 0; r < contender.repeat; ++r) {
        const auto deadline = solver::Clock::now()
                              + std::chrono::duration_cast<solver::Clock::duration>(
                                  std::chrono::duration<double>(limit));
        const double cpuStart = processorSeconds();
        Outcome outcome = contender.solve(position, deadline);
        outcome.cpu = processorSeconds() - cpuStart;
        if (r == 0) {
            best = outcome;
        } else {
            best.seconds = std::min(best.seconds, outcome.seconds);
            best.cpu = std::min(best.cpu, outcome.cpu);
        }
    }
    return best;
}

void summarise(const char *name, const std::vector<Outcome> &outcomes)
{
    std::vector<double> nodes, seconds, cpu;
    int stopped = 0;
    for (const Outcome &o : outcomes) {
        nodes.push_back(double(o.nodes));
        seconds.push_back(o.seconds * 1000);
        cpu.push_back(o.cpu * 1000);
        stopped += o.solved ? 0 : 1;
    }
    const auto row = [](const char *what, const std::vector<double> &v, const char *format) {
        std::printf("  %-26s", what);
        for (const double x : {percentile(v, 0.5), percentile(v, 0.95),
                               *std::max_element(v.begin(), v.end())})
            std::printf(format, x);
        std::printf("\n");
    };
    std::printf(" %s%s\n", name,
                stopped ? (" (" + std::to_string(stopped) + " stopped at the limit)").c_str() : "");
    row("positions searched", nodes, " %12.0f");
    row("time, ms", seconds, " %12.1f");
    row("processor time, ms", cpu, " %12.1f");
}

// Solves each position of a set with every contender, one line each, then the set's
// summary. False when a position ran into the limit or the contenders disagree.
bool runSet(const std::vector<Contender> &contenders, const Set &set, double limit)
{
    std::vector<std::vector<Outcome>> outcomes(contenders.size());
    bool agree = true;
    std::printf("\n%s\n  #  length", set.file.c_str());
    for (const Contender &c : contenders)
        std::printf("  %14s %9s", (std::string(c.name) + " pos.").c_str(), "ms");
    std::printf("\n");
    for (std::size_t i = 0; i < set.positions.size(); ++i) {
        // Taking turns at going first evens out what a warm cache gives the second.
        std::vector<Outcome> here(contenders.size());
        for (std::size_t k = 0; k < contenders.size(); ++k) {
            const std::size_t c = (i + k) % contenders.size();
            here[c] = timed(contenders[c], set.positions[i], limit);
        }
        std::printf("%3zu  %6d%s", i + 1, here[0].length, here[0].solved ? " " : "+");
        for (std::size_t c = 0; c < contenders.size(); ++c) {
            std::printf("  %14llu %9.1f", static_cast<unsigned long long>(here[c].nodes),
                        here[c].seconds * 1000);
            if (here[c].solved && here[0].solved && here[c].length != here[0].length) {
                std::printf("  LENGTHS DIFFER");
                agree = false;
            }
            outcomes[c].push_back(here[c]);
        }
        std::printf("\n");
        std::fflush(stdout);
    }
    std::printf("\n%s: %zu positions; median, 95th percentile, slowest\n", set.file.c_str(),
                set.positions.size());
    bool solved = true;
    for (std::size_t c = 0; c < contenders.size(); ++c) {
        summarise(contenders[c].name, outcomes[c]);
        for (const Outcome &o : outcomes[c])
            solved = solved && o.solved;
    }
    if (contenders.size() == 2) {
        std::vector<double> a, b;
        for (std::size_t i = 0; i < set.positions.size(); ++i) {
            a.push_back(double(outcomes[0][i].nodes));
            b.push_back(double(outcomes[1][i].nodes));
        }
        std::printf("  positions searched, %s / %s: %.2f at the median, %.2f at the 95th "
                    "percentile, %.2f at the most\n",
                    contenders[1].name, contenders[0].name, percentile(b, 0.5) / percentile(a, 0.5),
                    percentile(b, 0.95) / percentile(a, 0.95),
                    *std::max_element(b.begin(), b.end()) / *std::max_element(a.begin(), a.end()));
    }
    return solved && agree;
}

Outcome outcomeOf(const solver::Result &result)
{
    return {result.status == solver::Result::Status::Solved, result.lowerBound, result.nodes,
            result.seconds, 0};
}

Outcome outcomeOf(const baseline::Result &result)
{
    return {result.status == baseline::Result::Status::Solved, result.lowerBound, result.nodes,
            result.seconds, 0};
}
} // namespace

int main(int argc, char **argv)
{
    std::vector<std::string> files;
    double limit = 600;
    int count = 0;  // every position
    int repeat = 1;
    bool compare = false;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const bool valued = i + 1 < argc;
        if (option == "--compare")
            compare = true;
        else if (option == "--positions" && valued)
            files.push_back(argv[++i]);
        else if (option == "--limit" && valued)
            limit = std::atof(argv[++i]);
        else if (option == "--count" && valued)
            count = std::atoi(argv[++i]);
        else if (option == "--repeat" && valued)
            repeat = std::max(1, std::atoi(argv[++i]));
    }
    // By default all 100 walks and the first 60 uniform positions, whose slowest take
    // seconds each with the earlier solver.
    std::vector<int> counts(files.size(), count);
    if (files.empty()) {
        files = {TREMIK_BENCH_WALKS, TREMIK_BENCH_POSITIONS};
        counts = {count ? count : 100, count ? count : 60};
    }
    std::vector<Set> sets;
    for (std::size_t f = 0; f < files.size(); ++f) {
        const std::string &file = files[f];
        const int most = counts[f] ? counts[f] : 1 << 30;
        Set set{file, {}};
        std::ifstream in(file);
        for (std::string line; std::getline(in, line) && int(set.positions.size()) < most;) {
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
    double buildSeconds = 0;
    {
        const solver::Solver built("", folder);
        buildSeconds = built.tableInfo().seconds;
    }
    const long beforeKiB = statusKiB("VmRSS:");
    const solver::Solver engine("", folder);
    const long afterKiB = statusKiB("VmRSS:");
    std::filesystem::remove_all(folder);
    std::printf("tables: %.1f MiB, built in %.2f s, read and checked from a file in %.3f s; "
                "resident %.1f MiB before reading them, %.1f MiB after\n",
                double(engine.tableInfo().bytes) / 1048576.0, buildSeconds,
                engine.tableInfo().seconds, double(beforeKiB) / 1024.0,
                double(afterKiB) / 1024.0);

    std::vector<Contender> contenders;
    std::unique_ptr<baseline::Solver> earlier;
    if (compare) {
        earlier = std::make_unique<baseline::Solver>("");
        std::printf("earlier tables: %.1f MiB, built in %.2f s\n",
                    double(earlier->tableInfo().bytes) / 1048576.0, earlier->tableInfo().seconds);
        contenders.push_back({"earlier", [&](const solver::Position &p, solver::Clock::time_point d) {
                                  return outcomeOf(earlier->solve(p, d));
                              }, repeat});
    }
    contenders.push_back({"today", [&](const solver::Position &p, solver::Clock::time_point d) {
                              return outcomeOf(engine.solve(p, d));
                          }, repeat});

    const solver::Result deal = engine.solve(solver::kDeal);
    std::printf("deal: %zu moves, %llu positions, %.4f s\n", deal.moves.size(),
                static_cast<unsigned long long>(deal.nodes), deal.seconds);
    bool allSolved = true;
    for (const Set &set : sets)
        allSolved = runSet(contenders, set, limit) && allSolved;
    std::printf("\nmemory: peak resident %.1f MiB\n", double(statusKiB("VmHWM:")) / 1024.0);
    return allSolved ? 0 : 1;
}
