// tests/engine/test_session.cpp: the game session: the gate, history, the lock, which
// answers are still wanted, the plan a hint follows, and the score. Each row is a script of
// commands.
#include "boards.h"
#include "engine/session.h"

#include <QTest>

namespace {
// Three moves from solved: clicks on spots 12, 11 and the hub solve it.
const engine::Position kNearlySolved = {11, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 0, 14, 15};
// What a random deal brings in these scripts.
const engine::Position kRandom = {0, 2, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

// Runs a script of commands, separated by blanks:
//   N new game     Cs click spot s   U undo    R redo    T restart
//   L load kNearlySolved whole, as the window does   [ begin a load and stay in it
//   Ha.b.c set the plan: spots a, b, c   h show the hint   Q ask the solver for a hint
//   P begin playback   B play the next move back   S stop playback
//   D ask for a random deal   A its answer comes (kRandom, as Medium deal 4242)
//   Y the win window opens    W it closes: the lock, for the board that was won
struct Script {
    // Each row builds its own Script, so every session starts from the start-up state.
    engine::Session session;
    // Generation numbers recorded by D and Y. A winShown of 0 means Y has not run.
    std::uint64_t dealAsked = 0, winShown = 0;

    // The first character of a step picks the command, and the rest is its number: a spot for C,
    // or dot-separated spots for H.
    void run(const QString &script)
    {
        for (const QString &step : script.split(' ', Qt::SkipEmptyParts)) {
            // For steps with no number, or for H's dotted list, toInt fails and yields 0, which
            // those commands do not use.
            const auto spot = std::int16_t(step.mid(1).toInt());
            switch (step[0].toLatin1()) {
            case 'N': session.newGame(); break;
            case 'C': session.click(spot); break;
            case 'U': session.undo(); break;
            case 'R': session.redo(); break;
            case 'T': session.restart(); break;
            // L runs the whole load: beginLoad, placeLoaded for each of the 16 spots, endLoad, and
            // then offerSave.
            case 'L':
                session.beginLoad(kNearlySolved);
                for (int k = 0; k < engine::kSpots; ++k)
                    session.placeLoaded(k);
                session.endLoad();
                session.offerSave();
                break;
            // Leaves the session in the middle of a load, so its board stays cleared and it
            // reports Busy::Loading.
            case '[': session.beginLoad(kNearlySolved); break;
            case 'H': {
                std::vector<std::int16_t> plan;
                for (const QString &s : step.mid(1).split('.'))
                    plan.push_back(std::int16_t(s.toInt()));
                session.setPlan(plan);
                break;
            }
            case 'h': session.showHint(); break;
            case 'Q': session.ask(engine::Request::Hint); break;
            case 'P': session.beginPlayback(); break;
            case 'B': session.playNext(); break;
            case 'S': session.stopPlayback(); break;
            // D calls nothing on the session. It only notes the generation at which the deal was
            // asked, and A later hands that number back so the session can drop a deal that
            // arrives after the board has changed.
            case 'D': dealAsked = session.generation(); break;
            case 'A':
                // Hands the session the deal asked for at dealAsked, with kRandom as the position
                // and an origin of Medium game 4242.
                session.takeDeal(dealAsked, kRandom, 3, {engine::GameKind::Medium, 4242});
                break;
            case 'Y': winShown = session.generation(); break;
            // The lock is asked for with the generation seen when Y opened the win window. Without
            // a Y it uses the current generation.
            case 'W': session.lockAfterWin(winShown ? winShown : session.generation()); break;
            // QFAIL records the failure and returns from run, so the steps after an unknown one
            // are not run.
            default: QFAIL(qPrintable("unknown step " + step));
            }
        }
    }
};

using engine::Input;
// The inputs in the order of the gate's words below.
const std::array<Input, 17> kInputs = {
    Input::BoardClick, Input::BoardKey, Input::ScreenReaderMove, Input::New, Input::Random,
    Input::Save, Input::Load, Input::Exit, Input::Undo, Input::Redo, Input::Hint,
    Input::Solve, Input::Rules, Input::About, Input::Restart, Input::Number, Input::Results};

// One character per input, in kInputs order: '1' if the session accepts it, '0' if not. At
// start-up this gives "11111011000011011".
QString gateWord(const engine::Session &session)
{
    QString word;
    for (Input input : kInputs)
        word += session.accepts(input) ? '1' : '0';
    return word;
}

// The three leading dashes stand for the click, key and screen-reader inputs, so that the word
// lines up with gateWord and can be compared with counts.mid(3).
QString commandWord(const engine::Availability &a)
{
    // The same order, with the board's inputs left out: they are no menu items.
    QString word = "---";
    for (bool offered : {a.newGame, a.random, a.save, a.load, a.exit, a.undo, a.redo, a.hint,
                         a.solve, a.rules, a.about, a.restart, a.number, a.results})
        word += offered ? '1' : '0';
    return word;
}

// Writes a Position in the same space-separated form piecesOf uses, so the two can be compared as
// strings.
QString text(const engine::Position &position)
{
    QStringList parts;
    for (std::int16_t p : position)
        parts << QString::number(p);
    return parts.join(' ');
}
} // namespace

// Each test runs a Script and then reads the session's state through its getters.
class TestSession : public QObject
{
    Q_OBJECT
private slots:
    void gate_data();
    void gate();
    void busy_data();
    void busy();
    void playbackStopsAtAnyInput_data();
    void playbackStopsAtAnyInput();
    void clickGateBySpot_data();
    void clickGateBySpot();
    void history_data();
    void history();
    void movesReportFromAndTo();
    void answersAreWantedWhereAsked_data();
    void answersAreWantedWhereAsked();
    void planIsKeptWhileFollowed_data();
    void planIsKeptWhileFollowed();
    void score_data();
    void score();
    void listenerHearsEveryChange();
    void originOfTheGame_data();
    void originOfTheGame();
};

// The locked column holds the int value of input_locked(): 0 in the rows before a lock, and -1
// once W has locked a won board, which carries over into a following load.
void TestSession::gate_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("counts");
    QTest::addColumn<int>("locked");
    // click key reader new random save load exit undo redo hint solve rules about
    // restart number results
    QTest::newRow("start-up: clicks pass, only Load offered") << "" << "11111011000011011" << 0;
    QTest::newRow("dealt") << "N" << "11111111001111011" << 0;
    QTest::newRow("a move to undo") << "N C14" << "11111111101111111" << 0;
    QTest::newRow("a move to redo") << "N C14 U" << "11111111011111011" << 0;
    QTest::newRow("loading: only Exit") << "N C14 [" << "00000001000000000" << 0;
    QTest::newRow("loaded: a new history") << "N C14 L" << "11111111001111011" << 0;
    QTest::newRow("playing back: the board only stops it") << "L H12.11.0 P"
        << "00011111000011011" << 0;
    QTest::newRow("playback stopped") << "L H12.11.0 P B S" << "11111111101111111" << 0;
    QTest::newRow("solved, not yet locked") << "L C12 C11 C0" << "11111111100011111" << 0;
    QTest::newRow("locked: the cursor moves, nothing else on the board")
        << "L C12 C11 C0 W" << "01011001000011011" << -1;
    QTest::newRow("new game after the lock") << "L C12 C11 C0 W N" << "11111111001111011" << 0;
    QTest::newRow("a load keeps the lock") << "L C12 C11 C0 W L" << "01011101000011011" << -1;
    QTest::newRow("restarted: Redo offered, not Restart") << "N C14 C13 T"
        << "11111111011111011" << 0;
    QTest::newRow("a move after restart: Restart again") << "N C14 T C1"
        << "11111111101111111" << 0;
}

