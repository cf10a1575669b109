// platform/sdl_sound_player.cpp: SDL2's queued audio on one device, so a new sound
// clears what is left of the old one. SDL is opened with dlopen: the game links none of
// it, and nothing of it is loaded before the player's first key or press, or first sound.
#include "platform/sdl_sound_player.h"

#include "platform/regular_file.h"
#include "platform/wave_image.h"

#include <QFile>

#include <SDL.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

namespace platform {
namespace {
using Clock = std::chrono::steady_clock;

// The device format every sound is converted to once, when it is first played
// (kDeviceRate and kDeviceFrameBytes of wave_image.h).
constexpr int kRate = kDeviceRate;
constexpr SDL_AudioFormat kFormat = AUDIO_S16SYS;
constexpr int kChannels = 2;
static_assert(kChannels * 2 == kDeviceFrameBytes);
// 512 frames at 44.1 kHz: a sound starts within about 12 ms of being queued.
constexpr int kFrames = 512;
// The converter takes the samples in pieces of this many bytes, so what it holds besides
// the converted sound stays small whatever the wave's format.
constexpr int kConvertPiece = 64 * 1024;
// A sound that converts to at most this many bytes is converted at once on the
// user-interface thread: about 20 ms here when it must be resampled, and our own sounds
// take well under 1 ms. A larger one (up to 64 MiB, over half a second) is converted on a
// thread of its own, so that no wave, however hostile, holds up the window.
constexpr std::uint64_t kConvertAtOnceLimit = 1024 * 1024;

enum class State { Idle, Opening, Open, Failed };

// True when a and b hold the same bytes; a copy of the same array (the click sound,
// passed on each move) is known without comparing them.
bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.isNull() || b.isNull())
        return false;
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}
} // namespace

// The SDL calls the player makes, found with dlsym.
struct Sdl {
    decltype(&SDL_SetHint) SetHint;
    decltype(&SDL_InitSubSystem) InitSubSystem;
    decltype(&SDL_QuitSubSystem) QuitSubSystem;
    decltype(&SDL_OpenAudioDevice) OpenAudioDevice;
    decltype(&SDL_CloseAudioDevice) CloseAudioDevice;
    decltype(&SDL_PauseAudioDevice) PauseAudioDevice;
    decltype(&SDL_QueueAudio) QueueAudio;
    decltype(&SDL_ClearQueuedAudio) ClearQueuedAudio;
    decltype(&SDL_GetQueuedAudioSize) GetQueuedAudioSize;
    decltype(&SDL_NewAudioStream) NewAudioStream;
    decltype(&SDL_AudioStreamPut) AudioStreamPut;
    decltype(&SDL_AudioStreamFlush) AudioStreamFlush;
    decltype(&SDL_AudioStreamAvailable) AudioStreamAvailable;
    decltype(&SDL_AudioStreamGet) AudioStreamGet;
    decltype(&SDL_FreeAudioStream) FreeAudioStream;
    decltype(&SDL_TLSCleanup) TLSCleanup;

    bool load(void *library)
    {
        bool all = true;
        auto find = [&](auto &function, const char *name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(
                dlsym(library, name));
            all = all && function;
        };
        find(SetHint, "SDL_SetHint");
        find(InitSubSystem, "SDL_InitSubSystem");
        find(QuitSubSystem, "SDL_QuitSubSystem");
        find(OpenAudioDevice, "SDL_OpenAudioDevice");
        find(CloseAudioDevice, "SDL_CloseAudioDevice");
        find(PauseAudioDevice, "SDL_PauseAudioDevice");
        find(QueueAudio, "SDL_QueueAudio");
        find(ClearQueuedAudio, "SDL_ClearQueuedAudio");
        find(GetQueuedAudioSize, "SDL_GetQueuedAudioSize");
        find(NewAudioStream, "SDL_NewAudioStream");
        find(AudioStreamPut, "SDL_AudioStreamPut");
        find(AudioStreamFlush, "SDL_AudioStreamFlush");
        find(AudioStreamAvailable, "SDL_AudioStreamAvailable");
        find(AudioStreamGet, "SDL_AudioStreamGet");
        find(FreeAudioStream, "SDL_FreeAudioStream");
        find(TLSCleanup, "SDL_TLSCleanup");
        return all;
    }
};

