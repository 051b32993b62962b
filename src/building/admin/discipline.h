// Discipline of players: punishment flags, throwing out, toading, taking
// items away, and the lists of forbidden names and banned sites.
#pragma once

#include <string_view>

struct Char;

void do_confiscate(Char& ch, std::string_view argument);
void do_log(Char& ch, std::string_view argument);
void do_toad(Char& ch, std::string_view argument);
void do_allow(Char& ch, std::string_view argument);
void do_badname(Char& ch, std::string_view argument);
void do_deny(Char& ch, std::string_view argument);
void do_disconnect(Char& ch, std::string_view argument);
void do_freeze(Char& ch, std::string_view argument);
void do_noemote(Char& ch, std::string_view argument);
void do_notell(Char& ch, std::string_view argument);
void do_pardon(Char& ch, std::string_view argument);
void do_silence(Char& ch, std::string_view argument);
void do_siteban(Char& ch, std::string_view argument);