// The same script is checked three ways: the gate, the menu availability, which must match it for
// every menu item, and the lock.
void TestSession::gate()
{
    QFETCH(QString, script);
    QFETCH(QString, counts);
    QFETCH(int, locked);
    Script s;
    s.run(script);
    QCOMPARE(gateWord(s.session), counts);
    QCOMPARE(commandWord(s.session.commands()), "---" + counts.mid(3));
    QCOMPARE(int(s.session.input_locked()), locked);
}

// Busy values are stored as ints because the test table's columns are declared with built-in
// types.
void TestSession::busy_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("busy");
    using B = engine::Session::Busy;
    QTest::newRow("start-up") << "" << int(B::No);
    QTest::newRow("a load going down") << "N [" << int(B::Loading);
    QTest::newRow("a solution playing out") << "L H12.11.0 P" << int(B::PlayingBack);
    QTest::newRow("playback stopped") << "L H12.11.0 P B S" << int(B::No);
    QTest::newRow("the player waits for a hint") << "N Q" << int(B::Searching);
    // A move made while a hint is being searched for ends the wait, which returns the session to
    // Busy::No.
    QTest::newRow("a move ends the wait") << "N Q C14" << int(B::No);
}

void TestSession::busy()
{
    QFETCH(QString, script);
    QFETCH(int, busy);
    Script s;
    s.run(script);
    QCOMPARE(int(s.session.busy()), busy);
}

