// solver/position_text.cpp: reading and writing a position as sixteen numbers.
#include "solver/position_text.h"

#include <charconv>

namespace solver {
std::variant<Position, std::string> parsePosition(std::string_view text)
{
    Position position{};
    int count = 0;
    std::size_t at = 0;
    for (;;) {
        // Carriage returns count as blanks too, so a line that ends in "\r\n" still reads as
        // sixteen numbers.
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\r'))
            ++at;
        if (at == text.size())
            break;
        std::size_t end = at;
        while (end < text.size() && text[end] != ' ' && text[end] != '\t' && text[end] != '\r')
            ++end;
        const std::string_view word = text.substr(at, end - at);
        long value = 0;
        const auto [stop, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        // An out-of-range result passes this check on purpose: a word of digits too long for a
        // long, say "99999999999999999999", is then reported as outside 0 to 15 rather than as not
        // a whole number.
        if ((error != std::errc() && error != std::errc::result_out_of_range)
            || stop != word.data() + word.size())
            return "\"" + std::string(word) + "\" is not a whole number";
        // The word is checked before the count, so a seventeenth word that is not a number gets
        // that message first.
        if (count == kSpots)
            return std::string("more than sixteen numbers");
        if (error == std::errc::result_out_of_range || value < 0 || value >= kSpots)
            return "spot " + std::to_string(count) + " holds " + std::string(word)
                + ", outside 0 to 15";
        position[count++] = std::int16_t(value);
        at = end;
    }
    // Empty or all-blank text ends here with "found 0".
    if (count < kSpots)
        return "sixteen numbers are needed, found " + std::to_string(count);
    return position;
}

std::string formatPosition(const Position &position)
{
    std::string text;
    for (int s = 0; s < kSpots; ++s) {
        if (s > 0)
            text += ' ';
        text += std::to_string(position[s]);
    }
    return text;
}
} // namespace solver
