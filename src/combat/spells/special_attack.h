// The attack spells that each keep a rule of their own: judgements by
// alignment, gambles with the caster's goods or life, destroyed equipment,
// draining, a wind through the exits, an outright kill, the heart grip, a pie,
// pulling flyers down and turning the undead.
#pragma once

#include "world/tables/skills.h"

// An evil player cannot cast it, whether on himself, by an item or on another.
void spell_condemn(int sn, int level, Char& caster, SpellTarget target);
// A god's condemnation of a sacrificer has no caster: the target stands in for
// one, and no alignment holds it back.
void condemn_without_caster(int sn, int level, Char& target);
void spell_death_field(int sn, int level, Char& caster, SpellTarget target);
void spell_detonate(int sn, int level, Char& caster, SpellTarget target);
void spell_disintegrate(int sn, int level, Char& caster, SpellTarget target);
// Also what a vampiric weapon casts with every hit.
void spell_energy_drain(int sn, int level, Char& caster, SpellTarget target);
void spell_soul_blast(int sn, int level, Char& caster, SpellTarget target);
void spell_gale(int sn, int level, Char& caster, SpellTarget target);
void spell_holylight(int sn, int level, Char& caster, SpellTarget target);
void spell_dancing_weapon(int sn, int level, Char& caster, SpellTarget target);
void spell_gotterdammerung(int sn, int level, Char& caster, SpellTarget target);
void spell_hand_of_zeth(int sn, int level, Char& caster, SpellTarget target);
void spell_cream_pie(int sn, int level, Char& caster, SpellTarget target);
void spell_earth_bind(int sn, int level, Char& caster, SpellTarget target);
void spell_turn_undead(int sn, int level, Char& caster, SpellTarget target);
