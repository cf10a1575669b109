// tests/board_window/test_move_menu.cpp: the Move menu with real widgets: Undo and Redo,
// the hint checked against the solver itself, Solve played out to the win window, and the
// score line.
#include "board_window/board_overlay.h"
#include "game_fixture.h"
#include "solver/random_deal.h"
#include "solver/solver.h"

#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <random>

using namespace std::chrono_literals;

namespace {
const engine::Position kOneFromSolved = {1, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

// Which of the four Move items are offered: undo redo hint solve.
QString moveItems(frm_brd &w)
{
    return QString("%1%2%3%4").arg(w.mnu_undo->isEnabled()).arg(w.mnu_redo->isEnabled())
        .arg(w.mnu_hint->isEnabled()).arg(w.mnu_solve->isEnabled());
}

// Waits for the win window, reads its score line and closes it with OK. Stops watching
// when it goes out of scope.
struct WinWatch {
    WinWatch()
    {
        whenModal(&context, [this](QWidget *modal) {
            shown = true;
            if (auto *score = modal->findChild<QLabel *>("lbl_score"))
                line = score->isVisible() ? score->text() : QString("(hidden)");
            modal->findChild<QPushButton *>()->click();
        });
    }
    QObject context;
    bool shown = false;
    QString line;
};
} // namespace

class TestMoveMenu : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void undoAndRedoAreMovesWithClicks();
    void undoOntoASolvedBoardWins();
    void itemsFollowTheGame();
    void hintIsOneMoveNearer_data();
    void hintIsOneMoveNearer();
    void followingAHintNeedsNoSearch();
    void firstHintBuildsTablesBehindProgress();
    void staleAnswerIsDropped();
    void solvePlaysOutToTheWin_data();
    void solvePlaysOutToTheWin();
    void inputStopsThePlayback_data();
    void inputStopsThePlayback();
    void scoreLine_data();
    void scoreLine();
    void thinkingIsShownAndSaid();

private:
    int shortest(const engine::Position &position)
    {
        const solver::Result result = m_solver->solve(position);
        return result.status == solver::Result::Status::Solved ? int(result.moves.size()) : -1;
    }
    std::unique_ptr<solver::Solver> m_solver;
};

void TestMoveMenu::initTestCase()
{
    // The same cache folder as the game's worker, so the tables are built once for all.
    m_solver = std::make_unique<solver::Solver>(solver::defaultCacheDir());
}

void TestMoveMenu::undoAndRedoAreMovesWithClicks()
{
    Game game;
    frm_brd &w = game.w();
    w.mnu_new->trigger();
    game.click(14);
    game.click(13);
    game.services.sound.clear();
    w.mnu_undo->trigger();
    QCOMPARE(game.pieces(), QString("15 1 2 3 4 5 6 7 8 9 10 11 12 13 0 14"));
    QCOMPARE(game.shownPictures(), game.pieces());
    w.mnu_undo->trigger();
    QCOMPARE(game.pieces(), kDealt);
    QCOMPARE(game.services.sound.played, (QStringList{"image", "image"}));
    QCOMPARE(moveItems(w), QString("0111"));
    w.mnu_redo->trigger();
    QCOMPARE(game.pieces(), QString("15 1 2 3 4 5 6 7 8 9 10 11 12 13 0 14"));
    QCOMPARE(game.services.sound.played.size(), 3);
    game.click(15);  // a new move: nothing left to redo
    QCOMPARE(moveItems(w), QString("1011"));
    w.mnu_redo->trigger();
    QCOMPARE(game.pieces(), kDealt);
}

void TestMoveMenu::undoOntoASolvedBoardWins()
{
    // A solved board that was loaded waits for a click; taking that click back is a
    // move onto the solved board, and wins.
    Game game;
    frm_brd &w = game.w();
    game.writeSavedGame(kSolved);
    w.mnu_loadgame->trigger();
    game.click(1);
    WinWatch win;
    w.mnu_undo->trigger();
    QVERIFY(win.shown);
    QCOMPARE(game.pieces(), kSolved);
    QCOMPARE(w.session().input_locked(), engine::kLocked);
    QCOMPARE(moveItems(w), QString("0000"));
}

