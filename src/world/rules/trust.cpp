/*
 * Settles permissions from a character's connection, trust and level. get_trust and
 * get_original_char look past a switched body to the player held in its descriptor. closed_to
 * weighs that trust against a plane's minimum, while authorized reads the player's own list of
 * granted commands.
 */
#include "world/rules/trust.h"

#include "base/text.h"
#include "world/output/send.h"
#include "world/records/area.h"
#include "world/records/char.h"
#include "world/records/descriptor.h"
#include "world/records/plane.h"
#include "world/records/room.h"
#include "world/upcalls.h"

namespace {
// The refusal in check_field_length spells out the same 60.
constexpr int longest_field = 60;
}  // namespace

int get_trust(const Char& ch) {
    // The test against ch itself ends the recursion when the connection's original is the
    // character asked about.
    if (ch.desc && ch.desc->original && ch.desc->original != &ch) return get_trust(*ch.desc->original);
    // A nonzero trust overrides the level, even downwards, and also bypasses the ceiling of 249
    // for mobiles.
    if (ch.trust != 0) return ch.trust;
    if (ch.is_npc() && ch.level >= 250) return 249;
    return std::max(ch.level, 1);
}

// The connection's own player comes first: a body entered by switch or toad,
// even a player's, lends none of its own rights.
Char* get_original_char(Char& ch) {
    if (ch.desc && ch.desc->original) return ch.desc->original;
    return ch.pcdata ? &ch : nullptr;
}

bool authorized(Char* ch, std::string_view command) {
    if (!ch) return false;
    if (!ch->is_npc() && ch->pcdata && !str_infix(command, ch->pcdata->immskill)) return true;
    // A switched player's refusal goes to the body his connection plays.
    Char* listener = ch;
    if (!ch->desc)
        for (Descriptor& d : descriptor_list)
            if (d.original == ch && d.character) listener = d.character;
    ch_printf(*listener, "Sorry, you are not authorized to use %s.\n\r", command);
    return false;
}

bool check_field_length(Char& ch, std::string_view text) {
    if (text.size() <= longest_field) return false;
    send_to_char("No more than 60 characters in this field.\n\r", ch);
    return true;
}

bool closed_to(const Char& ch, const Room& to, bool hidden_counts) {
    const Area* area = to.area;
    if (!area) return false;
    // A minimum equal to the trust still admits.
    const bool closed = (area->plane && area->plane->minimum > get_trust(ch)) ||
                        (!ch.is_npc() && hidden_counts && area->flags.has(AREA_HIDDEN));
    return closed && !is_builder(ch, area);
}
