// Positions and furniture.
#pragma once

#include <string_view>

// Declares the position commands; the argument may name furniture or a character to wake, and
// do_focus ignores it.
struct Char;

void do_rest(Char& ch, std::string_view argument);
void do_sit(Char& ch, std::string_view argument);
void do_sleep(Char& ch, std::string_view argument);
void do_stand(Char& ch, std::string_view argument);
void do_wake(Char& ch, std::string_view argument);
void do_focus(Char& ch, std::string_view argument);
