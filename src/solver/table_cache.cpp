// solver/table_cache.cpp: the table file: its header, its checksum, and reading and writing
// it through descriptors that never wait on anything but a regular file.
#include "solver/table_cache.h"

#include "platform/regular_file.h"

#include <array>
#include <bit>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace solver {
namespace {
// The first eight bytes of every table file. readTables compares them along with the rest of the
// header, so a file that starts differently reads as Damaged.
constexpr char kMagic[8] = {'T', 'R', 'M', 'K', 'P', 'D', 'B', '\n'};
// The checksum sits after the magic (8 bytes), the version (4) and the table count (4): 8 + 4 + 4
// = 16.
constexpr std::size_t kChecksumAt = 16;

// memcpy avoids an unaligned load. The byte swap runs only on big-endian hosts, so every machine
// computes the same checksum from the same file.
std::uint64_t littleEndian(const std::uint8_t *bytes)
{
    std::uint64_t word;
    std::memcpy(&word, bytes, 8);
    if constexpr (std::endian::native == std::endian::big)
        word = __builtin_bswap64(word);
    return word;
}

// Stores the low count bytes of value, lowest first. For example, value 6 with count 4 gives 06 00
// 00 00.
void putLittleEndian(std::uint8_t *bytes, std::uint64_t value, int count)
{
    for (int i = 0; i < count; ++i)
        bytes[i] = std::uint8_t(value >> (8 * i));
}

// One hash step: xor the word in, multiply, then fold the high bits down so that later steps
// depend on them.
std::uint64_t mix(std::uint64_t h, std::uint64_t word)
{
    h = (h ^ word) * 0x9e3779b97f4a7c15ull;
    return h ^ (h >> 29);
}

// Four words at a time in four independent lanes: one lane alone is a chain of multiplies
// that would take several times longer over tens of megabytes.
class Checksum
{
public:
    // Mixing the length in first makes an empty span still change the hash. For example, 70 bytes
    // give two 32-byte blocks through the lanes, and the last 6 bytes are mixed one at a time.
    void add(std::span<const std::uint8_t> bytes)
    {
        m_h = mix(m_h, bytes.size());
        // Each lane starts from the running hash plus a different offset, so equal blocks in
        // different lanes still give different values.
        std::array<std::uint64_t, 4> lane;
        for (int i = 0; i < 4; ++i)
            lane[std::size_t(i)] = m_h + std::uint64_t(i + 1) * 0xbf58476d1ce4e5b9ull;
        const std::uint8_t *data = bytes.data();
        const std::size_t blocks = bytes.size() / 32;
        for (std::size_t b = 0; b < blocks; ++b, data += 32) {
            lane[0] = mix(lane[0], littleEndian(data));
            lane[1] = mix(lane[1], littleEndian(data + 8));
            lane[2] = mix(lane[2], littleEndian(data + 16));
            lane[3] = mix(lane[3], littleEndian(data + 24));
        }
        // The lanes are folded in a fixed order, so swapping two 8-byte words within a block
        // changes the result.
        for (const std::uint64_t l : lane)
            m_h = mix(m_h, l);
        for (; data < bytes.data() + bytes.size(); ++data)
            m_h = mix(m_h, *data);
    }
    std::uint64_t value() const { return m_h; }

private:
    // The order of add calls is part of the value. checksumOf always adds the header first, then
    // the tables in the order given.
    std::uint64_t m_h = 0x6a09e667f3bcc908ull;
};

// The header as written, with the checksum's bytes 0.
std::vector<std::uint8_t> headerOf(std::span<const std::size_t> sizes)
{
    // The header takes 24 bytes plus 8 per table; for example, three tables make 48 bytes. It is
    // zero-filled, so the checksum field reads 0 until writeTables stores it.
    std::vector<std::uint8_t> header(kTableHeaderBytes + 8 * sizes.size(), 0);
    std::memcpy(header.data(), kMagic, sizeof kMagic);
    putLittleEndian(header.data() + 8, kTableFormatVersion, 4);
    putLittleEndian(header.data() + 12, sizes.size(), 4);
    for (std::size_t t = 0; t < sizes.size(); ++t)
        putLittleEndian(header.data() + kTableHeaderBytes + 8 * t, sizes[t], 8);
    return header;
}

// Both the writer and the reader hash the header with its checksum field at 0. That is why
// readTables clears the field before recomputing.
std::uint64_t checksumOf(std::span<const std::uint8_t> header,
                         std::span<const std::span<const std::uint8_t>> tables)
{
    Checksum sum;
    sum.add(header);
    for (const std::span<const std::uint8_t> &table : tables)
        sum.add(table);
    return sum.value();
}

// Reads exactly bytes.size() bytes; false on an error or an early end.
bool readAll(int fd, std::span<std::uint8_t> bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        // read may return fewer bytes than asked, so the loop continues from done. A signal
        // interruption is retried, and an end of file before the span is full counts as failure.
        const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        done += std::size_t(got);
    }
    return true;
}

