// fuzz/fuzz_wave.cpp: feeds any bytes to the wave reader as a sound file and aborts when
// its answer differs from a second, plainer reading of the same rules, or breaks a promise
// that must hold for every image (samples inside the image, whole frames, the limits).
#include "platform/wave_image.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {
void check(bool holds)
{
    if (!holds)
        std::abort();
}

std::uint64_t little(std::string_view bytes, std::size_t at, std::size_t size)
{
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < size; ++i)
        value |= std::uint64_t(std::uint8_t(bytes[at + i])) << (8 * i);
    return value;
}

struct Chunk {
    std::string_view id;
    std::uint64_t size;   // as declared
    std::uint64_t start;  // of the body
};

// Every chunk header that lies whole inside the image, in order.
std::vector<Chunk> chunksOf(std::string_view image)
{
    std::vector<Chunk> chunks;
    for (std::uint64_t at = 12; at + 8 <= image.size();) {
        const Chunk chunk{image.substr(at, 4), little(image, at + 4, 4), at + 8};
        chunks.push_back(chunk);
        at = chunk.start + chunk.size + chunk.size % 2;
    }
    return chunks;
}

struct Expected {
    bool accepted = false;
    int channels = 0, rate = 0, frameBytes = 0;
    std::uint64_t samplesAt = 0, samplesSize = 0;
};

Expected plainReading(std::string_view image)
{
    Expected no;
    if (image.size() < 12 || image.substr(0, 4) != "RIFF" || image.substr(8, 4) != "WAVE")
        return no;
    const std::vector<Chunk> chunks = chunksOf(image);
    std::size_t data = 0;
    while (data < chunks.size() && chunks[data].id != "data")
        ++data;
    std::size_t fmt = 0;
    while (fmt < data && chunks[fmt].id != "fmt ")
        ++fmt;
    // A format chunk must come first and lie whole in the image, even with no data after it.
    std::size_t firstFmt = 0;
    while (firstFmt < chunks.size() && chunks[firstFmt].id != "fmt ")
        ++firstFmt;
    if (firstFmt < chunks.size() && firstFmt < data) {
        const Chunk &f = chunks[firstFmt];
        if (f.size < 16 || f.start + f.size > image.size())
            return no;
    }
    if (data == chunks.size() || fmt == data)
        return no;
    const Chunk &f = chunks[fmt];
    std::uint64_t tag = little(image, f.start, 2);
    const std::uint64_t channels = little(image, f.start + 2, 2);
    const std::uint64_t rate = little(image, f.start + 4, 4);
    const std::uint64_t align = little(image, f.start + 12, 2);
    const std::uint64_t bits = little(image, f.start + 14, 2);
    if (tag == 0xFFFE) {
        if (f.size < 40 || little(image, f.start + 16, 2) < 22)
            return no;
        const std::string_view guidTail = image.substr(f.start + 26, 14);
        if (guidTail != std::string_view("\0\0\0\0\x10\0\x80\0\0\xAA\0\x38\x9B\x71", 14))
            return no;
        tag = little(image, f.start + 24, 2);
    }
    const bool pcm = tag == 1 && (bits == 8 || bits == 16 || bits == 32);
    const bool flt = tag == 3 && bits == 32;
    if (!(pcm || flt) || channels < 1 || channels > 8 || rate < 8000 || rate > 192000
        || align != channels * bits / 8)
        return no;
    const Chunk &d = chunks[data];
    // Converted: 4 bytes for each of 44,100 device frames a second, as long as the
    // declared frames last, rounded up.
    const std::uint64_t frames = d.size / align;
    const std::uint64_t deviceFrames = (frames * 44100 + rate - 1) / rate;
    if (deviceFrames * 4 >= 64ull * 1024 * 1024)
        return no;
    const std::uint64_t present = std::min<std::uint64_t>(d.size, image.size() - d.start);
    if (present < align)
        return no;
    Expected yes;
    yes.accepted = true;
    yes.channels = int(channels);
    yes.rate = int(rate);
    yes.frameBytes = int(align);
    yes.samplesAt = d.start;
    yes.samplesSize = present / align * align;
    return yes;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view image(reinterpret_cast<const char *>(data), size);
    const std::optional<platform::WaveImage> wave = platform::parseWave(image);
    const Expected expected = plainReading(image);
    check(wave.has_value() == expected.accepted);
    if (!wave)
        return 0;
    // Inside the image, whole frames, never empty, never more than declared.
    const std::uint64_t at = std::uint64_t(wave->samples.data() - image.data());
    check(at >= 12 + 8 + 16 + 8 && at + wave->samples.size() <= image.size());
    check(!wave->samples.empty() && wave->samples.size() % std::size_t(wave->frameBytes) == 0);
    check(wave->samples.size() <= wave->declaredBytes);
    check(image.substr(at - 8, 4) == "data" && little(image, at - 4, 4) == wave->declaredBytes);
    check(at == expected.samplesAt && wave->samples.size() == expected.samplesSize);
    check(wave->channels == expected.channels && wave->rate == expected.rate
          && wave->frameBytes == expected.frameBytes);
    const int sampleBytes = wave->format == platform::SampleFormat::Unsigned8   ? 1
                            : wave->format == platform::SampleFormat::Signed16 ? 2
                                                                               : 4;
    check(wave->frameBytes == wave->channels * sampleBytes);
    check(platform::convertedBytes(wave->declaredBytes / std::uint32_t(wave->frameBytes), wave->rate)
          < platform::kConvertedLimit);
    return 0;
}
