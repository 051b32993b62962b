// Tracking and hunting.
#pragma once

#include <string_view>

struct Char;

void do_track(Char& ch, std::string_view argument);
