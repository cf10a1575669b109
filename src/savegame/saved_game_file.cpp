// savegame/saved_game_file.cpp: reading and replacing tremik.ini through the file layer.
#include "savegame/saved_game_file.h"

#include "savegame/file_layer.h"

namespace savegame {
LoadOutcome loadSavedGame(const std::string &path, engine::Position &loaded)
{
    loaded.fill(0);
    const FileRead file = readSmallFile(path, kMaxFileBytes);
    switch (file.status) {
    case ReadStatus::NotFound:
        return LoadOutcome::NoSavedGame;
    case ReadStatus::Unreadable:
        return LoadOutcome::Unreadable;
    case ReadStatus::TooLarge:
        return LoadOutcome::TooLarge;
    case ReadStatus::Read:
        break;
    }
    return savedGameFromText(file.bytes, loaded);
}

bool writeSavedGame(const std::string &path, const engine::Position &pieces)
{
    const FileRead old = readSmallFile(path, kMaxFileBytes);
    if (old.status == ReadStatus::Unreadable || old.status == ReadStatus::TooLarge)
        return false;
    if (old.status == ReadStatus::Read) {
        // The rename below would replace a read-only file, so honour the mark here.
        // access() asks the system, which lets root write anything; the owner's write
        // bit is the mark the player set.
        if (::access(path.c_str(), W_OK) != 0 || !(old.mode & S_IWUSR))
            return false;
    }
    return replaceFile(path, withPieces(old.bytes, pieces),
                       old.status == ReadStatus::Read ? &old : nullptr);
}
} // namespace savegame
