/*
 * Moves objects between inventories, floors and containers, keeping each holder's lists, back
 * pointers and totals in step. The three placing functions first take the object from wherever it
 * still is, then link it in; the matching removals subtract what the placement added. Weight put
 * into a container climbs the `in_obj` chain to the carrier, so stored totals agree with
 * `get_obj_weight`. Arriving on a floor also adds room light, lists objects with floor programs
 * and starts the fall check, which repeats through events until the object lands and is damaged.
 */
#include "world/rules/carrying.h"

#include <algorithm>
#include <string>

#include "base/arith.h"
#include "base/format.h"
#include "base/log.h"
#include "base/random.h"
#include "base/text.h"
#include "world/output/act.h"
#include "world/records/world.h"
#include "world/rules/equipment.h"
#include "world/rules/events.h"
#include "world/rules/placement.h"
#include "world/rules/trust.h"
#include "world/upcalls.h"

namespace {

// A name already marked with its owner holds an opening brace and, after it, a closing one.
bool has_owner_mark(std::string_view name) {
    const auto open = name.find('{');
    return open != std::string_view::npos && name.find('}', open) != std::string_view::npos;
}

// Either the object is already personal, or the toucher's trust lies from 251 to 499, which makes
// whatever he takes personal.
bool marks_on_touch(const Char& ch, const Obj& obj) {
    const int trust = get_trust(ch);
    return obj.extra_flags.has(EXTRA_OWNER) || (trust > 250 && trust < 500);
}

// The weight `delta` reaches the carrier through the containers around it,
// unless one of them is weightless.
void carry_through_containers(Obj* container, long long delta) {
    // The walk starts at the container itself and goes outwards. For an object of weight 5 put in
    // a plain pouch inside a weightless bag, the pouch lets it pass and the bag stops it, so the
    // carrier's total stays as it was.
    for (Obj* c = container; c; c = c->in_obj) {
        if (c->deleted) continue;
        if (is_weightless(*c)) return;
        if (c->carried_by) c->carried_by->carry_weight += delta;
    }
}

Char* first_person(const Room& room) {
    for (Char& ch : room.people) return &ch;
    return nullptr;
}

// An object is in one place at a time: one that is still somewhere is
// taken from there first.
void leave_old_place(Obj& obj, const char* where) {
    if (!obj.in_room && !obj.carried_by && !obj.in_obj) return;
    bug("%s: object already placed.", where);
    if (obj.in_room)
        obj_from_room(obj);
    else if (obj.carried_by)
        obj_from_char(obj);
    else
        obj_from_obj(obj);
}

// A prototype's floor programs are remembered once seen (see
// `Object::floor_programs`); the instances already on floors are listed then.
bool listed_on_floors(const Obj& obj) {
    Object* proto = obj.obj_index;
    if (!proto) return false;
    note_floor_programs(*proto);
    return proto->floor_programs;
}

// Lists the room's objects that should be and are not, each at its place in
// the order of the contents; those already listed stay as they are, so that
// a walk of the list goes on undisturbed.
void relist_programmed(Room& room) {
    Obj* after = nullptr;
    // Walking from the back keeps `after` at the nearest listed object behind the current one.
    // With contents A, B, C where A and C have floor programs and only C is listed, A goes in
    // before C.
    for (Obj* obj = room.contents.back(); obj; obj = ObjContents::prev_of(*obj)) {
        if (!listed_on_floors(*obj)) continue;
        if (!room.programmed.contains(*obj)) room.programmed.insert_before(after, *obj);
        after = obj;
    }
}

// A blessed object takes the lower of two draws, so it wears more slowly: draws of 7 and 3 count
// as 3.
int material_draw(const Obj& obj) {
    const int material = obj.obj_index ? obj.obj_index->material : 0;
    const int r = number_range(1, material);
    if (!obj.extra_flags.has(EXTRA_BLESS)) return r;
    return std::min(r, number_range(1, material));
}

}  // namespace

bool is_weightless(const Obj& container) {
    // The type is tested first because `value` has a different meaning for other item types.
    return container.item_type == ITEM_CONTAINER && (container.value[1] & (1 << CONT_WEIGHTLESS));
}

long long get_obj_weight(const Obj& obj) {
    long long weight = obj.weight;
    if (is_weightless(obj)) return weight;
    // Nested containers recurse. A bag of weight 3 holding two objects of 4 weighs 11, or 3 if it
    // is weightless.
    for (const Obj& inside : obj.contains) weight += get_obj_weight(inside);
    return weight;
}

