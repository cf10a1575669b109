// savegame/file_layer.cpp: the bounded read and the checked atomic replacement of a file.
#include "savegame/file_layer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace savegame {
namespace {
FileSystem g_realFileSystem;
FileSystem *g_fileSystem = &g_realFileSystem;

// The whole of bytes, retried after a signal and after a short write; false on the first
// write the system refuses (ENOSPC, EIO, EDQUOT...).
bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = g_fileSystem->write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(std::size_t(n));
    }
    return true;
}

// Flushes the rename itself to the disk. A failure here leaves a whole file either way,
// so it is not reported.
void syncFolderOf(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "."
                               : slash == 0              ? "/"
                                                         : path.substr(0, slash);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}
} // namespace

RegularFile FileSystem::open(const char *path, int flags, mode_t mode)
{
    return platform::openRegularFile(path, flags, mode);
}

ssize_t FileSystem::read(int fd, void *buffer, std::size_t size)
{
    return ::read(fd, buffer, size);
}

ssize_t FileSystem::write(int fd, const void *buffer, std::size_t size)
{
    return ::write(fd, buffer, size);
}

int FileSystem::fsync(int fd)
{
    return ::fsync(fd);
}

int FileSystem::close(int fd)
{
    return ::close(fd);
}

int FileSystem::rename(const char *from, const char *to)
{
    return std::rename(from, to);
}

FileSystem &fileSystem()
{
    return *g_fileSystem;
}

void installFileSystem(FileSystem *fileSystem)
{
    g_fileSystem = fileSystem ? fileSystem : &g_realFileSystem;
}

FileRead readSmallFile(const std::string &path, std::size_t limit)
{
    FileRead result;
    const RegularFile file = g_fileSystem->open(path.c_str(), O_RDONLY, 0);
    if (file.error == OpenError::NotFound) {
        result.status = ReadStatus::NotFound;
        return result;
    }
    if (file.error != OpenError::None)
        return result;  // Unreadable

    struct stat status {};
    if (::fstat(file.fd, &status) == 0) {
        result.statusKnown = true;
        result.mode = status.st_mode & 07777;
        result.owner = status.st_uid;
        result.group = status.st_gid;
    }
    // The size is only a hint (the file may grow while we read): the loop stops one byte
    // past the limit whatever it says.
    if (status.st_size > 0 && std::size_t(status.st_size) > limit) {
        g_fileSystem->close(file.fd);
        result.status = ReadStatus::TooLarge;
        return result;
    }
    std::string bytes;
    bytes.reserve(std::size_t(status.st_size > 0 ? status.st_size : 0));
    char buffer[8192];
    bool failed = false;
    while (bytes.size() <= limit) {
        const std::size_t wanted = std::min(sizeof buffer, limit + 1 - bytes.size());
        const ssize_t n = g_fileSystem->read(file.fd, buffer, wanted);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            failed = true;
            break;
        }
        if (n == 0)
            break;
        bytes.append(buffer, std::size_t(n));
    }
    g_fileSystem->close(file.fd);
    if (failed)
        return result;  // Unreadable
    if (bytes.size() > limit) {
        result.status = ReadStatus::TooLarge;
        return result;
    }
    result.status = ReadStatus::Read;
    result.bytes = std::move(bytes);
    return result;
}

bool replaceFile(const std::string &linkOrPath, std::string_view bytes, const FileRead *like)
{
    // A link to the file stays a link: the file it names is the one replaced.
    std::string path = linkOrPath;
    if (char *resolved = ::realpath(linkOrPath.c_str(), nullptr)) {
        path = resolved;
        std::free(resolved);
    }
    // A name of our own beside the file; O_EXCL makes sure it is new, never someone's file
    // or a link planted there.
    static unsigned counter = 0;
    std::string temporary;
    RegularFile file;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = path + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(++counter);
        file = g_fileSystem->open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
        if (file.error == OpenError::None || file.systemError != EEXIST)
            break;
    }
    if (file.error != OpenError::None)
        return false;

    if (like && like->statusKnown) {
        ::fchmod(file.fd, like->mode);
        // Only root may give a file away; for anyone else this fails and changes nothing.
        if (::geteuid() == 0)
            static_cast<void>(::fchown(file.fd, like->owner, like->group));
    }
    // A write into the page cache can succeed and the disk still refuse the data later:
    // only fsync tells, and close may report it too.
    bool ok = writeAll(file.fd, bytes);
    ok = ok && g_fileSystem->fsync(file.fd) == 0;
    ok = g_fileSystem->close(file.fd) == 0 && ok;
    ok = ok && g_fileSystem->rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    syncFolderOf(path);
    return true;
}
} // namespace savegame
