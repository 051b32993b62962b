// Time, weather, bank and other information commands.
#pragma once

#include <string_view>

// Declares the information commands, each taking the acting character and the rest of the typed
// line. Char is only named here, so including this header does not pull in the character record.
struct Char;

void do_credits(Char& ch, std::string_view argument);
void do_highest(Char& ch, std::string_view argument);
void do_raceinfo(Char& ch, std::string_view argument);
void do_time(Char& ch, std::string_view argument);
void do_weather(Char& ch, std::string_view argument);
void do_wizlist(Char& ch, std::string_view argument);
void do_bank(Char& ch, std::string_view argument);
void do_last(Char& ch, std::string_view argument);
void do_random(Char& ch, std::string_view argument);
void do_quote(Char& ch, std::string_view argument);
