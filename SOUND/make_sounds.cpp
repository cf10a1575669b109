// SOUND/make_sounds.cpp: makes CLICK.WAV (a short wooden knock) and APPLAUS.WAV
// (a few seconds of applause) from a fixed seed, so the same files come out every time.
//
// The WAV files beside this source are its output and are what the build uses; run it
// only to change the sounds:
//     g++ -std=c++20 -O2 -o make_sounds make_sounds.cpp && ./make_sounds <folder>
// or build the CMake target tremik_make_sounds and run it with this folder as argument.
// Standard C++ only: no network, no libraries.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

// std::mt19937 gives the same numbers everywhere; the standard distributions do not,
// so the conversion to [0, 1) is done here.
class Random
{
public:
    explicit Random(std::uint32_t seed) : m_engine(seed) {}
    double uniform() { return double(m_engine() >> 8) / 16777216.0; }
    double between(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    double noise() { return 2.0 * uniform() - 1.0; }

private:
    std::mt19937 m_engine;
};

// A band-pass biquad (constant peak gain), the usual audio cookbook form.
class BandPass
{
public:
    BandPass(double centreHz, double q)
    {
        const double w = 2.0 * kPi * centreHz / kRate;
        const double alpha = std::sin(w) / (2.0 * q);
        const double a0 = 1.0 + alpha;
        m_b0 = alpha / a0;
        m_b2 = -alpha / a0;
        m_a1 = -2.0 * std::cos(w) / a0;
        m_a2 = (1.0 - alpha) / a0;
    }
    double operator()(double x)
    {
        const double y = m_b0 * x + m_b2 * m_x2 - m_a1 * m_y1 - m_a2 * m_y2;
        m_x2 = m_x1;
        m_x1 = x;
        m_y2 = m_y1;
        m_y1 = y;
        return y;
    }

private:
    double m_b0 = 0, m_b2 = 0, m_a1 = 0, m_a2 = 0;
    double m_x1 = 0, m_x2 = 0, m_y1 = 0, m_y2 = 0;
};

void normalise(std::vector<double> &samples, double peak)
{
    double largest = 0;
    for (double s : samples)
        largest = std::max(largest, std::abs(s));
    if (largest > 0)
        for (double &s : samples)
            s *= peak / largest;
}

void putLe(std::string &out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(char((value >> (8 * i)) & 0xff));
}

// 16-bit PCM, mono, 22050 Hz: a plain RIFF file with a fmt and a data chunk.
bool writeWave(const std::string &path, const std::vector<double> &samples)
{
    const std::uint32_t dataBytes = std::uint32_t(samples.size() * 2);
    std::string out = "RIFF";
    putLe(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    putLe(out, 16, 4);
    putLe(out, 1, 2);          // PCM
    putLe(out, 1, 2);          // mono
    putLe(out, kRate, 4);
    putLe(out, kRate * 2, 4);  // bytes per second
    putLe(out, 2, 2);          // bytes per frame
    putLe(out, 16, 2);         // bits per sample
    out += "data";
    putLe(out, dataBytes, 4);
    for (double s : samples) {
        const long v = std::lround(std::clamp(s, -1.0, 1.0) * 32767.0);
        putLe(out, std::uint32_t(std::uint16_t(std::int16_t(v))), 2);
    }
    std::ofstream file(path, std::ios::binary);
    file.write(out.data(), std::streamsize(out.size()));
    return bool(file);
}

// A piece knocking into its spot: a very short burst of bright noise for the
// contact, then a few quickly dying wooden resonances around 1 to 2 kHz.
std::vector<double> click()
{
    Random random(1701);
    const int length = kRate * 70 / 1000;  // 70 ms
    std::vector<double> out(std::size_t(length), 0.0);

    BandPass contact(2600.0, 1.2);
    struct Mode {
        double hz, amplitude, decayMs;
    };
    const Mode modes[] = {{1180.0, 1.0, 9.0}, {1730.0, 0.55, 7.0}, {2460.0, 0.3, 4.0},
                          {610.0, 0.35, 10.0}};
    for (int i = 0; i < length; ++i) {
        const double t = double(i) / kRate;
        const double burst = contact(random.noise()) * std::exp(-t / 0.0012);
        double body = 0;
        for (const Mode &m : modes)
            body += m.amplitude * std::sin(2.0 * kPi * m.hz * t) * std::exp(-t * 1000.0 / m.decayMs);
        const double attack = std::min(1.0, t / 0.0004);  // no step at the very start
        out[std::size_t(i)] = attack * (1.6 * burst + 0.6 * body);
    }
    // The last 10 ms fade to silence so the end does not tick.
    const int fade = kRate / 100;
    for (int i = 0; i < fade; ++i)
        out[std::size_t(length - 1 - i)] *= double(i) / fade;
    normalise(out, 0.85);
    return out;
}

// One clap: a sharp noise burst through a band-pass set by the size of the hands.
void addClap(std::vector<double> &out, Random &random, int start, double amplitude)
{
    BandPass hands(random.between(700.0, 2400.0), random.between(1.0, 2.2));
    const double decay = random.between(0.004, 0.011);
    const int length = int(kRate * decay * 7);
    for (int i = 0; i < length && start + i < int(out.size()); ++i) {
        const double t = double(i) / kRate;
        const double attack = std::min(1.0, t / 0.0006);
        out[std::size_t(start + i)] += amplitude * attack * std::exp(-t / decay) * hands(random.noise());
    }
}

// A small audience: each listener claps at their own steady pace with a little
// wobble, joining in over the first half second and stopping over the last second.
std::vector<double> applause()
{
    Random random(20260);
    const double seconds = 2.6;
    const int length = int(kRate * seconds);
    std::vector<double> out(std::size_t(length), 0.0);

    const int listeners = 28;
    for (int n = 0; n < listeners; ++n) {
        const double pace = random.between(3.2, 5.2);  // claps a second
        const double loudness = random.between(0.3, 1.0);
        double t = random.between(0.0, 0.45);
        const double stop = seconds - random.between(0.15, 1.0);
        while (t < stop) {
            addClap(out, random, int(t * kRate), loudness * random.between(0.7, 1.0));
            t += (1.0 / pace) * random.between(0.85, 1.15);
        }
    }
    // Room tone under the claps, and a gentle swell and fade for the whole.
    BandPass room(1500.0, 0.5);
    for (int i = 0; i < length; ++i) {
        const double t = double(i) / kRate;
        out[std::size_t(i)] += 0.08 * room(random.noise());
        const double in = std::min(1.0, t / 0.25);
        const double outFade = std::min(1.0, (seconds - t) / 0.7);
        out[std::size_t(i)] *= in * in * std::max(0.0, outFade);
    }
    normalise(out, 0.8);
    return out;
}

} // namespace

int main(int argc, char *argv[])
{
    const std::string folder = argc > 1 ? argv[1] : ".";
    const bool ok = writeWave(folder + "/CLICK.WAV", click())
                    && writeWave(folder + "/APPLAUS.WAV", applause());
    if (!ok) {
        std::fprintf(stderr, "make_sounds: cannot write into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
