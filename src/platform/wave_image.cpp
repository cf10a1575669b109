// platform/wave_image.cpp: the RIFF chunks of a wave image, and the checks on its header.
#include "platform/wave_image.h"

namespace platform {
namespace {
constexpr std::uint16_t kFormatPcm = 1, kFormatFloat = 3, kFormatExtensible = 0xFFFE;

// The 14 bytes after the format tag in the sub-format of WAVE_FORMAT_EXTENSIBLE:
// {xxxxxxxx-0000-0010-8000-00aa00389b71}, stored little-endian.
constexpr std::string_view kExtensibleTail("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71",
                                           14);

std::uint32_t le(std::string_view bytes, std::size_t at, int size)
{
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | std::uint8_t(bytes[at + std::size_t(i)]);
    return value;
}

struct Format {
    std::uint16_t tag = 0;
    int channels = 0;
    std::uint32_t rate = 0;
    int blockAlign = 0;
    int bits = 0;
};

// The format chunk's body, with an extensible format's sub-format as its tag.
std::optional<Format> readFormat(std::string_view body)
{
    if (body.size() < 16)
        return std::nullopt;
    Format format;
    format.tag = std::uint16_t(le(body, 0, 2));
    format.channels = int(le(body, 2, 2));
    format.rate = le(body, 4, 4);
    format.blockAlign = int(le(body, 12, 2));
    format.bits = int(le(body, 14, 2));
    if (format.tag == kFormatExtensible) {
        // cbSize, valid bits and the channel mask, then the sub-format. Only the
        // container's size counts: 24 valid bits in 32 play as 32.
        if (body.size() < 40 || le(body, 16, 2) < 22 || body.substr(26, 14) != kExtensibleTail)
            return std::nullopt;
        format.tag = std::uint16_t(le(body, 24, 2));
    }
    return format;
}

std::optional<SampleFormat> sampleFormat(const Format &format)
{
    if (format.tag == kFormatPcm) {
        switch (format.bits) {
        case 8:
            return SampleFormat::Unsigned8;
        case 16:
            return SampleFormat::Signed16;
        case 32:
            return SampleFormat::Signed32;
        default:
            return std::nullopt;
        }
    }
    if (format.tag == kFormatFloat && format.bits == 32)
        return SampleFormat::Float32;
    return std::nullopt;
}
} // namespace

std::uint64_t convertedBytes(std::uint64_t frames, int rate)
{
    // Rounded up, as a resampler ends on a whole frame. frames is at most 2^32 and the
    // device rate under 2^16, so the product fits.
    return (frames * std::uint64_t(kDeviceRate) + std::uint64_t(rate) - 1) / std::uint64_t(rate)
           * std::uint64_t(kDeviceFrameBytes);
}

std::optional<WaveImage> parseWave(std::string_view image)
{
    if (image.size() < 12 || image.substr(0, 4) != "RIFF" || image.substr(8, 4) != "WAVE")
        return std::nullopt;
    std::optional<Format> format;
    // Sizes are 32-bit and the image may be short of them: offsets are 64-bit, and every
    // read is checked against the image's real end.
    std::uint64_t at = 12;
    while (at + 8 <= image.size()) {
        const std::string_view id = image.substr(std::size_t(at), 4);
        const std::uint32_t size = le(image, std::size_t(at) + 4, 4);
        const std::uint64_t body = at + 8;
        const std::uint64_t left = image.size() - body;
        if (id == "fmt " && !format) {
            if (size > left)
                return std::nullopt;  // a format cut short is no format
            format = readFormat(image.substr(std::size_t(body), size));
            if (!format)
                return std::nullopt;
        } else if (id == "data") {
            if (!format)
                return std::nullopt;  // samples of no known format
            const std::optional<SampleFormat> samples = sampleFormat(*format);
            if (!samples || format->channels < 1 || format->channels > kMaxChannels
                || format->rate < std::uint32_t(kMinRate) || format->rate > std::uint32_t(kMaxRate)
                || format->blockAlign != format->channels * format->bits / 8)
                return std::nullopt;
            const int rate = int(format->rate);
            const std::uint64_t frameBytes = std::uint64_t(format->blockAlign);
            if (convertedBytes(size / frameBytes, rate) >= kConvertedLimit)
                return std::nullopt;
            const std::uint64_t present = size < left ? size : left;
            const std::uint64_t whole = present - present % frameBytes;
            if (whole == 0)
                return std::nullopt;
            WaveImage wave;
            wave.format = *samples;
            wave.channels = format->channels;
            wave.rate = rate;
            wave.frameBytes = int(frameBytes);
            wave.samples = image.substr(std::size_t(body), std::size_t(whole));
            wave.declaredBytes = size;
            return wave;
        }
        // Chunks are padded to an even size.
        at = body + size + (size & 1u);
    }
    return std::nullopt;
}

} // namespace platform
