// engine/session.h: one game in play: the position, its history, the mode of play, and
// what each command offers now. Plain C++, like the rules it drives.
#pragma once

#include "engine/board.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine {
// A piece slid from spot `from` into the blank on spot `to`.
struct Move {
    std::int16_t from = 0, to = 0;
    bool operator==(const Move &) const = default;
};

enum class Mode {
    Idle,         // waiting for the player; also before the first deal
    Loading,      // a saved game goes down piece by piece: no input counts
    PlayingBack,  // the game plays a solution out, one paced move at a time
    Locked,       // solved and acknowledged: nothing moves until the next deal
};

// What each command offers now. save and load are the File items as the board keeps
// them; the rest follow from the mode and the history.
struct Availability {
    bool save = false, load = false;
    bool undo = false, redo = false, hint = false, solve = false;
    bool operator==(const Availability &) const = default;
};

class Session
{
public:
    // The start-up board: every spot blank, no game, only Load offered.
    Session();

    const Board &board() const { return m_board; }
    Mode mode() const { return m_mode; }
    // True once a game has been dealt or loaded: before that no spot holds a piece.
    bool hasGame() const { return m_board.board_spots[kHub].piece != kNoPiece; }
    bool isSolved() const { return engine::isSolved(m_board); }
    Availability commands() const;

    // New Game: the fixed deal, unlocked, with a new history. dealPosition does the
    // same for any whole arrangement, with its shortest length when it is known.
    void newGame();
    void dealPosition(const Position &position, std::optional<int> shortest);

    // A click through the gate (Idle, unlocked, a spot that does not show the blank):
    // the moves made, in order, possibly none; nothing at all when the gate refuses,
    // since only a click past the gate is followed by the win test. Every move goes
    // into the history and clears what could be redone. Does not test for a solved
    // board.
    std::optional<std::vector<Move>> click(std::int16_t spot);

    // Take the last move back, or play again the move last taken back. Only while Idle.
    std::optional<Move> undo();
    std::optional<Move> redo();

    // The win sequence's end: the board locks and the File items grey out.
    void lockAfterWin();

    // A load. The window puts each piece down with a pause in between:
    //   beginLoad(values); for k in 0..15: placeLoaded(k); endLoad();
    // beginLoad keeps the values in each spot's loaded_piece and clears the board;
    // placeLoaded says whether spot k got a numbered piece, the ones that click.
    // endLoad starts a new history from the board as put down.
    void beginLoad(const Position &values);
    bool placeLoaded(int spot);
    void endLoad();
    // Load offers Save again in every case, even when no saved game was found.
    void offerSave() { m_board.saveEnabled = true; }

    // Playing a solution out. beginPlayback needs Idle, a game and an unsolved board;
    // playBack moves the piece on spot into the blank beside it (nothing when it has
    // none), recorded as a click would be; stopPlayback returns to Idle.
    bool beginPlayback();
    std::optional<Move> playBack(std::int16_t spot);
    void stopPlayback();

    // The score: where the history started, the moves from there to the board as it
    // stands (taken-back moves no longer count), and how the player was helped.
    const Position &start() const { return m_start; }
    int movesFromStart() const { return int(m_done.size()); }
    std::optional<int> shortestFromStart() const { return m_shortest; }
    // Kept only when start is still where the history starts.
    void setShortestFromStart(const Position &start, int moves);
    int hintsShown() const { return m_hints; }
    void countHint() { ++m_hints; }
    bool playedBack() const { return m_playedBack; }

    // A solution being followed: spots to click in order, from position. Kept while
    // the moves made follow it; any other move drops it.
    void setPlan(const Position &position, std::vector<std::int16_t> spots);
    // The plan's next spot and the moves it has left, when it starts at the board as
    // it stands.
    std::optional<std::int16_t> plannedSpot() const;
    int planLeft() const;

private:
    void startHistory(std::optional<int> shortest);
    Move slide(std::int16_t from, std::int16_t to);
    void record(const Position &before, const Move &move);

    Board m_board;
    Mode m_mode = Mode::Idle;
    std::vector<Move> m_done, m_undone;
    Position m_start{};
    std::optional<int> m_shortest;
    int m_hints = 0;
    bool m_playedBack = false;
    Position m_planFrom{};
    std::vector<std::int16_t> m_plan;
    std::size_t m_planNext = 0;
};
} // namespace engine
