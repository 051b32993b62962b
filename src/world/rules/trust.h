// Who a character really is and how far it is trusted: the level that
// permission checks use and the immortal commands granted one by one.
#pragma once

#include <string_view>

struct Char;
struct Room;

// The trust at which a character counts as an immortal: seen as "an immortal"
// when unseen, spared the hazards, limits and tolls that mortals meet.
inline constexpr int immortal_trust = 300;

// A switched immortal keeps its own trust in the body it inhabits.
[[nodiscard]] int get_trust(const Char& ch);
// The player behind a character: the own body of the connection's player
// while it is switched, else the character itself when it is a player.
[[nodiscard]] Char* get_original_char(Char& ch);
// The one authority check of immortal commands: whether a player was granted
// the command (its word inside his list); others are told they are not. No
// character (a plain mobile has no player behind it) is refused silently.
// Handlers pass `get_original_char` of the actor, or the actor itself for the
// few commands that act on the very body typing them.
[[nodiscard]] bool authorized(Char* ch, std::string_view command);
// True, after telling the character, when a text is too long for a field.
[[nodiscard]] bool check_field_length(Char& ch, std::string_view text);
// A plane above the character's trust, or a hidden area for a player, is
// closed to all but the area's builders. Walking within one area passes
// `hidden_counts` false: only entering a hidden area from elsewhere is barred.
[[nodiscard]] bool closed_to(const Char& ch, const Room& to, bool hidden_counts = true);
