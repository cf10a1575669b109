// engine/session.cpp: the gate, the history, the mode, the lock and the plan around the
// board's rules.
#include "engine/session.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {
// The three inputs that come from the board itself. A playback stopped by one of these is not also
// taken as a move.
bool isBoardInput(Input input)
{
    return input == Input::BoardClick || input == Input::BoardKey
           || input == Input::ScreenReaderMove;
}
} // namespace

// FirstTimeConfig leaves every piece at kNoPiece, so hasGame() is false. The start position is
// that all -1 board until the first deal or load replaces it.
Session::Session()
{
    FirstTimeConfig(m_board);
    m_start = positionOf(m_board);
}

// Exit is tested first so that it counts even during a load. The Loading test then refuses
// everything else before the switch is reached.
bool Session::accepts(Input input) const
{
    if (input == Input::Exit)
        return true;
    if (m_mode == Mode::Loading)
        return false;
    const bool idle = m_mode == Mode::Idle;
    // PlayingBack makes idle false, so during a playback the board's clicks, Undo, Redo, Hint and
    // Solve are all refused.
    const bool playable = idle && m_input_locked == kUnlocked;
    switch (input) {
    case Input::BoardClick:
    case Input::ScreenReaderMove:
        return playable;
    case Input::BoardKey:
        // The cursor still moves over a locked board; only the gate's clicks are refused.
        return idle;
    case Input::New:
    case Input::Random:
    case Input::Rules:
    case Input::About:
    case Input::Exit:
        return true;
    // Save and Load follow flags that deals, the lock and offerSave set, rather than the mode.
    case Input::Save:
        return m_saveOffered;
    case Input::Load:
        return m_loadOffered;
    case Input::Number:
    case Input::Results:
        return true;
    case Input::Undo:
    case Input::Restart:
        return playable && !m_done.empty();
    case Input::Redo:
        return playable && !m_undone.empty();
    case Input::Hint:
    case Input::Solve:
        // Before the first deal, hasGame() is false, so neither is offered, even though the blank
        // board would count as solved.
        return playable && hasGame() && !isSolved();
    }
    // Reached only by a value outside the enum's listed members.
    return false;
}

// Every flag comes from accepts(), so the menus and the gate cannot disagree.
Availability Session::commands() const
{
    Availability a;
    a.newGame = accepts(Input::New);
    a.random = accepts(Input::Random);
    a.save = accepts(Input::Save);
    a.load = accepts(Input::Load);
    a.exit = accepts(Input::Exit);
    a.undo = accepts(Input::Undo);
    a.redo = accepts(Input::Redo);
    a.hint = accepts(Input::Hint);
    a.solve = accepts(Input::Solve);
    a.rules = accepts(Input::Rules);
    a.about = accepts(Input::About);
    a.restart = accepts(Input::Restart);
    a.number = accepts(Input::Number);
    a.results = accepts(Input::Results);
    return a;
}

// The playback stops even for a command the gate then refuses. Example: Undo during a playback
// stops it, and accepts(Undo) is then judged as for Idle. It is true when unlocked with at least
// one move done.
bool Session::admit(Input input)
{
    if (m_mode == Mode::PlayingBack) {
        stopPlayback();
        // A click or key that stops a playback does nothing more.
        if (isBoardInput(input))
            return false;
    }
    return accepts(input);
}

bool Session::acceptsClick(std::int16_t spot) const
{
    if (!accepts(Input::BoardClick))
        return false;
    // Out-of-range spots pass the gate; MovePiece then does nothing with them.
    if (spot < 0 || spot >= kSpots)
        return true;
    // At start-up every picture is kBlank, so every click is refused until a deal or load puts
    // pictures down.
    return m_board.picture[spot] != kBlank;
}

bool Session::canMove(std::int16_t spot) const
{
    // The range test comes first because kNeighbours is indexed by spot, while acceptsClick lets
    // out-of-range spots through.
    if (spot < 0 || spot >= kSpots || !acceptsClick(spot))
        return false;
    // The same test as the move rule: a joined spot that holds the blank.
    for (std::int8_t n : kNeighbours[spot])
        if (n >= 0 && m_board.board_spots[n].piece == kBlank)
            return true;
    return false;
}

// The start is taken after the board has changed, so it is the new position. Bumping the game
// number makes setShortestFromStart ignore lengths reported for an earlier game.
void Session::startHistory(std::optional<int> shortest)
{
    m_done.clear();
    m_undone.clear();
    m_start = positionOf(m_board);
    m_shortest = shortest;
    m_hinted.clear();
    ++m_gameNumber;
    positionChanged();
}

// The new generation makes every solver request asked before this change stale, for takeAnswer,
// takeDeal, isCurrent and lockAfterWin.
void Session::positionChanged()
{
    ++m_generation;
    m_hintSpot.reset();
    m_waiting = Request::None;
}

