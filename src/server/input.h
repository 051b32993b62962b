// Typed input: telnet command sequences taken out as bytes arrive, lines cut
// out of the input with their editing, repeat and spam rules, and the
// keylock test before each line runs.
#pragma once

#include <string_view>

struct Descriptor;

// Adds bytes from the client to the input, without telnet commands.
void take_input(Descriptor& d, std::string_view bytes);
// Moves at most one complete line from the input to `command_line`.
void read_from_buffer(Descriptor& d);
// Puts lines that the server made in front of the input, to run as if typed. They do not count
// against the client's input limit; the whole is cut to 1023 characters, still ending a line.
void put_in_front(Descriptor& d, std::string_view lines);
// Holds a keylocked player's lines back, and brings an idler back from the void.
void check_keylock(Descriptor& d);
