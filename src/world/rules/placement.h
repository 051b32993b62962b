// Characters entering and leaving rooms and falling: the least of it, until
// placement is built.
#pragma once

struct Char;

// The fall check of a character that has just arrived after falling
// `distance` rooms (0 for an ordinary arrival).
void fall_damage(Char& ch, int distance);
