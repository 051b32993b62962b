// Control of the server.
#pragma once

#include <string_view>

struct Char;

void do_test(Char& ch, std::string_view argument);
void do_copyover(Char& ch, std::string_view argument);
void do_numlock(Char& ch, std::string_view argument);
void do_reboot(Char& ch, std::string_view argument);
void do_shutdown(Char& ch, std::string_view argument);
void do_sstime(Char& ch, std::string_view argument);
void do_wizlock(Char& ch, std::string_view argument);
void do_wsave(Char& ch, std::string_view argument);
void do_keylock(Char& ch, std::string_view argument);
void do_newlock(Char& ch, std::string_view argument);
void do_nofight(Char& ch, std::string_view argument);
void do_nolag(Char& ch, std::string_view argument);
void do_info(Char& ch, std::string_view argument);

// The periodic scan for duplicated objects: it only logs what it finds.
void dupefind_update();
