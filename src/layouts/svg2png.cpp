// layouts/svg2png.cpp: build-time tool that renders one SVG picture to a PNG at a
// given scale, so the game itself only ever loads PNGs.
//
//   tremik_svg2png [--board] [--numeral N] <in.svg> <out.png> <width> <height> <scale>
//
// width and height are the picture's logical size; the PNG is scale times larger (scale may
// be a fraction such as 1.5, and a part pixel at the right and bottom is rounded up).
// --board paints the ring of numbered discs over the scene, placed from the spot
// table the board window itself uses, so the drawing cannot drift from the spots.
// --numeral paints the white number N in the middle of a piece's 42 x 42 disc.
#include "engine/board.h"
#include "layouts/board_layout.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QStringList>
#include <QSvgRenderer>

#include <cmath>
#include <cstdio>

namespace {

constexpr QColor kDiscColour(181, 189, 206);
constexpr QColor kLineColour(222, 228, 238);

QPointF spotCentre(int spot)
{
    const layouts::SpotPosition p = layouts::kSpotPositions[std::size_t(spot)];
    return {p.left + layouts::kSpotSize / 2.0, p.top + layouts::kSpotSize / 2.0};
}

void drawLine(QPainter &painter, QPointF a, QPointF b)
{
    // A dark hairline under the pale one keeps the joins readable over the clouds.
    painter.setPen(QPen(QColor(30, 40, 70, 110), 4.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(a, b);
    painter.setPen(QPen(kLineColour, 2.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(a, b);
}

// The digits of n as one outline centred on centre. Two digits are set by their
// ink, a hair apart, so a pair sits as tight and as centred as a single digit
// whatever the glyphs' own side bearings (11 would otherwise look gappy).
QPainterPath numeralPath(int n, QPointF centre, qreal pixelSize)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("sans-serif")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(int(pixelSize));
    font.setBold(true);
    const qreal gap = pixelSize * 0.06;
    QPainterPath numeral;
    qreal x = 0;
    for (QChar digit : QString::number(n)) {
        QPainterPath glyph;
        glyph.addText(0, 0, font, QString(digit));
        const QRectF ink = glyph.boundingRect();
        numeral.addPath(glyph.translated(x - ink.left(), 0));
        x += ink.width() + gap;
    }
    const QRectF ink = numeral.boundingRect();
    return numeral.translated(centre - ink.center());
}

void drawNumeral(QPainter &painter, int n, QPointF centre, qreal pixelSize, QColor shadow)
{
    const QPainterPath numeral = numeralPath(n, centre, pixelSize);
    painter.setPen(Qt::NoPen);
    painter.setBrush(shadow);
    painter.drawPath(numeral.translated(0.8, 1.0));
    painter.setBrush(Qt::white);
    painter.drawPath(numeral);
}

void drawDisc(QPainter &painter, QPointF centre, int number)
{
    const qreal r = 22.0;
    // A soft shadow below and right, then the disc. The face stays flat out to
    // about 18 px so the home colour reads the same all round the numeral.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(20, 30, 60, 90));
    painter.drawEllipse(centre + QPointF(1.5, 2.0), r + 0.5, r + 0.5);

    QRadialGradient face(centre, r);
    face.setColorAt(0.0, kDiscColour);
    face.setColorAt(0.80, kDiscColour);
    face.setColorAt(0.90, QColor(160, 169, 190));
    face.setColorAt(1.0, QColor(118, 128, 152));
    painter.setBrush(face);
    painter.setPen(QPen(QColor(90, 100, 128), 1.0));
    painter.drawEllipse(centre, r - 0.5, r - 0.5);

    // A thin light rim on the upper left, like a rounded edge catching the sky.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(236, 240, 248, 200), 1.2));
    painter.drawArc(QRectF(centre.x() - r + 2, centre.y() - r + 2, 2 * r - 4, 2 * r - 4),
                    60 * 16, 100 * 16);

    if (number > 0)
        drawNumeral(painter, number, centre, 18, QColor(50, 60, 92, 170));
}

// The board drawing: the ring's joins, the spokes, then the sixteen discs. The joins are
// the engine's, each drawn once, so the picture shows the moves the rules allow.
void drawBoard(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const bool spokes : {false, true}) {
        for (int spot = 0; spot < engine::kSpots; ++spot) {
            for (const std::int8_t next : engine::kNeighbours[spot]) {
                if (next > spot && (spot == engine::kHub) == spokes)
                    drawLine(painter, spotCentre(spot), spotCentre(next));
            }
        }
    }
    for (int spot = 0; spot < engine::kSpots; ++spot)
        drawDisc(painter, spotCentre(spot), spot);
}

int fail(const char *message, const QString &detail = {})
{
    std::fprintf(stderr, "tremik_svg2png: %s %s\n", message, qPrintable(detail));
    return 1;
}

// Fontconfig and the platform plugin chatter about the build machine's desktop; only
// the renderer's own complaints matter here.
void quietMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtDebugMsg || message.startsWith(QLatin1String("QStandardPaths:")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char *argv[])
{
    qInstallMessageHandler(quietMessages);
    // Text in the pictures needs the font database, which needs a platform; the
    // build has no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QStringList args = app.arguments().mid(1);
    const bool board = args.removeAll(QStringLiteral("--board")) > 0;
    int numeral = 0;
    const qsizetype numeralAt = args.indexOf(QStringLiteral("--numeral"));
    if (numeralAt >= 0 && numeralAt + 1 < args.size()) {
        numeral = args[numeralAt + 1].toInt();
        args.remove(numeralAt, 2);
        if (numeral < 1 || numeral > 15)
            return fail("--numeral takes 1 to 15");
    }
    if (args.size() != 5)
        return fail("usage: tremik_svg2png [--board] [--numeral N] <in.svg> <out.png> "
                    "<width> <height> <scale>");
    const QString in = args[0], out = args[1];
    bool okW = false, okH = false, okS = false;
    const int width = args[2].toInt(&okW), height = args[3].toInt(&okH);
    const double scale = args[4].toDouble(&okS);
    if (!okW || !okH || !okS || width <= 0 || height <= 0 || scale <= 0)
        return fail("bad size or scale in", args.join(' '));

    QSvgRenderer renderer(in);
    if (!renderer.isValid())
        return fail("cannot read", in);

    const QSizeF drawn(width * scale, height * scale);
    QImage image(int(std::ceil(drawn.width() - 1e-6)), int(std::ceil(drawn.height() - 1e-6)),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(QPointF(0, 0), drawn));
        painter.scale(scale, scale);
        if (board)
            drawBoard(painter);
        if (numeral > 0) {
            painter.setRenderHint(QPainter::Antialiasing);
            drawNumeral(painter, numeral, QPointF(21, 21), 19, QColor(70, 36, 8, 200));
        }
    }
    // The board is opaque: where the artwork's shapes meet at a fraction of a pixel, as
    // they do at 1.5x, their edges are taken at their own colour rather than let through.
    if (board)
        image = image.convertToFormat(QImage::Format_RGB32);
    if (!image.save(out, "PNG"))
        return fail("cannot write", out);
    return 0;
}
