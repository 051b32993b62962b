// Immortal observation and movement.
#pragma once

#include <string_view>

struct Char;
struct Room;

// The room a location names: a vnum, or the room of a character or object.
[[nodiscard]] Room* find_location(Char& ch, std::string_view argument);

void do_snoop(Char& ch, std::string_view argument);
void do_sstat(Char& ch, std::string_view argument);
void do_switch(Char& ch, std::string_view argument);
void do_transfer(Char& ch, std::string_view argument);
void do_users(Char& ch, std::string_view argument);
void do_mfind(Char& ch, std::string_view argument);
void do_mstat(Char& ch, std::string_view argument);
void do_mwhere(Char& ch, std::string_view argument);
void do_ofind(Char& ch, std::string_view argument);
void do_ostat(Char& ch, std::string_view argument);
void do_owhere(Char& ch, std::string_view argument);
void do_rstat(Char& ch, std::string_view argument);
void do_at(Char& ch, std::string_view argument);
void do_goto(Char& ch, std::string_view argument);
