// The spells that hurt: the shared damage formula, the plain damage spells,
// the element powers, the breaths and the spells that strike a whole room.
#pragma once

#include "world/tables/skills.h"

// The damage an attack spell offers at a level and power; random, at least 1
// for power 0 at level 0 or more.
[[nodiscard]] int spell_damage(int level, int power);

void spell_magic_missile(int sn, int level, Char& caster, SpellTarget target);
void spell_burn(int sn, int level, Char& caster, SpellTarget target);
void spell_cause_agony(int sn, int level, Char& caster, SpellTarget target);
void spell_harm(int sn, int level, Char& caster, SpellTarget target);
void spell_flamestrike(int sn, int level, Char& caster, SpellTarget target);
void spell_lightning_bolt(int sn, int level, Char& caster, SpellTarget target);
void spell_fireball(int sn, int level, Char& caster, SpellTarget target);
void spell_agitation(int sn, int level, Char& caster, SpellTarget target);
void spell_power_word(int sn, int level, Char& caster, SpellTarget target);
void spell_ballistic_attack(int sn, int level, Char& caster, SpellTarget target);
void spell_control_flames(int sn, int level, Char& caster, SpellTarget target);
void spell_acid_blast(int sn, int level, Char& caster, SpellTarget target);

void spell_air_power(int sn, int level, Char& caster, SpellTarget target);
void spell_earth_power(int sn, int level, Char& caster, SpellTarget target);
void spell_fire_power(int sn, int level, Char& caster, SpellTarget target);
void spell_spirit_power(int sn, int level, Char& caster, SpellTarget target);
void spell_water_power(int sn, int level, Char& caster, SpellTarget target);

void spell_acid_breath(int sn, int level, Char& caster, SpellTarget target);
void spell_fire_breath(int sn, int level, Char& caster, SpellTarget target);
void spell_frost_breath(int sn, int level, Char& caster, SpellTarget target);
void spell_lightning_breath(int sn, int level, Char& caster, SpellTarget target);
void spell_gas_breath(int sn, int level, Char& caster, SpellTarget target);

void spell_blizzard(int sn, int level, Char& caster, SpellTarget target);
void spell_inferno(int sn, int level, Char& caster, SpellTarget target);
void spell_cyclone(int sn, int level, Char& caster, SpellTarget target);
void spell_hellfire(int sn, int level, Char& caster, SpellTarget target);
void spell_wave_of_oblivion(int sn, int level, Char& caster, SpellTarget target);
void spell_meteor_swarm(int sn, int level, Char& caster, SpellTarget target);
void spell_ultrablast(int sn, int level, Char& caster, SpellTarget target);
void spell_colour_spray(int sn, int level, Char& caster, SpellTarget target);
void spell_earthquake(int sn, int level, Char& caster, SpellTarget target);
void spell_call_lightning(int sn, int level, Char& caster, SpellTarget target);
