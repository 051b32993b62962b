// Clans, orders and guilds: membership, ranks, wars, and their commands.
#pragma once

#include <string_view>

struct Char;
struct Clan;

// The first clan, order or guild whose name matches; none for an empty name.
[[nodiscard]] Clan* clan_lookup(std::string_view name);
// A player with a clan record and a rank above that of an exile.
[[nodiscard]] bool is_clan_member(const Char& ch);
// Whether the victim's clan is at war with the clan of `ch` (both regular clans).
[[nodiscard]] bool clan_at_war(const Char& ch, const Char& victim);
// The only ways membership changes (the leave of a player is remove_from_clan,
// declared with the upward calls).
void set_clan_rank(Char& ch, Clan& clan, int rank);
// The sheet of a clan, order or guild, as its members see it.
void clan_show(Char& viewer, const Clan& clan);

void do_clan(Char& ch, std::string_view argument);
void do_clans(Char& ch, std::string_view argument);
void do_guild(Char& ch, std::string_view argument);
void do_guilds(Char& ch, std::string_view argument);
void do_leave(Char& ch, std::string_view argument);
void do_orders(Char& ch, std::string_view argument);

// The title of a rank (1..5) in a clan, order or guild; "none" for any other.
[[nodiscard]] const char* clan_rank_name(int rank, int type);
