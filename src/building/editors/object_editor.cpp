/*
 * Lets a builder edit an object prototype: its texts, numbers, flags, affects, extra descriptions
 * and the four values whose meaning depends on the item type. do_oedit opens the editor, and oedit
 * passes later lines to run_editor, which is given object_editor with its command table and flag
 * words. Handlers reached through on_record change the open prototype in place and return whether
 * it changed. Affects are built by three commands, shown by show_affects and removed by number, so
 * these must agree on list order and on what an affect's location means. object_kind serves
 * creating, cloning and lookup.
 */
#include "building/editors/object_editor.h"

#include <climits>
#include <cstdint>
#include <string>

#include "base/arith.h"
#include "base/colour.h"
#include "base/text.h"
#include "base/text_buffer.h"
#include "building/editors/extra_descriptions.h"
#include "building/editors/item_values.h"
#include "building/editors/prog_attach.h"
#include "building/editors/prototype_editing.h"
#include "commands/talk/wiznet.h"
#include "world/output/send.h"
#include "world/output/string_editor.h"
#include "world/records/area.h"
#include "world/records/object.h"
#include "world/records/room.h"
#include "world/records/world.h"
#include "world/rules/affects.h"
#include "world/rules/lookups.h"
#include "world/rules/trust.h"
#include "world/storage/mapping.h"
#include "world/tables/flag_lookup.h"
#include "world/tables/skills.h"
#include "world/upcalls.h"
#include "world/vnums.h"

