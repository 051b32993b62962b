// The tick of every character: regeneration, lights, idling, hunger and
// thirst, affects wearing off, and the harm of bleeding, poison, plague,
// sunlight and dying.
#pragma once

struct Char;

enum Condition : int { COND_DRUNK = 0, COND_FULL = 1, COND_THIRST = 2 };

void char_update();

void hit_gain(Char& ch);
void mana_gain(Char& ch);
void move_gain(Char& ch);
void gain_condition(Char& ch, int condition, int change);
