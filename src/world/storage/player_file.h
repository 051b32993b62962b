// Player files: one file a player, read at login (written by `save_char_obj`).
#pragma once

#include <string_view>

struct Descriptor;

// Reads the player of that name into the connection's character, or makes a
// new one; true when a file existed.
bool load_char_obj(Descriptor& d, std::string_view name);
