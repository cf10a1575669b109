// solver/numbered_deal.h: deals by number. Each (difficulty, number) names one position
// for good: on every machine, with every compiler and standard library, and in every
// later version that keeps this format. The player can deal a game again, or pass its
// number on.
#pragma once

#include "solver/board_graph.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace solver {
class Solver;

enum class Difficulty { Easy, Medium, Hard };

// The shortest solution's length a difficulty's deals have, both ends included; no
// upper end (longest < 0) for Hard.
struct Band {
    int shortest = 0, longest = 0;
};
Band bandOf(Difficulty difficulty);

inline constexpr std::uint32_t kFirstDealNumber = 1, kLastDealNumber = 999999;

// "easy", "medium", "hard" (any case) and back.
std::optional<Difficulty> difficultyNamed(std::string_view name);
const char *difficultyName(Difficulty difficulty);  // lower case

// The format's random numbers: xoshiro256** seeded through splitmix64, and a range
// mapping of its own. Both are written out here rather than taken from <random>, whose
// distributions and shuffle differ between standard libraries.
class DealRandom
{
public:
    DealRandom(Difficulty difficulty, std::uint32_t number);
    std::uint64_t next();
    // Uniform in 0..n-1 for n >= 1, by rejecting the few values of next() that would
    // favour the low end.
    std::uint32_t below(std::uint32_t n);

private:
    std::uint64_t m_state[4];
};

// The candidates a number tries, in their fixed order: for Easy and Medium a walk of the
// blank from the solved board, never stepping straight back; for Hard a uniformly random
// arrangement (every one of the 16! can be solved).
Position candidate(Difficulty difficulty, DealRandom &random);

struct NumberedDeal {
    Position position{};
    // A shortest solution, when the search that placed the deal in its band found one
    // (always for Easy and Medium); empty for most Hard deals, which are placed by a
    // proof that no solution is shorter than the band's start.
    std::vector<int> moves;
    std::optional<int> length;
    int candidates = 0;  // tried before this one was kept, itself included
};

// The deal of that number: the first candidate whose shortest solution lies in the band.
// Each candidate is judged by what the solver proves of its exact length, never by a time
// limit, so the answer does not depend on the machine or on how the search is tuned.
// Nothing when *cancel turns true, when number is outside kFirstDealNumber..kLastDealNumber,
// or on a fault of the solver.
std::optional<NumberedDeal> numberedDeal(const Solver &solver, Difficulty difficulty,
                                         std::uint32_t number,
                                         const std::atomic<bool> *cancel = nullptr);
} // namespace solver
