// The spells that make things: undead raised from corpses or the ground, a
// demon through a gate, food, springs, water, light and darkness, a spiritual
// hammer, a spreading flood, a cone of silence and a turn in the weather.
#pragma once

#include "world/tables/skills.h"

struct Room;

// Floods the room and spreads to its neighbours within the area, never upward.
void flood_room(Room& room);

void spell_animate_dead(int sn, int level, Char& caster, SpellTarget target);
void spell_army_of_darkness(int sn, int level, Char& caster, SpellTarget target);
void spell_cone_of_silence(int sn, int level, Char& caster, SpellTarget target);
void spell_control_weather(int sn, int level, Char& caster, SpellTarget target);
// Also the sacrifice's reward of a meal.
void spell_create_food(int sn, int level, Char& caster, SpellTarget target);
void spell_create_spring(int sn, int level, Char& caster, SpellTarget target);
void spell_create_water(int sn, int level, Char& caster, SpellTarget target);
// "everlight" and "everdark": the row's name tells which ball appears.
void spell_everlight(int sn, int level, Char& caster, SpellTarget target);
void spell_flood(int sn, int level, Char& caster, SpellTarget target);
void spell_gate(int sn, int level, Char& caster, SpellTarget target);
void spell_spiritual_hammer(int sn, int level, Char& caster, SpellTarget target);
