// savegame/save_load_commands.cpp: the outcome of Save and Load, before any message.
#include "savegame/save_load_commands.h"

#include "engine/board.h"
#include "savegame/saved_game_file.h"

#include <algorithm>

namespace savegame {

SaveOutcome saveGame(const QString &path, const Pieces &pieces)
{
    if (checkFile(path) == FileCheck::Unreadable)
        return SaveOutcome::Unreadable;
    return writeSavedGame(path, pieces) ? SaveOutcome::Saved : SaveOutcome::Failed;
}

LoadOutcome loadGame(const QString &path, Pieces &loaded)
{
    switch (checkFile(path)) {
    case FileCheck::NotFound:
        return LoadOutcome::NoSavedGame;
    case FileCheck::Unreadable:
        return LoadOutcome::Unreadable;
    case FileCheck::Exists:
        break;
    }
    if (!readSavedGame(path, loaded))
        return LoadOutcome::Unreadable;
    // Save before the first deal writes sixteen -1: there is no game in it.
    if (std::all_of(loaded.begin(), loaded.end(), [](std::int16_t p) { return p == -1; }))
        return LoadOutcome::NoSavedGame;
    // Putting down a board with a piece twice or without the blank would lose the
    // game in progress and leave one that cannot be played; refuse it whole.
    if (!engine::isCompleteArrangement(loaded))
        return LoadOutcome::Damaged;
    return LoadOutcome::Loaded;
}
} // namespace savegame
