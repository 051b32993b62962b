// The help command, which other code also calls to show a fixed topic.
#pragma once

#include <string_view>

struct Char;

// True when the word matches one keyword of the list (quoted phrases are one
// keyword): each of its words begins a word of that keyword.
[[nodiscard]] bool help_keyword_match(std::string_view word, std::string_view keywords);

void do_help(Char& ch, std::string_view argument);
