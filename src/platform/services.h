// platform/services.h: everything the game asks of the desktop, behind small
// interfaces, so a test can put in a density, a folder or a sound player of its own.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QWidget;

namespace platform {

// Plays wave images in the background, at most one sound at a time: every new
// sound stops the one still playing.
class SoundPlayer
{
public:
    virtual ~SoundPlayer() = default;
    // A wave image held in memory. Empty plays nothing; so does an image the player
    // cannot use (a header that makes no sense counts as a missing sound), which also
    // leaves the sound still playing alone.
    virtual void playImage(const QByteArray &image) = 0;
    // A wave file. A missing, oversized or unusable file plays nothing at all.
    virtual void playFile(const QString &path) = 0;
};

enum class Icon { None, Information, Exclamation };

// Modal message boxes with an OK button only.
class MessageBoxes
{
public:
    virtual ~MessageBoxes() = default;
    // Returns when the player has closed the box.
    virtual void show(QWidget *parent, const QString &text, const QString &title,
                      Icon icon) = 0;
};

class Desktop
{
public:
    virtual ~Desktop() = default;
    // Logical dots per inch across, as the toolkit reports them for the window's screen.
    virtual double logicalDpiX(const QWidget &window) const = 0;
    // The folder of the running executable, symlinks resolved, with "/" separators
    // and no trailing separator unless it is the root.
    virtual QString programFolder() const = 0;
    // Ends the program at once: no question, no closing handlers; also from inside
    // a modal window or a nested wait, which all return at once.
    virtual void endProgram() = 0;
};

// Opens a web address in the desktop's browser, without waiting for it.
// onFailure runs (later, on the event loop) when the address could not be handed over.
class AddressOpener
{
public:
    virtual ~AddressOpener() = default;
    virtual void open(const QString &address, std::function<void()> onFailure) = 0;
};

struct Services {
    SoundPlayer *sound = nullptr;
    MessageBoxes *boxes = nullptr;
    Desktop *desktop = nullptr;
    AddressOpener *opener = nullptr;
};

// The services in use. main() installs the real ones; tests install fakes.
const Services &services();
void install(const Services &services);

// The player's Sound option: while it is off, sound() plays nothing at all.
void setSoundOn(bool on);
bool soundOn();
SoundPlayer &silence();

inline SoundPlayer &sound() { return soundOn() ? *services().sound : silence(); }
inline MessageBoxes &boxes() { return *services().boxes; }
inline Desktop &desktop() { return *services().desktop; }
inline AddressOpener &opener() { return *services().opener; }

} // namespace platform
