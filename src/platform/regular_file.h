// platform/regular_file.h: opens a path only when it names a regular file, without ever
// waiting on a FIFO or a device. Header only and plain POSIX, so every reader of an outside
// file (the saved game, the help pages, the sounds) can use it without a library, the
// plain-C++ saved-game code and tremik-solve included.
#pragma once

#include <cerrno>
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

// Read-write where the file and its folder allow it, which creates a missing file empty;
// else read-only. How the game has always opened the files it reads as bytes (the help
// pages, the click sound). Something that is there but is not a regular file is not
// tried twice.
inline RegularFile openForByteAccess(const char *path)
{
    const RegularFile readWrite = openRegularFile(path, O_RDWR | O_CREAT);
    if (readWrite.error != OpenError::Failed)
        return readWrite;
    return openRegularFile(path, O_RDONLY);
}
} // namespace platform