// counts tells whether admit returns true, meaning the input goes on to do its own work after
// stopping playback. The three board inputs only stop it.
void TestSession::playbackStopsAtAnyInput_data()
{
    QTest::addColumn<int>("input");
    QTest::addColumn<bool>("counts");
    QTest::newRow("a click only stops it") << int(Input::BoardClick) << false;
    QTest::newRow("a board key only stops it") << int(Input::BoardKey) << false;
    QTest::newRow("a screen reader's move only stops it") << int(Input::ScreenReaderMove)
        << false;
    QTest::newRow("Undo stops it and undoes") << int(Input::Undo) << true;
    QTest::newRow("New Game stops it and deals") << int(Input::New) << true;
    QTest::newRow("Hint stops it and hints") << int(Input::Hint) << true;
    QTest::newRow("Exit") << int(Input::Exit) << true;
}

void TestSession::playbackStopsAtAnyInput()
{
    QFETCH(int, input);
    QFETCH(bool, counts);
    Script s;
    // Loads kNearlySolved, plans 12, 11, 0, starts playback and plays one move, so the session is
    // in PlayingBack when the input arrives.
    s.run("L H12.11.0 P B");
    QCOMPARE(s.session.mode(), engine::Mode::PlayingBack);
    QCOMPARE(s.session.admit(Input(input)), counts);
    QCOMPARE(s.session.mode(), engine::Mode::Idle);
    QVERIFY(!s.session.playNext());  // the beat that comes after finds nothing to play
}

// passes is what acceptsClick reports and moves is what canMove reports. A spot can pass the gate
// without being able to move, as spot 7 in the deal or spot 16 off the board do, while the blank
// is refused.
void TestSession::clickGateBySpot_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("spot");
    QTest::addColumn<bool>("passes");
    QTest::addColumn<bool>("moves");
    QTest::newRow("a piece next to the blank") << "N" << 14 << true << true;
    QTest::newRow("a piece that cannot move still passes") << "N" << 7 << true << false;
    QTest::newRow("the blank") << "N" << 15 << false << false;
    QTest::newRow("start-up: every spot shows the blank") << "" << 3 << false << false;
    QTest::newRow("locked") << "L C12 C11 C0 W" << 6 << false << false;
    QTest::newRow("during a load") << "N [" << 14 << false << false;
    QTest::newRow("outside the board passes, moves nothing") << "N" << 16 << true << false;
}

// click returns nothing when the gate refuses the click, and otherwise the list of moves it made,
// which is empty when nothing could move.
void TestSession::clickGateBySpot()
{
    QFETCH(QString, script);
    QFETCH(int, spot);
    QFETCH(bool, passes);
    QFETCH(bool, moves);
    Script s;
    s.run(script);
    QCOMPARE(s.session.acceptsClick(std::int16_t(spot)), passes);
    QCOMPARE(s.session.canMove(std::int16_t(spot)), moves);
    const auto made = s.session.click(std::int16_t(spot));
    QCOMPARE(made.has_value(), passes);
    QCOMPARE(made && !made->empty(), moves);
}

