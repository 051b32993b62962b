// Characters entering and leaving rooms, falling, sinking and drowning, and
// the extraction of characters and objects from the world.
#pragma once

struct Char;
struct Mobile;
struct Obj;
struct Room;

void char_from_room(Char& ch);
// Puts the character at the head of the room's people and starts the checks
// of its surroundings: sinking, falling, drowning and suffocating.
void char_to_room(Char& ch, Room& room);
// As above; a missing room is logged and nothing happens.
void char_to_room(Char& ch, Room* room);
// The fall check of a character that has just arrived after falling
// `distance` rooms (0 for an ordinary arrival).
void fall_damage(Char& ch, int distance);

// Without pull the character goes to the temple; with pull it leaves the
// world and waits, marked deleted, for the purge.
void extract_char(Char& ch, bool pull);
// The object and everything inside it leave the world.
void extract_obj(Obj& obj);

// A prototype that has just gained a command program is counted, from now
// on, in every room where its instances stand.
void note_command_programs(Mobile& proto);

// A wizinvis immortal is left out of the head counts, the light and the
// checks of the surroundings.
[[nodiscard]] bool counted_in_room(const Char& ch);
