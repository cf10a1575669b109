// tests/layouts/test_pictures.cpp: the built-in pictures load at their sizes, the
// pieces and the blank are transparent where the board must show through, the board
// drawing's discs sit under the spots, and the hand pointer has its hot spot.
#include <QBitmap>
#include <QPainter>
#include <QTest>

#include "layouts/board_layout.h"
#include "layouts/pictures.h"

#include <cmath>
#include <functional>

namespace {

QPixmap load(const QString &name, qreal dpr)
{
    static const QHash<QString, std::function<QPixmap(qreal)>> loaders = {
        {"board", [](qreal d) { return layouts::boardPicture(d); }},
        {"win", layouts::winPicture},
        {"logo", layouts::logoPicture},
        {"emblem", layouts::emblemPicture},
        {"blank", [](qreal d) { return layouts::piecePicture(0, d); }},
        {"piece 1", [](qreal d) { return layouts::piecePicture(1, d); }},
        {"piece 8", [](qreal d) { return layouts::piecePicture(8, d); }},
        {"piece 15", [](qreal d) { return layouts::piecePicture(15, d); }},
    };
    return loaders.value(name)(dpr);
}

bool near(QColor a, QColor b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}

// Whether a white numeral stands in the middle of a disc: enough near-white pixels
// within radius of centre, their mean within 2.5 px of it. (A pair like 11 has its
// gap at the very centre, so a single middle pixel would not do.)
bool numeralCentred(const QImage &image, QPointF centre, double radius)
{
    int count = 0;
    QPointF sum;
    for (int y = int(centre.y() - radius); y <= int(centre.y() + radius); ++y)
        for (int x = int(centre.x() - radius); x <= int(centre.x() + radius); ++x)
            if (std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y()) <= radius
                && near(image.pixelColor(x, y), Qt::white, 20)) {
                ++count;
                sum += QPointF(x + 0.5, y + 0.5);
            }
    const double smallest = radius * radius / 8;  // a "1" at 12 px is about 20 pixels
    if (count < smallest)
        return false;
    const QPointF mean = sum / count;
    return std::hypot(mean.x() - centre.x(), mean.y() - centre.y()) <= 2.5 * radius / 12;
}

// Whether the board drawing has a pale disc under every spot, the spots moved by
// (dx, dy): the face is the disc colour all round at 16 px from the spot's centre,
// and for spots 1 to 15 the white numeral is centred on it.
// Returns the first spot that fails, or -1.
int firstMisplacedDisc(const QImage &board, int dx, int dy)
{
    const QColor disc(181, 189, 206);
    for (int spot = 0; spot < 16; ++spot) {
        const layouts::SpotPosition p = layouts::kSpotPositions[std::size_t(spot)];
        const int cx = p.left + layouts::kSpotSize / 2 + dx, cy = p.top + layouts::kSpotSize / 2 + dy;
        for (int step = 0; step < 12; ++step) {
            const double angle = step * M_PI / 6;
            const int x = int(std::lround(cx + 16 * std::cos(angle)));
            const int y = int(std::lround(cy + 16 * std::sin(angle)));
            if (!near(board.pixelColor(x, y), disc, 16))
                return spot;
        }
        if (spot > 0 && !numeralCentred(board, QPointF(cx, cy), 12))
            return spot;
    }
    return -1;
}

} // namespace

class TestPictures : public QObject
{
    Q_OBJECT
private slots:
    void sizes_data();
    void sizes();
    void pieceTransparency_data();
    void pieceTransparency();
    void drawnAsRendered_data();
    void drawnAsRendered();
    void blankIsEmpty_data();
    void blankIsEmpty();
    void boardDrawingUnderSpots_data();
    void boardDrawingUnderSpots();
    void winPanelLeavesRoomForLabel();
    void handCursor();
    void windowIcon();
};

void TestPictures::sizes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("logical");
    const QList<std::pair<QString, QSize>> pictures = {
        {"board", {682, 542}}, {"win", {416, 216}},    {"logo", {136, 98}},
        {"emblem", {104, 134}}, {"blank", {42, 42}},   {"piece 1", {45, 45}},
        {"piece 8", {45, 45}},  {"piece 15", {45, 45}},
    };
    for (const auto &[name, size] : pictures)
        QTest::newRow(qPrintable(name)) << name << size;
}

