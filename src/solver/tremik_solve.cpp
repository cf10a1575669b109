// solver/tremik_solve.cpp: tremik-solve, the shortest solution of a position from the command line.
#include "savegame/saved_game.h"
#include "solver/position_text.h"
#include "solver/solver.h"

#include <cstdio>
#include <memory>
#include <iostream>
#include <string>
#include <variant>

namespace {
constexpr int kExitStopped = 1;
constexpr int kExitMalformed = 2;
constexpr int kExitFault = 3;

constexpr const char *kHelp = R"(Usage: tremik-solve [OPTIONS] P0 P1 ... P15
       tremik-solve [OPTIONS] --deal
       tremik-solve [OPTIONS] --ini PATH
       tremik-solve [OPTIONS] -

Prints a shortest solution of a Tremik board: the number of moves, the moves, and how
many positions the search looked at in how much time.

A position is sixteen numbers, the pieces on spots 0 to 15: spot 0 is the hub, spots 1
to 15 run clockwise round the ring from the top, and 0 is the blank. The solved board is
0 1 2 ... 15. A move is named by the spot whose piece slides into the blank.

  P0 ... P15      solve this position
  --deal          solve the game's deal: 15 1 2 3 4 5 6 7 8 9 10 11 12 13 14 0
  --ini PATH      solve the game saved in PATH (a tremik.ini file)
  -               solve each line of standard input (sixteen numbers a line;
                  blank lines are skipped)
  --porcelain     print only one line per position: the length, then the moves,
                  separated by blanks
  --timeout SECS  give up on a position after SECS seconds, saying how many moves
                  its solution needs at least
  --help          show this text

The search tables (55 MiB) are built on first use, in a few seconds, and kept in
$XDG_CACHE_HOME/tremik, else ~/.cache/tremik.

Exit status: 0 when every position was solved, 1 when the time ran out on one,
2 for a malformed position, file or command line, 3 for a fault of the solver.
)";

struct Options {
    bool porcelain = false;
    double timeout = 0;  // none
    enum class Source { None, Numbers, Deal, Ini, Input } source = Source::None;
    std::string numbers;
    std::string iniPath;
};

int fail(const std::string &message)
{
    std::cerr << "tremik-solve: " << message << '\n';
    return kExitMalformed;
}

std::string secondsText(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", seconds);
    return text;
}

std::string joined(const std::vector<int> &moves)
{
    std::string text;
    for (const int move : moves) {
        if (!text.empty())
            text += ' ';
        text += std::to_string(move);
    }
    return text;
}

class Run
{
public:
    explicit Run(const Options &options) : m_options(options) {}

    // Solves one position and prints the outcome; returns the exit status it calls for.
    int solve(const solver::Position &position)
    {
        if (auto error = solver::checkPosition(position))
            return fail("not a position of the board: " + *error);
        const solver::Solver &engine = solver();
        auto deadline = solver::Clock::time_point::max();
        if (m_options.timeout > 0)
            deadline = solver::Clock::now()
                + std::chrono::duration_cast<solver::Clock::duration>(
                           std::chrono::duration<double>(m_options.timeout));
        const solver::Result result = engine.solve(position, deadline);
        switch (result.status) {
        case solver::Result::Status::Solved:
            break;
        case solver::Result::Status::Stopped:
            std::cerr << "tremik-solve: stopped after " << secondsText(result.seconds) << " on "
                      << solver::formatPosition(position) << ": its solution needs at least "
                      << result.lowerBound << " moves\n";
            return kExitStopped;
        case solver::Result::Status::Malformed:
            return fail(result.error);
        case solver::Result::Status::Failed:
            std::cerr << "tremik-solve: internal error: the solution found for "
                      << solver::formatPosition(position) << " does not replay\n";
            return kExitFault;
        }
        if (m_options.porcelain) {
            std::cout << result.moves.size();
            if (!result.moves.empty())
                std::cout << ' ' << joined(result.moves);
            std::cout << '\n';
        } else {
            if (m_printed++ > 0)
                std::cout << '\n';
            char searched[160];
            std::snprintf(searched, sizeof searched,
                          "%llu positions in %.3f s (%.1f million a second)",
                          static_cast<unsigned long long>(result.nodes), result.seconds,
                          result.seconds > 0 ? double(result.nodes) / result.seconds / 1e6 : 0.0);
            std::cout << "Position: " << solver::formatPosition(position) << '\n'
                      << "Length:   " << result.moves.size()
                      << (result.moves.size() == 1 ? " move" : " moves") << " (shortest)\n"
                      << "Moves:    "
                      << (result.moves.empty() ? "none: already solved" : joined(result.moves))
                      << '\n'
                      << "Searched: " << searched << '\n';
        }
        std::cout.flush();
        return 0;
    }

private:
    // Built on the first well-formed position, so that bad input fails at once.
    const solver::Solver &solver()
    {
        if (!m_solver) {
            m_solver = std::make_unique<solver::Solver>(solver::defaultCacheDir());
            const solver::TableInfo &info = m_solver->tableInfo();
            if (!m_options.porcelain && info.source != solver::TableInfo::Source::Loaded) {
                std::cerr << "tremik-solve: built the search tables in "
                          << secondsText(info.seconds);
                if (info.source == solver::TableInfo::Source::Built)
                    std::cerr << ", kept in " << info.file.string();
                std::cerr << '\n';
            }
        }
        return *m_solver;
    }

