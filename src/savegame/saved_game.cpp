// savegame/saved_game.cpp: key names, value conversion and the sixteen-key read and write.
#include "savegame/saved_game.h"

#include "engine/board.h"
#include "savegame/ini_file.h"

#include <algorithm>
#include <limits>

namespace savegame {
namespace {
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string_view digitsAt(std::string_view s, std::size_t &pos)
{
    const std::size_t start = pos;
    while (pos < s.size() && isDigit(s[pos]))
        ++pos;
    return s.substr(start, pos - start);
}

std::string_view withoutByteOrderMark(std::string_view text)
{
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    return text;
}
} // namespace

std::string pieceKey(int spot)
{
    // The number's text carries a blank where a minus sign would go; spots are never
    // negative, so every key has exactly one blank.
    return spot >= 0 ? "Piece " + std::to_string(spot) : "Piece" + std::to_string(spot);
}

std::optional<std::int16_t> parsePieceValue(std::string_view value)
{
    value = value.substr(0, value.find('\0'));
    value = value.substr(0, kValueChars);
    value = withoutBlanks(value);

    bool negative = false;
    if (!value.empty() && (value.front() == '+' || value.front() == '-')) {
        negative = value.front() == '-';
        value.remove_prefix(1);
    }
    std::size_t pos = 0;
    std::string_view whole = digitsAt(value, pos);
    std::string_view fraction;
    if (pos < value.size() && value[pos] == '.') {
        ++pos;
        fraction = digitsAt(value, pos);
    }
    if (pos != value.size() || (whole.empty() && fraction.empty()))
        return std::nullopt;

    // Exact decimal arithmetic, so long texts round as written, not as a double would.
    while (!whole.empty() && whole.front() == '0')
        whole.remove_prefix(1);
    if (whole.size() > 5)
        return std::nullopt;
    long magnitude = 0;
    for (char c : whole)
        magnitude = magnitude * 10 + (c - '0');
    if (!fraction.empty()) {
        const char first = fraction.front();
        const bool beyondHalf =
            fraction.find_first_not_of('0', 1) != std::string_view::npos;
        if (first > '5' || (first == '5' && (beyondHalf || magnitude % 2 == 1)))
            ++magnitude;
    }
    const long number = negative ? -magnitude : magnitude;
    if (number < std::numeric_limits<std::int16_t>::min()
        || number > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(number);
}

void readPieces(std::string_view iniText, engine::Position &loaded)
{
    iniText = withoutByteOrderMark(iniText);
    std::array<std::string, std::tuple_size_v<engine::Position>> names;
    std::array<std::string_view, std::tuple_size_v<engine::Position>> keys;
    for (std::size_t spot = 0; spot < keys.size(); ++spot)
        keys[spot] = names[spot] = pieceKey(int(spot));
    const std::vector<std::optional<std::string>> texts = iniValues(iniText, kSection, keys);
    for (std::size_t spot = 0; spot < loaded.size(); ++spot) {
        if (const auto piece = parsePieceValue(texts[spot].value_or(kMissingValue)))
            loaded[spot] = *piece;
    }
}

std::string withPieces(std::string_view iniText, const engine::Position &pieces)
{
    const std::string_view body = withoutByteOrderMark(iniText);
    std::array<std::string, std::tuple_size_v<engine::Position>> names, values;
    std::array<KeyValue, std::tuple_size_v<engine::Position>> entries;
    for (std::size_t spot = 0; spot < entries.size(); ++spot) {
        names[spot] = pieceKey(int(spot));
        values[spot] = std::to_string(pieces[spot]);
        entries[spot] = {names[spot], values[spot]};
    }
    std::string text = iniWithValues(body, kSection, entries);
    // Without this the mark would hide the first line's header from the next read,
    // and every save would add another [Location].
    if (body.size() != iniText.size())
        text.insert(0, kByteOrderMark);
    return text;
}

LoadOutcome savedGameFromText(std::string_view text, engine::Position &loaded)
{
    loaded.fill(0);
    if (text.size() > kMaxFileBytes)
        return LoadOutcome::TooLarge;
    readPieces(text, loaded);
    // Save before the first deal writes sixteen -1: there is no game in it.
    if (std::all_of(loaded.begin(), loaded.end(), [](std::int16_t p) { return p == -1; }))
        return LoadOutcome::NoSavedGame;
    // Putting down a board with a piece twice or without the blank would lose the
    // game in progress and leave one that cannot be played; refuse it whole.
    if (!engine::isCompleteArrangement(loaded))
        return LoadOutcome::Damaged;
    return LoadOutcome::Loaded;
}
} // namespace savegame
