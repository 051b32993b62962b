// Religions.
#pragma once

#include <string_view>

struct Char;

void do_holypower(Char& ch, std::string_view argument);
void do_religion(Char& ch, std::string_view argument);
void do_pray(Char& ch, std::string_view argument);
