// Socials, poses, and the replies to a word that is no command.
#pragma once

#include <string_view>

struct Char;
struct Social;

// The alphabetically first social of the word's bucket whose name the word begins.
[[nodiscard]] Social* find_social(std::string_view word);
// False when no social has that name; true otherwise, whatever then happens.
bool check_social(Char& ch, std::string_view word, std::string_view argument);
// One of the joking replies, in a random colour.
void unknown_command(Char& ch);

void do_pose(Char& ch, std::string_view argument);
