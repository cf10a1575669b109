// board_window/solver_worker.cpp: the solver's thread, its queue and its answers.
#include "board_window/solver_worker.h"

#include "solver/random_deal.h"
#include "solver/solver.h"

#include <QMetaObject>

#include <algorithm>

#include <sys/resource.h>
#include <unistd.h>

SolverWorker::SolverWorker(std::filesystem::path cacheDir, QObject *parent)
    : QObject(parent), m_cacheDir(std::move(cacheDir))
{
    // The thread starts with the object and runs run() until the destructor stops it and joins it.
    m_thread = std::thread([this] { run(); });
}

SolverWorker::~SolverWorker()
{
    {
        // Under the lock, stopping is set and waiting requests are dropped, so run returns at its
        // next wake instead of taking more work.
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_queue.clear();
    }
    // These flags make a search or table build under way give up, so join does not wait for it to
    // end; its answer is then dropped because m_stopping is set.
    m_cancelRunning = true;
    m_cancelBuild = true;
    m_wake.notify_all();
    m_thread.join();
}

std::uint64_t SolverWorker::search(Purpose purpose, const engine::Position &position,
                                   bool mayBuild, std::chrono::milliseconds limit)
{
    Request request;
    request.purpose = purpose;
    request.position = position;
    request.mayBuild = mayBuild;
    request.limit = limit;
    std::lock_guard lock(m_mutex);
    // Each request, search or deal, gets the next stamp, so a caller can tell its latest request's
    // answer from older ones.
    request.stamp = m_nextStamp++;
    // The player's requests go before a score, which can wait.
    if (purpose == Purpose::Score)
        m_queue.push_back(request);
    else
        m_queue.push_front(request);
    m_wake.notify_all();
    return request.stamp;
}

std::uint64_t SolverWorker::deal(Band band, std::uint64_t seed)
{
    Request request;
    request.purpose = Purpose::Deal;
    request.band = band;
    request.seed = seed;
    request.mayBuild = true;
    std::lock_guard lock(m_mutex);
    request.stamp = m_nextStamp++;
    m_queue.push_front(request);
    m_wake.notify_all();
    return request.stamp;
}

void SolverWorker::cancel(Purpose purpose)
{
    std::lock_guard lock(m_mutex);
    // Waiting requests of the purpose are erased; one already running gets the shared cancel flag,
    // which the search watches, and run then drops its answer.
    std::erase_if(m_queue, [purpose](const Request &r) { return r.purpose == purpose; });
    if (m_running && m_running->purpose == purpose)
        m_cancelRunning = true;
}

void SolverWorker::cancelBuild()
{
    m_cancelBuild = true;
}

bool SolverWorker::tablesAtHand() const
{
    // m_solverReady lets a caller learn that the solver exists without touching m_solver;
    // otherwise it checks whether the tables are cached on disk.
    return m_solverReady || (!m_cacheDir.empty() && solver::tablesCached(m_cacheDir));
}

bool SolverWorker::idle() const
{
    std::lock_guard lock(m_mutex);
    return m_queue.empty() && !m_running;
}

void SolverWorker::run()
{
    // The window's thread goes first whenever both want the processor, so that a long
    // search never makes the board stutter. (On Linux a thread has a nice value of its own.)
    setpriority(PRIO_PROCESS, gettid(), 5);
    for (;;) {
        Request request;
        {
            std::unique_lock lock(m_mutex);
            // Sleeps until a request comes or stopping is asked; stopping wins over any requests
            // still queued.
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            if (m_stopping)
                return;
            request = m_queue.front();
            m_queue.pop_front();
            // m_running lets cancel see what runs now, and clearing the flag keeps an earlier
            // cancel from hitting this request.
            m_running = request;
            m_cancelRunning = false;
        }
        Answer result = answer(request);
        bool dropped = false;
        {
            std::lock_guard lock(m_mutex);
            // An answer is dropped, whatever its status, when stopping or a cancel came while it
            // was worked out.
            dropped = m_stopping || m_cancelRunning;
            m_running.reset();
        }
        if (!dropped)
            deliver(std::move(result));
    }
}

bool SolverWorker::ensureSolver(bool mayBuild)
{
    if (m_solver)
        return true;
    // A request that may not build gets a solver only when the tables are already cached;
    // otherwise answer reports it as Cancelled.
    if (!mayBuild && (m_cacheDir.empty() || !solver::tablesCached(m_cacheDir)))
        return false;
    // Clears a Cancel from an earlier build, so it does not stop this one.
    m_cancelBuild = false;
    bool built = false;
    // The progress callback runs on the worker thread, so progress is posted to this object's
    // thread; returning false stops the build on Cancel or on a cancelled request.
    m_solver = solver::Solver::create(m_cacheDir, [this, &built](int done, int total) {
        built = true;
        QMetaObject::invokeMethod(this, [this, done, total] { emit building(done, total); },
                                  Qt::QueuedConnection);
        return !m_cancelBuild && !m_cancelRunning;
    });
    // buildEnded follows only a build that reported progress at least once.
    if (built)
        QMetaObject::invokeMethod(this, [this] { emit buildEnded(); }, Qt::QueuedConnection);
    // A null solver leaves m_solverReady false, and the next request tries to create one again.
    m_solverReady = m_solver != nullptr;
    return m_solverReady;
}

SolverWorker::Answer SolverWorker::answer(const Request &request)
{
    Answer result;
    result.stamp = request.stamp;
    result.purpose = request.purpose;
    result.position = request.position;
    // The default status is Cancelled, so a request that gets no solver is reported as Cancelled,
    // not as Failed.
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
    // The deadline is the limit from now, for example 30000 ms for the player's searches.
    const auto deadline = solver::Clock::now() + request.limit;
    const solver::Result found = m_solver->solve(request.position, deadline, &m_cancelRunning);
    if (found.status == solver::Result::Status::Solved) {
        result.status = Answer::Status::Solved;
        for (int spot : found.moves)
            result.spots.push_back(std::int16_t(spot));
    } else {
        // An unsolved search is Cancelled when the flag was set, and Failed otherwise, for example
        // on a deadline.
        result.status = m_cancelRunning ? Answer::Status::Cancelled : Answer::Status::Failed;
    }
    return result;
}

SolverWorker::Answer SolverWorker::dealAnswer(const Request &request)
{
    Answer result;
    result.stamp = request.stamp;
    result.purpose = request.purpose;
    // The band's bounds go to the deal search as they are, Hard's longest of -1 included.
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
    // The answer is moved into the lambda, and the queued call emits answered on the thread this
    // object belongs to, not on the worker thread.
    QMetaObject::invokeMethod(
        this, [this, answer = std::move(answer)] { emit answered(answer); },
        Qt::QueuedConnection);
}
