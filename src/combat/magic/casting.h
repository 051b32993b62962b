// Casting spells: the cast command and its core, the resisting and dispel
// rolls every spell uses, and the sphere-mana payments other skills share.
#pragma once

#include <string>
#include <string_view>

struct Affect;
struct Char;

// The free text of the cast after the spell word, read by spells that need
// more than a target. Emptied once each cast is over.
extern std::string target_name;

// The one resisting roll of all spells: true when the victim resists.
[[nodiscard]] bool saves_spell(int level, Char& victim, Char* caster, int sn);
// True when the affect holds against a dispel of that level.
[[nodiscard]] bool check_dispel(int level, const Affect& affect, Char& victim, Char* caster);
// Takes the amount as generic mana out of the five sphere pools in turn.
void spend_generic_mana(Char& ch, int amount);
// Charges the negative sphere pools to the gems the caster holds.
void drain_held_gems(Char& ch);
// The spoken words of a spell, plain to the caster's class, garbled to the rest.
void say_spell(Char& ch, int sn);
// The garbled form of a spell's name.
[[nodiscard]] std::string garble_spell_name(std::string_view name);

// Casts row `sn` at the target word: speech, armour, price, target, roll,
// payment and the spell itself.
void do_cast(Char& ch, int sn, std::string_view argument);
// The player's "cast 'spell' target".
void do_cast(Char& ch, std::string_view argument);
// A mobile casts the quoted spell, at an optional quoted target.
void do_mpcast(Char& ch, std::string_view argument);
void do_racial(Char& ch, std::string_view argument);
void do_quicken(Char& ch, std::string_view argument);
void do_surge(Char& ch, std::string_view argument);
