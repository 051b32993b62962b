/*
 * Turns an area held in memory into one text of editor commands and stores it as an .olc file.
 * do_scriptsave checks the caller, settles the dialect, the area and the shift, and hands them to
 * area_script, which runs the four writers over a single Script. That Script carries the dialect
 * and the shift, so each writer asks it which commands to use and how to move a vnum, and all
 * output gathers in its one buffer. The sections run area, objects, mobiles, rooms: the resets
 * written with the rooms name objects and mobiles by vnum, so those must have been created further
 * up in the script.
 */
#include "building/editors/scriptsave.h"

#include <string>

#include "base/arith.h"
#include "base/log.h"
#include "base/text.h"
#include "building/editors/editor_frame.h"
#include "platform/files.h"
#include "world/output/send.h"
#include "world/records/area.h"
#include "world/records/plane.h"
#include "world/rules/trust.h"
#include "world/storage/mapping.h"
#include "world/tables/directions.h"
#include "world/tables/flag_lookup.h"
#include "world/tables/races.h"
#include "world/tables/skills.h"
#include "world/upcalls.h"

namespace {

// Builds the script. A script is typed back line by line into the editors,
// so no text in it may end a line early, start a string editor command or
// split into several commands.
class Script {
  public:
    Script(ScriptDialect dialect, int shift) : dialect_(dialect), shift_(shift) {}

    [[nodiscard]] bool verdane() const { return dialect_ == ScriptDialect::verdane; }
    // The sum is taken in long long, so a vnum near the limit of int cannot overflow before
    // saturate brings it back to an int. With a shift of 500, vnum 1203 becomes 1703.
    [[nodiscard]] int shifted(int vnum) const { return saturate(static_cast<long long>(vnum) + shift_); }

    // One command line; a "|" in it would split it into several commands,
    // which a leading "|" prevents.
    template <typename... Args>
    void line(FormatString<std::type_identity_t<Args>...> fmt, const Args&... args) {
        // The text is formatted before the search, so a "|" that arrives inside an argument, such
        // as a room name, is found as well as one in the format. The format parameter takes no
        // part in template deduction; the types come from the arguments alone.
        const std::string text = format<Args...>(fmt, args...);
        if (text.find('|') != std::string::npos) out_ += '|';
        out_ += text;
        out_ += '\n';
    }

    // A text for the string editor, ended by "@" on a line of its own. A line
    // that the editor would read as a command gets a blank in front.
    void text(std::string_view text) {
        // The carriage returns go first, so lines can be cut at the newline alone.
        const std::string fixed = fix_string(text);
        std::string_view rest = fixed;
        // Each round writes one line and drops it with its newline. "a\n\nb" gives "a", an empty
        // line and "b", so blank lines inside a text survive. A last line without a newline gets
        // one, which keeps the closing "@" on its own line; an empty text gives only the "@".
        while (!rest.empty()) {
            const std::size_t end = rest.find('\n');
            const std::string_view one = rest.substr(0, end);
            if (!one.empty() && (one.front() == '.' || one.front() == '@' || one.front() == '~')) out_ += ' ';
            out_ += one;
            out_ += '\n';
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        }
        out_ += "@\n";
    }

    // Without carriage returns and tildes, which no typed line can hold.
    [[nodiscard]] static std::string fix_string(std::string_view text) {
        std::string fixed;
        fixed.reserve(text.size());
        for (char c : text)
            if (c != '\r' && c != '~') fixed += c;
        return fixed;
    }

    // A text that goes on one command line: its line breaks become blanks.
    [[nodiscard]] static std::string one_line(std::string_view text) {
        // Trailing newlines are cut before the others turn into blanks, or the line would end in
        // blanks. "A gate\nstands here.\n" becomes "A gate stands here.".
        std::string fixed = fix_string(text);
        while (!fixed.empty() && fixed.back() == '\n') fixed.pop_back();
        for (char& c : fixed)
            if (c == '\n') c = ' ';
        return fixed;
    }

