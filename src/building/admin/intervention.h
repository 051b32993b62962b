// Immortal intervention in the world.
#pragma once

#include <string_view>

struct Char;

void do_force(Char& ch, std::string_view argument);
void do_pload(Char& ch, std::string_view argument);
void do_echo(Char& ch, std::string_view argument);
void do_masscast(Char& ch, std::string_view argument);
void do_mload(Char& ch, std::string_view argument);
void do_oload(Char& ch, std::string_view argument);
void do_recho(Char& ch, std::string_view argument);
void do_restore(Char& ch, std::string_view argument);
void do_send(Char& ch, std::string_view argument);
void do_unaffect(Char& ch, std::string_view argument);
void do_peace(Char& ch, std::string_view argument);
void do_purge(Char& ch, std::string_view argument);
