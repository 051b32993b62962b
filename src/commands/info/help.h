// The help command.
#pragma once

#include <string_view>

struct Char;

void do_help(Char& ch, std::string_view argument);
