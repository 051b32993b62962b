// Clans, orders and guilds.
#pragma once

#include <string_view>

struct Char;

void do_clan(Char& ch, std::string_view argument);
void do_clans(Char& ch, std::string_view argument);
void do_guild(Char& ch, std::string_view argument);
void do_guilds(Char& ch, std::string_view argument);
void do_leave(Char& ch, std::string_view argument);
void do_orders(Char& ch, std::string_view argument);
