// Death and experience: corpses, death cries, the kill experience of a group
// and of a blow, and the end of holy wars and battles.
#pragma once

struct Char;

// The level range of a running battle; both 0 when none runs.
extern int battle_low;
extern int battle_high;
// The player whose death `damage` has just counted, so that a battle death
// takes back only a count that was made.
extern Char* counted_death;

void make_corpse(Char& ch);
void death_cry(Char& ch);
void group_gain(Char& ch, Char& victim);
// Experience in hundredths for gch: of a kill when dam is negative (which
// also moves gch's alignment and may anger its god), else of one blow.
[[nodiscard]] int xp_compute(Char& gch, Char& victim, int dam);
void holy_war_check(Char& victim);
// A bitten player becomes a vampire for 1000 ticks: at death, or when the bite ends.
void rise_as_vampire(Char& victim);
