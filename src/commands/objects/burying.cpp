/*
 * Moves objects between hands, ground and donation pit for the bury, dig, donate and call
 * commands. Being buried is only a flag: the object or mobile stays in its room's list, do_bury
 * sets the flag on objects, and digging clears it. An object is detached from its old place before
 * it is put in a new one, and the refusals come before that, so a refused command leaves it where
 * it was. Digging tries objects first, then mobiles, and only when both fail may it wake an
 * undead.
 */
#include "commands/objects/burying.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/arith.h"
#include "base/log.h"
#include "base/random.h"
#include "base/text.h"
#include "combat/fight/rounds.h"
#include "combat/fight/safety.h"
#include "combat/fight/wounds.h"
#include "commands/objects/wearing.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/records/area.h"
#include "world/records/char.h"
#include "world/records/descriptor.h"
#include "world/records/mobile.h"
#include "world/records/object.h"
#include "world/records/room.h"
#include "world/records/world.h"
#include "world/rules/carrying.h"
#include "world/rules/equipment.h"
#include "world/rules/events.h"
#include "world/rules/finders.h"
#include "world/rules/instances.h"
#include "world/rules/lookups.h"
#include "world/rules/nesting.h"
#include "world/rules/placement.h"
#include "world/rules/stats.h"
#include "world/rules/visibility.h"
#include "world/tables/races.h"
#include "world/tables/skills.h"
#include "world/vnums.h"

