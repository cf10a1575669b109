// board_window/move_commands.cpp: Undo, Redo, the hint, Solve, random deals and the score.
#include "board_window/move_commands.h"

#include "board_window/board_keys.h"
#include "board_window/game_names.h"
#include "board_window/pacer.h"
#include "board_window/session_signals.h"
#include "layouts/board_layout.h"
#include "platform/services.h"
#include "solver/solver.h"

#include <QApplication>
#include <QKeyEvent>
#include <QProgressDialog>

#include <random>

namespace {
SolverWorker::Purpose purposeOf(engine::Request request)
{
    return request == engine::Request::Hint ? SolverWorker::Purpose::Hint
                                            : SolverWorker::Purpose::Solve;
}
} // namespace

MoveCommands::MoveCommands(engine::Session &session, SessionSignals &sessionSignals,
                           QWidget *window, QWidget *board, std::function<void()> winTest)
    : QObject(window), m_session(session), m_window(window), m_board(board),
      m_winTest(std::move(winTest)),
      m_beat(new Beat(std::chrono::milliseconds(kPlaybackMs), this))
{
    connect(m_beat, &Beat::tick, this, &MoveCommands::playNextMove);
    m_hintLife.setSingleShot(true);
    m_hintLife.setInterval(kHintMs);
    connect(&m_hintLife, &QTimer::timeout, this, [this] { m_session.clearHint(); });
    connect(&sessionSignals, &SessionSignals::changed, this, &MoveCommands::onChanged);
    m_seenGeneration = m_session.generation();
    m_seenGame = m_session.gameNumber();
    // Any key or press on the board stops a solution being played out.
    qApp->installEventFilter(this);
}

// Out of line: the worker stops its thread here.
MoveCommands::~MoveCommands() = default;

QString MoveCommands::hintWords(const engine::Session &session)
{
    const std::optional<std::int16_t> spot = session.hintSpot();
    if (!spot)
        return QString();
    const std::int16_t piece = session.board().board_spots[*spot].piece;
    return tr("Move piece %1 (%2 to go)").arg(piece).arg(session.planLeft());
}

QString MoveCommands::scoreLine(const engine::Session &session)
{
    QString line = withoutName(session);
    const QString name = game_names::dealName(session.origin());
    if (name.isEmpty() || line.isEmpty())
        return line;
    // "Medium deal 48213: solved in 52 moves." The line's own first letter goes to lower
    // case after the name.
    line[0] = line[0].toLower();
    return tr("%1: %2", "a numbered deal's name, then the score line").arg(name, line);
}

QString MoveCommands::withoutName(const engine::Session &session)
{
    const std::optional<int> shortest = session.shortestFromStart();
    QString line;
    if (session.lastMovePlayedBack()) {
        line = tr("The game played the solution out.");
        if (shortest) {
            line += QLatin1Char(' ');
            line += *shortest == 1 ? tr("The shortest takes 1.")
                                   : tr("The shortest takes %n.", nullptr, *shortest);
        }
        return line;
    }
    if (session.playedBack()) {
        line = tr("Solved by the game.");
    } else {
        const int moves = session.movesFromStart();
        const int hints = session.hintsShown();
        if (hints == 0) {
            line = moves == 1 ? tr("Solved in 1 move.") : tr("Solved in %n moves.", nullptr, moves);
        } else {
            const QString hinted = hints == 1 ? tr("1 hint") : tr("%n hints", nullptr, hints);
            line = (moves == 1 ? tr("Solved in 1 move, with %1.")
                               : tr("Solved in %n moves, with %1.", nullptr, moves))
                       .arg(hinted);
        }
    }
    if (shortest) {
        line += QLatin1Char(' ');
        line += *shortest == 1 ? tr("The shortest solution takes 1.")
                               : tr("The shortest solution takes %n.", nullptr, *shortest);
    }
    return line;
}

SolverWorker &MoveCommands::ensureWorker()
{
    if (!m_worker) {
        m_worker = std::make_unique<SolverWorker>(solver::defaultCacheDir());
        connect(m_worker.get(), &SolverWorker::answered, this, &MoveCommands::onAnswer);
        connect(m_worker.get(), &SolverWorker::building, this, &MoveCommands::onBuilding);
        connect(m_worker.get(), &SolverWorker::buildEnded, this, &MoveCommands::onBuildEnded);
    }
    return *m_worker;
}

