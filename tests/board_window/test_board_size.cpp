// tests/board_window/test_board_size.cpp: the board window at Normal, Large and Huge, at
// the density the run gives: the window's size, pictures drawn for it and never enlarged,
// a click at every spot's centre, the keyboard cursor's ring, the plate and the spots that
// screen readers are told of; which sizes a screen offers, and the size kept in tremik.conf.
// ctest runs it on screens of several sizes and densities (see CMakeLists.txt).
#include "board_window/board_overlay.h"
#include "board_window/board_view.h"
#include "board_window/pacer.h"
#include "board_window/piece_slide.h"
#include "game_fixture.h"
#include "layouts/board_layout.h"
#include "layouts/pictures.h"
#include "options/options.h"

#include <QAccessible>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QTest>

#include <cmath>

using options::BoardSize;

namespace {
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void keep(const ConfigHome &home, const QByteArray &size)
{
    QFile file(home.file());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[options]\nboard_size=" + size + "\n");
}

// Where spot k's centre is on a board factor times its size, worked out from the drawing.
QPoint centreOf(int k, double factor)
{
    const layouts::SpotPosition p = layouts::kSpotPositions[std::size_t(k)];
    return {int(std::lround((p.left + 21) * factor)), int(std::lround((p.top + 21) * factor))};
}

bool nearly(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green())
               + std::abs(a.blue() - b.blue()) < 60;
}
} // namespace

class TestBoardSize : public QObject
{
    Q_OBJECT
private slots:
    void keptSpellings_data();
    void keptSpellings();
    void everythingScales_data();
    void everythingScales();
    void sizesThisScreenOffers();
    void changedAtOnce();
    void theSlideMovesWithTheBoard();
};

void TestBoardSize::keptSpellings_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("size");
    QTest::newRow("normal") << QByteArray("board_size=normal") << int(BoardSize::Normal);
    QTest::newRow("large") << QByteArray("board_size=large") << int(BoardSize::Large);
    QTest::newRow("huge, in capitals and spaces") << QByteArray("board_size= HUGE ")
                                                  << int(BoardSize::Huge);
    QTest::newRow("an unknown size") << QByteArray("board_size=giant") << int(BoardSize::Normal);
    QTest::newRow("a number") << QByteArray("board_size=2") << int(BoardSize::Normal);
    QTest::newRow("none") << QByteArray("sound=true") << int(BoardSize::Normal);
}

void TestBoardSize::keptSpellings()
{
    QFETCH(QByteArray, line);
    QFETCH(int, size);
    QTemporaryDir dir;
    const QString path = dir.filePath("tremik.conf");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[options]\n" + line + "\n");
    file.close();
    options::Options read = options::read(path).options;
    QCOMPARE(int(read.boardSize), size);
    // Written back as tremik.conf spells it, and read back the same.
    read.boardSize = BoardSize::Large;
    QVERIFY(options::write(path, read));
    QVERIFY(contents(path).contains("board_size=large"));
    QCOMPARE(options::read(path).options, read);
}

void TestBoardSize::everythingScales_data()
{
    QTest::addColumn<QByteArray>("kept");
    QTest::addColumn<double>("factor");
    QTest::newRow("normal") << QByteArray("normal") << 1.0;
    QTest::newRow("large") << QByteArray("large") << 1.5;
    QTest::newRow("huge") << QByteArray("huge") << 2.0;
}

