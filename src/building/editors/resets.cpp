/*
 * Shows and edits the resets of the room a builder stands in, and lists areas and the exits that
 * cross an area's border. do_resets turns typed words into a Reset through parse_reset, and
 * add_reset puts it in the room's list and marks the area changed. The order of that list carries
 * meaning: a give or equip reset belongs to the last mobile loaded before it, which display_resets
 * tracks while reset_line writes each line. do_exlist walks all rooms through a callback, with
 * current_listing as the state they share.
 */
#include "building/editors/resets.h"

#include <string>

#include "base/colour.h"
#include "base/format.h"
#include "base/text.h"
#include "building/editors/editor_frame.h"
#include "world/output/send.h"
#include "world/records/area.h"
#include "world/records/char.h"
#include "world/records/mobile.h"
#include "world/records/object.h"
#include "world/records/room.h"
#include "world/records/world.h"
#include "world/rules/trust.h"
#include "world/tables/directions.h"
#include "world/tables/flag_lookup.h"

namespace {

std::string padded(std::string_view text, int width) { return colour_pad(text, width); }

// One line of the table for one reset; `previous` is the mobile that the
// object resets after it belong to.
std::string reset_line(const Room& room, const Reset& reset, const Mobile*& previous) {
    switch (reset.command) {
        case 'M': {
            const Mobile* mob = get_mob_index(reset.first_arg);
            if (!mob) return format("&RLoad Mobile - Bad Mob %d&n\n\r", reset.first_arg);
            // Set once the prototype is known to exist, so a bad mobile line leaves the earlier
            // mobile in place for the objects that follow.
            previous = mob;
            // The letter is P instead of M when the room that room_beside finds at -1 is a pet
            // shop; no such room means M.
            const Room* below = room_beside(room, -1);
            const bool pet = below && below->flags.has(ROOM_PET_SHOP);
            return format("&c%c&b[&r%5d&b] &g%s &win room             ", pet ? 'P' : 'M', reset.first_arg,
                          padded(mob->short_descr, 13)) +
                   format("&cR&b[&r%5d&b] [&r%3d&b] &y%s&n\n\r", room.vnum, reset.second_arg,
                          padded(room.name, 15));
        }
        case 'O': {
            const Object* obj = get_obj_index(reset.first_arg);
            if (!obj) return format("&RLoad Object - Bad Object %d&n\n\r", reset.first_arg);
            return format("&cO&b[&r%5d&b] &g%s &win room             ", reset.first_arg,
                          padded(obj->short_descr, 13)) +
                   format("&cR&b[&r%5d&b]       &y%s&n\n\r", room.vnum, padded(room.name, 15));
        }
        case 'P': {
            const Object* obj = get_obj_index(reset.first_arg);
            if (!obj) return format("&RPut Object - Bad Object %d&n\n\r", reset.first_arg);
            // Both the object and its container must exist; the object is checked first, so its
            // error is the one shown when both are missing.
            const Object* container = get_obj_index(reset.second_arg);
            if (!container) return format("&RPut Object - Bad To Object %d&n\n\r", reset.second_arg);
            return format("&cO&b[&r%5d&b] &g%s &winside              ", reset.first_arg,
                          padded(obj->short_descr, 13)) +
                   format("&cO&b[&r%5d&b]       &g%s&n\n\r", reset.second_arg,
                          padded(container->short_descr, 15));
        }
        case 'G':
        case 'E': {
            const Object* obj = get_obj_index(reset.first_arg);
            if (!obj) return format("&RGive/Equip Object - Bad Object %d&n\n\r", reset.first_arg);
            // A give or equip line needs a mobile above it in the same room's list.
            if (!previous) return "&RGive/Equip Object - No Previous Mobile&n\n\r";
            const std::string where = reset.command == 'G'
                                          ? "in the inventory"
                                          : flag_string(wear_loc_long_table, reset.second_arg);
            // The place is padded or cut to exactly 19 characters, which keeps the columns after
            // it in line. The letter S marks a mobile that has a shop.
            return format("&cO&b[&r%5d&b] &g%s &w%-19.19s ", reset.first_arg, padded(obj->short_descr, 13),
                          where) +
                   format("&c%c&b[&r%5d&b]       &g%s&n\n\r", previous->shop ? 'S' : 'M', previous->vnum,
                          padded(previous->short_descr, 15));
        }
        case 'R':
            // A randomize reset has two forms: a first argument other than 0 is a count of exits,
            // while 0 means the second argument holds direction flags.
            if (reset.first_arg != 0)
                return format("&cR&b[&r%5d&b] &g%d &wExits are randomized in &y%s&n\n\r", room.vnum,
                              reset.first_arg, room.name);
            return format("&cR&b[&r%5d&b] Exits &g%s&w are randomized in &y%s&n\n\r", room.vnum,
                          flag_string(dir_flags, reset.second_arg), room.name);
        default: return format("&RBad reset command: %c.", reset.command);
    }
}

void display_resets(Char& ch) {
    // do_resets has already made sure that there is a room.
    const Room& room = *ch.in_room;
    std::string out =
        " &gNo.  Loads    Description       Location         Vnum    Max  Description&n\n\r"
        "&B==== ======== ============= =================== ======== ===== ===============&n\n\r";
    const Mobile* previous = nullptr;
    int number = 0;
    for (const Reset& reset : room.resets) {
        // Raised before printing, so the first reset is number 1, the same count that delete_reset
        // uses.
        out += format("&b[&r%2d&b] ", ++number);
        out += reset_line(room, reset, previous);
    }
    send_to_char(out, ch);
}

constexpr std::string_view reset_syntax =
    "Syntax: RESET <number> OBJ <vnum> <wear_loc>\n\r"
    "        RESET <number> OBJ <vnum> in <vnum>\n\r"
    "        RESET <number> OBJ <vnum> room\n\r"
    "        RESET <number> MOB <vnum> [<max #>]\n\r"
    "        RESET <number> RANDOMIZE <num>\n\r"
    "        RESET <number> DELETE\n\r";

void delete_reset(Char& ch, Room& room, int position) {
    if (room.resets.empty()) return send_to_char("No resets in this area.\n\r", ch);
    Reset* reset = room.resets.front();
    // Position 3 takes two steps from the front. A position of 1 or less takes none and names the
    // first reset; one past the end leaves null.
    for (int passed = 1; reset && passed < position; ++passed) reset = room.resets.next_of(*reset);
    if (!reset) return send_to_char("Reset not found.\n\r", ch);
    // Taken out of the list before it is freed, so that the list never leads to a freed record.
    room.resets.remove(*reset);
    free_reset(reset);
    mark_changed(room.area);
    send_to_char("Reset deleted.\n\r", ch);
}

// The reset that the words describe, or none after telling the builder why.
Reset* parse_reset(Char& ch, const std::string& command, const std::string& a3, const std::string& a4,
                   const std::string& a5, std::string_view rest) {
    // The arguments run the other way from the usual prefix test: the command must begin with
    // "rand", so "rand" and "randomize" both pass and "ran" does not.
    const bool randomize = !str_prefix("rand", command);
    // Used by the randomize form alone: "rand" without a number means 6.
    const int count = is_number(a3) ? atoi_sat(a3) : 6;
    // More than the six directions would shuffle exits that no room has.
    const bool count_fits = count >= 0 && count <= direction_count;
    // Randomize needs a count from 0 to direction_count; otherwise the command must be exactly
    // "mob" or "obj" with a numeric vnum.
    if (randomize ? !count_fits : !((command == "mob" || command == "obj") && is_number(a3))) {
        send_to_char(reset_syntax, ch);
        return nullptr;
    }
    char letter = 'M';
    int first_arg = atoi_sat(a3);
    int second_arg = 0;
    if (command == "mob") {
        // For a mobile the second argument is the maximum, 1 unless a number is typed.
        second_arg = is_number(a4) ? atoi_sat(a4) : 1;
    } else if (command == "obj") {
        // "in", a longer prefix of "inside" or no word at all puts the object in a container,
        // whose vnum is 1 when none is typed.
        if (a4.empty() || !str_prefix(a4, "inside")) {
            letter = 'P';
            second_arg = is_number(a5) ? atoi_sat(a5) : 1;
        } else if (a4 == "room") {
            letter = 'O';
        } else {
            const int location = flag_lookup(a4, wear_loc_table);
            if (location == NO_FLAG) {
                send_to_char("Resets: '? wear-loc'\n\r", ch);
                return nullptr;
            }
            // LOC_NONE means carried, so the object is given; any other location means it is worn
            // there.
            letter = location == LOC_NONE ? 'G' : 'E';
            second_arg = location;
        }
    } else {
        letter = 'R';
        first_arg = count;
        if (count == 0) {
            // The directions were split into separate words by the caller, so they are joined
            // again: "2 rand 0 north east" stores 0 and the flags of both directions.
            std::string words = a4 + " " + a5 + " " + std::string(rest);
            const int bits = a4.empty() ? NO_FLAG : flag_value(dir_flags, words);
            if (bits == NO_FLAG) {
                send_to_char("Usage reset <num> rand 0 <directions>\n\r", ch);
                return nullptr;
            }
            second_arg = bits;
        }
    }
    // Made after the last check, so no refusal leaves a record behind. The caller has to link it
    // into a room.
    Reset* reset = new_reset();
    reset->command = letter;
    reset->first_arg = first_arg;
    reset->second_arg = second_arg;
    return reset;
}

// The lines of exlist: the inner room is in the listed area.
void show_exit_link(const Room& inner, const Room& outer, std::string_view kind, std::string& out) {
    out += format("&g%5d %s &c%s", inner.vnum, padded(inner.name, 24), kind);
    out += format("&g %5d %s", outer.vnum, padded(outer.name, 24));
    out += format("(%s)\n\r", padded(outer.area ? outer.area->name.view() : "", 12));
}

// True when the exit opposite to this door returns to the same room; a way back through another
// door doesn't count.
bool leads_back(const Room& from, int door, const Room& to) {
    const Exit* back = to.exits[rev_dir[door]];
    return back && back->to_room == &from;
}

void list_area_exits(const Room& room, const Area& area, std::string& out) {
    for (int door = 0; door < direction_count; ++door) {
        const Exit* exit = room.exits[door];
        if (!exit || !exit->to_room) continue;
        const Room& far = *exit->to_room;
        // An exit out of the area is listed from the inner room, as "<>" when it also leads back
        // and " >" when it doesn't.
        if (room.area == &area && far.area != &area)
            show_exit_link(room, far, leads_back(room, door, far) ? "<>" : " >", out);
        else if (room.area != &area && far.area == &area && !leads_back(room, door, far))
            show_exit_link(far, room, "< ", out);
    }
}

// What a walk of the room hash lists exits for.
struct ExitListing {
    const Area* area = nullptr;
    std::string text;
};
// for_each_room_index gets a plain function with no argument for the listing, so the listing is
// reached through this pointer. It is set during do_exlist's walk and null otherwise;
// list_exits_of uses it unchecked.
ExitListing* current_listing = nullptr;

void list_exits_of(Room& room) { list_area_exits(room, *current_listing->area, current_listing->text); }

}  // namespace

