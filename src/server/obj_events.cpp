/*
 * Runs the timed changes and ends of objects: growing, withering, exploding, decaying, being
 * carried off and falling. A callback takes a live object from its event, tells those nearby, and
 * then moves or extracts it; the message comes before the removal because listeners are found
 * through the object's present holder. In an explosion obj_explode warns the rooms around and sets
 * off other explosives before the object's own blast, and chain_explode does the harm of each.
 * Decay hands the contents on to whatever held the object.
 */
#include "server/obj_events.h"

#include <algorithm>
#include <vector>

#include "base/random.h"
#include "world/output/act.h"
#include "world/records/world.h"
#include "world/rules/carrying.h"
#include "world/rules/events.h"
#include "world/rules/placement.h"
#include "world/tables/skills.h"

namespace {

Obj* actor_of(const Event& event) {
    Obj* obj = event.actor_as<Obj>();
    return obj && !obj->deleted ? obj : nullptr;
}

// Any one person will do: act needs a character to find the room, and TO_ALL then reaches the
// rest. In an empty room the message is dropped.
Char* first_person(const Room& room) {
    for (Char& ch : room.people) return &ch;
    return nullptr;
}

// An object's own message: to its carrier, or to everyone in its room.
void show(const char* message, Obj& obj) {
    // An object inside a container matches neither case, so its message is shown to nobody.
    if (obj.carried_by)
        act(message, *obj.carried_by, &obj, {}, TO_CHAR);
    else if (obj.in_room)
        if (Char* someone = first_person(*obj.in_room)) act(message, *someone, &obj, {}, TO_ALL);
}

// Unlike an object's own message, the muffled bang of a carried container
// reaches everyone in its carrier's room, not the carrier alone.
void muffled(Obj& outer) {
    constexpr const char* message = "You hear a muffled explosion from inside $p";
    if (outer.carried_by)
        act(message, *outer.carried_by, &outer, {}, TO_ALL);
    else
        show(message, outer);
}

// Null for an object inside a container, which has neither a room nor a carrier of its own.
Room* place_of(const Obj& obj) {
    return obj.in_room ? obj.in_room : obj.carried_by ? obj.carried_by->in_room : nullptr;
}

// Casts the explosion spell with the victim as both caster and target. Does nothing when the spell
// has no number or no function. The level is wide because a carrier's is doubled before
// spell_level brings it into range.
void blast(long long level, Char& victim) {
    if (gsn_high_explosive <= 0) return;
    if (SpellFunction spell = skill_table[gsn_high_explosive].spell_fun)
        spell(gsn_high_explosive, spell_level(level), victim, &victim);
}

ObjContents* neighbours_of(Obj& obj) {
    if (obj.in_obj) return &obj.in_obj->contains;
    if (obj.carried_by) return &obj.carried_by->carrying;
    if (obj.in_room) return &obj.in_room->contents;
    return nullptr;
}

// Each room an exit leads to hears it once, however many exits lead there.
void warn_neighbours(Room& place) {
    std::vector<Room*> told;
    for (const Exit* exit : place.exits) {
        if (!exit || !exit->to_room || std::find(told.begin(), told.end(), exit->to_room) != told.end())
            continue;
        told.push_back(exit->to_room);
        send_to_room("You hear a loud explosion nearby.", *exit->to_room);
    }
}

// Reaches only what the person carries directly, not explosives packed inside a container. The
// cause is skipped because it goes off last, by its own call.
void set_off_carried(Char& ch, Obj& cause) {
    for (Obj& carried : ch.carrying)
        if (&carried != &cause && !carried.deleted && carried.item_type == ITEM_EXPLOSIVE)
            chain_explode(carried, cause);
}

struct DecayMessage {
    ItemType type;
    const char* message;
};
constexpr DecayMessage decay_messages[] = {
    {ITEM_FOOD, "$p decomposes."},
    {ITEM_NPC_CORPSE, "$p decays into dust."},
    {ITEM_PC_CORPSE, "$p is taken by a beam of light from heaven."},
    {ITEM_FOUNTAIN, "$p dries up."},
    {ITEM_PORTAL, "$p shimmers and fades back into nothingness."},
    {ITEM_EXPLOSIVE, "$p fizzles and sparks weakly."},
    {ITEM_PLANT, "$p slowly withers and dies."},
};

const char* decay_message(ItemType type) {
    for (const DecayMessage& row : decay_messages)
        if (row.type == type) return row.message;
    // Types without a row in the table share this message.
    return "$p vanishes.";
}

}  // namespace

void ecb_plant_grow(Event& event) {
    Obj* obj = actor_of(event);
    if (!obj) return;
    obj->item_type = ITEM_PLANT;
    show("$p is now fully grown.", *obj);
}

