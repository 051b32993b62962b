// Connection states and the login of existing players: the name, the
// password, taking over a link-dead character, the message of the day and
// entering the game. New characters go on through the states of creation.
#pragma once

#include <string_view>

struct Descriptor;

// Moves the connection into the state of that name.
void set_con_state(Descriptor& d, std::string_view name);

void con_playing(Descriptor& d, std::string_view line);
void con_get_name(Descriptor& d, std::string_view line);
void con_get_old_passwd(Descriptor& d, std::string_view line);
void con_read_motd(Descriptor& d, std::string_view line);

// True for an acceptable name of a new character.
[[nodiscard]] bool check_parse_name(std::string_view name);
// True when a player of the connection's character's name is in the game;
// with `take_over` the connection then plays that character.
bool check_reconnect(Descriptor& d, std::string_view name, bool take_over);
// True (and the connection asks for a name again) when another connection
// already logs in or plays that name.
bool check_playing(Descriptor& d, std::string_view name);
