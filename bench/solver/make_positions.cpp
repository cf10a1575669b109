// bench/solver/make_positions.cpp: writes the benchmark's two sets of 100 positions.
//   uniform: uniformly random positions. Every arrangement of the sixteen values is a
//            position of the board, so a uniform shuffle is a uniform position.
//   walks:   where a player may stand: random walks of 20 to 120 moves from the deal, none
//            taking back the move just made.
// The seeds are fixed and the draws are our own (the standard library's distributions may
// differ between versions), so the files can be made again (from this folder):
//   c++ -std=c++20 -O2 -I../../src make_positions.cpp -o make_positions
//   ./make_positions uniform > positions.txt && ./make_positions walks > walks.txt
#include "engine/board.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

namespace {
constexpr std::uint64_t kUniformSeed = 20261213;
constexpr std::uint64_t kWalkSeed = 20261214;
constexpr int kPositions = 100;
constexpr int kShortestWalk = 20, kLongestWalk = 120;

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

void print(const std::array<int, 16> &pieces)
{
    for (int i = 0; i < 16; ++i)
        std::printf(i ? " %d" : "%d", pieces[i]);
    std::printf("\n");
}

void uniform()
{
    std::mt19937_64 random(kUniformSeed);
    for (int n = 0; n < kPositions; ++n) {
        std::array<int, 16> pieces;
        for (int i = 0; i < 16; ++i)
            pieces[i] = i;
        for (int i = 15; i > 0; --i)
            std::swap(pieces[i], pieces[below(random, std::uint64_t(i) + 1)]);
        print(pieces);
    }
}

// The spots joined to a spot, from the engine's table, in the order the walks draw from:
// along the ring first, the hub last. (The files were made in that order; keeping it keeps
// them the same.)
std::array<int, 3> joinsOf(int spot, int &count)
{
    std::array<int, 3> joins{};
    count = 0;
    for (const std::int8_t next : engine::kNeighbours[spot]) {
        if (next > engine::kHub)
            joins[count++] = next;
    }
    for (const std::int8_t next : engine::kNeighbours[spot]) {
        if (next == engine::kHub)
            joins[count++] = next;
    }
    return joins;
}

void walks()
{
    std::mt19937_64 random(kWalkSeed);
    for (int n = 0; n < kPositions; ++n) {
        std::array<int, 16> pieces;
        int blank = 0, previous = -1;
        for (int s = 0; s < 16; ++s) {
            pieces[s] = engine::kDealPosition[s];
            if (pieces[s] == engine::kBlank)
                blank = s;
        }
        const int length = kShortestWalk + int(below(random, kLongestWalk - kShortestWalk + 1));
        for (int m = 0; m < length; ++m) {
            int count = 0;
            std::array<int, 3> joins = joinsOf(blank, count);
            std::array<int, 3> choices{};
            int choiceCount = 0;
            for (int j = 0; j < count; ++j) {
                if (joins[j] != previous)
                    choices[choiceCount++] = joins[j];
            }
            const int next = choices[below(random, std::uint64_t(choiceCount))];
            std::swap(pieces[blank], pieces[next]);
            previous = blank;
            blank = next;
        }
        print(pieces);
    }
}
} // namespace

int main(int argc, char **argv)
{
    const std::string set = argc > 1 ? argv[1] : "";
    if (set == "uniform")
        uniform();
    else if (set == "walks")
        walks();
    else {
        std::fprintf(stderr, "usage: make_positions uniform|walks\n");
        return 2;
    }
}
