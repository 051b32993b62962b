/*
 * Moves objects and gold between characters, rooms, containers and portals for the get, put, drop
 * and give commands. Each command splits its words, decides between gold, one object and an "all"
 * form, and hands the move itself to helpers such as get_obj, drop_one and put_away. Programs on
 * objects, rooms and containers can veto a move or change the world while it runs, so the code
 * tests again after them that the people and things are still where they were. During a move an
 * object is briefly held by nothing, and each path must then place or extract it. Gold is a number
 * on a character and becomes an object only on the ground.
 */
#include "commands/objects/taking.h"

#include <climits>
#include <string>

#include "base/arith.h"
#include "base/format.h"
#include "base/random.h"
#include "base/text.h"
#include "combat/specials/specials.h"
#include "commands/objects/shops.h"
#include "commands/society/groups.h"
#include "progs/triggers.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/records/area.h"
#include "world/records/char.h"
#include "world/records/mobile.h"
#include "world/records/object.h"
#include "world/records/quest.h"
#include "world/records/room.h"
#include "world/records/world.h"
#include "world/rules/carrying.h"
#include "world/rules/finders.h"
#include "world/rules/lookups.h"
#include "world/rules/nesting.h"
#include "world/rules/placement.h"
#include "world/rules/stats.h"
#include "world/rules/trust.h"
#include "world/rules/visibility.h"
#include "world/tables/races.h"
#include "world/tables/skills.h"
#include "world/upcalls.h"
#include "world/vnums.h"

