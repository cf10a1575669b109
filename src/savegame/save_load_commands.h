// savegame/save_load_commands.h: what Save and Load decide, apart from the window
// that shows their messages and puts the pieces down.
#pragma once

#include "savegame/saved_game.h"

#include <QString>

namespace savegame {

enum class SaveOutcome {
    Saved,   // the whole file was replaced in one step
    Failed,  // nothing was written; the old file is as it was
};

// Writes the sixteen pieces into the file at path, keeping the rest of the file.
// Failed covers every refusal of writeSavedGame: a path that is not a regular file,
// a file that cannot be read or is too large, a full disk, a read-only file or folder.
SaveOutcome saveGame(const QString &path, const engine::Position &pieces);

// Reads the saved game at path into loaded: see loadSavedGame. loaded starts from
// sixteen 0 on every call, whatever it held.
LoadOutcome loadGame(const QString &path, engine::Position &loaded);
} // namespace savegame