namespace {

// Used as a lower bound for `wait`, so a longer delay already running is never shortened.
constexpr int dig_wait = 24;

struct DigRow {
    const char* to_digger;
    const char* to_room;  // none: the ground cannot be dug
};

// Indexed by the room's sector number, so the rows must stay in the order of the Sector values.
// The last row also serves numbers outside the table: with 13 rows, both -1 and 13 get row 12.
constexpr DigRow dig_table[] = {
    {"You start to break some floor boards when you dig.",
     "$n starts to break some floor boards as $e starts digging."},
    {"You lift a few cobble stones and digging into the packed earth beneath.",
     "$n is making a mess of the street with $s digging."},
    {"You make a nice hole while digging up a lot of dirt.", "$n digs a hole and goes about $s business."},
    {"You seem to be hitting alot of roots when you dig.", "$n look like $e is trying to dig up a tree!"},
    {"You dig up more clay than dirt here.", "$n seems to be digging up alot of clay."},
    {"You start to chip away at the rock here.", "$n bangs away at the side of the mountain."},
    {"You can't dig in the water!", nullptr},
    {"You can't dig in the water!", nullptr},
    {"You can't dig in the water!", nullptr},
    {"You can't dig up air!", nullptr},
    {"You start shovelling piles of sand.", "$n begins to shovel piles of sand."},
    {"You can't dig through a vacuum!", nullptr},
    {"You dig a hole slowly as it continually fills with muddy water.",
     "$n begins the futile task of digging a hole in the soggy ground."},
};

const DigRow& dig_row(int sector) {
    constexpr int rows = static_cast<int>(std::size(dig_table));
    return dig_table[sector >= 0 && sector < rows ? sector : rows - 1];
}

void strip_imp_grab(Obj& obj) { strip_events(obj.events, event_lookup("imp grab")); }

int learned(const Char& ch, int sn) {
    if (!ch.pcdata || sn <= 0 || sn >= MAX_SKILL) return 0;
    return ch.pcdata->skill[static_cast<std::size_t>(sn)];
}

// Objects held by nobody in the game (an auction's lot) are out of reach.
bool within_reach(const Obj& obj) { return obj_room(obj) != nullptr; }

Obj* find_in_reach(Char& ch, std::string_view name) {
    if (Obj* near = get_obj_here(ch, name)) return near;
    auto [count, word] = number_argument(name);
    if (count <= 0) return nullptr;
    // A name starting with '#' is matched by obj_match_name and the first hit wins, whatever the
    // count. Other names are counted: "2.sword" passes over the first visible sword in the object
    // list and returns the second, the count starting anew after the nearby search failed.
    const bool by_key = !name.empty() && name.front() == '#';
    int seen = 0;
    for (Obj& obj : obj_list) {
        if (obj.deleted || !within_reach(obj) || !can_see_obj(ch, obj)) continue;
        if (!(by_key ? obj_match_name(obj, name) : is_name(word, obj.name))) continue;
        if (by_key || ++seen == count) return &obj;
    }
    return nullptr;
}

// The name is read from the prototype, not from the mobile itself, and a charmed mobile never
// qualifies.
bool is_mortician(const Char& ch) {
    return ch.is_npc() && !ch.affected_by.has(AFF_CHARM) && ch.mob_index &&
           is_name("mortician", ch.mob_index->name);
}

// Takes the object from wherever it is, a wearer undressing first.
void release(Obj& obj) {
    if (obj.in_room) return obj_from_room(obj);
    if (obj.in_obj) return obj_from_obj(obj);
    if (Char* holder = obj.carried_by) {
        // remove_obj may refuse, and then unequip_char takes the object off regardless. The holder
        // is looked at again afterwards, since the removal itself may have taken the object away
        // from them. The caller must give the object a new place at once.
        if (obj.worn() && !remove_obj(*holder, obj.wear_loc, true) && obj.worn()) unequip_char(*holder, obj);
        if (obj.carried_by) obj_from_char(obj);
    }
}

void fetch_for(Char& ch, Obj& obj) {
    release(obj);
    obj_to_char(obj, ch);
    act("$n calls and $p appears in $s hands.", ch, &obj, nullptr, TO_ROOM);
    act("$p materialises in your hands.", ch, &obj, nullptr, TO_CHAR);
}

// Looks through any depth of nesting: a ring in a pouch in a carried sack counts. An object
// carried directly does not, which is why callers test `carried_by` separately.
bool in_own_bag(const Char& ch, Obj& obj) { return obj.in_obj && outermost(obj).carried_by == &ch; }

void mortician_call(Char& ch, std::string_view name) {
    Obj* obj = name.empty() ? nullptr : find_in_reach(ch, name);
    if (!obj) return send_to_char("You can't find it.\n\r", ch);
    if (obj->carried_by == &ch) return send_to_char("You have it.\n\r", ch);
    if (in_own_bag(ch, *obj)) return send_to_char("It's in the bag.\n\r", ch);
    release(*obj);
    obj_to_room(*obj, ch.in_room);
    strip_imp_grab(*obj);
    act("$n utters the words 'Ereh Yesproc'.", ch, nullptr, nullptr, TO_ROOM);
    act("The $p appears on the ground!", ch, obj, nullptr, TO_ROOM);
    act("You call for the $p, and it is dumped on the ground at your feet.", ch, obj, nullptr, TO_CHAR);
}

void call_all(Char& ch) {
    for (Obj& obj : obj_list) {
        if (obj.deleted || obj.carried_by == &ch || !obj.extra_flags.has(EXTRA_OWNER)) continue;
        if (!obj_is_owner_marked(ch, obj) || !within_reach(obj) || in_own_bag(ch, obj)) continue;
        fetch_for(ch, obj);
        // Fetching can undress another wearer and prints messages, so the caller is checked before
        // the next object is handed over.
        if (ch.deleted) return;
    }
}

// The pit is the first container of that name lying on a floor.
Obj* donation_pit() {
    for (Obj& obj : obj_list)
        if (!obj.deleted && obj.in_room && obj.item_type == ITEM_CONTAINER && is_name("donation", obj.name))
            return &obj;
    return nullptr;
}

// The sum is taken in long long so that two large weights cannot overflow. With value[0] at 500
// and the pit weighing 480, an object of 20 still fits and one of 21 does not.
bool fits(const Obj& obj, const Obj& pit) {
    return static_cast<long long>(get_obj_weight(obj)) + get_obj_weight(pit) <= pit.value[0] &&
           nest_fits(obj, pit);
}

void send_to_pit(Char& ch, Obj& obj, Obj& pit) {
    // These kinds are destroyed instead of stored, and only the donor gets a message. The object
    // must not be used after this call.
    switch (obj.item_type) {
        case ITEM_TRASH:
        case ITEM_FOOD:
        case ITEM_KEY:
        case ITEM_PILL:
            act("You send $p flying to the $P.", ch, &obj, &pit, TO_CHAR);
            return extract_obj(obj);
        default: break;
    }
    act("$n sends $p flying to the $P.", ch, &obj, &pit, TO_ROOM);
    act("You send $p flying to the $P.", ch, &obj, &pit, TO_CHAR);
    obj_from_char(obj);
    obj_to_obj(obj, pit);
    if (pit.in_room) send_to_room("A loud clank is heard from the pit!", *pit.in_room);
}

void wake_undead(Char& ch) {
    // Four bits give 0 to 15: 0-4 pick the second kind (5 in 16), 5-11 the first (7 in 16), 12-14
    // the third (3 in 16) and 15 the last (1 in 16).
    const int drawn = number_bits(4);
    int which = vnum::undead_first;
    if (drawn <= 4)
        which = vnum::undead_first + 1;
    else if (drawn >= 12 && drawn <= 14)
        which = vnum::undead_first + 2;
    else if (drawn == 15)
        which = vnum::undead_last;
    Mobile* proto = get_mob_index(which);
    if (!proto) {
        bug("Do_dig: no mobile prototype %d.", which);
        return send_to_char("You dig but come up with nothing.\n\r", ch);
    }
    const int low = ch.in_room->area ? ch.in_room->area->low_level : 0;
    const int usual = proto->level;
    // The prototype is shared, so its level is shifted only while create_mobile reads it and
    // restored straight after; otherwise each dig would shift it further. For a prototype of level
    // 20, a digger of 40 and an area low of 10, the shift is 50 / 2 - 5 = 20, giving 40. A digger
    // of level 2 in an area low of 0 gets -4, which makes it weaker.
    proto->level = add_sat(proto->level, (ch.level + low) / 2 - 5);
    Char& undead = create_mobile(proto);
    proto->level = usual;
    undead.gold = 0;
    const RaceInfo& race = race_info(number_range(0, race_count - 1));
    undead.name = fill_name(undead.name.view(), race.name);
    undead.short_descr = fill_name(undead.short_descr.view(), race.name);
    undead.long_descr = fill_name(undead.long_descr.view(), race.name);
    // A race value of 1000 is neutral: 1200 gives 100, and 900 gives -50.
    undead.resilience = (race.resilience - 1000) / 2;
    char_to_room(undead, ch.in_room);
    act("Oh no, you have disturbed $N's rest!", ch, nullptr, &undead, TO_CHAR);
    act("$n rises from the ground and attacks!", undead, nullptr, nullptr, TO_ROOM);
    multi_hit(undead, ch, TYPE_UNDEFINED);
}

bool dig_up_object(Char& ch) {
    // Compared with a roll of 0 to 255 for each buried object: without the skill the chance is 50
    // in 256, at 100 learned it is 150 in 256. The first success ends the search, so one dig
    // raises at most one object.
    const int chance = learned(ch, gsn_bury_item) + 50;
    for (Obj& obj : ch.in_room->contents) {
        if (obj.deleted || !obj.extra_flags.has(EXTRA_BURIED) || number_bits(8) >= chance) continue;
        obj.extra_flags.clear(EXTRA_BURIED);
        act("$n dig$% $p up from the ground.", ch, &obj, nullptr, TO_ALL);
        // What cannot be taken stays on the floor, now uncovered.
        if (obj.wear_flags.has(WEAR_TAKE)) {
            obj_from_room(obj);
            obj_to_char(obj, ch);
        }
        return true;
    }
    return false;
}

bool dig_up_mobile(Char& ch) {
    for (Char& mob : ch.in_room->people) {
        // Rolls of 6 and 7 out of 0 to 7 miss, so a buried mobile is found three times in four.
        if (mob.deleted || !mob.is_npc() || !mob.act.has(ACT_BURIED) || number_bits(3) >= 6) continue;
        act("$n reveal$% $N!", ch, nullptr, &mob, TO_ALL);
        mob.act.clear(ACT_BURIED);
        // A wimpy or protected meeting ends with the reveal; it still counts as a find, so do_dig
        // stops there.
        if (mob.act.has(ACT_WIMPY) || is_safe(ch, mob)) return true;
        act("&r$N is not happy, $E lunges at $n!", ch, nullptr, &mob, TO_ALL);
        multi_hit(mob, ch, TYPE_UNDEFINED);
        return true;
    }
    return false;
}

}  // namespace

