// engine/session.h: one game in play, and the one place that decides what may happen now:
// the position and its history, the mode of play, the lock, the File items, the plan a hint
// follows, the score, and which answers from the solver are still wanted. Plain C++, like
// the rules it drives; the windows ask it and draw what it holds.
#pragma once

#include "engine/board.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {
// Why a piece slid: the player's click (or key, or screen reader's action), Undo, Redo,
// or the game playing a solution out.
enum class MoveCause { Play, Undo, Redo, Playback };

// A piece slid from spot `from` into the blank on spot `to`.
struct Move {
    std::int16_t from = 0, to = 0;
    MoveCause cause = MoveCause::Play;
    // The same slide is the same move, whatever made it.
    bool operator==(const Move &other) const { return from == other.from && to == other.to; }
};

enum class Mode {
    Idle,         // waiting for the player; also before the first deal and once locked
    Loading,      // a saved game goes down piece by piece: nothing but Exit counts
    PlayingBack,  // the game plays a solution out, one paced move at a time
};

// Everything the player can ask for: the board's own inputs and every menu command.
enum class Input {
    BoardClick,        // a click on a spot
    BoardKey,          // an arrow, a digit, Space, Enter or Escape on the board
    ScreenReaderMove,  // a screen reader's Move action on a spot
    New, Random, Save, Load, Exit, Undo, Redo, Hint, Solve, Rules, About,
    Restart,  // every move of the game taken back at once
    Number,   // File > New Game by Number
    Results,  // File > Best Results
};

// What each command offers now, as the menus show it.
struct Availability {
    bool newGame = false, random = false, save = false, load = false, exit = false;
    bool undo = false, redo = false, hint = false, solve = false;
    bool rules = false, about = false;
    bool restart = false, number = false, results = false;
    bool operator==(const Availability &) const = default;
};

// Where a game came from, for the score line and the best results. Random deals are dealt
// by number; a loaded game has none.
enum class GameKind {
    None,    // before the first deal, or a position dealt by the program itself
    Deal,    // New Game's fixed deal
    Easy, Medium, Hard,
    Loaded,  // a saved game
};
struct Origin {
    GameKind kind = GameKind::None;
    std::uint32_t number = 0;  // 1..999999 for Easy, Medium and Hard; 0 otherwise
    bool operator==(const Origin &) const = default;
};

// What the player waits on from the solver: nothing, a hint, or a solution for Solve.
enum class Request { None, Hint, Solve };

// Told of every change, so that the windows redraw from the session rather than after
// each command by hand.
class SessionListener
{
public:
    virtual ~SessionListener() = default;
    // Each piece that slid, in order, before onChanged() for the same step.
    virtual void onMoved(const Move &move) = 0;
    // After every change of anything the session holds.
    virtual void onChanged() = 0;
};

class Session
{
public:
    // The start-up board: every spot blank, no game, only Load offered, unlocked.
    Session();

    void setListener(SessionListener *listener) { m_listener = listener; }

    const Board &board() const { return m_board; }
    Position position() const { return positionOf(m_board); }
    Mode mode() const { return m_mode; }
    // -1 once a won board has been acknowledged, until the next deal; 0 otherwise.
    std::int16_t input_locked() const { return m_input_locked; }
    // True once a game has been dealt or loaded: before that no spot holds a piece.
    bool hasGame() const { return m_board.board_spots[kHub].piece != kNoPiece; }
    bool isSolved() const { return engine::isSolved(m_board); }

    // The one gate: whether input counts now, from the mode, the lock and the history.
    // Exit always counts; during a load nothing else does. While a solution plays out,
    // the board's own inputs only stop it, and the Move items are not offered.
    bool accepts(Input input) const;
    // Every command at once, from accepts().
    Availability commands() const;
    // An input arrives: a solution being played out stops first, then the gate answers
    // as accepts() does, except that a board input that stopped a playback counts for
    // nothing more. Returns whether the input counts.
    bool admit(Input input);
    // The click gate for one spot: the board takes clicks and the spot does not show the
    // blank picture. Reads the picture, not the piece.
    bool acceptsClick(std::int16_t spot) const;
    // True when a click on spot now would move its piece: the gate lets it through and a
    // joined spot holds the blank.
    bool canMove(std::int16_t spot) const;

    // Advances with every change of the position (a deal, a load, a move, Undo, Redo) and
    // with the lock. A request to the solver carries it; see takeAnswer.
    std::uint64_t generation() const { return m_generation; }
    // Advances with every new history (a deal or a load): a game's shortest length holds
    // for all the moves made in it.
    std::uint64_t gameNumber() const { return m_gameNumber; }

    // New Game: the fixed deal, unlocked, with a new history. dealPosition does the
    // same for any whole arrangement, with its shortest length when it is known, and where
    // it came from.
    void newGame();
    void dealPosition(const Position &position, std::optional<int> shortest,
                      Origin origin = {});
    // Where the game in play came from; a load makes it Loaded once the last piece is down.
    const Origin &origin() const { return m_origin; }

