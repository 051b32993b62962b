/*
 * Restores the condition of damaged objects, either by a smith for gold or by a character's own
 * repair skill at the cost of another object. A smith is a trader like a shopkeeper: find_smith
 * goes through find_trader for hours and refusals, and get_cost gives the value from which the fee
 * is worked out. Appraising and smithing one object share the refusals in can_mend, while
 * smith_all makes its own quiet tests and skips what fails them. Payment and repair by a smith
 * both happen in mend, which may run a program on the object.
 */
#include "commands/objects/smiths.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/arith.h"
#include "base/format.h"
#include "base/random.h"
#include "base/text.h"
#include "commands/objects/shops.h"
#include "commands/talk/channels.h"
#include "commands/talk/say.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/records/area.h"
#include "world/records/char.h"
#include "world/records/mobile.h"
#include "world/records/object.h"
#include "world/records/plane.h"
#include "world/records/room.h"
#include "world/rules/carrying.h"
#include "world/rules/finders.h"
#include "world/rules/lookups.h"
#include "world/rules/placement.h"
#include "world/rules/stats.h"
#include "world/rules/visibility.h"
#include "world/tables/skills.h"
#include "world/upcalls.h"

namespace {

// Condition is counted in thousandths of this full value, and the price formulas divide by it.
constexpr int perfect = 1000;

// A smith needs the smith flag as well as a prototype; the result is still none when that
// prototype has no shop record.
const Shop* smith_shop(const Char& rch) {
    if (!rch.is_npc() || !rch.act.has(ACT_SMITH) || !rch.mob_index) return nullptr;
    return rch.mob_index->shop;
}

Char* find_smith(Char& ch, std::string_view name) {
    static constexpr TraderKind smith{.shop = smith_shop,
                                      .later = "I start work later, see you then.",
                                      .tomorrow = "It's too late to work, come back tomorrow.",
                                      .unseen = "Who said that?"};
    return find_trader(ch, name, smith);
}

// Leaves the customer's reply target alone, so a caller that wants an answer to reach the smith
// sets it itself.
void tell(Char& smith, Char& ch, std::string_view text, Obj* obj = nullptr) {
    act(text, smith, obj, &ch, TO_VICT);
}

// The missing part of the condition, charged on the value, plus one gold a level: value 500,
// condition 600 and level 20 give 200 + 20 = 220.
long long flat_price(long long sp, const Obj& obj) {
    return sp * (perfect - obj.condition) / perfect + obj.level;
}

// The level part grows as the material number falls, with a floor of 100 on the factor. Value 500,
// condition 600, level 20 and material 200 give 200 + 20 * 800 / 100 = 360.
long long single_price(long long sp, const Obj& obj) {
    const int material = obj.obj_index ? obj.obj_index->material : 0;
    const long long hardness = std::max(1000LL - material, 100LL);
    return (perfect - static_cast<long long>(obj.condition)) * sp / perfect + obj.level * hardness / 100;
}

std::string plural(long long n) { return n == 1 ? "" : "s"; }

// Takes the price without testing it, so the caller must first make sure the customer has that
// much gold.
void mend(Char& ch, Char& smith, Obj& obj, long long price) {
    act(format("&gYou repair $p for &y%s&g gold piece%s.", format_big_number(saturate(price)), plural(price)),
        ch, &obj, nullptr, TO_CHAR);
    ch.gold = saturate(ch.gold - price);
    if (ch.in_room && ch.in_room->area) ch.in_room->area->economy = add_sat(ch.in_room->area->economy, price);
    obj.condition = perfect;
    // Run last, when gold and condition are settled, because the program may move or destroy the
    // object. Callers must check the object again before using it after this.
    if (has_program(obj, PROG_REPAIR)) (void)obj_percent_trigger(&ch, obj, &smith, PROG_REPAIR);
}

// The refusals that one object and appraisal share; true when it may be mended.
bool can_mend(Char& ch, Char& smith, Obj* obj, bool letting_go) {
    if (!obj) {
        send_to_char("You can't find it.\n\r", ch);
        return false;
    }
    if (obj->condition >= perfect) {
        send_to_char("That item is in perfect condition.\n\r", ch);
        return false;
    }
    if (obj->extra_flags.has(EXTRA_FRAGILE)) {
        send_to_char("That item is far too fragile to repair.\n\r", ch);
        return false;
    }
    if (letting_go && !can_drop_obj(ch, *obj)) {
        send_to_char("You can't let go of it.\n\r", ch);
        return false;
    }
    // Tested last, so the smith speaks only about an object that could otherwise be mended.
    if (!can_see_obj(smith, *obj)) {
        tell(smith, ch, "&B$n tells you 'I can't see that item'.");
        ch.reply = &smith;
        return false;
    }
    return true;
}

void smith_all(Char& ch, Char& smith, std::string_view name) {
    // The pointers are gathered first because a repair program may change what the character
    // carries during the loop. The deleted flags are later read through them, so deleted objects
    // must stay in memory until the loop ends.
    std::vector<Obj*> gear;
    for (Obj& obj : ch.carrying) gear.push_back(&obj);
    for (Obj* obj : gear) {
        // A program run for the previous object may have removed or parted customer and smith, and
        // then the work stops.
        if (ch.deleted || smith.deleted || smith.in_room != ch.in_room) return;
        if (obj->deleted || obj->carried_by != &ch || obj->condition >= perfect) continue;
        if (obj->extra_flags.has(EXTRA_FRAGILE) || (!name.empty() && !obj_match_name(*obj, name))) continue;
        if (!can_drop_obj(ch, *obj) || !can_see_obj(smith, *obj)) continue;
        const int sp = get_cost(smith, &ch, obj, true);
        if (sp <= 0) continue;
        const long long price = flat_price(sp, *obj);
        // The gold is read afresh for each object. The first one that is too dear ends the round,
        // even if a cheaper one follows.
        if (price > ch.gold)
            return tell(smith, ch, "&B$n tells you 'You can't afford to repair any more'.", obj);
        mend(ch, smith, *obj, price);
    }
    send_to_char("All your gear is now in top condition.\n\r", ch);
}

}  // namespace

