// board_window/board_keys.h: playing from the keyboard: the cursor and its arrow-key map,
// typed piece numbers, the cue for a piece that cannot move, and what screen readers read
// of the spots and the board.
#pragma once

#include "engine/session.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>

class Announcer;
class BoardOverlay;
class BoardView;
class QKeyEvent;
class SpotImage;

class BoardKeys final : public QObject
{
    Q_OBJECT
public:
    enum class Arrow { Up, Down, Left, Right };
    static constexpr int kEntryMs = 2000;  // typed digits are dropped after this pause

    // The spot the cursor goes to from spot with arrow; spot itself where the board
    // has nothing further that way. Left and Right go round the ring (Right clockwise);
    // Up and Down go to the next spot above or below on the drawing.
    static int nextSpot(int spot, Arrow arrow);
    // The keys the board keeps for itself: arrows, digits, Space, Enter, Escape and the
    // full stop, with no Ctrl, Alt or Meta (so H and Ctrl+Z stay the Move menu's).
    static bool isBoardKey(const QKeyEvent &event);

    using Click = std::function<void(std::int16_t)>;
    // Watches the board's keys and focus, and the spots' "Move" actions, each of which
    // asks the session's gate once. click is the window's click path past that gate;
    // every key that acts on a spot goes through it. What is said goes through announcer.
    BoardKeys(BoardView *board, BoardOverlay *overlay,
              const std::array<SpotImage *, engine::kSpots> &spots,
              engine::Session &session, Announcer &announcer, Click click);

    // Acts on spot exactly as a click would, with one addition for keyboard and screen
    // reader players: a piece that the gate lets through but that has no blank beside it
    // shakes the cursor's ring and says "piece N cannot move". The cursor goes to spot and
    // stays; when that moves the focus, the screen reader reads the move (said by the
    // announcer from the session) with the spot, once.
    void actOn(std::int16_t spot);

    // After the board has changed: each spot's name and "can move" description, the
    // board's one-line description (the announcer's kept line instead, on the object it
    // is kept on), and a focus event for the cursor's spot when a name changed and the
    // board has the focus, so a screen reader reads the new state.
    void refresh();

    QString entry() const;  // the digits typed so far
    // How long typed digits wait for the next digit or Enter; kEntryMs unless a test sets it.
    void setEntryPause(std::chrono::milliseconds pause) { m_entryTimer.setInterval(pause); }
    int cursorSpot() const;

private:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool keyPressed(const QKeyEvent &event);
    void placeCursor(int spot);
    // Sends the cursor's spot's focus event; false when there is none to send.
    bool focusCursor();
    void focusBack();
    void setEntry(const QString &digits);
    void typeDigit(int digit);
    void enterEntry();
    int startSpot() const;

    BoardView *m_board;
    BoardOverlay *m_overlay;
    std::array<SpotImage *, engine::kSpots> m_spots;
    engine::Session &m_session;
    Announcer &m_announcer;
    Click m_click;
    QTimer m_entryTimer;
};