void TestBoardSize::everythingScales()
{
    QFETCH(QByteArray, kept);
    QFETCH(double, factor);
    ConfigHome home;
    keep(home, kept);
    Game game;
    frm_brd &w = game.w();
    if (options::scaleOf(w.boardSize()) != factor)
        QSKIP("this screen is too small for the size");
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto *view = static_cast<BoardView *>(w.centralWidget());

    // The client area under the menu bar, and nothing else round it.
    const QSize board(int(682 * factor), int(542 * factor));
    QCOMPARE(view->size(), board);
    QCOMPARE(view->y(), w.menuBar()->geometry().bottom() + 1);
    QCOMPARE(w.size(), board + QSize(0, view->y()));
    QCOMPARE(w.minimumSize(), w.maximumSize());

    // The board is drawn pixel for pixel from a picture with a pixel for every device pixel
    // (the start-up board shows no pieces over it): nothing is enlarged or resampled.
    const qreal dpr = w.devicePixelRatioF();
    const int density = dpr > 1 ? 2 : 1;
    QCOMPARE(w.img_piece[7].devicePixelRatio(), qreal(density));
    QCOMPARE(w.img_piece[7].width(), int(std::ceil(45 * factor * density)));
    const QImage shown = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage drawn =
        layouts::boardPicture(dpr, factor).toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(drawn.size(), board * density);
    QCOMPARE(shown.size(), drawn.size());
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) != drawn.pixel(x, y))
                QFAIL(qPrintable(QString("(%1, %2) shows %3, drawn %4").arg(x).arg(y)
                                     .arg(shown.pixel(x, y), 8, 16).arg(drawn.pixel(x, y), 8, 16)));

    // A click at each spot's centre is a click on that spot; the first moves piece 14.
    w.mnu_new->trigger();
    QList<int> clicked;
    for (SpotImage *spot : w.img_brdarray)
        connect(spot, &SpotImage::clicked, this, [&clicked](std::int16_t k) { clicked << k; });
    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(view);
    QVERIFY(reader);
    for (int k : {14, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15}) {
        const QPoint centre = centreOf(k, factor);
        QWidget *target = view->childAt(centre);
        QVERIFY2(target, qPrintable(QString("nothing at spot %1's centre").arg(k)));
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(view, centre));
        QCOMPARE(clicked.value(clicked.size() - 1, -1), k);
        if (k == 14)
            QCOMPARE(game.pieces(), QString("15 1 2 3 4 5 6 7 8 9 10 11 12 13 0 14"));
        // Screen readers find the same spot there, in a rectangle of the board's size.
        const QPoint global = view->mapToGlobal(centre);
        QAccessibleInterface *found = reader->childAt(global.x(), global.y());
        QVERIFY(found);
        QCOMPARE(found->object(), static_cast<QObject *>(w.img_brdarray[k]));
        QCOMPARE(found->rect().size(), QSize(int(42 * factor), int(42 * factor)));
        QVERIFY(std::abs(found->rect().center().x() - global.x()) <= 1);
        QVERIFY(std::abs(found->rect().center().y() - global.y()) <= 1);
    }

    // The keyboard cursor's ring circles its spot at the board's size, and is drawn there.
    view->setCursorSpot(5);
    const QRectF ring = w.overlay()->cursorRing(5);
    QVERIFY(std::abs(ring.center().x() - centreOf(5, factor).x()) <= 1);
    QVERIFY(std::abs(ring.center().y() - centreOf(5, factor).y()) <= 1);
    QVERIFY(std::abs(ring.width() - 48 * factor) <= 1);
    const QImage marked = view->grab().toImage();
    const QPointF edge(ring.left(), ring.center().y());
    const QColor onRing = marked.pixelColor((edge * density).toPoint());
    QVERIFY2(nearly(onRing, Qt::black) || nearly(onRing, Qt::white),
             qPrintable(onRing.name()));

    // The plate sits in the board's bottom-right corner, in letters of the board's size.
    QVERIFY(w.lbl_plate->isVisible());
    const QRect plate = w.lbl_plate->geometry();
    const QRect client = view->geometry();
    QVERIFY(client.contains(plate));
    QCOMPARE(client.right() - plate.right(), int(std::lround(8 * factor)));
    QCOMPARE(w.lbl_plate->font().pointSizeF(), 9 * factor);
}

