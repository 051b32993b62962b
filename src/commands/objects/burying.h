// Burying, digging, donating and calling.
#pragma once

#include <string_view>

// Declares four command handlers, each given the acting character and the argument text it typed.
struct Char;

void do_bury(Char& ch, std::string_view argument);
void do_dig(Char& ch, std::string_view argument);
void do_donate(Char& ch, std::string_view argument);
void do_call(Char& ch, std::string_view argument);