    // Adds the text as it is, without the "|" check or a newline of its own. Callers pass only
    // fixed commands that carry their newline; text from a record belongs in line() or text().
    void raw(std::string_view text) { out_ += text; }
    // Moves the buffer out, so this is the last call made on a Script.
    [[nodiscard]] std::string take() { return std::move(out_); }

  private:
    ScriptDialect dialect_;
    int shift_;
    std::string out_;
};

// The word for a skill slot. Zero, a negative number and a skill without a name all give "none",
// so a command that expects a skill never ends with nothing after it.
std::string_view skill_word(int skill) {
    const std::string_view name = skill > 0 ? skill_name(skill) : std::string_view();
    return name.empty() ? std::string_view("none") : name;
}

// Both ends belong to the range: an area of 1200 to 1299 holds 1200 and 1299. The object, mobile,
// room and exit writers pass over records outside it, so the script creates nothing beyond the
// vnums that write_area declares.
template <typename Record>
bool in_range(const Area& area, const Record& record) {
    return record.vnum >= area.lvnum && record.vnum <= area.uvnum;
}

void write_area(Script& out, const Area& area) {
    out.raw("aedit\n");
    out.line("name %s", Script::one_line(area.name));
    // Both ends move by the same shift as the records, so the moved records still lie inside the
    // moved range.
    out.line("vnum %d %d", out.shifted(area.lvnum), out.shifted(area.uvnum));
    // The recall room goes out unshifted, and only when it differs from the temple.
    if (area.recall != vnum::temple) out.line("recall %d", area.recall);
    out.line("plane %s", area.plane ? Script::one_line(area.plane->name) : std::string("none"));
    if (out.verdane()) {
        const std::string repop = Script::one_line(area.repop);
        if (!repop.empty()) out.line("repop %s", repop);
        out.line("temp %d", area.temp);
        // Only these three flags can reach the script. Any other flag of the area is masked out,
        // and when none of the three is set the line is left out, since it would be empty.
        const Flags<AreaFlag> shown = area.flags & Flags<AreaFlag>{AREA_VERBOSE, AREA_DELETED, AREA_HIDDEN};
        if (!shown.empty()) out.line("%s", flag_string(area_flags, shown));
    }
    out.raw("done\n\n");
}

// Food and drink take "v3" as a switch of their poison, so it is written
// only when there is poison to switch on.
void write_poison(Script& out, int poison) {
    // The other dialect gets the line even for zero; the switch described above concerns verdane
    // only.
    if (!out.verdane() || poison != 0) out.line("v3 %d", poison);
}

void write_spell_values(Script& out, const Object& proto) {
    // The first value is a plain number, while the other three are skill numbers and go out by
    // name, so the script does not depend on the numbering of the skill table. An unused slot
    // reads "none".
    out.line("v0 %d", proto.value[0]);
    out.line("v1 %s", skill_word(proto.value[1]));
    out.line("v2 %s", skill_word(proto.value[2]));
    out.line("v3 %s", skill_word(proto.value[3]));
}

void write_values(Script& out, const Object& proto) {
    const auto& v = proto.value;
    // What a value slot holds depends on the item type, so each case decides which slots are
    // written and whether as a number, a skill name, flag words or a shifted vnum. A type without
    // a case writes no values. A new type that holds a vnum or a skill needs a case here, or its
    // values are lost from the copy.
    switch (proto.item_type) {
        case ITEM_LIGHT: out.line("v2 %d", v[2]); break;
        case ITEM_WAND:
        case ITEM_STAFF:
            out.line("v0 %d", v[0]);
            out.line("v1 %d", v[1]);
            out.line("v2 %d", v[2]);
            out.line("v3 %s", skill_word(v[3]));
            break;
        case ITEM_WEAPON:
            out.line("v0 %s", skill_word(v[0]));
            // Our own editor takes the damage range too; without it the copy hits for nothing.
            if (out.verdane()) {
                out.line("v1 %d", v[1]);
                out.line("v2 %d", v[2]);
            }
            out.line("v3 %s", flag_string(weapon_table, v[3]));
            break;
        case ITEM_TREASURE:
        case ITEM_MONEY:
        case ITEM_EXPLOSIVE: out.line("v0 %d", v[0]); break;
        case ITEM_ARMOUR: out.line("v1 %d", v[1]); break;
        case ITEM_CONTAINER:
            out.line("v0 %d", v[0]);
            out.line("v1 %s", flag_string(container_flags, v[1]));
            // In verdane a value of zero or less is not moved: with a shift of 500, 0 stays 0 and
            // 1250 becomes 1750.
            out.line("v2 %d", out.verdane() && v[2] <= 0 ? v[2] : out.shifted(v[2]));
            break;
        case ITEM_DRINK_CONTAINER:
            out.line("v0 %d", v[0]);
            out.line("v1 %d", v[1]);
            out.line(" v2 %s", flag_string(liquid_word_table, v[2]));
            write_poison(out, v[3]);
            break;
        case ITEM_FOOD:
            out.line("v0 %d", v[0]);
            write_poison(out, v[3]);
            break;
        case ITEM_NPC_CORPSE:
        case ITEM_PC_CORPSE:
            // The race goes out by name, with "none" for a number that has no race name. The other
            // dialect gets no value line for a corpse.
            if (out.verdane()) {
                const std::string_view race = race_name(v[0]);
                out.line("v0 %s", race.empty() ? std::string_view("none") : race);
            }
            break;
        case ITEM_FOUNTAIN: out.line("v2 %s", flag_string(liquid_word_table, v[2])); break;
        // The value is the vnum of a room, so it has to move with the rest of the script.
        case ITEM_PORTAL: out.line("v0 %d", out.shifted(v[0])); break;
        case ITEM_PLANT:
            if (!out.verdane()) out.raw("say I created a plant\n");
            write_spell_values(out, proto);
            break;
        case ITEM_SCROLL:
        case ITEM_POTION:
        case ITEM_PILL: write_spell_values(out, proto); break;
        case ITEM_LIMB:
            if (out.verdane()) out.line("v0 %s", flag_string(limbs_flags, v[0]));
            break;
        default: break;
    }
}

void write_affects(Script& out, const Object& proto) {
    for (const Affect& affect : proto.affected) {
        const std::string location = flag_string(apply_table, affect.location);
        // A permanent spell keeps its skill number in the location, so it must be picked out
        // before the location is written as a word of the apply table. The test for a type above
        // zero stops an affect without a spell from matching while gsn_permanent_spell is itself
        // 0. Of the rest, verdane uses addspell when there is a spell or affect bits to carry;
        // otherwise addaffect writes just the location and the modifier.
        if (affect.type > 0 && affect.type == gsn_permanent_spell)
            out.line("addperm %s", skill_word(affect.location));
        else if (!out.verdane() || (affect.bits.empty() && affect.type <= 0))
            out.line("addaffect %s %d", location, affect.modifier);
        else
            out.line("addspell '%s' %s %d %s", skill_word(affect.type), location, affect.modifier,
                     flag_string(affect_flags, affect.bits));
    }
}

void write_extra_descriptions(Script& out, const ExDescList& list) {
    for (const ExDesc& ed : list) {
        const std::string keyword = Script::one_line(ed.keyword);
        if (out.verdane())
            out.line("ed add %s", keyword);
        else
            out.line("ed add '%s", keyword);
        // The "ed add" command opens the string editor, so the description must follow at once,
        // closed by its "@".
        out.text(ed.description);
    }
}

void write_objects(Script& out, const Area& area) {
    out.raw("oedit\n");
    for (const Object& proto : area.obj_protos) {
        if (!in_range(area, proto)) continue;
        // The commands after this one name no vnum; they act on the object just created, so
        // "create" has to come first for each object.
        out.line("create %d", out.shifted(proto.vnum));
        out.line("name %s", Script::one_line(proto.name));
        out.line("short %s", Script::one_line(proto.short_descr));
        out.line("long %s", Script::one_line(proto.long_descr));
        out.line("level %d", proto.level);
        if (proto.cost > 0) out.line("cost %d", proto.cost);
        out.line("weight %d", proto.weight);
        // A repop of 1000 or more is left out of the script, for objects here and for mobiles
        // below.
        if (proto.repop < 1000) out.line("repop %d", proto.repop);
        out.line("'%s", flag_string(item_type_table, proto.item_type));
        out.line("%s", flag_string(wear_flags, proto.wear_flags));
        out.line("%s", flag_string(extra_flags, proto.extra_flags));
        out.line("%s", flag_string(materials_table, proto.material));
        if (out.verdane()) {
            // The editor ends an action text with a colour reset of its own.
            std::string action = Script::one_line(proto.action_desc);
            // Without the cut, each save and replay would add one more "&n" to the text. A text
            // that held nothing but the reset becomes empty and is not written.
            if (action.ends_with("&n")) action.resize(action.size() - 2);
            if (!action.empty()) out.line("action %s", action);
            if (proto.required > 0) out.line("Required %s", skill_word(proto.required));
        }
        write_values(out, proto);
        write_affects(out, proto);
        write_extra_descriptions(out, proto.extra_descr);
    }
    out.raw("done\n\n");
}

void write_shop(Script& out, const Shop& shop) {
    // Slots without a trade are skipped, but the number written is the slot's own index: with only
    // slots 0 and 2 filled, the lines say 0 and 2, so each type returns to its place.
    for (std::size_t slot = 0; slot < shop.trade.size(); ++slot)
        if (shop.trade[slot] > 0)
            out.line("shop type %d %s", static_cast<int>(slot),
                     flag_string(item_type_table, shop.trade[slot]));
    out.line("shop profit %d %d", shop.markup, shop.markdown);
    out.line("shop hours %d %d", shop.open, shop.close);
}

void write_mobiles(Script& out, const Area& area) {
    out.raw("medit\n");
    for (const Mobile& proto : area.mob_protos) {
        if (!in_range(area, proto)) continue;
        out.line("create %d", out.shifted(proto.vnum));
        out.line("name %s", Script::one_line(proto.name));
        out.line("short %s", Script::one_line(proto.short_descr));
        out.line("long %s", Script::one_line(proto.long_descr));
        out.raw("desc\n");
        out.text(proto.description);
        out.line("level %d", proto.level);
        out.line("align %d", proto.align);
        if (proto.repop < 1000) out.line("repop %d", proto.repop);
        out.line("%s", flag_string(act_flags, proto.act));
        out.line("%s", flag_string(affect_flags, proto.affected_by));
        out.line("%s", flag_string(sex_table, proto.sex));
        // The race line comes before the line of body parts, because those parts are written as a
        // difference from the race.
        const std::string_view race = race_name(proto.race);
        out.line("%s", race.empty() ? std::string_view("none") : race);
        if (proto.spec_fun != 0 && out.verdane())
            out.line("spec %s", spec_name(proto.spec_fun));
        else if (proto.spec_fun != 0)
            out.line("specfun %s", spec_name(proto.spec_fun));
        // An index of -1 stands for no class, and then no class line is written.
        if (proto.class_index != -1) {
            const std::string word = flag_string(class_name_table, proto.class_index);
            if (out.verdane())
                out.line("class %s", word);
            else
                out.line("%s", word);
        }
        if (out.verdane()) {
            const long long race_parts = race_body_parts(proto.race);
            // The exclusive or leaves just the parts in which the mobile and its race disagree,
            // whichever side has them. With race parts 0110 and mobile parts 0111 the result is
            // 0001, so one part is named; equal sets give 0 and no line.
            const long long differ = static_cast<long long>(proto.parts.bits()) ^ race_parts;
            if (differ != 0) out.line("%s", flag_string(limbs_flags, differ));
        }
        if (proto.shop) write_shop(out, *proto.shop);
    }
    out.raw("done\n\n");
}

void write_reset(Script& out, const Reset& reset) {
    // Commands without a case are dropped without a message. Vnums of objects and mobiles are
    // shifted, while limits, wear places and door sets are written as they are.
    switch (reset.command) {
        case 'E':
        case 'G':
            out.line("reset 1000 obj %d %s", out.shifted(reset.first_arg),
                     flag_string(wear_loc_table, reset.second_arg));
            break;
        case 'M':
            // A negative limit is written as 0 for the other dialect; verdane gets it unchanged.
            out.line("reset 1000 mob %d %d", out.shifted(reset.first_arg),
                     !out.verdane() && reset.second_arg < 0 ? 0 : reset.second_arg);
            break;
        case 'O': out.line("reset 1000 obj %d room", out.shifted(reset.first_arg)); break;
        case 'P':
            out.line("reset 1000 obj %d in %d", out.shifted(reset.first_arg), out.shifted(reset.second_arg));
            break;
        case 'R':
            if (!out.verdane()) break;
            // A first argument other than zero is written as a number alone. With zero, the second
            // argument is read as a set of directions and written as words.
            if (reset.first_arg != 0)
                out.line("reset 1000 rand %d", reset.first_arg);
            else
                out.line("reset 1000 rand 0 %s", flag_string(dir_flags, reset.second_arg));
            break;
        default: break;
    }
}

// A door's flags are written once, from the lower room, and only for a door
// whose other side leads back.
bool writes_door_flags(const Room& room, int direction, const Exit& exit) {
    // Of rooms 1200 and 1205 joined by a door, only 1200 writes the flags. An exit from a room to
    // itself fails the same test, as its vnum is not lower than itself. The check for a missing
    // far room must stand before the comparison that reads its vnum.
    if (exit.flags.empty() || !exit.to_room || room.vnum >= exit.to_room->vnum) return false;
    const Exit* back =
        exit.to_room->exits[static_cast<std::size_t>(rev_dir[static_cast<std::size_t>(direction)])];
    return back && back->to_room == &room;
}

void write_door_flags(Script& out, const Room& room, int door) {
    // The exit is dereferenced before any test, so callers must first make sure that it exists;
    // both do.
    const Exit& exit = *room.exits[static_cast<std::size_t>(door)];
    if (writes_door_flags(room, door, exit))
        out.line("%s %s", dir_name[static_cast<std::size_t>(door)], flag_string(exit_flags, exit.flags));
}

// The editor sets a door on both sides only once the far side leads back, so
// in our own dialect the doors follow when every exit is made.
void write_exits(Script& out, const Area& area) {
    for (const Room& room : area.rooms) {
        if (!in_range(area, room)) continue;
        // The exit lines name only a direction, so they apply to the room the builder stands in.
        // The "goto" must come before them.
        out.line("goto %d", out.shifted(room.vnum));
        for (int door = 0; door < direction_count; ++door) {
            const Exit* exit = room.exits[static_cast<std::size_t>(door)];
            // An exit whose room is not linked has no vnum to write and is passed over.
            if (!exit || !exit->to_room) continue;
            const char* dir = dir_name[static_cast<std::size_t>(door)];
            out.line("%s room %d", dir, out.shifted(exit->to_room->vnum));
            const std::string keyword = Script::one_line(exit->keyword);
            if (!keyword.empty()) out.line("%s name %s", dir, keyword);
            if (!exit->description.view().empty()) {
                out.line("%s desc", dir);
                out.text(exit->description);
            }
            if (exit->key > 0) out.line("%s key %d", dir, out.shifted(exit->key));
            // This dialect takes the flags together with the exit, in the first pass. For verdane
            // they wait for the second pass below.
            if (!out.verdane()) write_door_flags(out, room, door);
        }
    }
    if (!out.verdane()) return;
    for (const Room& room : area.rooms) {
        if (!in_range(area, room)) continue;
        // Looks ahead for a door to write, so the second pass has no "goto" for a room where
        // nothing would follow it.
        bool any = false;
        for (int door = 0; door < direction_count; ++door) {
            const Exit* exit = room.exits[static_cast<std::size_t>(door)];
            any = any || (exit && writes_door_flags(room, door, *exit));
        }
        if (!any) continue;
        out.line("goto %d", out.shifted(room.vnum));
        for (int door = 0; door < direction_count; ++door)
            if (room.exits[static_cast<std::size_t>(door)]) write_door_flags(out, room, door);
    }
}

void write_rooms(Script& out, const Area& area) {
    out.raw("redit\n");
    for (const Room& room : area.rooms) {
        if (!in_range(area, room)) continue;
        out.line("create %d", out.shifted(room.vnum));
        out.line("goto %d", out.shifted(room.vnum));
        out.line("name %s", Script::one_line(room.name));
        out.raw("desc\n");
        out.text(room.description);
        out.line("%s", flag_string(room_flags, room.flags));
        out.line("%s", flag_string(sector_table, room.sector));
        write_extra_descriptions(out, room.extra_descr);
        for (const Reset& reset : room.resets) write_reset(out, reset);
    }
    // This comes after the loop over all rooms because an exit may lead to a room later in the
    // list, which must have been created by then.
    write_exits(out, area);
    out.raw("done\n\n");
}

}  // namespace

