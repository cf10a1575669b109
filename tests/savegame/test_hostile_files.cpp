// tests/savegame/test_hostile_files.cpp: Save and Load when the file or the disk works
// against them: a FIFO, a folder, a huge file, a full disk, a failing system call, a file
// the player may not read. Every refusal leaves the file as it was.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <fcntl.h>
#include <future>
#include <optional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "files.h"
#include "fixtures.h"
#include "pieces.h"
#include "savegame/file_layer.h"
#include "savegame/save_load_commands.h"
#include "savegame/saved_game_file.h"

using savegame::LoadOutcome;
using savegame::SaveOutcome;

namespace {
// Runs call and waits for it. A call that does not come back soon is stuck (in open() on a
// FIFO): the FIFO at stuck is then opened both ways once, which releases it, and the
// result is empty. The wait is a watchdog against a hang, not a measure of speed.
template <typename Call>
auto returnsSoon(Call call, const QString &stuck) -> std::optional<decltype(call())>
{
    auto result = std::async(std::launch::async, call);
    if (result.wait_for(std::chrono::seconds(5)) == std::future_status::ready)
        return result.get();
    const int fd = ::open(QFile::encodeName(stuck).constData(), O_RDWR | O_NONBLOCK);
    result.wait();
    if (fd >= 0)
        ::close(fd);
    return std::nullopt;
}

// Fails one kind of call on a path whose name holds "tremik.ini"; the rest pass through.
class FailingFileSystem : public savegame::FileSystem
{
public:
    explicit FailingFileSystem(QString failing) : m_failing(std::move(failing)) {}

    platform::RegularFile open(const char *path, int flags, mode_t mode) override
    {
        const bool creating = flags & O_CREAT;
        if ((m_failing == "create" && creating) || (m_failing == "open" && !creating))
            return {-1, platform::OpenError::Failed, creating ? EDQUOT : EACCES};
        return FileSystem::open(path, flags, mode);
    }
    ssize_t read(int fd, void *buffer, std::size_t size) override
    {
        if (m_failing == "read")
            return failWith(EIO);
        return FileSystem::read(fd, buffer, size);
    }
    ssize_t write(int fd, const void *buffer, std::size_t size) override
    {
        if (m_failing == "write")
            return failWith(ENOSPC);
        if (m_failing == "short write")  // some of it lands, then the disk is full
            return m_wrote++ == 0 ? FileSystem::write(fd, buffer, size / 2) : failWith(ENOSPC);
        return FileSystem::write(fd, buffer, size);
    }
    int fsync(int fd) override
    {
        return m_failing == "fsync" ? int(failWith(EIO)) : FileSystem::fsync(fd);
    }
    int close(int fd) override
    {
        const int closed = FileSystem::close(fd);  // the descriptor goes either way
        return m_failing == "close" ? int(failWith(EIO)) : closed;
    }
    int rename(const char *from, const char *to) override
    {
        return m_failing == "rename" ? int(failWith(EXDEV)) : FileSystem::rename(from, to);
    }

private:
    static ssize_t failWith(int error)
    {
        errno = error;
        return -1;
    }
    QString m_failing;
    int m_wrote = 0;
};

struct FileSystemBack {
    ~FileSystemBack() { savegame::installFileSystem(nullptr); }
};
} // namespace

class TestHostileFiles : public QObject
{
    Q_OBJECT
private slots:
    void badPaths_data();
    void badPaths();
    void failingFileSystemKeepsOldFile_data();
    void failingFileSystemKeepsOldFile();
    void fullDisk();
    void readOnlyFolder();
    void unreadableForPlayer_data();
    void unreadableForPlayer();
};