// moves counts from the start of the history, and start is the position that restart returns to.
void TestSession::history_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("pieces");
    QTest::addColumn<int>("moves");     // from the start of the history
    QTest::addColumn<QString>("start");  // where the history starts

    const QString after14 = "15 1 2 3 4 5 6 7 8 9 10 11 12 13 0 14";
    const QString kNoGame = QString("-1 ").repeated(15) + "-1";  // pictures: all blank
    // The board as it stands in the middle of a load: every piece and picture 0.
    const QString kCleared = QString("0 ").repeated(15) + "0";
    const QString after14and13 = "15 1 2 3 4 5 6 7 8 9 10 11 12 0 13 14";
    QTest::newRow("undo takes the move back") << "N C14 U" << kDealt << 0 << kDealt;
    QTest::newRow("redo plays it again") << "N C14 U R" << after14 << 1 << kDealt;
    QTest::newRow("undo twice, redo twice") << "N C14 C13 U U R R" << after14and13 << 2 << kDealt;
    // Worked example: C14 and C13 are made, U takes back C13, and C15 slides piece 14 back from
    // spot 15 to spot 14, giving the deal again after 2 moves; R then finds nothing to redo.
    QTest::newRow("a new move clears redo") << "N C14 C13 U C15 R" << kDealt << 2 << kDealt;
    QTest::newRow("a new move after undo counts once") << "N C14 U C1 R"
        << "15 0 2 3 4 5 6 7 8 9 10 11 12 13 14 1" << 1 << kDealt;
    QTest::newRow("nothing to undo") << "N U" << kDealt << 0 << kDealt;
    QTest::newRow("nothing to redo") << "N C14 R" << after14 << 1 << kDealt;
    // Before any deal every spot holds -1, so undo, redo and the click all leave the board as it
    // is.
    QTest::newRow("before the first deal") << "U R C1" << kNoGame << 0 << kNoGame;
    QTest::newRow("a refused click is no move") << "N C0" << kDealt << 0 << kDealt;
    QTest::newRow("new game clears the history") << "N C14 C13 N U" << kDealt << 0 << kDealt;
    QTest::newRow("load clears the history") << "N C14 L U" << text(kNearlySolved) << 0
        << text(kNearlySolved);
    QTest::newRow("load clears redo") << "N C14 U L R" << text(kNearlySolved) << 0
        << text(kNearlySolved);
    // The lock refuses undo, so the solved board and its 3 moves remain.
    QTest::newRow("nothing is undone after the lock") << "L C12 C11 C0 W U"
        << text(engine::kSolvedPosition) << 3 << text(kNearlySolved);
    // The load is still under way, so the board is cleared while the history before it, one move
    // from the deal, is still counted.
    QTest::newRow("nor during a load") << "N C14 [ U" << kCleared << 1 << kDealt;
    QTest::newRow("nor while a solution plays") << "L H12.11.0 P U"
        << text(kNearlySolved) << 0 << text(kNearlySolved);
    QTest::newRow("played-back moves join the history") << "L H12.11.0 P B S U"
        << text(kNearlySolved) << 0 << text(kNearlySolved);
    QTest::newRow("restart after moves") << "N C14 C13 T" << kDealt << 0 << kDealt;
    QTest::newRow("redo after restart plays the first move") << "N C14 C13 T R" << after14
        << 1 << kDealt;
    QTest::newRow("redo after restart, all of them") << "N C14 C13 T R R R" << after14and13
        << 2 << kDealt;
    QTest::newRow("restart after undo keeps the undone move last to redo")
        << "N C14 C13 U T R R" << after14and13 << 2 << kDealt;
    QTest::newRow("restart after a load goes back to the loaded board") << "N C14 L C12 C11 T"
        << text(kNearlySolved) << 0 << text(kNearlySolved);
    QTest::newRow("restart before any move does nothing") << "N T" << kDealt << 0 << kDealt;
    QTest::newRow("restart after undoing everything does nothing") << "N C14 U T R" << after14
        << 1 << kDealt;
    QTest::newRow("a new move after restart clears redo") << "N C14 C13 T C1 R"
        << "15 0 2 3 4 5 6 7 8 9 10 11 12 13 14 1" << 1 << kDealt;
    QTest::newRow("no restart during a load") << "N C14 [ T" << kCleared << 1 << kDealt;
    QTest::newRow("no restart after the lock") << "L C12 C11 C0 W T"
        << text(engine::kSolvedPosition) << 3 << text(kNearlySolved);
    // One B has played the first planned move, 12, and restart is refused while playback runs.
    QTest::newRow("no restart while a solution plays") << "L H12.11.0 P B T"
        << "11 1 2 3 4 5 6 7 8 9 10 12 0 13 14 15" << 1 << text(kNearlySolved);
    QTest::newRow("restart after a playback takes the game's moves back too")
        << "L H12.11.0 P B B S T" << text(kNearlySolved) << 0 << text(kNearlySolved);
}