// Shared by the player, the opening thread and the threads that convert large sounds: a
// thread that hangs in an audio server keeps it alive after the player has gone. The thread writes sdl and device
// before it publishes Open; after that both only read them.
struct SdlSoundPlayer::Audio {
    std::atomic<State> state{State::Idle};
    Sdl sdl{};
    SDL_AudioDeviceID device = 0;

    mutable std::mutex mutex;  // never held across a call that can block
    mutable std::condition_variable settled;
    bool closed = false;  // the player is gone: an opening that succeeds closes again

    // The last image converted, kept while its bytes stay the same, so a move costs
    // no decoding. Main thread only.
    QByteArray cachedImage;
    QByteArray cachedSamples;

    // A sound asked for before the device was open or its conversion done. Main thread
    // only.
    QByteArray pendingImage;
    Clock::time_point pendingSince;

    // A large image being converted on a thread of its own. The thread writes samples,
    // then sets done; the main thread reads samples only after it has seen done. Dropped
    // (and cancelled) when another large image is asked for.
    struct Conversion {
        QByteArray image;  // keeps the bytes the thread reads alive
        QByteArray samples;
        std::atomic<bool> done{false};
        std::atomic<bool> cancelled{false};
    };
    std::shared_ptr<Conversion> converting;  // main thread only

    void open();
    void close();
    // The wave converted to the device format; empty when it cannot be, or when cancelled
    // is set meanwhile. Any thread: it only reads sdl, set before the device opened.
    QByteArray convert(const WaveImage &wave, const std::atomic<bool> *cancelled) const;
};

void SdlSoundPlayer::Audio::open()
{
    // Its own namespace: none of SDL's symbols can meet another library's.
    void *library = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    bool ok = library && sdl.load(library);
    if (ok) {
        // Without this, SDL turns SIGINT and SIGTERM into events nobody reads and
        // the game would ignore a plain kill.
        sdl.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        sdl.SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "tremik");
        ok = sdl.InitSubSystem(SDL_INIT_AUDIO) == 0;
    }
    if (ok) {
        SDL_AudioSpec want{}, have{};
        want.freq = kRate;
        want.format = kFormat;
        want.channels = kChannels;
        want.samples = kFrames;
        // No allowed changes: SDL converts to whatever the hardware takes.
        device = sdl.OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (device == 0)
            sdl.QuitSubSystem(SDL_INIT_AUDIO);
        else
            sdl.PauseAudioDevice(device, 0);
        ok = device != 0;
    }
    {
        std::lock_guard lock(mutex);
        if (ok && closed) {
            sdl.CloseAudioDevice(device);
            sdl.QuitSubSystem(SDL_INIT_AUDIO);
            ok = false;
        }
        state = ok ? State::Open : State::Failed;
        settled.notify_all();
    }
    // SDL keeps per-thread data (its error text) that a thread it did not start must
    // hand back itself.
    if (sdl.TLSCleanup)
        sdl.TLSCleanup();
}

void SdlSoundPlayer::Audio::close()
{
    std::lock_guard lock(mutex);
    closed = true;
    if (state != State::Open)
        return;
    sdl.CloseAudioDevice(device);
    sdl.QuitSubSystem(SDL_INIT_AUDIO);
    state = State::Failed;
}