void TestPictures::sizes()
{
    QFETCH(QString, name);
    QFETCH(QSize, logical);
    const QPixmap one = load(name, 1.0);
    QVERIFY(!one.isNull());
    QCOMPARE(one.size(), logical);
    QCOMPARE(one.devicePixelRatio(), 1.0);

    // Any ratio above 1 takes the sharper picture and still draws at the logical size.
    for (qreal dpr : {1.25, 2.0}) {
        const QPixmap two = load(name, dpr);
        QVERIFY(!two.isNull());
        QCOMPARE(two.size(), logical * 2);
        QCOMPARE(two.devicePixelRatio(), 2.0);
        QCOMPARE(two.deviceIndependentSize().toSize(), logical);
    }
    // The same picture twice is the cached one, not a second load.
    QCOMPARE(load(name, 1.0).cacheKey(), one.cacheKey());
}

void TestPictures::pieceTransparency_data()
{
    QTest::addColumn<int>("piece");
    QTest::addColumn<int>("scale");
    for (int n = 1; n <= 15; ++n)
        for (int scale : {1, 2})
            QTest::addRow("piece %d at %dx", n, scale) << n << scale;
}

// A pixel wholly outside the disc (centre (21, 21), radius 21) is transparent, the
// 3 columns and rows beyond 42 px included; a pixel wholly inside, 1 px in from the
// rim, is opaque.
void TestPictures::pieceTransparency()
{
    QFETCH(int, piece);
    QFETCH(int, scale);
    const QImage image = layouts::piecePicture(piece, scale).toImage();
    QCOMPARE(image.size(), QSize(45, 45) * scale);
    const double c = 21.0 * scale, r = 21.0 * scale;
    int outside = 0, inside = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const double nx = std::clamp(c, double(x), x + 1.0), ny = std::clamp(c, double(y), y + 1.0);
            const double fx = std::max(std::abs(x - c), std::abs(x + 1 - c));
            const double fy = std::max(std::abs(y - c), std::abs(y + 1 - c));
            const int alpha = qAlpha(image.pixel(x, y));
            if (std::hypot(nx - c, ny - c) >= r) {
                ++outside;
                if (alpha != 0)
                    QFAIL(qPrintable(QString("(%1, %2) should be transparent").arg(x).arg(y)));
            } else if (std::hypot(fx, fy) <= r - scale) {
                ++inside;
                if (alpha != 255)
                    QFAIL(qPrintable(QString("(%1, %2) should be opaque").arg(x).arg(y)));
            }
        }
    }
    QVERIFY(outside > 45 * 45 * scale * scale / 4);
    QVERIFY(inside > 42 * 42 * scale * scale / 2);
    QVERIFY(numeralCentred(image, QPointF(c, c), 12.0 * scale));
}

void TestPictures::drawnAsRendered_data()
{
    QTest::addColumn<QString>("name");  // the rendered PNG's name
    QTest::addColumn<int>("scale");
    for (int scale : {1, 2}) {
        QTest::addRow("board at %dx", scale) << "board" << scale;
        for (int n = 0; n <= 15; ++n)
            QTest::addRow("piece %d at %dx", n, scale) << QString("piece%1").arg(n) << scale;
    }
}

// The built-in pictures draw pixel for pixel as the PNGs rendered from the artwork
// did when they were loaded as pixmaps: over the same background, at the same density.
void TestPictures::drawnAsRendered()
{
    QFETCH(QString, name);
    QFETCH(int, scale);
    const QString png = QString(TREMIK_ART_DIR "/%1%2.png").arg(name, scale == 2 ? "@2x" : "");
    QPixmap rendered(png);
    QVERIFY2(!rendered.isNull(), qPrintable(png));
    rendered.setDevicePixelRatio(scale);
    const QPixmap built = name == "board" ? layouts::boardPicture(scale)
                                          : layouts::piecePicture(name.mid(5).toInt(), scale);
    QCOMPARE(built.size(), rendered.size());

    const auto draw = [&](const QPixmap &picture) {
        QImage canvas(rendered.size(), QImage::Format_ARGB32_Premultiplied);
        canvas.setDevicePixelRatio(scale);
        canvas.fill(QColor(90, 140, 60));  // the board's greens show through the pieces
        QPainter(&canvas).drawPixmap(0, 0, picture);
        return canvas;
    };
    const QImage expected = draw(rendered), actual = draw(built);
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y))
                QFAIL(qPrintable(QString("(%1, %2) is %3, not %4").arg(x).arg(y)
                                     .arg(actual.pixel(x, y), 8, 16).arg(expected.pixel(x, y), 8, 16)));
}

