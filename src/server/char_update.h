// The tick of every character: regeneration, lights, idling, hunger and
// thirst, affects wearing off, and the harm of bleeding, poison, plague,
// sunlight and dying.
#pragma once

#include "world/upcalls.h"

struct Char;

void char_update();

void hit_gain(Char& ch);
void move_gain(Char& ch);
