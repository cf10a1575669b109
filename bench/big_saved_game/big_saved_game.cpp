// bench/big_saved_game/big_saved_game.cpp: one Load or one Save of the saved game at a path,
// as the game's commands do them, with the time taken and the process's peak memory.
// Usage: bench_big_saved_game load|save PATH
#include "savegame/save_load_commands.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>

int main(int argc, char **argv)
{
    if (argc != 3 || (std::strcmp(argv[1], "load") != 0 && std::strcmp(argv[1], "save") != 0)) {
        std::fprintf(stderr, "usage: %s load|save PATH\n", argv[0]);
        return 2;
    }
    const bool load = std::strcmp(argv[1], "load") == 0;
    const QString path = QString::fromLocal8Bit(argv[2]);
    const auto start = std::chrono::steady_clock::now();
    const char *outcome = "";
    if (load) {
        engine::Position loaded{};
        switch (savegame::loadGame(path, loaded)) {
        case savegame::LoadOutcome::Loaded:
            outcome = "loaded";
            break;
        case savegame::LoadOutcome::NoSavedGame:
            outcome = "no saved game";
            break;
        case savegame::LoadOutcome::Damaged:
            outcome = "damaged";
            break;
        default:  // the outcomes differ between versions of the game
            outcome = "refused (unreadable or too large)";
            break;
        }
    } else {
        const engine::Position dealt = {15, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0};
        outcome = savegame::saveGame(path, dealt) == savegame::SaveOutcome::Saved
                      ? "saved"
                      : "not saved";
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%s: %s in %.3f s, peak memory %.1f MB\n", argv[1], outcome, seconds,
                double(usage.ru_maxrss) / 1024.0);
    return 0;
}