void MoveCommands::onChanged()
{
    // Searches for a board that has changed have nothing more to say: stop them, so that
    // the thread is free for the next. Their answers would be dropped anyway.
    if (m_session.generation() != m_seenGeneration) {
        m_seenGeneration = m_session.generation();
        if (m_worker) {
            m_worker->cancel(SolverWorker::Purpose::Hint);
            m_worker->cancel(SolverWorker::Purpose::Solve);
            m_worker->cancel(SolverWorker::Purpose::Deal);
        }
    }
    if (m_session.gameNumber() != m_seenGame) {
        m_seenGame = m_session.gameNumber();
        if (m_worker)
            m_worker->cancel(SolverWorker::Purpose::Score);
    }
    if (!m_session.hintSpot())
        m_hintLife.stop();
    measureDistance();
}

void MoveCommands::setDistanceWanted(bool wanted)
{
    m_distanceWanted = wanted;
    m_distanceAsked = 0;
    if (!wanted && m_worker)
        m_worker->cancel(SolverWorker::Purpose::Distance);
    measureDistance();
}

std::optional<int> MoveCommands::distance() const
{
    if (!m_session.hasGame())
        return std::nullopt;
    if (m_session.isSolved())
        return 0;
    if (m_session.plannedSpot())
        return m_session.planLeft();
    return std::nullopt;
}

void MoveCommands::measureDistance()
{
    // Once for each position, and only where it is not known already. It never builds
    // the tables, and the player's own requests go before it.
    if (!m_distanceWanted || m_distanceAsked == m_session.generation() || distance()
        || !m_session.isCurrent(m_session.generation()))
        return;
    m_distanceAsked = m_session.generation();
    SolverWorker &worker = ensureWorker();
    worker.cancel(SolverWorker::Purpose::Distance);
    worker.search(SolverWorker::Purpose::Distance, m_session.position(), false,
                  std::chrono::milliseconds(kSearchLimitMs), m_session.generation(),
                  knownShortest());
}

void MoveCommands::undo()
{
    if (!m_session.admit(engine::Input::Undo))
        return;
    // Undo and Redo are moves like a click: one that reaches the solved board wins (for
    // Undo, taken back onto a board that was loaded solved).
    if (m_session.undo())
        m_winTest();
}

void MoveCommands::redo()
{
    if (!m_session.admit(engine::Input::Redo))
        return;
    if (m_session.redo())
        m_winTest();
}

void MoveCommands::hint()
{
    if (!m_session.admit(engine::Input::Hint))
        return;
    // Following a hint is instant: the solution found last time still holds.
    if (m_session.plannedSpot())
        showHint();
    else
        ask(engine::Request::Hint);
}

void MoveCommands::solve()
{
    if (!m_session.admit(engine::Input::Solve))
        return;
    if (m_session.plannedSpot())
        startPlayback();
    else
        ask(engine::Request::Solve);
}

std::optional<int> MoveCommands::knownShortest() const
{
    // The game's first position has its shortest length from the deal or from the
    // background search; a search from there need not prove it again.
    if (m_session.position() == m_session.start())
        return m_session.shortestFromStart();
    return std::nullopt;
}

void MoveCommands::ask(engine::Request request)
{
    SolverWorker &worker = ensureWorker();
    worker.cancel(SolverWorker::Purpose::Hint);
    worker.cancel(SolverWorker::Purpose::Solve);
    const std::uint64_t askedAt = m_session.ask(request);
    worker.search(purposeOf(request), m_session.position(), true,
                  std::chrono::milliseconds(kSearchLimitMs), askedAt, knownShortest());
    emit spoken(tr("Thinking\u2026"));
}

void MoveCommands::randomDeal(Difficulty difficulty)
{
    if (!m_session.admit(engine::Input::Random))
        return;
    // Only the number is drawn at random: the deal is the number's, so that the player
    // can deal it again.
    std::random_device system;
    const std::uint32_t span = solver::kLastDealNumber - solver::kFirstDealNumber + 1;
    askDeal(difficulty, solver::kFirstDealNumber + std::uint32_t(system() % span));
}

void MoveCommands::dealNumber(Difficulty difficulty, std::uint32_t number)
{
    if (!m_session.admit(engine::Input::Number))
        return;
    if (number < solver::kFirstDealNumber || number > solver::kLastDealNumber)
        return;
    askDeal(difficulty, number);
}

void MoveCommands::askDeal(Difficulty difficulty, std::uint32_t number)
{
    SolverWorker &worker = ensureWorker();
    worker.cancel(SolverWorker::Purpose::Deal);
    m_dealAsked = {game_names::kindOf(difficulty), number};
    worker.dealNumber(difficulty, number, m_session.generation());
}

