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

void spell_chaos_shield(int sn, int level, Char& caster, SpellTarget target);
void spell_darkness(int sn, int level, Char& caster, SpellTarget target);
void spell_divine_protection(int sn, int level, Char& caster, SpellTarget target);
void spell_empowerment(int sn, int level, Char& caster, SpellTarget target);
void spell_share_strength(int sn, int level, Char& caster, SpellTarget target);
// "cold barrier", "resist cold", "fire screen", "resist fire": the row's ice flag tells the element.
void spell_resist_element(int sn, int level, Char& caster, SpellTarget target);
void spell_biofeedback(int sn, int level, Char& caster, SpellTarget target);
void spell_boost(int sn, int level, Char& caster, SpellTarget target);
void spell_hog(int sn, int level, Char& caster, SpellTarget target);
void spell_familiar(int sn, int level, Char& caster, SpellTarget target);
void spell_detect_poison(int sn, int level, Char& caster, SpellTarget target);
// "awen", "foci" and "fortitudes" cast their members, then mark the target.
void spell_bundle(int sn, int level, Char& caster, SpellTarget target);
void spell_mass_bless(int sn, int level, Char& caster, SpellTarget target);
void spell_mass_invis(int sn, int level, Char& caster, SpellTarget target);
void spell_inertial_barrier(int sn, int level, Char& caster, SpellTarget target);
void spell_intellect_fortress(int sn, int level, Char& caster, SpellTarget target);
void spell_faith_shield(int sn, int level, Char& caster, SpellTarget target);
void spell_warcry(int sn, int level, Char& caster, SpellTarget target);

// 0 for good, 1 for evil, 2 for neutral.
[[nodiscard]] int alignment_band(const Char& ch);
// True when both are good, both neutral or both evil.
[[nodiscard]] bool same_alignment_band(const Char& a, const Char& b);
