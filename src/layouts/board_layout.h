// layouts/board_layout.h: where things stand on the board window, in client pixels.
#pragma once

#include <QRect>
#include <QSize>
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

// The board drawn factor times its own size (1.5 for the Large board): the same layout in
// the window's pixels. Every spot keeps its place on the drawing.
struct BoardScale {
    double factor = 1.0;

    QSize board() const
    {
        return {scaled(kBoardWidth), scaled(kBoardHeight)};
    }
    QRect spot(int spot) const
    {
        const SpotPosition &p = kSpotPositions[std::size_t(spot)];
        return {scaled(p.left), scaled(p.top), scaled(kSpotSize), scaled(kSpotSize)};
    }
    int scaled(int length) const { return int(length * factor + 0.5); }
};
} // namespace layouts
