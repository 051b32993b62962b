// Trade between two players: both offer objects and gold, both lock and
// agree, and the server moves everything at once.
#pragma once

#include <string_view>

struct Char;
struct Obj;
struct Trade;

// The party's first offered object, in slot order, that the name matches.
[[nodiscard]] Obj* find_trade_item(const Trade& party, std::string_view name);
void show_trade(Char& viewer, const Trade& party);
// Whether the giver still holds every offered object and the taker can carry them.
[[nodiscard]] bool trade_items_present(Char& giver, Char& taker);
void carry_out_trade(Char& taker, Char& giver);

void do_trade(Char& ch, std::string_view argument);