namespace {

constexpr const char* too_much_gold = "That is more gold than can be held.\n\r";

// Objects without a prototype get 0.
int proto_vnum(const Obj& obj) { return obj.obj_index ? obj.obj_index->vnum : 0; }

// Adds in 64 bits and tests both ends of the int range, so a pile with a negative value is checked
// too.
bool gold_fits(const Char& ch, long long amount) {
    const long long after = ch.gold + amount;
    return after >= INT_MIN && after <= INT_MAX;
}

// "all", "all.name" or a single name.
struct Selection {
    bool all = false;
    // A view into the word given to select, so that word must outlive the selection.
    std::string_view name;  // empty for plain "all"
    [[nodiscard]] bool matches(const Obj& obj) const { return name.empty() || obj_match_name(obj, name); }
};

// "all" picks everything, "all.sword" everything that matches "sword", and "sword" one object. A
// bare "all." has no name after the dot and is treated as a single name.
Selection select(std::string_view word) {
    if (!str_cmp(word, "all")) return {true, {}};
    if (word.size() > 4 && !str_prefix("all.", word)) return {true, word.substr(4)};
    return {false, word};
}

// A container is never named by "all" or by anything that begins "all.".
bool is_all_word(std::string_view word) { return !str_cmp(word, "all") || !str_prefix("all.", word); }

// The prototype is tested as well as the type, so money objects made from other prototypes are not
// merged when gold is dropped.
bool is_money_pile(const Obj& obj) {
    const int vnum = proto_vnum(obj);
    return obj.item_type == ITEM_MONEY && (vnum == vnum::money_one || vnum == vnum::money_some);
}
// The single coin is worth 1 whatever its value field holds; other piles carry their amount in the
// first value.
long long money_worth(const Obj& obj) { return proto_vnum(obj) == vnum::money_one ? 1 : obj.value[0]; }

// Compares the very object and not its prototype, so a twin of the quest target does not pass. It
// is false for NPCs, without a quest, and when the quest's target is not an object.
bool quest_target_is(const Char& ch, const Obj& obj) {
    if (ch.is_npc() || !ch.pcdata || !ch.pcdata->quest) return false;
    const auto* target = std::get_if<Ref<Obj>>(&ch.pcdata->quest->target);
    return target && target->get() == &obj;
}

// Finds who in the same room is on the object, such as someone sitting on furniture. An object
// that lies in no room has no user.
Char* user_of(const Obj& obj) {
    if (!obj.in_room) return nullptr;
    for (Char& rch : obj.in_room->people)
        if (rch.on.get() == &obj) return &rch;
    return nullptr;
}

// Where an object lay before it was taken, to tell whether a program moved it.
struct Place {
    Room* room = nullptr;
    Obj* container = nullptr;
    // True only while the object lies exactly where it was and nobody carries it. Being picked up,
    // put elsewhere or deleted by a program all make it false.
    [[nodiscard]] bool holds(const Obj& obj) const {
        return !obj.deleted && obj.in_room == room && obj.in_obj == container && !obj.carried_by;
    }
};

// The last word of a corpse's name is the dead player's name.
std::string_view last_word(std::string_view names) {
    while (!names.empty() && names.back() == ' ') names.remove_suffix(1);
    // With trailing spaces gone, "corpse bob" gives "bob", and a name without spaces comes back
    // whole.
    const auto space = names.rfind(' ');
    return space == std::string_view::npos ? names : names.substr(space + 1);
}

// Takes one object, from the room when the container is null. The refusals come first, then the
// object's own program, then the move, and last the effects of holy fire and the counting of
// coins.
void get_obj(Char& ch, Obj& obj, Obj* container) {
    if (!obj.wear_flags.has(WEAR_TAKE)) return send_to_char("You can't take that.\n\r", ch);
    if (obj.extra_flags.has(EXTRA_BURIED))
        return send_to_char("That item is buried, you cant get it.\n\r", ch);
    if (obj.extra_flags.has(EXTRA_QUEST) && !quest_target_is(ch, obj))
        return send_to_char("You can't touch someone elses quest item.\n\r", ch);
    // Coins turn into a number and take up neither hands nor weight, so for them the only limit is
    // how much gold a character can hold.
    if (obj.item_type != ITEM_MONEY) {
        if (ch.carry_number >= can_carry_n(ch))
            return act("&c$d&g: you can't carry that many items.&n", ch, nullptr, obj.name, TO_CHAR);
        if (static_cast<long long>(get_obj_weight(obj)) + ch.carry_weight > can_carry_w(ch))
            return act("&c$d&g: you can't carry that much weight.&n", ch, nullptr, obj.name, TO_CHAR);
    } else if (!gold_fits(ch, obj.value[0])) {
        return send_to_char(too_much_gold, ch);
    }
    // An object that someone is on cannot be pulled away from under them.
    if (Char* user = user_of(obj)) return act("$N appear$% to be using $p.", ch, obj, user, TO_CHAR);

    // An object reached through a portal really lies in the far room, so its place is recorded as
    // that room with no container. One in a bag or corpse is recorded by its container alone.
    const Place before{container && container->item_type != ITEM_PORTAL ? nullptr : obj.in_room,
                       container && container->item_type != ITEM_PORTAL ? container : nullptr};
    if (has_program(obj, PROG_GET)) {
        Room* at = ch.in_room;
        // A result of 0 is a veto. Otherwise the program may still have moved the taker or the
        // object, and the lines below would then detach it from the wrong place.
        if (obj_percent_trigger(&ch, obj, nullptr, PROG_GET) == 0) return;
        if (ch.deleted || ch.in_room != at || !before.holds(obj)) return;
    }

    if (container) {
        act("&gYou get $p from $P.&n", ch, obj, container, TO_CHAR);
        act("&g$n gets $p from $P.&n", ch, obj, container, TO_ROOM);
        if (container->item_type == ITEM_PORTAL) {
            // Read before the object is detached, because the people there are still to be told.
            Room* far = obj.in_room;
            obj_from_room(obj);
            if (far && !far->people.empty()) {
                // act needs a character to speak from, so the first person in the far room gets
                // the message directly and the others get it through the room.
                Char& first = *far->people.front();
                act("&gYou see a large arm come and take $p.&n", first, obj, nullptr, TO_CHAR);
                act("&gYou see a large arm come and take $p.&n", first, obj, nullptr, TO_ROOM);
            }
        } else {
            obj_from_obj(obj);
        }
    } else {
        act("&gYou get $p.&n", ch, obj, nullptr, TO_CHAR);
        act("&g$n gets $p.&n", ch, obj, nullptr, TO_ROOM);
        obj_from_room(obj);
    }

    if (obj.extra_flags.has(EXTRA_HOLY)) {
        act("&gYou are burned by &rHOLY FIRE&g from $p.  &rOuch!&n", ch, obj, nullptr, TO_CHAR);
        act("&g$n is burned by &rHOLY FIRE&g from $p!&n", ch, obj, nullptr, TO_ROOM);
        // Remembered because the damage may kill or move the taker. The object is in no list at
        // this point, so every way out from here must place it.
        Room* standing = ch.in_room;
        damage(ch, ch, 50, gsn_burn, 0);
        if (ch.deleted || !ch.in_room || ch.in_room != standing) {
            // The fire took the taker away; what he reached for falls where he stood.
            if (!obj.deleted) obj_to_room(obj, standing ? standing : get_room_index(vnum::limbo));
            return;
        }
    }

    // Ordinary objects end here in the taker's hands; below this line there are only coins.
    if (obj.item_type != ITEM_MONEY) return obj_to_char(obj, ch);
    const int amount = obj.value[0];
    if (!gold_fits(ch, amount)) {
        // The fire may have moved gold meanwhile: keep the pile rather than lose it.
        obj_to_room(obj, ch.in_room);
        return send_to_char(too_much_gold, ch);
    }
    ch.gold += amount;
    // Gold that an NPC picks up counts toward the economy of the area, while a player's does not.
    if (ch.is_npc()) move_economy(ch.in_room, amount);
    if (amount > 1) {
        ch_printf(ch, "&gYou counted &y%d&g coins.&n\n\r", amount);
        // A single coin cannot be shared, so the split is tried only above 1, and after the coins
        // have been added to the taker's gold.
        if (!ch.is_npc() && ch.act.has(PLR_AUTOSPLIT)) do_split(ch, format("%d |illi|", amount));
    }
    // The pile has already been detached from its place and its worth counted, so only the object
    // is left to remove.
    extract_obj(obj);
}

// Whether the character may take things out of the container; tells him why not.
bool may_loot(Char& ch, Obj& container, const ObjContents*& list) {
    // On success the list points at what can be searched: the container's own contents or, for a
    // portal, those of the room it leads to. On refusal it is left unset and must not be used.
    switch (container.item_type) {
        case ITEM_CONTAINER:
        case ITEM_NPC_CORPSE: list = &container.contains; return true;
        case ITEM_PC_CORPSE:
            // Immortals and the dead player himself may take from a player's corpse; NPCs may not,
            // whatever their trust.
            if (!ch.is_npc() && (get_trust(ch) >= immortal_trust ||
                                 !str_cmp(last_word(container.name.view()), ch.name.view()))) {
                list = &container.contains;
                return true;
            }
            send_to_char("&gYou can't do that.&n\n\r", ch);
            return false;
        case ITEM_PORTAL:
            // A portal whose destination does not exist cannot be reached into.
            if (Room* far = get_room_index(container.value[0])) {
                list = &far->contents;
                return true;
            }
            send_to_char("You can't use that.\n\r", ch);
            return false;
        default: send_to_char("&gThat's not a container.&n\n\r", ch); return false;
    }
}

void get_from_room(Char& ch, std::string_view word) {
    if (ch.affected_by.has(AFF_GHOUL)) return send_to_char("You can't get anything in ghoul form.\n\r", ch);
    const Selection what = select(word);
    if (!what.all) {
        Obj* obj = get_obj_list(ch, word, ch.in_room->contents);
        if (!obj) return act("&gI see no $T here.&n", ch, nullptr, word, TO_CHAR);
        return get_obj(ch, *obj, nullptr);
    }
    bool found = false;
    Room* room = ch.in_room;
    // get_obj takes objects out of this list while the loop walks it, so the list's iteration has
    // to bear the removal of the current object.
    for (Obj& obj : room->contents) {
        // A program or holy fire may have moved or removed the taker on the last pass, and the
        // rest of the room is then out of reach.
        if (ch.deleted || ch.in_room != room) return;
        if (!what.matches(obj) || !can_see_obj(ch, obj)) continue;
        // Set before the attempt, so an object that get_obj refuses with its own message does not
        // also bring the message that nothing is here.
        found = true;
        get_obj(ch, obj, nullptr);
    }
    if (found || ch.deleted) return;
    if (what.name.empty()) return send_to_char("I see nothing here.\n\r", ch);
    act("&gI see no $T here.&n", ch, nullptr, what.name, TO_CHAR);
}

void get_from_container(Char& ch, std::string_view word, std::string_view where) {
    if (is_all_word(where)) return send_to_char("You can't do that.\n\r", ch);
    Obj* container = get_obj_here(ch, where);
    if (!container) return act("&gI see no $T here.&n", ch, nullptr, where, TO_CHAR);
    // In ghoul form only player corpses and containers the character carries himself can be
    // searched.
    if (ch.affected_by.has(AFF_GHOUL) && container->item_type != ITEM_PC_CORPSE &&
        container->carried_by != &ch)
        return send_to_char("&gYou can't get anything in ghoul form.&n\n\r", ch);
    // Filled in by may_loot, and used only after it has returned true.
    const ObjContents* list = nullptr;
    if (!may_loot(ch, *container, list)) return;
    // A portal has no lid to test here.
    if (container->item_type != ITEM_PORTAL && lid(*container).has(CONT_CLOSED))
        return act("&gThe $d is closed.&n", ch, nullptr, container->name, TO_CHAR);

    const Selection what = select(word);
    if (!what.all) {
        Obj* obj = get_obj_list(ch, word, *list);
        if (!obj) return act("&gI see nothing like that in the $T.&n", ch, nullptr, where, TO_CHAR);
        // The object is looked up first, so a wrong name does not set off the container's program.
        if (has_program(*container, PROG_LOOT) &&
            obj_percent_trigger(&ch, *container, nullptr, PROG_LOOT) == 0)
            return;
        // The program may have removed any of the three, and taking the object needs them all.
        if (ch.deleted || container->deleted || obj->deleted) return;
        return get_obj(ch, *obj, container);
    }
    // The container's program may forbid the looting before anything moves.
    if (has_program(*container, PROG_LOOT) && obj_percent_trigger(&ch, *container, nullptr, PROG_LOOT) == 0)
        return;
    if (ch.deleted || container->deleted) return;
    bool found = false;
    for (Obj& obj : *list) {
        if (ch.deleted || container->deleted) return;
        if (!what.matches(obj) || !can_see_obj(ch, obj)) continue;
        found = true;
        // Passing the container on makes get_obj detach the object from it or, for a portal, from
        // the far room.
        get_obj(ch, obj, container);
    }
    if (found || ch.deleted) return;
    act(what.name.empty() ? "&gI see nothing in the $T.&n" : "&gI see nothing like that in the $T.&n", ch,
        nullptr, where, TO_CHAR);
}

// A gold amount: a number with an optional suffix; 0 when the word is none.
bool is_amount(std::string_view word) { return !word.empty() && is_number_suffixed(word); }
// Any beginning of "coins" will do, such as "c" or "coin", and so will no word at all.
bool names_coins(std::string_view word) { return word.empty() || !str_prefix(word, "coins"); }

// Dropped coins join the piles already on the floor: 100 dropped beside piles of 50 and 1 leave
// one pile of 151. The old piles are removed and a new one is made for the total.
void drop_gold(Char& ch, std::string_view number, std::string_view unit) {
    const int amount = parse_big_number(number);
    if (amount < 1 || !names_coins(unit)) return send_to_char("Sorry, you can't do that.\n\r", ch);
    if (amount > ch.gold) return send_to_char("You haven't got that many coins.\n\r", ch);
    ch.gold -= amount;
    // The counterpart of get_obj: gold that an NPC lays down leaves the economy again.
    if (ch.is_npc()) move_economy(ch.in_room, -static_cast<long long>(amount));
    long long total = amount;
    for (Obj& obj : ch.in_room->contents) {
        if (!is_money_pile(obj)) continue;
        // A pile that would not fit one number stays beside the new one.
        if (total + money_worth(obj) > INT_MAX) continue;
        total += money_worth(obj);
        extract_obj(obj);
    }
    send_to_char("OK.\n\r", ch);
    act("$n drops some gold.", ch, nullptr, nullptr, TO_ROOM);
    // Piles that would have pushed the total past an int were left out above, so this cast loses
    // nothing.
    obj_to_room(create_money(static_cast<int>(total)), ch.in_room);
}

// The single form with the room's program, or one object of an "all" form.
void drop_one(Char& ch, Obj& obj) {
    // The caller has already run the programs and tested that the object may be dropped; from here
    // on the drop goes through.
    obj_from_char(obj);
    act("&gYou drop $p&g.&n", ch, obj, nullptr, TO_CHAR);
    act("&g$n drops $p&g.&n", ch, obj, nullptr, TO_ROOM);
    if (obj.extra_flags.has(EXTRA_FRAGILE) && number_bits(1) == 0) {
        act("&g$p crumbles into dust as it hits the ground.", ch, obj, nullptr, TO_CHAR);
        act("&g$p crumbles into dust as it hits the ground.", ch, obj, nullptr, TO_ROOM);
        // A crumbling object has left the character and has not reached the room, so it is simply
        // extracted.
        return extract_obj(obj);
    }
    obj_to_room(obj, ch.in_room);
}

// Asked after a program has run, before the object is moved on. It does not tell worn from
// carried, so callers test that too.
bool still_carried(const Char& ch, const Obj& obj) {
    return !ch.deleted && !obj.deleted && obj.carried_by == &ch;
}

// Where an object put into a container ends up.
void put_away(Char& ch, Obj& obj, Obj& container, Room* far, bool single) {
    // The object must already be detached from its bearer, and far must be a real room when the
    // container is a portal. Objects sent through a portal return early, without the put-in
    // trigger.
    if (container.item_type == ITEM_PORTAL) {
        obj_to_room(obj, far);
        if (!far->people.empty()) {
            Char& first = *far->people.front();
            act("$p drops from the sky.", first, obj, nullptr, TO_CHAR);
            act("$p drops from the sky.", first, obj, nullptr, TO_ROOM);
        }
        return;
    }
    // Through a holey container the object falls to the floor of the character's room, a hungry
    // one destroys it, and only otherwise does it stay inside. The single flag changes just the
    // colours of the messages.
    if (lid(container).has(CONT_HOLEY)) {
        act(single ? "&g$p &gdrops through to the floor.&n" : "$p drops through to the floor.", ch, obj,
            nullptr, TO_ROOM);
        obj_to_room(obj, ch.in_room);
    } else if (lid(container).has(CONT_HUNGRY)) {
        act(single ? "&r$P &rburps loudly.&n" : "$P burps loudly.", ch, nullptr, container, TO_CHAR);
        act(single ? "&r$P &rburps loudly.&n" : "$P burps loudly.", ch, nullptr, container, TO_ROOM);
        extract_obj(obj);
    } else {
        obj_to_obj(obj, container);
    }
    putin_trigger(ch, container, obj);
}

// The flags tell which events a special function handles, so it is called only for those it lists.
bool npc_with_spec(const Char& ch, int flag) {
    return ch.is_npc() && ch.spec_fun && (spec_flags(ch.spec_fun) & flag);
}

// Hands over gold and then lets the receiver react, first through his special function and then
// through the bribe trigger. Amounts below 1 are refused, so gold cannot be drawn from the other
// side with a negative number.
void give_gold(Char& ch, std::string_view number, std::string_view unit, std::string_view to) {
    const int amount = parse_big_number(number);
    // do_give has already turned away an empty unit, so a word for the coins is required here,
    // while dropping gold can do without it.
    if (amount < 1 || str_prefix(unit, "coins")) return send_to_char("Sorry, you can't do that.\n\r", ch);
    if (to.empty()) return send_to_char("Give what to whom?\n\r", ch);
    Char* victim = get_char_room(ch, to);
    if (!victim) return send_to_char("They aren't here.\n\r", ch);
    if (amount > ch.gold) return send_to_char("You haven't got that much gold.\n\r", ch);
    // Giving to oneself skips the range test, because the amount goes out and comes back and the
    // balance ends as it began.
    if (victim != &ch && !gold_fits(*victim, amount)) return send_to_char(too_much_gold, ch);
    ch.gold -= amount;
    victim->gold += amount;
    if (victim->is_npc()) move_economy(ch.in_room, amount);
    act("You give $N some gold.", ch, nullptr, victim, TO_CHAR);
    act(format("$n gives you %d gold.", amount), ch, nullptr, victim, TO_VICT);
    act("$n gives $N some gold.", ch, nullptr, victim, TO_NOTVICT);
    // Checked again before each reaction, since the one before may have removed either of the two.
    if (victim->deleted || ch.deleted) return;
    if (npc_with_spec(*victim, spec_give_gold))
        run_spec_fun(*victim, &ch, spec_give_gold, format("%d", amount));
    if (victim->deleted || ch.deleted) return;
    bribe_trigger(*victim, ch, amount);
}

}  // namespace

