// Combat rounds: starting a fight and the attacks of each round.
#pragma once

struct Char;

// The damage type of an ordinary blow, whose kind comes from the weapon.
inline constexpr int TYPE_UNDEFINED = -1;

// Starts or goes on with a fight and gives the attacker one round of attacks.
void multi_hit(Char& ch, Char& victim, int dt);
