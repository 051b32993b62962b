// The wait that the combat skill commands and the holds set.
#pragma once

#include <algorithm>

#include "world/records/char.h"

// The wait a skill sets, never shortening one already running.
inline void lag(Char& ch, int pulses) { ch.wait = std::max(ch.wait, pulses); }