// ctest names the screen in TREMIK_TEST_SCREEN: "large" has room for every size, "desk"
// (1280 x 1024) not for Huge, and "small" (800 x 800) only for Normal.
void TestBoardSize::sizesThisScreenOffers()
{
    const QByteArray screen = qgetenv("TREMIK_TEST_SCREEN");
    const QHash<QByteArray, QList<bool>> offered = {
        {"large", {true, true, true}}, {"desk", {true, true, false}}, {"small", {true, false, false}}};
    if (!offered.contains(screen))
        QSKIP("TREMIK_TEST_SCREEN names no screen");
    const QList<bool> expected = offered.value(screen);
    ConfigHome home;
    keep(home, "huge");
    Game game;
    frm_brd &w = game.w();
    for (int k = 0; k < 3; ++k)
        QCOMPARE(w.mnu_sizes[std::size_t(k)]->isEnabled(), expected[k]);
    // A kept size that does not fit opens at the largest that does, which is ticked; the
    // kept one stays kept for a larger screen.
    const int largest = int(expected.lastIndexOf(true));
    QCOMPARE(int(w.boardSize()), largest);
    QVERIFY(w.mnu_sizes[std::size_t(largest)]->isChecked());
    QVERIFY(contents(home.file()).contains("board_size=huge"));
    // A size that does not fit is not taken, even when asked for.
    if (!expected[2]) {
        w.mnu_size_Click(BoardSize::Huge);
        QCOMPARE(int(w.boardSize()), largest);
    }
}

void TestBoardSize::changedAtOnce()
{
    ConfigHome home;
    Game game;
    frm_brd &w = game.w();
    if (!w.boardSizeFits(BoardSize::Large))
        QSKIP("this screen is too small for the Large board");
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.mnu_new->trigger();
    game.click(14);
    const QString pieces = game.pieces();

    w.mnu_sizes[1]->trigger();
    QCOMPARE(w.centralWidget()->size(), QSize(1023, 813));
    QCOMPARE(w.img_brdarray[14]->geometry(), QRect(545, 114, 63, 63));
    // Centred again on the whole screen; the game goes on as it was.
    const QPoint middle = w.screen()->geometry().center();
    QVERIFY((w.frameGeometry().center() - middle).manhattanLength() <= 2);
    QCOMPARE(game.pieces(), pieces);
    QCOMPARE(game.shownPictures(), QString("15 1 2 3 4 5 6 7 8 9 10 11 12 13 0 14"));
    QVERIFY(w.mnu_sizes[1]->isChecked());
    QVERIFY(contents(home.file()).contains("board_size=large"));

    w.mnu_sizes[0]->trigger();
    QCOMPARE(w.centralWidget()->size(), QSize(682, 542));
    QCOMPARE(w.img_brdarray[14]->geometry(), QRect(363, 76, 42, 42));
    QVERIFY(contents(home.file()).contains("board_size=normal"));
}

// Mid-way, the sliding piece is drawn between its two spots on the board at its size, and
// nowhere else.
void TestBoardSize::theSlideMovesWithTheBoard()
{
    ConfigHome home;
    keep(home, "large");
    Game game;
    frm_brd &w = game.w();
    if (w.boardSize() != BoardSize::Large)
        QSKIP("this screen is too small for the Large board");
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.mnu_new->trigger();
    QWidget *view = w.centralWidget();
    const QImage dealt = view->grab().toImage();
    pacer::setScale(50);  // a slide of six seconds: a second in, the piece is on its way
    game.click(14);
    QTest::qWait(1000);
    QVERIFY(w.slide()->running());
    const QImage midway = view->grab().toImage();
    pacer::setScale(0);
    w.slide()->finish();

    const int density = dealt.width() / view->width();
    const QRect from = w.img_brdarray[14]->geometry(), to = w.img_brdarray[15]->geometry();
    QCOMPARE(from.size(), QSize(63, 63));
    QRect changed;
    for (int y = 0; y < dealt.height(); ++y)
        for (int x = 0; x < dealt.width(); ++x)
            if (dealt.pixel(x, y) != midway.pixel(x, y))
                changed |= QRect(x / density, y / density, 1, 1);
    QVERIFY2((from | to).contains(changed), qPrintable(QString("changed: %1 %2 %3 %4")
        .arg(changed.x()).arg(changed.y()).arg(changed.width()).arg(changed.height())));
    QVERIFY(!from.contains(changed));  // the piece has left its spot
}

QTEST_MAIN(TestBoardSize)
#include "test_board_size.moc"
