/*
 * Lets a builder change the room they stand in through typed lines. room_editor hands the shared
 * editor loop its command table, flag words, display and stepping by vnum, and do_redit is the way
 * in. Handlers take the room from ch.in_room, send their own messages and return true when the
 * edit went through, false on errors and for plain listings. Edits that reach into another room
 * mark that room's area as changed themselves. Because the builder's place decides what is edited,
 * moving the builder and updating the descriptor's edit_record have to go together, as step_rooms
 * does.
 */
#include "building/editors/room_editor.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "base/colour.h"
#include "base/format.h"
#include "base/text.h"
#include "building/editors/editor_frame.h"
#include "building/editors/extra_descriptions.h"
#include "building/editors/field_rules.h"
#include "building/editors/mobile_editor.h"
#include "building/editors/object_editor.h"
#include "building/editors/prog_attach.h"
#include "building/editors/resets.h"
#include "commands/talk/wiznet.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/output/string_editor.h"
#include "world/records/area.h"
#include "world/records/char.h"
#include "world/records/descriptor.h"
#include "world/records/mobile.h"
#include "world/records/object.h"
#include "world/records/room.h"
#include "world/records/world.h"
#include "world/rules/carrying.h"
#include "world/rules/equipment.h"
#include "world/rules/finders.h"
#include "world/rules/instances.h"
#include "world/rules/lookups.h"
#include "world/rules/placement.h"
#include "world/rules/resets.h"
#include "world/rules/trust.h"
#include "world/rules/visibility.h"
#include "world/tables/directions.h"
#include "world/tables/flag_lookup.h"
#include "world/tables/wear_info.h"
#include "world/upcalls.h"

