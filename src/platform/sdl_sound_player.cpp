// platform/sdl_sound_player.cpp: SDL2_mixer on one channel, so a new sound cuts the old.
#include "platform/sdl_sound_player.h"

#include <QApplication>

#include <SDL.h>
#include <SDL_mixer.h>

namespace platform {
namespace {
constexpr int kChannel = 0;
}

SdlSoundPlayer::SdlSoundPlayer()
{
    // Without this, SDL turns SIGINT and SIGTERM into events nobody reads and the
    // game would ignore a plain kill.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(1);
    m_open = true;
}

SdlSoundPlayer::~SdlSoundPlayer()
{
    if (!m_open)
        return;
    stopAndRelease();
    if (m_cachedChunk)
        Mix_FreeChunk(m_cachedChunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSoundPlayer::playImage(const QByteArray &image)
{
    if (image.isEmpty())
        return;
    if (!m_open)
        return;
    if (!m_cachedChunk || image != m_cachedImage) {
        stopAndRelease();
        if (m_cachedChunk)
            Mix_FreeChunk(m_cachedChunk);
        // SDL reads from our bytes only, never past their end, and keeps its own
        // converted copy of the samples.
        SDL_RWops *rw = SDL_RWFromConstMem(image.constData(), int(image.size()));
        m_cachedChunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        m_cachedImage = m_cachedChunk ? image : QByteArray();
    }
    if (!m_cachedChunk) {
        // An image the player cannot use: the desktop's default sound instead.
        stopAndRelease();
        QApplication::beep();
        return;
    }
    play(m_cachedChunk, true);
}

void SdlSoundPlayer::playFile(const QString &path)
{
    if (!m_open)
        return;
    Mix_Chunk *chunk = Mix_LoadWAV(path.toLocal8Bit().constData());
    if (!chunk)
        return;  // a missing or unusable file plays nothing at all
    play(chunk, false);
}

void SdlSoundPlayer::play(Mix_Chunk *chunk, bool cached)
{
    stopAndRelease();
    if (!cached)
        m_fileChunk = chunk;
    Mix_PlayChannel(kChannel, chunk, 0);
}

void SdlSoundPlayer::stopAndRelease()
{
    Mix_HaltChannel(kChannel);
    if (m_fileChunk) {
        Mix_FreeChunk(m_fileChunk);
        m_fileChunk = nullptr;
    }
}

} // namespace platform
