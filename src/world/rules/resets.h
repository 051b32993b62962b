// Areas filling themselves again: exits linked at boot, the economy that pays
// the mobiles' gold, and the reset commands of each room.
#pragma once

struct Area;
struct Room;
struct Reset;
struct Char;

// Boot: link every exit to its room; a room without exits is closed to mobiles.
void fix_exits();
void init_area_economy();
// Boot: reset every area once and schedule its next reset.
void boot_area_resets();

void reset_area(Area& area);
void reset_room(Room* room);
// Logs a reset that names nothing, or is out of range, and deletes it from
// the room for good.
void bad_reset(Room& room, Reset& reset, const char* reason = nullptr);
// Caps a new mobile's gold by what its area's economy can pay.
void cap_mobile_gold(Char& mob);
// The delay of an area's next reset, in pulses.
[[nodiscard]] int area_reset_delay(const Area& area);
