// tests/board_window/test_random_deal.cpp: File > New Random Game with real widgets: each
// band's deal measured by the solver itself, dealt like New Game in every other respect.
#include "game_fixture.h"
#include "solver/solver.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <set>

class TestRandomDeal : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void menuSitsUnderNewGame();
    void dealLiesInItsBand_data();
    void dealLiesInItsBand();
    void dealUnlocksAWonBoard();

private:
    std::unique_ptr<solver::Solver> m_solver;
};

void TestRandomDeal::initTestCase()
{
    m_solver = std::make_unique<solver::Solver>(solver::defaultCacheDir());
}

void TestRandomDeal::menuSitsUnderNewGame()
{
    Game game;
    frm_brd &w = game.w();
    const QList<QAction *> items = w.mnu_file->actions();
    QCOMPARE(items[0], w.mnu_new);
    QCOMPARE(items[1]->menu(), w.mnu_random);  // in New Game's group, before the separator
    QCOMPARE(items[2], w.mnu_number);
    QVERIFY(items[3]->isSeparator());
    QStringList texts;
    for (QAction *item : w.mnu_random->actions())
        texts << item->text();
    QCOMPARE(texts, (QStringList{"&Easy", "&Medium", "&Hard"}));
    QVERIFY(items[1]->isEnabled());  // offered from start-up on, as New Game is
}

void TestRandomDeal::dealLiesInItsBand_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("shortest");
    QTest::addColumn<int>("longest");  // -1: no upper end
    QTest::newRow("easy") << 0 << 20 << 39;
    QTest::newRow("medium") << 1 << 40 << 79;
    QTest::newRow("hard") << 2 << 80 << -1;
}

void TestRandomDeal::dealLiesInItsBand()
{
    QFETCH(int, level);
    QFETCH(int, shortest);
    QFETCH(int, longest);
    Game game;
    frm_brd &w = game.w();
    QAction *item = w.mnu_random->actions()[level];
    QSignalSpy dealt(w.commands(), &MoveCommands::randomDealt);
    std::set<engine::Position> seen;
    for (int i = 0; i < 3; ++i) {
        item->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(dealt.size(), i + 1, 60000);
        const engine::Position position = engine::positionOf(w.board());
        QVERIFY(seen.insert(position).second);  // successive deals differ
        QCOMPARE(game.shownPictures(), game.pieces());
        const solver::Result result = m_solver->solve(position);
        const int length = int(result.moves.size());
        QVERIFY2(length >= shortest && (longest < 0 || length <= longest),
                 qPrintable(QString("%1 moves").arg(length)));
        // Dealt as New Game deals: unlocked, both commands offered, a new history whose
        // shortest length the score will name.
        QCOMPARE(w.session().input_locked(), engine::kUnlocked);
        QVERIFY(w.mnu_savegame->isEnabled() && w.mnu_loadgame->isEnabled());
        QCOMPARE(w.session().start(), position);
        QCOMPARE(w.session().movesFromStart(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(w.session().shortestFromStart(), std::optional<int>(length),
                                  60000);
        game.click(engine::kNeighbours[0][0]);  // a move, which the next deal forgets
    }
}

void TestRandomDeal::dealUnlocksAWonBoard()
{
    Game game;
    frm_brd &w = game.w();
    game.writeSavedGame("1 0 2 3 4 5 6 7 8 9 10 11 12 13 14 15");
    w.mnu_loadgame->trigger();
    whenModal(this, [](QWidget *modal) { modal->findChild<QPushButton *>()->click(); });
    game.click(0);
    QCOMPARE(w.session().input_locked(), engine::kLocked);
    QSignalSpy dealt(w.commands(), &MoveCommands::randomDealt);
    w.mnu_easy->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(dealt.size(), 1, 60000);
    QCOMPARE(w.session().input_locked(), engine::kUnlocked);
    QVERIFY(w.mnu_undo->isEnabled() == false && w.mnu_hint->isEnabled());
}

QTEST_MAIN(TestRandomDeal)
#include "test_random_deal.moc"
