// Aliases and the expansion of a typed line into several: '|' splits a line,
// a run of direction letters walks, and a player's aliases replace or expand
// the first word.
#pragma once

#include <string_view>

struct Char;
struct Descriptor;

void do_aliases(Char& ch, std::string_view argument);
