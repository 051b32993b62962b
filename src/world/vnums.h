// Every vnum that the code itself needs. A world's own data may give these
// rooms, objects and mobiles any contents; the numbers are fixed.
#pragma once

namespace vnum {
// Rooms.
inline constexpr int limbo = 2;      // the void: where the lost and the loading wait
inline constexpr int temple = 3001;  // the default recall and start room
// Mobiles.
inline constexpr int supermob = 3;  // runs the programs of objects and rooms
}  // namespace vnum