// The script's final board, history length and start are compared with the row.
void TestSession::history()
{
    QFETCH(QString, script);
    QFETCH(QString, pieces);
    QFETCH(int, moves);
    QFETCH(QString, start);
    Script s;
    s.run(script);
    QCOMPARE(piecesOf(s.session.board()), pieces);
    // Before the first deal pieces are -1 but pictures are 0, so both strings map -1 to 0 before
    // the pictures are compared.
    QCOMPARE(picturesOf(s.session.board()).replace("-1", "0"), pieces.replace("-1", "0"));
    QCOMPARE(s.session.movesFromStart(), moves);
    QCOMPARE(text(s.session.start()), start);
}

// A Move is {from, to}. Clicking 14 in the deal moves the piece from spot 14 to the blank on 15,
// and undo reports the reverse.
void TestSession::movesReportFromAndTo()
{
    engine::Session session;
    session.newGame();
    const auto moves = session.click(14);
    QVERIFY(moves);
    QCOMPARE(moves->size(), std::size_t(1));
    QCOMPARE(moves->front(), (engine::Move{14, 15}));
    QCOMPARE(session.undo(), (engine::Move{15, 14}));
    QCOMPARE(session.redo(), (engine::Move{14, 15}));
    // A click past the gate that moves nothing still counts as a click: the window runs
    // the win test after it.
    const auto none = session.click(5);
    // After the redo the blank is on spot 14, whose neighbours are 13 and 15, so spot 5 passes the
    // gate but cannot move; clicking 14 then clicks the blank.
    QVERIFY(none && none->empty());
    QVERIFY(!session.click(14));  // the blank: refused by the gate
}

// A deal asked with D is taken only if nothing since has changed the generation it was asked at. A
// move, a new game, a restart or a load in between makes A do nothing.
void TestSession::answersAreWantedWhereAsked_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("pieces");
    QTest::addColumn<int>("locked");
    const QString after14 = "15 1 2 3 4 5 6 7 8 9 10 11 12 13 0 14";
    QTest::newRow("a deal comes to the board it was asked on") << "N D A" << text(kRandom) << 0;
    QTest::newRow("a move since: dropped") << "N D C14 A" << after14 << 0;
    QTest::newRow("a later New Game is not overwritten") << "N C14 D N A" << kDealt << 0;
    QTest::newRow("a restart since: dropped") << "N C14 D T A" << kDealt << 0;
    QTest::newRow("not during a load") << "N D [ A" << QString("0 ").repeated(15) + "0" << 0;
    // Asked, then the winning click, then the win window: the deal is for a board that
    // is gone, and the lock falls on the board that was won.
    QTest::newRow("a deal asked before the win is dropped") << "L C12 C11 D C0 Y A W"
        << text(engine::kSolvedPosition) << -1;
    // Had it come while the win window was open, the lock would be for a board no longer
    // there: the new deal stays playable.
    QTest::newRow("the lock only for the board that was won") << "L C12 C11 C0 Y D A W"
        << text(kRandom) << 0;
}

// Shows where the deal landed, if anywhere, and whether the lock fell.
void TestSession::answersAreWantedWhereAsked()
{
    QFETCH(QString, script);
    QFETCH(QString, pieces);
    QFETCH(int, locked);
    Script s;
    s.run(script);
    QCOMPARE(piecesOf(s.session.board()), pieces);
    QCOMPARE(int(s.session.input_locked()), locked);
}

