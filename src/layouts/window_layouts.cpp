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

QFont help::linkFont()
{
    QFont font = sansSerif();
    font.setPointSizeF(8.25);
    font.setBold(true);
    font.setUnderline(true);
    return font;
}
} // namespace layouts
