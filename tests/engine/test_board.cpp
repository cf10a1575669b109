// tests/engine/test_board.cpp: the board's rules without a window.
#include "boards.h"

#include <QTest>

using engine::Board;

// Qt Test runs each private slot as a test case, and a slot ending in _data fills the table of
// rows that the slot of the same name then reads one row at a time with QFETCH.
class TestBoard : public QObject
{
    Q_OBJECT
private slots:
    void startUpState();
    void dealIsFixed();
    void neitherTouchesLoadedPiece();
    void joinsWorkBothWays();
    void movePiece_data();
    void movePiece();
    void solved_data();
    void solved();
    void loadSteps();
    void completeArrangement_data();
    void completeArrangement();
};

// FirstTimeConfig is given a dealt board, not an empty one, so the test can see that it wipes what
// was there rather than merely leaving a fresh board alone: every piece is expected to become -1
// and every picture 0.
void TestBoard::startUpState()
{
    Board board = boardOf(kDealt);
    engine::FirstTimeConfig(board);
    QCOMPARE(piecesOf(board), QString("-1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1"));
    QCOMPARE(picturesOf(board), QString("0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"));
}

// InitNewGame is expected to produce kDealt for both pieces and pictures each time. It is not
// solved, and spot 14 sits next to the blank on spot 15, so clicking it makes exactly one move.
void TestBoard::dealIsFixed()
{
    Board board;
    engine::FirstTimeConfig(board);
    for (int round = 0; round < 2; ++round) {  // the second deal replaces a game in progress
        engine::InitNewGame(board);
        QCOMPARE(piecesOf(board), kDealt);
        QCOMPARE(picturesOf(board), kDealt);
        QVERIFY(!engine::isSolved(board));
        QCOMPARE(engine::MovePiece(board, 14), 1);
    }
}

// Each loaded_piece is set to 100 + k, a value no piece takes and different on every spot, so any
// write to the field by the three engine calls would show up against the copy taken first.
void TestBoard::neitherTouchesLoadedPiece()
{
    Board board;
    for (int k = 0; k < engine::kSpots; ++k)
        board.board_spots[k].loaded_piece = std::int16_t(100 + k);
    const Board before = board;
    engine::FirstTimeConfig(board);
    engine::InitNewGame(board);
    engine::MovePiece(board, 14);
    for (int k = 0; k < engine::kSpots; ++k)
        QCOMPARE(board.board_spots[k].loaded_piece, before.board_spots[k].loaded_piece);
}

// Walks every neighbour entry in kNeighbours, checks that each join also appears in the list of
// the spot it leads to, and counts the joins.
void TestBoard::joinsWorkBothWays()
{
    int joins = 0;
    for (int a = 0; a < engine::kSpots; ++a) {
        for (std::int8_t b : engine::kNeighbours[a]) {
            // Negative entries fill the unused places of a spot's neighbour list and are not
            // joins.
            if (b < 0)
                continue;
            ++joins;
            const auto &back = engine::kNeighbours[b];
            QVERIFY2(std::find(back.begin(), back.end(), a) != back.end(),
                     qPrintable(QString("%1 -> %2 has no way back").arg(a).arg(b)));
        }
        // A ring spot's clockwise neighbour comes first; the ring closes between 15 and 1.
        if (a > 0) {
            // Worked example: for a = 15, the clockwise neighbour is 15 % 15 + 1 = 1, and for a =
            // 1 the anticlockwise one is (1 + 13) % 15 + 1 = 15. The hub, spot 0, is left out
            // because it is not on the ring.
            QCOMPARE(engine::clockwiseOf(a), a % 15 + 1);
            QCOMPARE(engine::anticlockwiseOf(a), (a + 13) % 15 + 1);
        }
    }
    // Each join is counted once from each of its two ends, so the expected total is 2 * (15 + 3) =
    // 36.
    QCOMPARE(joins, 2 * (15 + 3));  // the ring's fifteen joins and the hub's three spokes
}

