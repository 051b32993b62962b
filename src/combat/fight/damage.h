// Damage.
#pragma once

#include <string>
#include <string_view>

struct Char;
struct Room;

// Kills the victim: its death-removed events go, then it is extracted or
// sent back to its recall room.
void raw_kill(Char& killer, Char& victim);
// The position that the hit points give.
void update_pos(Char& victim);
// `stop_fighting` among the people of the character's room only.
void stop_fighting_room(Char& ch, bool both);
// One combat round of the people fighting in the room; schedules the next.
void room_violence_update(Room& room);
// Gone from a blow or a move: either has died or been extracted, or is no
// longer in the room where it began.
[[nodiscard]] bool gone(const Char& ch, const Char& victim, const Room* room);
// The verb of the combined attack line for that much damage.
[[nodiscard]] std::string damage_verb(int damage);
// " <amount>" in red for an immortal viewer, else nothing.
[[nodiscard]] std::string format_damage_number(const Char& viewer, int amount);

void do_flee(Char& ch, std::string_view argument);
