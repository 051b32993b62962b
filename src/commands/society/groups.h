// Followers, groups and orders to followers.
#pragma once

#include <string_view>

struct Char;

void add_follower(Char& ch, Char& master);
void stop_follower(Char& ch);
// Leaders themselves, or led by the same leader; nobody being extracted.
[[nodiscard]] bool in_same_group(const Char& a, const Char& b);
[[nodiscard]] bool in_same_clan(const Char& a, const Char& b);

void do_group(Char& ch, std::string_view argument);
void do_order(Char& ch, std::string_view argument);
void do_beep(Char& ch, std::string_view argument);
void do_gtell(Char& ch, std::string_view argument);
void do_follow(Char& ch, std::string_view argument);
void do_split(Char& ch, std::string_view argument);