void do_appraise(Char& ch, std::string_view argument) {
    auto [what, rest] = one_argument(argument);
    if (what.empty()) return send_to_char("Appraise what?\n\r", ch);
    Char* smith = find_smith(ch, one_argument(rest).first);
    if (!smith) return;
    Obj* obj = get_obj_here(ch, what);
    // An appraisal hands nothing over, so the test for letting go of the object is left out.
    if (!can_mend(ch, *smith, obj, false)) return;
    const int sp = get_cost(*smith, &ch, obj, true);
    if (sp <= 0) return tell(*smith, ch, "&B$n tells you 'I don't know how to repair $p'.", obj);
    const long long price = flat_price(sp, *obj);
    tell(*smith, ch,
         format("&B$n tells you '$p would cost &y%s&B gold piece%s to smith'.",
                format_big_number(saturate(price)), plural(price)),
         obj);
}

void do_smith(Char& ch, std::string_view argument) {
    auto [what, rest] = one_argument(argument);
    if (what.empty()) return send_to_char("Smith what?\n\r", ch);
    Char* smith = find_smith(ch, one_argument(rest).first);
    if (!smith) return;
    if (!str_cmp(what, "all")) return smith_all(ch, *smith, {});
    // The text after "all." is the name to match: "all.sword" mends the swords, and "all." alone
    // leaves an empty name, which matches everything.
    if (!str_prefix("all.", what)) return smith_all(ch, *smith, std::string_view(what).substr(4));

    Obj* obj = get_obj_here(ch, what);
    if (!can_mend(ch, *smith, obj, true)) return;
    const int sp = get_cost(*smith, &ch, obj, true);
    if (sp <= 0) return tell(*smith, ch, "&B$n tells you 'I don't know how to repair $p'.", obj);
    const long long price = single_price(sp, *obj);
    if (price > ch.gold) return tell(*smith, ch, "&B$n tells you 'You can't afford my fee, sorry'.", obj);
    mend(ch, *smith, *obj, price);
}

void do_repair(Char& ch, std::string_view argument) {
    if (!has_skill(ch, gsn_repair)) return send_to_char("Learn how first.\n\r", ch);
    auto [what, rest] = one_argument(argument);
    const std::string with = one_argument(rest).first;
    Obj* obj = what.empty() ? nullptr : get_obj_here(ch, what);
    // The piece is used up: it must be the worker's own to give.
    Obj* piece = with.empty() ? nullptr : get_obj_carry(ch, with);
    if (!obj || !piece) return send_to_char("You can't find it.\n\r", ch);
    // The piece is destroyed further down, so it must not be the object that is being repaired.
    if (piece == obj) return send_to_char("You can't use that to repair with.\n\r", ch);
    if (!can_drop_obj(ch, *piece)) return send_to_char("You can't let go of it.\n\r", ch);
    // An object without a prototype counts as material 0, but the piece must have a prototype for
    // its material to be compared.
    const int material = obj->obj_index ? obj->obj_index->material : 0;
    if (!piece->obj_index || piece->obj_index->material != material)
        return send_to_char("You can't use that to repair with.\n\r", ch);
    if (obj->extra_flags.has(EXTRA_FRAGILE))
        return send_to_char("That item is far too fragile to repair.\n\r", ch);

    // Used up before the skill is tried, so a failed attempt costs the piece as well.
    extract_obj(*piece);
    if (get_success(ch, gsn_repair, 100) > 0) {
        if (number_bits(7) == 0) {
            act("Your attempts at repair also make $p more fragile.", ch, obj, nullptr, TO_CHAR);
            obj->extra_flags.set(EXTRA_FRAGILE);
        }
        obj->condition = perfect;
        act("$n repairs $p.", ch, obj, nullptr, TO_ROOM);
        act("You repair $p.", ch, obj, nullptr, TO_CHAR);
        ch.wait = std::max(ch.wait, skill_table[gsn_repair].beats);
        // Comes after the last use of the object here, since its program may do away with it. No
        // smith takes part, so none is passed.
        if (has_program(*obj, PROG_REPAIR)) (void)obj_percent_trigger(&ch, *obj, nullptr, PROG_REPAIR);
        return;
    }
    act("$n attempts to mend $p.", ch, obj, nullptr, TO_ROOM);
    send_to_char("You stuff up.\n\r", ch);
    // A failed repair gets a second, separate skill test: passing it leaves the object as it was,
    // failing it destroys the object.
    if (get_success(ch, gsn_repair, 80) > 0) return;
    act("$p is destroyed.", ch, obj, nullptr, TO_ALL);
    extract_obj(*obj);
}