void do_get(Char& ch, std::string_view argument) {
    auto [what, rest] = one_argument(argument);
    auto [where, unused] = one_argument(rest);
    if (what.empty()) return send_to_char("Get what?\n\r", ch);
    if (!ch.in_room) return;
    // Without a second word the search is the floor of the room; with one it is the container of
    // that name.
    if (where.empty()) return get_from_room(ch, what);
    get_from_container(ch, what, where);
}

void do_put(Char& ch, std::string_view argument) {
    auto [what, rest] = one_argument(argument);
    auto [where, unused] = one_argument(rest);
    if (what.empty() || where.empty()) return send_to_char("Put what in what?\n\r", ch);
    if (is_all_word(where)) return send_to_char("You can't do that.\n\r", ch);
    Obj* container = get_obj_here(ch, where);
    if (!container) return act("I see no $T here.", ch, nullptr, where, TO_CHAR);
    if (container->item_type != ITEM_CONTAINER && container->item_type != ITEM_PORTAL)
        return send_to_char("That's not a container.\n\r", ch);
    // Stays null for a portal that leads to no existing room, and nothing is then put into it.
    Room* far = container->item_type == ITEM_PORTAL ? get_room_index(container->value[0]) : nullptr;
    if (lid(*container).has(CONT_CLOSED))
        return act("The $d is closed.", ch, nullptr, container->name, TO_CHAR);
    const bool bag = container->item_type == ITEM_CONTAINER;
    // Weight is limited only for ordinary containers that are not weightless; portals have no
    // limit.
    const bool weighed = bag && !is_weightless(*container);

    const Selection which = select(what);
    if (!which.all) {
        Obj* obj = get_obj_carry(ch, what);
        if (!obj) return send_to_char("You do not have that item.\n\r", ch);
        if (obj == container) return send_to_char("You can't fold it into itself.\n\r", ch);
        if (!can_drop_obj(ch, *obj)) return send_to_char("You can't let go of it.\n\r", ch);
        // The weight of the present contents is the whole weight less the container's own. A bag
        // of weight 5 that weighs 45 in all holds 40, so with a limit of 50 an object of 15 is
        // refused.
        if (weighed &&
            static_cast<long long>(get_obj_weight(*obj)) + get_obj_weight(*container) - container->weight >
                container->value[0])
            return send_to_char("It won't fit.\n\r", ch);
        if (bag && !nest_fits(*obj, *container)) return send_to_char("It won't fit.\n\r", ch);
        // The command ends here without a message, before the object leaves the character.
        if (!bag && !far) return;
        obj_from_char(*obj);
        act("&gYou put $p &gin $P&g.&n", ch, obj, container, TO_CHAR);
        act("&g$n puts $p &gin $P&g.&n", ch, obj, container, TO_ROOM);
        return put_away(ch, *obj, *container, far, true);
    }
    if (!bag && !far) return;
    // The bag's whole weight, kept up as things go in rather than weighed
    // anew for each; only a put-in program can change it otherwise.
    long long held = weighed ? get_obj_weight(*container) : 0;
    for (Obj& obj : ch.carrying) {
        // A put-in program may have removed the character or the container on the last pass.
        if (ch.deleted || container->deleted) return;
        if (obj.worn() || &obj == container || !which.matches(obj) || !can_see_obj(ch, obj)) continue;
        if (!can_drop_obj(ch, obj)) continue;
        const long long weight = get_obj_weight(obj);
        if (weighed && weight + held > container->value[0]) continue;
        if (bag && !nest_fits(obj, *container)) continue;
        // Below level 500 the "all" form passes over charged weapons; putting one away by its own
        // name has no such test.
        if (ch.level < 500 && obj.item_type == ITEM_WEAPON && obj.extra_flags.has(EXTRA_CHARGED)) continue;
        obj_from_char(obj);
        act("&gYou put $p&g in $P&g.&n", ch, obj, container, TO_CHAR);
        act("&g$n puts $p&g in $P&g.&n", ch, obj, container, TO_ROOM);
        put_away(ch, obj, *container, far, false);
        if (!weighed) continue;
        // With a put-in program the container is weighed anew. Otherwise the weight is added only
        // if the object stayed inside, since a holey or hungry container gains nothing from it.
        if (has_program(*container, PROG_PUTIN))
            held = get_obj_weight(*container);
        else if (obj.in_obj == container)
            held += weight;
    }
}

