// savegame/saved_game.h: the saved game's keys and values in tremik.ini, as text.
// Plain C++ without Qt, so tools that read saved games need nothing else.
#pragma once

#include "engine/board.h"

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
// A saved game of ours is a few hundred bytes; a file past this size is not one, and is
// neither read whole nor rewritten.
constexpr std::size_t kMaxFileBytes = 1024 * 1024;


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

// Some editors put a UTF-8 byte-order mark in front of the text. Reading skips it;
// writing keeps it in front.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Reads the sixteen keys of [Location] into loaded. A spot whose value is missing
// or fails parsePieceValue keeps what loaded held.
void readPieces(std::string_view iniText, engine::Position &loaded);

// iniText with Piece 0..Piece 15 set, in that order, to the pieces in plain decimal
// ("15", "0", "-1"); see iniWithValue for what happens to the other lines.
std::string withPieces(std::string_view iniText, const engine::Position &pieces);

// What Load makes of a file. The game and tremik-solve --ini both decide by
// savedGameFromText, so they agree on every file.
enum class LoadOutcome {
    NoSavedGame,  // no file, or only what Save writes before any deal (sixteen -1)
    Unreadable,   // not a regular file, or it does not open or read
    TooLarge,     // more than kMaxFileBytes: not a saved game of ours, and never read whole
    Damaged,      // the values are not each of 0..15 exactly once
    Loaded,       // loaded holds a whole board, ready to be put down
};

// The saved game in a file's text. Every load starts afresh: loaded is first set to
// sixteen 0, the value loaded_piece has before any load, so a key that is missing or
// does not convert reads as 0 and never as a value of an earlier file. A file without
// the blank's key thus still loads when the other fifteen are whole. loaded is filled
// on every outcome but TooLarge, which leaves it all 0.
LoadOutcome savedGameFromText(std::string_view text, engine::Position &loaded);
} // namespace savegame
