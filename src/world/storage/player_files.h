// Player files: one structured file per player under player/<initial>/<Name>,
// holding the character, his data, aliases, affects, events and objects.
#pragma once

#include <string>
#include <string_view>

struct Char;
struct Descriptor;
struct Room;

// The file of a player's name, or an empty text for a name that cannot have
// one: only letters, apostrophes and hyphens make a player's name.
[[nodiscard]] std::string player_file_path(std::string_view name);

// Writes the player's file (a switched immortal's own body); false when it
// could not be written. NPCs, players below the saving level and those who
// must not be saved are left alone and count as saved.
[[nodiscard]] bool save_char_obj(Char& ch);

// Reads the player of that name for the connection, or makes a new one:
// true when a file existed, readable or not. A file that cannot be read gives
// a character flagged denied, whom the login refuses.
//
// The character read stands outside the game: in no room, on no list, and
// what he carries is on none either, uncounted by its prototypes, its events
// waiting. Only `enter_game` brings him in.
bool load_char_obj(Descriptor& d, std::string_view name);

// A character read by load_char_obj enters the game with everything he
// carries: onto the world's lists, counted, their events started. Gives back
// the room his file named, if it still stands; putting him in a room is the
// caller's.
[[nodiscard]] Room* enter_game(Char& ch);

// Gives back a character read by load_char_obj who never entered the game,
// with everything he carries.
void release_read_char(Char* ch);
