// tests/board_window/test_save_load.cpp: File > Save Current Game and Load Saved Game
// on a real window, with tremik.ini in a folder of its own.
#include "game_fixture.h"

#include <QElapsedTimer>
#include <QTest>

#include <unistd.h>

namespace {
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

const QByteArray kDealtFile =
    "[Location]\r\nPiece 0=15\r\nPiece 1=1\r\nPiece 2=2\r\nPiece 3=3\r\nPiece 4=4\r\n"
    "Piece 5=5\r\nPiece 6=6\r\nPiece 7=7\r\nPiece 8=8\r\nPiece 9=9\r\nPiece 10=10\r\n"
    "Piece 11=11\r\nPiece 12=12\r\nPiece 13=13\r\nPiece 14=14\r\nPiece 15=0\r\n";
const QString kNeverDealt = "-1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1";
const QString kMoved = "15 1 2 3 4 5 6 7 8 9 10 11 12 13 0 14";
} // namespace

class TestSaveLoad : public QObject
{
    Q_OBJECT
private slots:
    void saveAfterNewGame();
    void saveBeforeAnyDeal();
    void saveTwiceKeepsOneCopy();
    void saveFailureKeepsOldFile();
    void saveIntoFolderThatTakesNoFiles();
    void unreadableFileSaysSo();
    void loadWithoutFile();
    void loadPutsPiecesDownOneByOne();
    void damagedFileLeavesBoard_data();
    void damagedFileLeavesBoard();
    void clicksAndCommandsWaitDuringLoad();
};

void TestSaveLoad::saveAfterNewGame()
{
    Game game;
    game.w().mnu_new->trigger();
    game.w().mnu_savegame->trigger();
    QCOMPARE(readAll(game.ini()), kDealtFile);
    QCOMPARE(game.services.boxes.shown.size(), 1);
    QCOMPARE(game.services.boxes.shown[0].text, QString("Your game has been saved"));
    QCOMPARE(game.services.boxes.shown[0].title, QString("Tremik Puzzle"));
    QCOMPARE(game.services.boxes.shown[0].icon, platform::Icon::Information);
    QCOMPARE(game.pieces(), kDealt);  // Save changes nothing on the board or menus
    QVERIFY(game.w().mnu_savegame->isEnabled() && game.w().mnu_loadgame->isEnabled());
}

void TestSaveLoad::saveBeforeAnyDeal()
{
    Game game;
    QVERIFY(!game.w().mnu_savegame->isEnabled());
    game.w().mnu_loadgame->trigger();  // no saved game, yet Save is offered afterwards
    QVERIFY(game.w().mnu_savegame->isEnabled());
    game.w().mnu_savegame->trigger();
    QByteArray expected = "[Location]\r\n";
    for (int k = 0; k < 16; ++k)
        expected += "Piece " + QByteArray::number(k) + "=-1\r\n";
    QCOMPARE(readAll(game.ini()), expected);
    // Such a file holds no game: loading it says so and leaves the board alone.
    game.services.boxes.shown.clear();
    game.w().mnu_loadgame->trigger();
    QCOMPARE(game.services.boxes.shown.value(0).text, QString("There are no saved games"));
    QCOMPARE(game.pieces(), kNeverDealt);
}

void TestSaveLoad::saveTwiceKeepsOneCopy()
{
    Game game;
    QFile file(game.ini());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("; kept\r\n[Other]\r\nx=1\r\n");
    file.close();
    game.w().mnu_new->trigger();
    game.w().mnu_savegame->trigger();
    game.click(14);
    game.w().mnu_savegame->trigger();
    const QByteArray text = readAll(game.ini());
    QVERIFY(text.startsWith("; kept\r\n[Other]\r\nx=1\r\n"));
    QCOMPARE(text.count("Piece 14="), 1);
    QVERIFY(text.contains("Piece 14=0\r\nPiece 15=14\r\n"));
    QCOMPARE(game.services.boxes.shown.size(), 2);
}

