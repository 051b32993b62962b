/*
 * Shows and sets the four value slots of an item prototype, whose meaning depends on the item
 * type. The table type_values holds this meaning: for each group of types a help topic, how each
 * slot reads its argument, and the function that prints the slots. Setting runs from oedit_values
 * through set_obj_values, which finds the row, lets read_slot work on a copy of the slot's value,
 * stores the copy only on success and then prints the slots from the prototype. show_obj_values
 * uses the same rows for display alone. A type without a row prints nothing and stores nothing.
 */
#include "building/editors/item_values.h"

#include <algorithm>
#include <string>

#include "base/text.h"
#include "base/text_buffer.h"
#include "commands/info/help.h"
#include "world/output/send.h"
#include "world/records/object.h"
#include "world/records/room.h"
#include "world/records/world.h"
#include "world/rules/lookups.h"
#include "world/tables/flag_lookup.h"
#include "world/tables/races.h"
#include "world/tables/skills.h"

namespace {

using Values = std::array<int, 4>;

// The name of a skill number; "none" for a number that names no row. Row 0
// is a row like any other here: only a book says "none" for it.
std::string_view spell_name(int sn) {
    // Guards the table index. The -1 that a spell slot holds for no spell ends here, and so does
    // MAX_SKILL itself, which is one past the last row.
    if (sn < 0 || sn >= MAX_SKILL) return "none";
    return skill_table[static_cast<std::size_t>(sn)].name;
}

// The liquid words are a table of single values that the flag registry does
// not know by kind, so their names are read row by row.
std::string_view liquid_name(int liquid) {
    for (const FlagEntry& row : liquid_word_table)
        if (*row.name && row.value == liquid) return row.name;
    return "none";
}

std::string_view yes_no(int value) { return value ? "Yes" : "No"; }

// Slot 2 is the only one shown, and -1 in it means a light that does not run out.
void show_light(const Values& v, TextBuffer& out) {
    if (v[2] == -1)
        out.add("&b[&cv2&b]&g Light:\t&wInfinite&b[&c-1&b]&n\n\r");
    else
        out.printf("&b[&cv2&b]&g Light:\t&b[&c%d&b]&n\n\r", v[2]);
}

void show_scroll(const Values& v, TextBuffer& out) {
    out.printf(
        "&b[&cv0&b]&g Level:  &b[&c%d&b]&n\n\r&b[&cv1&b]&g Spell:  &y%s\n\r&b[&cv2&b]&g Spell:  "
        "&y%s\n\r&b[&cv3&b]&g Spell:  &y%s\n\r",
        v[0], spell_name(v[1]), spell_name(v[2]), spell_name(v[3]));
}

void show_staff(const Values& v, TextBuffer& out) {
    out.printf(
        "&b[&cv0&b]&g Level:          &b[&c%d&b]&n\n\r&b[&cv1&b]&g Charges Total:  &b[&c%d&b]&n\n\r"
        "&b[&cv2&b]&g Charges Left:   &b[&c%d&b]&n\n\r&b[&cv3&b]&g Spell:          &y%s&n\n\r",
        v[0], v[1], v[2], spell_name(v[3]));
}

void show_weapon(const Values& v, TextBuffer& out) {
    out.printf(
        "&b[&cv0&b]&g Offensive spell:&y%s&n\n\r&b[&cv1&b]&g Damage minimum: &b[&c%d&b]&n\n\r"
        "&b[&cv2&b]&g Damage maximum: &b[&c%d&b]&n\n\r&b[&cv3&b]&g Type:           &y%s&n\n\r",
        spell_name(v[0]), v[1], v[2], flag_string(weapon_table, v[3]));
}

void show_treasure(const Values& v, TextBuffer& out) {
    out.printf("&b[&cv0&b]&g Value:  &b[&c%d&b]&n\n\r", v[0]);
}

void show_money(const Values& v, TextBuffer& out) {
    out.printf("&b[&cv0&b]&g Gold:   &b[&c%d&b]&n\n\r", v[0]);
}

// Any negative size means that the armour fits all, not just -1. The armour class in slot 0 is
// shown, but the table marks that slot unused, so it can't be set from here.
void show_armour(const Values& v, TextBuffer& out) {
    if (v[1] < 0)
        out.printf(
            "&b[&cv0&b]&g Armour Class: &b[&c%d&b]&n\n\r&b[&cv1&b]&g Armour Size:  &b[&cfits all&b]&n\n\r",
            v[0]);
    else
        out.printf("&b[&cv0&b]&g Armour Class: &b[&c%d&b]&n\n\r&b[&cv1&b]&g Armour Size:  &b[&c%d&b]&n\n\r",
                   v[0], v[1]);
}

// The doubled percent signs print as one, so a health bonus of 110 shows as 110%.
void show_furniture(const Values& v, TextBuffer& out) {
    out.printf(
        "&b[&cv0&b]&g Flags:        &b[&c%s&b]&n\n\r&b[&cv1&b]&g Max People:   &b[&c%d&b]&n\n\r"
        "&b[&cv2&b]&g Health Bonus: &b[&c%d%%&b]&n\n\r&b[&cv3&b]&g Mana Bonus:   &b[&c%d%%&b]&n\n\r",
        flag_string(furniture_flags, v[0]), v[1], v[2], v[3]);
}

void show_container(const Values& v, TextBuffer& out) {
    // The key is looked up only for its name. A vnum without a prototype reads "none" with the
    // number still beside it, which lets a builder spot a stale key.
    const Object* key = get_obj_index(v[2]);
    out.printf(
        "&b[&cv0&b]&g Weight:      &b[&c%d &bkg]&n\n\r&b[&cv1&b]&g Flags:       &b[&c%s&b]&n\n\r"
        "&b[&cv2&b]&g Key:         &y%s &b[&r%d&b]&n\n\r",
        v[0], flag_string(container_flags, v[1]), key ? key->short_descr.view() : "none", v[2]);
}

void show_drink(const Values& v, TextBuffer& out) {
    out.printf(
        "&b[&cv0&b]&g Liquid Total: &b[&c%d&b]&n\n\r&b[&cv1&b]&g Liquid Left:  &b[&c%d&b]&n\n\r"
        "&b[&cv2&b]&g Liquid:       &y%s&n\n\r&b[&cv3&b]&g Poisoned:     &y%s&n\n\r",
        v[0], v[1], liquid_name(v[2]), yes_no(v[3]));
}

void show_food(const Values& v, TextBuffer& out) {
    out.printf("&b[&cv0&b]&g Food hours: &b[&c%d&b]&n\n\r&b[&cv3&b]&g Poisoned:   &y%s&n\n\r", v[0],
               yes_no(v[3]));
}

void show_corpse(const Values& v, TextBuffer& out) {
    // The bounds are tested before race_info is called, so the -1 stored for no race shows as
    // "none".
    const std::string_view race = v[0] >= 0 && v[0] < race_count ? race_info(v[0]).name : "none";
    out.printf("&b[&cv0&b]&g Corpse Race: &b[&c%s&b]&n\n\r", race);
}

// The liquid sits in slot 2, the same slot as in a drink container.
void show_fountain(const Values& v, TextBuffer& out) {
    out.printf("&b[&cv2&b]&g Liquid:       &y%s&n\n\r", liquid_name(v[2]));
}

void show_portal(const Values& v, TextBuffer& out) {
    // As with a container's key, the vnum is printed even when no such room exists.
    const Room* room = get_room_index(v[0]);
    out.printf("&b[&cv0&b]&g Destination:  &b[&r%d&b]&y %s&n\n\r", v[0], room ? room->name.view() : "none");
}

void show_explosive(const Values& v, TextBuffer& out) {
    out.printf("&b[&cv0&b]&g Explosive Level: &b[&c%d&b]&n\n\r", v[0]);
}

void show_limb(const Values& v, TextBuffer& out) {
    out.printf("&b[&cv0&b]&g Limbs:      &b[&c%s&b]&n\n\r&b[&cv3&b]&g Poisoned:   &y%s&n\n\r",
               flag_string(limbs_flags, v[0]), yes_no(v[3]));
}

// In the format "%%age" comes out as "%age", and the 1 and 2 after the two maximums point to the
// notes at the foot.
void show_book(const Values& v, TextBuffer& out) {
    out.printf(
        "&b[&cv0&b]&g Spell:         &y%s&n\n\r&b[&cv1&b]&g %%age per study &b[&c%d%%&b]&n\n\r"
        "&b[&cv2&b]&g Maximum %%age 1 &b[&c%d%%&b]&n\n\r&b[&cv3&b]&g Maximum %%age 2 &b[&c%d%%&b]&n\n\r"
        "&c*1 &b- Relative to the characters normal adept level.&n\n\r&c*2 &b- An absolute maximum.&n\n\r",
        v[0] <= 0 ? "none" : spell_name(v[0]), v[1], v[2], v[3]);
}

void show_gem(const Values& v, TextBuffer& out) {
    out.printf(
        "&b[&cv0&b]&g Magic Sphere:   &b[&c%s&b]&n\n\r&b[&cv1&b]&g Capacity:       &b[&c%d&b]&n\n\r"
        "&b[&cv2&b]&g Current Amount: &b[&c%d&b]&n\n\r",
        flag_string(magic_table, v[0]), v[1], v[2]);
}

// How a slot reads the builder's argument.
enum class Reading {
    // The slot has no meaning for the type; set_obj_values answers with the type's help instead of
    // reading it.
    unused,
    integer,     // the leading digits
    big,         // with a k, m, b or t suffix
    clamped,     // the leading digits, held inside the slot's bounds
    spell,       // a skill name, -1 for none
    weapon,      // a word of the weapon table
    liquid,      // a word of the liquid list
    poison,      // toggles between 0 and 1; the argument is not read
    furniture,   // furniture words, toggled
    container,   // container words, toggled
    limbs,       // limb words, toggled
    sphere,      // a magic sphere, set
    key,         // the vnum of a key prototype, 0 for none
    race,        // a race name, -1 for none
    destination  // the vnum of a room
};

// A slot left at its defaults is unused. Only a clamped slot looks at the bounds, and with both
// left at 0 it could hold nothing but 0.
struct Slot {
    Reading reading = Reading::unused;
    const char* done = "";  // the line on success
    int low = 0, high = 0;  // the bounds of a clamped slot
};

// Ties up to four item types to one set of slots. A fifth type for a row would need a wider array.
struct TypeValues {
    std::array<int, 4> types;  // the item types that share the row; 0 fills
    const char* help;          // shown for an empty argument or an unused slot; empty: the type has no slots
    std::array<Slot, 4> slots;
    // Called without a test for null, so each row must supply one.
    void (*show)(const Values& v, TextBuffer& out);
};

// Shorthand for the table below, so that a row can show by position which of its slots have no
// use.
constexpr Slot unused{};
constexpr Slot poison_toggle{Reading::poison, "POISON VALUE TOGGLED.\n\r\n\r"};

// Each type stands in one row, so the order of the rows does not matter. A row whose first slot is
// written out in braces needs a further pair around the list for the array inside std::array; a
// row that begins with a named slot does without it.
const TypeValues type_values[] = {
    {{ITEM_LIGHT},
     "ITEM_LIGHT",
     {unused, unused, {Reading::big, "HOURS OF LIGHT SET.\n\r\n\r"}, unused},
     show_light},
    {{ITEM_SCROLL, ITEM_POTION, ITEM_PILL, ITEM_PLANT},
     "ITEM_SCROLL_POTION_PILL",
     {{{Reading::integer, "SPELL LEVEL SET.\n\r\n\r"},
       {Reading::spell, "SPELL TYPE 1 SET.\n\r\n\r"},
       {Reading::spell, "SPELL TYPE 2 SET.\n\r\n\r"},
       {Reading::spell, "SPELL TYPE 3 SET.\n\r\n\r"}}},
     show_scroll},
    {{ITEM_WAND, ITEM_STAFF},
     "ITEM_STAFF",
     {{{Reading::integer, "SPELL LEVEL SET.\n\r\n\r"},
       {Reading::big, "TOTAL NUMBER OF CHARGES SET.\n\r\n\r"},
       {Reading::big, "CURRENT NUMBER OF CHARGES SET.\n\r\n\r"},
       {Reading::spell, "SPELL TYPE SET.\n\r"}}},
     show_staff},
    {{ITEM_WEAPON},
     "ITEM_WEAPON",
     {{{Reading::spell, "WEAPON SPELL SET.\n\r\n\r"},
       {Reading::integer, "MINIMUM DAMAGE SET.\n\r\n\r"},
       {Reading::integer, "MAXIMUM DAMAGE SET.\n\r\n\r"},
       {Reading::weapon, "WEAPON TYPE SET.\n\r\n\r"}}},
     show_weapon},
    {{ITEM_TREASURE},
     "ITEM_MONEY",
     {{{Reading::big, "GOLD VALUE SET.\n\r\n\r"}, unused, unused, unused}},
     show_treasure},
    {{ITEM_MONEY},
     "ITEM_MONEY",
     {{{Reading::big, "GOLD VALUE SET.\n\r\n\r"}, unused, unused, unused}},
     show_money},
    {{ITEM_ARMOUR},
     "ITEM_ARMOUR",
     {unused, {Reading::integer, "ARMOUR SIZE SET.\n\r\n\r"}, unused, unused},
     show_armour},
    {{ITEM_FURNITURE},
     "ITEM_FURNITURE",
     {{{Reading::furniture, "Furniture type: Flags set.\n\r"},
       {Reading::integer, "Furniture value set.\n\r\n\r"},
       {Reading::integer, "Furniture value set.\n\r\n\r"},
       {Reading::integer, "Furniture value set.\n\r\n\r"}}},
     show_furniture},
    {{ITEM_CONTAINER},
     "ITEM_CONTAINER",
     {{{Reading::big, "WEIGHT CAPACITY SET.\n\r\n\r"},
       {Reading::container, "CONTAINER TYPE SET.\n\r\n\r"},
       {Reading::key, "CONTAINER KEY SET.\n\r\n\r"},
       unused}},
     show_container},
    {{ITEM_DRINK_CONTAINER},
     "ITEM_DRINK",
     {{{Reading::big, "MAXIMUM AMOUNT OF LIQUID HOURS SET.\n\r\n\r"},
       {Reading::big, "CURRENT AMOUNT OF LIQUID HOURS SET.\n\r\n\r"},
       {Reading::liquid, "LIQUID TYPE SET.\n\r\n\r"},
       poison_toggle}},
     show_drink},
    {{ITEM_FOOD},
     "ITEM_FOOD",
     {{{Reading::big, "HOURS OF FOOD SET.\n\r\n\r"}, unused, unused, poison_toggle}},
     show_food},
    {{ITEM_NPC_CORPSE, ITEM_PC_CORPSE},
     "ITEM_CORPSE",
     {{{Reading::race, "CORPSE RACE SET.\n\r\n\r"}, unused, unused, unused}},
     show_corpse},
    {{ITEM_FOUNTAIN},
     "ITEM_FOUNTAIN",
     {unused, unused, {Reading::liquid, "LIQUID TYPE SET.\n\r\n\r"}, unused},
     show_fountain},
    {{ITEM_PORTAL},
     "ITEM_PORTAL",
     {{{Reading::destination, "Portal Destination: Successful change.\n\r\n\r"}, unused, unused, unused}},
     show_portal},
    {{ITEM_EXPLOSIVE},
     "ITEM_EXPLOSIVE",
     {{{Reading::integer, "EXPLOSIVE LEVEL SET.\n\r\n\r"}, unused, unused, unused}},
     show_explosive},
    {{ITEM_LIMB},
     "ITEM_LIMB",
     {{{Reading::limbs, "LIMB VALUE SET.\n\r\n\r"}, unused, unused, poison_toggle}},
     show_limb},
    {{ITEM_BOOK},
     "ITEM_BOOK",
     {{{Reading::spell, "SPELL/SKILL SET.\n\r"},
       {Reading::clamped, "PERCENTAGE GAIN PER STUDY SET.\n\r", 0, 100},
       {Reading::clamped, "RELATIVE MAXIMUM SKILL LEVEL FROM STUDYING SET.\n\r", -100, 200},
       {Reading::clamped, "ABSOLUTE MAXIMUM SKILL LEVEL FROM STUDYING SET.\n\r", 0, 200}}},
     show_book},
    {{ITEM_GEM},
     "ITEM_GEM",
     {{{Reading::sphere, "Gem type: Sphere set.\n\r"},
       {Reading::integer, "Gem value set.\n\r\n\r"},
       {Reading::integer, "Gem value set.\n\r\n\r"},
       unused}},
     show_gem},
};

// Null means that the type has no row.
const TypeValues* values_of(ItemType type) {
    for (const TypeValues& row : type_values)
        if (std::find(row.types.begin(), row.types.end(), type) != row.types.end() && type != 0) return &row;
    return nullptr;
}

// Toggles the words of a flag table in `value`; false when no word named a row.
bool toggle_words(FlagTable table, std::string_view argument, int& value) {
    // The value is left alone when no word is known. Otherwise each named bit is turned over: 5
    // with bits 4 gives 1, and the same word again gives 5.
    const int bits = flag_value(table, argument);
    if (bits == NO_FLAG) return false;
    value ^= bits;
    return true;
}

// Reads the argument into `value` as the slot says; otherwise tells the
// builder why not and gives false.
bool read_slot(Char& ch, const TypeValues& rules, const Slot& slot, std::string_view argument, int& value) {
    switch (slot.reading) {
        case Reading::unused: return false;
        // Takes any number; no bounds are applied, unlike in a clamped slot.
        case Reading::integer: value = atoi_sat(argument); return true;
        case Reading::big: value = parse_big_number(argument); return true;
        // A number out of bounds is pulled in, not refused: for a book's gain per study, 150
        // becomes 100 and -5 becomes 0, with the usual success line.
        case Reading::clamped: value = std::clamp(atoi_sat(argument), slot.low, slot.high); return true;
        // The lookup's result is stored without a test, so this never refuses. A name that finds
        // no skill is noticed only in the listing printed afterwards, where the slot reads "none".
        case Reading::spell: value = skill_lookup(argument); return true;
        // Any non-zero value counts as poisoned and goes to 0, so the slot ends as 0 or 1 whatever
        // it held.
        case Reading::poison: value = value ? 0 : 1; return true;
        // Stored untested like a spell; a number outside the race table is listed as "none".
        case Reading::race: value = race_lookup(argument); return true;
        case Reading::weapon: {
            // Read into a local first, so that NO_FLAG never lands in the slot.
            const int weapon = flag_value(weapon_table, argument);
            if (weapon == NO_FLAG) {
                send_to_char("OEdit:  That weapon type is not known (? weapon).\n\r", ch);
                return false;
            }
            value = weapon;
            return true;
        }
        case Reading::liquid: {
            // Only the first word is looked up; anything after it is ignored.
            const int liquid = flag_lookup(one_argument(argument).first, liquid_word_table);
            if (liquid == NO_FLAG) {
                send_to_char("OEdit:  That liquid is not known (? liquid).\n\r", ch);
                return false;
            }
            value = liquid;
            return true;
        }
        case Reading::furniture:
            if (toggle_words(furniture_flags, argument, value)) return true;
            send_to_char("Furniture type: Bad furniture type '? furniture'.\n\r", ch);
            return false;
        case Reading::container:
            if (toggle_words(container_flags, argument, value)) return true;
            // The one reading that answers a bad word with the type's help topic, which is why
            // read_slot is given the whole row and not just the slot.
            do_help(ch, rules.help);
            return false;
        case Reading::limbs:
            if (toggle_words(limbs_flags, argument, value)) return true;
            send_to_char("Invalid Limb.\n\r", ch);
            return false;
        case Reading::sphere: {
            const int sphere = flag_value(magic_table, argument);
            if (sphere == NO_FLAG) {
                send_to_char("Gem type: Bad magic type '? magic'.\n\r", ch);
                return false;
            }
            value = sphere;
            return true;
        }
        case Reading::key: {
            const int vnum = atoi_sat(argument);
            // 0 removes the key and has to be taken before the lookup, which would otherwise turn
            // it down as an unknown item.
            if (vnum == 0) {
                value = 0;
                return true;
            }
            const Object* key = get_obj_index(vnum);
            if (!key) {
                send_to_char("THERE IS NO SUCH ITEM.\n\r\n\r", ch);
                return false;
            }
            // The vnum must belong to a key; any other prototype is refused even though it exists.
            if (key->item_type != ITEM_KEY) {
                send_to_char("THAT ITEM IS NOT A KEY.\n\r\n\r", ch);
                return false;
            }
            value = vnum;
            return true;
        }
        case Reading::destination: {
            const int vnum = atoi_sat(argument);
            // Here 0 has no special meaning as it has for a key: the room must exist, so a
            // destination can be changed but not cleared.
            if (!get_room_index(vnum)) {
                send_to_char("That room couldn't be found.\n\r", ch);
                return false;
            }
            value = vnum;
            return true;
        }
    }
    // The switch has no default, and each listed reading returns by itself; this line catches a
    // value outside the enumeration.
    return false;
}

}  // namespace

