// Player files: one file a player, read at login and written on saving.
#pragma once

#include <string_view>

struct Char;
struct Descriptor;

// Reads the player of that name into the connection's character, or makes a
// new one; true when a file existed.
bool load_char_obj(Descriptor& d, std::string_view name);
void save_char_obj(Char& ch);
