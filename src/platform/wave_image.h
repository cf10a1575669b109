// platform/wave_image.h: reads a wave image's header and finds its samples, and refuses
// any header that would make a player convert absurd amounts of sound. Plain C++, so the
// fuzzer builds it on its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// A wave file over this size is not read at all: it counts as missing.
constexpr std::size_t kSoundFileLimit = 16 * 1024 * 1024;

// What every sound is converted to before it plays: 44.1 kHz, 16-bit stereo.
constexpr int kDeviceRate = 44100;
constexpr int kDeviceFrameBytes = 4;
// The converted sound, as the header declares it, must stay under this. A wave of 1 Hz
// would otherwise ask the converter for gigabytes (44,100 device frames per frame).
constexpr std::uint64_t kConvertedLimit = 64 * 1024 * 1024;

constexpr int kMinRate = 8000, kMaxRate = 192000;
constexpr int kMaxChannels = 8;

enum class SampleFormat { Unsigned8, Signed16, Signed32, Float32 };  // all little-endian

struct WaveImage {
    SampleFormat format = SampleFormat::Signed16;
    int channels = 0;     // 1 to kMaxChannels
    int rate = 0;         // kMinRate to kMaxRate frames per second
    int frameBytes = 0;   // channels times the bytes of one sample
    // The whole frames of the data chunk that the image holds: all of them, or fewer when
    // the image ends early (a truncated file plays what it has). Never empty; points into
    // the image given to parseWave.
    std::string_view samples;
    std::uint32_t declaredBytes = 0;  // the data chunk's size as its header gives it
};

// Bytes that frames frames at rate take once converted to the device format.
std::uint64_t convertedBytes(std::uint64_t frames, int rate);

// The wave in image when its header makes sense, else nothing. It makes sense when:
// - it is RIFF/WAVE, with a whole "fmt " chunk before the "data" chunk (other chunks
//   between are skipped);
// - the format is PCM at 8, 16 or 32 bits, or float at 32 bits, either plainly or as
//   WAVE_FORMAT_EXTENSIBLE;
// - it has 1 to 8 channels and kMinRate to kMaxRate frames per second, and its block
//   align is one frame;
// - the data chunk as declared converts to less than kConvertedLimit bytes;
// - at least one whole frame of data is there.
// Nothing past the end of image is read, whatever sizes the header claims.
std::optional<WaveImage> parseWave(std::string_view image);

} // namespace platform
