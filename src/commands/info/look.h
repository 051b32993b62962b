// Looking at rooms, characters and objects, and the display routines that
// every listing of objects and characters shares.
#pragma once

#include <string>
#include <string_view>

#include "world/records/char.h"

struct Obj;

void do_exits(Char& ch, std::string_view argument);
// "|illi|" as the argument is the automatic look after a character has been
// put into a room: brief players skip the description, no trap is noticed,
// and a tracker takes its next step.
void do_look(Char& ch, std::string_view argument);
void do_examine(Char& ch, std::string_view argument);
void do_read(Char& ch, std::string_view argument);
// The examination of one object where it is, in the viewer's hands or offered
// in another's: nothing is moved, worn or unworn for the look.
void examine_object(Char& ch, Obj& obj, std::string_view word);

inline constexpr std::string_view auto_look = "|illi|";

// True when the character can see; otherwise it is told it cannot.
bool check_blind(Char& ch);
// Appends one object's line, without a line end: the short form for
// inventories and containers, the long form for objects on a floor.
std::string& format_obj_line(std::string& out, const Obj& obj, Char& viewer, bool short_form);
// The visible, unworn objects of a list, identical lines combined into a
// count for viewers who combine; sent as one text.
void show_obj_list(const ObjContents& list, Char& viewer, bool short_form, bool show_nothing);
// One character's line as the viewer sees it in a room.
void show_char_line(Char& victim, Char& viewer);
// Everyone of a room's people but the viewer.
void show_room_chars(const List<Char, &Char::room_link>& people, Char& viewer);
// The close look at one character: race, lore, description, health, equipment.
void show_char_look(Char& victim, Char& viewer);
