// engine/board.cpp: the fixed deal, the move rule and the solved test.
#include "engine/board.h"

namespace engine {
static_assert(clockwiseOf(15) == 1 && anticlockwiseOf(1) == 15 && anticlockwiseOf(6) == 5
              && anticlockwiseOf(11) == 10 && clockwiseOf(11) == 12);

Position positionOf(const Board &board)
{
    Position position{};
    for (int k = 0; k < kSpots; ++k)
        position[k] = board.board_spots[k].piece;
    return position;
}

void FirstTimeConfig(Board &board)
{
    for (int k = 0; k < kSpots; ++k) {
        board.picture[k] = kBlank;
        board.board_spots[k].piece = kNoPiece;
    }
}

void InitNewGame(Board &board)
{
    dealPosition(board, kDealPosition);
}

void dealPosition(Board &board, const Position &position)
{
    for (int k = 0; k < kSpots; ++k)
        board.picture[k] = board.board_spots[k].piece = position[k];
}

int MovePiece(Board &board, std::int16_t index, std::int16_t *targets)
{
    if (index < 0 || index >= kSpots)
        return 0;
    int moves = 0;
    // No break after a move: on a board with two blanks (an edited save file)
    // the emptied spot moves on into the second blank.
    for (std::int8_t n : kNeighbours[index]) {
        if (n < 0 || board.board_spots[n].piece != kBlank)
            continue;
        slide(board, index, n);
        if (targets)
            targets[moves] = n;
        ++moves;
    }
    return moves;
}

bool isSolved(const Board &board)
{
    if (board.board_spots[kHub].piece > 0)
        return false;
    int inPlace = 0;
    for (int k = 1; k < kSpots; ++k)
        inPlace += board.picture[k] == k ? 1 : 0;
    return inPlace == kSpots - 1;
}

void clearForLoad(Board &board)
{
    // The spots are emptied and then all show the blank; nothing is drawn in
    // between, so only the blank is ever seen.
    for (int k = 0; k < kSpots; ++k) {
        board.picture[k] = kBlank;
        board.board_spots[k].piece = kBlank;
    }
}

bool placeLoaded(Board &board, int k)
{
    const std::int16_t p = board.board_spots[k].loaded_piece;
    board.picture[k] = p;
    board.board_spots[k].piece = p;
    return p > 0;
}

void slide(Board &board, std::int16_t from, std::int16_t to)
{
    board.picture[to] = board.picture[from];
    board.picture[from] = kBlank;
    board.board_spots[to].piece = board.board_spots[from].piece;
    board.board_spots[from].piece = kBlank;
}

std::optional<ArrangementFault> arrangementFault(const Position &position)
{
    std::array<int, kSpots> spotOf;
    spotOf.fill(-1);
    for (int s = 0; s < kSpots; ++s) {
        const int piece = position[s];
        if (piece < 0 || piece >= kSpots)
            return ArrangementFault{ArrangementFault::Kind::OutOfRange, s, s, piece};
        if (spotOf[piece] >= 0)
            return ArrangementFault{ArrangementFault::Kind::Twice, s, spotOf[piece], piece};
        spotOf[piece] = s;
    }
    return std::nullopt;
}
} // namespace engine
