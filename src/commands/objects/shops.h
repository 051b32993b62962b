// Shops: keepers, prices, buying and selling, and pets.
#pragma once

#include <string_view>

struct Char;
struct Obj;
struct Room;
struct Shop;

// Gold that passes between a player and an NPC moves the economy of the area
// where it happens; it saturates rather than wraps.
void move_economy(const Room* room, long long amount);

// Someone who works by the hours of a shop record, shopkeeper or smith, and
// what he says when he will not serve.
struct TraderKind {
    const Shop* (*shop)(const Char& rch);  // the shop he keeps; none for anyone else
    const char* later;                     // before opening hours
    const char* tomorrow;                  // after closing
    const char* unseen;                    // to a customer he cannot see
};
// The open trader of that kind in the room who will serve the character (one
// of that name when a name is given); none after telling the character why.
[[nodiscard]] Char* find_trader(Char& ch, std::string_view name, const TraderKind& kind);

// The open shopkeeper in the room who will serve the character (one of that
// name when a name is given); none after telling the character why.
[[nodiscard]] Char* find_keeper(Char& ch, std::string_view name);
// What the keeper asks for the object (`buy`) or pays for it: 0 when he does
// not trade in it, -1 when a quest shop is asked to buy. A player customer
// haggles; without a customer nobody does.
[[nodiscard]] int get_cost(Char& keeper, Char* customer, Obj* obj, bool buy);

void do_buy(Char& ch, std::string_view argument);
void do_list(Char& ch, std::string_view argument);
void do_sell(Char& ch, std::string_view argument);
void do_value(Char& ch, std::string_view argument);