// The plan 12, 11, 0 is set on kNearlySolved, whose blank is on spot 13. C14 slides piece 14 into
// it, which is off the plan, while C7 moves nothing and C13 is the blank, so neither drops the
// plan.
void TestSession::planIsKeptWhileFollowed_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("next");  // -1 for no plan
    QTest::addColumn<int>("left");
    QTest::newRow("a new plan") << "L H12.11.0" << 12 << 3;
    QTest::newRow("followed") << "L H12.11.0 C12" << 11 << 2;
    QTest::newRow("left: dropped") << "L H12.11.0 C14" << -1 << 0;
    QTest::newRow("dropped stays dropped on the way back") << "L H12.11.0 C14 U" << -1 << 0;
    QTest::newRow("undo drops it") << "L H12.11.0 C12 U" << -1 << 0;
    QTest::newRow("redo drops it") << "L H12.11.0 C12 U R" << -1 << 0;
    QTest::newRow("the lock drops it") << "L H12.11.0 C12 C11 C0 W" << -1 << 0;
    QTest::newRow("a load drops it") << "L H12.11.0 L" << -1 << 0;
    QTest::newRow("restart drops it") << "L H12.11.0 C12 T" << -1 << 0;
    QTest::newRow("playback follows it") << "L H12.11.0 P B" << 11 << 2;
    QTest::newRow("a click that moves nothing keeps it") << "L H12.11.0 C7 C13" << 12 << 3;
}

void TestSession::planIsKeptWhileFollowed()
{
    QFETCH(QString, script);
    QFETCH(int, next);
    QFETCH(int, left);
    Script s;
    s.run(script);
    // plannedSpot is empty when there is no plan, and value_or(-1) turns that into the column's
    // -1.
    QCOMPARE(s.session.plannedSpot().value_or(-1), next);
    QCOMPARE(s.session.planLeft(), left);
}

// Hints are counted once per position: showing the same hint again adds nothing, and neither does
// showing a hint again on a position hinted before, as after the undo.
void TestSession::score_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("moves");
    QTest::addColumn<int>("hints");
    QTest::addColumn<bool>("helped");  // a move the game played is on the path
    QTest::addColumn<bool>("last");    // the game played the last move
    QTest::newRow("by hand") << "L C12 C11 C0" << 3 << 0 << false << false;
    QTest::newRow("one hint, shown three times") << "L H12.11.0 h h h" << 0 << 1 << false
        << false;
    QTest::newRow("a hint on each position") << "L H12.11.0 h C12 h C11 h" << 2 << 3 << false
        << false;
    QTest::newRow("back to a position hinted before") << "L H12.11.0 h C12 U H12.11.0 h"
        << 0 << 1 << false << false;
    QTest::newRow("the game played a move") << "L H12.11.0 P B S C11 C0" << 3 << 0 << true
        << false;
    QTest::newRow("the game's moves undone, then solved by hand")
        << "L H12.11.0 P B B S U U C12 C11 C0" << 3 << 0 << false << false;
    QTest::newRow("redone, the game's move is back") << "L H12.11.0 P B S U R" << 1 << 0
        << true << true;
    QTest::newRow("played out to the end") << "L H12.11.0 P B B B" << 3 << 0 << true << true;
    QTest::newRow("a new game starts afresh") << "L H12.11.0 h P B S N" << 0 << 0 << false
        << false;
    // Restart takes the moves back to 0 but keeps the count of hints shown, here one before C12
    // and one after.
    QTest::newRow("restart: moves back to 0, the hints still count")
        << "L H12.11.0 h C12 H11.0 h T" << 0 << 2 << false << false;
    QTest::newRow("restart, then solved by hand") << "L H12.11.0 h C12 T C12 C11 C0" << 3 << 1
        << false << false;
    QTest::newRow("restart takes the game's moves off the path") << "L H12.11.0 P B S T C12"
        << 1 << 0 << false << false;
}

