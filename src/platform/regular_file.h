// platform/regular_file.h: opens a path only when it names a regular file, without ever
// waiting on a FIFO or a device, and reads it up to a size cap. Header only and plain POSIX,
// so every reader of an outside file (the saved game, the help pages, the sounds) can use it
// without a library, the plain-C++ saved-game code and tremik-solve included.
#pragma once

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
enum class OpenError {
    None,        // fd is open on a regular file
    NotFound,    // nothing at the path
    NotRegular,  // a folder, a FIFO, a device or a socket: treated as no file of ours
    Failed,      // anything else the system refused (permission, a path through a file)
};

struct RegularFile {
    int fd = -1;
    OpenError error = OpenError::Failed;
    int systemError = 0;  // errno of the refusal, when there was one
};

// Opens path with flags (O_RDONLY, O_RDWR, optionally O_CREAT with mode). O_NONBLOCK keeps
// open() from waiting for a FIFO's other end; it is cleared again once the file is known to
// be regular, where it means nothing anyway. The descriptor closes on exec.
inline RegularFile openRegularFile(const char *path, int flags, mode_t mode = 0666)
{
    RegularFile result;
    int fd;
    do {
        fd = ::open(path, flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        result.systemError = errno;
        // EISDIR: a folder asked for writing. It is there, just not a file. ENOTDIR: a
        // plain file stands where a folder on the way should be, so nothing is there.
        result.error = errno == ENOENT || errno == ENOTDIR ? OpenError::NotFound
                       : errno == EISDIR ? OpenError::NotRegular
                                         : OpenError::Failed;
        return result;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        result.systemError = errno;
        result.error = OpenError::NotRegular;
        ::close(fd);
        return result;
    }
    const int fileFlags = ::fcntl(fd, F_GETFL);
    if (fileFlags != -1)
        ::fcntl(fd, F_SETFL, fileFlags & ~O_NONBLOCK);
    result.fd = fd;
    result.error = OpenError::None;
    return result;
}

enum class MissingFile {
    Create,  // a missing file is made, empty, where its folder can be written
    Leave,   // nothing is made: an installed copy writes nothing into its own folder
};

// With Create: read-write where the file and its folder allow it, which creates a missing
// file empty; else read-only. How the game has always opened the files it reads as bytes
// (the help pages, the click sound). Something that is there but is not a regular file is
// not tried twice. With Leave: read-only, and a missing file stays missing.
inline RegularFile openForByteAccess(const char *path, MissingFile missing = MissingFile::Create)
{
    if (missing == MissingFile::Create) {
        const RegularFile readWrite = openRegularFile(path, O_RDWR | O_CREAT);
        if (readWrite.error != OpenError::Failed)
            return readWrite;
    }
    return openRegularFile(path, O_RDONLY);
}

// The size the system gives for an open file now, or -1. Only a hint: the file may grow or
// shrink while it is read.
inline off_t fileSize(int fd)
{
    struct stat status {};
    return ::fstat(fd, &status) == 0 ? status.st_size : off_t(-1);
}

// Appends what fd holds from where it stands to bytes (a std::string or a QByteArray),
// until its end or until limit + 1 bytes came, so a caller can tell a file of exactly
// limit bytes from a longer one. Never holds more than limit + 1 bytes of it, whatever its
// size says. False on a read error, with bytes as far as it got.
template <typename Bytes>
bool readAtMost(int fd, std::size_t limit, Bytes &bytes)
{
    const std::size_t start = std::size_t(bytes.size());
    const off_t hint = fileSize(fd);
    const std::size_t cap = limit + 1;
    // One allocation for the usual file, which is as long as it says.
    bytes.reserve(decltype(bytes.size())(start + std::min(cap, std::size_t(hint > 0 ? hint : 0))));
    std::size_t got = 0;
    char buffer[65536];
    while (got < cap) {
        const ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, cap - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        bytes.append(buffer, decltype(bytes.size())(n));
        got += std::size_t(n);
    }
    return true;
}
} // namespace platform