// Nothing else would ever remove a withered plant: it cannot be taken and has no timer.
void ecb_plant_die(Event& event) {
    Obj* obj = actor_of(event);
    if (!obj) return;
    show("$p slowly withers and dies.", *obj);
    extract_obj(*obj);
}

void ecb_explode(Event& event) {
    Obj* obj = actor_of(event);
    if (!obj) return;
    show("&r$p violently explodes!", *obj);
    obj_explode(*obj);
}

void obj_explode(Obj& obj) {
    Room* place = obj.in_obj ? nullptr : place_of(obj);
    if (place) warn_neighbours(*place);
    if (obj.in_obj) muffled(outermost(obj));

    if (ObjContents* neighbours = neighbours_of(obj))
        for (Obj& neighbour : *neighbours)
            if (&neighbour != &obj && !neighbour.deleted && neighbour.item_type == ITEM_EXPLOSIVE)
                chain_explode(neighbour, obj);

    // Inside a container, or with no room around it, the object is removed without hurting anyone.
    if (obj.in_obj || !place) {
        extract_obj(obj);
        return;
    }
    // The carrier is left out because his belongings were the neighbours already set off above.
    for (Char& person : place->people)
        if (!person.deleted && &person != obj.carried_by) set_off_carried(person, obj);
    // Must come last: the explosives before it name this object as their cause, and this call
    // extracts it. Passing it as its own cause leaves out the message about being set off.
    chain_explode(obj, obj);
}

// Harms and removes one explosive without setting off others, so a chain never goes deeper than
// the objects obj_explode finds. With a value[0] of 30 the carrier is hit at 60 and everyone else
// in the room at 30.
void chain_explode(Obj& obj, Obj& cause) {
    if (obj.deleted) return;
    if (obj.in_obj) {
        extract_obj(obj);
        return;
    }
    Char* carrier = obj.carried_by;
    if (carrier) blast(2LL * obj.value[0], *carrier);
    Room* room = carrier ? carrier->in_room : obj.in_room;
    if (room)
        for (Char& person : room->people) {
            if (&obj != &cause) act("$p is set off by $P!", person, &obj, &cause, TO_CHAR);
            if (!person.deleted && &person != carrier) blast(obj.value[0], person);
        }
    extract_obj(obj);
}

void ecb_obj_decay(Event& event) {
    Obj* obj = actor_of(event);
    if (!obj) return;
    // Sets how long the contents last after the decay: around 3 ticks from a mobile's corpse,
    // around 25 from anything else.
    const int base = obj->item_type == ITEM_NPC_CORPSE ? 3 : 25;
    // The holder is noted before the object is taken from it, since the contents go to the same
    // place afterwards.
    Room* room = obj->in_room;
    Char* carrier = obj->carried_by;
    Obj* container = obj->in_obj;
    const char* message = decay_message(obj->item_type);
    if (room) {
        show(message, *obj);
        obj_from_room(*obj);
    } else if (carrier) {
        show(message, *obj);
        obj_from_char(*obj);
    } else if (container) {
        obj_from_obj(*obj);
    }

    // The contents are moved out before the object is extracted, so that they outlive it. With no
    // holder at all they are extracted too.
    for (Obj& content : obj->contains) {
        if (content.deleted) continue;
        obj_from_obj(content);
        if (room)
            obj_to_room(content, room);
        else if (carrier)
            obj_to_char(content, *carrier);
        else if (container)
            obj_to_obj(content, *container);
        else {
            extract_obj(content);
            continue;
        }
        if (obj->item_type != ITEM_MONEY) set_timer_ticks(content, number_fuzzy_percent(base, 20));
    }
    extract_obj(*obj);
}

void ecb_imp_grab(Event& event) {
    Obj* obj = actor_of(event);
    if (!obj) return;
    if (obj->in_room)
        if (Char* someone = first_person(*obj->in_room))
            act("&yA small imp runs in and grabs $p.", *someone, obj, {}, TO_ALL);
    // The object goes even when nobody sees it, or when it is carried or in a container.
    extract_obj(*obj);
}

// Falls one room for each event and stays where it is when the way down is missing or closed.
// obj_fall is handed the event's data for whatever follows.
void ecb_obj_fall(Event& event) {
    Obj* obj = actor_of(event);
    if (!obj || !obj->in_room) return;
    const Exit* down = obj->in_room->exits[5];
    if (!down || !down->to_room || down->exit_info.has(EX_CLOSED)) return;
    Room& below = *down->to_room;
    show("$p falls away.", *obj);
    obj_from_room(*obj);
    obj_to_room(*obj, &below);
    show("$p drops from the sky.", *obj);
    obj_fall(*obj, event.data[0]);
}
