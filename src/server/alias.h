// Aliases and the expansion of a typed line into several: '|' splits a line,
// a run of direction letters walks, and a player's aliases replace or expand
// the first word. Expanded lines go in front of the pending input and run as
// if typed.
#pragma once

#include <string_view>

struct Char;
struct Descriptor;

// Expands the connection's current line. True when new lines were put in
// front of the input (the current line is then emptied); false when the line
// runs as it stands.
bool substitute_alias(Descriptor& d, std::string_view line);

// The kind of an alias, worked out from its expansion: 2 with argument
// codes, 1 several commands or a walk, 0 a plain replacement.
[[nodiscard]] int alias_type(std::string_view expansion);

void do_aliases(Char& ch, std::string_view argument);
