/*
 * Moves immortals and others around the world, lets one connection watch or play another
 * character, and prints the records behind characters, objects and rooms. The commands check
 * authority against the player behind the body, except do_return, which must work from any
 * borrowed body. find_location turns a typed word into a room for the moving commands and for
 * rstat. Snooping and switching are held in the links between Char and Descriptor, and do_return
 * undoes exactly the links that do_switch makes. The stat commands gather their parts in one
 * TextBuffer and send it at the end.
 */
#include "building/admin/observation.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/colour.h"
#include "base/format.h"
#include "base/text.h"
#include "base/text_buffer.h"
#include "building/admin/authority.h"
#include "building/editors/item_values.h"
#include "building/editors/room_editor.h"
#include "commands/society/clans.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/records/area.h"
#include "world/records/char.h"
#include "world/records/clan.h"
#include "world/records/descriptor.h"
#include "world/records/mobile.h"
#include "world/records/object.h"
#include "world/records/religion.h"
#include "world/records/room.h"
#include "world/records/world.h"
#include "world/rules/affects.h"
#include "world/rules/carrying.h"
#include "world/rules/events.h"
#include "world/rules/finders.h"
#include "world/rules/lookups.h"
#include "world/rules/placement.h"
#include "world/rules/stats.h"
#include "world/rules/trust.h"
#include "world/rules/visibility.h"
#include "world/storage/mapping.h"
#include "world/tables/flag_lookup.h"
#include "world/tables/races.h"
#include "world/tables/skills.h"
#include "world/upcalls.h"
#include "world/vnums.h"

namespace {

// Where players go when the room they would return to is gone.

// The look that follows a move.
void look_after_move(Char& ch) { do_look(ch, "|illi|"); }

// Moves one character, with a message for the room it leaves and one for the room it enters. The
// order matters: the first act needs the victim still in the old room, the second needs it in the
// new one.
void transfer_one(Char& ch, Char& victim, Room& destination) {
    if (!victim.in_room) {
        send_to_char("They are in limbo.\n\r", ch);
        return;
    }
    // The fight ends before the move, so that it does not go on between two rooms.
    if (victim.fighting) stop_fighting(victim, true);
    act("$n disappears in a mushroom cloud.", victim, {}, {}, TO_ROOM);
    char_from_room(victim);
    char_to_room(victim, destination);
    act("$n arrives from a puff of smoke.", victim, {}, {}, TO_ROOM);
    // Somebody who transfers himself is not told so.
    if (&victim != &ch) act("$n has transferred you.", ch, {}, victim, TO_VICT);
    look_after_move(victim);
    send_to_char("Ok.\n\r", ch);
}

// do_goto calls this twice, before leaving and after arriving, as act speaks to the room the body
// is in at that moment. The message is the player's own, even from a borrowed body, and his
// PLR_WIZINVIS flag silences it.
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
    // The sort is stable, so prototypes that share a vnum stay in the order of their areas.
    std::stable_sort(all.begin(), all.end(),
                     [](const Proto* a, const Proto* b) { return a->vnum < b->vnum; });
    return all;
}

// Serves both mfind and ofind: the list argument is a pointer to the member of Area that holds the
// wanted prototypes. Names need at least two characters, and "all" lists every prototype.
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