QByteArray SdlSoundPlayer::Audio::convert(const WaveImage &wave,
                                          const std::atomic<bool> *cancelled) const
{
    SDL_AudioFormat format = AUDIO_S16LSB;
    switch (wave.format) {
    case SampleFormat::Unsigned8:
        format = AUDIO_U8;
        break;
    case SampleFormat::Signed16:
        format = AUDIO_S16LSB;
        break;
    case SampleFormat::Signed32:
        format = AUDIO_S32LSB;
        break;
    case SampleFormat::Float32:
        format = AUDIO_F32LSB;
        break;
    }
    SDL_AudioStream *stream =
        sdl.NewAudioStream(format, Uint8(wave.channels), wave.rate, kFormat, kChannels, kRate);
    if (!stream)
        return {};
    // The header's limit covers the declared data, and the samples are at most that.
    const std::uint64_t expected =
        convertedBytes(wave.samples.size() / std::size_t(wave.frameBytes), wave.rate);
    QByteArray converted;
    converted.reserve(qsizetype(expected));
    bool ok = true;
    const auto drain = [&] {
        if (cancelled && *cancelled)
            ok = false;
        while (ok) {
            const int available = sdl.AudioStreamAvailable(stream);
            if (available <= 0)
                return;
            if (std::uint64_t(converted.size()) + std::uint64_t(available) >= kConvertedLimit) {
                ok = false;  // a resampler's rounding never comes near; a fault would
                return;
            }
            const qsizetype at = converted.size();
            converted.resize(at + available);
            const int got = sdl.AudioStreamGet(stream, converted.data() + at, available);
            if (got < 0)
                ok = false;
            converted.resize(at + std::max(got, 0));
        }
    };
    // Whole frames per piece, so every piece starts on a frame.
    const std::size_t piece = std::size_t(kConvertPiece - kConvertPiece % wave.frameBytes);
    for (std::size_t at = 0; ok && at < wave.samples.size(); at += piece) {
        const std::size_t size = std::min(piece, wave.samples.size() - at);
        ok = sdl.AudioStreamPut(stream, wave.samples.data() + at, int(size)) == 0;
        drain();
    }
    ok = ok && sdl.AudioStreamFlush(stream) == 0;
    drain();
    sdl.FreeAudioStream(stream);
    if (!ok)
        return {};
    return converted;
}

SdlSoundPlayer::SdlSoundPlayer() : m_audio(std::make_shared<Audio>())
{
    m_pendingTimer.setInterval(2);
    m_pendingTimer.callOnTimeout([this] { playPending(); });
}

SdlSoundPlayer::~SdlSoundPlayer()
{
    if (m_audio->converting)
        m_audio->converting->cancelled = true;
    m_audio->close();
}

void SdlSoundPlayer::start()
{
    State idle = State::Idle;
    if (!m_audio->state.compare_exchange_strong(idle, State::Opening))
        return;
    // Detached: nothing ever waits for it, so an audio server that never answers
    // costs this thread and nothing else.
    std::thread([audio = m_audio] { audio->open(); }).detach();
}

bool SdlSoundPlayer::hasDevice() const
{
    return m_audio->state == State::Open;
}

bool SdlSoundPlayer::waitForDevice(std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(m_audio->mutex);
    m_audio->settled.wait_for(lock, timeout, [&] {
        return m_audio->state == State::Open || m_audio->state == State::Failed;
    });
    return m_audio->state == State::Open;
}

std::uint32_t SdlSoundPlayer::queuedBytes() const
{
    if (!hasDevice())
        return 0;
    return m_audio->sdl.GetQueuedAudioSize(m_audio->device);
}

void SdlSoundPlayer::playImage(const QByteArray &image)
{
    if (image.isEmpty())
        return;
    play(image);
}

void SdlSoundPlayer::playFile(const QString &path)
{
    const QByteArray image = readSoundFile(path);
    if (image.isEmpty())
        return;  // a missing or unreadable file plays nothing at all
    play(image);
}

