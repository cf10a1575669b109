// layouts/pictures.cpp: the built-in pictures at 1x or 2x for the screen they will
// be drawn on. The board and the pieces are raw pixels used where they lie in the
// program file; the other windows' pictures are PNGs, decoded when first asked for.
#include "layouts/pictures.h"

#include "layouts/board_layout.h"

#include <QHash>
#include <QImage>
#include <QString>

#include <array>
#include <functional>

// The raw pictures, placed by raw_pictures.cpp (generated): the 1x and 2x pixels of
// the board (RGB888) and of pieces 0 to 15 (premultiplied ARGB), each line padded
// to four bytes.
#define TREMIK_RAW(name)                                                                     \
    extern "C" const uchar tremik_raw_##name##_1x[], tremik_raw_##name##_1x_end[],           \
        tremik_raw_##name##_2x[], tremik_raw_##name##_2x_end[];
TREMIK_RAW(board)
TREMIK_RAW(piece0) TREMIK_RAW(piece1) TREMIK_RAW(piece2) TREMIK_RAW(piece3)
TREMIK_RAW(piece4) TREMIK_RAW(piece5) TREMIK_RAW(piece6) TREMIK_RAW(piece7)
TREMIK_RAW(piece8) TREMIK_RAW(piece9) TREMIK_RAW(piece10) TREMIK_RAW(piece11)
TREMIK_RAW(piece12) TREMIK_RAW(piece13) TREMIK_RAW(piece14) TREMIK_RAW(piece15)
#undef TREMIK_RAW

namespace layouts {
namespace {

struct Raw {
    const uchar *one, *oneEnd, *two, *twoEnd;
};
#define TREMIK_RAW(name)                                                                     \
    Raw { tremik_raw_##name##_1x, tremik_raw_##name##_1x_end, tremik_raw_##name##_2x,      \
          tremik_raw_##name##_2x_end }
const Raw kBoard = TREMIK_RAW(board);
const std::array<Raw, 16> kPieces = {
    TREMIK_RAW(piece0),  TREMIK_RAW(piece1),  TREMIK_RAW(piece2),  TREMIK_RAW(piece3),
    TREMIK_RAW(piece4),  TREMIK_RAW(piece5),  TREMIK_RAW(piece6),  TREMIK_RAW(piece7),
    TREMIK_RAW(piece8),  TREMIK_RAW(piece9),  TREMIK_RAW(piece10), TREMIK_RAW(piece11),
    TREMIK_RAW(piece12), TREMIK_RAW(piece13), TREMIK_RAW(piece14), TREMIK_RAW(piece15),
};
#undef TREMIK_RAW

// A pixmap over the raw pixels themselves: nothing is decoded or copied, and the
// pages of the other density are never touched. The pixmap shares the read-only
// bytes; nothing paints on these pictures, which would make it copy them first.
QPixmap rawPicture(const Raw &raw, QSize logical, QImage::Format format, bool twice)
{
    const QSize size = twice ? logical * 2 : logical;
    const uchar *begin = twice ? raw.two : raw.one, *end = twice ? raw.twoEnd : raw.oneEnd;
    const int pixelBytes = format == QImage::Format_RGB888 ? 3 : 4;
    const qsizetype lineBytes = (qsizetype(size.width()) * pixelBytes + 3) / 4 * 4;
    Q_ASSERT(end - begin == lineBytes * size.height());
    if (end - begin != lineBytes * size.height())
        return {};
    return QPixmap::fromImage(QImage(begin, size.width(), size.height(), lineBytes, format),
                              Qt::NoFormatConversion);
}

// Kept once made, since the windows ask for the same pictures each time they open.
QPixmap cached(const QString &key, const std::function<QPixmap()> &make)
{
    static QHash<QString, QPixmap> cache;
    auto found = cache.constFind(key);
    if (found != cache.constEnd())
        return *found;
    const QPixmap pixmap = make();
    cache.insert(key, pixmap);
    return pixmap;
}

// The PNGs are rendered from art/*.svg at build time: <name>.png at 1x and
// <name>@2x.png with twice the pixels.
QPixmap pngPicture(const QString &name, qreal dpr)
{
    const bool twice = dpr > 1.0;
    const QString path = QStringLiteral(":/layouts/%1%2.png")
                             .arg(name, twice ? QStringLiteral("@2x") : QString());
    return cached(path, [&] {
        QPixmap pixmap(path);
        if (twice)
            pixmap.setDevicePixelRatio(2.0);
        return pixmap;
    });
}

} // namespace

namespace {
// The board or piece n (-1 for the board) drawn at its logical size times factor, at 1x or
// 2x of that: raw pixels at scales 1 and 2, a PNG at 1.5, 3 and 4.
QPixmap boardOrPiece(int n, QSize logical, qreal dpr, qreal factor)
{
    const qreal scale = factor * (dpr > 1.0 ? 2 : 1);
    const QString name = n < 0 ? QStringLiteral("board") : QStringLiteral("piece%1").arg(n);
    return cached(QStringLiteral("%1@%2/%3").arg(name).arg(scale).arg(factor), [&] {
        QPixmap pixmap;
        if (scale == 1.0 || scale == 2.0) {
            pixmap = n < 0 ? rawPicture(kBoard, logical, QImage::Format_RGB888, scale > 1.0)
                           : rawPicture(kPieces[std::size_t(n)], logical,
                                        QImage::Format_ARGB32_Premultiplied, scale > 1.0);
        } else {
            pixmap = QPixmap(QStringLiteral(":/layouts/%1@%2x.png").arg(name).arg(scale));
        }
        pixmap.setDevicePixelRatio(scale / factor);
        return pixmap;
    });
}
} // namespace

QPixmap boardPicture(qreal dpr, qreal factor)
{
    return boardOrPiece(-1, {kBoardWidth, kBoardHeight}, dpr, factor);
}

QPixmap piecePicture(int n, qreal dpr, qreal factor)
{
    Q_ASSERT(n >= 0 && n <= 15);
    const QSize size = n == 0 ? QSize(kSpotSize, kSpotSize) : QSize(45, 45);
    return boardOrPiece(n, size, dpr, factor);
}

QPixmap winPicture(qreal dpr)
{
    return pngPicture(QStringLiteral("win"), dpr);
}

QPixmap winPanelPicture(qreal dpr)
{
    return pngPicture(QStringLiteral("win_panel"), dpr);
}

QPixmap logoPicture(qreal dpr)
{
    return pngPicture(QStringLiteral("logo"), dpr);
}

QPixmap emblemPicture(qreal dpr)
{
    return pngPicture(QStringLiteral("emblem"), dpr);
}

QIcon windowIcon()
{
    // The plain red square, filled rather than read: nothing to decode at start-up.
    // The sizes a window manager shows; the desktop entry's icon theme has the larger.
    QIcon icon;
    for (int size : {16, 32, 48, 64}) {
        QPixmap square(size, size);
        square.fill(QColor(255, 0, 0));
        icon.addPixmap(square);
    }
    return icon;
}

} // namespace layouts
