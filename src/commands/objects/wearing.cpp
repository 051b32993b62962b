/*
 * Turns wear, wield, hold and remove commands into changes of a character's equipment. do_wear
 * finds the object and hands it to wear_obj, which tests level, skill and size and then lets a
 * Placement walk wear_info_table until a row takes the object or stops the search. Room is made
 * through remove_obj, which do_remove also uses, and `replace` decides whether a filled place may
 * be emptied. Object programs can run during both steps, so the code tests afterwards that
 * character and object are still as expected.
 */
#include "commands/objects/wearing.h"

#include <string>

#include "base/arith.h"
#include "base/format.h"
#include "base/text.h"
#include "commands/objects/sacrifice.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/records/char.h"
#include "world/records/object.h"
#include "world/rules/carrying.h"
#include "world/rules/equipment.h"
#include "world/rules/finders.h"
#include "world/rules/stats.h"
#include "world/rules/visibility.h"
#include "world/tables/classes.h"
#include "world/tables/races.h"
#include "world/tables/skills.h"
#include "world/tables/wear_info.h"
#include "world/upcalls.h"
#include "world/vnums.h"

namespace {

constexpr int no_location = wear_location_count;  // past the last row: no partner

// The last argument is the distance from strength 15: 18 gives 3 and 12 gives -3.
int wield_capacity(const Char& ch) { return compound_scale(15, 10, get_curr_str(ch) - 15LL); }

bool fits_row(const Obj& obj, int row) {
    const auto& bit = wear_info_table[static_cast<std::size_t>(row)].wear_bit;
    return !bit.empty() && obj.wear_flags.any(bit);
}

// The object in a hand, by the locations that fill it; 0 for an empty hand.
struct Hands {
    int right = 0;
    int left = 0;
};

// A two-handed weapon puts the same location in both fields, so callers can recognise it from
// either one.
Hands read_hands(const Char& ch) {
    if (get_eq_char(ch, LOC_TWO_HANDED)) return {LOC_TWO_HANDED, LOC_TWO_HANDED};
    Hands hands;
    if (get_eq_char(ch, LOC_RWIELDED))
        hands.right = LOC_RWIELDED;
    else if (get_eq_char(ch, LOC_RHOLD))
        hands.right = LOC_RHOLD;
    if (get_eq_char(ch, LOC_LWIELDED))
        hands.left = LOC_LWIELDED;
    else if (get_eq_char(ch, LOC_LHOLD))
        hands.left = LOC_LHOLD;
    else if (get_eq_char(ch, LOC_SHIELD))
        hands.left = LOC_SHIELD;
    return hands;
}

int weight_at(const Char& ch, int location) {
    const Obj* obj = get_eq_char(ch, location);
    return obj ? get_obj_weight(*obj) : 0;
}

bool may_dual_wield(const Char& ch) {
    return ch.is_npc() || has_skill(ch, gsn_dual) || race_info(ch.race).race_flags.has(RACE_DUAL_WIELD);
}

// Asked after steps that may have run an object program, which can destroy, move or equip the
// object or delete the character.
bool still_ready(const Char& ch, const Obj& obj) {
    return !ch.deleted && !obj.deleted && obj.carried_by == &ch && !obj.worn();
}

// What one placement row decides.
enum class Step { pass_on, place, stop };

// Serves one attempt to wear one object. It keeps references, so both records must outlive it.
class Placement {
  public:
    Placement(Char& ch, Obj& obj, bool replace) : ch_(ch), obj_(obj), replace_(replace) {}

    void run() {
        for (int row = 0; row < wear_location_count; ++row) {
            if (!fits_row(obj_, row)) continue;
            // These two are reached only as alternatives, through `next` or hold, so that the hand
            // rules are applied first.
            if (row == LOC_RHOLD || row == LOC_LWIELDED) continue;
            // Finds the partner, the following row that the object also fits. If rows 5 and 7 fit
            // but 6 does not, row 5 gets 7; with no such row, `next` ends equal to no_location.
            int next = row + 1;
            while (next < wear_location_count && !fits_row(obj_, next)) ++next;
            int location = row;
            const Step step = choose(row, next, location);
            // choose may have run removal programs, so this test comes before its answer is used.
            if (!still_ready(ch_, obj_)) return;
            if (step == Step::stop) return;
            if (step == Step::pass_on) continue;
            // Moves to the partner when the chosen place is filled. A left-hand hold also moves
            // when that hand has a weapon or shield, which a look at LOC_LHOLD alone would miss.
            if (location_taken(location) || (location == LOC_LHOLD && read_hands(ch_).left)) location = next;
            // A place that is still filled, or none at all, is no place.
            if (location >= no_location || location_taken(location)) continue;
            if (!has_limbs(location)) {
                if (location != next && next < no_location && !location_taken(next)) {
                    location = next;
                    if (has_limbs(location)) return put_on(location);
                }
                act(wear_info(location).no_limb_msg, ch_, nullptr, nullptr, TO_CHAR);
                // Continues after the refused location. If row 5 moved on to 7 and neither had its
                // limbs, the loop goes on at 8, so 7 is not tried and reported twice.
                row = location;
                continue;
            }
            return put_on(location);
        }
        if (replace_) send_to_char("You can't wear, wield, or hold that.\n\r", ch_);
    }