void TestHostileFiles::badPaths_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<LoadOutcome>("loadOutcome");
    QTest::addColumn<SaveOutcome>("saveOutcome");

    QTest::newRow("a FIFO") << "fifo" << QByteArray() << LoadOutcome::Unreadable
                            << SaveOutcome::Failed;
    QTest::newRow("a folder") << "folder" << QByteArray() << LoadOutcome::Unreadable
                              << SaveOutcome::Failed;
    // A saved game followed by 2 MiB of newlines: never read whole, never rewritten.
    QTest::newRow("2 MiB of newlines after a saved game")
        << "file" << newGameFile() + QByteArray(2 * 1024 * 1024, '\n') << LoadOutcome::TooLarge
        << SaveOutcome::Failed;
    // Saved again with the board it holds, the file comes back byte for byte, mark and all.
    QTest::newRow("byte-order mark") << "file" << kByteOrderMark + newGameFile()
                                     << LoadOutcome::Loaded << SaveOutcome::Saved;
}

void TestHostileFiles::badPaths()
{
    QFETCH(QString, what);
    QFETCH(QByteArray, bytes);
    QFETCH(LoadOutcome, loadOutcome);
    QFETCH(SaveOutcome, saveOutcome);
    QTemporaryDir dir;
    const QString path = dir.filePath(savegame::kSavedGameFile);
    makeAt(path, what, bytes);
    const QString before = stateOf(path);
    const QStringList entries = entriesOf(dir.path());

    engine::Position pieces{};
    const auto loaded = returnsSoon([&] { return savegame::loadGame(path, pieces); }, path);
    QVERIFY2(loaded, "Load did not come back");
    QCOMPARE(*loaded, loadOutcome);
    const auto saved =
        returnsSoon([&] { return savegame::saveGame(path, positionFromLine(kDealt)); }, path);
    QVERIFY2(saved, "Save did not come back");
    QCOMPARE(*saved, saveOutcome);
    QCOMPARE(stateOf(path), before);
    QCOMPARE(entriesOf(dir.path()), entries);
}

void TestHostileFiles::failingFileSystemKeepsOldFile_data()
{
    QTest::addColumn<QString>("failing");
    QTest::addColumn<LoadOutcome>("loadOutcome");
    QTest::addColumn<QString>("loaded");

    QTest::newRow("write: disk full") << "write" << LoadOutcome::Loaded << kSolved;
    QTest::newRow("write: part lands, then disk full")
        << "short write" << LoadOutcome::Loaded << kSolved;
    QTest::newRow("fsync: the disk refuses the data") << "fsync" << LoadOutcome::Loaded << kSolved;
    QTest::newRow("close: a late write error") << "close" << LoadOutcome::Loaded << kSolved;
    QTest::newRow("rename refused") << "rename" << LoadOutcome::Loaded << kSolved;
    QTest::newRow("no temporary file (quota)") << "create" << LoadOutcome::Loaded << kSolved;
    // The player may not read the file (mode 000, or left root's by a Save as root).
    QTest::newRow("open refused: no permission") << "open" << LoadOutcome::Unreadable << kZeros;
    QTest::newRow("read: an I/O error") << "read" << LoadOutcome::Unreadable << kZeros;
}

void TestHostileFiles::failingFileSystemKeepsOldFile()
{
    QFETCH(QString, failing);
    QFETCH(LoadOutcome, loadOutcome);
    QFETCH(QString, loaded);
    QTemporaryDir dir;
    const QString path = dir.filePath(savegame::kSavedGameFile);
    QByteArray solved = newGameFile();
    solved.replace("Piece 0=15", "Piece 0=0").replace("Piece 15=0", "Piece 15=15");
    writeFile(path, "; mine\r\n" + solved);
    const QString before = stateOf(path);

    FailingFileSystem failingSystem(failing);
    const FileSystemBack back;
    savegame::installFileSystem(&failingSystem);
    QCOMPARE(savegame::saveGame(path, positionFromLine(kDealt)), SaveOutcome::Failed);
    engine::Position pieces{};
    QCOMPARE(savegame::loadGame(path, pieces), loadOutcome);
    QCOMPARE(lineOf(pieces), loaded);
    savegame::installFileSystem(nullptr);

    QCOMPARE(stateOf(path), before);
    QCOMPARE(entriesOf(dir.path()), QStringList{savegame::kSavedGameFile});  // no temporary
}

