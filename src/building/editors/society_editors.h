// The religion and clan editors (their entry commands and input functions
// are declared with the editor frame's), and what they need of the clans.
#pragma once

struct Char;
struct Clan;
