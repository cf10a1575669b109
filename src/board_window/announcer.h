// board_window/announcer.h: the board's one voice for screen readers. Every line a player
// should hear (a move by any means, a piece that cannot move, the hint, Thinking, Solve's
// progress, a load's end) goes through it.
#pragma once

#include "engine/session.h"

#include <QObject>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>

class BoardView;
class SessionSignals;
class SpotImage;

// The hidden child of the board that screen readers hear. Orca 43 says nothing when the
// name or description of the focused widget changes under Qt 6.4, but it does speak a
// widget of the Notification role as it is shown, by its name. So each line renames it
// while hidden and shows it again.
class Announcement final : public QWidget
{
    Q_OBJECT
public:
    explicit Announcement(QWidget *board);
    void announce(const QString &line);
};

class Announcer final : public QObject
{
    Q_OBJECT
public:
    // Speaks for board, whose spots are spots, about session: each piece that slides (from
    // sessionSignals' moved), and what the window tells it of below.
    Announcer(BoardView *board, const std::array<SpotImage *, engine::kSpots> &spots,
              const engine::Session &session, SessionSignals &sessionSignals);

    // Says line once: through the announcement, or, while a focus event that will be read
    // is on its way (see beginFocusRead), as the description it reads. Either way the line
    // is kept as the description of the object the screen reader is on (the cursor's spot,
    // else the board), for Where Am I, until the position changes or the cursor moves on.
    // An empty line says nothing.
    void say(const QString &line);

    // "Solving: 81 moves. Press any key to stop"; then every tenth move it plays is counted.
    void playbackStarted();
    // "Saved game loaded. Blank on spot 1", once the last piece is down.
    void loadEnded();

    // The line kept, while it still holds; empty otherwise.
    QString keptLine() const;
    // The cursor's spot, or kNoSpot for the board itself: where the kept line is kept.
    int keptOn() const { return m_keptOn; }

    // A focus event for the cursor's spot has just been sent, or is about to be: the screen
    // reader reads that spot with its description, so lines said until endFocusRead ride on
    // it instead of the announcement, and are said once. endFocusRead(false) says them
    // after all, for a focus event that was never sent.
    void beginFocusRead() { m_focusRead = true; }
    void endFocusRead(bool read);
    // Before a focus event that carries no new line: a kept line already heard is dropped,
    // so that reading the spot again does not repeat it.
    void forgetHeardLine();

    // "piece 14 moved to spot 15", "Undo: piece 14 back to spot 14", "Redo: piece 14 to
    // spot 15", for a move just made on session's board; empty for a move the game plays
    // out and for the blank (the second slide on a board with two blanks).
    static QString moveLine(const engine::Session &session, const engine::Move &move);

    Announcement *announcement() const { return m_announcement; }

private:
    void onMoved(const engine::Move &move);
    // Says line as say() does, but leaves the description to the next refresh.
    void keep(const QString &line);

    BoardView *m_board;
    std::array<SpotImage *, engine::kSpots> m_spots;
    const engine::Session &m_session;
    Announcement *m_announcement;
    int m_played = 0;  // moves played out since Solve started

    QString m_line;                // the last line said
    std::uint64_t m_saidAt = 0;    // the session's generation then
    int m_keptOn = -1;             // the cursor's spot then
    bool m_heard = true;           // said already, not waiting for a focus event
    bool m_focusRead = false;
};
