// The triggers through which speech, looking and movement run the programs of
// mobiles, objects and rooms. Results: 0 vetoes the action, -99 means that no
// program ran, anything else lets the action go on. The percentage triggers
// of mobiles and objects are declared with the upward calls.
#pragma once

#include <string_view>

#include "world/upcalls.h"

struct Char;
struct Obj;
struct Room;

// Speech programs, on a text without colour codes.
void mob_text_trigger(std::string_view text, Char& mob, Char& actor);
void obj_text_trigger(std::string_view text, Char& actor, Obj& obj);
void room_text_trigger(std::string_view text, Room& room, Char& actor);

// Every room program of the type whose percentage passes; 1 when none ran.
int room_percent_trigger(Room& room, Char* actor, Obj* obj, Char* target, int type);
// Exactly one of mob, room and obj is the source; false when a program vetoed.
bool greet_leave_trigger(Char& actor, Char* mob, Room* room, Obj* obj, int door, int type);