namespace {

// The name of a skill number, or `fallback` for a number that names no row.
std::string_view skill_name_or(int sn, std::string_view fallback) {
    // The range test has to precede the unsigned index. Row 0 gets the fallback as well, and so
    // does the -1 that oedit_addaffect stores as a type.
    if (sn <= 0 || sn >= MAX_SKILL) return fallback;
    return skill_table[static_cast<std::size_t>(sn)].name;
}

// The single place where the editor builds an affect, so all three add commands give it the same
// fixed 0 and -1. What location means depends on type: an apply number for most, a skill number
// for some.
void add_affect(Object& proto, int type, int location, int modifier, Flags<AffectFlag> bits = {}) {
    affect_to_list(proto.affected, make_affect(type, 0, -1, location, modifier, bits));
}

// The numbers count from 0 in list order, and oedit_delaffect counts the same way; a change to one
// needs the same change in the other. An object without affects prints nothing, not even the
// heading.
void show_affects(const Object& proto, TextBuffer& out) {
    int number = 0;
    for (const Affect& affect : proto.affected) {
        if (number == 0) {
            out.add("&gNum   Name          Affects    Mod Bits&n\n\r");
            out.add("&B----- ------------- ---------- --- --------&n\n\r");
        }
        // A permanent spell keeps its skill number in location, because type is taken up by the
        // marker gsn_permanent_spell.
        if (affect.type == gsn_permanent_spell) {
            out.printf("&b[&r%3d&b]&y %-13.13s permanent spell.&n\n\r", number,
                       skill_name_or(affect.location, "ERROR - delete this!"));
        } else {
            // For these two effect types location is a skill number, so looking it up in
            // apply_table would print an unrelated word.
            const std::string affects =
                affect.type == gsn_delayed_effect || affect.type == gsn_continuous_effect
                    ? std::string(skill_name_or(affect.location, "none"))
                    : flag_string(apply_table, affect.location);
            out.printf("&b[&r%3d&b]&y %-13.13s %-10.10s &c%3d&y %s&n\n\r", number,
                       skill_name_or(affect.type, "none"), affects, affect.modifier,
                       flag_string(affect_flags, affect.bits));
        }
        ++number;
    }
}

constexpr NumberRule weight_rule{.syntax = "Syntax:  weight <#weight>\n\r",
                                 .done = "Weight set.\n\r",
                                 .lowest = 0,
                                 .out_of_range = "You may not set negative weight.\n\r",
                                 .read = parse_big_number};
// The two functions belong together: a number with a suffix must first pass is_number_suffixed
// before parse_big_number can turn it into the cost. Zero is allowed, and anything lower gets the
// out_of_range message.
constexpr NumberRule cost_rule{.syntax = "Syntax:  cost <number with k/m/t suffix>\n\r",
                               .done = "Cost set.\n\r",
                               .lowest = 0,
                               .out_of_range = "You may not set negative cost.\n\r",
                               .accepts = is_number_suffixed,
                               .read = parse_big_number};
constexpr TextRule short_rule{.syntax = "Syntax:  short <$short>\n\r", .done = "Short description set.\n\r"};
// Has no ending, unlike the long description of a mobile; show_object_proto adds the line break
// itself.
constexpr TextRule long_rule{
    .syntax = "Syntax:  long <$long>\n\r", .done = "Long description set.\n\r", .capitalised = true};

// An empty argument is a valid command here: it clears the text and counts as a change.
bool oedit_action(Char& ch, Object& proto, std::string_view argument) {
    if (argument.empty()) {
        proto.action_desc = "";
        send_to_char("Action description cleared.\n\r", ch);
        return true;
    }
    // The colour reset and line end are stored with the text, because show_object_proto adds no
    // line break after it.
    proto.action_desc = upper_first(std::string(argument) + "&n\n\r");
    send_to_char("Action description set.\n\r", ch);
    return true;
}

// Adds a plain affect that belongs to no skill. The location must be a word of apply_table;
// numbers are for the modifier.
bool oedit_addaffect(Char& ch, Object& proto, std::string_view argument) {
    Args args{argument};
    const std::string location = args.word();
    const std::string modifier = args.word();
    if (location.empty() || !is_number(modifier)) {
        send_to_char("Syntax:  addaffect <location> <#mod>\n\r", ch);
        return false;
    }
    const int apply = flag_lookup(location, apply_table);
    if (apply == NO_FLAG) {
        send_to_char("OEdit:  Invalid value.  '? apply'\n\r", ch);
        return false;
    }
    // Type -1 names no skill, so the list shows "none" in the name column.
    add_affect(proto, -1, apply, atoi_sat(modifier));
    send_to_char("Affect added.\n\r", ch);
    return true;
}

// Adds a spell that is stored as an affect: the skill goes into location, the modifier stays 0.
bool oedit_addperm(Char& ch, Object& proto, std::string_view argument) {
    if (argument.empty()) {
        send_to_char("Syntax:  addperm <type>\n\r", ch);
        return false;
    }
    const int sn = skill_lookup(argument);
    // Refuses row 0 together with failed lookups, since skill_name_or could not name it later. It
    // also guards the table index below.
    if (sn <= 0) {
        send_to_char("OEdit:  Invalid spell name.\n\r", ch);
        return false;
    }
    const TargetKind target = skill_table[static_cast<std::size_t>(sn)].target;
    // Only spells with one of these three target kinds are accepted; any other kind is turned away
    // before the list is touched.
    if (target != TARGET_OFFENSIVE && target != TARGET_DEFENSIVE && target != TARGET_SELF) {
        send_to_char("OEdit:  Please use a character targeted spell.\n\r", ch);
        return false;
    }
    add_affect(proto, gsn_permanent_spell, sn, 0);
    send_to_char("Permanent spell effect added.\n\r", ch);
    return true;
}

// The most general way to add an affect: the builder chooses skill, location, modifier and bits.
// Every check comes before add_affect, so a refused line leaves the list as it was.
bool oedit_addspell(Char& ch, Object& proto, std::string_view argument) {
    Args args{argument};
    const std::string type = args.word();
    const std::string location = args.word();
    const std::string modifier = args.word();
    // Everything after the third word, so several affect flags can be given at once.
    const std::string_view bits_text = args.rest();
    // The modifier may be a number or a limb word. A number leaves limbs at NO_FLAG, which is why
    // the test below and the final call both ask is_number again before using limbs.
    const int limbs = modifier.empty() || is_number(modifier) ? NO_FLAG : flag_value(limbs_flags, modifier);
    if (type.empty() || location.empty() || modifier.empty() || (!is_number(modifier) && limbs == NO_FLAG)) {
        send_to_char("Syntax:  addspell <type> <location> <#mod> [bits]\n\r", ch);
        return false;
    }
    const int sn = skill_lookup(type);
    if (sn <= 0) {
        send_to_char("OEdit:  Invalid spell name.\n\r", ch);
        return false;
    }
    // A typed number skips the table, so the range check below is what keeps it valid. Words are
    // looked up in apply_table even when this spell's location is a skill, so a skill is entered
    // by its number.
    const int where = is_number(location) ? atoi_sat(location) : flag_lookup(location, apply_table);
    // The upper limit follows the meaning of the location: the last row of the skill table, or the
    // highest apply number accepted here.
    const int highest = affect_location_is_skill(sn) ? MAX_SKILL - 1 : APPLY_MAGIC_RESIST;
    if (where < 0 || where > highest) {
        send_to_char("OEdit:  Invalid value.  '? apply'\n\r", ch);
        return false;
    }
    Flags<AffectFlag> bits;
    // The bits are optional. Leaving them out or typing "none" skips the lookup and keeps the set
    // empty; str_cmp is nonzero when the texts differ.
    if (!bits_text.empty() && str_cmp(bits_text, "none") &&
        flag_value(affect_flags, bits_text, bits) == NO_FLAG) {
        send_to_char("OEdit:  Invalid value.  '? affect'\n\r", ch);
        return false;
    }
    add_affect(proto, sn, where, is_number(modifier) ? atoi_sat(modifier) : limbs, bits);
    send_to_char("Spell effect added.\n\r", ch);
    return true;
}

// Removes one affect by the number that show_affects prints, so the first is 0. Later affects move
// down by one, which matters when several are removed in a row.
bool oedit_delaffect(Char& ch, Object& proto, std::string_view argument) {
    const std::string word = Args{argument}.word();
    if (!is_number(word)) {
        send_to_char("Syntax:  delaffect <#affect>\n\r", ch);
        return false;
    }
    const int number = atoi_sat(word);
    if (number < 0) {
        send_to_char("Only non-negative affect-numbers allowed.\n\r", ch);
        return false;
    }
    if (proto.affected.empty()) {
        send_to_char("OEdit:  Non-existant affect.\n\r", ch);
        return false;
    }
    int count = 0;
    for (Affect& affect : proto.affected) {
        // Compares the old count and then raises it: for number 1 the first affect is compared as
        // 0 and skipped, the second as 1 and removed.
        if (count++ != number) continue;
        // The affect must leave the list before it is freed, and the function returns at once
        // because the loop could not step on from a freed element.
        proto.affected.remove(affect);
        free_affect(&affect);
        send_to_char("Affect removed.\n\r", ch);
        return true;
    }
    // Reached when the number is past the end of a list that does hold affects.
    send_to_char("No such affect.\n\r", ch);
    return false;
}

// Takes the condition in whole percent. Negative numbers are refused, while those above 100 only
// bring a warning and are still stored.
bool oedit_condition(Char& ch, Object& proto, std::string_view argument) {
    if (!is_number(argument)) {
        send_to_char("Syntax:  condition <#condition/100>\n\r", ch);
        return false;
    }
    const int condition = atoi_sat(argument);
    if (condition < 0) {
        send_to_char("You may not set negative condition.\n\r", ch);
        return false;
    }
    if (condition > 100)
        send_to_char("OEdit:  [WARNING] setting condition higher than 100 isn't a good idea.\n\r", ch);
    // Stored in tenths of a percent: 85 becomes 850, which is shown as 85.0%. A plain product
    // could overflow an int for a very large input.
    proto.condition = mul_sat(condition, 10);
    send_to_char("Condition set.\n\r", ch);
    return true;
}

bool oedit_required(Char& ch, Object& proto, std::string_view argument) {
    if (argument.empty()) {
        send_to_char("Syntax:  required <skill>\n\r", ch);
        return false;
    }
    const int sn = skill_lookup(argument);
    // Row 0 passes here, unlike in oedit_addperm, and the display then shows the requirement as
    // "none".
    if (sn < 0) {
        send_to_char("Skill not found.\n\r", ch);
        return false;
    }
    proto.required = sn;
    send_to_char("Required Skill set.\n\r", ch);
    return true;
}

// One sub-command of "ed" that the editor recognises.
struct EdAction {
    std::string_view word;
    std::string_view syntax;  // when the keyword is missing
};

constexpr EdAction ed_actions[] = {
    {"add", "Syntax:  ed add <keyword>\n\r"},
    {"edit", "Syntax:  ed edit <keyword>\n\r"},
    {"delete", "Syntax:  ed delete <keyword>\n\r"},
    {"format", "Syntax:  ed format <keyword>\n\r"},
};

// Checks only the action word and that a keyword follows; change_extra_descr does the work on the
// object's list. A new row in ed_actions therefore needs an action that this function understands.
bool oedit_ed(Char& ch, Object& proto, std::string_view argument) {
    auto [action, keyword] = one_argument(argument);
    const EdAction* known = nullptr;
    for (const EdAction& row : ed_actions)
        if (row.word == action) known = &row;
    if (!known) {
        send_to_char(
            "Syntax:  ed add <keyword\n\r         ed delete <keyword>\n\r         ed edit <keyword>\n\r"
            "         ed format <keyword>\n\r",
            ch);
        return false;
    }
    // The action is known at this point, so the builder gets the syntax of that one action instead
    // of the full list.
    if (keyword.empty()) {
        send_to_char(known->syntax, ch);
        return false;
    }
    return change_extra_descr(ch, proto.extra_descr, action, keyword,
                              "OEdit:  Extra description keyword not found.\n\r");
}

// Lists where the object's own area loads it: on a mobile, on the floor or inside another object.
// It only reads, and so always returns false.
bool oedit_rsfind(Char& ch, Object& proto, std::string_view) {
    TextBuffer out(4096);
    const Mobile* last_mob = nullptr;
    if (const Area* area = proto.area) {
        for (const Room& room : area->rooms) {
            if (room.vnum < area->lvnum || room.vnum > area->uvnum) continue;
            for (const Reset& reset : room.resets) {
                // Resets that give or equip name just the object, and the mobile is the one of the
                // latest M reset. It has to be noted before the filter below, which skips resets
                // whose first argument is not this object's vnum.
                if (reset.command == 'M') last_mob = get_mob_index(reset.first_arg);
                if (reset.first_arg != proto.vnum) continue;
                const std::string where = colour_pad(room.name, 20);
                switch (reset.command) {
                    case 'E':
                    case 'G':
                        // Either no M reset came before this one or its vnum found no mobile; the
                        // line reports that instead of using a null pointer.
                        if (!last_mob) {
                            out.printf("No last mobile - Room %d.\n\r", room.vnum);
                            break;
                        }
                        out.printf("&m[%5d]&y%s ", room.vnum, where);
                        out.printf("&g%-20.20s &mM[%5d] &y%s&n\n\r",
                                   reset.command == 'G' ? std::string("in the inventory")
                                                        : flag_string(wear_loc_long_table, reset.second_arg),
                                   last_mob->vnum, colour_truncate(last_mob->short_descr, 20));
                        break;
                    case 'O': out.printf("&m[%5d]&y%s &ginto room.&n\n\r", room.vnum, where); break;
                    case 'P':
                        // For P the second argument is the vnum of the container, which may not
                        // exist.
                        if (const Object* container = get_obj_index(reset.second_arg)) {
                            out.printf("&m[%5d]&y%s ", room.vnum, where);
                            out.printf("&ginside &mO[%5d] &y%s&n\n\r", container->vnum,
                                       colour_truncate(container->short_descr, 20));
                        } else {
                            out.printf("Put Object - Bad To Object %d.\n\r", reset.second_arg);
                        }
                        break;
                    // An M reset can get this far when a mobile has the same vnum as the object;
                    // it says nothing about the object and is passed over.
                    default: break;
                }
            }
        }
    }
    send_to_char(out.text().empty() ? "This object has no resets in this area.\n\r" : out.text(), ch);
    return false;
}

// The trigger types that object programs may have.
constexpr ProgType object_triggers[] = {
    PROG_GLOBAL, PROG_ACT,     PROG_SPEECH, PROG_RAND,   PROG_GREET,  PROG_ALL_GREET, PROG_LEAVE,   PROG_TIME,
    PROG_REPOP,  PROG_COMMAND, PROG_WEAR,   PROG_REMOVE, PROG_SAC,    PROG_LOOK,      PROG_EXAMINE, PROG_USE,
    PROG_GET,    PROG_DROP,    PROG_GIVE,   PROG_DAMAGE, PROG_REPAIR, PROG_OPEN,      PROG_CLOSE,   PROG_LOOT,
};

// The slot is a template argument because the command table needs a handler without a slot
// parameter; v0 to v3 each get their own instance.
template <int slot>
bool oedit_value(Char& ch, Object& proto, std::string_view argument) {
    return oedit_values(ch, proto, argument, slot);
}

// What a clone takes from the prototype open in the editor.
void copy_object(Object& proto, const Object& source) {
    // Vnum and area stay those of the new prototype. Affects, extra descriptions, condition and
    // repop are not taken over.
    proto.name = source.name;
    proto.short_descr = source.short_descr;
    proto.long_descr = source.long_descr;
    proto.action_desc = source.action_desc;
    proto.level = source.level;
    // The values are meaningful only together with the item type copied next; copying one without
    // the other would give them another sense.
    proto.value = source.value;
    proto.item_type = source.item_type;
    proto.extra_flags = source.extra_flags;
    proto.wear_flags = source.wear_flags;
    proto.weight = source.weight;
    proto.required = source.required;
    proto.material = source.material;
    proto.cost = source.cost;
}

// Declared ahead because object_kind refers to oedit_create, which itself uses object_kind.
bool oedit_create(Char& ch, std::string_view argument);

// Tells the shared prototype functions how to find, make, link and copy an object, and which
// messages to send.
const PrototypeKind<Object> object_kind{
    .tag = "OEdit",
    .command = "oedit",
    .lookup = get_obj_index,
    .make = new_obj_index,
    .link = link_obj_index,
    .editor = object_editor,
    .create = oedit_create,
    .copy = copy_object,
    .cloned = "Object Cloned.\n\r",
    .taken = "OEdit:  Object vnum already exists.\n\r",
    .unknown = "OEdit:  That vnum does not exist.\n\r",
    .no_default = "OEdit:  There is no default object to edit.\n\r",
    .default_vnum = vnum::default_object,
};

bool oedit_clone(Char& ch, std::string_view argument) { return clone_prototype(ch, argument, object_kind); }

// Sets no fields of its own, unlike the mobile editor's version; a new object starts with whatever
// new_prototype gives it.
bool oedit_create(Char& ch, std::string_view argument) {
    Object* proto = new_prototype(ch, argument, false, object_kind);
    if (!proto) return false;
    wiznet_printf(&ch, CHAN_CREATE, get_trust(ch), "%s has created a new object %d.", ch.name, proto->vnum);
    send_to_char("Object Created.\n\r", ch);
    return true;
}

// Named so that they can be template arguments in object_flag_tables.
constexpr FlagTable type_words{item_type_table};
constexpr FlagTable extra_words{extra_flags};
constexpr FlagTable wear_words{wear_flags};
constexpr FlagTable material_words{materials_table};

// A new type starts with empty values, which mean something else for it.
void apply_type(Object& proto, int type) {
    proto.item_type = static_cast<ItemType>(type);
    // Happens even when the same type is set again, so the type has to be chosen before v0 to v3
    // are filled in.
    proto.value = {};
}

void apply_material(Object& proto, int material) { proto.material = material; }

// Type and material replace the old value, while extra and wear flags are toggled one by one.
// Typing a type word is therefore the one entry here that also resets other data, through
// apply_type.
constexpr FlagWords<Object> object_flag_tables[] = {
    {set_word<Object, type_words, apply_type>, "Type set.\n\r"},
    {toggle_words<Object, ExtraFlag, &Object::extra_flags, extra_words>, "Extra flag toggled.\n\r"},
    {toggle_words<Object, WearFlag, &Object::wear_flags, wear_words>, "Wear flag toggled.\n\r"},
    {set_word<Object, material_words, apply_material>, "Item material type set.\n\r"},
};

bool object_flag_words(Char& ch, std::string_view line) {
    return take_flag_words<Object>(ch, object_flag_tables, line);
}

// on_record supplies the open prototype to the handlers that need it; clone, create, delete and
// the help rows work without it. The limits and messages of plain number and text fields come from
// the rule named in the row.
constexpr EditorRow oedit_table[] = {
    {"action", on_record<Object, oedit_action>},
    {"addaffect", on_record<Object, oedit_addaffect>},
    {"addperm", on_record<Object, oedit_addperm>},
    {"addspell", on_record<Object, oedit_addspell>},
    {"clone", oedit_clone},
    {"condition", on_record<Object, oedit_condition>},
    {"cost", on_record<Object, number_row<Object, &Object::cost, cost_rule>>},
    {"create", oedit_create},
    {"delaffect", on_record<Object, oedit_delaffect>},
    {"delet", olc_delet},
    {"delete", olc_delete},
    {"ed", on_record<Object, oedit_ed>},
    {"gmplist", olc_gmplist},
    {"level", on_record<Object, number_row<Object, &Object::level, level_rule>>},
    {"long", on_record<Object, text_row<Object, &Object::long_descr, long_rule>>},
    {"mpshow", on_record<Object, mpshow_row<Object>>},
    {"mpadd", on_record<Object, mpadd_row<Object, object_triggers>>},
    {"mpdelete", on_record<Object, mpdelete_row<Object>>},
    {"mpedit", on_record<Object, mpedit_row<Object>>},
    {"name", on_record<Object, text_row<Object, &Object::name, name_rule>>},
    {"repop", on_record<Object, number_row<Object, &Object::repop, repop_rule>>},
    {"required", on_record<Object, oedit_required>},
    {"rsfind", on_record<Object, oedit_rsfind>},
    {"short", on_record<Object, text_row<Object, &Object::short_descr, short_rule>>},
    {"show", show_row<show_edited_proto<Object, show_object_proto>>},
    {"v0", on_record<Object, oedit_value<0>>},
    {"v1", on_record<Object, oedit_value<1>>},
    {"v2", on_record<Object, oedit_value<2>>},
    {"v3", on_record<Object, oedit_value<3>>},
    {"weight", on_record<Object, number_row<Object, &Object::weight, weight_rule>>},
    {"?", olc_help},
    {"commands", show_commands},
    {"version", show_version},
};

}  // namespace