void MoveCommands::measureStart()
{
    // The solver's thread finds out whether the tables are at hand: the window's thread
    // never opens a table file.
    ensureWorker().search(SolverWorker::Purpose::Score, m_session.start(), false,
                          std::chrono::milliseconds(kSearchLimitMs), m_session.gameNumber());
}

void MoveCommands::onAnswer(const SolverWorker::Answer &answer)
{
    using Status = SolverWorker::Answer::Status;
    switch (answer.purpose) {
    case SolverWorker::Purpose::Deal: {
        if (answer.status != Status::Solved)
            return;
        // A deal found by a search comes with its shortest solution; one placed in its
        // band by the bound alone is measured in the background.
        const bool measured = !answer.spots.empty();
        const std::optional<int> shortest =
            measured ? std::optional<int>(int(answer.spots.size())) : std::nullopt;
        if (!m_session.takeDeal(answer.stamp, answer.position, shortest, m_dealAsked))
            return;
        if (measured)
            m_session.setPlan(answer.spots);
        else
            measureStart();
        emit randomDealt();
        return;
    }
    case SolverWorker::Purpose::Score:
        if (answer.status == Status::Solved)
            m_session.setShortestFromStart(answer.stamp, int(answer.spots.size()));
        return;
    case SolverWorker::Purpose::Distance:
        // The solution found is the plan from here on: the distance, and the next hint.
        if (answer.status == Status::Solved && m_session.isCurrent(answer.stamp)
            && !m_session.plannedSpot())
            m_session.setPlan(answer.spots);
        return;
    case SolverWorker::Purpose::Hint:
    case SolverWorker::Purpose::Solve:
        break;
    }
    const bool forHint = answer.purpose == SolverWorker::Purpose::Hint;
    const engine::Request request = forHint ? engine::Request::Hint : engine::Request::Solve;
    // An answer for a board that has changed since, or that nobody waits for any more,
    // is dropped.
    if (!m_session.takeAnswer(request, answer.stamp))
        return;
    if (answer.status == Status::Cancelled)
        return;
    if (answer.status == Status::Failed) {
        platform::boxes().show(m_window,
                               forHint ? tr("No hint could be found for this position.")
                                       : tr("No solution could be found for this position."),
                               layouts::gameTitle(), platform::Icon::Exclamation);
        return;
    }
    m_session.setPlan(answer.spots);
    if (forHint)
        showHint();
    else
        startPlayback();
}

void MoveCommands::showHint()
{
    if (!m_session.showHint())
        return;
    m_hintLife.start();
    emit hintShown(hintWords(m_session));
}

void MoveCommands::startPlayback()
{
    if (!m_session.beginPlayback())
        return;
    m_beat->start();
    emit playbackStarted();
}

void MoveCommands::playNextMove()
{
    if (!m_session.playNext()) {
        m_beat->stop();
        return;
    }
    if (!m_session.isSolved())
        return;
    m_beat->stop();
    m_winTest();
}

void MoveCommands::onBuilding(int done, int total)
{
    if (!m_progress) {
        m_progress = new QProgressDialog(tr("Getting hints ready\u2026"), tr("Cancel"),
                                         0, total, m_window);
        m_progress->setWindowTitle(layouts::gameTitle());
        // Not modal: Exit and the close box end the program at any time, also while the
        // tables are built. The board goes on taking moves meanwhile, and an answer for a
        // board that has changed is dropped.
        m_progress->setWindowModality(Qt::NonModal);
        m_progress->setMinimumDuration(0);
        m_progress->setAutoReset(false);
        m_progress->setAutoClose(false);
        connect(m_progress, &QProgressDialog::canceled, this, [this] {
            m_session.stopWaiting();
            if (m_worker)
                m_worker->cancelBuild();
        });
    }
    m_progress->setMaximum(total);
    m_progress->setValue(done);
}

void MoveCommands::onBuildEnded()
{
    if (!m_progress)
        return;
    m_progress->deleteLater();
    m_progress = nullptr;
}

bool MoveCommands::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonRelease && m_swallowRelease) {
        m_swallowRelease = false;
        return true;
    }
    if (type == QEvent::KeyPress) {
        if (!m_session.stopPlayback())
            return false;
        m_beat->stop();
        // A board key that stops a playback does nothing more, as a press on the board.
        return watched == m_board && BoardKeys::isBoardKey(*static_cast<QKeyEvent *>(event));
    }
    if (type == QEvent::MouseButtonPress) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget || (widget != m_board && !m_board->isAncestorOf(widget)))
            return false;
        if (!m_session.stopPlayback())
            return false;
        m_beat->stop();
        m_swallowRelease = true;
        return true;
    }
    return false;
}