bool writeAll(int fd, std::span<const std::uint8_t> bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        // A write of 0 bytes is treated as failure, so the loop cannot spin forever on a
        // descriptor that accepts nothing.
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        done += std::size_t(put);
    }
    return true;
}

// Owns one descriptor and closes it at the end of its scope. close() sets m_fd to -1 first, so the
// destructor never closes the same number twice.
class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    ~Descriptor() { close(); }
    int get() const { return m_fd; }
    bool close()  // false when the system reports a failure (a write that did not land)
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int m_fd;
};

// A writer killed half-way leaves its temporary behind, as big as the tables. The process
// id in the name tells whether that writer still runs; a dead one's file goes. (A reused
// id keeps a leftover until that process ends too, which is harmless.)
void removeLeftoverTemporaries(const std::filesystem::path &file)
{
    // Matches the names writeTables builds: the file's name, ".tmp.", then a process id.
    const std::string prefix = file.filename().string() + ".tmp.";
    std::error_code error;
    // Any error from listing the folder just ends the loop. The cleanup never makes a write fail.
    std::filesystem::directory_iterator entries(file.parent_path(), error);
    for (; !error && entries != std::filesystem::directory_iterator();
         entries.increment(error)) {
        const std::string name = entries->path().filename().string();
        if (!name.starts_with(prefix))
            continue;
        const std::string digits = name.substr(prefix.size());
        // At most nine digits, and only digits, keep std::stol within range.
        if (digits.empty() || digits.size() > 9
            || digits.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const pid_t pid = pid_t(std::stol(digits));
        // kill with signal 0 only asks whether the process exists. Only ESRCH means it is gone;
        // any other answer, such as a process owned by another user, keeps the file.
        if (pid <= 0 || pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH)
            continue;
        std::error_code ignored;
        std::filesystem::remove(entries->path(), ignored);
    }
}
} // namespace

