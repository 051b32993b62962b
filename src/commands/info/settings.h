// Settings and toggles of a player.
#pragma once

#include <string_view>

// A forward declaration is enough here, since the functions take Char by reference; code that
// looks inside a Char needs the full type as well.
struct Char;

// Sets a player's title.
void set_title(Char& ch, std::string_view title);

// These handlers share one signature, so a single function pointer type fits them. The argument is
// a view and owns no text: a handler that wants to keep it past the call must copy it, because the
// caller's buffer may be gone by then.
void do_colour(Char& ch, std::string_view argument);
void do_commands(Char& ch, std::string_view argument);
void do_pagelength(Char& ch, std::string_view argument);
void do_socials(Char& ch, std::string_view argument);
void do_busy(Char& ch, std::string_view argument);
void do_auto(Char& ch, std::string_view argument);
void do_autoexit(Char& ch, std::string_view argument);
void do_autogold(Char& ch, std::string_view argument);
void do_autoloot(Char& ch, std::string_view argument);
void do_autosac(Char& ch, std::string_view argument);
void do_autosplit(Char& ch, std::string_view argument);
void do_blank(Char& ch, std::string_view argument);
void do_brief(Char& ch, std::string_view argument);
void do_channels(Char& ch, std::string_view argument);
void do_combine(Char& ch, std::string_view argument);
void do_config(Char& ch, std::string_view argument);
void do_description(Char& ch, std::string_view argument);
void do_password(Char& ch, std::string_view argument);
void do_prompt(Char& ch, std::string_view argument);
void do_title(Char& ch, std::string_view argument);
void do_wimpy(Char& ch, std::string_view argument);
void do_afk(Char& ch, std::string_view argument);
