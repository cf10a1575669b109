// tests/fakes/fakes.h: recording stand-ins for the desktop, installed for one test.
#pragma once

#include "platform/services.h"

#include <QList>
#include <QStringList>

#include <functional>

namespace fakes {

// Keeps what would have been played, in order.
class RecordingSound final : public platform::SoundPlayer
{
public:
    void playImage(const QByteArray &image) override
    {
        images.append(image);
        played.append("image");
        if (onPlay)
            onPlay();
    }
    void playFile(const QString &path) override
    {
        files.append(path);
        played.append("file:" + path);
        if (onPlay)
            onPlay();
    }
    void clear() { images.clear(); files.clear(); played.clear(); }

    QList<QByteArray> images;
    QStringList files;
    QStringList played;  // "image" or "file:<path>", in order
    std::function<void()> onPlay;  // runs as each sound starts
};

struct ShownBox {
    QString text, title;
    platform::Icon icon;
};

// Message boxes that return at once and keep what they said.
class RecordingBoxes final : public platform::MessageBoxes
{
public:
    void show(QWidget *, const QString &text, const QString &title, platform::Icon icon) override
    {
        shown.append({text, title, icon});
        if (onShow)
            onShow();
    }
    QList<ShownBox> shown;
    std::function<void()> onShow;  // runs while the "box" is open
};

class FakeDesktop final : public platform::Desktop
{
public:
    double logicalDpiX(const QWidget &) const override { return dpi; }
    QString programFolder() const override { return folder; }
    void endProgram() override { ++endCalls; }

    double dpi = 96;
    QString folder;
    int endCalls = 0;
};

class FakeOpener final : public platform::AddressOpener
{
public:
    void open(const QString &address, std::function<void()> onFailure) override
    {
        opened.append(address);
        if (fail)
            onFailure();
    }
    QStringList opened;
    bool fail = false;
};

// Installs the fakes for its lifetime and puts the previous services back after.
class FakeServices
{
public:
    FakeServices() : m_previous(platform::services())
    {
        platform::install({&sound, &boxes, &desktop, &opener});
    }
    ~FakeServices() { platform::install(m_previous); }
    FakeServices(const FakeServices &) = delete;
    FakeServices &operator=(const FakeServices &) = delete;

    RecordingSound sound;
    RecordingBoxes boxes;
    FakeDesktop desktop;
    FakeOpener opener;

private:
    platform::Services m_previous;
};

} // namespace fakes
