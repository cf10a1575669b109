// board_window/results_keeper.h: counts each win in the best results and says how it
// compares, for the win window's score line. Times each game from its first move.
#pragma once

#include "engine/session.h"
#include "results/results_file.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <optional>

class SessionSignals;

class ResultsKeeper final : public QObject
{
    Q_OBJECT
public:
    ResultsKeeper(const engine::Session &session, SessionSignals &sessionSignals,
                  QObject *parent);

    // results.conf in the player's data folder, asked afresh each time.
    static QString path();
    // The group a game's wins go to; nothing for a position dealt by the program itself.
    static std::optional<results::Kind> kindOf(const engine::Origin &origin);

    // Counts the won game as the session holds it, and returns what the score line adds:
    // " A new best!", " Your best: N moves.", " (results could not be saved)", or nothing.
    // Call once a win, before the win window comes.
    QString recordWin();

private:
    void onMoved();

    const engine::Session &m_session;
    QElapsedTimer m_clock;        // since the timed game's first move
    std::uint64_t m_timedGame = 0;  // the session's gameNumber() of that game
};
