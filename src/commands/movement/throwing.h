// Throwing, charging, pushing, dragging and snares.
#pragma once

#include <string_view>

struct Char;
struct Obj;

// A thrown object strikes the victim, who may come after the thrower; `back`
// is the door from the victim's room towards the thrower.
void throw_hit(Char& ch, Char& victim, Obj& obj, int back);

void do_charge(Char& ch, std::string_view argument);
void do_throw(Char& ch, std::string_view argument);
void do_drag(Char& ch, std::string_view argument);
void do_push(Char& ch, std::string_view argument);
void do_snare(Char& ch, std::string_view argument);
void do_untangle(Char& ch, std::string_view argument);
