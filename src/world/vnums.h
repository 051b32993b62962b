// Every vnum that the code itself needs. A world's own data may give these
// rooms, objects and mobiles any contents; the numbers are fixed.
#pragma once

namespace vnum {
inline constexpr int limbo = 2;      // where the lost and the loading wait
inline constexpr int temple = 3001;  // the default recall and start room
}  // namespace vnum