// A number is taken as a room's vnum and nothing else; other words are tried as a character and
// then as an object. The first match ends the search, even when what was found is in no room, so
// callers have to expect null.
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
    // Without a second word the victim comes to the caller. The privacy test applies just to a
    // destination that was named.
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
    // Reached with null when a caller who is in no room names no destination.
    if (!destination) return;

    // Each player is moved directly: going by name would find the wrong one.
    if (who == "all") {
        // Going through the connections limits "all" to characters that somebody is playing. Those
        // still logging in, in no room, deleted or hidden from the caller are left out.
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

// Goes to the place, runs the command there as if typed on the spot, and returns. The room and the
// furniture are noted first, because the command may change both.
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
    // If the room that was left is gone, the caller ends in the immortals' room. If that is
    // missing as well, he stays where the command left him.
    if (!back) back = get_room_index(vnum::immortal_room);
    if (!back) return;
    char_from_room(ch);
    char_to_room(ch, *back);
    // He is seated again only in the room he started from, and only on furniture that still exists
    // and lies there.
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
    // From trust 500 upwards every area is open. At 499 and below, is_builder has to agree for the
    // area of the room.
    if (get_trust(ch) < 500 && !is_builder(ch, location->area)) {
        send_to_char("You can't go to that area.\n\r", ch);
        return;
    }
    if (room_is_private(*location)) {
        send_to_char("That room is private right now.\n\r", ch);
        return;
    }
    if (ch.fighting) stop_fighting(ch, true);
    // A caller in no room has nothing to leave and nobody to take leave of, so this command also
    // brings him back from there.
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
        // Snooping oneself is the way to stop: every connection watched by this one is let go.
        for (Descriptor& d : descriptor_list)
            if (d.snoop_by == ch.desc) d.snoop_by = nullptr;
        return;
    }
    // A connection has room for one watcher, so a second would push out the first without a word.
    if (victim->desc->snoop_by) {
        send_to_char("Busy already.\n\r", ch);
        return;
    }
    if (get_trust(*victim) >= get_trust(ch)) {
        send_to_char("You failed.\n\r", ch);
        return;
    }
    // Follows the chain of those who watch the caller. If A snoops B and B then tries to snoop A,
    // the first step finds A and refuses, since otherwise their output would go round in a circle.
    // The original is compared too, so a watcher who is switched is still recognized.
    for (Descriptor* d = ch.desc->snoop_by; d; d = d->snoop_by) {
        if (d->character == victim || d->original == victim) {
            send_to_char("No snoop loops.\n\r", ch);
            return;
        }
    }
    wiznet_send(&ch, CHAN_MISC, get_trust(ch), format("%s snooping %s.", ch.name, victim->name));
    // The link is kept on the watched side: the victim's connection points to the watcher's.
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
    // Switching goes one step deep, because a connection has a single place to remember the
    // original body.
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
    // An immortal who is switched elsewhere leaves a body without a connection, which would look
    // free. The flag guards it, as do_return will give the connection back to that body.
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
    // Kept as a reference because ch.desc is set to null a few lines further on.
    Descriptor& d = *ch.desc;
    if (ch.pcdata) ch.pcdata->switched = true;
    // Afterwards the connection's character is the victim and its original is the caller, and the
    // victim alone points back to the connection. do_return and get_original_char rely on this.
    d.character = victim;
    d.original = &ch;
    victim->desc = &d;
    ch.desc = nullptr;
    wiznet_send(&ch, CHAN_MISC, get_trust(ch), format("%s switched to %s.", ch.name, victim->name));
    // Sent to the victim, since the caller's old body no longer has a connection to show it on.
    send_to_char("Ok.\n\r", *victim);
}