void SdlSoundPlayer::play(const QByteArray &image)
{
    Audio &audio = *m_audio;
    const State state = audio.state;
    if (state == State::Idle)
        start();
    if (state == State::Idle || state == State::Opening) {
        // Only the newest sound waits: it would have cut the older one off anyway.
        audio.pendingImage = image;
        audio.pendingSince = Clock::now();
        m_pendingTimer.start();
        return;
    }
    if (state != State::Open)
        return;
    if (!sameBytes(image, audio.cachedImage) && !convertOrStart(image)) {
        // It plays once converted, if that is soon enough.
        audio.pendingImage = image;
        audio.pendingSince = Clock::now();
        m_pendingTimer.start();
        return;
    }
    // A wave whose header makes no sense counts as a missing sound: nothing plays, and
    // the sound playing goes on.
    if (audio.cachedSamples.isEmpty())
        return;
    audio.sdl.ClearQueuedAudio(audio.device);
    audio.sdl.QueueAudio(audio.device, audio.cachedSamples.constData(),
                         Uint32(audio.cachedSamples.size()));
}

bool SdlSoundPlayer::convertOrStart(const QByteArray &image)
{
    Audio &audio = *m_audio;
    // Our own reading of the header, never SDL's: SDL's reader allocates whatever a chunk
    // claims, and its converter counts in int, which a wave of 1 Hz overflows.
    const std::optional<WaveImage> wave =
        parseWave(std::string_view(image.constData(), std::size_t(image.size())));
    const std::uint64_t converted =
        wave ? convertedBytes(wave->samples.size() / std::size_t(wave->frameBytes), wave->rate) : 0;
    if (!wave || converted <= kConvertAtOnceLimit) {
        audio.cachedSamples = wave ? audio.convert(*wave, nullptr) : QByteArray();
        audio.cachedImage = image;
        return true;
    }
    if (audio.converting && sameBytes(audio.converting->image, image))
        return false;  // already on its way
    if (audio.converting)
        audio.converting->cancelled = true;
    auto job = std::make_shared<Audio::Conversion>();
    job->image = image;
    audio.converting = job;
    // Detached: the job and the SDL calls it needs live as long as it runs; a player
    // that goes meanwhile cancels it.
    std::thread([audio = m_audio, job] {
        const std::optional<WaveImage> wave = parseWave(
            std::string_view(job->image.constData(), std::size_t(job->image.size())));
        if (wave)
            job->samples = audio->convert(*wave, &job->cancelled);
        job->done = true;
    }).detach();
    return false;
}

void SdlSoundPlayer::playPending()
{
    Audio &audio = *m_audio;
    if (audio.converting && audio.converting->done) {
        // Kept even when its sound came too late: the next play of it starts at once.
        if (!audio.converting->cancelled) {
            audio.cachedImage = audio.converting->image;
            audio.cachedSamples = std::move(audio.converting->samples);
        }
        audio.converting.reset();
    }
    const State state = audio.state;
    const bool late = Clock::now() - audio.pendingSince > kLateLimit;
    const bool waiting = state == State::Opening
                         || (audio.converting
                             && sameBytes(audio.pendingImage, audio.converting->image));
    if (!audio.pendingImage.isNull() && !(waiting && !late)) {
        const QByteArray image = std::exchange(audio.pendingImage, QByteArray());
        if (state == State::Open && !late)
            play(image);
    }
    if (audio.pendingImage.isNull() && !audio.converting)
        m_pendingTimer.stop();
}

QByteArray readSoundFile(const QString &path)
{
    // Only a regular file: a FIFO would wait for a writer that never comes.
    const RegularFile opened = openRegularFile(QFile::encodeName(path).constData(), O_RDONLY);
    if (opened.error != OpenError::None)
        return {};
    // A file over the limit is not read at all, not even its start.
    QByteArray image;
    const bool read = fileSize(opened.fd) <= off_t(kSoundFileLimit)
                      && readAtMost(opened.fd, kSoundFileLimit, image)
                      && std::size_t(image.size()) <= kSoundFileLimit;
    ::close(opened.fd);
    return read ? image : QByteArray();
}

} // namespace platform