void do_drop(Char& ch, std::string_view argument) {
    auto [what, rest] = one_argument(argument);
    if (what.empty()) return send_to_char("Drop what?\n\r", ch);
    if (!ch.in_room) return;
    // A number is tried as gold before any object is looked up: "drop 50" lays down 50 coins, and
    // "drop 50 sword" is refused because "sword" is no word for coins.
    if (is_amount(what)) {
        auto [unit, unused] = one_argument(rest);
        return drop_gold(ch, what, unit);
    }
    const Selection which = select(what);
    if (!which.all) {
        Obj* obj = get_obj_carry(ch, what);
        if (!obj) return send_to_char("You do not have that item.\n\r", ch);
        if (!can_drop_obj(ch, *obj)) return send_to_char("You can't let go of it.\n\r", ch);
        Room* room = ch.in_room;
        // The object's program is asked before the room's, and either can veto with 0. The tests
        // are repeated after each, because a program may take the object away, have it worn or
        // move the character.
        if (has_program(*obj, PROG_DROP) && obj_percent_trigger(&ch, *obj, nullptr, PROG_DROP) == 0) return;
        if (!still_carried(ch, *obj) || obj->worn() || ch.in_room != room) return;
        // Only the single form asks the room; the loop for "all" below runs just the programs of
        // the objects.
        if (room->progtypes.has(PROG_DROP) &&
            room_percent_trigger(*room, &ch, nullptr, nullptr, PROG_DROP) == 0)
            return;
        if (!still_carried(ch, *obj) || obj->worn() || ch.in_room != room) return;
        return drop_one(ch, *obj);
    }
    bool found = false;
    Room* room = ch.in_room;
    for (Obj& obj : ch.carrying) {
        if (ch.deleted || ch.in_room != room) return;
        if (obj.worn() || !which.matches(obj) || !can_see_obj(ch, obj) || !can_drop_obj(ch, obj)) continue;
        if (has_program(obj, PROG_DROP)) {
            // A veto here holds back this object alone, and the loop goes on with the next.
            if (obj_percent_trigger(&ch, obj, nullptr, PROG_DROP) == 0) continue;
            if (ch.deleted || ch.in_room != room) return;
            // The program may have disposed of the object itself; the others can still be dropped.
            if (!still_carried(ch, obj) || obj.worn()) continue;
        }
        found = true;
        drop_one(ch, obj);
    }
    if (found || ch.deleted) return;
    if (which.name.empty()) return send_to_char("You are not carrying anything.\n\r", ch);
    act("You are not carrying any $T.", ch, nullptr, which.name, TO_CHAR);
}

