// tests/board_window/test_piece_slide.cpp: moved pieces glide at play's pace, while the
// position has already changed: every kind of move slides, input during a slide finishes it
// and counts against the new board, the win window waits for the winning piece, and with
// Animate Moves off pieces jump.
#include "board_window/board_overlay.h"
#include "board_window/pacer.h"
#include "board_window/piece_slide.h"
#include "game_fixture.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {
const engine::Position kOneFromSolved = {1, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
const QString kAfter14 = "15 1 2 3 4 5 6 7 8 9 10 11 12 13 0 14";

// The spots whose picture waits for a piece on its way.
QString inFlight(frm_brd &w)
{
    QStringList spots;
    for (SpotImage *spot : w.img_brdarray)
        if (spot->inFlight())
            spots << QString::number(spot->index());
    return spots.join(' ');
}
} // namespace

class TestPieceSlide : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_game = std::make_unique<Game>(); pacer::setScale(1); }
    void cleanup() { m_game.reset(); }
    void everyKindOfMoveSlides_data();
    void everyKindOfMoveSlides();
    void aClickMidSlideFinishesItAndMovesOn();
    void undoMidSlide();
    void theWinWindowWaitsForTheWinningPiece();
    void animateMovesOffJumps();

private:
    std::unique_ptr<Game> m_game;
};

void TestPieceSlide::everyKindOfMoveSlides_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("flying");  // the spot the piece goes to
    QTest::newRow("a click") << "click" << "15";
    QTest::newRow("Space under the cursor") << "space" << "15";
    QTest::newRow("a typed number") << "typed" << "15";
    QTest::newRow("a screen reader's Move") << "action" << "15";
    QTest::newRow("Undo") << "undo" << "14";
    QTest::newRow("Redo") << "redo" << "15";
}

void TestPieceSlide::everyKindOfMoveSlides()
{
    QFETCH(QString, how);
    QFETCH(QString, flying);
    frm_brd &w = m_game->w();
    w.mnu_new->trigger();
    QWidget *board = w.centralWidget();
    if (how == "undo" || how == "redo") {
        m_game->click(14);
        w.slide()->finish();
        w.mnu_undo->trigger();
        if (how == "redo") {
            w.slide()->finish();
            w.mnu_redo->trigger();
        }
    } else if (how == "click") {
        QTest::mouseClick(w.img_brdarray[14], Qt::LeftButton);
    } else if (how == "space") {
        QTest::keyClick(board, Qt::Key_Left);  // the cursor shows, on spot 1
        QTest::keyClick(board, Qt::Key_Left);  // spot 15
        QTest::keyClick(board, Qt::Key_Left);  // spot 14
        QTest::keyClick(board, Qt::Key_Space);
    } else if (how == "typed") {
        QTest::keyClick(board, Qt::Key_1);
        QTest::keyClick(board, Qt::Key_4);
        QTest::keyClick(board, Qt::Key_Return);
    } else {
        w.img_brdarray[14]->requestMove();
        QTRY_VERIFY(w.slide()->running());
    }
    // The position has changed at once; only the drawing follows.
    QCOMPARE(m_game->pieces(), how == "undo" ? kDealt : kAfter14);
    QCOMPARE(m_game->shownPictures(), m_game->pieces());
    QVERIFY(w.slide()->running());
    QCOMPARE(inFlight(w), flying);
    QTRY_VERIFY(!w.slide()->running());
    QCOMPARE(inFlight(w), QString());
}

void TestPieceSlide::aClickMidSlideFinishesItAndMovesOn()
{
    frm_brd &w = m_game->w();
    w.mnu_new->trigger();
    QTest::mouseClick(w.img_brdarray[14], Qt::LeftButton);
    QVERIFY(w.slide()->running());
    QSignalSpy finished(w.slide(), &PieceSlide::finished);
    // Piece 14 is still on its way to spot 15; a click there counts against the board as
    // it stands, where piece 14 is on spot 15 already, and sends it back.
    QTest::mouseClick(w.img_brdarray[15], Qt::LeftButton);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(m_game->pieces(), kDealt);
    QCOMPARE(inFlight(w), QString("14"));
    QCOMPARE(m_game->services.sound.played.size(), 2);
}

void TestPieceSlide::undoMidSlide()
{
    frm_brd &w = m_game->w();
    w.mnu_new->trigger();
    m_game->click(14);
    QVERIFY(w.slide()->running());
    w.mnu_undo->trigger();
    QCOMPARE(m_game->pieces(), kDealt);
    QCOMPARE(inFlight(w), QString("14"));
    QTRY_VERIFY(!w.slide()->running());
    QCOMPARE(m_game->shownPictures(), kDealt);
}

void TestPieceSlide::theWinWindowWaitsForTheWinningPiece()
{
    frm_brd &w = m_game->w();
    w.dealGame(kOneFromSolved, 1);
    QSignalSpy finished(w.slide(), &PieceSlide::finished);
    bool shown = false;
    int arrivedFirst = -1;
    whenModal(&w, [&](QWidget *modal) {
        shown = true;
        arrivedFirst = finished.count();
        modal->findChild<QPushButton *>()->click();
    });
    m_game->click(0);  // piece 1 from the hub onto spot 1: solved
    QTRY_VERIFY(shown);
    QCOMPARE(arrivedFirst, 1);
    QCOMPARE(m_game->w().session().input_locked(), engine::kLocked);
}

void TestPieceSlide::animateMovesOffJumps()
{
    frm_brd &w = m_game->w();
    w.mnu_new->trigger();
    w.mnu_animate->trigger();  // off
    QVERIFY(!w.playerOptions().animate);
    m_game->click(14);
    QVERIFY(!w.slide()->running());
    QCOMPARE(inFlight(w), QString());
    QCOMPARE(m_game->shownPictures(), kAfter14);
    w.mnu_animate->trigger();  // on again, at once
    m_game->click(15);
    QVERIFY(w.slide()->running());
}

QTEST_MAIN(TestPieceSlide)
#include "test_piece_slide.moc"
