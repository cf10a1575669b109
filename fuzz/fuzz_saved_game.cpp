// fuzz/fuzz_saved_game.cpp: feeds any bytes to the tremik.ini reader and writer as the
// file's text and aborts when something that must hold for every text does not.
#include "savegame/ini_file.h"
#include "savegame/saved_game.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {
void check(bool holds)
{
    if (!holds)
        std::abort();
}

// A second, plainer reading of the line rules, so the checks do not just repeat the
// code under test.
struct Line {
    std::string_view content;
    std::string_view end;
};

std::vector<Line> linesOf(std::string_view text)
{
    std::vector<Line> lines;
    while (!text.empty()) {
        const std::size_t newLine = text.find('\n');
        std::string_view whole = newLine == std::string_view::npos ? text
                                                                   : text.substr(0, newLine + 1);
        text.remove_prefix(whole.size());
        std::size_t endSize = 0;
        if (whole.ends_with("\r\n"))
            endSize = 2;
        else if (whole.ends_with('\n'))
            endSize = 1;
        const std::size_t contentSize = whole.size() - endSize;
        lines.push_back({whole.substr(0, contentSize), whole.substr(contentSize)});
    }
    return lines;
}

std::string_view trim(std::string_view s)
{
    const std::size_t first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

bool isComment(std::string_view t)
{
    return !t.empty() && (t[0] == ';' || t[0] == '#');
}

std::optional<std::string_view> headerName(std::string_view content)
{
    const std::string_view t = trim(content);
    if (t.empty() || t[0] != '[' || t.find(']') == std::string_view::npos)
        return std::nullopt;
    return trim(t.substr(1, t.find(']') - 1));
}

std::optional<std::string_view> entryKey(std::string_view content)
{
    const std::string_view t = trim(content);
    if (isComment(t) || headerName(content) || t.find('=') == std::string_view::npos)
        return std::nullopt;
    return trim(t.substr(0, t.find('=')));
}

// The text around the first [Location] section, as line indices.
struct Section {
    bool found = false;
    std::size_t header = 0, end = 0;  // end: the next header, or the line count
};

Section locationOf(const std::vector<Line> &lines)
{
    Section section;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto name = headerName(lines[i].content);
        if (!name)
            continue;
        if (section.found) {
            section.end = i;
            return section;
        }
        if (sameName(*name, savegame::kSection)) {
            section.found = true;
            section.header = i;
        }
    }
    section.end = lines.size();
    return section;
}

// The section's lines without the first entry of each Piece key, which the save rewrites.
std::vector<Line> keptLines(const std::vector<Line> &lines, const Section &section)
{
    std::vector<Line> kept;
    bool seen[16] = {};
    for (std::size_t i = section.header; i < section.end; ++i) {
        bool rewritten = false;
        if (const auto key = entryKey(lines[i].content)) {
            for (int spot = 0; spot < 16 && !rewritten; ++spot) {
                if (!seen[spot] && sameName(*key, savegame::pieceKey(spot)))
                    seen[spot] = rewritten = true;
            }
        }
        if (!rewritten)
            kept.push_back(lines[i]);
    }
    return kept;
}

// The line end of the first entry of each Piece key in a section, when there is one.
std::vector<std::optional<std::string_view>> pieceEnds(const std::vector<Line> &lines,
                                                       const Section &section)
{
    std::vector<std::optional<std::string_view>> ends(16);
    for (std::size_t i = section.header; i < section.end; ++i) {
        const auto key = entryKey(lines[i].content);
        for (int spot = 0; key && spot < 16; ++spot) {
            if (!ends[spot] && sameName(*key, savegame::pieceKey(spot))) {
                ends[spot] = lines[i].end;
                break;
            }
        }
    }
    return ends;
}

// The first entry of each Piece key reads exactly "Piece k=value", in our spelling, and
// keeps its line end; a new one ends in CR LF.
void checkRewritten(const std::vector<Line> &before, const Section &old,
                    const std::vector<Line> &after, const Section &now,
                    const engine::Position &pieces)
{
    const auto oldEnds = pieceEnds(before, old);
    const auto newEnds = pieceEnds(after, now);
    bool seen[16] = {};
    for (std::size_t i = now.header; i < now.end; ++i) {
        const auto key = entryKey(after[i].content);
        for (int spot = 0; key && spot < 16; ++spot) {
            if (!seen[spot] && sameName(*key, savegame::pieceKey(spot))) {
                seen[spot] = true;
                check(after[i].content
                      == savegame::pieceKey(spot) + "=" + std::to_string(pieces[spot]));
                break;
            }
        }
    }
    for (int spot = 0; spot < 16; ++spot) {
        check(seen[spot] && newEnds[spot]);
        if (!old.found || !oldEnds[spot])
            check(*newEnds[spot] == "\r\n");
        else if (!oldEnds[spot]->empty())
            check(*newEnds[spot] == *oldEnds[spot]);
    }
}

std::string joined(const std::vector<Line> &lines, std::size_t from, std::size_t to)
{
    std::string text;
    for (std::size_t i = from; i < to; ++i) {
        text += lines[i].content;
        text += lines[i].end;
    }
    return text;
}

