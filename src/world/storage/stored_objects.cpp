// Objects in files: the values by item type, the affect blocks, objects
// nested in their carrier or container, and buried objects.
#include "base/arith.h"
#include "base/text.h"
#include "world/records/world.h"
#include "world/rules/carrying.h"
#include "world/rules/events.h"
#include "world/rules/nesting.h"
#include "world/rules/trust.h"
#include "world/storage/mapping.h"
#include "world/storage/record_callbacks.h"
#include "world/storage/record_schema.h"
#include "world/vnums.h"

namespace stored {
namespace {

// The containers whose contents are being read or written. Each one is a
// call deeper, so a file nested past what the world allows is refused
// there, before its depth can tell on the stack.
int containers_open = 0;

// Holds one level of nesting for as long as it lives, so a function that creates one gives the
// level back on every return path, failures included. Copying is deleted because a copy would take
// a level off at its end without ever having added one, and the count would fall below the true
// depth.
struct OpenContainer {
    OpenContainer() { ++containers_open; }
    ~OpenContainer() { --containers_open; }
    OpenContainer(const OpenContainer&) = delete;
    OpenContainer& operator=(const OpenContainer&) = delete;
    // The constructor has already counted this container, so exactly max_nesting open containers
    // pass and the next one is refused.
    [[nodiscard]] bool too_deep() const { return containers_open > max_nesting; }
};

// The result is always false, so a caller can log and fail in one return statement.
bool nested_too_deep() {
    bug("Objects nested more than %d containers deep.", max_nesting);
    return false;
}

// Climbs in_obj to the outermost object and asks only that one for its carrier; null means nobody
// carries it.
const Char* outermost_carrier(const Obj& obj) {
    const Obj* top = &obj;
    while (top->in_obj) top = top->in_obj;
    return top->carried_by;
}

void write_affect_block(Writer& out, const Affect& affect) {
    out.text("{\n");
    // A type outside this range gets no Name entry, but the rest of its block is still written.
    if (affect.type >= 1 && affect.type <= highest_stored_skill) {
        out.text("Name\t");
        write_mapped(out, affect.type, "skill", false);
        out.text(";\n");
    }
    // Zero is a duration worth storing and only negative ones are left out, whereas a level of 0
    // is omitted.
    if (affect.duration >= 0) out.printf("Duration\t%d;\n", affect.duration);
    if (affect.level != 0) out.printf("Level\t%d;\n", affect.level);
    // For these types the location is itself a skill number. It is written even when 0, and the
    // block is closed here, before the apply and Bits entries below.
    if (affect_location_is_skill(affect.type)) {
        out.text("Location\t");
        write_mapped(out, affect.location, "skill", true);
        out.text(";\n");
        // The modifier of a delayed effect is the spell's level.
        if (affect.modifier != 0) out.printf("Modifier\t%d;\n", affect.modifier);
        out.text("}");
        return;
    }
    if (affect.location != 0) {
        out.text("Location\t");
        write_mapped(out, affect.location, "apply", false);
        out.text(";\n");
    }
    if (affect.modifier != 0) {
        out.text("Modifier\t");
        // With this location the modifier stands for body parts, so it goes through the limbs
        // table and not out as a plain number.
        if (affect.location == APPLY_BODY_PART)
            write_mapped(out, affect.modifier, "limbs", true);
        else
            out.number(affect.modifier);
        out.text(";\n");
    }
    if (!affect.bits.empty()) {
        out.text("Bits\t");
        write_mapped(out, static_cast<long long>(affect.bits.bits()), "affect", false);
        out.text(";\n");
    }
    out.text("}");
}

// Writes key and closing semicolon around each block itself, unlike write_objects, so an empty
// list adds nothing to the file.
bool write_affects(Writer& out, const AffectList& affects) {
    for (const Affect& affect : affects) {
        out.text("Affect\t");
        write_affect_block(out, affect);
        out.text(";\n");
    }
    return true;
}

// Reaching a first affect is enough to answer, so the loop body runs at most once.
bool no_affects(const AffectList& affects) {
    for (const Affect& affect : affects) {
        (void)affect;
        return false;
    }
    return true;
}

// The engine has written the first "Obj" key; each further object gets its own.
bool write_objects(Writer& out, const ObjContents& objects) {
    bool first = true;
    for (const Obj& obj : objects) {
        if (leave_out_obj(obj)) continue;
        // Closes the previous entry and opens the next. Three stored objects give block,
        // separator, block, separator, block, with no semicolon after the last. As first is
        // cleared only for an object that is written, one left out at the head of the list causes
        // no stray separator.
        if (!first) out.text(";\nObj\t");
        first = false;
        if (!write_block(out, record_type(&obj), obj)) return false;
    }
    return true;
}

// Must use the same test as write_objects: if the two disagreed, a key could be written with no
// object behind it.
bool nothing_stored(const ObjContents& objects) {
    for (const Obj& obj : objects)
        if (!leave_out_obj(obj)) return false;
    return true;
}

// Works together with release_loaded_obj, each calling the other, so a whole tree is freed from
// the innermost object outwards. Each object is unlinked before it is freed, so the list never
// holds a freed one.
void free_objects(ObjContents& objects) {
    while (Obj* obj = objects.front()) {
        objects.remove(*obj);
        obj->carried_by = nullptr;
        obj->in_obj = nullptr;
        release_loaded_obj(obj);
    }
}

void write_value_slot(Writer& out, int value, const char* table, bool with_table) {
    if (table)
        write_mapped(out, value, table, with_table);
    else
        out.number(value);
}

// Each item type names a table for those of its four values that are not plain numbers; types not
// listed keep four numbers. A potion with values 20, 5, 6, 7 writes 20 as a number and looks up 5,
// 6 and 7 in the skill table.
void write_obj_values(Writer& out, int item_type, const std::array<int, 4>& value) {
    struct Slot {
        const char* table = nullptr;
        bool with_table = false;
    };
    const Slot number{}, skill{"skill"};
    std::array<Slot, 4> slots{number, number, number, number};
    switch (item_type) {
        case ITEM_SCROLL:
        case ITEM_POTION:
        case ITEM_PILL:
        case ITEM_PLANT: slots = {number, skill, skill, skill}; break;
        case ITEM_WAND:
        case ITEM_STAFF: slots[3] = skill; break;
        case ITEM_WEAPON: slots = {skill, number, number, Slot{"weapon", true}}; break;
        case ITEM_FURNITURE: slots[0] = {"furniture", true}; break;
        case ITEM_DRINK_CONTAINER:
        case ITEM_FOUNTAIN: slots[2] = {"liquid", true}; break;
        case ITEM_NPC_CORPSE:
        case ITEM_PC_CORPSE: slots[0] = {"race", true}; break;
        case ITEM_LIMB: slots[0] = {"limb", true}; break;
        case ITEM_BOOK: slots[0] = skill; break;
        case ITEM_GEM: slots[0] = {"magic", true}; break;
        default: break;
    }
    out.text("[");
    for (int i = 0; i < 4; ++i) {
        if (i) out.text(", ");
        // A limb's middle slots mean nothing and are always 0.
        const int v = item_type == ITEM_LIMB && (i == 1 || i == 2) ? 0 : value[static_cast<std::size_t>(i)];
        write_value_slot(out, v, slots[static_cast<std::size_t>(i)].table,
                         slots[static_cast<std::size_t>(i)].with_table);
    }
    out.text("]");
}

}  // namespace

// Inner objects first, each at the head of the list, as the file gave them.
void enter_world(Obj& obj) {
    for (Obj& inner : obj.contains) enter_world(inner);
    add_to_obj_list(obj);
    // Run this once per object, as every call counts it again. An object without a prototype
    // enters uncounted.
    if (obj.obj_index) ++obj.obj_index->count;
    activate_obj_events(obj);
}

// Frees what is carried, contents included, before the character itself; null is accepted and does
// nothing.
void release_loaded_char(Char* ch) {
    if (!ch) return;
    free_objects(ch->carrying);
    release_char(ch);
}

void release_loaded_obj(Obj* obj) {
    if (!obj) return;
    free_objects(obj->contains);
    free_obj(obj);
}

// An object read from a file is in the world only once its carrier enters
// the game or its room takes it: till then no list holds it, its prototype
// does not count it and its events wait.
bool fix_obj(Obj& obj) {
    for (Event& event : obj.events) event.actor = &obj;
    return true;
}

// A buried object joins the world in the room it was stored in.
bool add_obj(Obj& obj) {
    if (!obj.in_room) return refuse("Trying to insert an object into a non-existant room.");
    Room* room = obj.in_room;
    // Until now in_room only carried the room over from read_obj_room. It is cleared so that
    // obj_to_room starts with an object that is in no room yet.
    obj.in_room = nullptr;
    // Has to come before enter_world, which would activate these events along with the rest.
    strip_events(obj.events, evt_imp_grab);
    enter_world(obj);
    obj_to_room(obj, room);
    return true;
}

bool leave_out_obj(const Obj& obj) {
    if (obj.deleted || obj.item_type == ITEM_KEY) return true;
    const Char* carrier = outermost_carrier(obj);
    // An object more than 5 levels above its carrier's trust is left out: at level 50, trust 45
    // keeps it and trust 44 does not. Nested objects are measured against whoever carries the
    // outermost container, and without a carrier the level does not matter.
    return carrier && get_trust(*carrier) < add_sat(obj.level, -5);
}

bool write_char_affects(Writer& out, const Char& ch) { return write_affects(out, ch.affected); }

bool char_has_no_affects(const Char& ch) { return no_affects(ch.affected); }

bool read_carried(Reader& in, Char& ch) {
    // The typed null pointer only selects the record type. If the load fails, objects read earlier
    // stay with the character, and release_loaded_char frees them.
    Obj* obj = load_block(in, record_type(static_cast<const Obj*>(nullptr)));
    if (!obj) return false;
    ch.carrying.push_back(*obj);
    obj->carried_by = &ch;
    return true;
}

bool write_carried(Writer& out, const Char& ch) { return write_objects(out, ch.carrying); }

bool carries_nothing_stored(const Char& ch) { return nothing_stored(ch.carrying); }

bool read_obj_vnum(Reader& in, Obj& obj) {
    long long vnum = 0;
    if (!read_value(in, vnum, nullptr, 0)) return false;
    obj.obj_index = get_obj_index(static_cast<int>(vnum));
    // An unknown vnum does not fail the load: the object is logged and takes the lost_object
    // prototype instead.
    if (!obj.obj_index) {
        bug("Can't find object index for vnum %d.", static_cast<int>(vnum));
        obj.obj_index = get_obj_index(vnum::lost_object);
    }
    return true;
}

bool write_obj_vnum(Writer& out, const Obj& obj) {
    out.number(obj.obj_index ? obj.obj_index->vnum : 1);
    return true;
}

bool raise_obj_key(Obj& obj) {
    // Keeps the counter above the keys already in use: with the counter at 100, key 250 moves it
    // to 251 and key 99 leaves it alone. Keys from max_unique_number up are ignored, so adding 1
    // cannot pass that limit.
    if (obj.unique_key >= sysinfo.obj_key && obj.unique_key < max_unique_number)
        sysinfo.obj_key = obj.unique_key + 1;
    return true;
}

bool write_obj_affects(Writer& out, const Obj& obj) { return write_affects(out, obj.affected); }

bool obj_has_no_affects(const Obj& obj) { return no_affects(obj.affected); }

bool write_obj_values_of(Writer& out, const Obj& obj) {
    write_obj_values(out, obj.item_type, obj.value);
    return true;
}

bool read_obj_room(Reader& in, Obj& obj) {
    bool error = false;
    const int vnum = in.number(error);
    if (error) return false;
    // The room is only noted here and not checked; add_obj refuses the object if it is null.
    obj.in_room = stored_room(vnum);
    return true;
}

bool write_obj_room(Writer& out, const Obj& obj) {
    // Needs a room, so obj_room_not_stored has to be asked first; it answers true when there is
    // none.
    out.number(obj.in_room->vnum);
    return true;
}

// The room is written only while save_buried_items has writing_buried set; in other saves it is
// left out even for an object lying in a room.
bool obj_room_not_stored(const Obj& obj) { return !writing_buried || !obj.in_room; }

bool read_contents(Reader& in, Obj& obj) {
    // Must stay alive across load_block, which comes back here for a container inside this one.
    const OpenContainer open;
    if (open.too_deep()) return nested_too_deep();
    Obj* inner = load_block(in, record_type(&obj));
    if (!inner) return false;
    obj.contains.push_back(*inner);
    inner->in_obj = &obj;
    return true;
}

bool write_contents(Writer& out, const Obj& obj) {
    const OpenContainer open;
    // The same limit as in read_contents, so nothing is written at a depth that reading would
    // refuse.
    if (open.too_deep()) return nested_too_deep();
    return write_objects(out, obj.contains);
}

bool contains_nothing_stored(const Obj& obj) { return nothing_stored(obj.contains); }

bool write_object_values_of(Writer& out, const Object& proto) {
    write_obj_values(out, proto.item_type, proto.value);
    return true;
}

bool write_object_affects(Writer& out, const Object& proto) { return write_affects(out, proto.affected); }

bool object_has_no_affects(const Object& proto) { return no_affects(proto.affected); }

void enter_world(Char& ch) {
    add_to_char_list(ch);
    for (Obj& obj : ch.carrying) enter_world(obj);
    // Comes last, when the character is listed and all it carries is already in the world.
    activate_char_events(ch);
}

}  // namespace stored
