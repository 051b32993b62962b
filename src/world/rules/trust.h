// Who a character really is and how far it is trusted: the level that
// permission checks use and the immortal commands granted one by one.
#pragma once

#include <string_view>

struct Char;

// A switched immortal keeps its own trust in the body it inhabits.
[[nodiscard]] int get_trust(const Char& ch);
// The player behind a character: itself, or the immortal switched into it.
[[nodiscard]] Char* get_original_char(Char& ch);
// Whether a player was granted the command; others are told they are not.
// No character (a plain mobile has no player behind it) is refused.
[[nodiscard]] bool authorized(Char* ch, std::string_view command);
// True, after telling the character, when a text is too long for a field.
[[nodiscard]] bool check_field_length(Char& ch, std::string_view text);
