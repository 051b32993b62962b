// Player files: one file a player, read at login and written on saving.
#pragma once

struct Char;

// False when the file could not be written.
bool save_char_obj(Char& ch);
