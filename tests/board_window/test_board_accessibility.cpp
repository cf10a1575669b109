// tests/board_window/test_board_accessibility.cpp: what screen readers are told, read
// through Qt's accessibility interfaces with real widgets: the spots and the board, the
// "Move" action, the focused spot, spoken words, and the win and help windows' names.
// (Without a screen reader Qt sends no accessibility events at all; the end-to-end run
// over AT-SPI sees those.)
#include "board_window/board_keys.h"
#include "game_fixture.h"
#include "help_window/frm_help.h"
#include "help_window/link_label.h"
#include "win_window/frm_win.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {
QAccessibleInterface *boardOf(frm_brd &w)
{
    return QAccessible::queryAccessibleInterface(w.centralWidget());
}

QString spotNames(QAccessibleInterface *board)
{
    QStringList names;
    for (int i = 0; i < board->childCount(); ++i)
        names << board->child(i)->text(QAccessible::Name);
    return names.join(" | ");
}

// The spots with a "can move" description, by number.
QString movable(QAccessibleInterface *board)
{
    QStringList spots;
    for (int i = 0; i < board->childCount(); ++i)
        if (board->child(i)->text(QAccessible::Description) == "can move")
            spots << QString::number(i);
    return spots.join(' ');
}
} // namespace

class TestBoardAccessibility : public QObject
{
    Q_OBJECT
private slots:
    void spotsAndBoard_data();
    void spotsAndBoard();
    void moveActionActsAsAClick();
    void theCursorsSpotIsFocused();
    void hintsAreSpokenInTheirCaptionsWords();
    void aLoadIsDescribedAsItGoes();
    void winWindowIsNamed();
    void helpWindowIsNamed();
};

void TestBoardAccessibility::spotsAndBoard_data()
{
    QTest::addColumn<QString>("position");  // empty: the start-up board, no game
    QTest::addColumn<QString>("names");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("canMove");
    QTest::newRow("start-up") << ""
        << "Hub: blank | Spot 1: blank | Spot 2: blank | Spot 3: blank | Spot 4: blank | "
           "Spot 5: blank | Spot 6: blank | Spot 7: blank | Spot 8: blank | Spot 9: blank | "
           "Spot 10: blank | Spot 11: blank | Spot 12: blank | Spot 13: blank | "
           "Spot 14: blank | Spot 15: blank"
        << "No game yet" << "";
    QTest::newRow("the deal") << "15 1 2 3 4 5 6 7 8 9 10 11 12 13 14 0"
        << "Hub: piece 15 | Spot 1: piece 1 | Spot 2: piece 2 | Spot 3: piece 3 | "
           "Spot 4: piece 4 | Spot 5: piece 5 | Spot 6: piece 6 | Spot 7: piece 7 | "
           "Spot 8: piece 8 | Spot 9: piece 9 | Spot 10: piece 10 | Spot 11: piece 11 | "
           "Spot 12: piece 12 | Spot 13: piece 13 | Spot 14: piece 14 | Spot 15: blank"
        << "Blank on spot 15; pieces out of place: 15" << "1 14";
    QTest::newRow("blank on the hub: three spokes") << "0 2 1 3 4 5 6 7 8 9 10 11 12 13 14 15"
        << "Hub: blank | Spot 1: piece 2 | Spot 2: piece 1 | Spot 3: piece 3 | "
           "Spot 4: piece 4 | Spot 5: piece 5 | Spot 6: piece 6 | Spot 7: piece 7 | "
           "Spot 8: piece 8 | Spot 9: piece 9 | Spot 10: piece 10 | Spot 11: piece 11 | "
           "Spot 12: piece 12 | Spot 13: piece 13 | Spot 14: piece 14 | Spot 15: piece 15"
        << "Blank on the hub; pieces out of place: 1, 2" << "1 6 11";
}

void TestBoardAccessibility::spotsAndBoard()
{
    QFETCH(QString, position);
    QFETCH(QString, names);
    QFETCH(QString, description);
    QFETCH(QString, canMove);
    Game game;
    if (!position.isEmpty()) {
        engine::Position p{};
        const QStringList values = position.split(' ');
        for (int k = 0; k < engine::kSpots; ++k)
            p[k] = std::int16_t(values[k].toInt());
        game.w().dealGame(p, std::nullopt);
    }
    game.w().show();
    QVERIFY(QTest::qWaitForWindowExposed(&game.w()));
    QAccessibleInterface *board = boardOf(game.w());
    QCOMPARE(board->text(QAccessible::Name), QString("Board"));
    QCOMPARE(board->text(QAccessible::Description), description);
    QCOMPARE(board->childCount(), engine::kSpots);  // the spots only, in spot order
    QCOMPARE(spotNames(board), names);
    QCOMPARE(movable(board), canMove);
    for (int i = 0; i < board->childCount(); ++i) {
        QAccessibleInterface *spot = board->child(i);
        QCOMPARE(spot->role(), QAccessible::Button);
        QCOMPARE(spot->object(), game.w().img_brdarray[i]);
        QCOMPARE(board->indexOfChild(spot), i);
        QCOMPARE(spot->rect(), QRect(game.w().img_brdarray[i]->mapToGlobal(QPoint(0, 0)),
                                     QSize(42, 42)));
        QCOMPARE(spot->actionInterface()->actionNames(), QStringList{"Move"});
    }
}

