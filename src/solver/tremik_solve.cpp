// solver/tremik_solve.cpp: tremik-solve, the shortest solution of a position from the command line.
#include "platform/regular_file.h"
#include "savegame/ini_file.h"
#include "savegame/saved_game_file.h"
#include "solver/numbered_deal.h"
#include "solver/position_text.h"
#include "solver/solver.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>
#include <variant>

namespace {
constexpr int kExitStopped = 1;
constexpr int kExitMalformed = 2;
constexpr int kExitFault = 3;

// A line of standard input longer than this is no position, and is not read further.
constexpr std::size_t kMaxLineBytes = 4096;

constexpr const char *kHelp = R"(Usage: tremik-solve [OPTIONS] [--] P0 P1 ... P15
       tremik-solve [OPTIONS] --deal
       tremik-solve [OPTIONS] --ini PATH
       tremik-solve [OPTIONS] --number DIFFICULTY N
       tremik-solve [OPTIONS] -

Prints a shortest solution of a Tremik board: the number of moves, the moves, and how
many positions the search looked at in how much time.

A position is sixteen numbers, the pieces on spots 0 to 15: spot 0 is the hub, spots 1
to 15 run clockwise round the ring from the top, and 0 is the blank. The solved board is
0 1 2 ... 15. A move is named by the spot whose piece slides into the blank.

  P0 ... P15      solve this position
  --deal          solve the game's deal: 15 1 2 3 4 5 6 7 8 9 10 11 12 13 14 0
  --ini PATH      solve the game saved in PATH (a tremik.ini file)
  --number DIFFICULTY N
                  solve the game's deal number N (1 to 999999) of DIFFICULTY (easy,
                  medium or hard), as File > New Game by Number deals it
  -               solve each line of standard input (sixteen numbers a line, at most
                  4096 bytes; blank lines are skipped)
  --porcelain     print only one line per position: the length, then the moves,
                  separated by blanks
  --timeout SECS  give up on a position after SECS seconds, saying how many moves
                  its solution needs at least (inf or a huge number: no limit)
  --              end of the options: what follows is a position
  --help          show this text

The search tables (@SIZE@) are read from the program's own folder, where the
build and the package put them:
  @HERE@
When they are not there, they are read from $XDG_CACHE_HOME/tremik (else
~/.cache/tremik), or built there on first use, in a few seconds.

Exit status: 0 when every position was solved, 1 when the time ran out on one,
2 for a malformed position, file or command line, or input or output that cannot
be read or written, 3 for a fault of the solver.
)";

// The tables' size as the help and the manual page give it.
std::string tableSizeText()
{
    std::size_t bytes = 0;
    for (const std::size_t table : solver::heuristicTableBytes())
        bytes += table;
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MiB", double(bytes) / (1024.0 * 1024.0));
    return text;
}

std::string helpText()
{
    std::string text = kHelp;
    const auto put = [&text](std::string_view mark, const std::string &value) {
        const std::size_t at = text.find(mark);
        if (at != std::string::npos)
            text.replace(at, mark.size(), value);
    };
    put("@SIZE@", tableSizeText());
    const std::filesystem::path here = solver::programDir();
    put("@HERE@", here.empty() ? std::string("unknown") : here.string());
    return text;
}

struct Options {
    bool porcelain = false;
    double timeout = 0;  // none
    enum class Source { None, Numbers, Deal, Ini, Input, Number } source = Source::None;
    std::string numbers;
    std::string iniPath;
    solver::Difficulty difficulty = solver::Difficulty::Easy;
    std::uint32_t dealNumber = 0;
};

