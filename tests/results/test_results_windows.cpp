// tests/results/test_results_windows.cpp: Restart, New Game by Number and its dialog, the
// win's score line with the results, and the Best Results window, with real widgets.
#include "board_window/best_results_window.h"
#include "board_window/board_accessible.h"
#include "board_window/deal_number_dialog.h"
#include "board_window/game_fixture.h"
#include "layouts/window_layouts.h"
#include "win_window/frm_win.h"

#include <QAccessible>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

namespace {
// The piece order that game.pieces() gives after dealing Medium deal 4242.
const QString kMedium4242 = "0 15 14 4 5 6 1 7 8 9 10 11 3 2 12 13";

// Separators are listed as "-" so the menu's layout can be compared as one list.
QStringList itemTexts(QMenu *menu)
{
    QStringList texts;
    for (QAction *item : menu->actions())
        texts << (item->isSeparator() ? QString("-") : item->text());
    return texts;
}

// Lines starting with '#' are skipped; the others are split on runs of white space into board
// spots to click, in order.
QList<int> winningClicks()
{
    QFile file(WINNING_CLICKS);
    file.open(QIODevice::ReadOnly);
    QList<int> clicks;
    for (const QByteArray &line : file.readAll().split('\n'))
        if (!line.startsWith('#'))
            for (const QByteArray &word : line.simplified().split(' '))
                if (!word.isEmpty())
                    clicks << word.toInt();
    return clicks;
}

// The player's data folder for one test, put back afterwards.
struct DataFolder {
    // Points XDG_DATA_HOME at the given path, or at the object's own temporary folder, and
    // restores the earlier value on destruction.
    DataFolder(const QString &path = QString()) : before(qgetenv("XDG_DATA_HOME"))
    {
        qputenv("XDG_DATA_HOME", (path.isEmpty() ? dir.path() : path).toLocal8Bit());
    }
    ~DataFolder() { qputenv("XDG_DATA_HOME", before); }
    // Always under the object's own temporary folder, so it names the real file only when no path
    // was given.
    QString results() const { return dir.filePath("tremik/results.conf"); }
    QByteArray before;
    QTemporaryDir dir;
};

// Wins the fixed deal with its 81 clicks and returns the win window's score line.
QString winTheDeal(Game &game)
{
    // New Game gives the fixed deal that the clicks in winningClicks solve.
    game.w().mnu_new->trigger();
    QString line;
    // The handler waits for the win window after the last click, takes its score line and closes
    // it with its first push button.
    whenModal(&game.w(), [&line](QWidget *modal) {
        if (auto *score = modal->findChild<QLabel *>("lbl_score"))
            line = score->text();
        modal->findChild<QPushButton *>()->click();
    });
    for (int spot : winningClicks())
        game.click(spot);
    return line;
}

// Fills the dialog from the keyboard, as a player would, once it is up.
void answerDialog(QObject *context, QList<QPair<int, QString>> keys, bool *seen = nullptr)
{
    // Each pair sends its key when the text is empty and types the text otherwise, always into the
    // widget that has the focus, so a Tab moves the next keys on as it would for a player.
    whenModal(context, [keys, seen](QWidget *modal) {
        if (seen)
            *seen = qobject_cast<DealNumberDialog *>(modal) != nullptr;
        for (const auto &[key, text] : keys) {
            QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : modal;
            if (text.isEmpty())
                QTest::keyClick(focus, Qt::Key(key));
            else
                QTest::keyClicks(focus, text);
        }
        // Rejecting keeps a dialog that stayed open from blocking the test.
        if (modal->isVisible())  // a key that should have closed it did not
            qobject_cast<QDialog *>(modal)->reject();
    });
}
} // namespace

class TestResultsWindows : public QObject
{
    Q_OBJECT
private slots:
    void menusHoldTheNewItems();
    void restartGoesBackAtOnce();
    void dialogFromTheKeyboard_data();
    void dialogFromTheKeyboard();
    void dealByNumberIsNamed();
    void cancelDealsNothing();
    void winLineSaysHowItCompares();
    void unwritableResultsNeverStopTheGame();
    void bestResultsWindowShowsTheFile();
    void longScoreLinesAreNotCut_data();
    void longScoreLinesAreNotCut();
};

