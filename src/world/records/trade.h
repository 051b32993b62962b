// One party's side of a trade between two players.
#pragma once

#include <array>

#include "world/records/ref.h"

struct Char;
struct Obj;

inline constexpr int trade_slots = 5;

struct Trade {
    Trade* partner = nullptr;  // the other party's record, none until joined
    Char* owner = nullptr;
    int flags = 0;                              // 1 locked, 2 agreed
    std::array<Ref<Obj>, trade_slots> items{};  // an empty one is a free slot
    int gold = 0;                               // taken out of the owner's purse while offered
};

[[nodiscard]] Trade* new_trade(Char& owner);
void free_trade(Trade* trade);
