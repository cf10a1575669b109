// solver_thread/solver_worker.h: runs the solver on a thread of its own, so that the board
// window never waits for a search: hints, the solution Solve plays out, the score's
// shortest length, and random deals. It answers with what it was asked and with the
// stamp the asker gave; whether the answer is still wanted is the asker's to decide.
#pragma once

#include "engine/board.h"
#include "solver/numbered_deal.h"

#include <QObject>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace solver {
class Solver;
}

class SolverWorker final : public QObject
{
    Q_OBJECT
public:
    // Score and Distance are searched in the background, for no one waiting.
    enum class Purpose { Hint, Solve, Score, Distance, Deal };

    // A deal's band of shortest lengths, both ends included.
    struct Band {
        int shortest = 0, longest = 0;
    };

    struct Answer {
        enum class Status {
            Solved,     // spots is a shortest solution of position
            Failed,     // no answer in time, or the search failed
            Cancelled,  // cancelled, or the tables were not there to use
        };
        std::uint64_t stamp = 0;  // the asker's, as given with the request
        Purpose purpose = Purpose::Hint;
        Status status = Status::Failed;
        engine::Position position{};  // the searched position; a deal's position
        std::vector<std::int16_t> spots;  // each names the spot whose piece moves next
    };

    // cacheDir: where the solver keeps its tables; empty keeps them in memory only.
    explicit SolverWorker(std::filesystem::path cacheDir, QObject *parent = nullptr);
    // Cancels whatever runs and waits for the thread, which stops within a few
    // milliseconds, also in the middle of building the tables.
    ~SolverWorker() override;

    // Queues a search for a shortest solution of position; the answer comes with
    // answered(), carrying stamp. mayBuild false answers Cancelled at once when the
    // tables are neither in memory nor in the cache, rather than build them. The player's
    // requests go before a score's, and stop a score's search under way, which then
    // starts again after them.
    // shortest: the position's shortest length when an earlier search found it; the
    // search then need not prove it again (solver::Solver::solveKnowing).
    void search(Purpose purpose, const engine::Position &position, bool mayBuild,
                std::chrono::milliseconds limit, std::uint64_t stamp,
                std::optional<int> shortest = std::nullopt);
    // Queues a random deal whose shortest solution lies in band; answered() brings its
    // position and a shortest solution.
    void deal(Band band, std::uint64_t seed, std::uint64_t stamp);
    // Queues the deal of that difficulty and number (see solver::numberedDeal); answered()
    // brings its position, and a shortest solution when the deal's search found one.
    void dealNumber(solver::Difficulty difficulty, std::uint32_t number, std::uint64_t stamp);

    // Drops every queued or running request of purpose; no answer comes for them.
    void cancel(Purpose purpose);
    // Stops a table build under way; the requests waiting for it are answered Cancelled.
    void cancelBuild();

    // True when no request is queued or running.
    bool idle() const;

signals:
    // While the tables are being built (not while read from the cache): done of total.
    void building(int done, int total);
    void buildEnded();
    void answered(const SolverWorker::Answer &answer);

private:
    struct Request {
        std::uint64_t stamp = 0;
        Purpose purpose = Purpose::Hint;
        engine::Position position{};
        bool mayBuild = true;
        std::chrono::milliseconds limit{0};
        std::optional<int> shortest;
        Band band;
        std::uint64_t seed = 0;
        solver::Difficulty difficulty = solver::Difficulty::Easy;
        std::uint32_t number = 0;  // a deal by number when not 0
    };

    void enqueue(Request request);
    void run();
    bool ensureSolver(bool mayBuild);
    Answer answer(const Request &request);
    Answer searchAnswer(const Request &request);
    Answer dealAnswer(const Request &request);
    void deliver(Answer answer);

    const std::filesystem::path m_cacheDir;
    std::unique_ptr<solver::Solver> m_solver;  // made and used on the thread only

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Request> m_queue;          // under m_mutex
    std::optional<Request> m_running;     // under m_mutex
    bool m_stopping = false;              // under m_mutex
    std::atomic<bool> m_cancelRunning{false};
    std::atomic<bool> m_yieldRunning{false};  // a score's search gives way to the player
    std::atomic<bool> m_cancelBuild{false};
    std::thread m_thread;
};
