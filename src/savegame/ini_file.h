// savegame/ini_file.h: reads one key of an INI text and edits one key in place,
// keeping every other line byte for byte.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace savegame {
// How the text is read, for both functions:
// - Lines end in LF or CR LF; the last line may have no line end. A lone CR is text.
// - Blanks are spaces and tabs. A line whose first non-blank character is ';' or '#'
//   is a comment. A line starting with '[' that holds a ']' is a section header; its
//   name is what lies between them, without blanks around it.
// - Any other line holding '=' is an entry: the key is the text before the first '='
//   and the value the text after it, each without blanks around it. Quotes are kept.
//   Other lines (blank, text without '=') are kept but mean nothing.
// - Section and key names match without regard to ASCII case.
// - Only the first section of a name counts, and in it the first entry of a key; a
//   later copy of either is neither read nor changed.

// s without the blanks (spaces and tabs) at either end.
std::string_view withoutBlanks(std::string_view s);

// The key's value in the section, or nothing when either is missing. The value is
// returned whole; cutting it to a buffer's size is the caller's business.
std::optional<std::string> iniValue(std::string_view text, std::string_view section,
                                    std::string_view key);

// iniValue of each key, in one pass over the text.
std::vector<std::optional<std::string>> iniValues(std::string_view text,
                                                  std::string_view section,
                                                  std::span<const std::string_view> keys);

// The text with key set to value in section, as the next file contents:
// - an existing entry line becomes "key=value" (our spelling of the key, no blanks)
//   and keeps its own line end, LF, CR LF or none;
// - a missing key goes on a new line after the last entry of its section (right
//   after the header when the section has none), so blank lines and comments that
//   close the section stay below it;
// - a missing section goes at the end of the text, after one blank line when the
//   text's last line is not blank already; empty text becomes "[section]\r\nkey=value\r\n".
// Lines we add end in CR LF; a last line without a line end gets CR LF before an
// added line. Every other byte stays where it was.
// Neither key nor value may hold a line end, nor the key an '='; ours never do.
std::string iniWithValue(std::string_view text, std::string_view section,
                         std::string_view key, std::string_view value);

struct KeyValue {
    std::string_view key, value;
};

// The same text as iniWithValue applied for each entry in turn, in one pass: the keys
// must differ from each other. Missing keys go, in the given order, after the last entry
// of the section (or into a new section at the end).
std::string iniWithValues(std::string_view text, std::string_view section,
                          std::span<const KeyValue> entries);
} // namespace savegame
