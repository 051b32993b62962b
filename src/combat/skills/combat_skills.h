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

// The opponent, or the victim named for a new attack; none after a refusal.
[[nodiscard]] Char* get_combat_victim(Char& ch, std::string_view argument, std::string_view verb);
// True when the victim lost its weapon.
bool disarm(Char& ch, Char& victim);
// A mobile's blow trips its victim.
void trip(Char& ch, Char& victim);
// True when the argument was taken as a person to throw; false leaves it to
// the throwing of objects.
bool throw_person(Char& ch, std::string_view argument);
// True when a backstab became an atemi strike.
bool atemi_strike(Char& ch, Char& victim);

// A costly move is paid in movement, or past exhaustion in hit points; false
// when the character is too tired.
bool pay_stamina(Char& ch, int cost);
