// engine/session.cpp: the history, the mode and the plan around the board's rules.
#include "engine/session.h"

#include <utility>

namespace engine {
Session::Session()
{
    FirstTimeConfig(m_board);
}

Availability Session::commands() const
{
    Availability a;
    a.save = m_board.saveEnabled;
    a.load = m_board.loadEnabled;
    if (m_mode != Mode::Idle || !hasGame())
        return a;
    a.undo = !m_done.empty();
    a.redo = !m_undone.empty();
    a.hint = a.solve = !isSolved();
    return a;
}

void Session::startHistory(std::optional<int> shortest)
{
    m_done.clear();
    m_undone.clear();
    m_start = positionOf(m_board);
    m_shortest = shortest;
    m_hints = 0;
    m_playedBack = false;
    m_plan.clear();
    m_planNext = 0;
}

void Session::newGame()
{
    InitNewGame(m_board);
    m_mode = Mode::Idle;
    startHistory(kDealShortest);
}

void Session::dealPosition(const Position &position, std::optional<int> shortest)
{
    engine::dealPosition(m_board, position);
    m_mode = Mode::Idle;
    startHistory(shortest);
}

Move Session::slide(std::int16_t from, std::int16_t to)
{
    engine::slide(m_board, from, to);
    return {from, to};
}

void Session::record(const Position &before, const Move &move)
{
    m_done.push_back(move);
    m_undone.clear();
    if (m_planNext < m_plan.size() && m_planFrom == before && m_plan[m_planNext] == move.from) {
        ++m_planNext;
        m_planFrom = positionOf(m_board);
    } else {
        m_plan.clear();
        m_planNext = 0;
    }
}

std::optional<std::vector<Move>> Session::click(std::int16_t spot)
{
    if (m_mode != Mode::Idle || !acceptsClick(m_board, spot))
        return std::nullopt;
    const Position before = positionOf(m_board);
    std::int16_t targets[3];
    const int count = MovePiece(m_board, spot, targets);
    std::vector<Move> moves;
    for (int i = 0; i < count; ++i)
        moves.push_back({spot, targets[i]});
    Position at = before;
    for (const Move &move : moves) {
        record(at, move);
        at = positionOf(m_board);
    }
    return moves;
}

std::optional<Move> Session::undo()
{
    if (m_mode != Mode::Idle || m_done.empty())
        return std::nullopt;
    const Move last = m_done.back();
    m_done.pop_back();
    m_undone.push_back(last);
    m_plan.clear();
    return slide(last.to, last.from);
}

std::optional<Move> Session::redo()
{
    if (m_mode != Mode::Idle || m_undone.empty())
        return std::nullopt;
    const Move again = m_undone.back();
    m_undone.pop_back();
    m_done.push_back(again);
    m_plan.clear();
    return slide(again.from, again.to);
}

void Session::lockAfterWin()
{
    engine::lockAfterWin(m_board);
    m_mode = Mode::Locked;
    m_plan.clear();
}

void Session::beginLoad(const Position &values)
{
    for (int k = 0; k < kSpots; ++k)
        m_board.board_spots[k].loaded_piece = values[k];
    m_mode = Mode::Loading;
    clearForLoad(m_board);
}

bool Session::placeLoaded(int spot)
{
    return engine::placeLoaded(m_board, spot);
}

void Session::endLoad()
{
    m_mode = Mode::Idle;
    startHistory(std::nullopt);
}

bool Session::beginPlayback()
{
    if (m_mode != Mode::Idle || !hasGame() || isSolved())
        return false;
    m_mode = Mode::PlayingBack;
    return true;
}

std::optional<Move> Session::playBack(std::int16_t spot)
{
    if (m_mode != Mode::PlayingBack || spot < 0 || spot >= kSpots)
        return std::nullopt;
    for (std::int8_t n : kNeighbours[spot]) {
        if (n < 0 || m_board.board_spots[n].piece != kBlank)
            continue;
        const Position before = positionOf(m_board);
        const Move move = slide(spot, n);
        record(before, move);
        m_playedBack = true;
        return move;
    }
    return std::nullopt;
}

void Session::stopPlayback()
{
    if (m_mode == Mode::PlayingBack)
        m_mode = Mode::Idle;
}

void Session::setShortestFromStart(const Position &start, int moves)
{
    if (start == m_start)
        m_shortest = moves;
}

void Session::setPlan(const Position &position, std::vector<std::int16_t> spots)
{
    m_planFrom = position;
    m_plan = std::move(spots);
    m_planNext = 0;
}

std::optional<std::int16_t> Session::plannedSpot() const
{
    if (m_planNext >= m_plan.size() || m_planFrom != positionOf(m_board))
        return std::nullopt;
    return m_plan[m_planNext];
}

int Session::planLeft() const
{
    if (m_planFrom != positionOf(m_board))
        return 0;
    return int(m_plan.size() - m_planNext);
}
} // namespace engine