// Checks the move count, the hints shown, and whether the game's own played-back moves are on the
// path and made the last move.
void TestSession::score()
{
    QFETCH(QString, script);
    QFETCH(int, moves);
    QFETCH(int, hints);
    QFETCH(bool, helped);
    QFETCH(bool, last);
    Script s;
    s.run(script);
    QCOMPARE(s.session.movesFromStart(), moves);
    QCOMPARE(s.session.hintsShown(), hints);
    QCOMPARE(s.session.playedBack(), helped);
    QCOMPARE(s.session.lastMovePlayedBack(), last);
}

void TestSession::listenerHearsEveryChange()
{
    // Records each move as "from>to" and each change as "changed", so the order of the calls can
    // be checked.
    struct Heard final : engine::SessionListener {
        QStringList said;
        void onMoved(const engine::Move &m) override
        {
            said << QString("%1>%2").arg(m.from).arg(m.to);
        }
        void onChanged() override { said << "changed"; }
    } heard;
    engine::Session session;
    session.setListener(&heard);
    session.newGame();
    session.click(14);
    session.click(7);  // past the gate, no move: still a change of nothing worth telling
    session.undo();
    // Each move is reported before the change that follows it. The click on 7 passes the gate but
    // moves nothing, so only a change is heard; newGame and undo add the others.
    QCOMPARE(heard.said, (QStringList{"changed", "14>15", "changed", "changed", "15>14",
                                      "changed"}));

    // The game's shortest length is kept only for the game it was asked for.
    const std::uint64_t game = session.gameNumber();
    // Brings the game back from the deal after the undo, then stores a shortest length tagged with
    // the current game number.
    session.click(14);
    session.setShortestFromStart(game, 81);
    QCOMPARE(session.shortestFromStart(), std::optional<int>(81));
    session.newGame();
    // Sent with the number of the game before newGame, so it is expected to be ignored; newGame
    // leaves kDealShortest as the shortest length.
    session.setShortestFromStart(game, 50);
    QCOMPARE(session.shortestFromStart(), std::optional<int>(engine::kDealShortest));

    // Restart draws the start at once: one change, no moves told, whatever it took back.
    session.click(14);
    session.click(13);
    // Cleared so that only what restart reports is compared.
    heard.said.clear();
    QVERIFY(session.restart());
    QCOMPARE(heard.said, QStringList{"changed"});
    // Right after a restart there is nothing to take back, so restart returns false and reports
    // nothing.
    QVERIFY(!session.restart());  // nothing left to take back: nothing told
    QCOMPARE(heard.said, QStringList{"changed"});
}

// The origin shows how the current game came about: the fixed deal, a numbered deal, or a load.
void TestSession::originOfTheGame_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("number");
    using engine::GameKind;
    QTest::newRow("start-up: no game") << "" << int(GameKind::None) << 0;
    QTest::newRow("new game: the fixed deal") << "N C14" << int(GameKind::Deal) << 0;
    QTest::newRow("a numbered deal") << "N D A C1" << int(GameKind::Medium) << 4242;
    // Dropped because C14 came between asking for the deal and its answer, so the fixed deal's
    // origin stays.
    QTest::newRow("a dropped deal leaves the game as it was") << "N D C14 A"
        << int(GameKind::Deal) << 0;
    QTest::newRow("restart keeps the number") << "N D A C1 T" << int(GameKind::Medium) << 4242;
    QTest::newRow("a loaded game has no number") << "N D A L" << int(GameKind::Loaded) << 0;
    // During a load the origin still names the game before it, and it becomes Loaded with number 0
    // only after the full L sequence.
    QTest::newRow("while loading, still the old game") << "N D A [" << int(GameKind::Medium)
        << 4242;
}

// Runs the script, then reads the kind and number of the session's origin as ints.
void TestSession::originOfTheGame()
{
    QFETCH(QString, script);
    QFETCH(int, kind);
    QFETCH(int, number);
    Script s;
    s.run(script);
    QCOMPARE(int(s.session.origin().kind), kind);
    QCOMPARE(int(s.session.origin().number), number);
}

QTEST_GUILESS_MAIN(TestSession)
#include "test_session.moc"
