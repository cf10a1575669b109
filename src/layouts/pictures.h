// layouts/pictures.h: the game's pictures, pointer and icon, all built in. Each
// picture comes at 1x or 2x for the screen's device pixel ratio, with its logical
// size as named here, so it is drawn unscaled and sharp. The board and the pieces
// cost no decoding: their pixmaps share read-only pixels, so never paint on them.
// For a larger board (factor 1.5 or 2) they come drawn at that size, logical size times
// factor, again at 1x or 2x of it: rendered at 1.5x and 3x, or 2x and 4x, never a raster
// made larger.
#pragma once

#include <QCursor>
#include <QIcon>
#include <QPixmap>

namespace layouts {
QPixmap boardPicture(qreal dpr, qreal factor = 1.0);  // 682 x 542, the board window's
                                                      // background
QPixmap piecePicture(int n, qreal dpr, qreal factor = 1.0);  // n = 0: the blank, 42 x 42,
                                                             // all transparent;
                                                             // n = 1..15: 45 x 45, the disc
QPixmap winPicture(qreal dpr);             // 416 x 216
QPixmap winPanelPicture(qreal dpr);        // the same without its heading, "Well Done!"
QPixmap logoPicture(qreal dpr);            // 136 x 98, the maker's logo
QPixmap emblemPicture(qreal dpr);          // 104 x 134, the Rules page's emblem
QCursor handCursor();                      // 32 x 32, two colours, hot spot (12, 9)
QIcon windowIcon();                        // the red square, 16 to 64 pixels
} // namespace layouts
