// results/results_file.cpp: the tallies, the file's text, and the locked read-merge-write.
#include "results/results_file.h"

#include "savegame/file_layer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <vector>

namespace results {
namespace {
// The largest value a count may reach, and also the largest nine-digit number, which is the
// longest that wholeNumber accepts. addWin stops its counters here, so every value written can be
// parsed again.
constexpr int kMaxValue = 999999999;
constexpr int kLockWaitMs = 10000;  // another game writing takes milliseconds

// Our keys, in the order they are written, with the tally's field for each.
struct Key {
    const char *name;
    int Tally::*field;
};
// merge writes the keys in this order. Each key holds a pointer to its Tally member, so parse and
// merge can read and set fields through one table instead of a switch.
constexpr Key kKeys[] = {
    {"won", &Tally::won},
    {"solved_by_game", &Tally::solvedByGame},
    {"best_moves", &Tally::bestMoves},
    {"best_par", &Tally::bestPar},
    {"best_hints", &Tally::bestHints},
    {"best_seconds", &Tally::bestSeconds},
    {"last_moves", &Tally::lastMoves},
    {"last_par", &Tally::lastPar},
    {"last_hints", &Tally::lastHints},
    {"last_seconds", &Tally::lastSeconds},
};

// Takes spaces, tabs and carriage returns off both ends, so a file with CRLF line endings reads
// like one with LF. linesOf has already removed the '\n'.
std::string_view trimmed(std::string_view s)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::optional<Kind> kindNamed(std::string_view group)
{
    for (Kind kind : kKinds)
        if (group == groupName(kind))
            return kind;
    return std::nullopt;
}

const Key *keyNamed(std::string_view name)
{
    for (const Key &key : kKeys)
        if (name == key.name)
            return &key;
    return nullptr;
}

// Accepts only 1 to 9 ASCII digits: no sign, no spaces. With nine digits at most, value * 10 never
// overflows an int. "007" gives 7, while "-1" and "1e3" give nothing.
std::optional<int> wholeNumber(std::string_view text)
{
    if (text.empty() || text.size() > 9)
        return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// One line of the file, as the parser sees it.
struct Line {
    enum class Type { Blank, Comment, Group, Value, Damaged } type = Type::Damaged;
    std::string_view group;  // for Group
    std::string_view key, value;  // for Value
};

// Whatever matches no case stays Damaged. That covers "[]", "[deal", "=5" (an empty key) and any
// text without '='. Spaces inside brackets are kept, so "[ deal ]" names " deal ", which is no
// kind of ours.
Line classify(std::string_view raw)
{
    Line line;
    const std::string_view text = trimmed(raw);
    if (text.empty()) {
        line.type = Line::Type::Blank;
    } else if (text.front() == ';' || text.front() == '#') {
        line.type = Line::Type::Comment;
    } else if (text.front() == '[') {
        if (text.back() == ']' && text.size() > 2) {
            line.type = Line::Type::Group;
            line.group = text.substr(1, text.size() - 2);
        }
    } else if (const std::size_t eq = text.find('='); eq != std::string_view::npos) {
        line.key = trimmed(text.substr(0, eq));
        line.value = trimmed(text.substr(eq + 1));
        if (!line.key.empty())
            line.type = Line::Type::Value;
    }
    return line;
}

// "a\n\nb" gives "a", "", "b". A final newline adds no empty last line, because the loop ends once
// text is empty, and empty text gives no lines.
std::vector<std::string_view> linesOf(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// Moves the damaged file out of the way without replacing anything already there.
QString setAside(const QString &path)
{
    const QByteArray from = QFile::encodeName(path);
    // Tries path.damaged, then path.damaged.2 up to path.damaged.99. With RENAME_NOREPLACE, a name
    // already taken fails with EEXIST rather than being overwritten. An empty result means nothing
    // was moved.
    for (int n = 1; n <= 99; ++n) {
        const QString aside = path + QStringLiteral(".damaged")
                              + (n == 1 ? QString() : QStringLiteral(".%1").arg(n));
        const QByteArray to = QFile::encodeName(aside);
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE)
            == 0)
            return aside;
        if (errno == EEXIST)
            continue;
        // A file system that cannot promise not to replace: look first. The lock keeps
        // other games out meanwhile.
        struct stat there {};
        // Only reached when renameat2 is refused as unsupported. The later errno test reads
        // lstat's error, so a plain rename follows only when nothing at all, not even a link, has
        // that name.
        if ((errno == EINVAL || errno == ENOSYS) && ::lstat(to.constData(), &there) != 0
            && errno == ENOENT && ::rename(from.constData(), to.constData()) == 0)
            return aside;
        return QString();
    }
    return QString();
}
} // namespace

const char *groupName(Kind kind)
{
    switch (kind) {
    case Kind::Deal: return "deal";
    case Kind::Easy: return "easy";
    case Kind::Medium: return "medium";
    case Kind::Hard: return "hard";
    case Kind::Loaded: return "loaded";
    }
    return "";
}

// Example: a best of 30 moves at par 25 (5 over) loses to 28 at par 24 (4 over). With the same
// amount over par, fewer hints win; with those equal too, only strictly fewer seconds win. A
// game's win returns before any last* field is touched.
bool addWin(Tally &tally, const Win &win)
{
    if (win.lastByGame) {
        tally.solvedByGame = std::min(tally.solvedByGame + 1, kMaxValue);
        return false;
    }
    tally.won = std::min(tally.won + 1, kMaxValue);
    tally.lastMoves = win.moves;
    tally.lastPar = win.par;
    tally.lastHints = win.hints;
    tally.lastSeconds = win.seconds;
    if (win.par <= 0 || win.helped)
        return false;
    if (tally.hasBest()) {
        // Without a best yet, the first win with a known par and no help becomes the best.
        const int over = win.moves - win.par, bestOver = tally.bestMoves - tally.bestPar;
        if (over != bestOver) {
            if (over > bestOver)
                return false;
        } else if (win.hints != tally.bestHints) {
            if (win.hints > tally.bestHints)
                return false;
        } else if (win.seconds >= tally.bestSeconds) {
            return false;
        }
    }
    tally.bestMoves = win.moves;
    tally.bestPar = win.par;
    tally.bestHints = win.hints;
    tally.bestSeconds = win.seconds;
    return true;
}

// A NUL anywhere makes the file damaged. Keys before any group, under unknown groups or unknown to
// us are skipped without checking their values. A repeated key or group overwrites earlier values,
// and keys that are missing stay 0.
std::optional<Tallies> parse(std::string_view text)
{
    if (text.find('\0') != std::string_view::npos)
        return std::nullopt;
    Tallies tallies{};
    std::optional<Kind> kind;
    for (std::string_view raw : linesOf(text)) {
        const Line line = classify(raw);
        switch (line.type) {
        case Line::Type::Damaged:
            return std::nullopt;
        case Line::Type::Blank:
        case Line::Type::Comment:
            break;
        case Line::Type::Group:
            // An unknown group sets kind to nothing, so keys are ignored until the next group of
            // ours.
            kind = kindNamed(line.group);
            break;
        case Line::Type::Value:
            if (const Key *key = kind ? keyNamed(line.key) : nullptr) {
                const std::optional<int> value = wholeNumber(line.value);
                if (!value)
                    return std::nullopt;
                tallyOf(tallies, *kind).*(key->field) = *value;
            }
            break;
        }
    }
    return tallies;
}

// Section 0 holds the lines before the first group. Our keys are dropped from every group of ours,
// groups we lack are added at the end, and the keys are written once, after the other lines of the
// first group of each name. Example: empty text gives the five groups, each with all ten keys,
// with a blank line between groups.
std::string merge(std::string_view text, const Tallies &tallies)
{
    // The file as sections: what comes before the first group, then each group's lines.
    struct Section {
        std::string header;
        std::vector<std::string> lines;
    };
    std::vector<Section> sections(1);
    for (std::string_view raw : linesOf(text)) {
        const Line line = classify(raw);
        if (line.type == Line::Type::Group) {
            sections.push_back({std::string(trimmed(raw)), {}});
            continue;
        }
        // Our keys are written afresh below.
        const bool ours = line.type == Line::Type::Value && sections.size() > 1
                          && kindNamed(classify(sections.back().header).group)
                          && keyNamed(line.key);
        if (!ours)
            sections.back().lines.emplace_back(trimmed(raw));
    }
    for (Kind kind : kKinds) {
        bool present = false;
        for (std::size_t i = 1; i < sections.size(); ++i)
            present = present || classify(sections[i].header).group == groupName(kind);
        if (!present)
            sections.push_back({std::string("[") + groupName(kind) + "]", {}});
    }
    std::string out;
    std::array<bool, kKinds.size()> written{};
    for (Section &section : sections) {
        // Blank lines at the end of a section are dropped; the single '\n' added before the next
        // header puts back exactly one.
        while (!section.lines.empty() && section.lines.back().empty())
            section.lines.pop_back();
        // A preamble with nothing in it is skipped, so the output does not begin with a blank
        // line.
        if (section.header.empty() && section.lines.empty())
            continue;
        if (!out.empty())
            out += '\n';
        if (!section.header.empty())
            out += section.header + '\n';
        for (const std::string &line : section.lines)
            out += line + '\n';
        // Our keys go into the first of our groups of each name.
        const std::optional<Kind> kind =
            section.header.empty() ? std::nullopt : kindNamed(classify(section.header).group);
        if (!kind || written[std::size_t(*kind)])
            continue;
        written[std::size_t(*kind)] = true;
        for (const Key &key : kKeys)
            out += std::string(key.name) + '=' + std::to_string(tallyOf(tallies, *kind).*(key.field))
                   + '\n';
    }
    return out;
}

namespace {
struct Reading {
    FileState state = FileState::NotFound;
    savegame::FileRead read;
    Tallies tallies{};
};

// Tallies stay zero unless the file parsed. The read is kept so that recordWin can give the new
// file the old one's mode and owner.
Reading readFile(const QString &path)
{
    Reading r;
    const std::string name = QFile::encodeName(path).toStdString();
    r.read = savegame::readSmallFile(name, std::size_t(kMaxFileBytes));
    switch (r.read.status) {
    case savegame::ReadStatus::NotFound:
        r.state = FileState::NotFound;
        break;
    case savegame::ReadStatus::TooLarge:
        r.state = FileState::Damaged;
        break;
    case savegame::ReadStatus::Unreadable: {
        // Something that is there but no regular file (a folder, a FIFO) is no results file
        // of ours; a regular file we may not read is the player's business.
        struct stat status {};
        r.state = ::stat(name.c_str(), &status) == 0 && !S_ISREG(status.st_mode)
                      ? FileState::Damaged
                      : FileState::Unreadable;
        break;
    }
    case savegame::ReadStatus::Read:
        if (const std::optional<Tallies> tallies = parse(r.read.bytes)) {
            r.state = FileState::Read;
            r.tallies = *tallies;
        } else {
            r.state = FileState::Damaged;
        }
        break;
    }
    return r;
}
} // namespace

ReadOutcome readResults(const QString &path)
{
    const Reading r = readFile(path);
    return {r.state, r.tallies};
}

// The file is read after the lock is taken, so a win that another game wrote meanwhile is merged
// and not lost. QLockFile unlocks when lock goes out of scope. Every early return leaves saved
// false.
RecordOutcome recordWin(const QString &path, const Win &win)
{
    RecordOutcome outcome;
    if (!QDir().mkpath(QFileInfo(path).path()))
        return outcome;
    // Two games that win at once each add their win to what the other wrote.
    QLockFile lock(path + QStringLiteral(".lock"));
    if (!lock.tryLock(kLockWaitMs))
        return outcome;
    Reading r = readFile(path);
    std::string text;
    switch (r.state) {
    case FileState::Unreadable:
        // A regular file that cannot be read is left untouched, not replaced.
        return outcome;
    case FileState::Damaged:
        // The damaged file is moved aside before anything is written, so its contents survive.
        // When that fails, nothing is written.
        outcome.setAside = setAside(path);
        if (outcome.setAside.isEmpty())
            return outcome;
        std::fprintf(stderr, "tremik: %s was damaged; it is kept as %s and a new one starts\n",
                     qPrintable(path), qPrintable(outcome.setAside));
        r.tallies = {};
        break;
    case FileState::Read:
        // Only a file that was read keeps its text, with unknown groups and comments. A missing or
        // set-aside file starts from empty text.
        text = r.read.bytes;
        break;
    case FileState::NotFound:
        break;
    }
    Tally &tally = tallyOf(r.tallies, win.kind);
    outcome.newBest = addWin(tally, win);
    outcome.tally = tally;
    // The earlier read is passed only when the file was read. A new file, or one started after a
    // set-aside, gets the default mode.
    outcome.saved = savegame::replaceFile(QFile::encodeName(path).toStdString(),
                                          merge(text, r.tallies),
                                          r.state == FileState::Read ? &r.read : nullptr);
    return outcome;
}
} // namespace results