  private:
    bool location_taken(int location) const { return get_eq_char(ch_, location) != nullptr; }
    // Hands uses 0 for an empty hand, so 0 counts as free. Otherwise this really takes the piece
    // off when replace_ is set, so the order of calls in a condition decides which piece goes
    // first.
    bool free(int location) { return location == 0 || remove_obj(ch_, location, replace_); }
    bool has_limbs(int location) const { return ch_.parts.all(wear_info(location).limbs_needed); }
    void too_heavy() { send_to_char("It is too heavy for you to wield.\n\r", ch_); }

    Step choose(int row, int next, int& location) {
        switch (row) {
            case LOC_RWIELDED: return wield(location);
            case LOC_LHOLD: return hold(location);
            // The left hand may be filled by a weapon, a held object or a two-handed weapon, so
            // the whole hand is read and not just the shield's place.
            case LOC_SHIELD: return free(read_hands(ch_).left) ? Step::place : Step::pass_on;
            case LOC_TWO_HANDED: return two_handed();
            default:
                if (next >= no_location) return free(row) ? Step::place : Step::pass_on;
                // Emptying one place of a full pair is enough: the && chain ends at the first free
                // that succeeds, and the second piece stays on.
                if (location_taken(row) && location_taken(next) && !free(row) && !free(next))
                    return Step::pass_on;
                return Step::place;
        }
    }

    Step wield(int& location) {
        const int capacity = wield_capacity(ch_);
        const Hands hands = read_hands(ch_);
        // A dual wielder keeps the weapon in his right hand if the left is empty, because free(0)
        // succeeds at once. run then finds LOC_RWIELDED filled and moves to the partner row.
        if (may_dual_wield(ch_) && hands.right == LOC_RWIELDED) {
            if (!free(hands.left) && !free(hands.right)) return Step::pass_on;
        } else {
            if (!free(hands.right)) return Step::pass_on;
            if (get_obj_weight(obj_) > capacity) {
                too_heavy();
                return Step::pass_on;
            }
        }
        // A weapon still in hand shares the limit with the new one: with a capacity of 30 and 18
        // already wielded, 12 more passes and 13 is too heavy.
        const int other =
            get_eq_char(ch_, LOC_LWIELDED) ? weight_at(ch_, LOC_LWIELDED) : weight_at(ch_, LOC_RWIELDED);
        if (static_cast<long long>(get_obj_weight(obj_)) + other > capacity) {
            too_heavy();
            return Step::pass_on;
        }
        if (get_obj_weight(obj_) > capacity) {
            too_heavy();
            return Step::stop;
        }
        location = LOC_RWIELDED;
        return Step::place;
    }

    // Makes room only when both hands are full, trying the left first. If only the right one could
    // be emptied, the object goes there.
    Step hold(int& location) {
        const Hands hands = read_hands(ch_);
        if (hands.right && hands.left) {
            if (!free(hands.left) && !free(hands.right)) return Step::pass_on;
            if (read_hands(ch_).left) location = LOC_RHOLD;
        }
        return Step::place;
    }

    // A two-handed weapon already in use is one object, so it is freed once; otherwise both hands
    // must be freed separately. Lack of skill or strength ends the search, while an item that
    // stays on only passes to the next row.
    Step two_handed() {
        if (!ch_.is_npc() && !has_skill(ch_, gsn_two_handed_weapons)) {
            act("You can't use $P yet.", ch_, nullptr, &obj_, TO_CHAR);
            return Step::stop;
        }
        const Hands hands = read_hands(ch_);
        if (hands.left == LOC_TWO_HANDED) {
            if (!free(LOC_TWO_HANDED)) return Step::pass_on;
        } else if (!free(hands.left) || !free(hands.right)) {
            return Step::pass_on;
        }
        if (get_obj_weight(obj_) > wield_capacity(ch_)) {
            too_heavy();
            return Step::stop;
        }
        return Step::place;
    }

    void put_on(int location) {
        if (has_program(obj_, PROG_WEAR) && obj_percent_trigger(&ch_, obj_, nullptr, PROG_WEAR) == 0) return;
        // The wear program may have moved the object or filled the place, so both are tested again
        // before the messages and equip_char.
        if (!still_ready(ch_, obj_) || get_eq_char(ch_, location)) return;
        const WearInfo& info = wear_info(location);
        act(info.to_char, ch_, &obj_, nullptr, TO_CHAR);
        act(info.to_room, ch_, &obj_, nullptr, TO_ROOM);
        equip_char(ch_, obj_, location);
    }

    Char& ch_;
    Obj& obj_;
    bool replace_;
};

// do_wear asks this before it calls wear_obj. Under `all` a refused weapon is skipped without a
// message.
bool cannot_wield(const Char& ch, const Obj& obj) {
    return obj.wear_flags.has(WEAR_WIELD) && race_info(ch.race).race_flags.has(RACE_NO_WIELD_WEAPON);
}

}  // namespace

