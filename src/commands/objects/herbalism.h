// Herbalism, foraging and embalming.
#pragma once

#include <string_view>

// Declares the planting, harvesting, foraging and embalming commands, which share one signature;
// foraging ignores its argument.
struct Char;

void do_embalm(Char& ch, std::string_view argument);
void do_harvest(Char& ch, std::string_view argument);
void do_prepare(Char& ch, std::string_view argument);
void do_forage(Char& ch, std::string_view argument);