void do_bury(Char& ch, std::string_view argument) {
    if (ch.is_npc() || !has_skill(ch, gsn_bury_item))
        return send_to_char("You must learn how first.\n\r", ch);
    if (!ch.in_room) return;
    const Sector sector = ch.in_room->sector;
    if (sector == SECT_AIR || sector == SECT_SPACE)
        return send_to_char("Bury in WHAT?  You should smoke less of the weed man!\n\r", ch);
    if (sector == SECT_WATER || sector == SECT_NOSWIM || sector == SECT_UNDERWATER)
        return send_to_char("You are in water, do you think you can dig at that?\n\r", ch);
    const std::string name = one_argument(argument).first;
    Obj* obj = name.empty() ? nullptr : get_obj_carry(ch, name);
    if (!obj) return send_to_char("Bury what exactly?\n\r", ch);
    if (obj->extra_flags.has(EXTRA_BURIED))
        return send_to_char("It seems to be pretty well covered as it is.\n\r", ch);
    // The delay is set before the roll, so a failed burial costs time as well, while the refusals
    // above cost none.
    ch.wait = std::max(ch.wait, dig_wait);
    if (get_success(ch, gsn_bury_item, 100) == 0)
        return send_to_char("You failed to cover the item properly.\n\r", ch);
    obj->extra_flags.set(EXTRA_BURIED);
    obj_from_char(*obj);
    obj_to_room(*obj, ch.in_room);
    strip_imp_grab(*obj);
    act("$n buries $p in the dirt.", ch, obj, nullptr, TO_ROOM);
    send_to_char("Ok.\n\r", ch);
}