void TestResultsWindows::menusHoldTheNewItems()
{
    Game game;
    frm_brd &w = game.w();
    QCOMPARE(itemTexts(w.mnu_file),
             (QStringList{"&New Game", "New &Random Game", "New Game by N&umber\u2026", "-",
                          "&Save Current Game", "-", "&Load Saved Game", "-",
                          "&Best Results\u2026", "E&xit"}));
    QCOMPARE(itemTexts(w.mnu_move),
             (QStringList{"&Undo", "&Redo", "Res&tart", "-", "&Hint", "&Solve"}));
    // From start-up on, as New Game is; Restart greyed out as Undo is.
    QVERIFY(w.mnu_number->isEnabled() && w.mnu_results->isEnabled());
    // Restart is off at start-up and after New Game until a move is made; clicking spot 14 makes
    // one.
    QVERIFY(!w.mnu_restart->isEnabled());
    w.mnu_new->trigger();
    QVERIFY(!w.mnu_restart->isEnabled());
    game.click(14);
    QVERIFY(w.mnu_restart->isEnabled() && w.mnu_undo->isEnabled());
}

void TestResultsWindows::restartGoesBackAtOnce()
{
    Game game;
    frm_brd &w = game.w();
    w.mnu_new->trigger();
    w.mnu_hint->trigger();
    // A hint is taken first, waiting up to 60 seconds for the solver, so the check below shows
    // that Restart keeps the hint count.
    QTRY_VERIFY_WITH_TIMEOUT(w.session().hintSpot().has_value(), 60000);
    game.click(14);
    game.click(13);
    game.click(12);
    // The sounds are cleared so that only those from Restart on are counted.
    game.services.sound.clear();
    w.mnu_restart->trigger();
    QCOMPARE(game.pieces(), kDealt);
    QCOMPARE(game.shownPictures(), kDealt);
    QCOMPARE(game.services.sound.images.size(), 1);  // one click for the whole way back
    QCOMPARE(w.session().movesFromStart(), 0);
    QCOMPARE(w.session().hintsShown(), 1);
    // After Restart, Undo is off but Redo is on, since the three moves can be replayed.
    QVERIFY(!w.mnu_restart->isEnabled() && !w.mnu_undo->isEnabled() && w.mnu_redo->isEnabled());
    w.mnu_redo->trigger();
    w.mnu_redo->trigger();
    // The two Redos replay the clicks on 14 and 13.
    QCOMPARE(game.pieces(), QString("15 1 2 3 4 5 6 7 8 9 10 11 12 0 13 14"));
    QCOMPARE(game.services.sound.images.size(), 3);  // Redo clicks once a move
}

void TestResultsWindows::dialogFromTheKeyboard_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<int>("difficulty");
    QTest::newRow("E") << "e" << int(solver::Difficulty::Easy);
    QTest::newRow("M") << "m" << int(solver::Difficulty::Medium);
    QTest::newRow("H") << "h" << int(solver::Difficulty::Hard);
}

