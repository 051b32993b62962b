// Tracking and hunting.
#pragma once

#include <string_view>

struct Char;

void do_track(Char& ch, std::string_view argument);

// The next step of a player who tracks someone, after each move.
void continue_tracking(Char& ch);
