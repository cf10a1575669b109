// bench/solver/baseline/table_cache.h: the earlier solver, kept unchanged for bench_solver --compare:
// keeps the heuristic's tables in one file of the user's cache folder,
// so that they are built once; a file that fails any check is never trusted.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace baseline {
// $XDG_CACHE_HOME/tremik when that variable is set to an absolute path, else
// $HOME/.cache/tremik; empty when neither is known.
std::filesystem::path defaultCacheDir();

// Any change to what the tables hold, their order or this file's layout bumps the version:
// the old file then reads as foreign and is rebuilt.
constexpr std::uint32_t kTableFormatVersion = 2;
inline constexpr char kTableFileName[] = "pattern-tables-v2.bin";

enum class CacheRead { Loaded, Missing, Damaged };

// Fills each table with the file's data when the file carries this version, exactly these
// table sizes (taken from the tables as passed in) and a matching checksum. On anything
// else returns Missing or Damaged and leaves the contents of the tables unspecified.
CacheRead readTables(const std::filesystem::path &file,
                     std::span<const std::span<std::uint8_t>> tables);

// Writes to a temporary file in the same folder, then renames it over file, so readers see
// the old file or the whole new one. Creates the folder. Returns false on any failure and
// leaves no temporary file behind. First removes the temporaries of earlier writers of the
// same file that were killed half-way (their process is gone); a live writer's is kept.
bool writeTables(const std::filesystem::path &file,
                 std::span<const std::span<const std::uint8_t>> tables);

// True when file carries this version and exactly these table sizes, judged by its header
// and its length alone: the checksum is not read.
bool cacheHolds(const std::filesystem::path &file, std::span<const std::size_t> sizes);

// Removes the table files of other format versions ("pattern-tables-vN.bin" for another
// N) from cacheDir: no solver of this version reads them, and each is tens of megabytes.
void removeOtherVersions(const std::filesystem::path &cacheDir);

std::uint64_t tableChecksum(std::span<const std::span<const std::uint8_t>> tables);
} // namespace baseline