// Typed from within the borrowed body, so it asks for no grant: the body may well have none. An
// empty original means that nobody is switched here.
void do_return(Char& ch, std::string_view) {
    if (!ch.desc) return;
    Descriptor& d = *ch.desc;
    if (!d.original) {
        send_to_char("You aren't switched.\n\r", ch);
        return;
    }
    Char& body = *d.original;
    wiznet_send(&body, CHAN_MISC, get_trust(body), format("%s returned to their body.", ch.name));
    // Sent while the borrowed body still holds the connection; after the lines below it would no
    // longer reach the player.
    send_to_char("You return to your original body.\n\r", ch);
    if (body.pcdata) body.pcdata->switched = false;
    d.character = &body;
    // With original empty again, the player may switch once more.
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
        // A connection without a character yet is listed as anonymous. One whose character is
        // hidden from the viewer is left out of the count as well, so the total does not give it
        // away.
        if (!d.character) {
            list += format("[%3d : %-10.10s] *Anonymous*  : %s\n\r", d.socket(), state, d.host);
        } else if (can_see(ch, *d.character)) {
            // Visibility was asked of the body being played, while the name shown is that of the
            // one who controls it.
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

namespace {

constexpr std::string_view stat_separator =
    "&B-------------------------------------------------------------------------------&n\n\r";
constexpr std::string_view nowhere_at_all = "Nothing like that in hell, earth, or heaven.\n\r";

// The listings of mwhere and owhere stop at these counts.
constexpr int most_mobiles_found = 100;
constexpr int most_objects_found = 100;

// The game runs four pulses to the second, and fractions are dropped: 10 pulses give 2 seconds.
// Without such an event the answer is -1, so it can be told apart from an event that is due now.
int seconds_until(const Obj& obj, int type) {
    const int pulses = get_event_time(obj.events, type);
    return pulses < 0 ? -1 : pulses / 4;
}

// The three places are printed side by side, with "(none)" or vnum 0 for those that do not apply.
void ostat_places(const Obj& obj, TextBuffer& out) {
    out.printf("&gCarried By: &y%-10.10s&g In Room &b[&r%5d&b]&g In Object: &g%s&n\n\r",
               obj.carried_by ? obj.carried_by->name.view() : std::string_view("(none)"),
               obj.in_room ? obj.in_room->vnum : 0,
               obj.in_obj ? obj.in_obj->short_descr.view() : std::string_view("(none)"));
}

// The line is left out when neither the object nor its prototype has extra descriptions.
void ostat_keywords(const Obj& obj, TextBuffer& out) {
    const bool own = !obj.extra_descr.empty();
    const bool proto = obj.obj_index && !obj.obj_index->extra_descr.empty();
    if (!own && !proto) return;
    std::string words;
    const auto add = [&words](const ExDescList& list) {
        bool first = true;
        for (const ExDesc& ed : list) {
            if (!first) words += " ";
            words += ed.keyword.view();
            first = false;
        }
    };
    add(obj.extra_descr);
    if (obj.obj_index) add(obj.obj_index->extra_descr);
    out.printf("&gExtra description keywords: &c'%s'&g.&n\n\r", words);
}

// The values mstat prints in front of the current ones, so that the effect of spells and equipment
// can be read off as the difference.
struct BaseStats {
    std::array<int, 5> attributes;  // strength, intelligence, wisdom, dexterity, constitution
    std::array<int, sphere_count> spheres;
};

// What a character is before affects: a player's own values, a mobile's race.
BaseStats base_stats(const Char& ch) {
    // The test is on pcdata and not on is_npc, since pcdata is what gets read.
    if (ch.pcdata) {
        const PcData& pc = *ch.pcdata;
        return {{pc.strength, pc.intelligence, pc.wisdom, pc.dexterity, pc.constitution}, pc.magic};
    }
    const RaceInfo& race = race_info(ch.race);
    // A race holds differences from an average of 15: a strength modifier of 2 shows as 17, and
    // one of -1 as 14.
    BaseStats base{{race.stat_mod.strength + 15, race.stat_mod.intelligence + 15, race.stat_mod.wisdom + 15,
                    race.stat_mod.dexterity + 15, race.stat_mod.constitution + 15},
                   {}};
    // Spheres have their own offset of 2, so a mana_gain of 1 is shown as 3.
    for (int sphere = 0; sphere < sphere_count; ++sphere) base.spheres[sphere] = race.mana_gain[sphere] + 2;
    return base;
}

void mstat_head(const Char& victim, TextBuffer& out) {
    const RaceInfo& race = race_info(victim.race);
    // The extra "n" turns "a" into "an" before a race that begins with a vowel. A negative
    // class_index stands for no class, and the class table is not read for it.
    out.printf("&b[&w%6.6d&b]&g &g%s: &c%s&g, &ma%s %s %s&n\n\r", victim.id,
               victim.is_npc() ? "Mobile" : "Player", victim.name, is_vowel(race.name[0]) ? "n" : "",
               race.name, victim.class_index < 0 ? "Mob" : class_info(victim.class_index).name);
    out.printf("&gShort descr:     &w%s&n\n\r",
               victim.short_descr.empty() ? std::string_view("(none)") : victim.short_descr.view());
    out.printf("&gLong descr:      &w%s&n",
               victim.long_descr.empty() ? std::string_view("(none)\n\r") : victim.long_descr.view());
    // A player has no prototype, so he is shown with vnum 0 and a number of 1.
    const bool mobile = victim.is_npc() && victim.mob_index;
    out.printf("&gVnum: &b[&r%10d&b]&g   Number: &c%5d&g   Room:  &b[&r%4d&b]&n\n\r",
               mobile ? victim.mob_index->vnum : 0, mobile ? victim.mob_index->count : 1,
               victim.in_room ? victim.in_room->vnum : 0);
    // Experience to the next level is kept in hundredths: 1234 prints as 12.34. The abs keeps a
    // second minus sign out of the fraction, so -250 prints as -2.50.
    out.printf("&gLevel: &c%5d&g(&c%4d&g)   Tnl: &c%4d.%2.2d&g/&c%4d&n\n\r", victim.level, victim.sublevel,
               victim.tnl / 100, std::abs(victim.tnl % 100), exp_per_level(victim) / 100);
    out.printf("&gAge:    &c%3d&g          Played: &c%-7d&g Timer:    &c%d&n\n\r", get_age(victim),
               victim.played, victim.pcdata ? victim.pcdata->idle_timer : -1);
}

// Prints the base value first and the current one in brackets after it. Each line pairs an
// attribute on the left with unrelated figures on the right.
void mstat_body(const Char& victim, TextBuffer& out) {
    const BaseStats base = base_stats(victim);
    const RaceInfo& race = race_info(victim.race);
    // Mana is kept by sphere, so the figures for the whole are sums over the spheres. They are
    // used twice, beside intelligence and in the total line at the end.
    const int mana = total_of_five(victim.mana);
    const int maxmana = total_of_five(victim.maxmana);
    out.add(stat_separator);
    out.printf("&bStr: &c%7d&b(&c%4d&b)&g   Hitroll: &c%4d&g   Hits:     &c%d&b/&c%d&n\n\r",
               base.attributes[0], get_curr_str(victim), get_hitroll(victim), victim.hp, victim.maxhp);
    out.printf("&bInt: &c%7d&b(&c%4d&b)&g   Damroll: &c%4d&g   Mana:     &c%d&b/&c%d&n\n\r",
               base.attributes[1], get_curr_int(victim), get_damroll(victim), mana, maxmana);
    out.printf("&bWis: &c%7d&b(&c%4d&b)&g   Speed: &c%6d&g   Move:     &c%d&b/&c%d&n\n\r", base.attributes[2],
               get_curr_wis(victim), get_speed(victim), victim.move, victim.maxmove);
    out.printf("&bDex: &c%7d&b(&c%4d&b)&g   AC: &c%9d&g   Wimpy:    &c%d&n\n\r", base.attributes[3],
               get_curr_dex(victim), get_ac(victim), victim.wimpy);
    out.printf("&bCon: &c%7d&b(&c%4d&b)&g   Save: &c%7d&g   Gold:     &y%d&r/&y%d&n\n\r", base.attributes[4],
               get_curr_con(victim), get_magic_resistance(victim), victim.gold,
               victim.pcdata ? victim.pcdata->bank : 0);
    out.printf("&rResil: &y%5d&r(&y%4d&r)&g   &gAlign: &c%6d&g   Pracs:    &c%d&n\n\r", race.resilience,
               get_resilience(victim), victim.align, victim.practice);

    // Each sphere fills the left half of a line and leaves it open. The switch then ends the line
    // with one more fact about the character, so each case has to print the line break.
    for (int sphere = 0; sphere < sphere_count; ++sphere) {
        out.printf("%s%-8s %3d(%4d) %9d/%5d", sphere_colours[sphere], sphere_names[sphere],
                   base.spheres[sphere], get_magic(victim, sphere), victim.mana[sphere],
                   victim.maxmana[sphere]);
        switch (sphere) {
            case 0:
                out.printf("&g   Carried:  &c%-3d&b/&c%d&n\n\r", victim.carry_number, can_carry_n(victim));
                break;
            case 1:
                out.printf("&g   Weight:   &c%-3d&b/&c%d&n\n\r", victim.carry_weight, can_carry_w(victim));
                break;
            case 2: out.printf("&g   Position: &c%d&n\n\r", static_cast<int>(victim.position)); break;
            case 3: out.printf("&g   Sex:      &c%s&n\n\r", flag_string(sex_table, victim.sex)); break;
            default: out.printf("&r   Size: &y%4d&r(&y%4d&r)&n\n\r", race.size, get_size(victim)); break;
        }
    }
    // Body temperature is stored as a difference from 37 degrees, so a stored 0 is shown as 37 for
    // the race and for the current value alike.
    out.printf("&gTotal   ----(----) %9d/%5d&r   Temp: &y%4d&r(&y%4d&r)&n\n\r", mana, maxmana,
               race.body_temp + 37, get_body_temperature(victim) + 37);
    // These are kept in tenths and rounded to the nearest whole: 474 is shown as 47 and 475 as 48.
    // Mobiles have none of the three, so the line is left out for them.
    if (victim.pcdata)
        out.printf("&mFull:  &c%6d&m        Thirst: &c%5d&m   Drunk:   &c%d&n\n\r",
                   (victim.pcdata->full + 5) / 10, (victim.pcdata->thirst + 5) / 10,
                   (victim.pcdata->drunk + 5) / 10);
}

void mstat_company(const Char& victim, TextBuffer& out) {
    out.add(stat_separator);
    // The relations are gathered first, so that a character with none of them gets no empty line.
    std::string line;
    if (victim.on) line += format("&rOn: &y%s", victim.on->short_descr);
    if (victim.fighting) line += format("&rFighting: &y%s ", victim.fighting->name);
    if (victim.leader) line += format("&rLeader: &y%s ", victim.leader->name);
    if (victim.master) line += format("&rMaster: &y%s", victim.master->name);
    if (victim.hunting) line += format("&rHunting: &y%s", victim.hunting->name);
    if (victim.fearing) line += format("&rFearing: &y%s", victim.fearing->name);
    if (!line.empty()) out.printf("%s&n\n\r", line);
    // pcdata and clan are read here without a test of their own, so is_clan_member has to hold
    // true only for characters that have both.
    if (is_clan_member(victim))
        out.printf("&rClan: &y%s &rRank: &y%s&n\n\r", victim.pcdata->clan->name,
                   clan_rank_name(victim.pcdata->clanrank, victim.pcdata->clan->type));
    if (victim.pcdata && victim.pcdata->religion)
        out.printf("&bReligion: &c%s&n\n\r", victim.pcdata->religion->name);
}

void mstat_flags(const Char& victim, TextBuffer& out) {
    // The labels below are padded to 15 columns and the bracket takes the next, which makes up the
    // 16 given to wrap_text beside the line width of 79.
    const auto wrapped = [&out](const std::string& line) { out.add(wrap_text(line, 79, 16)); };
    // The act field is read through a different table for mobiles and for players, as the same
    // flags field means different things for the two.
    wrapped(format("&gAct:           &b[&c%s&b]&n\n\r", victim.is_npc()
                                                            ? flag_string(act_flags, victim.act.npc())
                                                            : flag_string(pcact_flags, victim.act.player())));
    if (victim.is_npc() && victim.spec_fun)
        wrapped(format("&gSpec:          &b[&c%s&b]&n\n\r", spec_name(victim.spec_fun)));
    wrapped(format("&gBody Parts:    &b[&c%s&b]&n\n\r", flag_string(limbs_flags, victim.parts)));
    wrapped(format("&gAffected Bits: &b[&c%s&b]&n\n\r", flag_string(affect_flags, victim.affected_by)));
    for (const Affect& af : victim.affected) {
        if (af.deleted) continue;
        // Affects of skills marked SKF_ENCHANT are not listed. The range test protects the table
        // lookup, and an affect whose type lies outside the range is still shown.
        if (af.type > 0 && af.type < MAX_SKILL && skill_table[af.type].flags.has(SKF_ENCHANT)) continue;
        out.add(affect_describe(af, true, true));
    }
}

// Two skills to a line, each with what it costs the player and how well he knows it.
void sstat_skills(const Char& victim, TextBuffer& out) {
    // True while a line holds one skill and waits for its second. Three known skills give one full
    // line and one half line, which the last statement closes.
    bool open_pair = false;
    // Numbering starts at 1, and the first entry without a name marks the end of the filled part
    // of the table.
    for (int sn = 1; sn < MAX_SKILL && !skill_table[sn].name.empty(); ++sn) {
        const int learned = victim.pcdata->skill[sn];
        if (learned <= 0) continue;
        // The bar goes in only once a second of the pair is known to follow.
        if (open_pair) out.add(" &n| ");
        out.printf("&g%-28.28s &y%4d %3d%%", skill_table[sn].name, skill_cost_total(victim, sn), learned);
        if (open_pair) out.add("&n\n\r");
        open_pair = !open_pair;
    }
    if (open_pair) out.add("&n\n\r");
}

// Reads the room without a test, so callers have to pass mobiles that are in one, as do_mwhere
// does.
void list_mobile(TextBuffer& out, const Char& mob) {
    out.printf("&b[&r%5d&b] &g%s &b[&r%5d&b] &y%s&n\n\r", mob.mob_index ? mob.mob_index->vnum : 0,
               colour_pad(mob.short_descr, 28), mob.in_room->vnum, mob.in_room->name);
}

// One object of an owhere listing; false when its carrier is hidden from the viewer.
bool list_object(Char& ch, TextBuffer& out, Obj& obj, int number) {
    // Looks through the containers to the outermost object, so a ring in a bag that a player
    // carries is reported as carried by that player.
    const Obj& outer = outermost(obj);
    if (Char* carrier = outer.carried_by) {
        if (!can_see(ch, *carrier)) return false;
        out.printf("&b[&r%2d&b] &g%s&n&w carried by &g%s&n&w at &b[&r%4d&b]&n&w.&n\n\r", number,
                   obj.short_descr,
                   carrier->short_descr.empty() ? carrier->name.view() : carrier->short_descr.view(),
                   carrier->in_room ? carrier->in_room->vnum : 0);
        return true;
    }
    // Nobody carries the outermost object, so its room is given. If it lies in no room either, the
    // line says "somewhere" with vnum 0.
    out.printf("&b[&r%2d&b] &g%s&n&w in &g%s&n&w at &b[&r%4d&b]&n&w.&n\n\r", number, obj.short_descr,
               outer.in_room ? outer.in_room->name.view() : std::string_view("somewhere"),
               outer.in_room ? outer.in_room->vnum : 0);
    return true;
}

}  // namespace

void do_ostat(Char& ch, std::string_view argument) {
    if (!authorized(get_original_char(ch), "ostat")) return;
    const std::string name = Args{argument}.word_as_typed();
    if (name.empty()) return send_to_char("Ostat what?\n\r", ch);
    Obj* found = get_obj_world(ch, name);
    if (!found) return send_to_char(nowhere_at_all, ch);
    const Obj& obj = *found;

    TextBuffer out(4096);
    std::string heading = format(
        "&b[&w%6.6d&b]&g Name: &w%s&g.&n\n\r"
        "&gShort description:&w %s&n&g.&n\n\r&gLong description: &w%s&n\n\r",
        obj.unique_key, obj.name, obj.short_descr, obj.long_descr);
    // Applied to the heading alone, so that a &x inside the object's own texts goes on in white
    // there. The lines added afterwards are not touched.
    replace_all(heading, "&x", "&w");
    out.add(heading);
    if (!obj.action_desc.empty()) out.printf("&gAction description:&n %s", obj.action_desc);
    out.add(stat_separator);
    out.printf("&gVnum:          &b[&r%5d&b]&g Level:   &c%6d&g Cost: &y%s&n\n\r",
               obj.obj_index ? obj.obj_index->vnum : 0, obj.level, format_big_number(obj.cost));
    // The two timers are in seconds, for the decay event and the evt_imp_grab event, and show -1
    // where there is none. The two weights are the object's own field and the result of
    // get_obj_weight.
    out.printf("&gType: &c%-16s&g Timer: &c%4d&b:&c%3d&g Weight: &c%d&g/&c%d&n\n\r",
               flag_string(item_type_table, obj.item_type), seconds_until(obj, evt_obj_decay),
               seconds_until(obj, evt_imp_grab), obj.weight, get_obj_weight(obj));
    ostat_places(obj, out);
    // Condition is kept in tenths of a percent: 875 prints as 87.5%.
    out.printf("&gCondition: &c%8d.%1.1d%%&g &gMaterial:  &c%s&n\n\r", obj.condition / 10,
               std::abs(obj.condition % 10),
               flag_string(materials_table, obj.obj_index ? obj.obj_index->material : 0));
    out.printf("&gWear Loc: &c%12s", flag_string(wear_loc_table, obj.wear_loc));
    out.printf("&g Wear Flags: &c%s&n\n\r", flag_string(wear_flags, obj.wear_flags));
    out.printf("&gExtra Flags: &c%s&n\n\r", flag_string(extra_flags, obj.extra_flags));
    ostat_keywords(obj, out);
    // The four bare numbers come first, then the same values as show_obj_values explains them for
    // this type of object.
    out.printf("&gValues: &c%d %d %d %d&n\n\r", obj.value[0], obj.value[1], obj.value[2], obj.value[3]);
    show_obj_values(obj.item_type, obj.value, out);
    out.add(stat_separator);
    // The object's own affects are listed before those of its prototype, with nothing between them
    // to mark the change.
    for (const Affect& af : obj.affected) out.add(affect_describe(af, true, true));
    if (obj.obj_index)
        for (const Affect& af : obj.obj_index->affected) out.add(affect_describe(af, true, true));
    send_to_char(out.text(), ch);
}

void do_sstat(Char& ch, std::string_view argument) {
    if (!authorized(get_original_char(ch), "sstat")) return;
    const std::string name = Args{argument}.word_as_typed();
    if (name.empty()) return send_to_char("Sstat whom\n\r?", ch);
    Char* victim = get_char_world(ch, name);
    if (!victim) return send_to_char("That person isn't logged on.\n\r", ch);
    // sstat_skills reads pcdata without a test, so everybody who has none is turned away here.
    if (victim->is_npc() || !victim->pcdata) return send_to_char("Not on NPC's.\n\r", ch);

    TextBuffer out(4096);
    out.add("&cSkill/Spell Name\t     Cost  %   | ...\n\r");
    out.add(stat_separator);
    sstat_skills(*victim, out);
    out.add(stat_separator);
    out.printf("&g%s has &c%d&g practice sessions left.&n\n\r", victim->name, victim->practice);
    send_to_char(out.text(), ch);
}

void do_mstat(Char& ch, std::string_view argument) {
    if (!authorized(get_original_char(ch), "mstat")) return;
    const std::string name = Args{argument}.word_as_typed();
    if (name.empty()) return send_to_char("Mstat whom?\n\r", ch);
    Char* victim = get_char_world(ch, name);
    if (!victim) return send_to_char("They aren't here.\n\r", ch);

    // The four parts write into one buffer in the order they appear on the screen, and the whole
    // is sent at once.
    TextBuffer out(4096);
    mstat_head(*victim, out);
    mstat_body(*victim, out);
    mstat_company(*victim, out);
    mstat_flags(*victim, out);
    send_to_char(out.text(), ch);
}

void do_mwhere(Char& ch, std::string_view argument) {
    if (!authorized(get_original_char(ch), "mwhere")) return;
    const std::string typed = Args{argument}.word_as_typed();
    if (typed.empty()) return send_to_char("Mwhere whom?\n\r", ch);
    if (typed.size() <= 2) return send_to_char("That name is too short, try a longer one.\n\r", ch);
    // A leading number gives the first match to list: "3.guard" passes over two guards and shows
    // the third and those after it.
    const auto [first, name] = number_argument(typed);

    TextBuffer out(4096);
    int matches = 0;
    bool listed = false;
    for (const Char& mob : char_list) {
        if (!mob.is_npc() || !mob.in_room || !char_match_name(mob, name)) continue;
        // The 101st match ends the search before it is listed, so at most 100 lines appear.
        // Mobiles in no room are not counted, and list_mobile depends on that.
        if (++matches > most_mobiles_found) break;
        if (matches < first) continue;
        list_mobile(out, mob);
        listed = true;
    }
    if (!listed) return act("You didn't find any $T.", ch, {}, typed, TO_CHAR);
    // The count includes matches passed over because of a leading number: with five guards,
    // "3.guard" lists three lines and reports 5. A report of 101 means that the search was cut
    // short.
    out.printf("%d mobiles found.\n\r", std::min(matches, most_mobiles_found + 1));
    send_to_char(out.text(), ch);
}

void do_owhere(Char& ch, std::string_view argument) {
    if (!authorized(get_original_char(ch), "owhere")) return;
    const std::string typed = Args{argument}.word_as_typed();
    if (typed.empty()) return send_to_char("Syntax:\towhere <object>.\n\r", ch);
    const auto [first, name] = number_argument(typed);

    TextBuffer out(4096);
    int matches = 0;
    bool listed = false;
    for (Obj& obj : obj_list) {
        if (!can_see_obj(ch, obj) || !obj_match_name(obj, name)) continue;
        // The number is counted up even when the object is then not shown, because it comes before
        // the wanted one or its carrier is hidden. The numbers in the listing can therefore have
        // gaps.
        if (++matches < first || !list_object(ch, out, obj, matches)) continue;
        listed = true;
        if (matches >= most_objects_found) break;
    }
    // A search whose matches were all hidden gets the same answer as one without matches, so the
    // viewer cannot tell the two apart.
    send_to_char(listed ? std::string_view(out.text()) : nowhere_at_all, ch);
}

void do_rstat(Char& ch, std::string_view argument) {
    if (!authorized(get_original_char(ch), "rstat")) return;
    const std::string where = Args{argument}.word_as_typed();
    Room* location = where.empty() ? ch.in_room : find_location(ch, where);
    if (!location) return send_to_char("No such location.\n\r", ch);
    // The room the caller stands in may be shown even when it is private, since he is already
    // there.
    if (location != ch.in_room && room_is_private(*location))
        return send_to_char("That room is private right now.\n\r", ch);
    redit_show_room(ch, *location);
}
