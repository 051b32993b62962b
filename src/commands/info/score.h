// Score and status.
#pragma once

#include <string_view>

// A forward declaration is enough here, since the commands take Char by reference and never need
// its layout in this header.
struct Char;

void do_affects(Char& ch, std::string_view argument);
void do_magic(Char& ch, std::string_view argument);
void do_report(Char& ch, std::string_view argument);
void do_score(Char& ch, std::string_view argument);
void do_condition(Char& ch, std::string_view argument);
void do_worth(Char& ch, std::string_view argument);
