// platform/sdl_sound_player.h: wave playback through SDL2_mixer, one sound at a time.
#pragma once

#include "platform/services.h"

struct Mix_Chunk;

namespace platform {

// Opens the audio device once, when constructed. Without a device (a headless
// machine, sound switched off) every call does nothing, silently.
class SdlSoundPlayer final : public SoundPlayer
{
public:
    SdlSoundPlayer();
    ~SdlSoundPlayer() override;
    SdlSoundPlayer(const SdlSoundPlayer &) = delete;
    SdlSoundPlayer &operator=(const SdlSoundPlayer &) = delete;

    void playImage(const QByteArray &image) override;
    void playFile(const QString &path) override;

    bool hasDevice() const { return m_open; }

private:
    void play(Mix_Chunk *chunk, bool cached);
    void stopAndRelease();

    bool m_open = false;
    // The last image decoded from memory, kept while its bytes stay the same,
    // so a move costs no decoding.
    QByteArray m_cachedImage;
    Mix_Chunk *m_cachedChunk = nullptr;
    Mix_Chunk *m_fileChunk = nullptr;  // the sound from a file now playing, freed on the next play
};

} // namespace platform