namespace {

// INT_MAX itself is refused, which fits the strict "< %d" in make_room's syntax line: 2147483646
// passes, 2147483647 does not.
constexpr int highest_vnum = INT_MAX - 1;

// Reads in_room and not the descriptor's edit_record. The two can differ: after make_room the
// record already names the new room while the builder still stands in the old one. The caller must
// make sure that ch is in a room.
Room& edited_room(Char& ch) { return *ch.in_room; }

// The first word of each name, lower-cased, between the brackets.
template <typename Things, typename Include>
std::string first_words(const Things& things, Include include) {
    std::string words;
    for (const auto& thing : things)
        if (include(thing)) words += one_argument(thing.name, true).first + " ";
    // Must come before pop_back, which is undefined on an empty string. Otherwise there is a
    // trailing space to take off.
    if (words.empty()) return "none";
    words.pop_back();
    return words;
}

// Shows the live state of an exit and marks where it departs from the stored one. Words in
// exit_info that are missing from flags come out in capitals: stored "door" with live "door
// closed" gives "door CLOSED". A flag that is stored but not live at the moment does not appear at
// all.
std::string exit_flag_words(const Exit& exit) {
    if (exit.exit_info.empty()) return "none";
    const std::string stored = flag_string(exit_flags, exit.flags);
    const std::string now = flag_string(exit_flags, exit.exit_info);
    std::string words;
    // Compares whole words of the two flag strings, not bits, so both must come from the same
    // table.
    for (Args live{now}; !live.empty();) {
        const std::string word = live.word_as_typed();
        bool kept = false;
        for (Args reset{stored}; !reset.empty() && !kept;) kept = reset.word_as_typed() == word;
        words += (kept ? word : str_upper(word)) + " ";
    }
    words.pop_back();
    return words;
}

// Builds the whole text for one viewer. The character list holds just those whom ch can see, while
// objects are listed without such a test, so two builders may get different texts for the same
// room.
std::string room_display(Char& ch, Room& room) {
    std::string out = format("&gDescription:\n\r&w%s", room.description);
    // A room without an area shows area number 0 and an empty name.
    out += format("&b[&r%5d&b]&g Name: &b[&c%s&b]&n\n\r&gArea:         &b[&c%5d&b] &m%s&n\n\r", room.vnum,
                  room.name, room.area ? room.area->vnum : 0, room.area ? room.area->name.view() : "");
    out += format("&gSector:       &b[&c%s&b]&n\n\r&gLight:        &b[&c%5d&b]&n\n\r",
                  flag_string(sector_table, room.sector), room_light(room));
    out += format("&gRoom flags:   &b[&c%s&b]&n\n\r", flag_string(room_flags, room.flags));
    if (!room.extra_descr.empty()) {
        out += "&gDesc Kwds:    &b[&c";
        bool first = true;
        for (const ExDesc& ed : room.extra_descr) {
            out += (first ? "" : " ") + std::string(ed.keyword.view());
            first = false;
        }
        out += "&b]&n\n\r";
    }
    out += "&gCharacters:   &b[&c" +
           first_words(room.people, [&](const Char& who) { return can_see(ch, who); }) + "&b]&n\n\r";
    out +=
        "&gObjects:      &b[&c" + first_words(room.contents, [](const Obj&) { return true; }) + "&b]&n\n\r";
    for (int door = 0; door < direction_count; ++door) {
        const Exit* exit = room.exits[door];
        if (!exit) continue;
        // An exit that leads nowhere yet, such as one made by setting its key first, shows
        // destination 0. The key is printed as stored, so an exit whose key was removed shows -1.
        out += format("&b-&w%-5s&g to &b[&r%5d&b]&g Key: &b[&r%5d&b]", capitalize(dir_name[door]),
                      exit->to_room ? exit->to_room->vnum : 0, exit->key);
        out += " &gExit flags: &b[&c" + exit_flag_words(*exit) + "&b]&n\n\r";
        if (!exit->keyword.empty()) out += format("&gKwds: &b[&c%s&b]&n\n\r", exit->keyword);
        if (!exit->description.empty()) out += format("&w%s&n", exit->description);
    }
    return out;
}

// Finds the exit or creates it on demand, so setting a key, a name or a flag in an empty direction
// brings an exit into being there. An exit that exists is returned untouched. Call it after the
// input is checked, or a mistyped command leaves a stray exit behind.
Exit& make_exit(Room& room, int door) {
    if (!room.exits[door]) {
        Exit* exit = new_exit();
        exit->from_room = &room;
        room.exits[door] = exit;
    }
    return *room.exits[door];
}

// The destination is held twice, as a room and as a vnum; going through here keeps the two in
// step.
void point_exit(Exit& exit, Room& destination) {
    set_exit_destination(exit, &destination);
    exit.to_vnum = destination.vnum;
}

// The exit of the far room that faces back, when the builder may change
// that room too; the far side of another builder's area stays as it is.
Exit* far_side(Char& ch, const Exit& exit, int door) {
    // Also null when the exit has no destination or the far room has nothing in the opposite
    // direction. The exit returned need not lead back to the first room; a caller that cares has
    // to compare to_room, as exit_delete does.
    Room* far = exit.to_room;
    if (!far || !far->exits[rev_dir[door]] || !is_builder(ch, far->area)) return nullptr;
    return far->exits[rev_dir[door]];
}

// A word that isn't a number gives null, the same as an unused vnum. Callers that want different
// messages test is_number first.
Room* room_by_word(const std::string& word) {
    return is_number(word) ? get_room_index(atoi_sat(word)) : nullptr;
}

bool exit_delete(Char& ch, Room& room, int door) {
    Exit* exit = room.exits[door];
    if (!exit) {
        send_to_char("REdit:  Exit does not exist.\n\r", ch);
        return false;
    }
    Exit* back = far_side(ch, *exit, door);
    // Deletes the far exit just when it really returns here. If north of room 100 leads to 200 but
    // south of 200 leads to 300, that south exit stays.
    if (back && back->to_room == &room) {
        // Reads the area through exit, so this has to happen before exit is freed below.
        mark_changed(exit->to_room->area);
        free_exit(back);
    }
    free_exit(exit);
    send_to_char("Exit unlinked.\n\r", ch);
    return true;
}

// Joins two rooms both ways. All the checks come before the first change, so a refusal leaves both
// rooms as they were. The syntax text is a parameter because dig has checked the number already
// and passes an empty one.
bool exit_link(Char& ch, Room& room, int door, const std::string& value, std::string_view syntax) {
    if (!is_number(value)) {
        send_to_char(syntax, ch);
        return false;
    }
    Room* destination = room_by_word(value);
    if (!destination) {
        send_to_char("REdit:  Non-existant room.\n\r", ch);
        return false;
    }
    if (!is_builder(ch, destination->area)) {
        send_to_char("REdit:  Cannot link to that area.\n\r", ch);
        return false;
    }
    // An occupied opposite slot is refused even if it already leads back here. The near side is
    // not tested: an existing exit there is pointed anew and keeps its key, name and flags.
    if (destination->exits[rev_dir[door]]) {
        send_to_char("REdit:  Remote side's exit exists.\n\r", ch);
        return false;
    }
    point_exit(make_exit(room, door), *destination);
    point_exit(make_exit(*destination, rev_dir[door]), room);
    // The far room may lie in another area than the one being edited, so its area is marked here.
    mark_changed(destination->area);
    send_to_char("Two-way link established.\n\r", ch);
    return true;
}

// The destination room is not altered, so unlike exit_link this asks for no builder rights there
// and doesn't mind an exit already facing back. An exit already in this direction keeps its other
// fields.
bool exit_one_way(Char& ch, Room& room, int door, const std::string& value) {
    if (!is_number(value)) {
        send_to_char("Syntax:  <direction> room <vnum>\n\r", ch);
        return false;
    }
    Room* destination = room_by_word(value);
    if (!destination) {
        send_to_char("REdit:  Non-existant room.\n\r", ch);
        return false;
    }
    point_exit(make_exit(room, door), *destination);
    send_to_char("One-way link established.\n\r", ch);
    return true;
}

// Accepts abbreviations: "d", "desc" and "description" all pass. The empty word is ruled out
// first, since it would count as a prefix of anything.
bool is_description_word(std::string_view word) { return !word.empty() && !str_prefix(word, "description"); }

// Clears one field of the near exit and leaves the exit itself in place; the far side is not
// touched. "key" and "name" must be typed in full, while the description may be shortened.
bool exit_remove(Char& ch, Room& room, int door, const std::string& value) {
    static constexpr std::string_view syntax = "Syntax:  <direction> remove <key/name/desc>\n\r";
    if (value.empty()) {
        send_to_char(syntax, ch);
        return false;
    }
    Exit* exit = room.exits[door];
    if (!exit) {
        send_to_char("REdit:  Exit does not exist.\n\r", ch);
        return false;
    }
    if (value == "key") {
        // -1 stands for no key; 0 would not do the same job, since the field holds an object vnum.
        exit->key = -1;
        send_to_char("Exit key removed.\n\r", ch);
    } else if (value == "name") {
        exit->keyword = "";
        send_to_char("Exit name removed.\n\r", ch);
    } else if (value.front() == 'd' && is_description_word(value)) {
        exit->description = "";
        send_to_char("Exit description removed.\n\r", ch);
    } else {
        send_to_char(syntax, ch);
        return false;
    }
    return true;
}

// The object must exist and be of type ITEM_KEY before make_exit is called, so a wrong vnum
// creates nothing.
bool exit_key(Char& ch, Room& room, int door, const std::string& value, bool both_sides) {
    if (!is_number(value)) {
        send_to_char("Syntax:  <direction> key <vnum>\n\r", ch);
        return false;
    }
    const Object* key = get_obj_index(atoi_sat(value));
    if (!key) {
        send_to_char("REdit:  Item does not exist.\n\r", ch);
        return false;
    }
    if (key->item_type != ITEM_KEY) {
        send_to_char("REdit:  Item is not a key.\n\r", ch);
        return false;
    }
    Exit& exit = make_exit(room, door);
    exit.key = key->vnum;
    // keyrev sets both sides, but a far side that is missing or may not be changed is passed over
    // silently and the near side is still set.
    if (Exit* back = both_sides ? far_side(ch, exit, door) : nullptr) {
        back->key = key->vnum;
        mark_changed(exit.to_room->area);
    }
    send_to_char("Exit key set.\n\r", ch);
    return true;
}

// Takes the rest of the line, so an exit can have several keywords. With both_sides the same text
// goes to the facing exit if far_side allows it.
bool exit_name(Char& ch, Room& room, int door, std::string_view text, bool both_sides) {
    if (text.empty()) {
        send_to_char("Syntax:  <direction> name <string>\n\r", ch);
        return false;
    }
    Exit& exit = make_exit(room, door);
    exit.keyword = text;
    if (Exit* back = both_sides ? far_side(ch, exit, door) : nullptr) {
        back->keyword = text;
        mark_changed(exit.to_room->area);
    }
    send_to_char("Exit name set.\n\r", ch);
    return true;
}

// Flips flags on both sides without a special command for that, unlike key and name. Words that
// name no exit flag return false without a message.
bool exit_flags_toggle(Char& ch, Room& room, int door, std::string_view argument) {
    const int value = flag_value(exit_flags, argument);
    if (value == NO_FLAG) return false;
    const auto toggled = [&](Exit& exit) {
        // Each side is flipped from its own state and not copied from the other, so sides that
        // differ stay different: flipping bit 1 turns 1 and 0 into 0 and 1.
        exit.flags = Flags<ExitFlag>::from_bits(exit.flags.bits() ^ static_cast<std::uint32_t>(value));
        // The live state follows the stored one at once, which drops any temporary difference such
        // as a door opened since the last reset.
        exit.exit_info = exit.flags;
    };
    Exit& exit = make_exit(room, door);
    toggled(exit);
    if (Exit* back = far_side(ch, exit, door)) {
        toggled(*back);
        mark_changed(exit.to_room->area);
    }
    send_to_char("Exit flag toggled.\n\r", ch);
    return true;
}

// Shared by the six directions. The first word picks the action; anything unknown is tried as exit
// flags, with the whole argument passed on so that the first word counts as a flag too.
bool change_exit(Char& ch, std::string_view argument, int door) {
    if (argument.empty()) {
        do_help(ch, "OLCEXIT");
        return false;
    }
    Room& room = edited_room(ch);
    Args args{argument};
    const std::string command = args.word();
    // Handled before the next word is taken off, because a name needs all of the remaining text.
    if (command == "name" || command == "namerev")
        return exit_name(ch, room, door, args.rest(), command == "namerev");
    const std::string value = args.word();
    if (command == "delete") return exit_delete(ch, room, door);
    if (command == "link") return exit_link(ch, room, door, value, "Syntax:  <direction> link <vnum>\n\r");
    // The result of creating the room is ignored and the link is tried anyway, so digging to a
    // vnum that already exists works like link, under the same checks. The outcome is told by the
    // messages of the two calls; the return value is true in any case.
    if (command == "dig") {
        if (!is_number(value)) {
            send_to_char("Syntax:  <direction> dig <vnum>\n\r", ch);
            return false;
        }
        (void)redit_create(ch, value);
        (void)exit_link(ch, room, door, value, "");
        return true;
    }
    if (command == "room") return exit_one_way(ch, room, door, value);
    if (command == "remove") return exit_remove(ch, room, door, value);
    if (command == "key" || command == "keyrev") return exit_key(ch, room, door, value, command == "keyrev");
    if (command.front() == 'd' && is_description_word(command)) {
        if (!value.empty()) {
            send_to_char("Syntax:  <direction> desc\n\r", ch);
            return false;
        }
        // Opening the text editor creates the exit if there was none, since the text needs an exit
        // to belong to.
        string_edit(ch, make_exit(room, door).description);
        return true;
    }
    return exit_flags_toggle(ch, room, door, argument);
}

// The numbers 0 to 5 index room.exits, dir_name and rev_dir alike, so they must keep the order of
// those tables.
bool redit_north(Char& ch, std::string_view argument) { return change_exit(ch, argument, 0); }
bool redit_east(Char& ch, std::string_view argument) { return change_exit(ch, argument, 1); }
bool redit_south(Char& ch, std::string_view argument) { return change_exit(ch, argument, 2); }
bool redit_west(Char& ch, std::string_view argument) { return change_exit(ch, argument, 3); }
bool redit_up(Char& ch, std::string_view argument) { return change_exit(ch, argument, 4); }
bool redit_down(Char& ch, std::string_view argument) { return change_exit(ch, argument, 5); }

void ed_syntax(Char& ch) {
    send_to_char("Syntax:  ed add <keyword>\n\r", ch);
    send_to_char("         ed edit <keyword>\n\r", ch);
    send_to_char("         ed delete <keyword>\n\r", ch);
    send_to_char("         ed format <keyword>\n\r", ch);
}

// The action must be one of four full words and needs a keyword after it; otherwise the syntax is
// shown and nothing is touched. The keywords are the whole rest of the line.
bool redit_ed(Char& ch, std::string_view argument) {
    Room& room = edited_room(ch);
    Args args{argument};
    const std::string command = args.word();
    const std::string_view keywords = args.rest();
    const bool known = command == "add" || command == "edit" || command == "delete" || command == "format";
    if (!known || keywords.empty()) {
        ed_syntax(ch);
        return false;
    }
    return change_extra_descr(ch, room.extra_descr, command, keywords,
                              "REdit:  Extra description keyword not found.\n\r");
}

// A new room at a free vnum of an area the builder may build in; with a
// model, it takes the model's name, description, flags and sector.
Room* make_room(Char& ch, std::string_view argument) {
    const int vnum = atoi_sat(Args{argument}.word());
    if (argument.empty() || vnum < 1 || vnum > highest_vnum) {
        ch_printf(ch, "Syntax:  create <0 < #vnum < %d>\n\r", INT_MAX);
        return nullptr;
    }
    Area* area = area_for_new_vnum(ch, vnum, "REdit");
    if (!area) return nullptr;
    // Without this test a second room would be linked under a vnum already in use.
    if (get_room_index(vnum)) {
        send_to_char("REdit:  Room vnum already exists.\n\r", ch);
        return nullptr;
    }
    Room* room = new_room_index();
    room->area = area;
    room->vnum = vnum;
    room->name = "A Room";
    room->description = "";
    // Linked once the area, vnum and texts are set, so that a lookup doesn't meet a half-filled
    // room.
    link_room_index(*room);
    mark_changed(area);  // which need not be the area of the builder's room
    // do_redit finds the new room through this field. A character without a descriptor still gets
    // the room made, but has no record to update.
    if (ch.desc) ch.desc->edit_record = room;
    return room;
}

bool redit_create_row(Char& ch, std::string_view argument) { return redit_create(ch, argument); }

// Copies the name, description, flags and sector of the room the builder stands in. Exits, extra
// descriptions and resets are not copied. The builder isn't moved, and make_room has already
// explained any failure.
bool redit_clone(Char& ch, std::string_view argument) {
    const Room& model = edited_room(ch);
    Room* room = make_room(ch, argument);
    if (!room) return false;
    room->name = model.name;
    room->description = model.description;
    room->flags = model.flags;
    room->sector = model.sector;
    send_to_char("Room created.\n\r", ch);
    return true;
}

bool redit_name(Char& ch, std::string_view argument) {
    return set_text(ch, edited_room(ch).name, argument, name_rule);
}

bool redit_desc(Char& ch, std::string_view argument) {
    return edit_long_text(ch, edited_room(ch).description, argument, "Syntax:  desc - string editor\n\r");
}

bool redit_format(Char& ch, std::string_view) {
    Room& room = edited_room(ch);
    // A text of exactly edit_text_limit characters is refused too.
    if (room.description.size() >= edit_text_limit) {
        send_to_char("String too long to be formatted.\n\r", ch);
        return false;
    }
    room.description = format_string(room.description);
    send_to_char("String formatted.\n\r", ch);
    return true;
}

// Adds to the end of the list, as position 0 means to add_reset. first_arg is the vnum of what is
// loaded; second_arg depends on the command: the maximum for 'M', 0 for 'O', the container's vnum
// for 'P' and the wear location for 'G' and 'E'.
void append_reset(Room& room, char command, int first_arg, int second_arg) {
    Reset& reset = *new_reset();
    reset.command = command;
    reset.first_arg = first_arg;
    reset.second_arg = second_arg;
    add_reset(room, reset, 0);
}

// Records the reset and also creates one mobile at once, whatever the maximum. The prototype must
// belong to the room's own area.
bool redit_mreset(Char& ch, std::string_view argument) {
    Room& room = edited_room(ch);
    Args args{argument};
    const std::string word = args.word();
    if (!is_number(word)) {
        send_to_char("Syntax:  mreset <#vnum> <max #>\n\r", ch);
        return false;
    }
    Mobile* proto = get_mob_index(atoi_sat(word));
    if (!proto) {
        send_to_char("REdit:  No mobile has that vnum.\n\r", ch);
        return false;
    }
    if (proto->area != room.area) {
        send_to_char("REdit:  No such mobile in this area.\n\r", ch);
        return false;
    }
    // The maximum is optional: "mreset 3001 5" allows five, while "mreset 3001" or a second word
    // that isn't a number allows one.
    const int maximum = is_number(args.rest()) ? atoi_sat(args.rest()) : 1;
    append_reset(room, 'M', proto->vnum, maximum);
    Char& mob = create_mobile(proto);
    char_to_room(mob, room);
    ch_printf(
        ch,
        "&g%s &b[&r%d&b]&w has been loaded and added to resets.&n\n\r&wThere will be a maximum of &c%d&w "
        "loaded to this room.&n\n\r",
        capitalize(proto->short_descr), proto->vnum, maximum);
    act("&g$n has created $N!", ch, {}, mob, TO_ROOM);
    return true;
}

void oreset_syntax(Char& ch) {
    send_to_char("Syntax:  oreset <#vnum> <args>\n\r", ch);
    send_to_char("\t     -no arg                = into room\n\r", ch);
    send_to_char("\t     -<obj_name>            = into obj\n\r", ch);
    send_to_char("\t     -<mob_name> <wear_loc> = into mob\n\r", ch);
}

// The object goes to a mobile of the room, worn or carried.
Obj* oreset_into_mobile(Char& ch, Room& room, Object& proto, const std::string& name,
                        std::string_view where) {
    Char* mob = get_char_room(ch, name);
    // Players are refused, and so is a mobile without a prototype, because the shop test and the
    // message below read mob_index.
    if (!mob || !mob->is_npc() || !mob->mob_index) {
        send_to_char("REdit:  That mobile isn't here.\n\r", ch);
        return nullptr;
    }
    const int location = flag_lookup(Args{where}.word(), wear_loc_table);
    if (location == NO_FLAG) {
        send_to_char("REdit:  Invalid wear_loc.  '? wear-loc'\n\r", ch);
        return nullptr;
    }
    // The prototype must have the wear bits of the chosen place. On a refusal its own wear flags
    // are shown, so the builder can see what would fit.
    if (!proto.wear_flags.all(wear_info(location).wear_bit)) {
        ch_printf(ch, "&g%s&n &b[&r%d&b]&w has wear flags: &b[&c%s&b]&n\n\r", capitalize(proto.short_descr),
                  proto.vnum, flag_string(wear_flags, proto.wear_flags));
        return nullptr;
    }
    // LOC_NONE means carried, which has no slot to be taken. This is the last check; from here on
    // the reset and the object are both made.
    if (location != LOC_NONE && get_eq_char(*mob, location)) {
        send_to_char("REdit:  Object already equipped.\n\r", ch);
        return nullptr;
    }
    // Carried objects are stored as 'G', worn ones as 'E'. Neither argument names the mobile, so
    // the entry alone doesn't tell whom it is for.
    append_reset(room, location == LOC_NONE ? 'G' : 'E', proto.vnum, location);
    const bool shopkeeper = mob->mob_index->shop != nullptr;
    // A shopkeeper's goods are made with level 0, others with two below the mobile's: level 12
    // gives 10. Just the goods a shopkeeper carries get EXTRA_INVENTORY, not what it wears.
    Obj& obj = create_object(&proto, shopkeeper ? 0 : mob->level - 2);
    if (shopkeeper && location == LOC_NONE) obj.extra_flags.set(EXTRA_INVENTORY);
    obj_to_char(obj, *mob);
    // The object is handed over first and then worn.
    if (location != LOC_NONE) equip_char(*mob, obj, location);
    ch_printf(ch, "&g%s&n &b[&r%d&b]&w has been loaded %s of &g%s&n &b[&r%d&b]&w and added to resets.&n\n\r",
              capitalize(proto.short_descr), proto.vnum, flag_string(wear_loc_long_table, location),
              mob->short_descr, mob->mob_index->vnum);
    return &obj;
}

// The number of words picks the target: a vnum alone loads into the room, "oreset 3010 chest" into
// an object lying there, and "oreset 3010 guard" with a wear location onto a mobile.
bool redit_oreset(Char& ch, std::string_view argument) {
    Room& room = edited_room(ch);
    Args args{argument};
    const std::string word = args.word();
    const std::string name = args.word();
    const std::string_view where = args.rest();
    if (!is_number(word)) {
        oreset_syntax(ch);
        return false;
    }
    Object* proto = get_obj_index(atoi_sat(word));
    if (!proto) {
        send_to_char("REdit:  No object has that vnum.\n\r", ch);
        return false;
    }
    if (proto->area != room.area) {
        send_to_char("REdit:  No such object in this area.\n\r", ch);
        return false;
    }
    Obj* made = nullptr;
    // An object is looked for when there is a name but no wear location. If none is found, the
    // name goes on to the mobile branch, whose messages then answer the builder.
    Obj* container = name.empty() || !where.empty() ? nullptr : get_obj_list(ch, name, room.contents);
    if (name.empty()) {
        append_reset(room, 'O', proto->vnum, 0);
        made = &create_object(proto, 0);
        obj_to_room(*made, &room);
        ch_printf(ch, "&g%s&n [%d]&w has been loaded and added to resets.&n\n\r",
                  capitalize(proto->short_descr), proto->vnum);
    } else if (container) {
        const int container_vnum = container->obj_index ? container->obj_index->vnum : 0;
        append_reset(room, 'P', proto->vnum, container_vnum);
        made = &create_object(proto, 0);
        // Changes this one object; the prototype keeps its cost.
        made->cost = 0;
        obj_to_obj(*made, *container);
        ch_printf(ch, "&g%s&n &b[&r%d&b]&w has been loaded into &g%s &b[&r%d&b]&w and added to resets.&n\n\r",
                  capitalize(made->short_descr), proto->vnum, container->short_descr, container_vnum);
    } else {
        made = oreset_into_mobile(ch, room, *proto, name, where);
    }
    // oreset_into_mobile has already told the builder why.
    if (!made) return false;
    act("&g$n has created $p!", ch, made, {}, TO_ROOM);
    return true;
}

// The prototypes of the room's area, three to a line.
template <typename Proto, typename Protos, typename Match>
bool list_prototypes(Char& ch, std::string_view argument, Protos Area::*list, std::string_view entry_gap,
                     std::string_view syntax, std::string_view none, Match matches) {
    const std::string word = Args{argument}.word();
    if (word.empty()) {
        send_to_char(syntax, ch);
        return false;
    }
    const Area* area = edited_room(ch).area;
    std::string out;
    int count = 0;
    if (area)
        for (const Proto& proto : area->*list) {
            // Prototypes kept in the area's list but numbered outside its vnum range are left out.
            if (proto.vnum < area->lvnum || proto.vnum > area->uvnum) continue;
            if (word != "all" && !is_name(word, proto.name) && !matches(word, proto)) continue;
            out += format("&b[&r%5d&b]%s%s ", proto.vnum, entry_gap,
                          colour_pad(capitalize(proto.short_descr), 16));
            // Breaks the line after every third entry. With 7 entries that is after the 3rd and
            // 6th, and the line below the loop ends the last row; with 6 that line adds nothing.
            if (++count % 3 == 0) out += "&n\n\r";
        }
    if (count == 0) {
        send_to_char(none, ch);
        return false;
    }
    if (count % 3 != 0) out += "\n\r";
    send_to_char(out, ch);
    // False on success as well, because listing changes nothing.
    return false;
}

// Matches by name or "all"; the extra test is always false since mobiles have no type to search by
// here.
bool redit_mlist(Char& ch, std::string_view argument) {
    return list_prototypes<Mobile>(ch, argument, &Area::mob_protos, " &g", "Syntax:\tmlist <[all]/name>\n\r",
                                   "Mobile(s) not found in this area.\n\r",
                                   [](const std::string&, const Mobile&) { return false; });
}

// A word that names an item type lists the objects of that type, along with those that have the
// word in their name.
bool redit_olist(Char& ch, std::string_view argument) {
    return list_prototypes<Object>(
        ch, argument, &Area::obj_protos, "&g ", "Syntax:\tolist <[all]/name/item_type>\n\r",
        "Object(s) not found in this area.\n\r", [](const std::string& word, const Object& proto) {
            return flag_lookup(word, item_type_table) == proto.item_type;
        });
}

// A prototype shown as its own editor shows it.
template <typename Proto>
bool show_prototype(Char& ch, std::string_view argument, Proto* (*lookup)(int),
                    void (*show)(Char&, const Proto&), std::string_view syntax, std::string_view not_vnum,
                    std::string_view missing) {
    if (argument.empty()) {
        send_to_char(syntax, ch);
        return false;
    }
    // The whole argument must be a number, so a vnum followed by more words is refused. Unlike the
    // lists, this is not limited to the room's area.
    if (!is_number(argument)) {
        send_to_char(not_vnum, ch);
        return false;
    }
    const Proto* proto = lookup(atoi_sat(argument));
    if (!proto) {
        send_to_char(missing, ch);
        return false;
    }
    show(ch, *proto);
    return false;
}

bool redit_mshow(Char& ch, std::string_view argument) {
    return show_prototype(ch, argument, get_mob_index, show_mobile_proto, "Syntax:\tmshow <vnum>\n\r",
                          "REdit:  Please specify an mobile vnum.\n\r",
                          "REdit:  That mobile does not exist.\n\r");
}

bool redit_oshow(Char& ch, std::string_view argument) {
    return show_prototype(ch, argument, get_obj_index, show_object_proto, "Syntax:\toshow <vnum>\n\r",
                          "REdit:  Please specify an object vnum.\n\r",
                          "REdit:  That object does not exist.\n\r");
}

// Hands the line to the normal command interpreter, so "walk north" moves the builder where
// "north" alone would edit the exit. After a move, the commands here work on the new room.
bool redit_walk(Char& ch, std::string_view argument) {
    interpret(ch, argument);
    return false;
}

// The trigger types that mpadd accepts for a room. It is used as a template argument, so it has to
// stay a constant with static storage.
constexpr ProgType room_prog_types[] = {PROG_GLOBAL,    PROG_ACT,   PROG_SPEECH, PROG_RAND,  PROG_GREET,
                                        PROG_ALL_GREET, PROG_LEAVE, PROG_TIME,   PROG_REPOP, PROG_COMMAND,
                                        PROG_LOOK,      PROG_SLEEP, PROG_REST,   PROG_DROP};

// A row that works on the room the builder stands in.
template <bool (*command)(Char&, Room&, std::string_view)>
bool on_room(Char& ch, std::string_view argument) {
    return command(ch, edited_room(ch), argument);
}

// The row with the empty name and null handler closes the table; new rows go above it.
constexpr EditorRow room_commands[] = {
    {"create", redit_create_row},
    {"clone", redit_clone},
    {"desc", redit_desc},
    {"delet", olc_delet},
    {"delete", olc_delete},
    {"down", redit_down},
    {"east", redit_east},
    {"ed", redit_ed},
    {"format", redit_format},
    {"gmplist", olc_gmplist},
    {"oreset", redit_oreset},
    {"mlist", redit_mlist},
    {"mpshow", on_room<mpshow_row<Room>>},
    {"mpadd", on_room<mpadd_row<Room, room_prog_types>>},
    {"mpdelete", on_room<mpdelete_row<Room>>},
    {"mpedit", on_room<mpedit_row<Room>>},
    {"mreset", redit_mreset},
    {"mshow", redit_mshow},
    {"name", redit_name},
    {"north", redit_north},
    {"olist", redit_olist},
    {"show", show_row<redit_show>},
    {"oshow", redit_oshow},
    {"south", redit_south},
    {"up", redit_up},
    {"walk", redit_walk},
    {"west", redit_west},
    {"?", olc_help},
    {"commands", show_commands},
    {"version", show_version},
    {"", nullptr},
};

// Room flags are tried before sectors, so a word found in both tables acts as a flag. Flags are
// flipped, so the same word again undoes it, while a sector replaces the old one. False means that
// the line was not used.
bool room_flag_words(Char& ch, std::string_view line) {
    Room& room = edited_room(ch);
    if (names_flag_word(room_flags, line)) {
        if (const int value = flag_value(room_flags, line); value != NO_FLAG) {
            room.flags = Flags<RoomFlag>::from_bits(room.flags.bits() ^ static_cast<std::uint32_t>(value));
            send_to_char("Room flag toggled.\n\r", ch);
            return true;
        }
    }
    if (names_flag_word(sector_table, line)) {
        if (const int value = flag_value(sector_table, line); value != NO_FLAG) {
            room.sector = static_cast<Sector>(value);
            send_to_char("Sector type set.\n\r", ch);
            return true;
        }
    }
    return false;
}

// Moves the builder by vnums, within the limits that goto keeps.
Navigation step_rooms(Char& ch, int offset) {
    // Worked out in a wider type, because a step up from a vnum near INT_MAX would overflow an
    // int. The range is tested before the value is narrowed again.
    const long long vnum = static_cast<long long>(ch.in_room->vnum) + offset;
    Room* room = vnum < INT_MIN || vnum > INT_MAX ? nullptr : get_room_index(static_cast<int>(vnum));
    // A gap in the numbering is not skipped: from 3001 a step of 1 looks at 3002 and nothing
    // further. No message is sent here, whereas the refusals below send their own.
    if (!room) return Navigation::nowhere;
    // Trust of 500 or more may step into any area; below that, builder rights there are needed.
    if (get_trust(ch) < 500 && !is_builder(ch, room->area)) {
        send_to_char("You can't go to that area.\n\r", ch);
        return Navigation::refused;
    }
    if (room_is_private(*room)) {
        send_to_char("That room is private right now.\n\r", ch);
        return Navigation::refused;
    }
    char_from_room(ch);
    char_to_room(ch, *room);
    // Keeps the record in line with in_room. This needs a descriptor, so step_rooms must not be
    // called for a character without one.
    ch.desc->edit_record = room;
    return Navigation::moved;
}

Area* room_area(Char& ch) { return ch.in_room ? ch.in_room->area : nullptr; }

}  // namespace

