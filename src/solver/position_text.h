// solver/position_text.h: positions as text: sixteen numbers, the pieces on spots 0 to 15.
#pragma once

#include "solver/board_graph.h"

#include <string>
#include <string_view>
#include <variant>

namespace solver {
// Reads sixteen whole numbers 0..15 separated by blanks (spaces or tabs). Returns the
// position, not yet checked for repeated pieces (see checkPosition), or a message saying
// what is wrong with the text.
std::variant<Position, std::string> parsePosition(std::string_view text);

// Sixteen numbers separated by single spaces.
std::string formatPosition(const Position &position);
} // namespace solver
