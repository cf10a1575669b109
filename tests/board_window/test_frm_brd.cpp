// tests/board_window/test_frm_brd.cpp: the board window with real widgets: size and
// places, menus, the density check, moves and the win.
#include "game_fixture.h"
#include "layouts/board_layout.h"
#include "win_window/frm_win.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

// Each slot builds its own Game fixture, so no board, sound or box record carries over from one
// test to the next. Each _data slot supplies the rows for the slot of the same name without the
// suffix.
class TestFrmBrd : public QObject
{
    Q_OBJECT
private slots:
    void clientAreaAndSpots();
    void menuTree();
    void menuStates();
    void keyboardReachesEveryItem_data();
    void keyboardReachesEveryItem();
    void density_data();
    void density();
    void startUpBoardIgnoresClicks();
    void clickSounds_data();
    void clickSounds();
    void clickIsPressAndReleaseOnTheSpot();
    void missingClickSoundMakesSilentMoves();
    void winOnTheSolvingMove();
    void solvedWithoutMoveWaitsForNextClick();
    void playsAndWinsAgainAfterNewGame();
    void exitAndCloseBoxEndTheProgram();
};

// The window is shown and the test waits for it to be exposed, because widget geometry is settled
// only then. The client area must sit directly below the menu bar, so the window height is 542
// plus the menu bar's height.
void TestFrmBrd::clientAreaAndSpots()
{
    Game game;
    frm_brd &w = game.w();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QRect client = w.centralWidget()->geometry();
    QCOMPARE(client.size(), QSize(682, 542));
    QCOMPARE(client.top(), w.menuBar()->geometry().bottom() + 1);  // right under the menu bar
    // For example, if the menu bar's bottom row is 21, the client top is 22 and the window must
    // measure 682 by 564.
    QCOMPARE(w.size(), QSize(682, 542 + client.top()));
    QCOMPARE(w.minimumSize(), w.maximumSize());  // fixed: no resizing
    QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(w.windowFlags() & Qt::WindowMinimizeButtonHint);
    QCOMPARE(w.windowTitle(), QString("Tremik Puzzle  Copyright \u00a9 2026 Halvek"));
    // Same size on a high-density screen, with pictures drawn for its pixels.
    const qreal sharp = w.devicePixelRatioF() > 1 ? 2.0 : 1.0;
    // The ratio is 2 on any screen whose pixel ratio is above 1, otherwise 1. The
    // device-independent size stays 45 by 45, so on a ratio-2 screen the picture holds 90 by 90
    // pixels but occupies the same place on the board.
    QCOMPARE(w.img_piece[7].devicePixelRatio(), sharp);
    QCOMPARE(w.img_piece[7].deviceIndependentSize(), QSizeF(45, 45));
    // Every spot widget must be 42 by 42, sit at its layout position, lie wholly inside the 682 by
    // 542 client area and be a child of the central widget. Otherwise it would not move with the
    // client area.
    for (int k = 0; k < engine::kSpots; ++k) {
        const QRect spot = w.img_brdarray[k]->geometry();
        QCOMPARE(spot.size(), QSize(42, 42));
        QCOMPARE(spot.topLeft(), QPoint(layouts::kSpotPositions[k].left,
                                        layouts::kSpotPositions[k].top));
        QVERIFY(QRect(0, 0, 682, 542).contains(spot));
        QCOMPARE(w.img_brdarray[k]->parentWidget(), w.centralWidget());
    }
}

