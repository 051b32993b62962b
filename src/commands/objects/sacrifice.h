// Sacrifice, study, steal and juggle.
#pragma once

#include <string_view>

struct Char;
struct Obj;

// A juggled object is caught and taken off.
void juggle_catch(Char& ch, Obj& obj);
// Whoever sits, rests, sleeps or is knocked down lets the juggled objects fall.
void stop_juggling(Char& ch);

void do_juggle(Char& ch, std::string_view argument);
void do_sacrifice(Char& ch, std::string_view argument);
void do_steal(Char& ch, std::string_view argument);
void do_study(Char& ch, std::string_view argument);