void Session::dropPlan()
{
    m_plan.clear();
    m_planNext = 0;
}

void Session::newGame()
{
    dealPosition(kDealPosition, kDealShortest, {GameKind::Deal, 0});
}

// No check is made that the arrangement is whole; takeDeal checks before calling. A deal also
// clears the lock and offers Save and Load again.
void Session::dealPosition(const Position &position, std::optional<int> shortest, Origin origin)
{
    engine::dealPosition(m_board, position);
    m_origin = origin;
    m_mode = Mode::Idle;
    m_input_locked = kUnlocked;
    m_saveOffered = m_loadOffered = true;
    dropPlan();
    startHistory(shortest);
    notifyChanged();
}

// A new move ends what could be redone. The move is told here, and the caller tells of the change
// afterwards.
void Session::record(const Move &move, bool byGame)
{
    m_done.push_back({move, byGame});
    m_undone.clear();
    positionChanged();
    notifyMoved(move);
}

std::optional<std::vector<Move>> Session::click(std::int16_t spot)
{
    if (!acceptsClick(spot))
        return std::nullopt;
    // Read before MovePiece, since the plan refers to the board before the click.
    const bool onPlan = plannedSpot() == spot;
    // Three entries suffice because no spot has more than three neighbours.
    std::int16_t targets[3];
    const int count = MovePiece(m_board, spot, targets);
    std::vector<Move> moves;
    for (int i = 0; i < count; ++i)
        moves.push_back({spot, targets[i]});
    // The plan survives only a single move made on its next spot. Two moves at once (two blanks)
    // drop it. A click that moves nothing keeps it.
    if (onPlan && count == 1)
        ++m_planNext;
    else if (count > 0)
        dropPlan();
    for (const Move &move : moves)
        record(move, false);
    notifyChanged();
    return moves;
}

std::optional<Move> Session::undo()
{
    if (!accepts(Input::Undo))
        return std::nullopt;
    // accepts(Undo) has already ensured the history is not empty.
    const Done last = m_done.back();
    m_done.pop_back();
    m_undone.push_back(last);
    dropPlan();
    // The reverse slide: the piece goes back from the spot it entered to the one it left.
    const Move back{last.move.to, last.move.from, MoveCause::Undo};
    slide(m_board, back.from, back.to);
    positionChanged();
    notifyMoved(back);
    notifyChanged();
    return back;
}

std::optional<Move> Session::redo()
{
    if (!accepts(Input::Redo))
        return std::nullopt;
    // The Done keeps byGame, so a redone playback move still counts as the game's.
    const Done again = m_undone.back();
    m_undone.pop_back();
    m_done.push_back(again);
    dropPlan();
    slide(m_board, again.move.from, again.move.to);
    positionChanged();
    const Move move{again.move.from, again.move.to, MoveCause::Redo};
    notifyMoved(move);
    notifyChanged();
    return move;
}

bool Session::restart()
{
    if (!accepts(Input::Restart))
        return false;
    // The last move made is the first taken back, so Redo replays them from the first.
    while (!m_done.empty()) {
        const Done last = m_done.back();
        m_done.pop_back();
        m_undone.push_back(last);
        slide(m_board, last.move.to, last.move.from);
    }
    dropPlan();
    positionChanged();
    notifyChanged();
    return true;
}

bool Session::lockAfterWin(std::uint64_t wonAt)
{
    // A board changed while the win window was open (a new deal) is no board that was won.
    if (wonAt != m_generation || m_mode != Mode::Idle)
        return false;
    m_input_locked = kLocked;
    m_saveOffered = m_loadOffered = false;
    dropPlan();
    positionChanged();
    notifyChanged();
    return true;
}

// The values are stored before clearForLoad, which leaves loaded_piece alone. Loading mode then
// refuses all input but Exit until endLoad.
void Session::beginLoad(const Position &values)
{
    for (int k = 0; k < kSpots; ++k)
        m_board.board_spots[k].loaded_piece = values[k];
    m_mode = Mode::Loading;
    clearForLoad(m_board);
    dropPlan();
    positionChanged();
    notifyChanged();
}

bool Session::placeLoaded(int spot)
{
    // The generation is not bumped per piece; Loading mode already makes isCurrent and takeAnswer
    // refuse answers.
    const bool numbered = engine::placeLoaded(m_board, spot);
    notifyChanged();
    return numbered;
}

void Session::endLoad()
{
    // The lock is left as it was: a load does not touch it.
    m_mode = Mode::Idle;
    m_origin = {GameKind::Loaded, 0};
    // Takes the start from the board as put down, with no known shortest length.
    startHistory(std::nullopt);
    notifyChanged();
}

void Session::offerSave()
{
    m_saveOffered = true;
    notifyChanged();
}

