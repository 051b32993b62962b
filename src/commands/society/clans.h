// Clans, orders and guilds.
#pragma once

#include <string_view>

struct Char;

// A player with a clan record and a rank above that of an exile.
[[nodiscard]] bool is_clan_member(const Char& ch);
// Whether the two belong to organisations at war with each other.
[[nodiscard]] bool clan_at_war(const Char& ch, const Char& victim);

void do_clan(Char& ch, std::string_view argument);
void do_clans(Char& ch, std::string_view argument);
void do_guild(Char& ch, std::string_view argument);
void do_guilds(Char& ch, std::string_view argument);
void do_leave(Char& ch, std::string_view argument);
void do_orders(Char& ch, std::string_view argument);

// The title of a rank (1..5) in a clan, order or guild; "none" for any other.
[[nodiscard]] const char* clan_rank_name(int rank, int type);
