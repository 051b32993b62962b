// The spells that protect or strengthen a character: armour and shields,
// blessings, detections, flight, strength and speed, the hand spells, the
// bundles that cast several of them at once, and the group wards.
#pragma once

#include "world/tables/skills.h"

// Every spell that only lays one or two affects of its own row on a friendly
// target; the row is found by the skill's name.
void spell_ward(int sn, int level, Char& caster, SpellTarget target);
// Named for the callers outside casting (sacrifice rewards, special functions).
inline constexpr SpellFunction spell_armour = &spell_ward;
inline constexpr SpellFunction spell_bless = &spell_ward;
inline constexpr SpellFunction spell_combat_mind = &spell_ward;

// True when both are good, both neutral or both evil.
[[nodiscard]] bool same_alignment_band(const Char& a, const Char& b);
// The character a spell was cast on; the caster when it names nobody.
[[nodiscard]] Char& spell_victim(Char& caster, SpellTarget target);
