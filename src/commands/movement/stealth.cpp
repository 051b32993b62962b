/*
 * Lets a character sneak, hide, sharpen their senses and become visible again. The attempts pass
 * may_try first; sneaking and hiding then drop the old effect before rolling, so a failed try
 * leaves the character without it. AFF_HIDE is either set directly on the character or carried by
 * an affect, and do_visible has to tell the two apart.
 */
#include "commands/movement/stealth.h"

#include "base/arith.h"
#include "base/random.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/records/char.h"
#include "world/rules/affects.h"
#include "world/rules/placement.h"
#include "world/rules/stats.h"
#include "world/tables/skills.h"
#include "world/upcalls.h"

namespace {

// A player without the skill, or a charmed mobile where that counts, is told
// the command does not exist.
bool may_try(Char& ch, int sn, bool charm_counts) {
    if (ch.is_npc() ? !(charm_counts && ch.affected_by.has(AFF_CHARM)) : has_skill(ch, sn)) return true;
    unknown_command(ch);
    return false;
}

// The plain roll against the learned percentage, without learning; mobiles always pass.
bool learned_roll(const Char& ch, int sn) { return ch.is_npc() || number_percent() < ch.pcdata->skill[sn]; }

}  // namespace

void do_sneak(Char& ch, std::string_view) {
    if (!may_try(ch, gsn_sneak, true)) return;
    send_to_char("You attempt to move silently.\n\r", ch);
    // Removed before the roll: a failure ends the old sneaking, and a success does not stack on
    // it.
    strip_spell_group(ch, gsn_sneak);
    if (!learned_roll(ch, gsn_sneak)) return;
    affect_to_char(ch, {.type = gsn_sneak, .level = ch.level, .duration = ch.level, .bits = {AFF_SNEAK}},
                   nullptr);
}

void do_hide(Char& ch, std::string_view) {
    if (!may_try(ch, gsn_hide, true)) return;
    send_to_char("You attempt to hide.\n\r", ch);
    // Hiding sets the bare bit with no affect behind it, so it has no duration; do_visible depends
    // on that.
    ch.affected_by.clear(AFF_HIDE);
    if (learned_roll(ch, gsn_hide)) ch.affected_by.set(AFF_HIDE);
}

void do_chameleon_power(Char& ch, std::string_view) {
    if (!may_try(ch, gsn_chameleon_power, false)) return;
    send_to_char("You attempt to blend in with your surroundings.\n\r", ch);
    ch.affected_by.clear(AFF_HIDE);
    // Differs from do_hide in rolling with get_success instead of the plain percentage.
    if (ch.is_npc() || get_success(ch, gsn_chameleon_power, 100)) ch.affected_by.set(AFF_HIDE);
}

void do_movehidden(Char& ch, std::string_view) {
    if (!may_try(ch, gsn_movehidden, true)) return;
    // Sneaking makes its own roll, so either half may succeed without the other.
    if (has_skill(ch, gsn_sneak)) do_sneak(ch, {});
    ch.affected_by.clear(AFF_HIDE);
    strip_spell_group(ch, gsn_movehidden);
    send_to_char("You attempt to move in the shadows.\n\r", ch);
    if (!learned_roll(ch, gsn_movehidden)) return;
    // Lasts two thirds of the level, so 50 gives 33. The long long factor keeps the product from
    // overflowing. AFF_HIDE comes with this affect and goes with it.
    affect_to_char(ch, {.type = gsn_movehidden, .duration = saturate(ch.level * 2LL / 3), .bits = {AFF_HIDE}},
                   &ch);
}

void do_heighten_senses(Char& ch, std::string_view) {
    if (!may_try(ch, gsn_heighten_senses, false)) return;
    // Refused while still active, so the affect neither stacks nor has its duration renewed.
    if (is_affected(ch, gsn_heighten_senses)) {
        send_to_char("Your senses are allready heightened.\n\r", ch);
        return;
    }
    if (!ch.is_npc() && !get_success(ch, gsn_heighten_senses, 100)) {
        send_to_char("You fail to heighten your senses.\n\r", ch);
        return;
    }
    affect_to_char(ch,
                   {.type = gsn_heighten_senses,
                    .duration = 24,
                    .bits = {AFF_DETECT_INVIS, AFF_DETECT_HIDDEN, AFF_INFRARED}},
                   nullptr);
    send_to_char("Your senses are heightened.\n\r", ch);
}

void do_visible(Char& ch, std::string_view) {
    // An affect with a negative duration is left in place, as is one already marked deleted.
    auto unseen = [](const Affect& af) {
        return !af.deleted && af.duration >= 0 &&
               (af.type == gsn_invis || af.type == gsn_mass_invis || af.type == gsn_vanish ||
                af.type == gsn_sneak || af.type == gsn_movehidden);
    };
    // Removing an affect rebuilds the bits from the affects that remain;
    // hiding by skill holds no affect and must outlive that, while the hiding
    // that moving in the shadows gave goes with its affect.
    bool hidden = ch.affected_by.has(AFF_HIDE);
    // Must run before the removals, while the affects that carry AFF_HIDE can still be found.
    for (const Affect& af : ch.affected)
        if (unseen(af) && af.bits.has(AFF_HIDE)) hidden = false;
    for (Affect& af : ch.affected)
        if (unseen(af)) affect_remove(ch, af);
    if (hidden) ch.affected_by.set(AFF_HIDE);
    if (ch.is_npc()) {
        ch.act.clear(ACT_BURIED);
    } else if (Room* room = ch.in_room) {
        // The flag is cleared while the character is out of the room; `room` was taken beforehand
        // so that they return to the same one.
        char_from_room(ch);
        ch.act.clear(PLR_WIZINVIS);
        char_to_room(ch, *room);
    } else {
        ch.act.clear(PLR_WIZINVIS);
    }
    send_to_char("Ok.\n\r", ch);
    act("$n becomes visible.", ch, nullptr, nullptr, TO_ROOM);
}
