#include "building/admin/observation.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "base/format.h"
#include "base/text.h"
#include "building/admin/authority.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/records/area.h"
#include "world/records/char.h"
#include "world/records/descriptor.h"
#include "world/records/mobile.h"
#include "world/records/object.h"
#include "world/records/room.h"
#include "world/records/world.h"
#include "world/rules/finders.h"
#include "world/rules/lookups.h"
#include "world/rules/placement.h"
#include "world/rules/trust.h"
#include "world/rules/visibility.h"
#include "world/upcalls.h"

namespace {

// Where players go when the room they would return to is gone.
constexpr int fallback_room = 700;

// The look that follows a move.
void look_after_move(Char& ch) { do_look(ch, "|illi|"); }

void transfer_one(Char& ch, Char& victim, Room& destination) {
    if (!victim.in_room) {
        send_to_char("They are in limbo.\n\r", ch);
        return;
    }
    if (victim.fighting) stop_fighting(victim, true);
    act("$n disappears in a mushroom cloud.", victim, {}, {}, TO_ROOM);
    char_from_room(victim);
    char_to_room(victim, destination);
    act("$n arrives from a puff of smoke.", victim, {}, {}, TO_ROOM);
    if (&victim != &ch) act("$n has transferred you.", ch, {}, victim, TO_VICT);
    look_after_move(victim);
    send_to_char("Ok.\n\r", ch);
}

void announce_goto(Char& ch, bool arriving) {
    const Char* own = get_original_char(ch);
    if (!own || own->act.has(PLR_WIZINVIS)) return;
    act("$n $t", ch, bamf_message(*own, arriving), {}, TO_ROOM);
}

// Every prototype of the areas in vnum order: the walk costs the records
// that exist, not the width of the vnum range.
template <typename Proto, typename Protos>
std::vector<const Proto*> protos_by_vnum(Protos Area::*list) {
    std::vector<const Proto*> all;
    for (const Area& area : area_list)
        for (const Proto& proto : area.*list) all.push_back(&proto);
    std::stable_sort(all.begin(), all.end(),
                     [](const Proto* a, const Proto* b) { return a->vnum < b->vnum; });
    return all;
}

template <typename Proto, typename Protos>
void find_prototypes(Char& ch, std::string_view argument, std::string_view empty_reply, Protos Area::*list) {
    const std::string name = trim_blanks(argument);
    if (name.empty()) {
        send_to_char(empty_reply, ch);
        return;
    }
    if (name.size() < 2) {
        send_to_char("That name is too short, try a longer one.\n\r", ch);
        return;
    }
    std::string listing;
    for (const Proto* proto : protos_by_vnum<Proto>(list))
        if (!str_cmp(name, "all") || is_name(name, proto->name))
            listing += format("&b[&r%5d&b] &g%s&n\n\r", proto->vnum, capitalize(proto->short_descr));
    send_to_char(listing.empty() ? std::string("Nothing like that in hell, earth, or heaven.\n\r") : listing,
                 ch);
}

}  // namespace

Room* find_location(Char& ch, std::string_view argument) {
    if (is_number(argument)) return get_room_index(atoi_sat(argument));
    if (Char* victim = get_char_world(ch, argument)) return victim->in_room;
    if (Obj* obj = get_obj_world(ch, argument)) return obj->in_room;
    return nullptr;
}

void do_transfer(Char& ch, std::string_view argument) {
    if (!authorized(get_original_char(ch), "transfer")) return;
    const auto [who, rest] = one_argument(argument);
    const auto [where, unused] = one_argument(rest);
    if (who.empty()) {
        send_to_char("Transfer whom (and where)?\n\r", ch);
        return;
    }
    Room* destination = ch.in_room;
    if (!where.empty()) {
        destination = find_location(ch, where);
        if (!destination) {
            send_to_char("No such location.\n\r", ch);
            return;
        }
        if (room_is_private(*destination)) {
            send_to_char("That room is private right now.\n\r", ch);
            return;
        }
    }
    if (!destination) return;

    // Each player is moved directly: going by name would find the wrong one.
    if (who == "all") {
        for (Descriptor& d : descriptor_list) {
            Char* victim = d.character;
            if (d.in_state(CON_LOGIN_STEP) || !victim || victim == &ch || !victim->in_room ||
                victim->deleted || !can_see(ch, *victim))
                continue;
            transfer_one(ch, *victim, *destination);
        }
        return;
    }
    Char* victim = get_char_world(ch, who);
    if (!victim) {
        send_to_char("They aren't here.\n\r", ch);
        return;
    }
    transfer_one(ch, *victim, *destination);
}

void do_at(Char& ch, std::string_view argument) {
    if (!authorized(get_original_char(ch), "at")) return;
    const auto [where, command] = one_argument(argument);
    if (where.empty() || trim_blanks(command).empty()) {
        send_to_char("At where what?\n\r", ch);
        return;
    }
    Room* location = find_location(ch, where);
    if (!location) {
        send_to_char("No such location.\n\r", ch);
        return;
    }
    if (room_is_private(*location)) {
        send_to_char("That room is private right now.\n\r", ch);
        return;
    }
    Room* original = ch.in_room;
    Ref<Obj> furniture;
    furniture = ch.on.get();
    char_from_room(ch);
    char_to_room(ch, *location);
    interpret(ch, command);

    // The command may have ended the caller, or the room it came from.
    if (ch.deleted) return;
    Room* back = original && get_room_index(original->vnum) == original ? original : nullptr;
    if (!back) back = get_room_index(fallback_room);
    if (!back) return;
    char_from_room(ch);
    char_to_room(ch, *back);
    if (back == original && furniture && !furniture->deleted && furniture->in_room == back)
        ch.on = furniture.get();
}

