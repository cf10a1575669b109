// tests/engine/test_session.cpp: the game session: history, modes, what each command
// offers, and the plan a hint follows. Each row is a script of commands.
#include "boards.h"
#include "engine/session.h"

#include <QTest>

namespace {
// One step before the solved board: piece 15 on the hub, the blank on spot 15.
const engine::Position kLoaded = {15, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0};
// Three moves from solved: clicks on spots 12, 11 and the hub solve it.
const engine::Position kNearlySolved = {11, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 0, 14, 15};

// Runs a script of commands, separated by blanks:
//   N new game     Cs click spot s   U undo    R redo    W lock after a win
//   L load kNearlySolved whole, as the window does   [ begin a load and stay in it
//   P begin playback                 Bs play back spot s   S stop playback
void run(engine::Session &session, const QString &script)
{
    for (const QString &step : script.split(' ', Qt::SkipEmptyParts)) {
        const auto spot = std::int16_t(step.mid(1).toInt());
        switch (step[0].toLatin1()) {
        case 'N': session.newGame(); break;
        case 'C': session.click(spot); break;
        case 'U': session.undo(); break;
        case 'R': session.redo(); break;
        case 'W': session.lockAfterWin(); break;
        case 'L':
            session.beginLoad(kNearlySolved);
            for (int k = 0; k < engine::kSpots; ++k)
                session.placeLoaded(k);
            session.endLoad();
            session.offerSave();
            break;
        case '[': session.beginLoad(kNearlySolved); break;
        case 'P': session.beginPlayback(); break;
        case 'B': session.playBack(spot); break;
        case 'S': session.stopPlayback(); break;
        default: QFAIL(qPrintable("unknown step " + step));
        }
    }
}

// The six commands as one word: save load undo redo hint solve, 1 for offered.
QString offered(const engine::Availability &a)
{
    return QString("%1%2%3%4%5%6").arg(a.save).arg(a.load).arg(a.undo).arg(a.redo)
        .arg(a.hint).arg(a.solve);
}

QString text(const engine::Position &position)
{
    QStringList parts;
    for (std::int16_t p : position)
        parts << QString::number(p);
    return parts.join(' ');
}
} // namespace

class TestSession : public QObject
{
    Q_OBJECT
private slots:
    void history_data();
    void history();
    void commandsByMode_data();
    void commandsByMode();
    void movesReportFromAndTo();
    void gateRefusesOutsideIdle_data();
    void gateRefusesOutsideIdle();
    void planIsKeptWhileFollowed();
    void scoreFollowsTheHistory();
    void positionIsThePieces();
};

void TestSession::history_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("pieces");
    QTest::addColumn<int>("moves");     // from the start of the history
    QTest::addColumn<QString>("start");  // where the history starts

    const QString after14 = "15 1 2 3 4 5 6 7 8 9 10 11 12 13 0 14";
    const QString kNoGame = QString("-1 ").repeated(15) + "-1";  // pictures: all blank
    const QString kCleared = QString("0 ").repeated(15) + "0";
    const QString after14and13 = "15 1 2 3 4 5 6 7 8 9 10 11 12 0 13 14";
    QTest::newRow("undo takes the move back") << "N C14 U" << kDealt << 0 << kDealt;
    QTest::newRow("redo plays it again") << "N C14 U R" << after14 << 1 << kDealt;
    QTest::newRow("undo twice, redo twice") << "N C14 C13 U U R R" << after14and13 << 2 << kDealt;
    QTest::newRow("a new move clears redo") << "N C14 C13 U C15 R" << kDealt << 2 << kDealt;
    QTest::newRow("a new move after undo counts once") << "N C14 U C1 R"
        << "15 0 2 3 4 5 6 7 8 9 10 11 12 13 14 1" << 1 << kDealt;
    QTest::newRow("nothing to undo") << "N U" << kDealt << 0 << kDealt;
    QTest::newRow("nothing to redo") << "N C14 R" << after14 << 1 << kDealt;
    QTest::newRow("before the first deal") << "U R C1" << kNoGame << 0 << kCleared;
    QTest::newRow("a refused click is no move") << "N C0" << kDealt << 0 << kDealt;
    QTest::newRow("new game clears the history") << "N C14 C13 N U" << kDealt << 0 << kDealt;
    QTest::newRow("load clears the history") << "N C14 L U" << text(kNearlySolved) << 0
        << text(kNearlySolved);
    QTest::newRow("load clears redo") << "N C14 U L R" << text(kNearlySolved) << 0
        << text(kNearlySolved);
    QTest::newRow("nothing is undone after the lock") << "N C14 W U" << after14 << 1 << kDealt;
    QTest::newRow("nor during a load") << "N C14 [ U" << kCleared << 1 << kDealt;
    QTest::newRow("nor while a solution plays") << "N C14 P U" << after14 << 1 << kDealt;
    QTest::newRow("played-back moves join the history") << "N C14 P B13 S U" << after14 << 1
        << kDealt;
}

void TestSession::history()
{
    QFETCH(QString, script);
    QFETCH(QString, pieces);
    QFETCH(int, moves);
    QFETCH(QString, start);
    engine::Session session;
    run(session, script);
    QCOMPARE(piecesOf(session.board()), pieces);
    QCOMPARE(picturesOf(session.board()).replace("-1", "0"), pieces.replace("-1", "0"));
    QCOMPARE(session.movesFromStart(), moves);
    QCOMPARE(text(session.start()), start);
}

