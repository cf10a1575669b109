// options/options.h: the player's options, kept in tremik.conf among the player's settings
// and never in the saved game. Read once at start-up, written whenever one changes.
#pragma once

#include <QString>

#include <cstdint>

namespace options {
// How large the board window is drawn: 100, 150 and 200 per cent of its own size.
enum class BoardSize { Normal, Large, Huge };
constexpr double scaleOf(BoardSize size)
{
    return size == BoardSize::Huge ? 2.0 : size == BoardSize::Large ? 1.5 : 1.0;
}

struct Options {
    bool sound = true;          // the click and the applause
    bool animate = true;        // pieces slide rather than jump
    bool showMoveCount = true;  // the plate in the board's corner
    bool showDistance = false;  // the plate adds the shortest number of moves left
    BoardSize boardSize = BoardSize::Normal;
    bool operator==(const Options &) const = default;
};

// A file of ours is a few lines; anything past this is not one, and is neither read nor
// rewritten.
constexpr std::int64_t kMaxFileBytes = 64 * 1024;

// $XDG_CONFIG_HOME/tremik/tremik.conf, or $HOME/.config/tremik/tremik.conf when
// XDG_CONFIG_HOME is unset, empty or not an absolute path.
QString filePath();

enum class FileState {
    Read,      // a regular file of ours: its values, the defaults for any it lacks
    Missing,   // no file yet: the defaults, and the first change makes it
    Damaged,   // not an INI file we can read: the defaults; a change replaces it
    Unusable,  // a folder, a FIFO, a device, too large or unreadable: the defaults, and
               // the file is left alone
};

struct ReadResult {
    Options options;
    FileState state = FileState::Missing;
};

// Never waits on a FIFO or reads more than kMaxFileBytes. Unknown keys are ignored, and
// a value that is not true or false (or for the board size normal, large or huge) counts
// as missing.
ReadResult read(const QString &path);

// Writes every option into path, keeping the other keys the file has (those of a newer
// version, say), and makes the folder if need be. False when it could not be written.
bool write(const QString &path, const Options &options);
} // namespace options
