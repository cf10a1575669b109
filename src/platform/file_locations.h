// platform/file_locations.h: where the game's files are: its own files in the program
// folder, and the saved game, which moves to the player's data folder when the
// program folder is read-only (an installed copy).
#pragma once

#include <QString>

namespace platform {

// A file in the program folder (see Desktop::programFolder), as a path with "/"
// separators: programFile("SOUND/CLICK.WAV"). name is relative to that folder.
// Nothing is checked; the file may be missing.
QString programFile(const QString &name);

// True when the player can make files in folder. Like the saved-game writer, a
// folder whose owner may not write counts as read-only also for root, who could
// otherwise write anywhere.
bool isWritableFolder(const QString &folder);

// The game's folder among the player's data: $XDG_DATA_HOME/tremik, or
// $HOME/.local/share/tremik when XDG_DATA_HOME is unset, empty or not absolute.
// The folder may not exist yet.
QString dataFolder();

// A file the player writes, such as the saved game: name in the program folder
// whenever the player can write there, else name in dataFolder(). Reading and
// writing both ask here, so they find the same file. The answer follows the
// folders' permissions and the environment at the time of the call.
QString playerFile(const QString &name);

// Makes the folder that holds path, with its parents, when it is missing. Returns
// false when it cannot be made; writing the file there then fails as usual.
bool makeFolderFor(const QString &path);

} // namespace platform
