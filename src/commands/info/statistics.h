// Commands that show the system record and the server statistics.
#pragma once

#include <string_view>

struct Char;

void do_areas(Char& ch, std::string_view argument);
void do_count(Char& ch, std::string_view argument);
void do_mobdeath(Char& ch, std::string_view argument);
void do_statistics(Char& ch, std::string_view argument);
void do_sysinfo(Char& ch, std::string_view argument);
void do_uptime(Char& ch, std::string_view argument);
void do_memory(Char& ch, std::string_view argument);
