// platform/window_placement.h: centring a window on the whole screen, frame included.
#pragma once

class QWidget;

namespace platform {
// Centres the window, frame included, on its whole screen (not the work area).
// Call before the window is first shown; it centres itself once more when the
// window manager's frame becomes known, since the frame moves the client area.
void centreOnScreen(QWidget *window);
} // namespace platform
