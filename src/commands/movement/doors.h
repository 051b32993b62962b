// Doors, locks and traps: the commands that work the doors of exits and the
// lids of containers, and the traps that shoot at whoever sets them off.
#pragma once

#include <string_view>

struct Char;
struct Obj;

// The direction of the door the word names in the character's room, or -1:
// a direction word (a prefix, north first) names only a door there; any
// other word a door whose keyword it matches.
[[nodiscard]] int find_door(Char& ch, std::string_view word);
// The first key of that vnum that the character carries or wears and sees.
[[nodiscard]] Obj* has_key(Char& ch, int vnum);
// A trap of a door goes off at the victim, of a kind drawn anew each time.
void exit_trap_fires(Char& victim);

void do_open(Char& ch, std::string_view argument);
void do_close(Char& ch, std::string_view argument);
void do_disable(Char& ch, std::string_view argument);
void do_lock(Char& ch, std::string_view argument);
void do_pick(Char& ch, std::string_view argument);
void do_unlock(Char& ch, std::string_view argument);
void do_bashdoor(Char& ch, std::string_view argument);
