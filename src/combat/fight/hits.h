// One blow: the to-hit roll, base damage, bonuses and what follows a blow;
// the players' dirty tricks and the mobiles' use of magic items in a fight.
#pragma once

struct Char;
struct Obj;

void one_hit(Char& ch, Char& victim, int dt, int location);
// A weapon carrying a spell casts it, when its wielder can pay.
void weapon_spell_proc(Char& ch, Char& victim, Obj& weapon);
// Elemental fists and martial follow-ups after a bare-handed hit.
void unarmed_followup(Char& ch, Char& victim);
// One special-slot trick against the character's opponent.
void dirty_fighting(Char& ch);
// A fighting mobile uses a random magic item it carries.
void mob_use_item(Char& mob);
// True when the object worn there is poisoned.
[[nodiscard]] bool wear_loc_has_flag(const Char& ch, int location);
// Spell damage scaled by the spheres of the skill, levels and statistics; at least 1.
[[nodiscard]] int magic_damage(int dam, int sn, Char& ch, Char& victim);
