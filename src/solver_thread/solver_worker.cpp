// solver_thread/solver_worker.cpp: the solver's thread, its queue and its answers.
#include "solver_thread/solver_worker.h"

#include "platform/thread_priority.h"
#include "solver/random_deal.h"
#include "solver/solver.h"

#include <QMetaObject>

#include <algorithm>

SolverWorker::SolverWorker(std::filesystem::path cacheDir, QObject *parent)
    : QObject(parent), m_cacheDir(std::move(cacheDir))
{
    // Every other member is declared before m_thread and so is built before run() starts using the
    // mutex, queue and flags.
    m_thread = std::thread([this] { run(); });
}

SolverWorker::~SolverWorker()
{
    {
        // m_stopping is set under the lock so that run()'s wait sees it, and the queue is emptied
        // so no waiting request is answered.
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_queue.clear();
    }
    // Both cancel flags reach a search or table build under way, so answer() returns soon and
    // join() does not wait long; the result is then dropped because m_stopping is set.
    m_cancelRunning = true;
    m_cancelBuild = true;
    m_wake.notify_all();
    m_thread.join();
}

void SolverWorker::search(Purpose purpose, const engine::Position &position, bool mayBuild,
                          std::chrono::milliseconds limit, std::uint64_t stamp,
                          std::optional<int> shortest)
{
    Request request;
    request.shortest = shortest;
    request.stamp = stamp;
    request.purpose = purpose;
    request.position = position;
    request.mayBuild = mayBuild;
    request.limit = limit;
    enqueue(request);
}

// number stays 0, so dealAnswer() makes a random deal within band; mayBuild is true, so a deal
// builds the tables if they are missing.
void SolverWorker::deal(Band band, std::uint64_t seed, std::uint64_t stamp)
{
    Request request;
    request.stamp = stamp;
    request.purpose = Purpose::Deal;
    request.band = band;
    request.seed = seed;
    request.mayBuild = true;
    enqueue(request);
}

// A number of 0 is taken as no number: dealAnswer() then makes a random deal with the default band
// of 0 to 0.
void SolverWorker::dealNumber(solver::Difficulty difficulty, std::uint32_t number,
                              std::uint64_t stamp)
{
    Request request;
    request.stamp = stamp;
    request.purpose = Purpose::Deal;
    request.difficulty = difficulty;
    request.number = number;
    request.mayBuild = true;
    enqueue(request);
}

namespace {
// Hint, Solve and Deal count as the player's and go to the front; only Score and Distance wait at
// the back.
bool inBackground(SolverWorker::Purpose purpose)
{
    return purpose == SolverWorker::Purpose::Score || purpose == SolverWorker::Purpose::Distance;
}
} // namespace

void SolverWorker::enqueue(Request request)
{
    std::lock_guard lock(m_mutex);
    if (inBackground(request.purpose)) {
        m_queue.push_back(request);
    } else {
        // The player's requests go first. A background search under way gives way at
        // once: it stops and is queued again behind them.
        m_queue.push_front(request);
        if (m_running && inBackground(m_running->purpose)) {
            m_yieldRunning = true;
            m_cancelRunning = true;
        }
    }
    m_wake.notify_all();
}

// The running request is cancelled without yielding, so run() neither queues it again nor delivers
// its answer; this also undoes a yield set earlier by enqueue().
void SolverWorker::cancel(Purpose purpose)
{
    std::lock_guard lock(m_mutex);
    std::erase_if(m_queue, [purpose](const Request &r) { return r.purpose == purpose; });
    if (m_running && m_running->purpose == purpose) {
        m_cancelRunning = true;
        m_yieldRunning = false;
    }
}

void SolverWorker::cancelBuild()
{
    // ensureSolver() clears this flag when a build starts, so a call made before any build begins
    // has no effect.
    m_cancelBuild = true;
}

bool SolverWorker::idle() const
{
    std::lock_guard lock(m_mutex);
    // run() pops a request and sets m_running under the same lock, so no moment shows both empty
    // while one is taken.
    return m_queue.empty() && !m_running;
}

void SolverWorker::run()
{
    // The window's thread goes first whenever both want the processor, so that a long
    // search never makes the board stutter.
    platform::yieldToWindowThread();
    for (;;) {
        Request request;
        {
            std::unique_lock lock(m_mutex);
            // Stopping wins over queued work: nothing left in the queue is started once m_stopping
            // is set.
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            if (m_stopping)
                return;
            request = m_queue.front();
            m_queue.pop_front();
            // The flags are reset under the lock, so a cancel or yield aimed at the previous
            // request never carries over to this one.
            m_running = request;
            m_cancelRunning = false;
            m_yieldRunning = false;
        }
        Answer result = answer(request);
        bool dropped = false;
        {
            std::lock_guard lock(m_mutex);
            // A yield also set m_cancelRunning, so a background result that gave way is never
            // delivered; only its request is queued again.
            dropped = m_stopping || m_cancelRunning;
            // A search that gave way to the player is made again after the player's.
            if (m_yieldRunning && !m_stopping)
                m_queue.push_back(request);
            m_yieldRunning = false;
            m_running.reset();
        }
        if (!dropped)
            deliver(std::move(result));
    }
}

