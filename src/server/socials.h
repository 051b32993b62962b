// Socials, poses, and the replies to a word that is no command.
#pragma once

#include <string_view>

struct Char;

void do_pose(Char& ch, std::string_view argument);
