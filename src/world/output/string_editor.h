// The string editor: long texts (descriptions, notes, helps) are written line
// by line into a record's text field, with dot commands to list, delete,
// insert, replace and re-flow. The field is replaced after every change, so
// the record always holds the text as far as it is written.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "base/shared_string.h"

struct Char;

// Texts are kept below this many characters.
inline constexpr std::size_t edit_text_limit = 4092;

// Points the character's connection at the field: its lines go to `string_add`.
void string_edit(Char& ch, SharedString& field);
// One line typed while editing.
void string_add(Char& ch, std::string_view line);

// Replaces the first (or every) occurrence of `old` by `replacement`: the
// number of replacements, 0 for none, -1 when the result would be too long.
[[nodiscard]] int string_replace(SharedString& field, std::string_view old, std::string_view replacement,
                                 bool all);
// The same by a regular expression, matched line by line; -1 on an error,
// whose text the regular expression engine then holds.
[[nodiscard]] int string_regex_replace(SharedString& field, std::string_view pattern,
                                       std::string_view replacement, bool all);
// The text re-flowed into lines of 77 visible columns, sentences capitalised.
[[nodiscard]] std::string format_string(std::string_view text);
