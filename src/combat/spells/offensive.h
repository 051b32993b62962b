// The spells that weaken, bind or enslave their target through an affect:
// blindness and curses, charms, sleep, plague and poison, webs, the bite.
#pragma once

#include "world/tables/skills.h"

void spell_blindness(int sn, int level, Char& caster, SpellTarget target);
void spell_confusion(int sn, int level, Char& caster, SpellTarget target);
void spell_hex(int sn, int level, Char& caster, SpellTarget target);
void spell_ego_whip(int sn, int level, Char& caster, SpellTarget target);
void spell_faerie_fire(int sn, int level, Char& caster, SpellTarget target);
void spell_fear(int sn, int level, Char& caster, SpellTarget target);
void spell_mind_mist(int sn, int level, Char& caster, SpellTarget target);
void spell_mute(int sn, int level, Char& caster, SpellTarget target);
void spell_plague(int sn, int level, Char& caster, SpellTarget target);
void spell_psychic_drain(int sn, int level, Char& caster, SpellTarget target);
void spell_warp_flesh(int sn, int level, Char& caster, SpellTarget target);
void spell_weaken(int sn, int level, Char& caster, SpellTarget target);
void spell_drain_heat(int sn, int level, Char& caster, SpellTarget target);
// Also the follow-up of an unarmed blow and of a weapon's spell.
void spell_freeze(int sn, int level, Char& caster, SpellTarget target);
// Also the gas breath's second bite, the unarmed follow-up and the specials.
void spell_poison(int sn, int level, Char& caster, SpellTarget target);
void spell_charm_person(int sn, int level, Char& caster, SpellTarget target);
void spell_domination(int sn, int level, Char& caster, SpellTarget target);
void spell_sleep(int sn, int level, Char& caster, SpellTarget target);
void spell_lullaby(int sn, int level, Char& caster, SpellTarget target);
// Works on the caster's room; the character update spreads plague through it.
void spell_mass_plague(int sn, int level, Char& caster, SpellTarget target);
// The rows "web" and "tangleweed"; both bind with the web's affect.
void spell_web(int sn, int level, Char& caster, SpellTarget target);
void spell_vampiric_bite(int sn, int level, Char& caster, SpellTarget target);