void add_reset(Room& room, Reset& reset, int position) {
    // A position below 1 appends, as does any position in an empty list.
    if (room.resets.empty() || position < 1) {
        room.resets.push_back(reset);
    } else if (position == 1) {
        room.resets.push_front(reset);
    } else {
        Reset* after = room.resets.front();
        // Stops at the reset before the wanted place: for position 3 it takes one step to the
        // second, and the new reset goes in after that. Past the end it is null, and the reset is
        // appended.
        for (int passed = 1; after && passed < position - 1; ++passed) after = room.resets.next_of(*after);
        room.resets.insert_before(after ? room.resets.next_of(*after) : nullptr, reset);
    }
    mark_changed(room.area);
}

void do_resets(Char& ch, std::string_view argument) {
    if (!authorized(get_original_char(ch), "resets") || !ch.in_room) return;
    Room& room = *ch.in_room;
    if (!is_builder(ch, room.area))
        return send_to_char("Resets: Invalid security for editing this area.\n\r", ch);
    Args args{argument};
    // Each call to word takes the next word off the line, so these must stay in this order; what
    // remains goes to parse_reset as further directions.
    const std::string number = args.word();
    const std::string command = args.word();
    const std::string a3 = args.word();
    const std::string a4 = args.word();
    const std::string a5 = args.word();
    if (number.empty()) {
        if (room.resets.empty()) return send_to_char("No resets in this room.\n\r", ch);
        send_to_char(
            "&gResets: &cM&g = mobile, &cR&g = room, &cO&g = object, &cP&g = pet, &cS&g = shopkeeper&n\n\r",
            ch);
        return display_resets(ch);
    }
    // A first word that isn't a number ends the command without an answer.
    if (!is_number(number)) return;
    const int position = atoi_sat(number);
    // Handled before parse_reset, which doesn't know "delete" and would answer with the syntax.
    if (command == "delete") return delete_reset(ch, room, position);
    Reset* reset = parse_reset(ch, command, a3, a4, a5, args.rest());
    if (!reset) return;
    add_reset(room, *reset, position);
    send_to_char("Reset added.\n\r", ch);
}

