// Followers, groups and orders to followers.
#pragma once

#include <string_view>

struct Char;

void do_group(Char& ch, std::string_view argument);
void do_order(Char& ch, std::string_view argument);
void do_beep(Char& ch, std::string_view argument);
void do_gtell(Char& ch, std::string_view argument);
void do_follow(Char& ch, std::string_view argument);
void do_split(Char& ch, std::string_view argument);
