// platform/qt_desktop.h: the real desktop: Qt's screen density, the executable's
// folder, message boxes, xdg-open, and ending the program.
#pragma once

#include "platform/sdl_sound_player.h"
#include "platform/services.h"

namespace platform {

class QtDesktop final : public Desktop
{
public:
    double logicalDpiX(const QWidget &window) const override;
    QString programFolder() const override;
    void endProgram() override;
    // True once endProgram has run, also before the event loop started.
    bool ended() const { return m_ended; }

private:
    bool m_ended = false;
};

class QtMessageBoxes final : public MessageBoxes
{
public:
    void show(QWidget *parent, const QString &text, const QString &title, Icon icon) override;
};

// Starts xdg-open with the address as its one argument, without a shell and
// without waiting; a failure to start or a non-zero exit counts as failure.
class XdgOpener final : public AddressOpener
{
public:
    void open(const QString &address, std::function<void()> onFailure) override;
};

// Puts the desktop's own widget style in place, changed in one thing: the menu bar's
// overflow arrow (shown only when the bar is too narrow for its menus) gets its
// picture when it is first drawn, not when the bar is built, which would load every
// image plugin Qt has. Call before any window is built.
void useDesktopStyle();

// The real services, owned together; main() installs them, and starts the sound at
// the player's first input.
struct RealServices {
    QtDesktop desktop;
    QtMessageBoxes boxes;
    XdgOpener opener;
    SdlSoundPlayer sound;
    Services services() { return {&sound, &boxes, &desktop, &opener}; }
};

} // namespace platform
