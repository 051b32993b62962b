// The combat skill commands.
#pragma once

#include <string_view>

struct Char;

// A juggler keeps the objects in the air, or drops them.
void juggle_check(Char& ch);

void do_kill(Char& ch, std::string_view argument);
void do_backstab(Char& ch, std::string_view argument);
void do_berserk(Char& ch, std::string_view argument);
void do_circle(Char& ch, std::string_view argument);
void do_disarm(Char& ch, std::string_view argument);
void do_fee(Char& ch, std::string_view argument);
void do_headbutt(Char& ch, std::string_view argument);
void do_impale(Char& ch, std::string_view argument);
void do_kick(Char& ch, std::string_view argument);
void do_ram(Char& ch, std::string_view argument);
void do_rescue(Char& ch, std::string_view argument);
void do_slit(Char& ch, std::string_view argument);
void do_smash(Char& ch, std::string_view argument);
void do_snapkick(Char& ch, std::string_view argument);
void do_stomp(Char& ch, std::string_view argument);
void do_trip(Char& ch, std::string_view argument);
void do_whirlwind(Char& ch, std::string_view argument);
void do_blink(Char& ch, std::string_view argument);
void do_taunt(Char& ch, std::string_view argument);
void do_tend(Char& ch, std::string_view argument);
void do_sla(Char& ch, std::string_view argument);