std::string area_script(const Area& area, ScriptDialect dialect, int shift) {
    Script out(dialect, shift);
    write_area(out, area);
    write_objects(out, area);
    write_mobiles(out, area);
    write_rooms(out, area);
    return out.take();
}

void do_scriptsave(Char& ch, std::string_view argument) {
    // The right to the command is looked up on the character that get_original_char returns, while
    // the builder check further down uses the character in hand.
    if (!authorized(get_original_char(ch), "scriptsave")) return;
    Args args(argument);
    const std::string dialect_word = args.word();
    // Left without a value on purpose of the branches below: each one either sets it or returns.
    ScriptDialect dialect;
    if (dialect_word == "verdane")
        dialect = ScriptDialect::verdane;
    else if (dialect_word == "kelmira")
        dialect = ScriptDialect::kelmira;
    else
        return do_help(ch, "Scriptsave");

    const std::string which = args.word();
    Area* area = nullptr;
    if (which == "area")
        area = get_editing_area(ch);
    else if (is_number(which))
        area = get_area_data(atoi_sat(which));
    else
        return do_help(ch, "scriptsave");
    if (!area) return send_to_char("Non-existant area.\n\r", ch);
    if (!is_builder(ch, area)) return send_to_char("You are not a builder for this area.\n\r", ch);

    int shift = 0;
    if (args.word() == "shift") {
        shift = atoi_sat(args.rest());
        if (shift % 100 != 0) return send_to_char("Make the vnum shift a multiple of 100 please.\n\r", ch);
    }

    // The name depends on neither the dialect nor the shift, so a second save of the same area
    // replaces the first, even in the other dialect. The whole script is built in memory before
    // replace_file is called.
    const std::string path = std::string(area->file_name.view()) + ".olc";
    if (!platform::replace_file(path, area_script(*area, dialect, shift))) {
        bug("Cannot open area file {%d}.", area->vnum);
        return send_to_char("Could not open the file!\n\r", ch);
    }
    send_to_char("Area saved.\n\r", ch);
}
