// The spells that sway minds and affects: calming and awing fighters, setting
// mobiles on each other, lulling them, revealing the hidden, wiping out
// mobiles, changing sex or race, reading alignment, throwing the voice,
// storing a spell to fire later or every tick, and dispelling magic.
#pragma once

#include "world/tables/skills.h"

void spell_awe(int sn, int level, Char& caster, SpellTarget target);
void spell_calm(int sn, int level, Char& caster, SpellTarget target);
void spell_change_sex(int sn, int level, Char& caster, SpellTarget target);
// "delayed effect" and "continuous effect": the row tells when the stored spell fires.
void spell_delayed_effect(int sn, int level, Char& caster, SpellTarget target);
void spell_destroy_life(int sn, int level, Char& caster, SpellTarget target);
void spell_dispel_magic(int sn, int level, Char& caster, SpellTarget target);
void spell_glitterdust(int sn, int level, Char& caster, SpellTarget target);
void spell_incite_brawl(int sn, int level, Char& caster, SpellTarget target);
void spell_know_alignment(int sn, int level, Char& caster, SpellTarget target);
void spell_polymorph_other(int sn, int level, Char& caster, SpellTarget target);
void spell_story(int sn, int level, Char& caster, SpellTarget target);
void spell_ventriloquism(int sn, int level, Char& caster, SpellTarget target);
