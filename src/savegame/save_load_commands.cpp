// savegame/save_load_commands.cpp: the outcome of Save and Load, before any message.
#include "savegame/save_load_commands.h"

#include "savegame/saved_game_file.h"

#include <QFile>

namespace savegame {
namespace {
std::string systemPath(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}
} // namespace

SaveOutcome saveGame(const QString &path, const engine::Position &pieces)
{
    return writeSavedGame(systemPath(path), pieces) ? SaveOutcome::Saved : SaveOutcome::Failed;
}

LoadOutcome loadGame(const QString &path, engine::Position &loaded)
{
    return loadSavedGame(systemPath(path), loaded);
}
} // namespace savegame
