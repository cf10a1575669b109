// savegame/save_load_commands.h: what Save and Load decide, apart from the window
// that shows their messages and puts the pieces down.
#pragma once

#include "savegame/saved_game.h"

#include <QString>

namespace savegame {

enum class SaveOutcome {
    Saved,       // the whole file was replaced in one step
    Failed,      // nothing was written; the old file is as it was
    Unreadable,  // the file exists but cannot be read: Save ends quietly
};

// Writes the sixteen pieces into the file at path, keeping the rest of the file.
SaveOutcome saveGame(const QString &path, const Pieces &pieces);

enum class LoadOutcome {
    NoSavedGame,  // no file, or only what Save writes before any deal (sixteen -1)
    Unreadable,   // the file exists but cannot be read: Load ends quietly
    Damaged,      // the values are not each of 0..15 exactly once
    Loaded,       // loaded holds a whole board, ready to be put down
};

// Reads the sixteen values into loaded. A value that is missing or does not
// convert leaves its entry as it was, as every load always has; only a whole
// board, each of 0..15 once, comes back as Loaded.
LoadOutcome loadGame(const QString &path, Pieces &loaded);
} // namespace savegame
