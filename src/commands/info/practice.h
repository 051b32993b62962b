// Practice and skill lists.
#pragma once

#include <string_view>

struct Char;

// The highest learned percentage practice can bring the character to in a skill.
[[nodiscard]] int skill_adept_percent(const Char& ch, int sn);
// The practice table; `only_unfinished` leaves out what is already learned in full.
void show_practice_list(Char& ch, bool only_unfinished);

void do_slist(Char& ch, std::string_view argument);
void do_spells(Char& ch, std::string_view argument);
void do_practice(Char& ch, std::string_view argument);
