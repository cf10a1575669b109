// layouts/hand_cursor.cpp: the hand pointer, a two-colour 32 x 32 cursor drawn as
// a character table: 'X' black outline, '.' white fill, ' ' transparent.
#include "layouts/pictures.h"

#include <QBitmap>
#include <QImage>

#include <array>

namespace layouts {
namespace {

// The index finger points up; its tip, row 9 column 12, is the hot spot.
constexpr std::array<const char *, 32> kHand = {
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "           XXX                  ",
    "          X...X                 ",
    "          X...X                 ",
    "          X...X                 ",
    "          X...X                 ",
    "          X...X                 ",
    "          X...XXXX              ",
    "          X...X...XXXX          ",
    "          X...X...X...XXXX      ",
    "          X...X...X...X...X     ",
    "       XXXX...X...X...X...X     ",
    "      X...X...X...X...X...X     ",
    "      X...X...............X     ",
    "       X..................X     ",
    "       X..................X     ",
    "        X.................X     ",
    "        X.................X     ",
    "         X...............X      ",
    "          X.............X       ",
    "          X.............X       ",
    "           X...........X        ",
    "           XXXXXXXXXXXXX        ",
    "                                ",
};
constexpr int kHotX = 12, kHotY = 9;

} // namespace

QCursor handCursor()
{
    // In a cursor bitmap, 1 is black; in its mask, 1 is drawn and 0 is transparent.
    QImage bits(32, 32, QImage::Format_MonoLSB), mask(32, 32, QImage::Format_MonoLSB);
    for (QImage *image : {&bits, &mask}) {
        image->setColorCount(2);
        image->setColor(0, qRgb(255, 255, 255));
        image->setColor(1, qRgb(0, 0, 0));
        image->fill(0);
    }
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const char c = kHand[std::size_t(y)][x];
            if (c == 'X')
                bits.setPixel(x, y, 1);
            if (c != ' ')
                mask.setPixel(x, y, 1);
        }
    }
    return QCursor(QBitmap::fromImage(bits), QBitmap::fromImage(mask), kHotX, kHotY);
}

} // namespace layouts
