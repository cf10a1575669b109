// bench/solver/make_positions.cpp: writes positions.txt, the benchmark's 100 uniformly random
// positions. Every arrangement of the sixteen values is a position of the board, so a
// uniform shuffle is a uniform position. The seed is fixed and the shuffle is our own
// (the standard library's may differ between versions), so the file can be made again:
//   c++ -std=c++20 -O2 make_positions.cpp -o make_positions && ./make_positions > positions.txt
#include <array>
#include <cstdint>
#include <cstdio>
#include <random>

namespace {
constexpr std::uint64_t kSeed = 20261213;
constexpr int kPositions = 100;

// Uniform in 0..bound-1, by rejection: no modulo bias.
std::uint64_t below(std::mt19937_64 &random, std::uint64_t bound)
{
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    for (;;) {
        const std::uint64_t value = random();
        if (value < limit)
            return value % bound;
    }
}
} // namespace

int main()
{
    std::mt19937_64 random(kSeed);
    for (int n = 0; n < kPositions; ++n) {
        std::array<int, 16> pieces;
        for (int i = 0; i < 16; ++i)
            pieces[i] = i;
        for (int i = 15; i > 0; --i)
            std::swap(pieces[i], pieces[below(random, std::uint64_t(i) + 1)]);
        for (int i = 0; i < 16; ++i)
            std::printf(i ? " %d" : "%d", pieces[i]);
        std::printf("\n");
    }
}
