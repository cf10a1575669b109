// board_window/results_keeper.cpp: from a won session to a win in results.conf.
#include "board_window/results_keeper.h"

#include "board_window/session_signals.h"
#include "platform/file_locations.h"

ResultsKeeper::ResultsKeeper(const engine::Session &session, SessionSignals &sessionSignals,
                             QObject *parent)
    : QObject(parent), m_session(session)
{
    // Each move the session reports may start the clock for a new game.
    connect(&sessionSignals, &SessionSignals::moved, this, &ResultsKeeper::onMoved);
}

QString ResultsKeeper::path()
{
    // The data folder is asked for on each call, so the path follows it.
    return platform::dataFolder() + QStringLiteral("/results.conf");
}

std::optional<results::Kind> ResultsKeeper::kindOf(const engine::Origin &origin)
{
    switch (origin.kind) {
    case engine::GameKind::Deal: return results::Kind::Deal;
    case engine::GameKind::Easy: return results::Kind::Easy;
    case engine::GameKind::Medium: return results::Kind::Medium;
    case engine::GameKind::Hard: return results::Kind::Hard;
    case engine::GameKind::Loaded: return results::Kind::Loaded;
    // A game of kind None is given no group, so recordWin saves nothing for it.
    case engine::GameKind::None: break;
    }
    return std::nullopt;
}

void ResultsKeeper::onMoved()
{
    // The first move of each game starts its clock; Restart and Undo leave it running.
    if (m_session.gameNumber() == m_timedGame)
        return;
    // A game number that differs from the one timed restarts the clock; later moves of the same
    // game leave it running.
    m_timedGame = m_session.gameNumber();
    m_clock.start();
}

QString ResultsKeeper::recordWin()
{
    const std::optional<results::Kind> kind = kindOf(m_session.origin());
    if (!kind)
        return QString();
    results::Win win;
    win.kind = *kind;
    win.moves = m_session.movesFromStart();
    // A shortest length that is not known is recorded as 0.
    win.par = m_session.shortestFromStart().value_or(0);
    win.hints = m_session.hintsShown();
    win.lastByGame = m_session.lastMovePlayedBack();
    win.helped = m_session.playedBack();
    // Time is given only when the clock belongs to this game, rounded to the nearest second: 12499
    // ms gives 12 and 12500 ms gives 13.
    if (m_timedGame == m_session.gameNumber() && m_clock.isValid())
        win.seconds = int((m_clock.elapsed() + 500) / 1000);
    const results::RecordOutcome outcome = results::recordWin(path(), win);
    // A failed save is reported ahead of any best.
    if (!outcome.saved)
        return tr(" (results could not be saved)");
    if (outcome.newBest)
        return tr(" A new best!");
    // A best of exactly 1 gets its own wording; other counts go through the plural form %n.
    if (outcome.tally.hasBest())
        return outcome.tally.bestMoves == 1 ? tr(" Your best: 1 move.")
                                             : tr(" Your best: %n moves.", nullptr,
                                                  outcome.tally.bestMoves);
    return QString();
}
