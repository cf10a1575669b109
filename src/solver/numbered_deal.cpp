// solver/numbered_deal.cpp: the generator, its candidates and the band test of a deal by
// number. Changing anything here deals other positions for the same numbers; the golden
// table in the tests says so.
#include "solver/numbered_deal.h"

#include "solver/solver.h"

#include <cctype>
#include <string>
#include <utility>

namespace solver {
namespace {
// Seeds the state and tells the format apart from any other use of the same numbers.
constexpr std::uint64_t kFormat = 0x7472656d696b0001;  // "tremik", format 1

std::uint64_t splitmix64(std::uint64_t &x)
{
    std::uint64_t z = (x += 0x9e3779b97f4a7c15);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
    z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
    return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k)
{
    return (x << k) | (x >> (64 - k));
}

int indexOf(Difficulty difficulty)
{
    switch (difficulty) {
    case Difficulty::Easy: return 0;
    case Difficulty::Medium: return 1;
    case Difficulty::Hard: return 2;
    }
    return 0;
}
} // namespace

Band bandOf(Difficulty difficulty)
{
    switch (difficulty) {
    case Difficulty::Easy: return {20, 39};
    case Difficulty::Medium: return {40, 79};
    case Difficulty::Hard: return {80, -1};
    }
    return {};
}

std::optional<Difficulty> difficultyNamed(std::string_view name)
{
    std::string lower;
    for (char c : name)
        lower += char(std::tolower(static_cast<unsigned char>(c)));
    for (Difficulty d : {Difficulty::Easy, Difficulty::Medium, Difficulty::Hard})
        if (lower == difficultyName(d))
            return d;
    return std::nullopt;
}

const char *difficultyName(Difficulty difficulty)
{
    switch (difficulty) {
    case Difficulty::Easy: return "easy";
    case Difficulty::Medium: return "medium";
    case Difficulty::Hard: return "hard";
    }
    return "";
}

DealRandom::DealRandom(Difficulty difficulty, std::uint32_t number)
{
    std::uint64_t seed = kFormat ^ (std::uint64_t(indexOf(difficulty) + 1) << 32) ^ number;
    for (std::uint64_t &word : m_state)
        word = splitmix64(seed);
}

std::uint64_t DealRandom::next()
{
    const std::uint64_t result = rotl(m_state[1] * 5, 7) * 9;
    const std::uint64_t t = m_state[1] << 17;
    m_state[2] ^= m_state[0];
    m_state[3] ^= m_state[1];
    m_state[1] ^= m_state[2];
    m_state[0] ^= m_state[3];
    m_state[2] ^= t;
    m_state[3] = rotl(m_state[3], 45);
    return result;
}

std::uint32_t DealRandom::below(std::uint32_t n)
{
    // 2^64 mod n values at the bottom would make the low remainders one more likely.
    const std::uint64_t reject = (0 - std::uint64_t(n)) % n;
    std::uint64_t r = next();
    while (r < reject)
        r = next();
    return std::uint32_t(r % n);
}

Position candidate(Difficulty difficulty, DealRandom &random)
{
    Position position = kSolved;
    const Band band = bandOf(difficulty);
    if (band.longest < 0) {
        // Fisher and Yates, from the last spot down.
        for (int i = kSpots - 1; i > 0; --i)
            std::swap(position[i], position[random.below(std::uint32_t(i + 1))]);
        return position;
    }
    // Walks a little longer than the band's far end: taking steps back and forth and
    // round the ring, a walk ends much nearer home than its length.
    const int steps = band.shortest
                      + int(random.below(std::uint32_t(3 * band.longest - band.shortest + 1)));
    int blank = kHub, previous = -1;
    for (int i = 0; i < steps; ++i) {
        // The joins other than the one just come from, in the table's order.
        const Joins &joins = kJoins[blank];
        int choices[3], count = 0;
        for (int j = 0; j < joins.count; ++j)
            if (joins.spot[j] != previous)
                choices[count++] = joins.spot[j];
        const int next = choices[random.below(std::uint32_t(count))];
        std::swap(position[blank], position[next]);
        previous = blank;
        blank = next;
    }
    return position;
}

std::optional<NumberedDeal> numberedDeal(const Solver &solver, Difficulty difficulty,
                                         std::uint32_t number, const std::atomic<bool> *cancel)
{
    if (number < kFirstDealNumber || number > kLastDealNumber)
        return std::nullopt;
    const Band band = bandOf(difficulty);
    const bool open = band.longest < 0;
    DealRandom random(difficulty, number);
    NumberedDeal deal;
    while (!cancel || !*cancel) {
        deal.position = candidate(difficulty, random);
        ++deal.candidates;
        // Every test below is a proof about the exact length, so the same candidate is kept
        // or passed over whatever the heuristic: its bound only saves searches, never
        // decides on its own what the search would not.
        const int bound = solver.estimate(deal.position);
        if (bound < 0)
            return std::nullopt;
        if (open && bound >= band.shortest)
            return deal;  // no solution shorter than the bound: in the band
        if (!open && bound > band.longest)
            continue;
        const int limit = open ? band.shortest - 1 : band.longest;
        const Result result =
            solver.solveWithin(deal.position, limit, Clock::time_point::max(), cancel);
        switch (result.status) {
        case Result::Status::Longer:
            if (open)
                return deal;
            continue;
        case Result::Status::Solved:
            if (open || int(result.moves.size()) < band.shortest)
                continue;
            deal.moves = result.moves;
            deal.length = int(result.moves.size());
            return deal;
        case Result::Status::Stopped:  // cancelled: there is no deadline
        case Result::Status::Malformed:
        case Result::Status::Failed:
            return std::nullopt;
        }
    }
    return std::nullopt;
}
} // namespace solver
