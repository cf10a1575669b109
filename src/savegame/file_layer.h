// savegame/file_layer.h: the system calls behind reading and replacing tremik.ini, behind one
// interface so that a test can make any of them fail (a full disk, a file it may not read).
// Plain C++ and POSIX.
#pragma once

#include "platform/regular_file.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace savegame {
using platform::OpenError;
using platform::RegularFile;

// Each call does what the system call of the same name does, errno included. The default
// passes straight to the system.
class FileSystem
{
public:
    virtual ~FileSystem() = default;
    virtual RegularFile open(const char *path, int flags, mode_t mode);
    virtual ssize_t read(int fd, void *buffer, std::size_t size);
    virtual ssize_t write(int fd, const void *buffer, std::size_t size);
    virtual int fsync(int fd);
    virtual int close(int fd);
    virtual int rename(const char *from, const char *to);
};

// The file system in use: the real one unless a test has installed its own. Passing
// nullptr puts the real one back.
FileSystem &fileSystem();
void installFileSystem(FileSystem *fileSystem);

enum class ReadStatus {
    Read,        // bytes holds the whole file
    NotFound,    // nothing at the path
    Unreadable,  // not a regular file, or it does not open or read
    TooLarge,    // a regular file of more than limit bytes; at most limit + 1 were read
};

struct FileRead {
    ReadStatus status = ReadStatus::Unreadable;
    std::string bytes;  // empty unless Read
    // Of a file that opened: its permission bits and owner, for the file that replaces it.
    bool statusKnown = false;
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
};

// Reads a whole regular file of at most limit bytes. Never waits on a FIFO or a device,
// and never holds more than limit + 1 bytes of it, whatever its size says.
FileRead readSmallFile(const std::string &path, std::size_t limit);

// Replaces the file at path with bytes in one step: they go to a new temporary file in the
// same folder, every write checked, then flushed to the disk, closed and renamed over path.
// Returns false when any of that failed; the old file is then byte for byte as it was and
// the temporary is gone. A symbolic link at path stays; the file it names is replaced.
// With like set, the new file takes its permission bits and, where
// the system allows it (for root), its owner, so a Save as root leaves the player's file
// theirs.
bool replaceFile(const std::string &path, std::string_view bytes, const FileRead *like);
} // namespace savegame
