// savegame/ini_file.cpp: a line-by-line INI reader and in-place key writer.
#include "savegame/ini_file.h"

#include <span>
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
    const std::string_view t = withoutBlanks(content);
    if (t.empty() || t.front() == ';' || t.front() == '#')
        return {};
    if (t.front() == '[') {
        const std::size_t close = t.find(']');
        if (close != std::string_view::npos)
            return {Kind::Header, withoutBlanks(t.substr(1, close - 1)), {}};
    }
    const std::size_t equals = t.find('=');
    if (equals == std::string_view::npos)
        return {};
    return {Kind::Entry, withoutBlanks(t.substr(0, equals)), withoutBlanks(t.substr(equals + 1))};
}

// Where one section lies, as line indices, and what is known about each key asked for.
struct SectionMatch {
    std::size_t header = 0;
    std::optional<std::size_t> lastEntry;                // the last entry of any key
    std::vector<std::optional<std::size_t>> keyLines;    // the first entry of each key
    std::vector<std::string_view> values;                // each key's value, where found
};

// One pass over the lines, whatever the number of keys: a file of many lines costs one
// split and one parse, not one per key.
std::optional<SectionMatch> findKeys(const std::vector<Line> &lines, std::string_view section,
                                     std::span<const std::string_view> keys)
{
    std::optional<SectionMatch> match;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ParsedLine parsed = parseLine(lines[i].content);
        if (parsed.kind == Kind::Header) {
            if (match)
                break;  // the first section of the name ends here
            if (sameName(parsed.name, section)) {
                match = SectionMatch{i, {}, {}, {}};
                match->keyLines.resize(keys.size());
                match->values.resize(keys.size());
            }
        } else if (parsed.kind == Kind::Entry && match) {
            match->lastEntry = i;
            for (std::size_t k = 0; k < keys.size(); ++k) {
                if (!match->keyLines[k] && sameName(parsed.name, keys[k])) {
                    match->keyLines[k] = i;
                    match->values[k] = parsed.value;
                    break;
                }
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

std::vector<std::optional<std::string>> iniValues(std::string_view text,
                                                  std::string_view section,
                                                  std::span<const std::string_view> keys)
{
    std::vector<std::optional<std::string>> values(keys.size());
    const std::optional<SectionMatch> match = findKeys(splitLines(text), section, keys);
    for (std::size_t k = 0; match && k < keys.size(); ++k) {
        if (match->keyLines[k])
            values[k] = std::string(match->values[k]);
    }
    return values;
}

std::optional<std::string> iniValue(std::string_view text, std::string_view section,
                                    std::string_view key)
{
    return iniValues(text, section, std::span(&key, 1)).front();
}

std::string iniWithValues(std::string_view text, std::string_view section,
                          std::span<const KeyValue> entries)
{
    std::vector<std::string_view> keys;
    for (const KeyValue &entry : entries)
        keys.push_back(entry.key);
    const std::vector<Line> lines = splitLines(text);
    const std::optional<SectionMatch> match = findKeys(lines, section, keys);
    std::size_t added = section.size() + 16;
    for (const KeyValue &entry : entries)
        added += entry.key.size() + entry.value.size() + 4;
    std::string out;
    out.reserve(text.size() + added);

    if (!match) {
        out = text;
        if (!lines.empty() && lines.back().end.empty())
            out += kNewLine;
        // One blank line between sections, as a hand-written file would have.
        if (!lines.empty() && !withoutBlanks(lines.back().content).empty())
            out += kNewLine;
        out += '[';
        out += section;
        out += ']';
        out += kNewLine;
        for (const KeyValue &entry : entries) {
            out += entryLine(entry.key, entry.value);
            out += kNewLine;
        }
        return out;
    }

    // Which entry, if any, rewrites each line; then the missing keys, in order, after
    // the last entry of the section (after its header when it has none).
    std::vector<std::optional<std::size_t>> rewrites(lines.size());
    for (std::size_t k = 0; k < entries.size(); ++k) {
        if (match->keyLines[k])
            rewrites[*match->keyLines[k]] = k;
    }
    const std::size_t anchor = match->lastEntry.value_or(match->header);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line &line = lines[i];
        if (rewrites[i]) {
            const KeyValue &entry = entries[*rewrites[i]];
            out += entryLine(entry.key, entry.value);
        } else {
            out += line.content;
        }
        out += line.end;
        if (i != anchor)
            continue;
        bool needsLineEnd = line.end.empty();
        for (std::size_t k = 0; k < entries.size(); ++k) {
            if (match->keyLines[k])
                continue;
            if (needsLineEnd)
                out += kNewLine;
            needsLineEnd = false;
            out += entryLine(entries[k].key, entries[k].value);
            out += kNewLine;
        }
    }
    return out;
}

std::string iniWithValue(std::string_view text, std::string_view section,
                         std::string_view key, std::string_view value)
{
    const KeyValue entry{key, value};
    return iniWithValues(text, section, std::span(&entry, 1));
}
std::string_view withoutBlanks(std::string_view s)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}
} // namespace savegame
