// Casting spells.
#pragma once

#include <string>
#include <string_view>

struct Char;

// The free text of the cast being made, for spells that need more than a target.
extern std::string target_name;

// The one resisting roll of all spells: true when the victim resists.
[[nodiscard]] bool saves_spell(int level, Char& victim, Char* caster, int sn);
// Takes the amount as generic mana out of the five sphere pools.
void spend_generic_mana(Char& ch, int amount);

void do_cast(Char& ch, std::string_view argument);
// A mobile casts the quoted spell, at an optional quoted target.
void do_mpcast(Char& ch, std::string_view argument);
void do_racial(Char& ch, std::string_view argument);
void do_quicken(Char& ch, std::string_view argument);
void do_surge(Char& ch, std::string_view argument);
