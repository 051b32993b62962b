// The listings of the words the editors accept.
#pragma once

#include <string_view>

struct Char;

void do_flaglookup(Char& ch, std::string_view argument);
