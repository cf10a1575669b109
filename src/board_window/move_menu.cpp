// board_window/move_menu.cpp: the board window's help for the player: Undo and Redo, the
// hint, the solution played out, random deals, the solver's thread behind them, and the
// score line of the win window.
#include "board_window/frm_brd.h"

#include "board_window/board_keys.h"
#include "board_window/board_overlay.h"
#include "module1/module1.h"
#include "platform/services.h"
#include "solver/solver.h"

#include <QApplication>
#include <QKeyEvent>
#include <QProgressDialog>

#include <random>

namespace {
const QString kGameTitle = QStringLiteral("Tremik Puzzle");
} // namespace

QString frm_brd::scoreLine() const
{
    const std::optional<int> shortest = m_session.shortestFromStart();
    QString line;
    if (m_session.playedBack()) {
        line = tr("Solved by the game.");
    } else {
        const int moves = m_session.movesFromStart();
        const int hints = m_session.hintsShown();
        line = moves == 1 ? tr("Solved in 1 move") : tr("Solved in %1 moves").arg(moves);
        if (hints > 0)
            line += hints == 1 ? tr(", with 1 hint") : tr(", with %1 hints").arg(hints);
        line += QLatin1Char('.');
    }
    if (shortest) {
        line += QLatin1Char(' ');
        line += *shortest == 1 ? tr("The shortest solution takes 1.")
                               : tr("The shortest solution takes %1.").arg(*shortest);
    }
    return line;
}

void frm_brd::mnu_random_Click(Difficulty difficulty)
{
    stopPlayback();
    if (m_session.mode() == engine::Mode::Loading)
        return;
    // Bands of the shortest solution's length; Hard is any uniformly random position,
    // which lies beyond 80 moves but for a vanishing few.
    SolverWorker::Band band;
    switch (difficulty) {
    case Difficulty::Easy: band = {20, 39}; break;
    case Difficulty::Medium: band = {40, 79}; break;
    case Difficulty::Hard: band = {80, -1}; break;
    }
    std::random_device system;
    const std::uint64_t seed = (std::uint64_t(system()) << 32) ^ system();
    worker().cancel(SolverWorker::Purpose::Deal);
    m_dealStamp = worker().deal(band, seed);
}

void frm_brd::measureStart()
{
    // The score's shortest length for a loaded game, found in the background, but only
    // where the tables need no build: a score is not worth seconds of work.
    const bool atHand = m_worker ? m_worker->tablesAtHand()
                                 : solver::tablesCached(solver::defaultCacheDir());
    if (atHand)
        worker().search(SolverWorker::Purpose::Score, m_session.start(), false,
                        std::chrono::milliseconds(kSearchLimitMs));
}

void frm_brd::mnu_undo_Click()
{
    stopPlayback();
    showHistoryMove(m_session.undo());
}

void frm_brd::mnu_redo_Click()
{
    stopPlayback();
    showHistoryMove(m_session.redo());
}

void frm_brd::showHistoryMove(std::optional<engine::Move> move)
{
    if (!move)
        return;
    showMoves({*move});
    // Undo and Redo are moves like a click: one that reaches the solved board wins (for
    // Undo, taken back onto a board that was loaded solved).
    GameWin();
}

SolverWorker &frm_brd::worker()
{
    if (!m_worker) {
        m_worker = std::make_unique<SolverWorker>(solver::defaultCacheDir());
        connect(m_worker.get(), &SolverWorker::answered, this, &frm_brd::onAnswer);
        connect(m_worker.get(), &SolverWorker::building, this, &frm_brd::onBuilding);
        connect(m_worker.get(), &SolverWorker::buildEnded, this, &frm_brd::onBuildEnded);
    }
    return *m_worker;
}

void frm_brd::mnu_hint_Click()
{
    stopPlayback();
    if (!m_session.commands().hint)
        return;
    // Following a hint is instant: the solution found last time still holds.
    if (m_session.plannedSpot())
        showHint();
    else
        askSolver(Waiting::Hint);
}

void frm_brd::mnu_solve_Click()
{
    stopPlayback();
    if (!m_session.commands().solve)
        return;
    if (m_session.plannedSpot())
        startPlayback();
    else
        askSolver(Waiting::Solve);
}

void frm_brd::askSolver(Waiting what)
{
    const auto purpose = what == Waiting::Hint ? SolverWorker::Purpose::Hint
                                               : SolverWorker::Purpose::Solve;
    m_waiting = what;
    worker().cancel(purpose);
    worker().search(purpose, engine::positionOf(m_session.board()), true,
                    std::chrono::milliseconds(kSearchLimitMs));
}

