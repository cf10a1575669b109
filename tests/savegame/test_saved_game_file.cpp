// tests/savegame/test_saved_game_file.cpp: tremik.ini on disk, in a temporary folder.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include "files.h"
#include "fixtures.h"
#include "pieces.h"
#include "savegame/save_load_commands.h"
#include "savegame/saved_game_file.h"

using savegame::LoadOutcome;
using savegame::SaveOutcome;


class TestSavedGameFile : public QObject
{
    Q_OBJECT
private slots:
    void write_data();
    void write();
    void saveTwiceKeepsOneCopyOfEachKey();
    void keepsPermissionsOfExistingFile();
    void saveAsRootKeepsPlayersOwner();
    void saveThroughLinkKeepsLink();
    void refusedWriteLeavesOldFile_data();
    void refusedWriteLeavesOldFile();
    void load_data();
    void load();
};

// fileExists decides whether before is put on disk first, so a missing file and an existing empty
// file are both covered; both must give the same new section.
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

    // writeSavedGame returns true on success. The folder listing afterwards must hold only the
    // saved file, so nothing used while writing is left behind.
    QVERIFY(savegame::writeSavedGame(path.toStdString(), positionFromLine(pieces)));
    QCOMPARE(fileBytes(path), after);
    QCOMPARE(entriesOf(dir.path()), QStringList{savegame::kSavedGameFile});  // no temporaries
}

// The second save of the same board must give exactly the saved new game, so it replaced the
// values rather than appending a section. After a third save with other values, each of the
// sixteen keys must still occur once.
void TestSavedGameFile::saveTwiceKeepsOneCopyOfEachKey()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(savegame::kSavedGameFile);
    QVERIFY(savegame::writeSavedGame(path.toStdString(), positionFromLine(kDealt)));
    QVERIFY(savegame::writeSavedGame(path.toStdString(), positionFromLine(kDealt)));
    QCOMPARE(fileBytes(path), newGameFile());
    QVERIFY(savegame::writeSavedGame(path.toStdString(), positionFromLine(kSolved)));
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
    QVERIFY(savegame::writeSavedGame(path.toStdString(), positionFromLine(kSolved)));
    // The User bits describe the running user rather than the file's mode, so they are masked out;
    // only the owner, group and other bits are compared with the ones chosen.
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
    // The file is given to a uid and gid other than root's before the save.
    const uid_t player = 65534;
    QCOMPARE(::chown(QFile::encodeName(path).constData(), player, player), 0);
    // After saveGame as root, the owner and group must still be the ones set above.
    QCOMPARE(savegame::saveGame(path, positionFromLine(kSolved)), SaveOutcome::Saved);
    struct stat status {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &status), 0);
    QCOMPARE(status.st_uid, player);
    QCOMPARE(status.st_gid, gid_t(player));
}

// Saving through a symbolic link must leave the link pointing at the same target, put the new
// values into the target, and leave nothing else in the target's folder.
void TestSavedGameFile::saveThroughLinkKeepsLink()
{
    QTemporaryDir dir;
    const QString target = dir.filePath("kept/elsewhere.ini");
    QVERIFY(QDir(dir.path()).mkdir("kept"));
    writeFile(target, newGameFile());
    const QString path = dir.filePath(savegame::kSavedGameFile);
    QVERIFY(QFile::link(target, path));
    QCOMPARE(savegame::saveGame(path, positionFromLine(kSolved)), SaveOutcome::Saved);
    QCOMPARE(QFileInfo(path).symLinkTarget(), target);
    engine::Position pieces{};
    QCOMPARE(savegame::loadGame(target, pieces), LoadOutcome::Loaded);
    QCOMPARE(lineOf(pieces), kSolved);
    QCOMPARE(entriesOf(dir.filePath("kept")), QStringList{"elsewhere.ini"});
}

void TestSavedGameFile::refusedWriteLeavesOldFile_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("read-only file") << "read-only file";
    QTest::newRow("path is a folder") << "folder";
    QTest::newRow("folder path runs through a file") << "under a file";
}

// In each case the old text sits in keptFile and the folder listing is taken before the write. The
// refused write must return false, keep the old bytes and add or remove no entry.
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
        // Here the path runs through the regular file plain as if it were a folder, so the write
        // cannot even reach the folder; plain itself is the file that must stay unchanged.
        keptFile = dir.filePath("plain");
        writeFile(keptFile, old);
        path = keptFile + "/" + savegame::kSavedGameFile;
    }
    const QStringList entries = entriesOf(dir.path());

    QVERIFY(!savegame::writeSavedGame(path.toStdString(), positionFromLine(kDealt)));
    QCOMPARE(fileBytes(keptFile), old);
    QCOMPARE(entriesOf(dir.path()), entries);
}

namespace {
// The CRLF goes with the line, so the key disappears entirely instead of leaving an empty line.
QByteArray withoutLine(QByteArray text, const QByteArray &line)
{
    text.replace(line + "\r\n", "");
    return text;
}

// The saved new game padded with newlines to exactly size bytes.
QByteArray paddedTo(qsizetype size)
{
    // Only trailing newlines are added, so the rows built from this differ in size alone and still
    // hold the same section.
    QByteArray text = newGameFile();
    return text + QByteArray(size - text.size(), '\n');
}
} // namespace

// Each row may load a valid file first into the same position. It then makes a missing path, a
// file or a folder, and expects an outcome and the pieces afterwards. The never-dealt row reports
// NoSavedGame yet leaves sixteen -1.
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
    // Spot 0 gets 0, not the 15 left by the earlier load, because that key is absent here and
    // loadGame starts from zeros.
    QTest::newRow("hand-made after another game: the hub's 0 is not the old 15")
        << game << "file" << withoutLine(solved, "Piece 0=0") << LoadOutcome::Loaded << kSolved;
    QTest::newRow("byte-order mark in front")
        << none << "file" << kByteOrderMark + game << LoadOutcome::Loaded << kDealt;
    // The limit is inclusive: kMaxFileBytes bytes load, and one more gives TooLarge with the
    // pieces left at zero.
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
    // The pieces start as kSolved, so every row that expects kZeros shows that loadGame clears the
    // position instead of keeping what it held.
    engine::Position pieces = positionFromLine(kSolved);
    if (!previous.isEmpty()) {
        writeFile(path, previous);
        QCOMPARE(savegame::loadGame(path, pieces), LoadOutcome::Loaded);
        // The earlier file is removed, so makeAt builds each kind of path on an empty spot.
        QVERIFY(QFile::remove(path));
    }
    makeAt(path, what, bytes);
    const QString before = stateOf(path);

    QCOMPARE(savegame::loadGame(path, pieces), outcome);
    QCOMPARE(lineOf(pieces), loaded);
    QCOMPARE(stateOf(path), before);  // a load never changes the file
}

QTEST_GUILESS_MAIN(TestSavedGameFile)
#include "test_saved_game_file.moc"