void do_alist(Char& ch, std::string_view) {
    if (!authorized(get_original_char(ch), "alist")) return;
    std::string out =
        format("&b[&r%3s&b] [&m%-27s&b] &b(&c%-5s&b-&c%5s&b) [&c%-10s&b] &r%3s&b[&g%-11s&b]&n\n\r", "Num",
               "Area Name", "lvnum", "uvnum", "Filename", "Sec", "Builders");
    for (const Area& area : area_list) {
        out += format("&b[&r%3d&b]&m %s &b(&c%-5d&b-&c%5d&b)", area.vnum, padded(area.name, 29), area.lvnum,
                      area.uvnum);
        out += format("&c %s &b[&r%d&b]", padded(area.file_name, 12), area.security);
        out += format("[&g%s&b]&n\n\r", padded(area.builders, 11));
    }
    send_to_char(out, ch);
}

void do_exlist(Char& ch, std::string_view argument) {
    if (!authorized(get_original_char(ch), "exlist")) return;
    const std::string word = Args{argument}.word();
    const Area* area = nullptr;
    // "area" means the area being edited and a number means that area; anything else, or nothing,
    // means the area of the room the character is in.
    if (word == "area")
        area = get_editing_area(ch);
    else if (is_number(word))
        area = get_area_data(atoi_sat(word));
    else if (ch.in_room)
        area = ch.in_room->area;
    // An area that wasn't found gets the same answer as one the character may not build in.
    if (!area || !is_builder(ch, area)) return send_to_char("You are not a builder for this area.\n\r", ch);
    ExitListing listing{area, {}};
    current_listing = &listing;
    for_each_room_index(list_exits_of);
    // The listing is a local variable, so the pointer is cleared before it goes out of scope.
    current_listing = nullptr;
    listing.text += "&n";
    send_to_char(listing.text, ch);
}
