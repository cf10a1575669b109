// savegame/ini_file.cpp: a line-by-line INI reader and in-place key writer.
#include "savegame/ini_file.h"

#include <vector>

namespace savegame {
namespace {
constexpr std::string_view kNewLine = "\r\n";

struct Line {
    std::size_t begin = 0;      // offset of the line in the text
    std::string_view content;   // the line without its line end
    std::string_view end;       // "\r\n", "\n", or empty on a last line without one
    std::size_t next() const { return begin + content.size() + end.size(); }
};

std::vector<Line> splitLines(std::string_view text)
{
    std::vector<Line> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t newLine = text.find('\n', pos);
        if (newLine == std::string_view::npos) {
            lines.push_back({pos, text.substr(pos), {}});
            break;
        }
        std::size_t contentEnd = newLine;
        if (contentEnd > pos && text[contentEnd - 1] == '\r')
            --contentEnd;
        lines.push_back({pos, text.substr(pos, contentEnd - pos),
                         text.substr(contentEnd, newLine + 1 - contentEnd)});
        pos = newLine + 1;
    }
    return lines;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

char lowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    }
    return true;
}

enum class Kind { Other, Header, Entry };

struct ParsedLine {
    Kind kind = Kind::Other;
    std::string_view name;   // the section of a header, the key of an entry
    std::string_view value;  // entries only
};

ParsedLine parseLine(std::string_view content)
{
    const std::string_view t = trimmed(content);
    if (t.empty() || t.front() == ';' || t.front() == '#')
        return {};
    if (t.front() == '[') {
        const std::size_t close = t.find(']');
        if (close != std::string_view::npos)
            return {Kind::Header, trimmed(t.substr(1, close - 1)), {}};
    }
    const std::size_t equals = t.find('=');
    if (equals == std::string_view::npos)
        return {};
    return {Kind::Entry, trimmed(t.substr(0, equals)), trimmed(t.substr(equals + 1))};
}

// Where one section lies, as line indices, and what is known about its key.
struct SectionMatch {
    std::size_t header = 0;
    std::optional<std::size_t> keyLine;    // the first entry of the key
    std::optional<std::size_t> lastEntry;  // the last entry of any key
    std::string_view value;                // the key's value, when keyLine is set
};

std::optional<SectionMatch> findKey(const std::vector<Line> &lines, std::string_view section,
                                    std::string_view key)
{
    std::optional<SectionMatch> match;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ParsedLine parsed = parseLine(lines[i].content);
        if (parsed.kind == Kind::Header) {
            if (match)
                break;  // the first section of the name ends here
            if (sameName(parsed.name, section))
                match = SectionMatch{i, {}, {}, {}};
        } else if (parsed.kind == Kind::Entry && match) {
            match->lastEntry = i;
            if (!match->keyLine && sameName(parsed.name, key)) {
                match->keyLine = i;
                match->value = parsed.value;
            }
        }
    }
    return match;
}

std::string entryLine(std::string_view key, std::string_view value)
{
    std::string line(key);
    line += '=';
    line += value;
    return line;
}
} // namespace

std::optional<std::string> iniValue(std::string_view text, std::string_view section,
                                    std::string_view key)
{
    const std::optional<SectionMatch> match = findKey(splitLines(text), section, key);
    if (!match || !match->keyLine)
        return std::nullopt;
    return std::string(match->value);
}

std::string iniWithValue(std::string_view text, std::string_view section,
                         std::string_view key, std::string_view value)
{
    const std::vector<Line> lines = splitLines(text);
    const std::optional<SectionMatch> match = findKey(lines, section, key);
    std::string out;
    out.reserve(text.size() + section.size() + key.size() + value.size() + 16);

    if (!match) {
        out = text;
        if (!lines.empty() && lines.back().end.empty())
            out += kNewLine;
        // One blank line between sections, as a hand-written file would have.
        if (!lines.empty() && !trimmed(lines.back().content).empty())
            out += kNewLine;
        out += '[';
        out += section;
        out += ']';
        out += kNewLine;
        out += entryLine(key, value);
        out += kNewLine;
        return out;
    }

    if (match->keyLine) {
        const Line &line = lines[*match->keyLine];
        out = text.substr(0, line.begin);
        out += entryLine(key, value);
        out += line.end;
        out += text.substr(line.next());
        return out;
    }

    const Line &after = lines[match->lastEntry.value_or(match->header)];
    out = text.substr(0, after.next());
    if (after.end.empty())
        out += kNewLine;
    out += entryLine(key, value);
    out += kNewLine;
    out += text.substr(after.next());
    return out;
}
} // namespace savegame