// Well-formed UTF-8 passes; every other byte that a terminal could act on is shown as \xNN:
// C0 controls, DEL, C1 controls (U+0080 to U+009F) and bytes outside well-formed UTF-8.
std::string escaped(std::string_view text)
{
    std::string out;
    const auto hex = [&out](unsigned char byte) {
        char code[5];
        std::snprintf(code, sizeof code, "\\x%02x", byte);
        out += code;
    };
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x20 && byte < 0x7f) {
            out += char(byte);
            ++i;
            continue;
        }
        const std::size_t length = byte >= 0xc2 && byte <= 0xdf ? 2
                                   : byte >= 0xe0 && byte <= 0xef ? 3
                                   : byte >= 0xf0 && byte <= 0xf4 ? 4
                                                                  : 0;
        bool whole = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; whole && k < length; ++k)
            whole = (static_cast<unsigned char>(text[i + k]) & 0xc0) == 0x80;
        // U+0080..U+009F: C2 80 to C2 9F.
        if (whole && byte == 0xc2 && static_cast<unsigned char>(text[i + 1]) < 0xa0)
            whole = false;
        if (whole) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            hex(byte);
            ++i;
        }
    }
    return out;
}

int fail(const std::string &message)
{
    std::cerr << "tremik-solve: " << escaped(message) << '\n';
    return kExitMalformed;
}

// A timeout: a number of seconds above 0, "inf" included. Not a number, 0, a negative
// number or text after the number is not one.
bool parseTimeout(const char *text, double &seconds)
{
    char *end = nullptr;
    errno = 0;
    const double value = std::strtod(text, &end);
    if (end == text || *end != '\0' || std::isnan(value) || !(value > 0))
        return false;
    seconds = value;  // an overflow to infinity is as good as any huge number
    return true;
}

// The deadline seconds from now, or none at all. A timeout past what the clock can hold
// (1e10 s, inf) means no limit: added as it is, it would overflow and stop at once.
solver::Clock::time_point deadlineAfter(double seconds)
{
    const solver::Clock::time_point now = solver::Clock::now();
    const std::chrono::duration<double> left = solver::Clock::time_point::max() - now;
    // Half the room left keeps the rounding of the conversion well clear of the end.
    if (!(seconds > 0) || !(seconds < left.count() / 2))
        return solver::Clock::time_point::max();
    return now + std::chrono::duration_cast<solver::Clock::duration>(
                     std::chrono::duration<double>(seconds));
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
        const solver::Clock::time_point deadline = deadlineAfter(m_options.timeout);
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
        case solver::Result::Status::Longer:  // only with a limit, which is never set here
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

    // The numbered deal, found as the game finds it, then solved.
    int solveNumber(solver::Difficulty difficulty, std::uint32_t number)
    {
        const std::optional<solver::NumberedDeal> deal =
            solver::numberedDeal(solver(), difficulty, number);
        if (!deal) {
            std::cerr << "tremik-solve: internal error: no deal for number " << number << '\n';
            return kExitFault;
        }
        if (!m_options.porcelain)
            std::cout << "Deal:     " << solver::difficultyName(difficulty) << ' ' << number
                      << '\n';
        return solve(deal->position);
    }

private:
    // Built on the first well-formed position, so that bad input fails at once.
    const solver::Solver &solver()
    {
        if (!m_solver) {
            m_solver = std::make_unique<solver::Solver>(solver::programDir(),
                                                        solver::defaultCacheDir());
            const solver::TableInfo &info = m_solver->tableInfo();
            if (!m_options.porcelain && info.source != solver::TableInfo::Source::Loaded) {
                std::cerr << "tremik-solve: built the search tables in "
                          << secondsText(info.seconds);
                if (info.source == solver::TableInfo::Source::Built)
                    std::cerr << ", kept in " << info.file.string();
                std::cerr << '\n';
            }
            // Said even with --porcelain, which only keeps standard output plain: every
            // run will pay the build again until the folder is fixed. The solver is
            // built once a run, so this comes once, however many positions follow.
            if (info.source == solver::TableInfo::Source::BuiltNotSaved) {
                const std::string where = info.file.empty()
                    ? std::string("no cache folder is known (set XDG_CACHE_HOME or HOME)")
                    : info.file.parent_path().string() + " cannot be written";
                std::cerr << "tremik-solve: the search tables could not be kept: " << where
                          << "; they will be built again next time\n";
            }
        }
        return *m_solver;
    }

    const Options &m_options;
    std::unique_ptr<solver::Solver> m_solver;
    int m_printed = 0;
};

