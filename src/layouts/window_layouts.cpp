// layouts/window_layouts.cpp: the fonts of the win and help windows.
#include "layouts/window_layouts.h"

namespace layouts {
namespace {
// The platform's plain sans-serif face, whatever it is called here.
QFont sansSerif()
{
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    return font;
}
} // namespace

QFont win::labelFont()
{
    QFont font = sansSerif();
    font.setPointSize(12);
    font.setBold(true);
    return font;
}

QFont win::scoreFont()
{
    QFont font = sansSerif();
    font.setPointSize(9);
    return font;
}

QFont win::headingFont()
{
    // The picture's own face, not the platform's: the heading is part of the drawing.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setBold(true);
    font.setPixelSize(46);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 6);
    return font;
}

QFont help::linkFont()
{
    QFont font = sansSerif();
    font.setPointSizeF(8.25);
    font.setBold(true);
    font.setUnderline(true);
    return font;
}
} // namespace layouts