void TestFrmBrd::menuTree()
{
    Game game;
    QStringList tree;
    // The menu bar is flattened into text lines: top menus unindented, items indented two spaces,
    // submenu choices four, separators shown as "-". Comparing one list then checks order, names
    // and access keys all at once.
    for (QAction *top : game.w().menuBar()->actions()) {
        tree << top->text();
        for (QAction *item : top->menu()->actions()) {
            QString line = "  " + (item->isSeparator() ? QString("-") : item->text());
            // Shortcuts are written in portable text so the expected strings do not depend on the
            // platform's key names. Redo has two shortcuts, so both are appended in the order the
            // action returns them.
            for (const QKeySequence &shortcut : item->shortcuts())
                line += " [" + shortcut.toString(QKeySequence::PortableText) + "]";
            tree << line;
            // Only the options are ticked on and off, and the board sizes one of three.
            QCOMPARE(item->isCheckable(),
                     top->text() == "&Options" && !item->isSeparator() && !item->menu());
            QVERIFY(item->isVisible());
            if (QMenu *sub = item->menu()) {
                for (QAction *choice : sub->actions()) {
                    tree << "    " + choice->text();
                    QCOMPARE(choice->isCheckable(), top->text() == "&Options");
                }
            }
        }
    }
    // File, Options and Help carry no shortcuts, only their access keys; Move and Options
    // sit between File and Help.
    QCOMPARE(tree, (QStringList{"&File", "  &New Game", "  New &Random Game",
                                "    &Easy", "    &Medium", "    &Hard",
                                "  New Game by N&umber\u2026", "  -", "  &Save Current Game", "  -",
                                "  &Load Saved Game", "  -", "  &Best Results\u2026", "  E&xit",
                                "&Move", "  &Undo [Ctrl+Z]", "  &Redo [Ctrl+Shift+Z] [Ctrl+Y]",
                                "  Res&tart", "  -", "  &Hint [H]", "  &Solve",
                                "&Options", "  &Sound", "  &Animate Moves", "  Show Move &Count",
                                "  Show &Distance to Solved", "  -", "  Board Si&ze",
                                "    &Normal", "    &Large", "    &Huge",
                                "&Help", "  &Rules", "  -", "  &About..."}));
}

void TestFrmBrd::menuStates()
{
    Game game;
    frm_brd &w = game.w();
    // Six enabled flags are packed as 1 or 0 digits in the order New, Save, Load, Exit, Rules,
    // About. So "101111" means only Save is off.
    auto states = [&w] {
        return QString("%1%2%3%4%5%6").arg(w.mnu_new->isEnabled()).arg(w.mnu_savegame->isEnabled())
            .arg(w.mnu_loadgame->isEnabled()).arg(w.mnu_exit->isEnabled())
            .arg(w.mnu_rules->isEnabled()).arg(w.mnu_about->isEnabled());
    };
    QCOMPARE(states(), QString("101111"));  // start-up: only loading is offered
    // Triggering New deals a game, which turns Save on and leaves every other command on.
    w.mnu_new->trigger();
    QCOMPARE(states(), QString("111111"));
}

// Each row opens a top menu with Alt plus menuKey, then picks an item by its access key. The
// effect column is a kind word, optionally followed by a colon and the expected title or box text.
// The test strips that prefix with mid(6) for "modal:" and mid(4) for "box:".
void TestFrmBrd::keyboardReachesEveryItem_data()
{
    QTest::addColumn<int>("menuKey");
    QTest::addColumn<int>("itemKey");
    QTest::addColumn<bool>("dealFirst");  // Save is offered only once a game is dealt
    QTest::addColumn<QString>("effect");
    QTest::newRow("File, New Game") << int(Qt::Key_F) << int(Qt::Key_N) << false << "dealt";
    QTest::newRow("File, Save Current Game") << int(Qt::Key_F) << int(Qt::Key_S) << true
                                             << "box:Your game has been saved";
    QTest::newRow("File, Load Saved Game") << int(Qt::Key_F) << int(Qt::Key_L) << false
                                           << "box:There are no saved games";
    QTest::newRow("File, Exit") << int(Qt::Key_F) << int(Qt::Key_X) << false << "ended";
    QTest::newRow("File, New Game by Number") << int(Qt::Key_F) << int(Qt::Key_U) << false
                                              << "modal:New Game by Number";
    QTest::newRow("File, Best Results") << int(Qt::Key_F) << int(Qt::Key_B) << false
                                        << "modal:Best Results";
    QTest::newRow("Help, Rules") << int(Qt::Key_H) << int(Qt::Key_R) << false << "help";
    QTest::newRow("Help, About") << int(Qt::Key_H) << int(Qt::Key_A) << false << "help";
}