enum class LineRead { Line, End, TooLong, Failed };

// The next line of in, without its end. A line longer than kMaxLineBytes is not read past
// that, so no input can make the line grow without end.
LineRead readLine(std::FILE *in, std::string &line)
{
    line.clear();
    for (;;) {
        const int c = std::getc(in);
        if (c == EOF)
            return std::ferror(in) ? LineRead::Failed : line.empty() ? LineRead::End : LineRead::Line;
        if (c == '\n')
            return LineRead::Line;
        if (line.size() == kMaxLineBytes)
            return LineRead::TooLong;
        line += char(c);
    }
}

int solveInput(Run &run)
{
    int status = 0;
    std::string line;
    line.reserve(kMaxLineBytes);
    for (int number = 1;; ++number) {
        const LineRead read = readLine(stdin, line);
        if (read == LineRead::End)
            break;
        if (read == LineRead::Failed)
            return fail(std::string("cannot read standard input: ") + std::strerror(errno));
        if (read == LineRead::TooLong)
            return fail("line " + std::to_string(number) + ": longer than "
                        + std::to_string(kMaxLineBytes) + " bytes");
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        const auto parsed = solver::parsePosition(line);
        if (const auto *error = std::get_if<std::string>(&parsed))
            return fail("line " + std::to_string(number) + ": " + *error);
        const int lineStatus = run.solve(std::get<solver::Position>(parsed));
        if (lineStatus == kExitMalformed)
            return fail("line " + std::to_string(number) + " is not a position of the board");
        status = std::max(status, lineStatus);
        if (!std::cout)
            return status;  // main says that the output failed
    }
    return status;
}

