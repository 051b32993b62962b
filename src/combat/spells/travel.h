// The spells that carry characters between rooms and planes, open gateways,
// look into far rooms and bring players back to their corpses.
#pragma once

#include "world/tables/skills.h"

struct Room;

void spell_astral(int sn, int level, Char& caster, SpellTarget target);
void spell_decay(int sn, int level, Char& caster, SpellTarget target);
void spell_dimension_door(int sn, int level, Char& caster, SpellTarget target);
void spell_mercy(int sn, int level, Char& caster, SpellTarget target);
void spell_nexus(int sn, int level, Char& caster, SpellTarget target);
void spell_planeshift(int sn, int level, Char& caster, SpellTarget target);
void spell_portal(int sn, int level, Char& caster, SpellTarget target);
void spell_resurrect(int sn, int level, Char& caster, SpellTarget target);
void spell_scry(int sn, int level, Char& caster, SpellTarget target);
void spell_shadow_door(int sn, int level, Char& caster, SpellTarget target);
void spell_summon(int sn, int level, Char& caster, SpellTarget target);
void spell_teleport(int sn, int level, Char& caster, SpellTarget target);
void spell_transport(int sn, int level, Char& caster, SpellTarget target);
void spell_word_of_recall(int sn, int level, Char& caster, SpellTarget target);
