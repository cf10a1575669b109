// tests/savegame/test_saved_game_file.cpp: tremik.ini on disk, in a temporary folder.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <future>
#include <functional>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include "fixtures.h"
#include "pieces.h"
#include "savegame/file_layer.h"
#include "savegame/save_load_commands.h"
#include "savegame/saved_game_file.h"

using savegame::LoadOutcome;
using savegame::SaveOutcome;

namespace {
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

bool runningAsRoot()
{
    return geteuid() == 0;
}

// Puts permissions back when a test ends, so QTemporaryDir can clean up.
struct PermissionsBack {
    QString path;
    QFile::Permissions permissions;
    ~PermissionsBack() { QFile::setPermissions(path, permissions); }
};
} // namespace

class TestSavedGameFile : public QObject
{
    Q_OBJECT
private slots:
    void write_data();
    void write();
    void saveTwiceKeepsOneCopyOfEachKey();
    void keepsPermissionsOfExistingFile();
    void saveAsRootKeepsPlayersOwner();
    void refusedWriteLeavesOldFile_data();
    void refusedWriteLeavesOldFile();
    void readOnlyFolder();
    void load_data();
    void load();
    void badPaths_data();
    void badPaths();
    void failingFileSystemKeepsOldFile_data();
    void failingFileSystemKeepsOldFile();
    void fullDisk();
    void unreadableForPlayer_data();
    void unreadableForPlayer();
};

void TestSavedGameFile::write_data()
{
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("pieces");
    QTest::addColumn<QByteArray>("after");

    QByteArray neverDealt = "[Location]\r\n";
    for (int spot = 0; spot < 16; ++spot)
        neverDealt += "Piece " + QByteArray::number(spot) + "=-1\r\n";
    QByteArray solved = newGameFile();
    solved.replace("Piece 0=15", "Piece 0=0");
    solved.replace("Piece 15=0", "Piece 15=15");
    const QByteArray window = crlf("[Window]\nLeft=1\n\n");

    QTest::newRow("right after New Game, no file") << false << QByteArray() << kDealt
                                                  << newGameFile();
    QTest::newRow("never dealt, no file") << false << QByteArray() << kNeverDealt << neverDealt;
    QTest::newRow("empty file") << true << QByteArray() << kDealt << newGameFile();
    QTest::newRow("existing file with another section")
        << true << window + newGameFile() << kSolved << window + solved;
}

void TestSavedGameFile::write()
{
    QFETCH(bool, fileExists);
    QFETCH(QByteArray, before);
    QFETCH(QString, pieces);
    QFETCH(QByteArray, after);
    QTemporaryDir dir;
    const QString path = dir.filePath(savegame::kSavedGameFile);
    if (fileExists)
        writeFile(path, before);

    QVERIFY(savegame::writeSavedGame(path.toStdString(), piecesOf(pieces)));
    QCOMPARE(fileBytes(path), after);
    QCOMPARE(entriesOf(dir.path()), QStringList{savegame::kSavedGameFile});  // no temporaries
}

void TestSavedGameFile::saveTwiceKeepsOneCopyOfEachKey()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(savegame::kSavedGameFile);
    QVERIFY(savegame::writeSavedGame(path.toStdString(), piecesOf(kDealt)));
    QVERIFY(savegame::writeSavedGame(path.toStdString(), piecesOf(kDealt)));
    QCOMPARE(fileBytes(path), newGameFile());
    QVERIFY(savegame::writeSavedGame(path.toStdString(), piecesOf(kSolved)));
    const QByteArray text = fileBytes(path);
    for (int spot = 0; spot < 16; ++spot)
        QCOMPARE(text.count("Piece " + QByteArray::number(spot) + "="), 1);
}

