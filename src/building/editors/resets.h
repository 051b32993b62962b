// Editing resets, and the area lists.
#pragma once

#include <string_view>

struct Char;

void do_alist(Char& ch, std::string_view argument);
void do_exlist(Char& ch, std::string_view argument);
void do_resets(Char& ch, std::string_view argument);