void TestFrmBrd::keyboardReachesEveryItem()
{
    QFETCH(int, menuKey);
    QFETCH(int, itemKey);
    QFETCH(bool, dealFirst);
    QFETCH(QString, effect);
    Game game;
    frm_brd &w = game.w();
    w.show();
    // The window is activated and awaited before each Alt press, since the access key reaches the
    // menu bar only in the active window. The popup that opens must be a QMenu for the item key to
    // be sent to it.
    auto pressMenu = [&](int key, int item) {
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key(key), Qt::AltModifier);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QTest::keyClick(menu, Qt::Key(item));
    };
    if (dealFirst)
        pressMenu(Qt::Key_F, Qt::Key_N);
    QString helpTitle;
    // The modal callback is registered before the key press that opens the dialog. It records the
    // window title and closes the dialog, so the test can continue.
    if (effect == "help" || effect.startsWith("modal:"))
        whenModal(this, [&helpTitle](QWidget *help) {
            helpTitle = help->windowTitle();
            help->close();
        });
    pressMenu(menuKey, itemKey);
    // Help and modal titles are checked with QTRY_COMPARE, which keeps processing events until the
    // title arrives or the wait times out. For the box case, value(0) gives an empty record when
    // no box was shown, so a missing box fails the comparison instead of indexing out of range.
    if (effect == "dealt")
        QCOMPARE(game.pieces(), kDealt);
    else if (effect == "ended")
        QCOMPARE(game.services.desktop.endCalls, 1);
    else if (effect == "help")
        QTRY_COMPARE(helpTitle, QString("Tremik Puzzle - Help"));
    else if (effect.startsWith("modal:"))
        QTRY_COMPARE(helpTitle, effect.mid(6));
    else
        QCOMPARE(game.services.boxes.shown.value(0).text, effect.mid(4));
}

// The rows bracket the refused band from both sides. 115 passes, 116 and 125 are refused, and 126
// passes again, so both edges of the range 116 to 125 are pinned exactly.
void TestFrmBrd::density_data()
{
    QTest::addColumn<double>("dpi");
    QTest::addColumn<bool>("refused");
    QTest::newRow("96") << 96.0 << false;
    QTest::newRow("115") << 115.0 << false;
    QTest::newRow("116") << 116.0 << true;
    QTest::newRow("120") << 120.0 << true;
    QTest::newRow("125") << 125.0 << true;
    QTest::newRow("126") << 126.0 << false;
    QTest::newRow("144") << 144.0 << false;
}

void TestFrmBrd::density()
{
    QFETCH(double, dpi);
    QFETCH(bool, refused);
    // The fixture is built at the given density, so the check runs while the window is being
    // created.
    Game game(dpi);
    QCOMPARE(game.w().refused(), refused);
    // A refusal must end the program exactly once, and an accepted density must not end it at all.
    QCOMPARE(game.services.desktop.endCalls, refused ? 1 : 0);
    if (refused) {
        QCOMPARE(game.services.boxes.shown.size(), 1);
        const fakes::ShownBox box = game.services.boxes.shown[0];
        QCOMPARE(box.text, QString("Your video display is set to LARGE FONTS. This application "
                                   "requires a setting of Small Fonts. Right click on your "
                                   "desktop, select PROPERTIES,then SETTINGS. Change Fonts from "
                                   "Large to Small, then click on the APPLY button."));
        QCOMPARE(box.title, QString("tremik"));
        QCOMPARE(box.icon, platform::Icon::None);
        // The board never reached its start-up state.
        QCOMPARE(game.shownPictures(), QString("-1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1"));
    } else {
        QVERIFY(game.services.boxes.shown.isEmpty());
        // An accepted start-up shows picture 0 on all sixteen spots, whereas a refused one left
        // every spot at -1.
        QCOMPARE(game.shownPictures(), QString("0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"));
    }
}

// Before any game is dealt, clicks on all sixteen spots must play nothing and leave every spot
// empty at -1.
void TestFrmBrd::startUpBoardIgnoresClicks()
{
    Game game;
    for (int k = 0; k < engine::kSpots; ++k)
        QTest::mouseClick(game.w().img_brdarray[k], Qt::LeftButton);
    QVERIFY(game.services.sound.played.isEmpty());
    QCOMPARE(game.pieces(), QString("-1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1"));
}

