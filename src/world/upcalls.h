// The few calls that go up the house: a lower floor calls a function that a
// higher one defines. Each group names the floor that defines it, so that
// includes never form a loop and every upward call can be read on one page.
#pragma once

#include <string_view>

#include "world/records/event.h"

struct Char;
struct Obj;
struct Room;
struct Descriptor;

// Defined by server/ (the interpreter, the connections, wiznet's notices).
void interpret(Char& ch, std::string_view line);

// Defined by progs/ (the program interpreter).
// Gives back a waiting program's state, its local variables with it.
void free_mprog_wait(MprogWait& wait);

// Defined by combat/ (the fight).
// The condition line of the character's opponent, when it fights.
void show_condition(Char& ch);

// Defined by world/rules/ (the event queue).
// Takes every event of a list off the time wheel and frees it.
void strip_all_events(EventList& events);
