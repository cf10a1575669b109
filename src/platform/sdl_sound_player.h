// platform/sdl_sound_player.h: wave playback through SDL2, one sound at a time,
// with SDL loaded and the audio device opened off the user-interface thread.
#pragma once

#include "platform/services.h"

#include <QTimer>

#include <chrono>
#include <cstdint>
#include <memory>

namespace platform {

// Nothing of SDL is loaded until start(), or the first sound: the library is opened
// with dlopen and the audio device set up on a thread of its own, so a slow or hung
// audio server never holds up a window or an input. Until the device is open a sound
// waits a short while (kLateLimit) and is then dropped; without a device (a headless
// machine, sound switched off, a server that never answers) every call does nothing,
// silently. A wave whose header parseWave (wave_image.h) refuses is a missing sound: it
// plays nothing and leaves the sound that is playing alone. Each image is converted when
// it is first played: a small one at once, a large one on a thread of its own, and its
// sound then waits for the conversion as it would for the device (kLateLimit), so a
// hostile wave of many megabytes costs a late or dropped first play, never a held-up
// window.
class SdlSoundPlayer final : public SoundPlayer
{
public:
    // A sound asked for before the device was open still plays if the device opens
    // within this time of the request; later it would no longer belong to its move.
    static constexpr std::chrono::milliseconds kLateLimit{150};

    SdlSoundPlayer();
    // Returns at once, even while the device is still being opened; an opening that
    // finishes later closes the device again by itself.
    ~SdlSoundPlayer() override;
    SdlSoundPlayer(const SdlSoundPlayer &) = delete;
    SdlSoundPlayer &operator=(const SdlSoundPlayer &) = delete;

    // Starts loading SDL and opening the device in the background; returns at once.
    // A second call does nothing.
    void start();

    void playImage(const QByteArray &image) override;
    void playFile(const QString &path) override;

    // True once the device is open; false while opening and after a failure.
    bool hasDevice() const;
    // Blocks until the opening has succeeded or failed, or the time is up; returns
    // hasDevice(). For tests and benchmarks: the game itself never waits.
    bool waitForDevice(std::chrono::milliseconds timeout) const;
    // Bytes of converted sound waiting to be played: what is left of the current one.
    std::uint32_t queuedBytes() const;

    struct Audio;  // the state shared with the opening thread

private:
    void play(const QByteArray &image);
    // Converts image into the cache at once and returns true, or, for a large one, starts
    // converting it on a thread of its own and returns false.
    bool convertOrStart(const QByteArray &image);
    void playPending();

    std::shared_ptr<Audio> m_audio;
    QTimer m_pendingTimer;  // looks for the device while a sound waits for it
};

// Reads a whole sound file, or nothing: only a regular file counts, so a FIFO or a
// device under the sound's name is treated as missing and never blocks, and a file over
// kSoundFileLimit is not read at all.
QByteArray readSoundFile(const QString &path);

} // namespace platform