// Every board is written in boards.h form, and piece 0 is the blank. The rows show which spots
// touch: the hub touches only spots 1, 6 and 11, and ring spots touch their two ring neighbours.
void TestBoard::movePiece_data()
{
    QTest::addColumn<QString>("before");  // pieces on spots 0..15
    QTest::addColumn<int>("clicked");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("moves");
    const QString blankOnHub = kSolved;
    const QString blankOn1 = "1 0 2 3 4 5 6 7 8 9 10 11 12 13 14 15";
    const QString blankOn6 = "6 1 2 3 4 5 0 7 8 9 10 11 12 13 14 15";
    const QString blankOn11 = "11 1 2 3 4 5 6 7 8 9 10 0 12 13 14 15";
    QTest::newRow("deal: 14 slides into 15") << kDealt << 14
        << "15 1 2 3 4 5 6 7 8 9 10 11 12 13 0 14" << 1;
    QTest::newRow("deal: ring closes, 1 slides into 15") << kDealt << 1
        << "15 0 2 3 4 5 6 7 8 9 10 11 12 13 14 1" << 1;
    // In the deal the blank is on spot 15, which is not joined to the hub, so the board is left as
    // it was and no move is counted.
    QTest::newRow("deal: hub is not next to 15") << kDealt << 0 << kDealt << 0;
    QTest::newRow("deal: 7 has no blank neighbour") << kDealt << 7 << kDealt << 0;
    QTest::newRow("blank on hub: 1 slides in") << blankOnHub << 1 << blankOn1 << 1;
    QTest::newRow("blank on hub: 6 slides in") << blankOnHub << 6 << blankOn6 << 1;
    QTest::newRow("blank on hub: 11 slides in") << blankOnHub << 11 << blankOn11 << 1;
    QTest::newRow("blank on hub: 5 cannot") << blankOnHub << 5 << blankOnHub << 0;
    QTest::newRow("blank on 1: 2 slides in") << blankOn1 << 2
        << "1 2 0 3 4 5 6 7 8 9 10 11 12 13 14 15" << 1;
    QTest::newRow("blank on 1: 15 slides in") << blankOn1 << 15
        << "1 15 2 3 4 5 6 7 8 9 10 11 12 13 14 0" << 1;
    QTest::newRow("blank on 1: the hub slides in") << blankOn1 << 0 << blankOnHub << 1;
    QTest::newRow("blank on 6: 7 slides in") << blankOn6 << 7
        << "6 1 2 3 4 5 7 0 8 9 10 11 12 13 14 15" << 1;
    QTest::newRow("blank on 6: 5 slides in") << blankOn6 << 5
        << "6 1 2 3 4 0 5 7 8 9 10 11 12 13 14 15" << 1;
    QTest::newRow("blank on 6: the hub slides in") << blankOn6 << 0 << blankOnHub << 1;
    QTest::newRow("blank on 11: 12 slides in") << blankOn11 << 12
        << "11 1 2 3 4 5 6 7 8 9 10 12 0 13 14 15" << 1;
    QTest::newRow("blank on 11: 10 slides in") << blankOn11 << 10
        << "11 1 2 3 4 5 6 7 8 9 0 10 12 13 14 15" << 1;
    QTest::newRow("blank on 11: the hub slides in") << blankOn11 << 0 << blankOnHub << 1;
    // Indexes outside 0 to 15 are expected to leave the board unchanged and return 0 rather than
    // fail.
    QTest::newRow("index below 0") << kDealt << -1 << kDealt << 0;
    QTest::newRow("index 16") << kDealt << 16 << kDealt << 0;
    // An edited save file with two blanks: the piece goes to the first blank in
    // test order (3 comes before 1), then the emptied spot moves on into the other.
    QTest::newRow("two blanks: first in order wins, then the blank moves on")
        << "5 0 2 0 4 1 6 7 8 9 10 11 12 13 14 15" << 2
        << "5 0 0 2 4 1 6 7 8 9 10 11 12 13 14 15" << 2;
    // Only piece 0 counts as the blank. Spots holding -1 are no place to move into, so clicking
    // 14, which sits next to spot 15, moves nothing.
    QTest::newRow("spot without piece is not blank")
        << "-1 1 2 3 4 5 6 7 8 9 10 11 12 13 14 -1" << 14
        << "-1 1 2 3 4 5 6 7 8 9 10 11 12 13 14 -1" << 0;
}

void TestBoard::movePiece()
{
    QFETCH(QString, before);
    QFETCH(int, clicked);
    QFETCH(QString, after);
    QFETCH(int, moves);
    Board board = boardOf(before);
    // MovePiece returns how many moves it made, which is 2 in the two-blank row.
    QCOMPARE(engine::MovePiece(board, std::int16_t(clicked)), moves);
    QCOMPARE(piecesOf(board), after);
    QCOMPARE(picturesOf(board), after);  // pictures travel with their pieces
}