// The refusal text is also sent by do_redit when a reset is asked for without builder rights.
const EditorKind room_editor = {
    .state = "REdit",
    .commands = room_commands,
    .show = redit_show,
    .area = room_area,
    .refusal = "REdit:  Insufficient security to modify room.\n\r",
    .navigate = step_rooms,
    .nowhere = "There is no room there.\n\r",
    .unsecured_interpret = true,
    .flag_words = room_flag_words,
};

void redit_show(Char& ch, std::string_view) {
    if (ch.in_room) redit_show_room(ch, *ch.in_room);
}

void redit_show_room(Char& ch, Room& room) { send_to_char(room_display(ch, room), ch); }

// Used by the create row, by dig and by do_redit. It leaves the builder where they are; do_redit
// does the moving itself.
bool redit_create(Char& ch, std::string_view argument) {
    Room* room = make_room(ch, argument);
    if (!room) return false;
    wiznet_printf(&ch, CHAN_CREATE, get_trust(ch), "%s has created a new room %d.", ch.name, room->vnum);
    send_to_char("Room created.\n\r", ch);
    return true;
}

void redit(Descriptor& d, std::string_view line) { run_editor(d, line, room_editor); }

void do_redit(Char& ch, std::string_view argument) {
    // Ends without a message. The right to the command is asked of get_original_char's result and
    // not of ch.
    if (!ch.desc || !ch.in_room || !authorized(get_original_char(ch), "redit")) return;
    Args args{argument};
    const std::string word = args.word();
    // Abbreviations work, so "r" resets the room. The empty word is excluded because it would pass
    // as a prefix, and a bare command should just open the editor.
    if (!word.empty() && !str_prefix(word, "reset")) {
        if (!is_builder(ch, ch.in_room->area)) return send_to_char(room_editor.refusal, ch);
        reset_room(ch.in_room);
        return send_to_char("Room reset.\n\r", ch);
    }
    // If creating fails, the reason has been sent and the editor still opens on the room the
    // builder is in.
    if (!word.empty() && !str_prefix(word, "create") && redit_create(ch, args.rest())) {
        // This is the record make_room has just stored. The builder is moved there first, so that
        // in_room below is the new room.
        Room* made = edited<Room>(ch);
        char_from_room(ch);
        char_to_room(ch, *made);
        mark_changed(made->area);
    }
    open_editor(ch, ch.in_room, room_editor);
}