std::string sectionWritten(const engine::Position &pieces)
{
    std::string text = "[Location]\r\n";
    for (int spot = 0; spot < 16; ++spot)
        text += savegame::pieceKey(spot) + "=" + std::to_string(pieces[spot]) + "\r\n";
    return text;
}

// A converted value lies within a half of what the C library reads from the same text.
void checkConversion(std::string_view value)
{
    const std::optional<std::int16_t> number = savegame::parsePieceValue(value);
    if (!number)
        return;
    std::string cut(value.substr(0, value.find('\0')).substr(0, savegame::kValueChars));
    char *end = nullptr;
    const double read = std::strtod(cut.c_str(), &end);
    check(end != cut.c_str());
    check(std::fabs(read - *number) <= 0.5);
}

constexpr std::string_view kMark = "\xEF\xBB\xBF";

std::string_view withoutMark(std::string_view text)
{
    return text.starts_with(kMark) ? text.substr(kMark.size()) : text;
}

// What Load makes of the text, against a plain reading: starts from sixteen 0 whatever
// loaded held, refuses a text over the limit unread, and calls complete only a board
// with each of 0..15 once.
void checkLoadRule(std::string_view text)
{
    engine::Position loaded;
    loaded.fill(0x5a5a);
    const savegame::LoadOutcome outcome = savegame::savedGameFromText(text, loaded);
    if (text.size() > savegame::kMaxFileBytes) {
        check(outcome == savegame::LoadOutcome::TooLarge);
        check(loaded == engine::Position{});
        return;
    }
    engine::Position fresh{};
    savegame::readPieces(text, fresh);
    check(loaded == fresh);
    bool seen[16] = {}, allMinusOne = true, complete = true;
    for (const std::int16_t piece : fresh) {
        allMinusOne = allMinusOne && piece == -1;
        if (piece < 0 || piece > 15 || seen[piece])
            complete = false;
        else
            seen[piece] = true;
    }
    check(outcome == (allMinusOne ? savegame::LoadOutcome::NoSavedGame
                      : complete  ? savegame::LoadOutcome::Loaded
                                  : savegame::LoadOutcome::Damaged));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view file(reinterpret_cast<const char *>(data), size);
    checkLoadRule(file);
    // The game neither reads nor rewrites a larger file.
    if (size > savegame::kMaxFileBytes)
        return 0;
    // A byte-order mark in front is skipped by the reader and kept by the writer; the line
    // rules below apply to the text after it.
    const std::string_view text = withoutMark(file);

    // The pieces to save come from the first bytes, so odd values get written too.
    engine::Position pieces{};
    for (int spot = 0; spot < 16; ++spot) {
        const std::size_t at = std::size_t(spot) * 2;
        pieces[spot] = at + 1 < size ? std::int16_t(data[at] | (data[at + 1] << 8))
                                     : std::int16_t(spot);
    }

    engine::Position loaded;
    loaded.fill(0x5a5a);
    savegame::readPieces(file, loaded);
    checkConversion(text);
    for (int spot = 0; spot < 16; ++spot) {
        const std::string key = savegame::pieceKey(spot);
        if (const auto value = savegame::iniValue(text, savegame::kSection, key))
            checkConversion(*value);
    }

    const std::string savedFile = savegame::withPieces(file, pieces);
    engine::Position readBack;
    readBack.fill(0x5a5a);
    savegame::readPieces(savedFile, readBack);
    check(readBack == pieces);
    check(savegame::withPieces(savedFile, pieces) == savedFile);  // saving twice changes nothing
    check(savedFile.starts_with(kMark) == file.starts_with(kMark));
    check(savedFile.size() >= file.size() - text.size());
    const std::string saved = savedFile.substr(file.size() - text.size());

    const std::vector<Line> before = linesOf(text);
    const std::vector<Line> after = linesOf(saved);
    const Section old = locationOf(before);
    const Section now = locationOf(after);
    check(now.found);
    checkRewritten(before, old, after, now, pieces);

    if (!old.found) {
        // The section goes at the end; the old text stays as it was in front of it.
        check(saved.starts_with(text));
        const std::string added = sectionWritten(pieces);
        check(saved.ends_with(added));
        const std::size_t gap = saved.size() - text.size() - added.size();
        check(gap == 0 || gap == 2 || gap == 4);
        return 0;
    }

    // Everything before the section and from the next section on stays byte for byte.
    check(joined(before, 0, old.header) == joined(after, 0, now.header));
    check(joined(before, old.end, before.size()) == joined(after, now.end, after.size()));

    // Inside the section the other lines keep their order, text and line ends; only a
    // last line without a line end may gain one.
    const std::vector<Line> keptBefore = keptLines(before, old);
    const std::vector<Line> keptAfter = keptLines(after, now);
    check(keptBefore.size() == keptAfter.size());
    for (std::size_t i = 0; i < keptBefore.size(); ++i) {
        check(keptBefore[i].content == keptAfter[i].content);
        check(keptBefore[i].end == keptAfter[i].end
              || (keptBefore[i].end.empty() && keptAfter[i].end == "\r\n"));
    }
    check(now.end - now.header == keptAfter.size() + 16);
    return 0;
}
