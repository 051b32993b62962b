// The small rules that the combat skill commands and the holds share.
#pragma once

#include <algorithm>

#include "world/records/char.h"
#include "world/records/room.h"

// The wait a skill sets, never shortening one already running.
inline void lag(Char& ch, int pulses) { ch.wait = std::max(ch.wait, pulses); }

// True when either has died or left the room where the move began.
[[nodiscard]] inline bool gone(const Char& ch, const Char& victim, const Room* room) {
    return ch.deleted || victim.deleted || victim.position == POS_DEAD || ch.in_room != room ||
           victim.in_room != room;
}
