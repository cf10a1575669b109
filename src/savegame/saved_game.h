// savegame/saved_game.h: the saved game's keys and values in tremik.ini, as text.
// Plain C++ without Qt, so tools that read saved games need nothing else.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace savegame {
constexpr const char *kSavedGameFile = "tremik.ini";
constexpr const char *kSection = "Location";
constexpr const char *kMissingValue = "NONE";  // what a missing key reads as
// The game reads a value through a 50-character buffer: 49 characters and the NUL.
constexpr std::size_t kValueChars = 49;

// The piece (or loaded_piece) of spots 0..15, the hub first.
using Pieces = std::array<std::int16_t, 16>;

// "Piece 0" .. "Piece 15": one blank between the word and the spot number.
std::string pieceKey(int spot);

// A value text as the game reads it, or nothing when it is not a piece number:
// - the text is cut at a NUL byte and to its first 49 characters, then converted;
// - spaces and tabs around the number are skipped; one '+' or '-' may come
//   right before the digits ("- 5" fails);
// - '.' is the one decimal separator; a fraction rounds to the nearest whole
//   number, a half to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2);
//   "5." and ".5" are numbers;
// - no exponents ("1e1" fails), no thousands separators, no hexadecimal, no quotes
//   ("\"3\"" fails), nothing but blanks after the number;
// - the rounded number must lie in -32768..32767.
// "NONE" and the empty text fail. The range 0..15 is not tested here.
std::optional<std::int16_t> parsePieceValue(std::string_view value);

// Reads the sixteen keys of [Location] into loaded. A spot whose value is missing
// or fails parsePieceValue keeps what loaded held, as loaded_piece does.
void readPieces(std::string_view iniText, Pieces &loaded);

// iniText with Piece 0..Piece 15 set, in that order, to the pieces in plain decimal
// ("15", "0", "-1"); see iniWithValue for what happens to the other lines.
std::string withPieces(std::string_view iniText, const Pieces &pieces);

// The whole file as bytes, or nothing when it cannot be opened or read (a folder
// included). An empty file gives an empty string.
std::optional<std::string> readFileBytes(const std::string &path);
} // namespace savegame