// Prints nothing for a type without a row.
void show_obj_values(ItemType type, const std::array<int, 4>& value, TextBuffer& out) {
    if (const TypeValues* rules = values_of(type)) rules->show(value, out);
}

// True means that the argument was accepted. For a type without a row this holds for any slot from
// 0 up, though nothing is stored.
bool set_obj_values(Char& ch, Object& proto, int slot, std::string_view argument) {
    const TypeValues* rules = values_of(proto.item_type);
    // A type whose slots mean nothing takes any value silently.
    if (!rules) return slot >= 0;
    // The range is tested before the slot is used as an index; oedit_values relies on this by
    // passing -1 to ask for the help.
    if (slot < 0 || slot > 3 || rules->slots[static_cast<std::size_t>(slot)].reading == Reading::unused) {
        do_help(ch, rules->help);
        return false;
    }
    const Slot& rule = rules->slots[static_cast<std::size_t>(slot)];
    // A copy is handed to read_slot, so the prototype changes only once the argument has been
    // accepted.
    int value = proto.value[static_cast<std::size_t>(slot)];
    if (!read_slot(ch, *rules, rule, argument, value)) return false;
    proto.value[static_cast<std::size_t>(slot)] = value;

    TextBuffer out(256);
    out.add(rule.done);
    // Printed from the prototype after the store, so the builder sees the value as it was kept,
    // for example after clamping.
    rules->show(proto.value, out);
    send_to_char(out.text(), ch);
    return true;
}

bool oedit_values(Char& ch, Object& proto, std::string_view argument, int slot) {
    // An empty argument never reaches read_slot; slot -1 brings up the type's help. Toggling
    // poison therefore needs some word after the command, though its content is not read.
    if (argument.empty()) {
        (void)set_obj_values(ch, proto, -1, argument);
        return false;
    }
    return set_obj_values(ch, proto, slot, argument);
}
