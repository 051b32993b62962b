// Immortal intervention in the world: making and removing mobiles and
// objects, loading absent players, healing, forcing, repeating a command in
// many places, mass casting, the battle arena and the echoes.
#pragma once

#include <string>
#include <string_view>

struct Char;

// The purge command without its authority check; a mobile purges without
// the room's messages.
void purge_target(Char& ch, std::string_view argument);
// A text that names the character from inside its room: a player's name,
// or "N.word" for a mobile, the first word of its names; empty for none.
[[nodiscard]] std::string char_target_name(const Char& ch);

void do_battle(Char& ch, std::string_view argument);
void do_doas(Char& ch, std::string_view argument);
void do_echo(Char& ch, std::string_view argument);
void do_force(Char& ch, std::string_view argument);
void do_masscast(Char& ch, std::string_view argument);
void do_mload(Char& ch, std::string_view argument);
void do_oload(Char& ch, std::string_view argument);
void do_peace(Char& ch, std::string_view argument);
void do_pload(Char& ch, std::string_view argument);
void do_punload(Char& ch, std::string_view argument);
void do_purge(Char& ch, std::string_view argument);
void do_recho(Char& ch, std::string_view argument);
void do_repeat(Char& ch, std::string_view argument);
void do_restore(Char& ch, std::string_view argument);
void do_send(Char& ch, std::string_view argument);
void do_unaffect(Char& ch, std::string_view argument);