void TestPictures::blankIsEmpty_data()
{
    QTest::addColumn<qreal>("dpr");
    QTest::newRow("1x") << 1.0;
    QTest::newRow("2x") << 2.0;
}

void TestPictures::blankIsEmpty()
{
    QFETCH(qreal, dpr);
    const QImage image = layouts::piecePicture(0, dpr).toImage();
    QVERIFY(!image.isNull());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            QCOMPARE(qAlpha(image.pixel(x, y)), 0);
}

void TestPictures::boardDrawingUnderSpots_data()
{
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::addColumn<bool>("lined");
    QTest::newRow("at the spots") << 0 << 0 << true;
    // The check itself must notice a drawing a few pixels out.
    QTest::newRow("6 px right") << 6 << 0 << false;
    QTest::newRow("6 px up") << 0 << -6 << false;
    QTest::newRow("6 px left and down") << -6 << 6 << false;
}

void TestPictures::boardDrawingUnderSpots()
{
    QFETCH(int, dx);
    QFETCH(int, dy);
    QFETCH(bool, lined);
    const QImage board = layouts::boardPicture(1.0).toImage();
    const int misplaced = firstMisplacedDisc(board, dx, dy);
    if (lined)
        QCOMPARE(misplaced, -1);
    else
        QVERIFY(misplaced >= 0);
}

// The win window puts its white label at (40, 102) 183 x 52 and its button at
// (282, 165) 87 x 29: both stand on plain panel, below the big letters.
void TestPictures::winPanelLeavesRoomForLabel()
{
    const QImage win = layouts::winPicture(1.0).toImage();
    const QColor panel(85, 113, 151);
    for (const QRect &box : {QRect(40, 102, 183, 52), QRect(282, 165, 87, 29)}) {
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                if (!near(win.pixelColor(x, y), panel, 24))
                    QFAIL(qPrintable(QString("(%1, %2) is not panel").arg(x).arg(y)));
    }
    // The letters above are white and large: many white pixels in the top third.
    int white = 0;
    for (int y = 8; y < 90; ++y)
        for (int x = 8; x < 400; ++x)
            white += near(win.pixelColor(x, y), Qt::white, 10) ? 1 : 0;
    QVERIFY2(white > 2000, qPrintable(QString::number(white)));
}

void TestPictures::handCursor()
{
    const QCursor hand = layouts::handCursor();
    QCOMPARE(hand.shape(), Qt::BitmapCursor);
    QCOMPARE(hand.hotSpot(), QPoint(12, 9));
    const QImage bits = hand.bitmap().toImage(), mask = hand.mask().toImage();
    QCOMPARE(bits.size(), QSize(32, 32));
    QCOMPARE(mask.size(), QSize(32, 32));
    // The hot spot is the finger's tip: a drawn black pixel with nothing drawn above it.
    QCOMPARE(mask.pixelColor(12, 9), QColor(Qt::color1));
    QCOMPARE(bits.pixelColor(12, 9), QColor(Qt::color1));
    int drawn = 0, white = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (mask.pixelColor(x, y) == QColor(Qt::color1)) {
                QVERIFY2(y >= 9, qPrintable(QString("(%1, %2) above the tip").arg(x).arg(y)));
                ++drawn;
                white += bits.pixelColor(x, y) == QColor(Qt::color0) ? 1 : 0;
            }
    QVERIFY(white > 100);          // a white hand ...
    QVERIFY(drawn - white > 60);   // ... with a black outline
}

void TestPictures::windowIcon()
{
    const QIcon icon = layouts::windowIcon();
    for (int size : {16, 32, 48, 64}) {
        QVERIFY(icon.availableSizes().contains(QSize(size, size)));
        const QImage image = icon.pixmap(QSize(size, size), 1.0).toImage();
        QCOMPARE(image.size(), QSize(size, size));
        QCOMPARE(image.pixelColor(0, 0), QColor(255, 0, 0));
        QCOMPARE(image.pixelColor(size - 1, size - 1), QColor(255, 0, 0));
    }
}

QTEST_MAIN(TestPictures)
#include "test_pictures.moc"
