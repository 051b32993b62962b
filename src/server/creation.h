// Character creation: the states a new name walks through, from confirming
// it to the statistics and the magic spheres, and the first start of a new
// character in the world.
#pragma once

#include <string_view>

struct Char;
struct Descriptor;

void con_confirm_name(Descriptor& d, std::string_view line);
void con_get_new_passwd(Descriptor& d, std::string_view line);
void con_confirm_passwd(Descriptor& d, std::string_view line);
void con_get_sex(Descriptor& d, std::string_view line);
void con_display_class(Descriptor& d, std::string_view line);
void con_get_class(Descriptor& d, std::string_view line);
void con_confirm_class(Descriptor& d, std::string_view line);
void con_display_race(Descriptor& d, std::string_view line);
void con_get_race(Descriptor& d, std::string_view line);
void con_confirm_race(Descriptor& d, std::string_view line);
void con_reroll(Descriptor& d, std::string_view line);
void con_magic(Descriptor& d, std::string_view line);

void roll_stats(Char& ch);
void show_magic_stats(Char& ch);
void finish_new_player(Descriptor& d);

// A new character's first entry: its start room, skills, level, gold,
// title and equipment.
void start_new_player(Char& ch);