    // A click through the gate: the moves made, in order, possibly none; nothing at all
    // when the gate refuses, since only a click past the gate is followed by the win test.
    // Every move goes into the history and clears what could be redone. Does not test for
    // a solved board.
    std::optional<std::vector<Move>> click(std::int16_t spot);

    // Take the last move back, or play again the move last taken back.
    std::optional<Move> undo();
    std::optional<Move> redo();
    // Restart: every move since the start taken back at once, as Undo would one by one, so
    // that Redo plays them again from the first. The hints shown still count for the game.
    // Returns whether the board changed; it is then drawn at once, with no move told.
    bool restart();

    // The win sequence's end, once the win window has been closed: the board locks and
    // the File items grey out, but only when the board is still the one that was won
    // (its generation is wonAt). Returns whether it locked.
    bool lockAfterWin(std::uint64_t wonAt);

    // A load. The window puts each piece down with a pause in between:
    //   beginLoad(values); for k in 0..15: placeLoaded(k); endLoad();
    // beginLoad keeps the values in each spot's loaded_piece and clears the board;
    // placeLoaded says whether spot k got a numbered piece, the ones that click.
    // endLoad starts a new history from the board as put down.
    void beginLoad(const Position &values);
    bool placeLoaded(int spot);
    void endLoad();
    // Load offers Save again in every case, even when no saved game was found.
    void offerSave();

    // Playing a solution out. beginPlayback needs Idle, a game, an unlocked and unsolved
    // board, and a plan from it; playNext moves the plan's next piece, recorded as a
    // click would be, and returns nothing (and stops) when there is none; stopPlayback
    // returns to Idle.
    bool beginPlayback();
    std::optional<Move> playNext();
    // True when a playback was under way.
    bool stopPlayback();

    // The score: where the history started, the moves from there to the board as it
    // stands (taken-back moves no longer count), and how the player was helped.
    const Position &start() const { return m_start; }
    int movesFromStart() const { return int(m_done.size()); }
    std::optional<int> shortestFromStart() const { return m_shortest; }
    int hintsShown() const { return int(m_hinted.size()); }
    // True when a move the game played is still on the path from the start.
    bool playedBack() const;
    // True when the last move on that path was the game's.
    bool lastMovePlayedBack() const { return !m_done.empty() && m_done.back().byGame; }

    // The solver's answers. ask() notes that the player waits for request, and returns
    // the generation the request must carry; any change of the position, or another ask,
    // ends the wait. waiting() is what the player still waits for.
    std::uint64_t ask(Request request);
    Request waiting() const { return m_waiting; }
    // What the board is busy with, for the words the windows show and say: a load putting
    // its pieces down, a solution being played out, a search the player waits for.
    enum class Busy { No, Loading, PlayingBack, Searching };
    Busy busy() const;
    // The player gave up waiting (the table build's Cancel).
    void stopWaiting();
    // An answer is wanted only while the session is Idle and at the generation it was
    // asked at; a player's answer also only while the player still waits for it. Taking
    // it ends the wait.
    bool takeAnswer(Request request, std::uint64_t askedAt);
    // A background answer (no player waits for it) is still about the board as it stands.
    bool isCurrent(std::uint64_t askedAt) const
    {
        return m_mode == Mode::Idle && askedAt == m_generation;
    }
    // A deal found for the board as it was at askedAt: dealt only when still wanted.
    bool takeDeal(std::uint64_t askedAt, const Position &position, std::optional<int> shortest,
                  Origin origin = {});
    // The shortest length of the game numbered game: kept only while that game is played.
    void setShortestFromStart(std::uint64_t game, int moves);

    // A solution being followed: spots to click in order, from the board as it stands.
    // Kept while the moves made follow it; any other move drops it.
    void setPlan(std::vector<std::int16_t> spots);
    // The plan's next spot and the moves it has left.
    std::optional<std::int16_t> plannedSpot() const;
    int planLeft() const;

    // The hint: the plan's next spot marked for the player, counted once for each
    // position it is shown on. Gone with the next change of the position.
    bool showHint();
    std::optional<std::int16_t> hintSpot() const { return m_hintSpot; }
    void clearHint();

private:
    struct Done {
        Move move;
        bool byGame = false;
    };
    void startHistory(std::optional<int> shortest);
    void positionChanged();
    void record(const Move &move, bool byGame);
    void dropPlan();
    void notifyMoved(const Move &move);
    void notifyChanged();

    Board m_board;
    Mode m_mode = Mode::Idle;
    std::int16_t m_input_locked = kUnlocked;
    bool m_saveOffered = false, m_loadOffered = true;  // what the two File items show
    std::vector<Done> m_done, m_undone;
    Position m_start{};
    std::optional<int> m_shortest;
    std::vector<Position> m_hinted;  // the positions a hint was shown on
    std::vector<std::int16_t> m_plan;
    std::size_t m_planNext = 0;
    std::optional<std::int16_t> m_hintSpot;
    Request m_waiting = Request::None;
    Origin m_origin;
    std::uint64_t m_generation = 1, m_gameNumber = 1;
    SessionListener *m_listener = nullptr;
};
} // namespace engine