// Has external linkage through the extern declaration in its header, although the table and
// functions it refers to are private to this source.
const EditorKind object_editor{
    .state = "OEdit",
    .commands = oedit_table,
    .show = show_edited_proto<Object, show_object_proto>,
    .area = edited_proto_area<Object>,
    .refusal = "OEdit: Insufficient security to modify area.\n\r",
    .navigate = navigate_protos<Object, get_obj_index>,
    .nowhere = "There is no object there.\n\r",
    .unsecured_interpret = true,
    .flag_words = object_flag_words,
};

// Builds the complete display in one buffer and sends it in a single call.
void show_object_proto(Char& ch, const Object& proto) {
    TextBuffer out(4096);
    show_proto_heading(out, proto.vnum, proto.name, proto.area);
    out.printf("&gLevel:        &b[&c%5d&b]&g       Repop:       &b[&c%d&b/&c1000&b]&n\n\r", proto.level,
               proto.repop);
    out.printf("&gWeight:       &b[&c%5d&b]&g       Cost:        &b[&c%5s&b]&n\n\r", proto.weight,
               format_big_number(proto.cost));
    out.printf("&gType:         &b[&c%s&b]&n\n\r", flag_string(item_type_table, proto.item_type));
    out.printf("&gWear flags:   &b[&c%s&b]&n\n\r", flag_string(wear_flags, proto.wear_flags));
    out.printf("&gExtra flags:  &b[&c%s&b]&n\n\r", flag_string(extra_flags, proto.extra_flags));
    out.printf("&gRequired:     &b[&c%s&b]&n\n\r", skill_name_or(proto.required, "none"));
    // Condition is kept in tenths of a percent, so 855 prints as 85.5%: 855 / 10 gives 85 and 855
    // % 10 gives 5.
    out.printf("&gMaterial:     &b[&c%s&b]&n\n\r&gCondition:    &b[&c%3d.%d%%&b]&n\n\r",
               flag_string(materials_table, proto.material), proto.condition / 10, proto.condition % 10);
    // Only the keywords are listed, each in its own brackets, and the line is left out when there
    // are none.
    if (!proto.extra_descr.empty()) {
        out.add("&gEx desc kwd:  ");
        for (const ExDesc& ed : proto.extra_descr) {
            out.add("&b[&c");
            out.add(ed.keyword);
            out.add("&b]");
        }
        out.add("&n\n\r");
    }
    out.add("&gShort desc:   &w");
    out.add(proto.short_descr);
    out.add("&n\n\r&gLong desc:\n\r     &w");
    out.add(proto.long_descr);
    out.add("&n\n\r");
    if (!proto.action_desc.empty()) {
        out.add("&gAction:&n\n\r");
        out.add(proto.action_desc);
        out.add("&n");
    }
    show_affects(proto, out);
    // The type goes along with the values because it decides what each slot means; a type that
    // uses none adds nothing.
    show_obj_values(proto.item_type, proto.value, out);
    send_to_char(unhide_colour(out.text()), ch);
}

// Handles one line typed while the editor is open.
void oedit(Descriptor& d, std::string_view line) { run_editor(d, line, object_editor); }

// Entry command; object_kind supplies what is needed to find or create the prototype before
// editing starts.
void do_oedit(Char& ch, std::string_view argument) { enter_proto_editor(ch, argument, object_kind); }
