// board_window/board_accessible.h: the board as screen readers see it: sixteen buttons
// in spot order, each named after what it shows, inside one object named "Board" whose
// description is the position in one line.
#pragma once

#include "engine/session.h"

#include <QString>

#include <cstdint>

// Makes screen readers meet every SpotImage as a button with the one action "Move",
// and the board as the parent of exactly the sixteen spots, in spot order. Safe to
// call more than once; must run before the first spot is asked for.
void installBoardAccessibility();

namespace board_access {
inline const QString kMoveAction = QStringLiteral("Move");

// "Hub: piece 15", "Spot 14: piece 13", "Spot 15: blank", from the picture the spot
// shows (the blank or none read "blank").
QString spotName(int spot, std::int16_t picture);
// "Blank on spot 15; pieces out of place: 15", "Blank on the hub; pieces out of place:
// none", "Loading the saved game" while its pieces go down, or "No game yet" before the
// first deal.
QString positionLine(const engine::Session &session);
} // namespace board_access
