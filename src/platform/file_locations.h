// platform/file_locations.h: where the game's files are: its own files in the program
// folder, and the saved game, which goes to the player's data folder in an installed copy
// or when the program folder is read-only.
#pragma once

#include "platform/regular_file.h"

#include <QString>

namespace platform {

// The file the install rules put into the program folder, and only they: a folder that
// holds it is an installed copy, which the game never writes into, for any player, root
// included. A program folder from a build has none.
inline constexpr char kInstalledMarker[] = "installed-copy.txt";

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

// True when the program folder holds kInstalledMarker as a regular file. Asked afresh at
// each call.
bool isInstalledCopy();

// Whether a reader of the program's own files (a help page, the click sound) may create
// one that is missing, as opening for byte access does: in a build, yes; in an installed
// copy, never.
MissingFile missingProgramFiles();

// A file the player writes, such as the saved game: name in dataFolder() in an installed
// copy; otherwise name in the program folder whenever the player can write there, else in
// dataFolder(). Reading and writing both ask here, so they find the same file. The answer
// follows the marker, the folders' permissions and the environment at the time of the call.
QString playerFile(const QString &name);

// Makes the folder that holds path, with its parents, when it is missing. Returns
// false when it cannot be made; writing the file there then fails as usual.
bool makeFolderFor(const QString &path);

} // namespace platform