// A real full disk: a small tmpfs, filled, in a mount namespace of this process alone.
void TestHostileFiles::fullDisk()
{
    if (!runningAsRoot())
        QSKIP("mounting a small file system needs root");
    if (::unshare(CLONE_NEWNS) != 0
        || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        QSKIP("no private mount namespace here (a container without CAP_SYS_ADMIN?)");
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path());
    if (::mount("tremik-full", folder.constData(), "tmpfs", 0, "size=256k,mode=0755") != 0)
        QSKIP("tmpfs cannot be mounted here");
    struct Unmount {
        QByteArray folder;
        ~Unmount() { ::umount2(folder.constData(), MNT_DETACH); }
    } unmount{folder};

    const QString path = dir.filePath(savegame::kSavedGameFile);
    writeFile(path, newGameFile());
    const QString filler = dir.filePath("filler");
    {
        QFile file(filler);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        while (file.write(block) == block.size()) {
        }
    }
    struct statvfs space {};
    QCOMPARE(::statvfs(folder.constData(), &space), 0);
    QCOMPARE(space.f_bavail, fsblkcnt_t(0));

    QCOMPARE(savegame::saveGame(path, positionFromLine(kSolved)), SaveOutcome::Failed);
    QCOMPARE(fileBytes(path), newGameFile());
    QCOMPARE(entriesOf(dir.path()), (QStringList{"filler", savegame::kSavedGameFile}));

    // With room again the same Save goes through.
    QVERIFY(QFile::remove(filler));
    QCOMPARE(savegame::saveGame(path, positionFromLine(kSolved)), SaveOutcome::Saved);
    engine::Position pieces{};
    QCOMPARE(savegame::loadGame(path, pieces), LoadOutcome::Loaded);
    QCOMPARE(lineOf(pieces), kSolved);
}

// Root reads every file, so ctest also runs this as nobody (savegame_unreadable_as_player).
void TestHostileFiles::unreadableForPlayer_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("mode 000") << "mode 000";
    QTest::newRow("in a folder the player may not enter") << "closed folder";
}

void TestHostileFiles::unreadableForPlayer()
{
    QFETCH(QString, where);
    if (runningAsRoot())
        QSKIP("root reads a file without read permission; this case runs for other users");
    QTemporaryDir dir;
    QString path = dir.filePath(savegame::kSavedGameFile);
    QString closed = path;
    if (where == "closed folder") {
        QVERIFY(QDir(dir.path()).mkdir("closed"));
        closed = dir.filePath("closed");
        path = closed + "/" + savegame::kSavedGameFile;
    }
    writeFile(path, newGameFile());
    const PermissionsBack back{closed, QFile::permissions(closed)};
    QVERIFY(QFile::setPermissions(closed, QFile::Permissions()));

    engine::Position pieces = positionFromLine(kSolved);
    QCOMPARE(savegame::loadGame(path, pieces), LoadOutcome::Unreadable);
    QCOMPARE(lineOf(pieces), kZeros);
    QCOMPARE(savegame::saveGame(path, positionFromLine(kDealt)), SaveOutcome::Failed);
    QVERIFY(QFile::setPermissions(closed, back.permissions));
    QCOMPARE(fileBytes(path), newGameFile());
}

void TestHostileFiles::readOnlyFolder()
{
    if (runningAsRoot())
        QSKIP("root writes into a read-only folder; the folder case runs only for other users");
    QTemporaryDir dir;
    const QString path = dir.filePath(savegame::kSavedGameFile);
    const QByteArray old = crlf("[Location]\nPiece 0=3\n");
    writeFile(path, old);
    const PermissionsBack back{dir.path(), QFile::permissions(dir.path())};
    QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));

    QVERIFY(!savegame::writeSavedGame(path.toStdString(), positionFromLine(kDealt)));
    QCOMPARE(fileBytes(path), old);
    QVERIFY(!savegame::writeSavedGame(dir.filePath("new.ini").toStdString(), positionFromLine(kDealt)));
    QCOMPARE(entriesOf(dir.path()), QStringList{savegame::kSavedGameFile});
}

QTEST_GUILESS_MAIN(TestHostileFiles)
#include "test_hostile_files.moc"
