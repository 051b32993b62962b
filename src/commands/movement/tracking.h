// Tracking and hunting.
#pragma once

#include <string_view>

struct Char;
struct Room;

// The first door (0..5) on a shortest way from one room to another within
// the first room's area; -2 when they are the same room, -1 when there is
// no way.
[[nodiscard]] int find_first_step(Room* from, Room* to);

// What a hunting mobile does on meeting its prey: attack, or taunt.
void found_prey(Char& hunter, Char* prey);

// One step of a mobile after the character it hunts; true when it moved or opened a door.
bool hunt_victim(Char& mob);

void do_track(Char& ch, std::string_view argument);

// The next step of a player who tracks someone, after each move.
void continue_tracking(Char& ch);
