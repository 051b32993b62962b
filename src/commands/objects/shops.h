// Shops.
#pragma once

#include <string_view>

struct Char;

void do_buy(Char& ch, std::string_view argument);
void do_list(Char& ch, std::string_view argument);
void do_sell(Char& ch, std::string_view argument);
void do_value(Char& ch, std::string_view argument);
