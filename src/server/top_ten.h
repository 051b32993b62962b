// The top-ten tables of the strongest players.
#pragma once

struct Char;

// Enters the player into the tables, or refreshes its entry.
void update_top_ten(Char& ch);