void TestSavedGameFile::keepsPermissionsOfExistingFile()
{
    // The new text arrives by renaming a temporary file over the old one; the
    // player's permissions must survive that.
    QTemporaryDir dir;
    const QString path = dir.filePath(savegame::kSavedGameFile);
    writeFile(path, newGameFile());
    const QFile::Permissions chosen = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                      | QFile::ReadOther;
    QVERIFY(QFile::setPermissions(path, chosen));
    QVERIFY(savegame::writeSavedGame(path.toStdString(), piecesOf(kSolved)));
    const QFile::Permissions userBits = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
    QCOMPARE(QFile::permissions(path) & ~userBits, chosen);
}

void TestSavedGameFile::saveAsRootKeepsPlayersOwner()
{
    // Else one Save as root leaves a file the player can no longer read or replace.
    if (!runningAsRoot())
        QSKIP("only root can give a file away");
    QTemporaryDir dir;
    const QString path = dir.filePath(savegame::kSavedGameFile);
    writeFile(path, newGameFile());
    const uid_t player = 65534;
    QCOMPARE(::chown(QFile::encodeName(path).constData(), player, player), 0);
    QCOMPARE(savegame::saveGame(path, piecesOf(kSolved)), SaveOutcome::Saved);
    struct stat status {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &status), 0);
    QCOMPARE(status.st_uid, player);
    QCOMPARE(status.st_gid, gid_t(player));
}

void TestSavedGameFile::refusedWriteLeavesOldFile_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("read-only file") << "read-only file";
    QTest::newRow("path is a folder") << "folder";
    QTest::newRow("folder path runs through a file") << "under a file";
}

void TestSavedGameFile::refusedWriteLeavesOldFile()
{
    QFETCH(QString, where);
    QTemporaryDir dir;
    const QByteArray old = crlf("; mine\n[Location]\nPiece 0=3\n");
    QString path = dir.filePath(savegame::kSavedGameFile);
    QString keptFile = path;
    if (where == "read-only file") {
        // Refused for root as well: the mark is the owner's write bit.
        writeFile(path, old);
        QVERIFY(QFile::setPermissions(path,
                                      QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    } else if (where == "folder") {
        QVERIFY(QDir(dir.path()).mkdir(savegame::kSavedGameFile));
        keptFile = dir.filePath("other.ini");
        writeFile(keptFile, old);
    } else {
        keptFile = dir.filePath("plain");
        writeFile(keptFile, old);
        path = keptFile + "/" + savegame::kSavedGameFile;
    }
    const QStringList entries = entriesOf(dir.path());

    QVERIFY(!savegame::writeSavedGame(path.toStdString(), piecesOf(kDealt)));
    QCOMPARE(fileBytes(keptFile), old);
    QCOMPARE(entriesOf(dir.path()), entries);
}

void TestSavedGameFile::readOnlyFolder()
{
    if (runningAsRoot())
        QSKIP("root writes into a read-only folder; the folder case runs only for other users");
    QTemporaryDir dir;
    const QString path = dir.filePath(savegame::kSavedGameFile);
    const QByteArray old = crlf("[Location]\nPiece 0=3\n");
    writeFile(path, old);
    const PermissionsBack back{dir.path(), QFile::permissions(dir.path())};
    QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));

    QVERIFY(!savegame::writeSavedGame(path.toStdString(), piecesOf(kDealt)));
    QCOMPARE(fileBytes(path), old);
    QVERIFY(!savegame::writeSavedGame(dir.filePath("new.ini").toStdString(), piecesOf(kDealt)));
    QCOMPARE(entriesOf(dir.path()), QStringList{savegame::kSavedGameFile});
}

