// Inventory, equipment, compare, where, consider and scan.
#pragma once

#include <string_view>

// Declares the commands that list a character's belongings and size up people and things nearby;
// each takes the acting character and the typed argument.
struct Char;

void do_inventory(Char& ch, std::string_view argument);
void do_compare(Char& ch, std::string_view argument);
void do_consider(Char& ch, std::string_view argument);
void do_equipment(Char& ch, std::string_view argument);
void do_scan(Char& ch, std::string_view argument);
void do_where(Char& ch, std::string_view argument);
