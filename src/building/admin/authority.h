// Immortal authority and ranks.
#pragma once

#include <string>
#include <string_view>

struct Char;

// What the room sees when the immortal arrives or leaves by goto: his own
// text or the standard mist, with a full stop after a letter, digit or blank.
[[nodiscard]] std::string bamf_message(const Char& ch, bool arriving);

// The duplicate-key check; with no character the report goes to the log.
void report_duplicate_keys(Char* ch);

void do_wizhelp(Char& ch, std::string_view argument);
void do_fileoutput(Char& ch, std::string_view argument);
void do_imtlset(Char& ch, std::string_view argument);
void do_advance(Char& ch, std::string_view argument);
void do_copyove(Char& ch, std::string_view argument);
void do_grant(Char& ch, std::string_view argument);
void do_reboo(Char& ch, std::string_view argument);
void do_shutdow(Char& ch, std::string_view argument);
void do_builder(Char& ch, std::string_view argument);
void do_trust(Char& ch, std::string_view argument);
void do_wizify(Char& ch, std::string_view argument);
void do_dupefind(Char& ch, std::string_view argument);
void do_immname(Char& ch, std::string_view argument);
void do_return(Char& ch, std::string_view argument);
void do_avatar(Char& ch, std::string_view argument);
void do_wizinvis(Char& ch, std::string_view argument);
void do_bamfin(Char& ch, std::string_view argument);
void do_bamfout(Char& ch, std::string_view argument);
void do_holylight(Char& ch, std::string_view argument);
void do_wiznet(Char& ch, std::string_view argument);