namespace {
// What lies at the saved game's path in a row: "missing", "file" (with the row's bytes),
// "folder" or "fifo".
void makeAt(const QString &path, const QString &what, const QByteArray &bytes)
{
    if (what == "file")
        writeFile(path, bytes);
    else if (what == "folder")
        QVERIFY(QDir().mkdir(path));
    else if (what == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
}

// What a test can see of the path without opening it: type, size, bytes of a file.
QString stateOf(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return "missing";
    if (info.isDir())
        return "folder " + entriesOf(path).join(',');
    if (!info.isFile())
        return "special";
    return "file " + QString::fromLatin1(fileBytes(path).toBase64());
}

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

QByteArray withoutLine(QByteArray text, const QByteArray &line)
{
    text.replace(line + "\r\n", "");
    return text;
}

// The saved new game padded with newlines to exactly size bytes.
QByteArray paddedTo(qsizetype size)
{
    QByteArray text = newGameFile();
    return text + QByteArray(size - text.size(), '\n');
}

const QByteArray kByteOrderMark = "\xEF\xBB\xBF";
const QString kZeros = "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0";

// Fails one kind of call on a path whose name holds "tremik.ini"; the rest pass through.
class FailingFileSystem : public savegame::FileSystem
{
public:
    explicit FailingFileSystem(QString failing) : m_failing(std::move(failing)) {}

    savegame::RegularFile open(const char *path, int flags, mode_t mode) override
    {
        const bool creating = flags & O_CREAT;
        if ((m_failing == "create" && creating) || (m_failing == "open" && !creating))
            return {-1, savegame::OpenError::Failed, creating ? EDQUOT : EACCES};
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

void TestSavedGameFile::load_data()
{
    QTest::addColumn<QByteArray>("previous");  // a file loaded first, when not empty
    QTest::addColumn<QString>("what");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<LoadOutcome>("outcome");
    QTest::addColumn<QString>("loaded");

    const QByteArray none;
    const QByteArray game = newGameFile();
    QByteArray solved = game;
    solved.replace("Piece 0=15", "Piece 0=0").replace("Piece 15=0", "Piece 15=15");
    QByteArray neverDealt = "[Location]\r\n";
    for (int spot = 0; spot < 16; ++spot)
        neverDealt += "Piece " + QByteArray::number(spot) + "=-1\r\n";
    const QString sevenMissing = "15 1 2 3 4 5 6 0 8 9 10 11 12 13 14 0";

    QTest::newRow("no file") << none << "missing" << none << LoadOutcome::NoSavedGame << kZeros;
    QTest::newRow("the saved new game") << none << "file" << game << LoadOutcome::Loaded << kDealt;
    QTest::newRow("never dealt: sixteen -1")
        << none << "file" << neverDealt << LoadOutcome::NoSavedGame << kNeverDealt;
    QTest::newRow("hand-made, no key for the blank on the hub")
        << none << "file" << withoutLine(solved, "Piece 0=0") << LoadOutcome::Loaded << kSolved;
    QTest::newRow("empty file") << none << "file" << QByteArray() << LoadOutcome::Damaged << kZeros;
    // Each load reads its own file: nothing of the one before comes back.
    QTest::newRow("empty after a valid load")
        << game << "file" << QByteArray() << LoadOutcome::Damaged << kZeros;
    QTest::newRow("Piece 7 missing after a valid load")
        << game << "file" << withoutLine(game, "Piece 7=7") << LoadOutcome::Damaged
        << sevenMissing;
    QTest::newRow("hand-made after another game: the hub's 0 is not the old 15")
        << game << "file" << withoutLine(solved, "Piece 0=0") << LoadOutcome::Loaded << kSolved;
    QTest::newRow("byte-order mark in front")
        << none << "file" << kByteOrderMark + game << LoadOutcome::Loaded << kDealt;
    QTest::newRow("exactly 1 MiB") << none << "file" << paddedTo(savegame::kMaxFileBytes)
                                   << LoadOutcome::Loaded << kDealt;
    QTest::newRow("one byte over 1 MiB") << none << "file" << paddedTo(savegame::kMaxFileBytes + 1)
                                         << LoadOutcome::TooLarge << kZeros;
    QTest::newRow("a folder") << none << "folder" << none << LoadOutcome::Unreadable << kZeros;
}

void TestSavedGameFile::load()
{
    QFETCH(QByteArray, previous);
    QFETCH(QString, what);
    QFETCH(QByteArray, bytes);
    QFETCH(LoadOutcome, outcome);
    QFETCH(QString, loaded);
    QTemporaryDir dir;
    const QString path = dir.filePath(savegame::kSavedGameFile);
    savegame::Pieces pieces = piecesOf(kSolved);
    if (!previous.isEmpty()) {
        writeFile(path, previous);
        QCOMPARE(savegame::loadGame(path, pieces), LoadOutcome::Loaded);
        QVERIFY(QFile::remove(path));
    }
    makeAt(path, what, bytes);
    const QString before = stateOf(path);

    QCOMPARE(savegame::loadGame(path, pieces), outcome);
    QCOMPARE(lineOf(pieces), loaded);
    QCOMPARE(stateOf(path), before);  // a load never changes the file
}

void TestSavedGameFile::badPaths_data()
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

void TestSavedGameFile::badPaths()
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

    savegame::Pieces pieces{};
    const auto loaded = returnsSoon([&] { return savegame::loadGame(path, pieces); }, path);
    QVERIFY2(loaded, "Load did not come back");
    QCOMPARE(*loaded, loadOutcome);
    const auto saved =
        returnsSoon([&] { return savegame::saveGame(path, piecesOf(kDealt)); }, path);
    QVERIFY2(saved, "Save did not come back");
    QCOMPARE(*saved, saveOutcome);
    QCOMPARE(stateOf(path), before);
    QCOMPARE(entriesOf(dir.path()), entries);
}

void TestSavedGameFile::failingFileSystemKeepsOldFile_data()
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

void TestSavedGameFile::failingFileSystemKeepsOldFile()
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
    QCOMPARE(savegame::saveGame(path, piecesOf(kDealt)), SaveOutcome::Failed);
    savegame::Pieces pieces{};
    QCOMPARE(savegame::loadGame(path, pieces), loadOutcome);
    QCOMPARE(lineOf(pieces), loaded);
    savegame::installFileSystem(nullptr);

    QCOMPARE(stateOf(path), before);
    QCOMPARE(entriesOf(dir.path()), QStringList{savegame::kSavedGameFile});  // no temporary
}

// A real full disk: a small tmpfs, filled, in a mount namespace of this process alone.
void TestSavedGameFile::fullDisk()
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

    QCOMPARE(savegame::saveGame(path, piecesOf(kSolved)), SaveOutcome::Failed);
    QCOMPARE(fileBytes(path), newGameFile());
    QCOMPARE(entriesOf(dir.path()), (QStringList{"filler", savegame::kSavedGameFile}));

    // With room again the same Save goes through.
    QVERIFY(QFile::remove(filler));
    QCOMPARE(savegame::saveGame(path, piecesOf(kSolved)), SaveOutcome::Saved);
    savegame::Pieces pieces{};
    QCOMPARE(savegame::loadGame(path, pieces), LoadOutcome::Loaded);
    QCOMPARE(lineOf(pieces), kSolved);
}

// Root reads every file, so ctest also runs this as nobody (savegame_unreadable_as_player).
void TestSavedGameFile::unreadableForPlayer_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("mode 000") << "mode 000";
    QTest::newRow("in a folder the player may not enter") << "closed folder";
}

void TestSavedGameFile::unreadableForPlayer()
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

    savegame::Pieces pieces = piecesOf(kSolved);
    QCOMPARE(savegame::loadGame(path, pieces), LoadOutcome::Unreadable);
    QCOMPARE(lineOf(pieces), kZeros);
    QCOMPARE(savegame::saveGame(path, piecesOf(kDealt)), SaveOutcome::Failed);
    QVERIFY(QFile::setPermissions(closed, back.permissions));
    QCOMPARE(fileBytes(path), newGameFile());
}

QTEST_GUILESS_MAIN(TestSavedGameFile)
#include "test_saved_game_file.moc"
