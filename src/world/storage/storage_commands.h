// Commands that act on the files of the world: deleting a player, saving areas.
#pragma once

#include <string_view>

struct Char;

void do_delet(Char& ch, std::string_view argument);
void do_delete(Char& ch, std::string_view argument);
void do_asave(Char& ch, std::string_view argument);