int get_obj_number(const Obj& obj) {
    if (obj.item_type != ITEM_CONTAINER) return 1;
    int number = 0;
    // A bag with three swords and an empty pouch counts as 3. `carry_number` is a different count:
    // it rises by one for the bag, whatever the bag holds.
    for (const Obj& inside : obj.contains) number += get_obj_number(inside);
    return number;
}

void obj_to_char(Obj& obj, Char& ch) {
    leave_old_place(obj, "Obj_to_char");
    // A name that already bears a mark keeps it, so a later holder does not become the owner.
    // Otherwise "sword" touched by Thorn becomes "sword {Thorn}", the form `obj_is_owner_marked`
    // looks for.
    if (marks_on_touch(ch, obj) && !has_owner_mark(obj.name)) {
        act("$p fuses firmly to your hand as you touch it.", ch, &obj, {}, TO_CHAR);
        obj.name = format("%s {%s}", obj.name, ch.name);
        obj.extra_flags.set(EXTRA_OWNER);
    }
    ch.carrying.push_front(obj);
    obj.carried_by = &ch;
    obj.in_room = nullptr;
    obj.in_obj = nullptr;
    ++ch.carry_number;
    ch.carry_weight += get_obj_weight(obj);
}

void obj_from_char(Obj& obj) {
    Char* ch = obj.carried_by;
    if (!ch) return bug("Obj_from_char: null ch.");
    if (obj.item_type == ITEM_WEAPON && obj.extra_flags.has(EXTRA_CHARGED) && ch->level < 700) {
        obj.extra_flags.clear(EXTRA_CHARGED);
        act("$p loses it's shine.", *ch, &obj, {}, TO_ALL);
    }
    // Unequipping comes before the unlinking below, so that armour, affects, light and the slot
    // are given back while the object still belongs to the wearer.
    if (obj.worn()) unequip_char(*ch, obj);
    if (!ch->carrying.contains(obj)) return bug("Obj_from_char: obj not in list.");
    ch->carrying.remove(obj);
    obj.carried_by = nullptr;
    --ch->carry_number;
    ch->carry_weight -= get_obj_weight(obj);
}

void obj_to_room(Obj& obj, Room* room) {
    if (!room) return bug("Obj_to_room: NULL.");
    leave_old_place(obj, "Obj_to_room");
    // Asked before the object joins the contents: a first sighting can relist rooms, and a
    // relisting that found this object would list it before the push below does.
    const bool listed = listed_on_floors(obj);
    room->contents.push_front(obj);
    if (listed) room->programmed.push_front(obj);
    obj.in_room = room;
    obj.carried_by = nullptr;
    obj.in_obj = nullptr;
    set_imp_timer(obj);
    // The amount is stored so that `obj_from_room` subtracts exactly this, even if the object's
    // flags or values change while it lies here.
    obj.light_given = floor_light(obj);
    room->light += obj.light_given;
    if (obj.item_type == ITEM_EXPLOSIVE) add_event_obj(obj, evt_explode, number_fuzzy_percent(40, 5));
    // With distance 0 this can schedule a fall but never does damage.
    obj_fall(obj, 0);
}

void obj_from_room(Obj& obj) {
    Room* room = obj.in_room;
    if (!room) return bug("obj_from_room: NULL.");
    // Nobody may stay seated on an object that is no longer in the room.
    for (Char& ch : room->people)
        if (ch.on == &obj) ch.on = nullptr;
    if (!room->contents.contains(obj)) return bug("Obj_from_room: obj not found.");
    room->contents.remove(obj);
    room->programmed.remove(obj);
    room->light -= obj.light_given;
    obj.light_given = 0;
    strip_events(obj.events, evt_imp_grab);
    obj.in_room = nullptr;
}

void obj_fall(Obj& obj, int distance) {
    Room* room = obj.in_room;
    if (!room) return;
    const Exit* down = room->exits[DIR_DOWN];
    if (obj.wear_flags.has(WEAR_TAKE) && room->flags.has(ROOM_FALL) && down && down->to_room &&
        !down->exit_info.has(EX_CLOSED)) {
        // The delay shrinks as the fall goes on: 5 at distance 0, 2 at distance 3, and 1 from
        // distance 4 on. The event carries the distance for the next check.
        if (Event* event = add_event_obj(obj, evt_obj_fall, std::max(5 - distance, 1)))
            event->data[0] = distance + 1;
        return;
    }
    if (distance <= 0) return;
    if (Char* someone = first_person(*room)) act("$p slams into the ground.", *someone, &obj, {}, TO_ALL);
    // A fall of 4 rooms damages with amount 1, one of 7 rooms with amount 2. This comes last
    // because the damage may extract the object.
    damage_obj(nullptr, obj, distance / 5 + 1);
}

