// engine/board.h: the ring board's state and the rules that change it.
// Plain C++ on purpose: the rules build and test without a display.
#pragma once

#include <array>
#include <cstdint>

namespace engine {
constexpr int kSpots = 16;             // 0 is the hub; 1..15 run clockwise from the top
constexpr std::int16_t kHub = 0;
constexpr std::int16_t kBlank = 0;     // piece 0 and picture 0 are the blank
constexpr std::int16_t kNoPiece = -1;  // every spot before the first deal
constexpr std::int16_t kNoPicture = -1;  // a spot image with no picture at all
constexpr std::int16_t kLocked = -1, kUnlocked = 0;  // values of input_locked

// One spot. loaded_piece only carries tremik.ini's value to LoadSavedGame; the
// rules never read or write it.
struct BoardSpot {
    std::int16_t piece = kNoPiece;
    std::int16_t loaded_piece = 0;
    bool operator==(const BoardSpot &) const = default;
};

constexpr std::array<std::int16_t, kSpots> noPictures()
{
    std::array<std::int16_t, kSpots> pictures{};
    pictures.fill(kNoPicture);
    return pictures;
}

struct Board {
    std::array<BoardSpot, kSpots> board_spots{};
    // The piece picture each spot shows (0 the blank), or kNoPicture. Kept apart
    // from piece because the click gate and the ring test look at pictures, and
    // the two differ at start-up and half-way through a load.
    std::array<std::int16_t, kSpots> picture = noPictures();
    std::int16_t input_locked = kUnlocked;
    bool saveEnabled = true, loadEnabled = true;  // what the two File items show
    bool operator==(const Board &) const = default;
};

// Neighbours in test order, -1 after the last. The order is behaviour: with two
// blank neighbours, the first one listed takes the piece.
using Neighbours = std::array<std::int8_t, 3>;
extern const std::array<Neighbours, kSpots> kNeighbours;

// Start-up: every spot shows the blank and holds no piece; only Load is offered.
void FirstTimeConfig(Board &board);
// The fixed deal: the solved board with piece 15 and the blank exchanged.
// Neither touches loaded_piece.
void InitNewGame(Board &board);

// The click gate: true when a click on index counts (the board is unlocked and
// the spot does not show the blank picture). Reads the picture, not the piece.
bool acceptsClick(const Board &board, std::int16_t index);

// Moves the piece on index into each blank neighbour, in table order. Returns
// the number of moves made, so the caller plays one click per move; when targets
// is given, its first entries name the spots moved into, in order.
int MovePiece(Board &board, std::int16_t index, std::int16_t *targets = nullptr);

// Hub by piece (0 or -1 counts as empty), ring by picture.
bool isSolved(const Board &board);

// What the win sequence does once the win window has been closed.
void lockAfterWin(Board &board);

// The steps of a load. clearForLoad empties every spot and then shows the blank
// with piece 0 everywhere; placeLoaded puts spot k's loaded_piece down (which
// must be 0..15) and says whether it was a numbered piece, the ones that click.
void clearForLoad(Board &board);
bool placeLoaded(Board &board, int k);

// True when the sixteen values hold each of 0..15 exactly once.
bool isCompleteArrangement(const std::array<std::int16_t, kSpots> &pieces);
} // namespace engine