// True when the file's [Location] section holds at least one of the sixteen keys: a saved
// game, whole or damaged. Any other text (another program's file, an empty one) is none.
bool holdsSavedGameKeys(const std::string &path)
{
    const platform::RegularFile file = platform::openRegularFile(path.c_str(), O_RDONLY);
    if (file.error != platform::OpenError::None)
        return false;
    std::string text(savegame::kMaxFileBytes, '\0');
    std::size_t size = 0;
    while (size < text.size()) {
        const ssize_t got = ::read(file.fd, text.data() + size, text.size() - size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        size += std::size_t(got);
    }
    ::close(file.fd);
    text.resize(size);
    std::string_view body = text;
    if (body.starts_with(savegame::kByteOrderMark))
        body.remove_prefix(savegame::kByteOrderMark.size());
    std::array<std::string, solver::kSpots> names;
    std::array<std::string_view, solver::kSpots> keys;
    for (int spot = 0; spot < solver::kSpots; ++spot)
        keys[std::size_t(spot)] = names[std::size_t(spot)] = savegame::pieceKey(spot);
    for (const std::optional<std::string> &value : savegame::iniValues(body, savegame::kSection, keys)) {
        if (value)
            return true;
    }
    return false;
}

// The saved game as the game's Load reads it, by the game's own rules.
int solveIni(Run &run, const std::string &path)
{
    engine::Position loaded{};
    switch (savegame::loadSavedGame(path, loaded)) {
    case savegame::LoadOutcome::NoSavedGame:
        return fail("no saved game in " + path);
    case savegame::LoadOutcome::Unreadable:
        return fail("cannot read " + path + " (not a readable file)");
    case savegame::LoadOutcome::TooLarge:
        return fail("the saved game in " + path + " is damaged: larger than "
                    + std::to_string(savegame::kMaxFileBytes) + " bytes");
    case savegame::LoadOutcome::Damaged:
        // The game's Load reads a file without a single key as sixteen 0: damaged. Here
        // the file is named on purpose, so say what it is: no saved game at all.
        if (!holdsSavedGameKeys(path))
            return fail("no saved game in " + path);
        break;
    case savegame::LoadOutcome::Loaded:
        break;
    }
    solver::Position position{};
    for (int s = 0; s < solver::kSpots; ++s)
        position[s] = loaded[s];
    // Damaged says why: checkPosition names the piece that is twice or out of range.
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
    const char *const twice =
        "give one position: numbers, --deal, --ini PATH, --number DIFFICULTY N or -";
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (optionsEnded && argument != "-") {
            // After "--" every word is a number of the position, "-5" included.
            if (options.source != Options::Source::None
                && options.source != Options::Source::Numbers)
                return fail(twice);
            options.source = Options::Source::Numbers;
            options.numbers += argument + ' ';
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
            std::cout << helpText();
            return 0;
        } else if (argument == "--porcelain") {
            options.porcelain = true;
        } else if (argument == "--timeout") {
            if (i + 1 == argc)
                return fail("--timeout needs a number of seconds");
            const char *text = argv[++i];
            if (!parseTimeout(text, options.timeout))
                return fail(std::string("--timeout: \"") + text
                            + "\" is not a number of seconds");
        } else if (argument == "--deal") {
            if (!setSource(Options::Source::Deal))
                return fail(twice);
        } else if (argument == "--ini") {
            if (i + 1 == argc)
                return fail("--ini needs the path of a saved game");
            if (!setSource(Options::Source::Ini))
                return fail(twice);
            options.iniPath = argv[++i];
        } else if (argument == "--number") {
            if (i + 2 >= argc)
                return fail("--number needs a difficulty and a number");
            if (!setSource(Options::Source::Number))
                return fail(twice);
            const std::string name = argv[++i];
            const std::optional<solver::Difficulty> difficulty = solver::difficultyNamed(name);
            if (!difficulty)
                return fail("--number: \"" + name + "\" is no difficulty (easy, medium, hard)");
            options.difficulty = *difficulty;
            const std::string digits = argv[++i];
            // Digits only, at most six: no sign, no blanks, no base prefix.
            const bool plain = !digits.empty() && digits.size() <= 6
                && digits.find_first_not_of("0123456789") == std::string::npos;
            const unsigned long number = plain ? std::stoul(digits) : 0;
            if (number < solver::kFirstDealNumber || number > solver::kLastDealNumber)
                return fail("--number: \"" + digits + "\" is no deal number (1 to 999999)");
            options.dealNumber = std::uint32_t(number);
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

// A standard stream closed by the caller must stay an error: were its number free, the
// first file we open (the cache) would take it, and the output would go there.
void keepStandardStreamsTaken()
{
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The other direction of /dev/null, so using the stream still fails.
        const int reopened = ::open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
        if (reopened >= 0 && reopened != fd) {
            ::dup2(reopened, fd);
            ::close(reopened);
        }
    }
}

int solveAsAsked(int argc, char **argv)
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
    case Options::Source::Number:
        return run.solveNumber(options.difficulty, options.dealNumber);
    case Options::Source::Numbers:
    case Options::Source::None:
        break;
    }
    const auto position = solver::parsePosition(options.numbers);
    if (const auto *error = std::get_if<std::string>(&position))
        return fail(*error);
    return run.solve(std::get<solver::Position>(position));
}
} // namespace

int main(int argc, char **argv)
{
    keepStandardStreamsTaken();
    const int status = solveAsAsked(argc, argv);
    // The answers are the point: output that did not arrive is a failure, never a 0.
    std::cout.flush();
    if (!std::cout || std::fflush(stdout) != 0 || std::ferror(stdout))
        return fail(std::string("cannot write the output: ") + std::strerror(errno));
    return status;
}
