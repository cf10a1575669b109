// layouts/pictures.cpp: loads the built-in pictures once, at 1x or 2x for the
// screen they will be drawn on.
#include "layouts/pictures.h"

#include <QHash>
#include <QString>

namespace layouts {
namespace {

// The PNGs are rendered from art/*.svg at build time: <name>.png at 1x and
// <name>@2x.png with twice the pixels. Loaded on first use and kept, since the
// windows ask for the same pictures each time they open.
QPixmap picture(const QString &name, qreal dpr)
{
    static QHash<QString, QPixmap> cache;
    const bool twice = dpr > 1.0;
    const QString path = QStringLiteral(":/layouts/%1%2.png")
                             .arg(name, twice ? QStringLiteral("@2x") : QString());
    auto found = cache.constFind(path);
    if (found != cache.constEnd())
        return *found;
    QPixmap pixmap(path);
    if (twice)
        pixmap.setDevicePixelRatio(2.0);  // drawn at its logical size, with every pixel
    cache.insert(path, pixmap);
    return pixmap;
}

} // namespace

QPixmap boardPicture(qreal dpr)
{
    return picture(QStringLiteral("board"), dpr);
}

QPixmap piecePicture(int n, qreal dpr)
{
    Q_ASSERT(n >= 0 && n <= 15);
    return picture(QStringLiteral("piece%1").arg(n), dpr);
}

QPixmap winPicture(qreal dpr)
{
    return picture(QStringLiteral("win"), dpr);
}

QPixmap logoPicture(qreal dpr)
{
    return picture(QStringLiteral("logo"), dpr);
}

QPixmap emblemPicture(qreal dpr)
{
    return picture(QStringLiteral("emblem"), dpr);
}

QIcon windowIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/layouts/icon/%1x%1/apps/tremik.png").arg(size),
                     QSize(size, size));
    return icon;
}

} // namespace layouts