void do_give(Char& ch, std::string_view argument) {
    auto [what, rest] = one_argument(argument);
    auto [second, after] = one_argument(rest);
    if (what.empty() || second.empty()) return send_to_char("Give what to whom?\n\r", ch);
    if (!ch.in_room) return;
    // Numbers mean gold here too, and the words then read amount, unit, receiver: "give 50 coins
    // bob".
    if (is_amount(what)) {
        auto [to, unused] = one_argument(after);
        return give_gold(ch, what, second, to);
    }
    Obj* obj = get_obj_carry(ch, what);
    if (!obj) {
        // The finder passes over worn objects; a worn one must come off first.
        if (get_obj_wear(ch, what)) return send_to_char("You must remove it first.\n\r", ch);
        return send_to_char("You do not have that item.\n\r", ch);
    }
    Char* victim = get_char_room(ch, second);
    if (!victim) return send_to_char("They aren't here.\n\r", ch);
    if (!can_drop_obj(ch, *obj)) return send_to_char("You can't let go of it.\n\r", ch);
    // Vampires refuse holy objects, and shopkeepers refuse every object given to them, whatever it
    // is. Gold has already branched off above and is not affected.
    if ((obj->extra_flags.has(EXTRA_HOLY) && !str_cmp(race_info(victim->race).name, "Vampire")) ||
        (victim->is_npc() && victim->mob_index && victim->mob_index->shop)) {
        act("$N refuses the $p.", ch, obj, victim, TO_CHAR);
        act("$n tries to give $N a $p but $E refuses.", ch, obj, victim, TO_ROOM);
        act("You refuse to accept the $p from $n.", ch, obj, victim, TO_VICT);
        return;
    }
    if (victim->carry_number >= can_carry_n(*victim))
        return act("$N has $S hands full.", ch, nullptr, victim, TO_CHAR);
    if (static_cast<long long>(get_obj_weight(*obj)) + victim->carry_weight > can_carry_w(*victim))
        return act("$N can't carry that much weight.", ch, nullptr, victim, TO_CHAR);
    if (!can_see_obj(*victim, *obj)) return act("$N can't see it.", ch, nullptr, victim, TO_CHAR);
    if (has_program(*obj, PROG_GIVE) && obj_percent_trigger(&ch, *obj, nullptr, PROG_GIVE) == 0) return;
    // The give program may have moved the object or either person, so the handover goes on only if
    // the giver still carries the object unworn and both are in one room.
    if (!still_carried(ch, *obj) || obj->worn() || victim->deleted || victim->in_room != ch.in_room) return;
    obj_from_char(*obj);
    obj_to_char(*obj, *victim);
    act("You give $p to $N.", ch, obj, victim, TO_CHAR);
    act("$n gives you $p.", ch, obj, victim, TO_VICT);
    act("$n gives $p to $N.", ch, obj, victim, TO_NOTVICT);
    // The object has changed hands by now; the tests here and below only decide whether the
    // receiver's reactions may still use the three.
    if (victim->deleted || ch.deleted || obj->deleted) return;
    // The special function gets text, so the object is named by its unique key, as "#o12" for key
    // 12, rather than by a name that several objects could share.
    if (npc_with_spec(*victim, spec_give_object))
        run_spec_fun(*victim, &ch, spec_give_object, format("#o%d", obj->unique_key));
    if (victim->deleted || ch.deleted || obj->deleted) return;
    // Runs last, when the handover and the special function are done, because the trigger may use
    // up the object.
    give_trigger(*victim, ch, *obj);
}