void TestMoveMenu::itemsFollowTheGame()
{
    Game game;
    frm_brd &w = game.w();
    QCOMPARE(moveItems(w), QString("0000"));  // before the first game
    w.mnu_new->trigger();
    QCOMPARE(moveItems(w), QString("0011"));
    game.click(14);
    QCOMPARE(moveItems(w), QString("1011"));

    // While a saved game goes down, no Move item is offered.
    game.writeSavedGame(kDealt);
    QStringList during;
    game.services.sound.onPlay = [&] { during << moveItems(w); };
    w.mnu_loadgame->trigger();
    game.services.sound.onPlay = nullptr;
    QCOMPARE(during.size(), 15);
    QCOMPARE(during.filter("0000").size(), during.size());
    QCOMPARE(moveItems(w), QString("0011"));  // a loaded game starts a new history

    w.dealGame(kOneFromSolved, 1);
    WinWatch win;
    game.click(0);
    QVERIFY(win.shown);
    QCOMPARE(moveItems(w), QString("0000"));  // locked after the win
}

void TestMoveMenu::hintIsOneMoveNearer_data()
{
    QTest::addColumn<engine::Position>("position");
    QTest::newRow("the deal") << engine::kDealPosition;
    QTest::newRow("one from solved") << kOneFromSolved;
    std::mt19937_64 random(20261213);
    for (int steps : {20, 45, 80, 120})
        QTest::newRow(qPrintable(QString("a walk of %1").arg(steps)))
            << solver::walkFromSolved(random, steps);
    QTest::newRow("uniform") << solver::uniformPosition(random);
}

void TestMoveMenu::hintIsOneMoveNearer()
{
    QFETCH(engine::Position, position);
    Game game;
    frm_brd &w = game.w();
    const int before = shortest(position);
    w.dealGame(position, before);
    QString spoken;
    connect(w.commands(), &MoveCommands::hintShown, this,
            [&](const QString &words) { spoken = words; });
    w.mnu_hint->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(w.overlay()->hintSpot() != BoardOverlay::kNoSpot, 60000);
    const int spot = w.overlay()->hintSpot();
    const int piece = w.board().board_spots[spot].piece;
    QCOMPARE(w.overlay()->caption(), QString("Move piece %1 (%2 to go)").arg(piece).arg(before));
    QCOMPARE(spoken, w.overlay()->caption());
    QCOMPARE(w.session().hintsShown(), 1);

    WinWatch win;  // the last move of a solution wins
    game.click(spot);
    QCOMPARE(shortest(engine::positionOf(w.board())), before - 1);
    // The move took the hint away.
    QCOMPARE(w.session().hintSpot(), std::nullopt);
    QCOMPARE(w.overlay()->hintSpot(), int(BoardOverlay::kNoSpot));
    QVERIFY(w.overlay()->caption().isEmpty());
    QCOMPARE(win.shown, before == 1);
}

void TestMoveMenu::followingAHintNeedsNoSearch()
{
    Game game;
    frm_brd &w = game.w();
    w.mnu_new->trigger();
    w.mnu_hint->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(w.overlay()->hintSpot() != BoardOverlay::kNoSpot, 60000);
    for (int left = 81; left > 75; --left) {
        QCOMPARE(w.overlay()->caption().endsWith(QString("(%1 to go)").arg(left)), true);
        game.click(w.overlay()->hintSpot());
        w.mnu_hint->trigger();
        // Shown at once: the solution found first still holds.
        QVERIFY(w.overlay()->hintSpot() != BoardOverlay::kNoSpot);
        QVERIFY(w.solverWorker()->idle());
    }
    // Left alone, the hint goes after a while, and its caption with it.
    w.commands()->setHintLife(1ms);
    w.mnu_hint->trigger();
    QVERIFY(w.overlay()->hintSpot() != BoardOverlay::kNoSpot);
    QTRY_COMPARE_WITH_TIMEOUT(w.overlay()->hintSpot(), int(BoardOverlay::kNoSpot), 5000);
    QVERIFY(w.overlay()->caption().isEmpty());
    QCOMPARE(w.session().hintSpot(), std::nullopt);
}