void do_goto(Char& ch, std::string_view argument) {
    if (!authorized(get_original_char(ch), "goto")) return;
    const auto [where, rest] = one_argument(argument);
    if (where.empty()) {
        send_to_char("Goto where?\n\r", ch);
        return;
    }
    Room* location = find_location(ch, where);
    if (!location) {
        send_to_char("No such location.\n\r", ch);
        return;
    }
    if (get_trust(ch) < 500 && !is_builder(ch, location->area)) {
        send_to_char("You can't go to that area.\n\r", ch);
        return;
    }
    if (room_is_private(*location)) {
        send_to_char("That room is private right now.\n\r", ch);
        return;
    }
    if (ch.fighting) stop_fighting(ch, true);
    if (ch.in_room) {
        announce_goto(ch, false);
        char_from_room(ch);
    }
    char_to_room(ch, *location);
    announce_goto(ch, true);
    look_after_move(ch);
}

void do_snoop(Char& ch, std::string_view argument) {
    if (!authorized(get_original_char(ch), "snoop")) return;
    if (!ch.desc) return;
    const auto [name, rest] = one_argument(argument);
    if (name.empty()) {
        send_to_char("Snoop whom?\n\r", ch);
        return;
    }
    Char* victim = get_char_world(ch, name);
    if (!victim) {
        send_to_char("They aren't here.\n\r", ch);
        return;
    }
    if (!victim->desc) {
        send_to_char("No descriptor to snoop.\n\r", ch);
        return;
    }
    if (victim == &ch) {
        send_to_char("Cancelling all snoops.\n\r", ch);
        for (Descriptor& d : descriptor_list)
            if (d.snoop_by == ch.desc) d.snoop_by = nullptr;
        return;
    }
    if (victim->desc->snoop_by) {
        send_to_char("Busy already.\n\r", ch);
        return;
    }
    if (get_trust(*victim) >= get_trust(ch)) {
        send_to_char("You failed.\n\r", ch);
        return;
    }
    for (Descriptor* d = ch.desc->snoop_by; d; d = d->snoop_by) {
        if (d->character == victim || d->original == victim) {
            send_to_char("No snoop loops.\n\r", ch);
            return;
        }
    }
    wiznet_send(&ch, CHAN_MISC, get_trust(ch), format("%s snooping %s.", ch.name, victim->name));
    victim->desc->snoop_by = ch.desc;
    send_to_char("Ok.\n\r", ch);
}

void do_switch(Char& ch, std::string_view argument) {
    if (!authorized(get_original_char(ch), "switch")) return;
    const auto [name, rest] = one_argument(argument);
    if (name.empty()) {
        send_to_char("Switch into whom?\n\r", ch);
        return;
    }
    if (!ch.desc) return;
    if (ch.desc->original) {
        send_to_char("You are already switched.\n\r", ch);
        return;
    }
    Char* victim = get_char_world(ch, name);
    if (!victim) {
        send_to_char("They aren't here.\n\r", ch);
        return;
    }
    if (victim == &ch) {
        send_to_char("Ok.\n\r", ch);
        return;
    }
    if (!victim->is_npc() && victim->pcdata && victim->pcdata->switched) {
        send_to_char("Not switched immortals, they might return.\n\r", ch);
        return;
    }
    if (victim->desc) {
        send_to_char("Character in use.\n\r", ch);
        return;
    }
    // A body brings its own grants and trust: only a lesser player may be entered.
    if (!victim->is_npc() && get_trust(*victim) >= get_trust(ch)) {
        send_to_char("You failed.\n\r", ch);
        return;
    }
    Descriptor& d = *ch.desc;
    if (ch.pcdata) ch.pcdata->switched = true;
    d.character = victim;
    d.original = &ch;
    victim->desc = &d;
    ch.desc = nullptr;
    wiznet_send(&ch, CHAN_MISC, get_trust(ch), format("%s switched to %s.", ch.name, victim->name));
    send_to_char("Ok.\n\r", *victim);
}

void do_return(Char& ch, std::string_view) {
    if (!ch.desc) return;
    Descriptor& d = *ch.desc;
    if (!d.original) {
        send_to_char("You aren't switched.\n\r", ch);
        return;
    }
    Char& body = *d.original;
    wiznet_send(&body, CHAN_MISC, get_trust(body), format("%s returned to their body.", ch.name));
    send_to_char("You return to your original body.\n\r", ch);
    if (body.pcdata) body.pcdata->switched = false;
    d.character = &body;
    d.original = nullptr;
    body.desc = &d;
    ch.desc = nullptr;
}

void do_users(Char& ch, std::string_view) {
    if (!authorized(get_original_char(ch), "users")) return;
    std::string list;
    int count = 0;
    for (Descriptor& d : descriptor_list) {
        const char* state = d.connected ? d.connected->name : "";
        if (!d.character) {
            list += format("[%3d : %-10.10s] *Anonymous*  : %s\n\r", d.socket(), state, d.host);
        } else if (can_see(ch, *d.character)) {
            list += format("[%3d : %-10.10s] %12s : %s\n\r", d.socket(), state, d.controller()->name, d.host);
        } else {
            continue;
        }
        ++count;
    }
    list += format("%d user%s\n\r", count, count == 1 ? "" : "s");
    send_to_char(list, ch);
}

void do_mfind(Char& ch, std::string_view argument) {
    if (!authorized(get_original_char(ch), "mfind")) return;
    find_prototypes<Mobile>(ch, argument, "Mfind whom?\n\r", &Area::mob_protos);
}

void do_ofind(Char& ch, std::string_view argument) {
    if (!authorized(get_original_char(ch), "ofind")) return;
    find_prototypes<Object>(ch, argument, "Ofind what?\n\r", &Area::obj_protos);
}