void TestResultsWindows::dialogFromTheKeyboard()
{
    QFETCH(QString, letter);
    QFETCH(int, difficulty);
    fakes::FakeServices services;
    DealNumberDialog dialog;
    // The dialog starts on Hard deal 17, so the letter typed below must change the difficulty.
    dialog.setDeal(solver::Difficulty::Hard, 17);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // The list has the focus first, and both fields are named for screen readers.
    QCOMPARE(QApplication::focusWidget(), dialog.difficultyList());
    auto name = [](QWidget *w) {
        return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
    };
    QCOMPARE(name(dialog.difficultyList()), QString("Difficulty"));
    QCOMPARE(name(dialog.numberField()), QString("Deal number"));
    QTest::keyClicks(dialog.difficultyList(), letter);
    QCOMPARE(int(dialog.difficulty()), difficulty);
    QTest::keyClick(dialog.difficultyList(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), dialog.numberField());
    // Because the old number is selected, typing replaces it instead of adding to it.
    QTest::keyClicks(QApplication::focusWidget(), "48213");  // the old number is selected
    QCOMPARE(dialog.number(), 48213u);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());
    // Return from the list too, and Escape cancels.
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    dialog.difficultyList()->setFocus();
    QTest::keyClick(dialog.difficultyList(), Qt::Key_Escape);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    dialog.difficultyList()->setFocus();
    QTest::keyClick(dialog.difficultyList(), Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void TestResultsWindows::dealByNumberIsNamed()
{
    Game game;
    frm_brd &w = game.w();
    // The answers are set before the menu item is triggered: M, Tab, 4242, Return.
    QSignalSpy dealt(w.commands(), &MoveCommands::randomDealt);
    bool seen = false;
    answerDialog(this, {{Qt::Key_M, ""}, {Qt::Key_Tab, ""}, {0, "4242"}, {Qt::Key_Return, ""}},
                 &seen);
    w.mnu_number->trigger();
    QVERIFY(seen);
    // The deal comes from the solver, so it is awaited for up to 60 seconds.
    QTRY_COMPARE_WITH_TIMEOUT(dealt.size(), 1, 60000);
    QCOMPARE(game.pieces(), kMedium4242);
    QCOMPARE(w.session().origin(), (engine::Origin{engine::GameKind::Medium, 4242}));
    // Said as it comes, and named in the position's line that the board describes.
    QCOMPARE(w.centralWidget()->accessibleDescription(), QString("Medium deal 4242 dealt"));
    QVERIFY(board_access::positionLine(w.session()).startsWith("Medium deal 4242. Blank on"));
    QVERIFY2(w.scoreLine().startsWith("Medium deal 4242: solved in 0 moves."),
             qPrintable(w.scoreLine()));
    // The dialog offers the same deal next time.
    DealNumberDialog *offered = nullptr;
    // The dialog is opened again only to see what it offers, then rejected.
    whenModal(this, [&offered](QWidget *modal) {
        auto *dialog = qobject_cast<DealNumberDialog *>(modal);
        if (dialog && dialog->difficulty() == solver::Difficulty::Medium
            && dialog->number() == 4242)
            offered = dialog;
        qobject_cast<QDialog *>(modal)->reject();
    });
    w.mnu_number->trigger();
    QVERIFY(offered);
    // New Game's deal and a loaded game have no number.
    w.mnu_new->trigger();
    QVERIFY(w.centralWidget()->accessibleDescription().startsWith("Blank on"));
    QVERIFY(w.scoreLine().startsWith("Solved in 0 moves."));
}

void TestResultsWindows::cancelDealsNothing()
{
    Game game;
    frm_brd &w = game.w();
    w.mnu_new->trigger();
    game.click(14);
    QSignalSpy dealt(w.commands(), &MoveCommands::randomDealt);
    // A number is typed before Escape, so a cancelled dialog with a filled field must still deal
    // nothing.
    answerDialog(this, {{Qt::Key_H, ""}, {Qt::Key_Tab, ""}, {0, "7"}, {Qt::Key_Escape, ""}});
    w.mnu_number->trigger();
    // Nothing was asked of the solver, so nothing can come later.
    QVERIFY(!w.solverWorker() || w.solverWorker()->idle());
    QCOMPARE(dealt.size(), 0);
    // The board still shows the click on 14 made before the dialog, and Undo is still offered.
    QCOMPARE(game.pieces(), QString("15 1 2 3 4 5 6 7 8 9 10 11 12 13 0 14"));
    QVERIFY(w.session().commands().undo);
}

void TestResultsWindows::winLineSaysHowItCompares()
{
    // A fresh data folder, so the first win is a new best and the second, a tie at 81, is not.
    DataFolder data;
    Game game;
    QCOMPARE(winTheDeal(game), QString("Solved in 81 moves. The shortest solution takes 81. "
                                       "A new best!"));
    QCOMPARE(winTheDeal(game), QString("Solved in 81 moves. The shortest solution takes 81. "
                                       "Your best: 81 moves."));
    QSettings file(data.results(), QSettings::IniFormat);
    QCOMPARE(file.value("deal/won").toInt(), 2);
    QCOMPARE(file.value("deal/best_moves").toInt(), 81);
    QCOMPARE(file.value("deal/best_par").toInt(), 81);
    // The easy group reads as 0 wins.
    QCOMPARE(file.value("easy/won").toInt(), 0);
}

void TestResultsWindows::unwritableResultsNeverStopTheGame()
{
    QTemporaryDir dir;
    // A plain file named "data" stands where the data folder would be, so no results file can be
    // made there.
    QFile blocker(dir.filePath("data"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));  // a file where the data folder should be
    blocker.close();
    DataFolder data(dir.filePath("data"));
    Game game;
    QCOMPARE(winTheDeal(game), QString("Solved in 81 moves. The shortest solution takes 81. "
                                       "(results could not be saved)"));
    // The board stays locked after the win even though saving failed.
    QCOMPARE(game.w().session().input_locked(), engine::kLocked);  // the win went on
}

// The file is written before Game is made, so the window reads these values.
void TestResultsWindows::bestResultsWindowShowsTheFile()
{
    DataFolder data;
    QDir().mkpath(QFileInfo(data.results()).path());
    QFile file(data.results());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[deal]\nwon=2\nbest_moves=83\nbest_par=81\nbest_hints=1\nlast_moves=90\n"
               "last_par=81\n[loaded]\nwon=1\nlast_moves=12\n");
    file.close();
    Game game;
    QStringList rows, buttons;
    bool modal = false;
    whenModal(this, [&](QWidget *window) {
        auto *best = qobject_cast<BestResultsWindow *>(window);
        modal = best && best->isModal();
        if (!best)
            return;
        QTableWidget *table = best->table();
        for (int row = 0; row < table->rowCount(); ++row) {
            QStringList cells{table->verticalHeaderItem(row)->text()};
            for (int column = 0; column < table->columnCount(); ++column)
                cells << table->item(row, column)->text();
            rows << cells.join('|');
        }
        for (QPushButton *button : window->findChildren<QPushButton *>())
            buttons << button->text();
        best->closeButton()->click();
    });
    game.w().mnu_results->trigger();
    QVERIFY(modal);
    // The deal group is shown as "New Game". A dash marks no best or no last, and the loaded
    // group, with no best keys, shows its last as 12 with no par.
    QCOMPARE(rows, (QStringList{"New Game|2|83 / 81, 1 hint|90 / 81",
                                "Easy deals|0|\u2013|\u2013", "Medium deals|0|\u2013|\u2013",
                                "Hard deals|0|\u2013|\u2013", "Loaded games|1|\u2013|12"}));
    QCOMPARE(buttons, QStringList{"&Close"});
}

void TestResultsWindows::longScoreLinesAreNotCut_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("the usual") << "Medium deal 48213: solved in 72 moves. The shortest "
                                  "solution takes 72. A new best!";
    QTest::newRow("the longest") << "Medium deal 999999: solved in 123 moves, with 12 hints. "
                                    "The shortest solution takes 72. (results could not be "
                                    "saved)";
}

void TestResultsWindows::longScoreLinesAreNotCut()
{
    QFETCH(QString, line);
    fakes::FakeServices services;
    frm_win win(nullptr, line);
    const QRect shown = win.lbl_score->geometry();
    // The label must be at least as tall as its wrapped text needs at its shown width.
    QVERIFY(shown.height() >= win.lbl_score->heightForWidth(shown.width()));
    QVERIFY(win.rect().contains(shown));
    // The label keeps the layout's position and is never shorter than the layout's height.
    QCOMPARE(shown.topLeft(), layouts::win::kScore.topLeft());
    QVERIFY(shown.height() >= layouts::win::kScore.height());
}

QTEST_MAIN(TestResultsWindows)
#include "test_results_windows.moc"
