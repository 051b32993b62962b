// Combat rounds: who fights whom, the round of each room with its attack
// slots, and starting or pressing a fight from outside the round.
#pragma once

struct Char;
struct Room;

// The damage type of an ordinary blow, whose kind comes from the weapon.
inline constexpr int TYPE_UNDEFINED = -1;
// A bare-handed blow; a weapon blow adds the weapon type (0..17).
inline constexpr int TYPE_HIT = 702;
// Damage that starts no fight and prints no damage line.
inline constexpr int TYPE_SILENT = 1404;

// The pulses between two rounds of a room.
inline constexpr int round_interval = 12;

// Starts or goes on with a fight and gives the attacker one round of attacks.
void multi_hit(Char& ch, Char& victim, int dt);
// One attack slot (-1 the special slot, 0..9 the blows) against the opponent.
void attack(Char& ch, int dt, int slot);
// Before each round: drops a vanished opponent, turns on a charmed foe's
// master, and joins the fights of the group or of kin.
void violence_check(Char& ch);
void set_fighting(Char& ch, Char& victim);

// True when the character keeps at least `count` objects in the air this time.
[[nodiscard]] bool is_juggling(Char& ch, int count);
