// solver/table_cache.h: the heuristic's tables in one file: made by the build into the
// program folder, or built on first use into the user's cache folder. A file that fails any
// check is never trusted, and nothing but a regular file is ever opened.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace solver {
// $XDG_CACHE_HOME/tremik when that variable is set to an absolute path, else
// $HOME/.cache/tremik; empty when neither is known.
std::filesystem::path defaultCacheDir();

// The folder of the running program (links resolved), where the build and the package
// put the tables beside tremik-solve and the game; empty when the system does not say.
std::filesystem::path programDir();

// Any change to what the tables hold, their order or this file's layout bumps the version:
// the old file then reads as foreign and is rebuilt.
constexpr std::uint32_t kTableFormatVersion = 6;
inline constexpr char kTableFileName[] = "pattern-tables-v6.bin";

// The layout, every number little-endian whatever the machine:
//   8 bytes  "TRMKPDB\n"
//   4        kTableFormatVersion
//   4        the number of tables, n
//   8        the checksum of the whole file, these 8 bytes read as 0
//   8 * n    each table's size in bytes
//   then the tables' bytes, one table after the other.
constexpr std::size_t kTableHeaderBytes = 24;

enum class CacheRead {
    Loaded,   // every check passed; the tables hold the file's data
    Missing,  // nothing there, or something that is not a regular file (a folder, a FIFO,
              // a device): never opened for reading, never waited on
    Damaged,  // a regular file that fails a check: another version, other sizes, a wrong
              // length or checksum, or a read error
};

// Fills each table with the file's data when the file carries this version, exactly these
// table sizes (taken from the tables as passed in), exactly the length they make, and a
// matching checksum. The file is opened without blocking and only when it is a regular
// file, and a file of any other length is not read at all. On anything but Loaded the
// contents of the tables are unspecified.
CacheRead readTables(const std::filesystem::path &file,
                     std::span<const std::span<std::uint8_t>> tables);

// Writes to a temporary file in the same folder, then renames it over file, so readers see
// the old file or the whole new one. Creates the folder. Returns false on any failure and
// leaves no temporary file behind. First removes the temporaries of earlier writers of the
// same file that were killed half-way (their process is gone); a live writer's is kept.
bool writeTables(const std::filesystem::path &file,
                 std::span<const std::span<const std::uint8_t>> tables);

// Removes the table files of other format versions ("pattern-tables-vN.bin" for another
// N) from cacheDir: no solver of this version reads them, and each is tens of megabytes.
void removeOtherVersions(const std::filesystem::path &cacheDir);
} // namespace solver
