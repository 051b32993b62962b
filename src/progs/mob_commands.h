// The commands that mobile programs give.
#pragma once

#include <string_view>

struct Char;

void do_mpcomm(Char& ch, std::string_view argument);