void obj_to_obj(Obj& obj, Obj& container) {
    // Refused before the object leaves its old place, so it stays where it was.
    if (container.deleted) return bug("Obj_to_obj:  Obj_to already deleted");
    leave_old_place(obj, "Obj_to_obj");
    container.contains.push_front(obj);
    obj.in_obj = &container;
    obj.in_room = nullptr;
    obj.carried_by = nullptr;
    carry_through_containers(&container, get_obj_weight(obj));
}

void obj_from_obj(Obj& obj) {
    Obj* container = obj.in_obj;
    if (!container) return bug("Obj_from_obj: null obj_from.");
    if (!container->contains.contains(obj)) return bug("Obj_from_obj: obj not found.");
    container->contains.remove(obj);
    obj.in_obj = nullptr;
    carry_through_containers(container, -get_obj_weight(obj));
}

// The totals change in place: taking the object out and back in would take
// it off its wearer and mark it again.
// The weight stays an int, so the totals follow by what it really changed.
void obj_adjust_weight(Obj& obj, long long delta) {
    if (!obj.in_room && !obj.carried_by && !obj.in_obj)
        return bug("Unknown attempt to subtract weight from an object.");
    const int before = obj.weight;
    obj.weight = saturate(before + delta);
    // A weight 5 below the int maximum that is given 10 rises by 5, and the totals rise by 5 too.
    const long long change = static_cast<long long>(obj.weight) - before;
    if (obj.carried_by)
        obj.carried_by->carry_weight += change;
    else if (obj.in_obj)
        carry_through_containers(obj.in_obj, change);
}

void note_floor_programs(Object& proto) {
    if (proto.floor_programs || !proto.progtypes.any(floor_program_types)) return;
    // Set before the relisting, which comes back here through `listed_on_floors`; the flag ends
    // that recursion.
    proto.floor_programs = true;
    // One relisting puts every instance on that floor in its place.
    for (Obj& obj : proto.instances)
        if (obj.in_room && !obj.in_room->programmed.contains(obj)) relist_programmed(*obj.in_room);
}

int count_users(const Obj& obj) {
    if (!obj.in_room) return 0;
    int users = 0;
    for (const Char& ch : obj.in_room->people)
        if (ch.on == &obj) ++users;
    return users;
}

int count_obj_in_list(const Object& proto, const ObjContents& list) {
    int count = 0;
    // Counts only the list's own objects, not those inside its containers.
    for (const Obj& obj : list)
        if (obj.obj_index == &proto) ++count;
    return count;
}

bool obj_is_owner_marked(const Char& ch, const Obj& obj) {
    if (!obj.extra_flags.has(EXTRA_OWNER)) return false;
    // Both braces are part of the search, so a name that merely begins the owner's name does not
    // match.
    return str_str(obj.name, format(" {%s}", ch.name)) != std::string_view::npos;
}

bool can_drop_obj(const Char& ch, const Obj& obj) {
    if (!obj.extra_flags.has(EXTRA_NODROP)) return true;
    return !ch.is_npc() && ch.level >= 500;
}

void damage_obj(Char* ch, Obj& obj, int amount) {
    if (!ch && obj.in_room) ch = first_person(*obj.in_room);
    // One draw is multiplied by the amount: a draw of 4 with amount 2 takes 8 off the condition.
    obj.condition = add_sat(obj.condition, -static_cast<long long>(material_draw(obj)) * amount);

    // A fragile object can break at any condition, when two random bits both come up zero.
    if (obj.condition < 1 || (obj.extra_flags.has(EXTRA_FRAGILE) && number_bits(2) == 0)) {
        if (ch) act("&r$p is totally ruined.&n", *ch, &obj, {}, TO_ALL);
        extract_obj(obj);
        // A ruined object runs no damage program.
        return;
    }
    if (ch) act("&r$p is damaged!&n", *ch, &obj, {}, TO_ALL);
    if (number_bits(7) == 0) {
        if (ch) act("&r$p becomes more fragile!", *ch, &obj, {}, TO_ALL);
        obj.extra_flags.set(EXTRA_FRAGILE);
    }
    if (obj.obj_index && obj.obj_index->progtypes.has(PROG_DAMAGE))
        obj_percent_trigger(ch, obj, nullptr, PROG_DAMAGE);
}

Room* obj_room(const Obj& obj) {
    const Obj* top = &obj;
    while (top->in_obj) top = top->in_obj;
    // The outermost object decides for everything inside it: a coin in a pouch in a carried sack
    // is where the sack's carrier stands.
    if (!obj_list.contains(*top)) return nullptr;
    if (const Char* carrier = top->carried_by) return in_game(*carrier) ? carrier->in_room : nullptr;
    return top->in_room;
}