// The after column lists the piece on spots 0 to 15. In the dealt layout, piece 15 sits on the hub
// and the blank on spot 15. Clicking spot 14 therefore swaps piece 14 into spot 15, giving "…13 0
// 14" with one click sound.
void TestFrmBrd::clickSounds_data()
{
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<int>("sounds");
    QTest::addColumn<QString>("after");
    QTest::newRow("14 into 15") << QList<int>{14} << 1
                                << "15 1 2 3 4 5 6 7 8 9 10 11 12 13 0 14";
    QTest::newRow("the blank") << QList<int>{15} << 0 << kDealt;
    QTest::newRow("the hub cannot move") << QList<int>{0} << 0 << kDealt;
    // Spot 14 and then spot 15 undo each other. The board returns to kDealt, but two sounds were
    // still played.
    QTest::newRow("there and back") << QList<int>{14, 15} << 2 << kDealt;
    QTest::newRow("out of range") << QList<int>{-1, 16} << 0 << kDealt;
}

// Every sound image played must equal kClickBytes. The shown pictures must match the piece layout,
// so the model and the widgets cannot drift apart.
void TestFrmBrd::clickSounds()
{
    QFETCH(QList<int>, clicks);
    QFETCH(int, sounds);
    QFETCH(QString, after);
    Game game;
    game.w().mnu_new->trigger();
    for (int spot : clicks)
        game.click(spot);
    QCOMPARE(game.services.sound.images.size(), sounds);
    for (const QByteArray &image : game.services.sound.images)
        QCOMPARE(image, kClickBytes);
    QCOMPARE(game.pieces(), after);
    QCOMPARE(game.shownPictures(), after);
}

// A move needs a left-button press and release both on the spot. Releasing at x 60, beyond the
// 42-pixel width, or clicking with the right button leaves the board unchanged.
void TestFrmBrd::clickIsPressAndReleaseOnTheSpot()
{
    Game game;
    game.w().mnu_new->trigger();
    SpotImage *spot = game.w().img_brdarray[14];
    QTest::mousePress(spot, Qt::LeftButton);
    QCOMPARE(game.pieces(), kDealt);  // nothing yet
    QTest::mouseRelease(spot, Qt::LeftButton, {}, QPoint(60, 21));  // let go off the spot
    QCOMPARE(game.pieces(), kDealt);
    QTest::mouseClick(spot, Qt::RightButton);
    QCOMPARE(game.pieces(), kDealt);
    QTest::mouseClick(spot, Qt::LeftButton);
    QCOMPARE(game.pieces(), QString("15 1 2 3 4 5 6 7 8 9 10 11 12 13 0 14"));
}

void TestFrmBrd::missingClickSoundMakesSilentMoves()
{
    // With empty sound bytes, click_sound stays empty. The move must still be made, with nothing
    // played.
    Game game(96, QByteArray());  // no SOUND/CLICK.WAV
    QVERIFY(game.w().click_sound.isEmpty());
    game.w().mnu_new->trigger();
    QTest::mouseClick(game.w().img_brdarray[14], Qt::LeftButton);
    QCOMPARE(game.pieces(), QString("15 1 2 3 4 5 6 7 8 9 10 11 12 13 0 14"));
    QVERIFY(game.services.sound.played.isEmpty());
}

namespace {
// One move from solved: piece 1 on the hub, the blank on its home spot.
const QString kOneFromSolved = "1 0 2 3 4 5 6 7 8 9 10 11 12 13 14 15";
} // namespace

