// The spells that work on items: enchantments and their two curves, weapon
// coatings and charges, recharging, reshaping, claiming and gifting,
// identifying and locating, and the destruction of cursed things.
#pragma once

#include "world/tables/skills.h"

// The chance of a brilliant enchantment, out of 1024, for a score at a level.
[[nodiscard]] int enchant_success_curve(int level, int score);
// The roll from which an enchantment fails, out of 1024.
[[nodiscard]] int enchant_failure_curve(int level, int score);

// "enchant armour", "enchant weapon" and "enhance armour", by the row's name.
void spell_enchant(int sn, int level, Char& caster, SpellTarget target);
inline constexpr SpellFunction spell_enchant_armour = &spell_enchant;
inline constexpr SpellFunction spell_enchant_weapon = &spell_enchant;
inline constexpr SpellFunction spell_enhance_armour = &spell_enchant;
// "flame of god", "ice weapon" and "vampiric weapon", by the row's name.
void spell_weapon_coating(int sn, int level, Char& caster, SpellTarget target);
inline constexpr SpellFunction spell_flame_of_god = &spell_weapon_coating;
inline constexpr SpellFunction spell_ice_weapon = &spell_weapon_coating;
inline constexpr SpellFunction spell_vampiric_weapon = &spell_weapon_coating;

void spell_charge_weapon(int sn, int level, Char& caster, SpellTarget target);
void spell_claim_item(int sn, int level, Char& caster, SpellTarget target);
void spell_destroy_cursed(int sn, int level, Char& caster, SpellTarget target);
void spell_gift_item(int sn, int level, Char& caster, SpellTarget target);
void spell_glamour(int sn, int level, Char& caster, SpellTarget target);
void spell_harmonise(int sn, int level, Char& caster, SpellTarget target);
void spell_holy_weapon(int sn, int level, Char& caster, SpellTarget target);
// Also what quests and trades show of an item.
void spell_identify(int sn, int level, Char& caster, SpellTarget target);
void spell_locate_object(int sn, int level, Char& caster, SpellTarget target);
void spell_recharge_item(int sn, int level, Char& caster, SpellTarget target);
void spell_transmute(int sn, int level, Char& caster, SpellTarget target);