bool Session::beginPlayback()
{
    // accepts(Solve) already needs Idle, unlocked, a game and an unsolved board; a plan must also
    // remain.
    if (!accepts(Input::Solve) || !plannedSpot())
        return false;
    m_mode = Mode::PlayingBack;
    m_hintSpot.reset();
    notifyChanged();
    return true;
}

std::optional<Move> Session::playNext()
{
    if (m_mode != Mode::PlayingBack)
        return std::nullopt;
    const std::optional<std::int16_t> spot = plannedSpot();
    std::optional<Move> move;
    if (spot) {
        // This is the same first-blank-in-table-order choice as MovePiece, but only a single move
        // is made.
        for (std::int8_t n : kNeighbours[*spot]) {
            if (n >= 0 && m_board.board_spots[n].piece == kBlank) {
                move = Move{*spot, n, MoveCause::Playback};
                break;
            }
        }
    }
    if (!move) {
        stopPlayback();
        return std::nullopt;
    }
    slide(m_board, move->from, move->to);
    // The plan advances here; the click path is not used, so the plan is not dropped.
    ++m_planNext;
    // Recorded as the game's move; record also clears what could be redone.
    record(*move, true);
    // The solved board ends the playback; the window then runs the win sequence.
    if (isSolved())
        m_mode = Mode::Idle;
    notifyChanged();
    return move;
}

bool Session::stopPlayback()
{
    if (m_mode != Mode::PlayingBack)
        return false;
    m_mode = Mode::Idle;
    notifyChanged();
    return true;
}

bool Session::playedBack() const
{
    // Scans the whole path, so a game move that has been undone no longer counts.
    return std::any_of(m_done.begin(), m_done.end(), [](const Done &d) { return d.byGame; });
}

std::uint64_t Session::ask(Request request)
{
    // A later ask replaces the earlier wait, so an answer to the earlier request fails takeAnswer.
    m_waiting = request;
    notifyChanged();
    return m_generation;
}

Session::Busy Session::busy() const
{
    switch (m_mode) {
    case Mode::Loading: return Busy::Loading;
    case Mode::PlayingBack: return Busy::PlayingBack;
    case Mode::Idle: break;
    }
    // A load or a playback is reported ahead of any pending search.
    return m_waiting == Request::None ? Busy::No : Busy::Searching;
}

void Session::stopWaiting()
{
    if (m_waiting == Request::None)
        return;
    m_waiting = Request::None;
    notifyChanged();
}

bool Session::takeAnswer(Request request, std::uint64_t askedAt)
{
    // All three must hold: Idle, the same generation, and the player still waiting for this kind
    // of answer.
    if (m_mode != Mode::Idle || askedAt != m_generation || m_waiting != request)
        return false;
    m_waiting = Request::None;
    notifyChanged();
    return true;
}

bool Session::takeDeal(std::uint64_t askedAt, const Position &position,
                       std::optional<int> shortest, Origin origin)
{
    // An incomplete arrangement is refused before anything changes.
    if (m_mode != Mode::Idle || askedAt != m_generation || !isCompleteArrangement(position))
        return false;
    dealPosition(position, shortest, origin);
    return true;
}

void Session::setShortestFromStart(std::uint64_t game, int moves)
{
    if (game != m_gameNumber)
        return;
    m_shortest = moves;
    notifyChanged();
}

void Session::setPlan(std::vector<std::int16_t> spots)
{
    m_plan = std::move(spots);
    m_planNext = 0;
    notifyChanged();
}

std::optional<std::int16_t> Session::plannedSpot() const
{
    if (m_planNext >= m_plan.size())
        return std::nullopt;
    return m_plan[m_planNext];
}

int Session::planLeft() const
{
    // The min keeps the unsigned subtraction from wrapping. Example: a plan of 5 spots with
    // m_planNext at 5 leaves 0.
    return int(m_plan.size() - std::min(m_planNext, m_plan.size()));
}

bool Session::showHint()
{
    const std::optional<std::int16_t> spot = plannedSpot();
    if (!spot)
        return false;
    const Position here = position();
    // Counted once per position. Showing the hint twice on the same board adds one entry; going
    // back to that board by Undo adds none.
    if (std::find(m_hinted.begin(), m_hinted.end(), here) == m_hinted.end())
        m_hinted.push_back(here);
    m_hintSpot = spot;
    notifyChanged();
    return true;
}

void Session::clearHint()
{
    if (!m_hintSpot)
        return;
    m_hintSpot.reset();
    notifyChanged();
}

void Session::notifyMoved(const Move &move)
{
    // With no listener set, changes happen silently.
    if (m_listener)
        m_listener->onMoved(move);
}

void Session::notifyChanged()
{
    if (m_listener)
        m_listener->onChanged();
}
} // namespace engine
