/*
 * Shows a privileged user the pending events of one character, object, room, area or plane. Each
 * command checks authority first, then turns its first word into a record, and hands a coloured
 * header with that record's event list to one shared display routine. A failed lookup ends in a
 * message to the caller and shows nothing. The room, area and plane commands fall back on the
 * caller's own surroundings when no word is given, while the other two insist on a name.
 */
#include "server/event_commands.h"

#include "base/text.h"
#include "base/text_buffer.h"
#include "building/admin/observation.h"
#include "world/output/send.h"
#include "world/records/area.h"
#include "world/records/world.h"
#include "world/rules/events.h"
#include "world/rules/finders.h"
#include "world/rules/lookups.h"
#include "world/rules/trust.h"
#include "world/rules/visibility.h"

namespace {

// The display goes out in one text, so that the pager takes what is long.
void show(Char& ch, const std::string& header, const EventList& events) {
    TextBuffer buffer(4096);
    buffer.add(header);
    show_events(buffer, events);
    send_to_char(buffer.text(), ch);
}

// The view points into the target's own strings or at a literal, so it must be used while the
// target still exists and its name is unchanged.
std::string_view seen_name(const Char& viewer, const Char& target) {
    // The rank is tested only for a target the viewer can't see, so the header doesn't give away
    // who it is.
    if (!can_see(viewer, target)) return get_trust(target) < immortal_trust ? "someone" : "an immortal";
    return target.short_descr.empty() ? target.name.view() : target.short_descr.view();
}

}  // namespace

// Authority is judged on the character get_original_char gives, which need not be ch; the messages
// still go to ch.
void do_mestat(Char& ch, std::string_view argument) {
    if (!authorized(get_original_char(ch), "mestat")) return;
    Args args(argument);
    const std::string name = args.word();
    if (name.empty()) return send_to_char("Mob event stat whom?\n\r", ch);
    Char* victim = get_char_world(ch, name);
    if (!victim) return send_to_char("They aren't here.\n\r", ch);
    // A character without a mob_index shows number 0. The field is padded to five places, so 42
    // appears as three blanks and 42.
    show(ch,
         format("&wEvent stat for character &g%s&n &b[&r%5d&b]&n\n\r", seen_name(ch, *victim),
                victim->mob_index ? victim->mob_index->vnum : 0),
         victim->events);
}

void do_oestat(Char& ch, std::string_view argument) {
    if (!authorized(get_original_char(ch), "oestat")) return;
    Args args(argument);
    const std::string name = args.word();
    if (name.empty()) return send_to_char("Object event stat what?\n\r", ch);
    Obj* obj = get_obj_world(ch, name);
    if (!obj) return send_to_char("You can't find it.\n\r", ch);
    show(ch,
         format("&wEvent stat for object &g%s&n &b[&r%5d&b]&n\n\r", obj->short_descr,
                obj->obj_index ? obj->obj_index->vnum : 0),
         obj->events);
}

void do_restat(Char& ch, std::string_view argument) {
    if (!authorized(get_original_char(ch), "restat")) return;
    Args args(argument);
    const std::string where = args.word();
    // With no word the caller's room is used, and that may be null; the test below answers for
    // this and for a failed search alike.
    Room* room = where.empty() ? ch.in_room : find_location(ch, where);
    if (!room) return send_to_char("You can't find that location.\n\r", ch);
    show(ch, format("&wEvent stat for room &y%s&n &b[&r%5d&b]&n\n\r", room->name, room->vnum), room->events);
}

void do_aestat(Char& ch, std::string_view argument) {
    if (!authorized(get_original_char(ch), "aestat")) return;
    Args args(argument);
    const std::string number = args.word();
    Area* area = nullptr;
    if (number.empty()) {
        area = ch.in_room ? ch.in_room->area : nullptr;
    } else {
        if (!is_number(number)) return send_to_char("Usage: aestat [area#]\n\r", ch);
        // Only a word that is_number accepts gets here, so a mistyped name brings the usage line
        // and not a search for some other number.
        const int vnum = atoi_sat(number);
        for (Area& candidate : area_list)
            if (candidate.vnum == vnum) {
                // The first area in list order wins if two bear the same vnum.
                area = &candidate;
                break;
            }
    }
    if (!area) return send_to_char("That area doesn't exist.\n\r", ch);
    show(ch, format("&wEvent stat for area %s&n&w.&n\n\r", area->name), area->events);
}

void do_pestat(Char& ch, std::string_view argument) {
    if (!authorized(get_original_char(ch), "pestat")) return;
    Args args(argument);
    const std::string name = args.word();
    Plane* plane = nullptr;
    // Unlike areas, planes are looked up by name, so a number gets no special treatment here.
    if (name.empty())
        plane = room_plane(ch.in_room);
    else
        plane = plane_lookup(name);
    if (!plane) return send_to_char("That plane doesn't exist.\n\r", ch);
    show(ch, format("&wEvent stat for plane %s&n&w.&n\n\r", plane->name), plane->events);
}