void frm_brd::onAnswer(const SolverWorker::Answer &answer)
{
    using Status = SolverWorker::Answer::Status;
    if (answer.purpose == SolverWorker::Purpose::Deal) {
        if (answer.stamp != m_dealStamp || answer.status != Status::Solved
            || m_session.mode() == engine::Mode::Loading)
            return;
        m_dealStamp = 0;
        // A deal found by a search comes with its shortest solution; one placed in its
        // band by the bound alone is measured in the background.
        const bool measured = !answer.spots.empty();
        dealGame(answer.position,
                 measured ? std::optional<int>(int(answer.spots.size())) : std::nullopt);
        if (measured)
            m_session.setPlan(answer.position, answer.spots);
        emit randomDealt();
        return;
    }
    if (answer.purpose == SolverWorker::Purpose::Score) {
        if (answer.status == Status::Solved)
            m_session.setShortestFromStart(answer.position, int(answer.spots.size()));
        return;
    }
    const bool hint = answer.purpose == SolverWorker::Purpose::Hint;
    const Waiting wanted = hint ? Waiting::Hint : Waiting::Solve;
    // An answer for a board that has changed since, or that nobody waits for any more,
    // is dropped.
    if (m_waiting != wanted || m_session.mode() != engine::Mode::Idle
        || answer.position != engine::positionOf(m_session.board()))
        return;
    m_waiting = Waiting::Nothing;
    if (answer.status == Status::Cancelled)
        return;
    if (answer.status == Status::Failed) {
        platform::boxes().show(this, tr("No hint could be found for this position."),
                               kGameTitle, platform::Icon::Exclamation);
        return;
    }
    m_session.setPlan(answer.position, answer.spots);
    if (hint)
        showHint();
    else
        startPlayback();
}

void frm_brd::showHint()
{
    const std::optional<std::int16_t> spot = m_session.plannedSpot();
    if (!spot)
        return;
    m_session.countHint();
    const std::int16_t piece = m_session.board().board_spots[*spot].piece;
    const QString words = tr("Move piece %1 (%2 to go)").arg(piece).arg(m_session.planLeft());
    m_overlay->markHint(*spot);
    m_overlay->setCaption(words);
    emit hintShown(words);
}

void frm_brd::clearHint()
{
    const bool shown = !m_overlay->caption().isEmpty();
    m_overlay->markHint(BoardOverlay::kNoSpot);
    m_overlay->setCaption(QString());
    if (shown)
        emit hintShown(QString());
}

void frm_brd::startPlayback()
{
    if (!m_session.beginPlayback())
        return;
    clearHint();
    showMenuStates();
    m_playback.start();
}

void frm_brd::playNextMove()
{
    const std::optional<std::int16_t> spot = m_session.plannedSpot();
    const std::optional<engine::Move> move = spot ? m_session.playBack(*spot) : std::nullopt;
    if (!move) {
        stopPlayback();
        return;
    }
    showMoves({*move});
    if (!m_session.isSolved())
        return;
    m_playback.stop();
    m_session.stopPlayback();
    showMenuStates();
    GameWin();
}

bool frm_brd::stopPlayback()
{
    if (m_session.mode() != engine::Mode::PlayingBack)
        return false;
    m_playback.stop();
    m_session.stopPlayback();
    showMenuStates();
    return true;
}

void frm_brd::onBuilding(int done, int total)
{
    if (!m_progress) {
        m_progress = new QProgressDialog(tr("Preparing the solver's tables..."), tr("Cancel"),
                                         0, total, this);
        m_progress->setWindowTitle(kGameTitle);
        m_progress->setWindowModality(Qt::WindowModal);
        m_progress->setMinimumDuration(0);
        m_progress->setAutoReset(false);
        m_progress->setAutoClose(false);
        connect(m_progress, &QProgressDialog::canceled, this, [this] {
            m_waiting = Waiting::Nothing;
            if (m_worker)
                m_worker->cancelBuild();
        });
    }
    m_progress->setMaximum(total);
    m_progress->setValue(done);
}

void frm_brd::onBuildEnded()
{
    if (!m_progress)
        return;
    m_progress->deleteLater();
    m_progress = nullptr;
}

bool frm_brd::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonRelease && m_swallowRelease) {
        m_swallowRelease = false;
        return true;
    }
    if (m_session.mode() != engine::Mode::PlayingBack)
        return false;
    if (type == QEvent::KeyPress) {
        stopPlayback();
        // A board key that stops a playback does nothing more, as a press on the board.
        return watched == centralWidget()
               && BoardKeys::isBoardKey(*static_cast<QKeyEvent *>(event));
    }
    if (type == QEvent::MouseButtonPress) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && (widget == centralWidget() || centralWidget()->isAncestorOf(widget))) {
            stopPlayback();
            m_swallowRelease = true;
            return true;
        }
    }
    return false;
}
