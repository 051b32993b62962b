// Wearing and removing.
#pragma once

#include <string_view>

struct Char;
struct Obj;

// The first tests of wearing (buried, level, skill), each with its message;
// juggling asks them too.
bool may_use(Char& ch, Obj& obj);
// Puts a carried object on. With `replace` it takes off what is in the way
// and says so when nothing can be done; without, it only fills free places.
void wear_obj(Char& ch, Obj& obj, bool replace);
// True when the wear location is free afterwards.
bool remove_obj(Char& ch, int location, bool replace);

void do_wear(Char& ch, std::string_view argument);
void do_wield(Char& ch, std::string_view argument);
void do_hold(Char& ch, std::string_view argument);
void do_remove(Char& ch, std::string_view argument);