// Pieces and pictures come from separate columns so that a row can make them disagree.
void TestBoard::solved_data()
{
    QTest::addColumn<QString>("pieces");
    QTest::addColumn<QString>("pictures");
    QTest::addColumn<bool>("solved");
    QTest::newRow("solved") << kSolved << kSolved << true;
    QTest::newRow("the deal") << kDealt << kDealt << false;
    // The hub holding -1 instead of 0 is expected to count as solved as well.
    QTest::newRow("hub -1 counts as empty")
        << "-1 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15" << kSolved << true;
    // The hub is judged by its piece, the ring by what the spots show.
    QTest::newRow("hub piece set though its picture is blank")
        << "15 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15" << kSolved << false;
    QTest::newRow("ring pieces in order but a picture is not")
        << kSolved << "0 1 2 3 4 5 6 7 8 9 10 11 12 13 15 14" << false;
    QTest::newRow("ring pictures in order though a piece is not")
        << "0 1 2 3 4 5 6 7 8 9 10 11 12 13 15 14" << kSolved << true;
}

void TestBoard::solved()
{
    QFETCH(QString, pieces);
    QFETCH(QString, pictures);
    QFETCH(bool, solved);
    Board board = boardOf(pieces);
    // boardOf copies every piece into the pictures, so the pictures from the second column must be
    // written over them afterwards.
    board.picture = boardOf(pictures).picture;
    QCOMPARE(engine::isSolved(board), solved);
}

// With loaded_piece set to (k + 1) % 16, spot 0 is to receive piece 1 and spot 15 piece 0.
// clearForLoad is expected to zero every piece and picture before any placeLoaded call.
void TestBoard::loadSteps()
{
    Board board = boardOf(kDealt);
    for (int k = 0; k < engine::kSpots; ++k)
        board.board_spots[k].loaded_piece = std::int16_t((k + 1) % engine::kSpots);
    engine::clearForLoad(board);
    QCOMPARE(piecesOf(board), QString("0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"));
    QCOMPARE(picturesOf(board), QString("0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"));
    // placeLoaded copies a spot's loaded_piece into both its piece and its picture, and its result
    // is true only for a piece other than the blank.
    QVERIFY(engine::placeLoaded(board, 0));
    QCOMPARE(board.picture[0], std::int16_t(1));
    QCOMPARE(board.board_spots[0].piece, std::int16_t(1));
    QVERIFY(!engine::placeLoaded(board, 15));  // the blank makes no click
    QCOMPARE(board.board_spots[15].piece, std::int16_t(0));
}

// A Twice fault names the piece and both spots it is on; any other fault names the out-of-range
// value and its spot.
void TestBoard::completeArrangement_data()
{
    QTest::addColumn<QString>("pieces");
    QTest::addColumn<QString>("fault");  // empty for a whole arrangement
    QTest::newRow("the deal") << kDealt << "";
    QTest::newRow("a piece twice") << "15 1 2 3 4 5 6 7 8 9 10 11 12 13 14 14"
        << "piece 14 on spots 14 and 15";
    QTest::newRow("two blanks") << "0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 0"
        << "piece 0 on spots 0 and 15";
    QTest::newRow("16 on spot 9") << "0 1 2 3 4 5 6 7 8 16 10 11 12 13 14 15"
        << "16 on spot 9";
    // This row has both a duplicate 3 on spots 3 and 4 and an out-of-range 99 on spot 9, and only
    // the earlier fault in spot order is reported.
    QTest::newRow("the first fault in spot order") << "0 1 2 3 3 5 6 7 8 99 10 11 12 13 14 15"
        << "piece 3 on spots 3 and 4";
    // -1 is outside the range of pieces, so an undealt board fails on spot 0.
    QTest::newRow("never dealt") << "-1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1"
        << "-1 on spot 0";
}

// isCompleteArrangement must agree with arrangementFault: no fault is found exactly when the fault
// column is empty, and the text built from the fault must match the column word for word.
void TestBoard::completeArrangement()
{
    QFETCH(QString, pieces);
    QFETCH(QString, fault);
    const engine::Position values = engine::positionOf(boardOf(pieces));
    QCOMPARE(engine::isCompleteArrangement(values), fault.isEmpty());
    const std::optional<engine::ArrangementFault> found = engine::arrangementFault(values);
    QString said;
    if (found && found->kind == engine::ArrangementFault::Kind::Twice)
        said = QString("piece %1 on spots %2 and %3").arg(found->piece).arg(found->firstSpot)
                   .arg(found->spot);
    else if (found)
        said = QString("%1 on spot %2").arg(found->piece).arg(found->spot);
    QCOMPARE(said, fault);
}

QTEST_GUILESS_MAIN(TestBoard)
#include "test_board.moc"
