// The spells that give back what fighting and curses take: hit points,
// movement and mana, freedom from poison, blindness and hexes, and a
// character's standing with the gods.
#pragma once

#include "world/tables/skills.h"

// Below the maximum the hit points rise by the amount, to the maximum; above
// it they fall by the amount, not below it. The position follows.
void heal_by(Char& ch, long long amount);

void spell_cure(int sn, int level, Char& caster, SpellTarget target);
void spell_heal(int sn, int level, Char& caster, SpellTarget target);
void spell_divinity(int sn, int level, Char& caster, SpellTarget target);
void spell_golden_touch(int sn, int level, Char& caster, SpellTarget target);
void spell_medicine(int sn, int level, Char& caster, SpellTarget target);
void spell_psychic_healing(int sn, int level, Char& caster, SpellTarget target);
void spell_complete_healing(int sn, int level, Char& caster, SpellTarget target);
void spell_mass_heal(int sn, int level, Char& caster, SpellTarget target);
void spell_endurance(int sn, int level, Char& caster, SpellTarget target);
void spell_mana_balm(int sn, int level, Char& caster, SpellTarget target);
void spell_lend_health(int sn, int level, Char& caster, SpellTarget target);
void spell_regeneration(int sn, int level, Char& caster, SpellTarget target);
void spell_feast(int sn, int level, Char& caster, SpellTarget target);
void spell_lay_hands(int sn, int level, Char& caster, SpellTarget target);
void spell_cure_blindness(int sn, int level, Char& caster, SpellTarget target);
void spell_cure_poison(int sn, int level, Char& caster, SpellTarget target);
void spell_exorcise(int sn, int level, Char& caster, SpellTarget target);
void spell_cell_adjustment(int sn, int level, Char& caster, SpellTarget target);
// Shifts the alignment toward the side named after the target's name.
void spell_reparation(int sn, int level, Char& caster, SpellTarget target);
void spell_remove_hex(int sn, int level, Char& caster, SpellTarget target);
// On oneself it also lifts a cone of silence from the room.
void spell_remove_silence(int sn, int level, Char& caster, SpellTarget target);
// Both put a held severed limb back on the target; mend flesh only the parts its race has.
void spell_bind_flesh(int sn, int level, Char& caster, SpellTarget target);
void spell_mend_flesh(int sn, int level, Char& caster, SpellTarget target);
// A random answer of the caster's god, kinder in a temple of its own faith.
void spell_prayer(int sn, int level, Char& caster, SpellTarget target);