void TestFrmBrd::winOnTheSolvingMove()
{
    Game game;
    frm_brd &w = game.w();
    w.mnu_new->trigger();
    // One move from solved through a saved game, as a player could get there.
    game.writeSavedGame(kOneFromSolved);
    w.mnu_loadgame->trigger();
    QCOMPARE(game.pieces(), kOneFromSolved);
    game.services.sound.clear();

    // The flags start at the opposite of the expected values. If the win window never appears,
    // these checks fail instead of passing by default.
    bool lockedWhileUp = true, savingWhileUp = false;
    QString type, label;
    QSize size;
    QStringList playedWhileUp;
    whenModal(this, [&](QWidget *modal) {
        type = modal->metaObject()->className();
        size = modal->size();
        lockedWhileUp = w.session().input_locked() == engine::kLocked;
        savingWhileUp = w.mnu_savegame->isEnabled();
        playedWhileUp = game.services.sound.played;
        label = modal->findChild<QLabel *>()->text();
        modal->findChild<QPushButton *>()->click();
    });
    game.click(0);  // piece 1 slides from the hub home
    QCOMPARE(type, QString("frm_win"));
    QCOMPARE(size, QSize(416, 216));
    QCOMPARE(label, QString("You have solved the Tremik Puzzle."));
    // The click sounds first, then the applause as the window comes up.
    QCOMPARE(playedWhileUp, (QStringList{"image", "file:" + game.dir.path() + "/SOUND/APPLAUS.WAV"}));
    QVERIFY(!lockedWhileUp);  // the lock comes only once the window is closed
    QVERIFY(savingWhileUp);
    // Once the win window is closed, the board is locked and both Save and Load are off. The next
    // click must neither move a piece nor play a sound.
    QCOMPARE(w.session().input_locked(), engine::kLocked);
    QVERIFY(!w.mnu_savegame->isEnabled());
    QVERIFY(!w.mnu_loadgame->isEnabled());
    game.services.sound.clear();
    game.click(6);  // locked: nothing
    QCOMPARE(game.pieces(), kSolved);
    QVERIFY(game.services.sound.played.isEmpty());
}

// Loading an already solved position brings up no win window. The win test runs on the next click
// that passes the gate, even though spot 3 moves nothing. So the window appears with no click
// sound, and the board ends locked.
void TestFrmBrd::solvedWithoutMoveWaitsForNextClick()
{
    Game game;
    game.writeSavedGame(kSolved);
    game.w().mnu_loadgame->trigger();
    QCOMPARE(game.pieces(), kSolved);  // no win window came up: the load returned
    QString type;
    whenModal(this, [&type](QWidget *modal) {
        type = modal->metaObject()->className();
        modal->findChild<QPushButton *>()->click();
    });
    game.services.sound.clear();
    game.click(3);  // moves nothing, but passes the gate and so runs the win test
    QCOMPARE(type, QString("frm_win"));
    QCOMPARE(game.services.sound.images.size(), 0);
    QCOMPARE(game.w().session().input_locked(), engine::kLocked);
}

void TestFrmBrd::playsAndWinsAgainAfterNewGame()
{
    Game game;
    frm_brd &w = game.w();
    int wins = 0;
    // The helper loads the one-from-solved position and clicks the hub. Each win window that
    // appears bumps wins and is closed at once, so the counter tells how many wins occurred.
    auto solveFromOneAway = [&] {
        game.writeSavedGame(kOneFromSolved);
        w.mnu_loadgame->trigger();
        whenModal(this, [&wins](QWidget *modal) {
            ++wins;
            modal->findChild<QPushButton *>()->click();
        });
        game.click(0);
    };
    w.mnu_new->trigger();
    solveFromOneAway();
    QCOMPARE(wins, 1);
    w.mnu_new->trigger();  // clears the lock and offers both commands again
    QCOMPARE(w.session().input_locked(), engine::kUnlocked);
    QVERIFY(w.mnu_savegame->isEnabled() && w.mnu_loadgame->isEnabled());
    // Moving piece 14 after New shows that ordinary play resumes once the lock is cleared.
    game.click(14);
    QCOMPARE(game.pieces(), QString("15 1 2 3 4 5 6 7 8 9 10 11 12 13 0 14"));
    solveFromOneAway();
    QCOMPARE(wins, 2);
}

// Exit ends the program once, asks nothing and writes no ini file. Closing the window afterwards
// ends it again, so the count reaches 2.
void TestFrmBrd::exitAndCloseBoxEndTheProgram()
{
    Game game;
    game.w().mnu_new->trigger();
    game.w().mnu_exit->trigger();
    QCOMPARE(game.services.desktop.endCalls, 1);
    QVERIFY(game.services.boxes.shown.isEmpty());  // no question asked
    QVERIFY(!QFile::exists(game.ini()));           // nothing saved
    game.w().show();
    game.w().close();
    QCOMPARE(game.services.desktop.endCalls, 2);
}

// QTEST_MAIN creates the application and runs the private slots in declaration order. The moc
// include is needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestFrmBrd)
#include "test_frm_brd.moc"