void removeOtherVersions(const std::filesystem::path &cacheDir)
{
    // For example, "pattern-tables-v5.bin" gives digits "5" and is removed, while
    // "pattern-tables-v.bin" gives empty digits and is kept.
    const std::string prefix = "pattern-tables-v", suffix = ".bin";
    std::error_code error;
    std::filesystem::directory_iterator entries(cacheDir, error);
    for (; !error && entries != std::filesystem::directory_iterator();
         entries.increment(error)) {
        const std::string name = entries->path().filename().string();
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

std::filesystem::path defaultCacheDir()
{
    const char *xdg = std::getenv("XDG_CACHE_HOME");
    // A relative XDG_CACHE_HOME is ignored, and the code falls through to HOME.
    if (xdg && xdg[0] == '/')
        return std::filesystem::path(xdg) / "tremik";
    const char *home = std::getenv("HOME");
    if (home && home[0] != '\0')
        return std::filesystem::path(home) / ".cache" / "tremik";
    return {};
}

std::filesystem::path programDir()
{
    std::error_code error;
    // /proc/self/exe is a Linux interface. Without it, the result is an empty path.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : program.parent_path();
}

CacheRead readTables(const std::filesystem::path &file,
                     std::span<const std::span<std::uint8_t>> tables)
{
    // Absence and non-regular files map to Missing, while any other open error maps to Damaged.
    const platform::RegularFile opened = platform::openRegularFile(file.c_str(), O_RDONLY);
    if (opened.error == platform::OpenError::NotFound
        || opened.error == platform::OpenError::NotRegular)
        return CacheRead::Missing;
    if (opened.error != platform::OpenError::None)
        return CacheRead::Damaged;
    Descriptor fd(opened.fd);

    // For example, tables of 100 and 200 bytes expect 24 + 16 + 300 = 340 bytes in all.
    std::vector<std::size_t> sizes;
    std::size_t expected = 0;
    for (const std::span<std::uint8_t> &table : tables) {
        sizes.push_back(table.size());
        expected += table.size();
    }
    std::vector<std::uint8_t> wanted = headerOf(sizes);
    expected += wanted.size();
    // The length first: a file of another length is not read at all, however large.
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0 || std::uintmax_t(status.st_size) != expected)
        return CacheRead::Damaged;

    std::vector<std::uint8_t> header(wanted.size());
    if (!readAll(fd.get(), header))
        return CacheRead::Damaged;
    // The stored checksum is kept aside, then its bytes are zeroed so the header matches
    // headerOf's form and can be hashed as it was written.
    const std::uint64_t stored = littleEndian(header.data() + kChecksumAt);
    std::memset(header.data() + kChecksumAt, 0, 8);
    // One comparison checks the magic, the version, the table count and every table size.
    if (header != wanted)
        return CacheRead::Damaged;
    std::vector<std::span<const std::uint8_t>> view;
    for (const std::span<std::uint8_t> &table : tables) {
        if (!readAll(fd.get(), table))
            return CacheRead::Damaged;
        view.emplace_back(table);
    }
    // The tables are already filled when the checksum is compared, so a mismatch leaves them
    // holding unverified data.
    return checksumOf(header, view) == stored ? CacheRead::Loaded : CacheRead::Damaged;
}

bool writeTables(const std::filesystem::path &file,
                 std::span<const std::span<const std::uint8_t>> tables)
{
    std::error_code error;
    // Creates every missing folder on the path; a folder that already exists is not an error.
    std::filesystem::create_directories(file.parent_path(), error);
    if (error)
        return false;
    removeLeftoverTemporaries(file);
    // The process id keeps two programs building at once from writing the same temporary.
    std::filesystem::path temporary = file;
    temporary += ".tmp." + std::to_string(::getpid());
    const platform::RegularFile opened =
        platform::openRegularFile(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (opened.error != platform::OpenError::None)
        return false;
    Descriptor out(opened.fd);
    std::vector<std::size_t> sizes;
    for (const std::span<const std::uint8_t> &table : tables)
        sizes.push_back(table.size());
    std::vector<std::uint8_t> header = headerOf(sizes);
    // The checksum is computed while its field is still 0, then written into that field.
    putLittleEndian(header.data() + kChecksumAt, checksumOf(header, tables), 8);
    bool ok = writeAll(out.get(), header);
    for (const std::span<const std::uint8_t> &table : tables)
        ok = ok && writeAll(out.get(), table);
    // On disk before the rename, so a crash cannot leave a short file under the final name.
    ok = ok && ::fsync(out.get()) == 0;
    // close runs even after an earlier failure, and its own failure also counts, since it can
    // report a write that did not land.
    ok = out.close() && ok;
    if (ok) {
        // The temporary is in the same folder, so the rename replaces the final file in a single
        // step.
        std::filesystem::rename(temporary, file, error);
        ok = !error;
    }
    if (!ok)
        std::filesystem::remove(temporary, error);
    return ok;
}
} // namespace solver
