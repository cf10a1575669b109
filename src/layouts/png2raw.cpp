// layouts/png2raw.cpp: build-time tool that turns a rendered PNG into the raw pixels
// the game draws, so start-up decodes nothing.
//
//   tremik_png2raw <rgb888|argb32pm> <in.png> <out.raw>
//
// The pixels are the ones the game used to get from the PNG: the same reader, the
// same conversion a pixmap makes. rgb888 is for an opaque picture (the board), three
// bytes a pixel; argb32pm is premultiplied ARGB, the pixmap format of a picture with
// transparent parts. Lines are padded to four bytes, as QImage lays them out.
#include <QImage>
#include <QSaveFile>

#include <cstdio>

namespace {
int fail(const char *message, const QString &detail)
{
    std::fprintf(stderr, "tremik_png2raw: %s %s\n", message, qPrintable(detail));
    return 1;
}
} // namespace

int main(int argc, char *argv[])
{
    if (argc != 4)
        return fail("usage: tremik_png2raw <rgb888|argb32pm> <in.png> <out.raw>", {});
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const QString in = QString::fromLocal8Bit(argv[2]), out = QString::fromLocal8Bit(argv[3]);
    QImage image(in);
    if (image.isNull())
        return fail("cannot read", in);

    QImage raw;
    if (mode == QLatin1String("rgb888")) {
        // Three bytes a pixel hold an opaque picture exactly; anything see-through
        // would be lost, so refuse it.
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < argb.height(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
            for (int x = 0; x < argb.width(); ++x)
                if (qAlpha(line[x]) != 255)
                    return fail("not opaque:", in);
        }
        raw = image.convertToFormat(QImage::Format_RGB888);
    } else if (mode == QLatin1String("argb32pm")) {
        raw = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    } else {
        return fail("unknown format", mode);
    }

    QSaveFile file(out);
    if (!file.open(QIODevice::WriteOnly)
        || file.write(reinterpret_cast<const char *>(raw.constBits()), raw.sizeInBytes())
               != raw.sizeInBytes()
        || !file.commit())
        return fail("cannot write", out);
    return 0;
}
