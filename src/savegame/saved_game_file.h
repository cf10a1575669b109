// savegame/saved_game_file.h: tremik.ini on disk: the existence test, the atomic
// save and the read.
#pragma once

#include "savegame/saved_game.h"

#include <QString>

namespace savegame {
enum class FileCheck {
    Exists,      // present and opens for reading
    NotFound,    // nothing at the path
    Unreadable,  // present but does not open for reading (no permission, a folder)
};

// Opens the file for reading and closes it again; nothing is read.
FileCheck checkFile(const QString &path);

// Sets the sixteen keys (see withPieces) in the file at path, creating it when it
// is missing. The whole new text goes to a temporary file in the same folder that
// then replaces the old one, so a crash or a full disk leaves either the old file
// or the new one, never half of each. Returns false when nothing was written: the
// folder takes no new files, the disk is full, the file cannot be read, or the file
// is marked read-only (also for root, who could otherwise replace it). On false the
// old file is untouched.
bool writeSavedGame(const QString &path, const Pieces &pieces);

// Reads the sixteen keys into loaded as readPieces does. Returns false, leaving
// loaded alone, when the file cannot be opened or read.
bool readSavedGame(const QString &path, Pieces &loaded);
} // namespace savegame
