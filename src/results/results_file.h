// results/results_file.h: the best results, kept in results.conf: a QSettings-style INI file
// with a group for each kind of game ([deal], [easy], [medium], [hard], [loaded]). Written
// so that no result is ever lost: each win is merged into the file as it is on disk at the
// time, under a lock, and the file is replaced in one step. Qt Core only.
#pragma once

#include <QString>

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace results {
enum class Kind { Deal, Easy, Medium, Hard, Loaded };
inline constexpr std::array<Kind, 5> kKinds = {Kind::Deal, Kind::Easy, Kind::Medium,
                                               Kind::Hard, Kind::Loaded};
// The file's group for kind: "deal", "easy", ...
const char *groupName(Kind kind);

inline constexpr qint64 kMaxFileBytes = 64 * 1024;  // larger is damaged

// One group of the file. par is the shortest length from the game's start, 0 when it was
// not known; seconds run from the game's first move to the win. A best exists when
// bestPar is above 0.
struct Tally {
    int won = 0;            // games won by the player
    int solvedByGame = 0;   // wins where Solve played the last move
    int bestMoves = 0, bestPar = 0, bestHints = 0, bestSeconds = 0;
    int lastMoves = 0, lastPar = 0, lastHints = 0, lastSeconds = 0;
    bool hasBest() const { return bestPar > 0; }
    bool operator==(const Tally &) const = default;
};
using Tallies = std::array<Tally, kKinds.size()>;
inline Tally &tallyOf(Tallies &tallies, Kind kind) { return tallies[std::size_t(kind)]; }
inline const Tally &tallyOf(const Tallies &tallies, Kind kind)
{
    return tallies[std::size_t(kind)];
}

struct Win {
    Kind kind = Kind::Deal;
    int moves = 0, par = 0, hints = 0, seconds = 0;
    bool lastByGame = false;  // Solve played the last move: the game's win, not the player's
    bool helped = false;      // a move Solve played is on the path to the win
};

// Adds a win to its group; returns true when it is the group's new best.
// - A win of the game's (lastByGame) counts in solvedByGame only.
// - Every other win counts in won and sets last*.
// - It is the best when par is known, Solve played none of its moves, and it has fewer
//   moves over par than the best so far; a tie goes to fewer hints, then less time.
bool addWin(Tally &tally, const Win &win);

// The file's text and back. parse() gives nothing for a damaged text: a line that is no
// group, key=value, comment or blank, or one of our keys whose value is not a whole number
// from 0 to 999999999. Unknown groups and keys are allowed, and kept by merge().
std::optional<Tallies> parse(std::string_view text);
// The text to write: text (a parsed file's, or empty) with our groups' keys set to tallies.
// Other groups, keys and comments stay as they were.
std::string merge(std::string_view text, const Tallies &tallies);

enum class FileState {
    Read,       // the file was read and parsed
    NotFound,   // no file yet: every tally is zero
    Damaged,    // damaged, larger than kMaxFileBytes, or no regular file
    Unreadable, // a regular file that could not be read
};
struct ReadOutcome {
    FileState state = FileState::NotFound;
    Tallies tallies{};
};
// Reads the file as it stands, touching nothing.
ReadOutcome readResults(const QString &path);

struct RecordOutcome {
    bool saved = false;     // the win is in the file
    bool newBest = false;   // it is its group's new best
    Tally tally;            // the group as written (or as it would have been)
    QString setAside;       // where a damaged file was moved, when one was
};
// Counts one win in the file at path: makes its folder, takes the lock, reads the file,
// adds the win and replaces the file, every step checked. A damaged file is renamed aside
// to path + ".damaged" (".damaged.2" and on when that exists: an earlier one is never
// overwritten), one line says so on standard error, and a new file starts. When anything
// fails, saved is false and the file is as it was.
RecordOutcome recordWin(const QString &path, const Win &win);
} // namespace results
