// solver/random_deal.cpp: drawing positions and keeping the first in its band.
#include "solver/random_deal.h"

#include "solver/solver.h"

#include <algorithm>
#include <numeric>

namespace solver {
Position uniformPosition(std::mt19937_64 &random)
{
    Position position{};
    std::iota(position.begin(), position.end(), std::int16_t(0));
    std::shuffle(position.begin(), position.end(), random);
    return position;
}

Position walkFromSolved(std::mt19937_64 &random, int steps)
{
    Position position = kSolved;
    int blank = kHub, previous = -1;
    for (int i = 0; i < steps; ++i) {
        const Joins &joins = kJoins[blank];
        int next = previous;
        while (next == previous)
            next = joins.spot[std::uniform_int_distribution<int>(0, joins.count - 1)(random)];
        std::swap(position[blank], position[next]);
        previous = blank;
        blank = next;
    }
    return position;
}

std::optional<Deal> randomDeal(const Solver &solver, int shortest, int longest,
                               std::uint64_t seed, const std::atomic<bool> *cancel)
{
    std::mt19937_64 random(seed);
    const bool open = longest < 0;
    // Walks a little longer than the band's far end: taking steps back and forth and
    // round the ring, a walk ends much nearer home than its length.
    std::uniform_int_distribution<int> walkLength(shortest, open ? shortest : 3 * longest);
    while (!cancel || !*cancel) {
        Deal deal;
        deal.position = open ? uniformPosition(random) : walkFromSolved(random, walkLength(random));
        const int bound = solver.estimate(deal.position);
        if (!open && bound > longest)
            continue;
        if (open && bound >= shortest) {
            deal.lowerBound = bound;
            return deal;
        }
        // A search capped at the band's far end (or, with no far end, just short of the
        // band) settles the rest: it either finds the shortest solution or proves that
        // every solution is longer, which costs far less than finding one.
        const int limit = open ? shortest - 1 : longest;
        const Result result = solver.solveWithin(deal.position, limit, Clock::time_point::max(),
                                                 cancel);
        if (open && result.status == Result::Status::Longer) {
            deal.lowerBound = result.lowerBound;
            return deal;
        }
        if (result.status != Result::Status::Solved)
            continue;
        const int length = int(result.moves.size());
        if (length < shortest || open)
            continue;
        deal.moves = result.moves;
        deal.length = length;
        deal.lowerBound = length;
        return deal;
    }
    return std::nullopt;
}
} // namespace solver
