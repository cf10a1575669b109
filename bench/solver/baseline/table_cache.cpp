// bench/solver/baseline/table_cache.cpp: the earlier solver, kept unchanged for bench_solver --compare:
// the cache file: a header (magic, version, sizes, checksum), then
// the tables one after the other.
#include "baseline/table_cache.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>
#include <unistd.h>

namespace baseline {
namespace {
// These are the first eight bytes of every cache file, compared in both readTables and cacheHolds.
constexpr char kMagic[8] = {'T', 'R', 'M', 'K', 'P', 'D', 'B', '\n'};

// The header is written and read as raw bytes with sizeof header, so its field layout and the
// host's byte order are part of the file format.
struct Header {
    char magic[8];
    std::uint32_t version;
    std::uint32_t tableCount;
    std::uint64_t checksum;
};

// A writer killed half-way leaves its temporary behind, as big as the tables. The process
// id in the name tells whether that writer still runs; a dead one's file goes. (A reused
// id keeps a leftover until that process ends too, which is harmless.)
void removeLeftoverTemporaries(const std::filesystem::path &file)
{
    // Matches names such as "pattern-tables-v2.bin.tmp.4321", that is, the final name followed by
    // ".tmp." and a process id.
    const std::string prefix = file.filename().string() + ".tmp.";
    std::error_code error;
    std::filesystem::directory_iterator entries(file.parent_path(), error);
    for (; !error && entries != std::filesystem::directory_iterator();
         entries.increment(error)) {
        const std::string name = entries->path().filename().string();
        if (!name.starts_with(prefix))
            continue;
        const std::string digits = name.substr(prefix.size());
        // Nine digits at most keeps stol and pid_t from overflowing.
        if (digits.empty() || digits.size() > 9
            || digits.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const pid_t pid = pid_t(std::stol(digits));
        // The file is removed only when kill with signal 0 fails with ESRCH, meaning no such
        // process exists. A live process, or one owned by another user (which fails with another
        // errno), keeps its file, and so does this process.
        if (pid <= 0 || pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH)
            continue;
        std::error_code ignored;
        std::filesystem::remove(entries->path(), ignored);
    }
}

} // namespace

void removeOtherVersions(const std::filesystem::path &cacheDir)
{
    const std::string prefix = "pattern-tables-v", suffix = ".bin";
    std::error_code error;
    std::filesystem::directory_iterator entries(cacheDir, error);
    for (; !error && entries != std::filesystem::directory_iterator();
         entries.increment(error)) {
        const std::string name = entries->path().filename().string();
        // Only other versions go: "pattern-tables-v1.bin" is removed, while the current
        // kTableFileName and names like "pattern-tables-vx.bin" are kept.
        if (name == kTableFileName || !name.starts_with(prefix) || !name.ends_with(suffix))
            continue;
        const std::string digits =
            name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos
            || !entries->is_regular_file(error))
            continue;
        std::error_code ignored;
        std::filesystem::remove(entries->path(), ignored);
    }
}

namespace {
std::uint64_t mix(std::uint64_t h, std::uint64_t word)
{
    // Xors the word in, multiplies by an odd constant to spread it over the high bits, then folds
    // the high bits back down.
    h = (h ^ word) * 0x9e3779b97f4a7c15ull;
    return h ^ (h >> 29);
}
} // namespace

std::filesystem::path defaultCacheDir()
{
    const char *xdg = std::getenv("XDG_CACHE_HOME");
    // A relative XDG_CACHE_HOME is ignored and the HOME fallback is used.
    if (xdg && xdg[0] == '/')
        return std::filesystem::path(xdg) / "tremik";
    const char *home = std::getenv("HOME");
    if (home && home[0] != '\0')
        return std::filesystem::path(home) / ".cache" / "tremik";
    return {};
}

std::uint64_t tableChecksum(std::span<const std::span<const std::uint8_t>> tables)
{
    std::uint64_t h = 0x6a09e667f3bcc908ull;
    for (const std::span<const std::uint8_t> &table : tables) {
        // Mixing each table's size first means that moving bytes from one table to the next
        // changes the checksum even when the bytes themselves stay the same.
        h = mix(h, table.size());
        const std::uint8_t *data = table.data();
        const std::size_t words = table.size() / 8;
        // Reads whole 8-byte words through memcpy, which avoids unaligned loads and uses host byte
        // order. An 11-byte table gives one word and then 3 single bytes.
        for (std::size_t i = 0; i < words; ++i) {
            std::uint64_t word;
            std::memcpy(&word, data + 8 * i, 8);
            h = mix(h, word);
        }
        for (std::size_t i = words * 8; i < table.size(); ++i)
            h = mix(h, data[i]);
    }
    return h;
}

CacheRead readTables(const std::filesystem::path &file,
                     std::span<const std::span<std::uint8_t>> tables)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return CacheRead::Missing;
    Header header{};
    in.read(reinterpret_cast<char *>(&header), sizeof header);
    // A file too short for the header fails the stream check and counts as Damaged, not Missing.
    if (!in || std::memcmp(header.magic, kMagic, sizeof kMagic) != 0
        || header.version != kTableFormatVersion || header.tableCount != tables.size())
        return CacheRead::Damaged;
    // The expected length is the header, one 8-byte size per table, then the tables' bytes. For
    // sizes 100 and 11 that is 24 + 16 + 111 = 151 bytes.
    std::uintmax_t expectedSize = sizeof header + tables.size() * sizeof(std::uint64_t);
    for (const std::span<std::uint8_t> &table : tables) {
        std::uint64_t size = 0;
        in.read(reinterpret_cast<char *>(&size), sizeof size);
        if (!in || size != table.size())
            return CacheRead::Damaged;
        expectedSize += size;
    }
    std::error_code error;
    // Checking the file length before reading the data rejects truncated files and files with
    // trailing bytes without reading the tables.
    if (std::filesystem::file_size(file, error) != expectedSize || error)
        return CacheRead::Damaged;
    // The checksum runs over the bytes just read into the caller's tables, so those tables already
    // hold the file's data even when the result is Damaged.
    std::vector<std::span<const std::uint8_t>> view;
    for (const std::span<std::uint8_t> &table : tables) {
        in.read(reinterpret_cast<char *>(table.data()), std::streamsize(table.size()));
        if (!in)
            return CacheRead::Damaged;
        view.emplace_back(table);
    }
    if (tableChecksum(view) != header.checksum)
        return CacheRead::Damaged;
    return CacheRead::Loaded;
}