void TestBoardAccessibility::moveActionActsAsAClick()
{
    Game game;
    game.w().mnu_new->trigger();
    QAccessibleInterface *board = boardOf(game.w());
    board->child(14)->actionInterface()->doAction("Move");
    // The action returns before the move, so that a win window cannot hold it up.
    QCOMPARE(game.pieces(), QString("15 1 2 3 4 5 6 7 8 9 10 11 12 13 14 0"));
    QTRY_COMPARE(game.pieces(), QString("15 1 2 3 4 5 6 7 8 9 10 11 12 13 0 14"));
    QCOMPARE(game.services.sound.played.size(), 1);
    QCOMPARE(board->child(14)->text(QAccessible::Name), QString("Spot 14: blank"));
    QCOMPARE(board->child(15)->text(QAccessible::Name), QString("Spot 15: piece 14"));
    QCOMPARE(board->text(QAccessible::Description),
             QString("Blank on spot 14; pieces out of place: 14, 15"));
    QCOMPARE(movable(board), QString("13 15"));

    // On a piece with no blank beside it, the action says so, as a key does.
    board->child(3)->actionInterface()->doAction("Move");
    QTRY_COMPARE(board->child(3)->text(QAccessible::Description),
                 QString("piece 3 cannot move"));
    QCOMPARE(game.services.sound.played.size(), 1);
}

void TestBoardAccessibility::theCursorsSpotIsFocused()
{
    Game game;
    game.w().mnu_new->trigger();
    game.w().show();
    game.w().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&game.w()));
    QWidget *view = game.w().centralWidget();
    QAccessibleInterface *board = boardOf(game.w());
    QCOMPARE(board->focusChild(), nullptr);
    QTest::keyClick(view, Qt::Key_Left);  // the cursor appears on spot 1
    QCOMPARE(board->focusChild(), board->child(1));
    QVERIFY(board->child(1)->state().focused);
    QVERIFY(!board->child(2)->state().focused);

    QTest::keyClick(view, Qt::Key_Left);  // spot 15, the blank
    QTest::keyClick(view, Qt::Key_Left);  // spot 14
    QTest::keyClick(view, Qt::Key_Space);
    QCOMPARE(game.pieces(), QString("15 1 2 3 4 5 6 7 8 9 10 11 12 13 0 14"));
    QCOMPARE(board->focusChild()->text(QAccessible::Name), QString("Spot 14: blank"));
}

void TestBoardAccessibility::hintsAreSpokenInTheirCaptionsWords()
{
    Game game;
    game.w().mnu_new->trigger();
    QAccessibleInterface *board = boardOf(game.w());
    const QString words = "Move piece 14 (81 to go)";
    // Before any board key there is no cursor: the board itself says it.
    emit game.w().commands()->hintShown(words);
    QCOMPARE(board->text(QAccessible::Description), words);
    emit game.w().commands()->hintShown(QString());  // the hint going says nothing
    QCOMPARE(board->text(QAccessible::Description), words);

    QTest::keyClick(game.w().centralWidget(), Qt::Key_Right);  // the cursor, on spot 1
    emit game.w().commands()->hintShown(words);
    QCOMPARE(board->child(1)->text(QAccessible::Description), words);
    // A move puts the position back.
    game.click(14);
    QCOMPARE(board->text(QAccessible::Description),
             QString("Blank on spot 14; pieces out of place: 14, 15"));
    QCOMPARE(board->child(1)->text(QAccessible::Description), QString());
}

void TestBoardAccessibility::aLoadIsDescribedAsItGoes()
{
    Game game;
    game.w().mnu_new->trigger();
    game.writeSavedGame("1 0 2 3 4 5 6 7 8 9 10 11 12 13 14 15");
    QAccessibleInterface *board = boardOf(game.w());
    QStringList during;
    game.services.sound.onPlay = [&] { during << board->text(QAccessible::Description); };
    game.w().mnu_loadgame->trigger();
    // While the pieces go down the board says so, and no spot says it can move.
    QCOMPARE(during.size(), 15);
    QCOMPARE(during.first(), QString("Loading the saved game"));
    QCOMPARE(during.last(), QString("Loading the saved game"));
    // Once down, every spot is named and described for the loaded board, with no move
    // made yet: the blank's three neighbours can move.
    QCOMPARE(board->text(QAccessible::Description),
             QString("Blank on spot 1; pieces out of place: 1"));
    QStringList canMove;
    for (int k = 0; k < engine::kSpots; ++k)
        if (board->child(k)->text(QAccessible::Description) == "can move")
            canMove << QString::number(k);
    QCOMPARE(canMove.join(' '), QString("0 2 15"));
    QCOMPARE(board->child(1)->text(QAccessible::Name), QString("Spot 1: blank"));
}

void TestBoardAccessibility::winWindowIsNamed()
{
    fakes::FakeServices services;
    const QString score = "Solved in 81 moves. The shortest solution takes 81.";
    frm_win win(nullptr, score);
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&win);
    QCOMPARE(window->text(QAccessible::Name), QString("Well Done!"));
    const QString message = "You have solved the Tremik Puzzle. " + score;
    QCOMPARE(window->text(QAccessible::Description), message);
    // Read with OK, which has the focus when the window comes up.
    QCOMPARE(QAccessible::queryAccessibleInterface(win.btn_OK)->text(QAccessible::Description),
             message);
    QCOMPARE(QAccessible::queryAccessibleInterface(win.lbl_score)->text(QAccessible::Name), score);
}

void TestBoardAccessibility::helpWindowIsNamed()
{
    fakes::FakeServices services;
    frm_help help;
    auto name = [](QWidget *w) {
        return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
    };
    QCOMPARE(name(help.img_help2), QString("The Halvek emblem"));
    QCOMPARE(name(help.img_logo), QString("The Halvek logo"));
    QCOMPARE(name(help.lbl_url), QString(kMakerHost));
    QCOMPARE(QAccessible::queryAccessibleInterface(help.lbl_url)->text(QAccessible::Description),
             QString("Opens the maker's web site"));
}

QTEST_MAIN(TestBoardAccessibility)
#include "test_board_accessibility.moc"