    const Options &m_options;
    std::unique_ptr<solver::Solver> m_solver;
    int m_printed = 0;
};

int solveInput(Run &run)
{
    int status = 0;
    std::string line;
    for (int number = 1; std::getline(std::cin, line); ++number) {
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        const auto parsed = solver::parsePosition(line);
        if (const auto *error = std::get_if<std::string>(&parsed))
            return fail("line " + std::to_string(number) + ": " + *error);
        const int lineStatus = run.solve(std::get<solver::Position>(parsed));
        if (lineStatus == kExitMalformed)
            return fail("line " + std::to_string(number) + " is not a position of the board");
        status = std::max(status, lineStatus);
    }
    return status;
}

// The saved game as the game's Load reads it: from all zeros, each value that converts
// replaces its zero; the sixteen must then hold each piece once.
int solveIni(Run &run, const std::string &path)
{
    const std::optional<std::string> bytes = savegame::readFileBytes(path);
    if (!bytes)
        return fail("cannot read " + path);
    savegame::Pieces loaded{};
    savegame::readPieces(*bytes, loaded);
    bool empty = true;
    for (const std::int16_t value : loaded)
        empty = empty && value == -1;
    if (empty)
        return fail(path + " holds no saved game");
    solver::Position position{};
    for (int s = 0; s < solver::kSpots; ++s)
        position[s] = loaded[s];
    if (auto error = solver::checkPosition(position))
        return fail("the saved game in " + path + " is damaged: " + *error);
    return run.solve(position);
}

std::variant<Options, int> parseArguments(int argc, char **argv)
{
    Options options;
    auto setSource = [&](Options::Source source) {
        if (options.source != Options::Source::None)
            return false;
        options.source = source;
        return true;
    };
    const char *const twice = "give one position: numbers, --deal, --ini PATH or -";
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            std::cout << kHelp;
            return 0;
        } else if (argument == "--porcelain") {
            options.porcelain = true;
        } else if (argument == "--timeout") {
            if (i + 1 == argc)
                return fail("--timeout needs a number of seconds");
            try {
                std::size_t used = 0;
                options.timeout = std::stod(argv[++i], &used);
                if (used != std::string(argv[i]).size() || !(options.timeout > 0))
                    throw std::invalid_argument("");
            } catch (const std::exception &) {
                return fail(std::string("--timeout: \"") + argv[i]
                            + "\" is not a number of seconds");
            }
        } else if (argument == "--deal") {
            if (!setSource(Options::Source::Deal))
                return fail(twice);
        } else if (argument == "--ini") {
            if (i + 1 == argc)
                return fail("--ini needs the path of a saved game");
            if (!setSource(Options::Source::Ini))
                return fail(twice);
            options.iniPath = argv[++i];
        } else if (argument == "-") {
            if (!setSource(Options::Source::Input))
                return fail(twice);
        } else if (argument.size() > 1 && argument[0] == '-'
                   && !(argument[1] >= '0' && argument[1] <= '9')) {
            return fail("unknown option " + argument + " (see --help)");
        } else {
            if (options.source != Options::Source::None
                && options.source != Options::Source::Numbers)
                return fail(twice);
            options.source = Options::Source::Numbers;
            options.numbers += argument + ' ';
        }
    }
    if (options.source == Options::Source::None)
        return fail("no position given (see --help)");
    return options;
}
} // namespace

int main(int argc, char **argv)
{
    const auto parsed = parseArguments(argc, argv);
    if (const int *status = std::get_if<int>(&parsed))
        return *status;
    const Options &options = std::get<Options>(parsed);
    Run run(options);
    switch (options.source) {
    case Options::Source::Deal:
        return run.solve(solver::kDeal);
    case Options::Source::Ini:
        return solveIni(run, options.iniPath);
    case Options::Source::Input:
        return solveInput(run);
    case Options::Source::Numbers:
    case Options::Source::None:
        break;
    }
    const auto position = solver::parsePosition(options.numbers);
    if (const auto *error = std::get_if<std::string>(&position))
        return fail(*error);
    return run.solve(std::get<solver::Position>(position));
}