void TestMoveMenu::firstHintBuildsTablesBehindProgress()
{
    // A cache folder with no tables: the first hint builds them behind a progress dialog,
    // whose Cancel stops the build and leaves nothing behind.
    QTemporaryDir emptyCache;
    const QByteArray cache = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", emptyCache.path().toLocal8Bit());
    Game game;
    frm_brd &w = game.w();
    w.mnu_new->trigger();
    w.mnu_hint->trigger();
    qputenv("XDG_CACHE_HOME", cache);
    QProgressDialog *progress = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((progress = w.findChild<QProgressDialog *>()) != nullptr, 30000);
    QVERIFY(progress->maximum() > 0);
    auto *cancel = progress->findChild<QPushButton *>();
    QVERIFY(cancel);
    QCOMPARE(cancel->text(), QString("Cancel"));
    cancel->click();
    QTRY_VERIFY_WITH_TIMEOUT(w.solverWorker()->idle(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!w.findChild<QProgressDialog *>(), 5000);
    QCOMPARE(w.overlay()->hintSpot(), int(BoardOverlay::kNoSpot));
    QCOMPARE(w.session().hintsShown(), 0);
    QVERIFY(QDir(emptyCache.path() + "/tremik").isEmpty());
    QVERIFY(w.mnu_hint->isEnabled());  // and the game goes on
}

void TestMoveMenu::staleAnswerIsDropped()
{
    Game game;
    frm_brd &w = game.w();
    // Slow to solve: a far position (about 125 moves). The first move changes the board
    // under the search, which is then cancelled, or its answer dropped.
    std::mt19937_64 random(7);
    const engine::Position far = solver::uniformPosition(random);
    w.dealGame(far, 125);
    w.mnu_hint->trigger();
    int blank = 0;
    while (w.board().board_spots[blank].piece != engine::kBlank)
        ++blank;
    game.click(engine::kNeighbours[blank][0]);
    QVERIFY(engine::positionOf(w.board()) != far);
    QTRY_VERIFY_WITH_TIMEOUT(w.solverWorker()->idle(), 60000);
    QCoreApplication::processEvents();  // an answer posted before the thread went idle
    QCOMPARE(w.overlay()->hintSpot(), int(BoardOverlay::kNoSpot));
    QVERIFY(w.overlay()->caption().isEmpty());
    QCOMPARE(w.session().hintsShown(), 0);
}

void TestMoveMenu::solvePlaysOutToTheWin_data()
{
    QTest::addColumn<engine::Position>("position");
    QTest::addColumn<bool>("load");  // put down as a saved game, else dealt
    std::mt19937_64 random(11);
    QTest::newRow("the deal") << engine::kDealPosition << false;
    QTest::newRow("a loaded game") << solver::walkFromSolved(random, 60) << true;
}

void TestMoveMenu::solvePlaysOutToTheWin()
{
    QFETCH(engine::Position, position);
    QFETCH(bool, load);
    Game game;
    frm_brd &w = game.w();
    const int length = shortest(position);
    if (load) {
        QStringList values;
        for (std::int16_t p : position)
            values << QString::number(p);
        game.writeSavedGame(values.join(' '));
        w.mnu_loadgame->trigger();
        // The score's length is measured in the background after the load.
        QTRY_VERIFY_WITH_TIMEOUT(w.session().shortestFromStart().has_value(), 60000);
    } else {
        w.mnu_new->trigger();
    }
    game.services.sound.clear();
    WinWatch win;
    w.mnu_solve->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(win.shown, 60000);
    QCOMPARE(game.pieces(), kSolved);
    // The tests' data folder cannot be made, so the game's win is not counted, and the
    // line says so.
    QCOMPARE(win.line, QString("The game played the solution out. The shortest takes %1. "
                               "(results could not be saved)")
                           .arg(length));
    QCOMPARE(game.services.sound.images.size(), length);  // one click a move
    QCOMPARE(w.session().input_locked(), engine::kLocked);
}

void TestMoveMenu::inputStopsThePlayback_data()
{
    QTest::addColumn<QString>("input");
    QTest::newRow("a click on the next piece") << "click";
    QTest::newRow("Space on the board") << "space";
    QTest::newRow("a typed piece number") << "digit";
}

void TestMoveMenu::inputStopsThePlayback()
{
    QFETCH(QString, input);
    Game game;
    frm_brd &w = game.w();
    // At play's pace, so that the input comes while the solution is still being played.
    pacer::setScale(1);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.mnu_new->trigger();
    w.mnu_solve->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(w.session().mode() == engine::Mode::PlayingBack, 60000);
    QCOMPARE(moveItems(w), QString("0000"));  // every Move item is grey while it plays
    QTRY_VERIFY_WITH_TIMEOUT(w.session().movesFromStart() >= 2, 5000);
    const QString before = game.pieces();
    // The input only stops the playback: no piece moves for it.
    if (input == "click") {
        game.click(w.session().plannedSpot().value_or(1));
    } else {
        const std::int16_t next = w.session().plannedSpot().value_or(1);
        const int piece = w.board().board_spots[next].piece;
        QTest::keyClick(w.centralWidget(), input == "space" ? Qt::Key_Space
                                                            : Qt::Key(Qt::Key_0 + piece % 10));
    }
    QCOMPARE(w.session().mode(), engine::Mode::Idle);
    QCOMPARE(game.pieces(), before);
    QTest::qWait(3 * MoveCommands::kPlaybackMs);
    QCOMPARE(game.pieces(), before);
    QCOMPARE(moveItems(w), QString("1011"));
}

void TestMoveMenu::scoreLine_data()
{
    QTest::addColumn<QString>("help");  // what the player did: "", "hint" or "solve"
    QTest::addColumn<bool>("known");    // the shortest length is known
    QTest::addColumn<QString>("line");
    QTest::newRow("plain win") << "" << true
        << "Solved in 1 move. The shortest solution takes 1.";
    QTest::newRow("with a hint") << "hint" << true
        << "Solved in 1 move, with 1 hint. The shortest solution takes 1.";
    QTest::newRow("played out by the game") << "solve" << true
        << "The game played the solution out. The shortest takes 1.";
    QTest::newRow("length not known") << "" << false << "Solved in 1 move.";
}

void TestMoveMenu::scoreLine()
{
    QFETCH(QString, help);
    QFETCH(bool, known);
    QFETCH(QString, line);
    // Without tables at hand, a length that was not dealt stays unknown: no tables are
    // built just for a score.
    QTemporaryDir emptyCache;
    const QByteArray cache = qgetenv("XDG_CACHE_HOME");
    if (!known)
        qputenv("XDG_CACHE_HOME", emptyCache.path().toLocal8Bit());
    Game game;
    frm_brd &w = game.w();
    w.dealGame(kOneFromSolved, known ? std::optional<int>(1) : std::nullopt);
    qputenv("XDG_CACHE_HOME", cache);
    WinWatch win;
    if (help == "hint") {
        w.mnu_hint->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(w.overlay()->hintSpot() == 0, 60000);
        game.click(0);
    } else if (help == "solve") {
        w.mnu_solve->trigger();
    } else {
        game.click(0);
    }
    QTRY_VERIFY_WITH_TIMEOUT(win.shown, 60000);
    QCOMPARE(win.line, line);
    QVERIFY(known || QDir(emptyCache.path() + "/tremik").isEmpty());
}

void TestMoveMenu::thinkingIsShownAndSaid()
{
    Game game;
    frm_brd &w = game.w();
    std::mt19937_64 random(7);
    w.dealGame(solver::uniformPosition(random), 125);
    w.mnu_hint->trigger();
    // At once, before any answer: the caption, and the words for screen readers.
    QCOMPARE(w.overlay()->caption(), QString("Thinking\u2026"));
    QCOMPARE(w.centralWidget()->accessibleDescription(), QString("Thinking\u2026"));
    QTRY_VERIFY_WITH_TIMEOUT(w.session().hintSpot().has_value(), 60000);
    QVERIFY(w.overlay()->caption().startsWith("Move piece "));
}

QTEST_MAIN(TestMoveMenu)
#include "test_move_menu.moc"
