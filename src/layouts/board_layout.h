// layouts/board_layout.h: where things stand on the board window, in client pixels.
#pragma once

#include <QString>

#include <array>

namespace layouts {
// The title of the board window's own boxes and dialogs: the game's name, the same in
// every language.
inline QString gameTitle()
{
    return QStringLiteral("Tremik Puzzle");
}

constexpr int kBoardWidth = 682, kBoardHeight = 542;  // the board picture = the client area
constexpr int kSpotSize = 42;                          // every spot image is 42 x 42

struct SpotPosition {
    int left, top;
};

// Spot 0 is the hub; 1..15 run clockwise around the ring from the top.
constexpr std::array<SpotPosition, 16> kSpotPositions = {{
    {475, 177},                                                  // the hub
    {475, 25},  {538, 38},  {589, 74},  {620, 129}, {625, 192},
    {606, 253}, {564, 299}, {506, 323}, {445, 323}, {388, 298},
    {346, 252}, {326, 193}, {331, 130}, {363, 76},  {413, 39},
}};
} // namespace layouts
