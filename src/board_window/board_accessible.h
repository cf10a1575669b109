// board_window/board_accessible.h: the board as screen readers see it: sixteen buttons
// in spot order, each named after what it shows, inside one object named "Board" whose
// description is the position in one line; and the announcement, a notification that is
// heard as it is shown.
#pragma once

#include "engine/session.h"

#include <QString>

#include <cstdint>

// Makes screen readers meet every SpotImage as a button with the one action "Move",
// the board as the parent of exactly the sixteen spots, in spot order, and the
// Announcement as a notification (a child of the board that it does not list). Safe to
// call more than once; must run before the first spot is asked for.
void installBoardAccessibility();

namespace board_access {
inline const QString kMoveAction = QStringLiteral("Move");

// "Hub: piece 15", "Spot 14: piece 13", "Spot 15: blank", from the picture the spot
// shows (the blank or none read "blank").
QString spotName(int spot, std::int16_t picture);
// "Blank on spot 15", "Blank on the hub": where the blank is on board.
QString blankLine(const engine::Board &board);
// The position in one line: where the blank is and each piece out of place with its spot,
// "Blank on spot 15; out of place: piece 15 on the hub", or "Blank on the hub; every piece
// in place". "Loading the saved game" while its pieces go down, and before the first deal
// "No game yet. Press Alt+F, then N, for a new game."
QString positionLine(const engine::Session &session);
} // namespace board_access