bool remove_obj(Char& ch, int location, bool replace) {
    // A juggled object is treated here as no object, and the answer is true; do_remove sends those
    // to juggle_catch instead.
    Obj* obj = location > LOC_NONE && location < LOC_JUGGLED ? get_eq_char(ch, location) : nullptr;
    if (!obj) return true;
    if (!replace) return false;
    if (obj->extra_flags.has(EXTRA_NOREMOVE)) {
        act("You can't remove $p.", ch, obj, nullptr, TO_CHAR);
        return false;
    }
    if (ch.class_index == class_angel && obj->obj_index && obj->obj_index->vnum == vnum::angel_bound) {
        send_to_char("Angels cannot remove their wings.\n\r", ch);
        return false;
    }
    if (has_program(*obj, PROG_REMOVE)) {
        if (obj_percent_trigger(&ch, *obj, nullptr, PROG_REMOVE) == 0) return false;
        if (ch.deleted) return false;
        // The program may have taken the object off or away itself.
        if (obj->deleted || obj->carried_by != &ch || obj->wear_loc != location)
            return !get_eq_char(ch, location);
    }
    act("$n stops using $p.", ch, obj, nullptr, TO_ROOM);
    act("You stop using $p.", ch, obj, nullptr, TO_CHAR);
    unequip_char(ch, *obj);
    return true;
}

bool may_use(Char& ch, Obj& obj) {
    if (obj.extra_flags.has(EXTRA_BURIED)) {
        send_to_char("You cant very well wear a buried item.\n\r", ch);
        return false;
    }
    // An object of level 20 can be used from level 17. Limbs are exempt.
    if (obj.item_type != ITEM_LIMB && ch.level < add_sat(obj.level, -3)) {
        ch_printf(ch, "You must be level %d to use this object.\n\r", add_sat(obj.level, -3));
        act("$n tries to use $p, but is too inexperienced.", ch, &obj, nullptr, TO_ROOM);
        return false;
    }
    if (obj.required >= 1 && !has_skill(ch, obj.required)) {
        send_to_char("You need a skill to use this item.\n\r", ch);
        act("$n tries to wear $p but lacks the skill.", ch, &obj, nullptr, TO_ROOM);
        return false;
    }
    return true;
}

void wear_obj(Char& ch, Obj& obj, bool replace) {
    if (!may_use(ch, obj)) return;
    // A negative value[1] turns the size test off. Otherwise 10 either way is allowed, so armour
    // of 50 fits sizes 40 to 60; the LL constants keep the sums from overflowing an int.
    if (obj.item_type == ITEM_ARMOUR && obj.value[1] >= 0) {
        const int size = get_size(ch);
        if (size < obj.value[1] - 10LL || size > obj.value[1] + 10LL) {
            send_to_char(obj.value[1] < size ? "You find that it is a little too small for you.\n\r"
                                             : "You find that it is a little too large for you.\n\r",
                         ch);
            return act("$n tries to wear $p, but it doesn't fit.", ch, &obj, nullptr, TO_ROOM);
        }
    }
    Placement(ch, obj, replace).run();
}

void do_wear(Char& ch, std::string_view argument) {
    if (!ch.is_npc() && ch.affected_by.has(AFF_GHOUL))
        return send_to_char("You may not wear, wield, or hold anything in ghoul form.\n\r", ch);
    if (argument.empty()) return send_to_char("Wear, wield, or hold what?\n\r", ch);
    // str_cmp is true when the texts differ, so this branch handles a single named object.
    if (str_cmp(argument, "all")) {
        Obj* obj = get_obj_carry(ch, argument);
        if (!obj) return send_to_char("You do not have that item.\n\r", ch);
        if (cannot_wield(ch, *obj)) return send_to_char("You are not able to wield a weapon.\n\r", ch);
        return wear_obj(ch, *obj, true);
    }
    // With replace false, objects only fill free places, so those earlier in the list get the
    // first choice.
    for (Obj& obj : ch.carrying) {
        if (ch.deleted) return;
        if (obj.worn() || !can_see_obj(ch, obj) || cannot_wield(ch, obj)) continue;
        wear_obj(ch, obj, false);
    }
}

void do_wield(Char& ch, std::string_view argument) { do_wear(ch, argument); }
void do_hold(Char& ch, std::string_view argument) { do_wear(ch, argument); }

void do_remove(Char& ch, std::string_view argument) {
    if (argument.empty()) return send_to_char("Remove what?\n\r", ch);
    if (str_cmp(argument, "all")) {
        Obj* obj = get_obj_wear(ch, argument);
        if (!obj) return send_to_char("You do not have that item.\n\r", ch);
        if (obj->wear_loc == LOC_JUGGLED) return juggle_catch(ch, *obj);
        remove_obj(ch, obj->wear_loc, true);
        return;
    }
    // A piece that refuses to come off does not stop the loop; the rest are still tried.
    for (Obj& obj : ch.carrying) {
        if (ch.deleted) return;
        if (!can_see_obj(ch, obj)) continue;
        if (obj.wear_loc == LOC_JUGGLED)
            juggle_catch(ch, obj);
        else if (obj.worn())
            remove_obj(ch, obj.wear_loc, true);
    }
}