bool writeTables(const std::filesystem::path &file,
                 std::span<const std::span<const std::uint8_t>> tables)
{
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error)
        return false;
    // Removes leftovers before creating this process's own temporary, which the own-pid check in
    // removeLeftoverTemporaries leaves alone.
    removeLeftoverTemporaries(file);
    // The process id keeps two programs building at once from writing the same temporary.
    std::filesystem::path temporary = file;
    temporary += ".tmp." + std::to_string(::getpid());
    std::FILE *out = std::fopen(temporary.c_str(), "wb");
    if (!out)
        return false;
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.version = kTableFormatVersion;
    header.tableCount = std::uint32_t(tables.size());
    // The checksum is computed from the caller's data before any bytes are written, so it
    // describes what is meant to be in the file.
    header.checksum = tableChecksum(tables);
    bool ok = std::fwrite(&header, sizeof header, 1, out) == 1;
    // The order here (header, then every size, then every table's bytes) must match the order
    // readTables and cacheHolds read in.
    for (const std::span<const std::uint8_t> &table : tables) {
        const std::uint64_t size = table.size();
        ok = ok && std::fwrite(&size, sizeof size, 1, out) == 1;
    }
    for (const std::span<const std::uint8_t> &table : tables)
        ok = ok && std::fwrite(table.data(), 1, table.size(), out) == table.size();
    // Flushed to disk before the rename, so a crash cannot leave a short file under the
    // final name.
    ok = ok && std::fflush(out) == 0 && ::fsync(::fileno(out)) == 0;
    // fclose runs even after an earlier failure, so the FILE is always released, and a failed
    // close also counts as failure.
    ok = std::fclose(out) == 0 && ok;
    if (ok) {
        std::filesystem::rename(temporary, file, error);
        ok = !error;
    }
    // The temporary is removed on any failure, including a failed rename, so it never outlives
    // this call.
    if (!ok)
        std::filesystem::remove(temporary, error);
    return ok;
}
bool cacheHolds(const std::filesystem::path &file, std::span<const std::size_t> sizes)
{
    // A missing file makes the header read fail, so the function returns false rather than raising
    // an error.
    std::ifstream in(file, std::ios::binary);
    Header header{};
    in.read(reinterpret_cast<char *>(&header), sizeof header);
    if (!in || std::memcmp(header.magic, kMagic, sizeof kMagic) != 0
        || header.version != kTableFormatVersion || header.tableCount != sizes.size())
        return false;
    std::uintmax_t expectedSize = sizeof header + sizes.size() * sizeof(std::uint64_t);
    for (const std::size_t wanted : sizes) {
        std::uint64_t size = 0;
        in.read(reinterpret_cast<char *>(&size), sizeof size);
        if (!in || size != wanted)
            return false;
        expectedSize += size;
    }
    std::error_code error;
    return std::filesystem::file_size(file, error) == expectedSize && !error;
}
} // namespace baseline
