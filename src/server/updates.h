// The update handler: what happens once a pulse besides input and output.
// The event queue, the tick (weather, the character update, the purge), the
// auction, the automatic save, the quest clock, aggressive mobiles, the
// shutdown timer and the combined attack messages.
#pragma once

struct Char;
struct Descriptor;
struct Room;

inline constexpr int pulse_auction_interval = 36;
inline constexpr int pulse_area_save_interval = 7200;
inline constexpr int pulse_quest_interval = 240;

// Pulses left until each job; all start at 0, so the first pass runs them all.
extern int pulse_point;
extern int pulse_auction;
extern int pulse_area_save;
extern int pulse_quest;

void update_handler();

void aggr_update();
// The connection's player, if the aggression pass looks at him this pulse:
// one playing, below the immortals, in a room, and picked by a bit drawn for
// every such player.
Char* drawn_for_aggression(Descriptor& d);
// The mobile looks at a player in its room and may pick a fight with someone there.
void consider_attack(Char& mob, Char& player);
void shutdown_update();
void quest_update();
void purge_extracted();
void attack_message_update();
void flush_attack_messages(Room& room);
