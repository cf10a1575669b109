// platform/services.cpp: the one slot that holds the services in use.
#include "platform/services.h"

namespace platform {
namespace {
Services g_services;
bool g_soundOn = true;

class Silence final : public SoundPlayer
{
public:
    void playImage(const QByteArray &) override {}
    void playFile(const QString &) override {}
};
} // namespace

const Services &services()
{
    return g_services;
}

void install(const Services &services)
{
    g_services = services;
}

void setSoundOn(bool on)
{
    g_soundOn = on;
}

bool soundOn()
{
    return g_soundOn;
}

SoundPlayer &silence()
{
    static Silence silent;
    return silent;
}
} // namespace platform
