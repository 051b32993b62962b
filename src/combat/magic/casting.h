// Casting spells.
#pragma once

#include <string_view>

struct Char;

// The one resisting roll of all spells: true when the victim resists.
[[nodiscard]] bool saves_spell(int level, Char& victim, Char* caster, int sn);
// Pays mana from any spheres; false (and nothing paid) when there is not enough.
bool spend_generic_mana(Char& ch, int amount);

void do_cast(Char& ch, std::string_view argument);
void do_racial(Char& ch, std::string_view argument);
void do_quicken(Char& ch, std::string_view argument);
void do_surge(Char& ch, std::string_view argument);
