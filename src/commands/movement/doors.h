// Doors, locks and traps.
#pragma once

#include <string_view>

struct Char;

void do_open(Char& ch, std::string_view argument);
void do_close(Char& ch, std::string_view argument);
void do_disable(Char& ch, std::string_view argument);
void do_lock(Char& ch, std::string_view argument);
void do_pick(Char& ch, std::string_view argument);
void do_unlock(Char& ch, std::string_view argument);
void do_bashdoor(Char& ch, std::string_view argument);