bool SolverWorker::ensureSolver(bool mayBuild)
{
    // A solver once made is kept; after a failed load m_solver stays null and the next request
    // tries again.
    if (m_solver)
        return true;
    // The program folder first, where the build and the package put the tables, then the
    // cache; read and checked here, on this thread, never on the window's.
    if (!mayBuild) {
        // Only reads tables that already exist; null when they are absent, which answer() reports
        // as Cancelled.
        m_solver = solver::Solver::load(solver::programDir(), m_cacheDir);
        return m_solver != nullptr;
    }
    m_cancelBuild = false;
    bool built = false;
    m_solver = solver::Solver::create(solver::programDir(), m_cacheDir,
                                      [this, &built](int done, int total) {
        // built records that the progress callback ran at least once, so buildEnded() follows only
        // builds that sent building().
        built = true;
        // Queued to the thread this object lives in, so the signals are emitted there rather than
        // on the worker thread.
        QMetaObject::invokeMethod(this, [this, done, total] { emit building(done, total); },
                                  Qt::QueuedConnection);
        // Returning false stops the build; cancelling or yielding the running request stops it as
        // well as cancelBuild() does.
        return !m_cancelBuild && !m_cancelRunning;
    });
    if (built)
        QMetaObject::invokeMethod(this, [this] { emit buildEnded(); }, Qt::QueuedConnection);
    return m_solver != nullptr;
}

SolverWorker::Answer SolverWorker::answer(const Request &request)
{
    Answer result;
    result.stamp = request.stamp;
    result.purpose = request.purpose;
    result.position = request.position;
    // Stays Cancelled when no solver is available, for example when mayBuild is false and the
    // tables are absent.
    result.status = Answer::Status::Cancelled;
    if (!ensureSolver(request.mayBuild))
        return result;
    return request.purpose == Purpose::Deal ? dealAnswer(request) : searchAnswer(request);
}

SolverWorker::Answer SolverWorker::searchAnswer(const Request &request)
{
    Answer result;
    result.stamp = request.stamp;
    result.purpose = request.purpose;
    result.position = request.position;
    // A limit of 0 gives a deadline that has already passed.
    const auto deadline = solver::Clock::now() + request.limit;
    const solver::Result found =
        request.shortest
            ? m_solver->solveKnowing(request.position, *request.shortest, deadline,
                                     &m_cancelRunning)
            : m_solver->solve(request.position, deadline, &m_cancelRunning);
    if (found.status == solver::Result::Status::Solved) {
        result.status = Answer::Status::Solved;
        for (int spot : found.moves)
            result.spots.push_back(std::int16_t(spot));
    } else {
        // The cancel flag decides the status: a yielded or cancelled search reports Cancelled, and
        // a timeout or a search that finds nothing reports Failed.
        result.status = m_cancelRunning ? Answer::Status::Cancelled : Answer::Status::Failed;
    }
    return result;
}

SolverWorker::Answer SolverWorker::dealAnswer(const Request &request)
{
    Answer result;
    result.stamp = request.stamp;
    result.purpose = request.purpose;
    // A non-zero number selects the numbered deal; otherwise the band and the seed make a random
    // one.
    if (request.number != 0) {
        const std::optional<solver::NumberedDeal> numbered = solver::numberedDeal(
            *m_solver, request.difficulty, request.number, &m_cancelRunning);
        if (!numbered) {
            result.status = m_cancelRunning ? Answer::Status::Cancelled : Answer::Status::Failed;
            return result;
        }
        result.status = Answer::Status::Solved;
        result.position = numbered->position;
        for (int spot : numbered->moves)
            result.spots.push_back(std::int16_t(spot));
        return result;
    }
    const std::optional<solver::Deal> dealt = solver::randomDeal(
        *m_solver, request.band.shortest, request.band.longest, request.seed, &m_cancelRunning);
    if (!dealt) {
        result.status = m_cancelRunning ? Answer::Status::Cancelled : Answer::Status::Failed;
        return result;
    }
    result.status = Answer::Status::Solved;
    result.position = dealt->position;
    for (int spot : dealt->moves)
        result.spots.push_back(std::int16_t(spot));
    return result;
}

void SolverWorker::deliver(Answer answer)
{
    // The answer is moved into the queued call and emitted on the object's thread; the asker uses
    // its stamp to decide whether the answer is still wanted.
    QMetaObject::invokeMethod(
        this, [this, answer = std::move(answer)] { emit answered(answer); },
        Qt::QueuedConnection);
}
