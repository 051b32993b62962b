// The spells that hurt: the shared damage formula, the plain damage spells,
// the element powers, the breaths and the spells that strike a whole room.
#pragma once

#include "world/tables/skills.h"

// The damage an attack spell offers at a level and power; random, at least 1
// for power 0 at level 0 or more.
[[nodiscard]] int spell_damage(int level, int power);
// A spell's blow: the amount offered to `damage` under the spell's own skill number.
void strike(Char& caster, Char& victim, int amount, int sn);

// A single-target spell whose power is all that sets it apart; the rows
// that share a power differ only in noun, flags and spheres.
template <int Power>
void spell_bolt(int sn, int level, Char& caster, SpellTarget target);
inline constexpr SpellFunction spell_magic_missile = &spell_bolt<2>;
inline constexpr SpellFunction spell_burn = &spell_bolt<3>;
inline constexpr SpellFunction spell_cause_agony = &spell_bolt<3>;
inline constexpr SpellFunction spell_harm = &spell_bolt<4>;
inline constexpr SpellFunction spell_flamestrike = &spell_bolt<5>;
inline constexpr SpellFunction spell_lightning_bolt = &spell_bolt<6>;
inline constexpr SpellFunction spell_fireball = &spell_bolt<8>;
inline constexpr SpellFunction spell_agitation = &spell_bolt<9>;

void spell_power_word(int sn, int level, Char& caster, SpellTarget target);
void spell_ballistic_attack(int sn, int level, Char& caster, SpellTarget target);
void spell_control_flames(int sn, int level, Char& caster, SpellTarget target);
void spell_acid_blast(int sn, int level, Char& caster, SpellTarget target);

// "air power", "earth power", "fire power", "spirit power" and "water
// power", by the row's name.
void spell_element_power(int sn, int level, Char& caster, SpellTarget target);
inline constexpr SpellFunction spell_air_power = &spell_element_power;
inline constexpr SpellFunction spell_earth_power = &spell_element_power;
inline constexpr SpellFunction spell_fire_power = &spell_element_power;
inline constexpr SpellFunction spell_spirit_power = &spell_element_power;
inline constexpr SpellFunction spell_water_power = &spell_element_power;

// "acid breath", "fire breath" and "frost breath", which also ruin what the
// victim carries, by the row's name.
void spell_ruining_breath(int sn, int level, Char& caster, SpellTarget target);
inline constexpr SpellFunction spell_acid_breath = &spell_ruining_breath;
inline constexpr SpellFunction spell_fire_breath = &spell_ruining_breath;
inline constexpr SpellFunction spell_frost_breath = &spell_ruining_breath;

void spell_lightning_breath(int sn, int level, Char& caster, SpellTarget target);
void spell_gas_breath(int sn, int level, Char& caster, SpellTarget target);

// "blizzard", "inferno", "cyclone", "hellfire" and "wave of oblivion",
// which strike the whole room at one power, by the row's name.
void spell_room_blast(int sn, int level, Char& caster, SpellTarget target);
inline constexpr SpellFunction spell_blizzard = &spell_room_blast;
inline constexpr SpellFunction spell_inferno = &spell_room_blast;
inline constexpr SpellFunction spell_cyclone = &spell_room_blast;
inline constexpr SpellFunction spell_hellfire = &spell_room_blast;
inline constexpr SpellFunction spell_wave_of_oblivion = &spell_room_blast;

void spell_meteor_swarm(int sn, int level, Char& caster, SpellTarget target);
void spell_ultrablast(int sn, int level, Char& caster, SpellTarget target);
void spell_colour_spray(int sn, int level, Char& caster, SpellTarget target);
void spell_earthquake(int sn, int level, Char& caster, SpellTarget target);
void spell_call_lightning(int sn, int level, Char& caster, SpellTarget target);
