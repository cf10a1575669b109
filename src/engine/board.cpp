// engine/board.cpp: the fixed deal, the move rule and the solved test.
#include "engine/board.h"

namespace engine {
const std::array<Neighbours, kSpots> kNeighbours = {{
    {1, 6, 11},                                                     // the hub
    {2, 0, 15},   {3, 1, -1},   {4, 2, -1},   {5, 3, -1},   {6, 4, -1},
    {7, 5, 0},    {8, 6, -1},   {9, 7, -1},   {10, 8, -1},  {11, 9, -1},
    {12, 10, 0},  {13, 11, -1}, {14, 12, -1}, {15, 13, -1}, {1, 14, -1},
}};

void FirstTimeConfig(Board &board)
{
    for (int k = 0; k < kSpots; ++k) {
        board.picture[k] = kBlank;
        board.board_spots[k].piece = kNoPiece;
    }
    board.saveEnabled = false;
    board.loadEnabled = true;
    board.input_locked = kUnlocked;
}

void InitNewGame(Board &board)
{
    for (int k = 0; k < kSpots; ++k) {
        board.picture[k] = std::int16_t(k);
        board.board_spots[k].piece = std::int16_t(k);
    }
    board.picture[15] = kBlank;
    board.board_spots[15].piece = kBlank;
    board.picture[kHub] = 15;
    board.board_spots[kHub].piece = 15;
    board.saveEnabled = true;
    board.loadEnabled = true;
    board.input_locked = kUnlocked;
}

bool acceptsClick(const Board &board, std::int16_t index)
{
    if (board.input_locked == kLocked)
        return false;
    // Out-of-range spots pass the gate; MovePiece then does nothing with them.
    if (index < 0 || index >= kSpots)
        return true;
    return board.picture[index] != kBlank;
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
        board.picture[n] = board.picture[index];
        board.picture[index] = kBlank;
        board.board_spots[n].piece = board.board_spots[index].piece;
        board.board_spots[index].piece = kBlank;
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

void lockAfterWin(Board &board)
{
    board.input_locked = kLocked;
    board.saveEnabled = false;
    board.loadEnabled = false;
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

bool isCompleteArrangement(const std::array<std::int16_t, kSpots> &pieces)
{
    std::array<bool, kSpots> seen{};
    for (std::int16_t p : pieces) {
        if (p < 0 || p >= kSpots || seen[p])
            return false;
        seen[p] = true;
    }
    return true;
}
} // namespace engine
