// The commands that mobile programs give.
#pragma once

#include <string_view>

struct Char;

void do_mpcomm(Char& ch, std::string_view argument);
// Whether the mob command that the word selects names a character or an
// object first (not a text or a variable).
[[nodiscard]] bool mob_command_takes_target(std::string_view word);
