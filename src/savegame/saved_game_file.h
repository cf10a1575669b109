// savegame/saved_game_file.h: tremik.ini on disk: the load that the game and
// tremik-solve --ini share, and the atomic save. Plain C++; paths are the system's bytes.
#pragma once

#include "savegame/saved_game.h"

#include <string>

namespace savegame {
// Reads the file at path and decides by savedGameFromText. Before that: nothing at the
// path is NoSavedGame; a folder, a FIFO, a device, a file that does not open or read is
// Unreadable; a regular file of more than kMaxFileBytes is TooLarge, and is never read
// past that. Never waits on a FIFO. loaded is set to sixteen 0 first, on every outcome.
LoadOutcome loadSavedGame(const std::string &path, engine::Position &loaded);

// Sets the sixteen keys (see withPieces) in the file at path, creating it when it is
// missing. The whole new text replaces the old file in one step (see replaceFile), so a
// crash or a full disk leaves either the old file or the new one, never half of each.
// Returns false when nothing was written: the path is not a regular file, the file
// cannot be read or is larger than kMaxFileBytes, the folder takes no new files, a
// write, the flush to disk or the rename fails, or the file is marked read-only (also
// for root, who could otherwise replace it). On false the old file is untouched.
bool writeSavedGame(const std::string &path, const engine::Position &pieces);
} // namespace savegame
