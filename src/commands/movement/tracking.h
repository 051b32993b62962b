// Tracking and hunting.
#pragma once

#include <string_view>

struct Char;

// One step of a mobile after the character it hunts; true when it moved or opened a door.
bool hunt_victim(Char& mob);

void do_track(Char& ch, std::string_view argument);

// The next step of a player who tracks someone, after each move.
void continue_tracking(Char& ch);