void TestSession::commandsByMode_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("offered");  // save load undo redo hint solve

    using M = engine::Mode;
    QTest::newRow("start-up: only Load") << "" << int(M::Idle) << "010000";
    QTest::newRow("dealt") << "N" << int(M::Idle) << "110011";
    QTest::newRow("a move to undo") << "N C14" << int(M::Idle) << "111011";
    QTest::newRow("a move to redo") << "N C14 U" << int(M::Idle) << "110111";
    QTest::newRow("loading: no Move item") << "N C14 [" << int(M::Loading) << "110000";
    QTest::newRow("loaded") << "N C14 L" << int(M::Idle) << "110011";
    QTest::newRow("playing back: no Move item") << "N C14 P" << int(M::PlayingBack) << "110000";
    QTest::newRow("playback stopped") << "N C14 P S" << int(M::Idle) << "111011";
    QTest::newRow("solved, not yet locked") << "L C12 C11 C0" << int(M::Idle) << "111000";
    QTest::newRow("locked after the win") << "L C12 C11 C0 W" << int(M::Locked) << "000000";
    QTest::newRow("new game after the lock") << "L C12 C11 C0 W N" << int(M::Idle) << "110011";
    QTest::newRow("no playback of a solved board") << "L C12 C11 C0 P" << int(M::Idle)
        << "111000";
    QTest::newRow("no playback before a deal") << "P" << int(M::Idle) << "010000";
}

void TestSession::commandsByMode()
{
    QFETCH(QString, script);
    QFETCH(int, mode);
    QFETCH(QString, offered);
    engine::Session session;
    run(session, script);
    QCOMPARE(int(session.mode()), mode);
    QCOMPARE(::offered(session.commands()), offered);
}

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
    QVERIFY(none && none->empty());
    QVERIFY(!session.click(14));  // the blank: refused by the gate
}

void TestSession::gateRefusesOutsideIdle_data()
{
    QTest::addColumn<QString>("script");
    QTest::newRow("loading") << "N [";
    QTest::newRow("playing back") << "N P";
    QTest::newRow("locked") << "L C12 C11 C0 W";
}

void TestSession::gateRefusesOutsideIdle()
{
    QFETCH(QString, script);
    engine::Session session;
    run(session, script);
    const engine::Position before = engine::positionOf(session.board());
    for (std::int16_t spot = 0; spot < engine::kSpots; ++spot)
        QVERIFY(!session.click(spot));
    QCOMPARE(engine::positionOf(session.board()), before);
}

void TestSession::planIsKeptWhileFollowed()
{
    engine::Session session;
    run(session, "L");
    session.setPlan(kNearlySolved, {12, 11, 0});
    QCOMPARE(session.plannedSpot(), std::optional<std::int16_t>(12));
    QCOMPARE(session.planLeft(), 3);
    session.click(12);
    QCOMPARE(session.plannedSpot(), std::optional<std::int16_t>(11));
    QCOMPARE(session.planLeft(), 2);
    session.click(13);  // off the plan: dropped, and it stays dropped on the way back
    QCOMPARE(session.plannedSpot(), std::nullopt);
    session.undo();
    QCOMPARE(session.plannedSpot(), std::nullopt);

    // A plan for another position is no plan for this one.
    session.setPlan(kLoaded, {14});
    QCOMPARE(session.plannedSpot(), std::nullopt);
    QCOMPARE(session.planLeft(), 0);
}

void TestSession::scoreFollowsTheHistory()
{
    engine::Session session;
    session.newGame();
    QCOMPARE(session.shortestFromStart(), std::optional<int>(engine::kDealShortest));
    run(session, "L");
    QCOMPARE(session.shortestFromStart(), std::nullopt);  // a loaded game is measured later
    session.setShortestFromStart(kLoaded, 81);             // an answer for another start
    QCOMPARE(session.shortestFromStart(), std::nullopt);
    session.setShortestFromStart(kNearlySolved, 3);
    QCOMPARE(session.shortestFromStart(), std::optional<int>(3));
    session.countHint();
    run(session, "C12 P B11 S");
    QCOMPARE(session.hintsShown(), 1);
    QVERIFY(session.playedBack());
    QCOMPARE(session.movesFromStart(), 2);
    run(session, "N");
    QCOMPARE(session.hintsShown(), 0);
    QVERIFY(!session.playedBack());

    session.dealPosition(kNearlySolved, 3);
    QCOMPARE(text(engine::positionOf(session.board())), text(kNearlySolved));
    QCOMPARE(picturesOf(session.board()), text(kNearlySolved));
    QCOMPARE(session.shortestFromStart(), std::optional<int>(3));
}

void TestSession::positionIsThePieces()
{
    QCOMPARE(engine::positionOf(boardOf(kDealt)), engine::kDealPosition);
    QCOMPARE(engine::positionOf(boardOf(kSolved)), engine::kSolvedPosition);
    engine::Board dealt;
    engine::InitNewGame(dealt);
    QCOMPARE(engine::positionOf(dealt), engine::kDealPosition);
}

QTEST_GUILESS_MAIN(TestSession)
#include "test_session.moc"
