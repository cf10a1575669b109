// board_window/game_names.h: what the game in play is called where the player sees or
// hears it: "Medium deal 48213" in the win window's score line and in the board's
// description for screen readers.
#pragma once

#include "engine/session.h"
#include "solver/numbered_deal.h"

#include <QString>

namespace game_names {
// "Easy", "Medium", "Hard".
QString difficultyTitle(solver::Difficulty difficulty);
// "Medium deal 48213" for a numbered deal; empty for New Game's deal, a loaded game and
// no game, which have no number.
QString dealName(const engine::Origin &origin);
// The session's kind of numbered deal for a difficulty, and back; nothing for the others.
engine::GameKind kindOf(solver::Difficulty difficulty);
} // namespace game_names
