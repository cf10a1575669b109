// tests/savegame/test_saved_game_file.cpp: tremik.ini on disk, in a temporary folder.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

#include "fixtures.h"
#include "pieces.h"
#include "savegame/saved_game_file.h"

using savegame::FileCheck;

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
    void refusedWriteLeavesOldFile_data();
    void refusedWriteLeavesOldFile();
    void readOnlyFolder();
    void read();
    void readFailsWithoutFile_data();
    void readFailsWithoutFile();
    void checkFile_data();
    void checkFile();
    void checkUnreadableFile();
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

    QVERIFY(savegame::writeSavedGame(path, piecesOf(pieces)));
    QCOMPARE(fileBytes(path), after);
    QCOMPARE(entriesOf(dir.path()), QStringList{savegame::kSavedGameFile});  // no temporaries
}

void TestSavedGameFile::saveTwiceKeepsOneCopyOfEachKey()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(savegame::kSavedGameFile);
    QVERIFY(savegame::writeSavedGame(path, piecesOf(kDealt)));
    QVERIFY(savegame::writeSavedGame(path, piecesOf(kDealt)));
    QCOMPARE(fileBytes(path), newGameFile());
    QVERIFY(savegame::writeSavedGame(path, piecesOf(kSolved)));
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
    QVERIFY(savegame::writeSavedGame(path, piecesOf(kSolved)));
    const QFile::Permissions userBits = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
    QCOMPARE(QFile::permissions(path) & ~userBits, chosen);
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

    QVERIFY(!savegame::writeSavedGame(path, piecesOf(kDealt)));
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

    QVERIFY(!savegame::writeSavedGame(path, piecesOf(kDealt)));
    QCOMPARE(fileBytes(path), old);
    QVERIFY(!savegame::writeSavedGame(dir.filePath("new.ini"), piecesOf(kDealt)));
    QCOMPARE(entriesOf(dir.path()), QStringList{savegame::kSavedGameFile});
}

void TestSavedGameFile::read()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(savegame::kSavedGameFile);
    QByteArray text = newGameFile();
    text.replace("Piece 7=7\r\n", "");
    writeFile(path, text);
    savegame::Pieces loaded = piecesOf(kSolved);
    QVERIFY(savegame::readSavedGame(path, loaded));
    QCOMPARE(lineOf(loaded), "15 1 2 3 4 5 6 7 8 9 10 11 12 13 14 0");
}

void TestSavedGameFile::readFailsWithoutFile_data()
{
    QTest::addColumn<bool>("folder");
    QTest::newRow("missing") << false;
    QTest::newRow("a folder") << true;
}

void TestSavedGameFile::readFailsWithoutFile()
{
    QFETCH(bool, folder);
    QTemporaryDir dir;
    const QString path = dir.filePath(savegame::kSavedGameFile);
    if (folder)
        QVERIFY(QDir(dir.path()).mkdir(savegame::kSavedGameFile));
    savegame::Pieces loaded = piecesOf(kSolved);
    QVERIFY(!savegame::readSavedGame(path, loaded));
    QCOMPARE(lineOf(loaded), kSolved);
}

void TestSavedGameFile::checkFile_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<FileCheck>("expected");
    QTest::newRow("missing") << "missing" << FileCheck::NotFound;
    QTest::newRow("saved game") << "file" << FileCheck::Exists;
    QTest::newRow("empty file") << "empty" << FileCheck::Exists;
    QTest::newRow("a folder at the path") << "folder" << FileCheck::Unreadable;
}

void TestSavedGameFile::checkFile()
{
    QFETCH(QString, what);
    QFETCH(FileCheck, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(savegame::kSavedGameFile);
    if (what == "file")
        writeFile(path, newGameFile());
    else if (what == "empty")
        writeFile(path, QByteArray());
    else if (what == "folder")
        QVERIFY(QDir(dir.path()).mkdir(savegame::kSavedGameFile));
    QCOMPARE(savegame::checkFile(path), expected);
}

void TestSavedGameFile::checkUnreadableFile()
{
    if (runningAsRoot())
        QSKIP("root reads a file without read permission; this case runs only for other users");
    QTemporaryDir dir;
    const QString path = dir.filePath(savegame::kSavedGameFile);
    writeFile(path, newGameFile());
    QVERIFY(QFile::setPermissions(path, QFile::Permissions()));
    QCOMPARE(savegame::checkFile(path), FileCheck::Unreadable);
    savegame::Pieces loaded = piecesOf(kSolved);
    QVERIFY(!savegame::readSavedGame(path, loaded));
    QVERIFY(!savegame::writeSavedGame(path, piecesOf(kDealt)));
}

QTEST_GUILESS_MAIN(TestSavedGameFile)
#include "test_saved_game_file.moc"