void do_dig(Char& ch, std::string_view) {
    if (ch.is_npc()) return send_to_char("You are unable to do this.\n\r", ch);
    if (!ch.in_room) return;
    const DigRow& row = dig_row(ch.in_room->sector);
    act(row.to_digger, ch, nullptr, nullptr, TO_CHAR);
    // Ground without a room message cannot be dug: the digger has been told so and pays no delay.
    if (!row.to_room) return;
    act(row.to_room, ch, nullptr, nullptr, TO_ROOM);
    ch.wait = std::max(ch.wait, dig_wait);
    if (dig_up_object(ch) || dig_up_mobile(ch)) return;
    if (number_bits(3) != 0) return send_to_char("You dig but come up with nothing.\n\r", ch);
    wake_undead(ch);
}

void do_donate(Char& ch, std::string_view argument) {
    const std::string what = one_argument(argument).first;
    if (what.empty()) return send_to_char("Donate what?\n\r", ch);
    Obj* pit = donation_pit();
    if (!pit) return send_to_char("The donation pit is missing from the world.\n\r", ch);

    const bool every = !str_cmp(what, "all");
    // str_cmp and str_prefix answer false on a match, hence the negations. "all.sword" sets
    // `named`, and substr(4) below leaves "sword".
    const bool named = !every && !str_prefix("all.", what);
    if (!every && !named) {
        Obj* obj = get_obj_carry(ch, what);
        if (!obj) return send_to_char("You do not have that item.\n\r", ch);
        if (!can_drop_obj(ch, *obj)) return send_to_char("You can't let go of it.\n\r", ch);
        if (!fits(*obj, *pit)) return send_to_char("It won't fit.\n\r", ch);
        return send_to_pit(ch, *obj, *pit);
    }
    const std::string name = named ? what.substr(4) : std::string{};
    // The choice is gathered first because sending an object off changes the carried list that
    // this loop walks.
    std::vector<Obj*> chosen;
    for (Obj& obj : ch.carrying)
        if (!obj.deleted && !obj.worn() && (!named || is_name(name, obj.name))) chosen.push_back(&obj);
    for (Obj* obj : chosen) {
        if (ch.deleted || pit->deleted) return;
        // Each earlier donation may have changed things, so every condition is tested again just
        // before the move; unfit objects are skipped without a message.
        if (obj->deleted || obj->carried_by != &ch || obj->worn() || obj == pit) continue;
        if (!can_see_obj(ch, *obj) || !can_drop_obj(ch, *obj) || !fits(*obj, *pit)) continue;
        send_to_pit(ch, *obj, *pit);
    }
}

void do_call(Char& ch, std::string_view argument) {
    const std::string name = one_argument(argument).first;
    if (ch.is_npc()) {
        if (is_mortician(ch) && ch.in_room) mortician_call(ch, name);
        return;
    }
    if (name.empty()) return send_to_char("You have to specify an item.\n\r", ch);
    if (!str_cmp(name, "all")) return call_all(ch);
    Obj* obj = find_in_reach(ch, name);
    if (!obj) return send_to_char("You can't find it.\n\r", ch);
    // The search stops at its first match whoever owns it, so another's sword found first brings
    // this refusal; a count such as "2.sword" reaches further.
    if (!obj_is_owner_marked(ch, *obj))
        return send_to_char("You can't call something you don't own.\n\r", ch);
    if (obj->carried_by == &ch) return send_to_char("You have it.\n\r", ch);
    if (in_own_bag(ch, *obj)) return send_to_char("It's in the bag.\n\r", ch);
    fetch_for(ch, *obj);
}