void TestSaveLoad::saveFailureKeepsOldFile()
{
    Game game;
    game.w().mnu_new->trigger();
    game.w().mnu_savegame->trigger();
    game.click(14);
    QFile::setPermissions(game.ini(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    game.services.boxes.shown.clear();
    game.w().mnu_savegame->trigger();
    QCOMPARE(readAll(game.ini()), kDealtFile);
    QCOMPARE(game.services.boxes.shown.size(), 1);
    QCOMPARE(game.services.boxes.shown[0].text, QString("Your game could not be saved"));
    QCOMPARE(game.services.boxes.shown[0].title, QString("Tremik Puzzle"));
    QCOMPARE(game.services.boxes.shown[0].icon, platform::Icon::Exclamation);
}

void TestSaveLoad::saveIntoFolderThatTakesNoFiles()
{
    Game game;
    game.w().mnu_new->trigger();
    game.w().mnu_savegame->trigger();  // an old saved game to keep
    game.click(14);
    game.services.boxes.shown.clear();
    if (geteuid() != 0) {
        // A read-only program folder: the new text cannot even be written beside it.
        QFile::setPermissions(game.dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        game.w().mnu_savegame->trigger();
        QFile::setPermissions(game.dir.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(readAll(game.ini()), kDealtFile);
        QCOMPARE(game.services.boxes.shown.value(0).text, QString("Your game could not be saved"));
        game.services.boxes.shown.clear();
    }
    // A folder that is no folder stops root too.
    QFile plain(game.dir.filePath("plain"));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    game.services.desktop.folder = plain.fileName();
    game.w().mnu_savegame->trigger();
    QCOMPARE(game.services.boxes.shown.size(), 1);
    QCOMPARE(game.services.boxes.shown[0].text, QString("Your game could not be saved"));
    QCOMPARE(game.services.boxes.shown[0].icon, platform::Icon::Exclamation);
    QCOMPARE(readAll(game.ini()), kDealtFile);
}

void TestSaveLoad::unreadableFileSaysSo()
{
    Game game;
    QVERIFY(QDir(game.dir.path()).mkdir("tremik.ini"));  // there, but no file to read
    game.w().mnu_new->trigger();
    game.w().mnu_savegame->trigger();
    game.click(14);
    game.w().mnu_loadgame->trigger();
    QCOMPARE(game.services.boxes.shown.size(), 2);
    QCOMPARE(game.services.boxes.shown[0].text, QString("Your game could not be saved"));
    QCOMPARE(game.services.boxes.shown[1].text, QString("The saved game could not be read"));
    QCOMPARE(game.services.boxes.shown[1].title, QString("Tremik Puzzle"));
    QCOMPARE(game.services.boxes.shown[1].icon, platform::Icon::Exclamation);
    QCOMPARE(game.pieces(), kMoved);
    QVERIFY(game.w().mnu_savegame->isEnabled());
}

void TestSaveLoad::loadWithoutFile()
{
    Game game;  // right after start-up
    game.w().mnu_loadgame->trigger();
    QCOMPARE(game.services.boxes.shown.size(), 1);
    QCOMPARE(game.services.boxes.shown[0].text, QString("There are no saved games"));
    QCOMPARE(game.services.boxes.shown[0].title, QString("Gyrola"));
    QCOMPARE(game.services.boxes.shown[0].icon, platform::Icon::Exclamation);
    QVERIFY(game.w().mnu_savegame->isEnabled());
    QVERIFY(game.w().mnu_loadgame->isEnabled());
    QCOMPARE(game.pieces(), kNeverDealt);
    QVERIFY(game.services.sound.played.isEmpty());
}

void TestSaveLoad::loadPutsPiecesDownOneByOne()
{
    Game game;
    game.w().mnu_new->trigger();
    game.w().mnu_savegame->trigger();
    game.click(14);
    game.click(13);
    QStringList seenAtEachClick;
    game.services.sound.onPlay = [&] { seenAtEachClick << game.shownPictures(); };
    // The pause after each of the fifteen pieces is 0.15 s at play's pace; at a fiftieth of
    // it the load still takes its fifteen pauses, without the test sleeping through them.
    pacer::setScale(0.02);
    QElapsedTimer clock;
    clock.start();
    game.w().mnu_loadgame->trigger();
    QVERIFY(clock.elapsed() >= 15 * 3);
    QCOMPARE(seenAtEachClick.size(), 15);  // the blank on spot 15 goes down without one
    // Hub first, then the ring in order; spots not yet loaded show the blank.
    QCOMPARE(seenAtEachClick.first(), QString("15 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"));
    QCOMPARE(seenAtEachClick[1], QString("15 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0"));
    QCOMPARE(seenAtEachClick.last(), QString("15 1 2 3 4 5 6 7 8 9 10 11 12 13 14 0"));
    QCOMPARE(game.pieces(), kDealt);
    QCOMPARE(game.shownPictures(), kDealt);
    QCOMPARE(game.w().session().input_locked(), engine::kUnlocked);
    QVERIFY(game.services.boxes.shown.size() == 1);  // only Save's
    game.click(1);  // the loaded board plays at once
    QCOMPARE(game.pieces(), "15 0 2 3 4 5 6 7 8 9 10 11 12 13 14 1");
}

void TestSaveLoad::damagedFileLeavesBoard_data()
{
    QTest::addColumn<QByteArray>("text");
    QByteArray sixteen = kDealtFile;
    sixteen.replace("Piece 9=9", "Piece 9=16");
    QByteArray twice = kDealtFile;
    twice.replace("Piece 3=3", "Piece 3=4");
    QByteArray missing = kDealtFile;
    missing.replace("Piece 7=7\r\n", "");  // reads as 0 at the first load: two blanks
    QByteArray letters = kDealtFile;
    letters.replace("Piece 2=2", "Piece 2=two");
    QTest::newRow("16 at spot 9") << sixteen;
    QTest::newRow("a piece twice") << twice;
    QTest::newRow("a missing key at the first load") << missing;
    QTest::newRow("letters for a value") << letters;
    QTest::newRow("no Location section") << QByteArray("[Other]\r\nPiece 0=0\r\n");
}

void TestSaveLoad::damagedFileLeavesBoard()
{
    QFETCH(QByteArray, text);
    Game game;
    game.w().mnu_new->trigger();
    game.click(14);
    QFile file(game.ini());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    game.w().mnu_loadgame->trigger();
    QCOMPARE(game.services.boxes.shown.size(), 1);
    QCOMPARE(game.services.boxes.shown[0].text,
             QString("The saved game is damaged and cannot be loaded"));
    QCOMPARE(game.services.boxes.shown[0].title, QString("Tremik Puzzle"));
    QCOMPARE(game.services.boxes.shown[0].icon, platform::Icon::Exclamation);
    QCOMPARE(game.pieces(), kMoved);
    QCOMPARE(game.shownPictures(), kMoved);
    QCOMPARE(game.w().session().input_locked(), engine::kUnlocked);
    QVERIFY(game.services.sound.images.size() == 1);  // only the move's click
    QVERIFY(game.w().mnu_savegame->isEnabled());
}

void TestSaveLoad::clicksAndCommandsWaitDuringLoad()
{
    Game game;
    // Not the deal, so that a New Game let in half-way would leave its mark on the
    // spots already loaded.
    const QString saved = "1 0 2 3 4 5 6 7 8 9 10 11 12 13 14 15";
    game.writeSavedGame(saved);
    int clicks = 0;
    game.services.sound.onPlay = [&] {
        if (++clicks != 3)
            return;
        // Spots 0 to 3 are down and the blank is on spot 1: piece 2 could slide
        // into it, were the board taking clicks.
        QTimer::singleShot(0, game.window.get(), [&game] {
            game.click(2);
            game.w().mnu_new->trigger();
            game.w().mnu_loadgame->trigger();
            game.w().mnu_savegame->trigger();
            game.w().mnu_about->trigger();
            game.w().mnu_exit->trigger();  // Exit alone is never held back
        });
    };
    game.w().mnu_loadgame->trigger();
    QCOMPARE(clicks, 15);
    QCOMPARE(game.pieces(), saved);
    QCOMPARE(game.shownPictures(), saved);
    QVERIFY(game.services.boxes.shown.isEmpty());
    QCOMPARE(game.services.desktop.endCalls, 1);
    QVERIFY(!QApplication::activeModalWidget());
}

QTEST_MAIN(TestSaveLoad)
#include "test_save_load.moc"
