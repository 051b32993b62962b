// The travel spells, and the random room that teleports, shifts and the
// immortals' battles send characters to.
#include "combat/spells/travel.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/arith.h"
#include "base/format.h"
#include "base/log.h"
#include "base/random.h"
#include "base/text.h"
#include "combat/fight/wounds.h"
#include "combat/magic/casting.h"
#include "combat/magic/spell_call.h"
#include "combat/spells/protective.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/records/area.h"
#include "world/records/char.h"
#include "world/records/object.h"
#include "world/records/plane.h"
#include "world/records/room.h"
#include "world/records/world.h"
#include "world/rules/affects.h"
#include "world/rules/carrying.h"
#include "world/rules/events.h"
#include "world/rules/experience.h"
#include "world/rules/finders.h"
#include "world/rules/instances.h"
#include "world/rules/lookups.h"
#include "world/rules/placement.h"
#include "world/rules/trust.h"
#include "world/rules/visibility.h"
#include "world/tables/directions.h"
#include "world/upcalls.h"
#include "world/vnums.h"

namespace {

// A null room on either side gives false, so a test that demands the same plane also turns away a
// character who stands in no room.
bool same_plane(const Room* a, const Room* b) { return a && b && room_plane(a) == room_plane(b); }

// A room without an area counts as not hidden, and low_level gives it 0.
bool hidden(const Room& room) { return room.area && room.area->flags.has(AREA_HIDDEN); }

int low_level(const Room& room) { return room.area ? room.area->low_level : 0; }

// Whether a caster of that level may open a way to the room.
bool reachable(const Room& room, int level) {
    // The margin is 50 levels: a level 30 caster reaches areas whose low level is at most 80.
    return !room_is_private(room) && !room.flags.has(ROOM_NO_PORTAL) && !hidden(room) &&
           low_level(room) <= level + 50;
}

// Callers send the departure message before this and the arrival message after it, because act
// with TO_ROOM goes to the room the character is in at that moment.
void arrive(Char& ch, Room& room) {
    char_from_room(ch);
    char_to_room(ch, room);
    do_look(ch, "|illi|");
}

std::string first_word(std::string_view text) { return one_argument(text).first; }

// The spells that aim at a far character take the name from the global target_name, not from their
// SpellTarget argument. An empty name gives null without a search, so callers need only one null
// check.
Char* world_target(Char& caster) {
    const std::string name = first_word(target_name);
    return name.empty() ? nullptr : get_char_world(caster, name);
}

// A uniform pick among the rooms of the plane within the vnums that pass the
// test; none when no room passes.
template <typename Fits>
Room* random_room_on(const Plane* plane, int low_vnum, int high_vnum, Fits fits) {
    // Candidates are gathered first and drawn once, which gives each room the same chance whatever
    // the size of its area. Three fitting rooms lead to number_range(0, 2).
    std::vector<Room*> fitting;
    for (Area& area : area_list) {
        if (area.plane != plane) continue;
        for (Room& room : area.rooms)
            if (room.vnum >= low_vnum && room.vnum <= high_vnum && fits(room)) fitting.push_back(&room);
    }
    // Without this return an empty list would ask for a number between 0 and -1 and index into
    // nothing.
    if (fitting.empty()) return nullptr;
    return fitting[static_cast<std::size_t>(number_range(0, static_cast<int>(fitting.size()) - 1))];
}

// This looks at flags and never at level. Callers that want a level limit add low_level to their
// own test, as spell_teleport does.
bool open_to_jumps(const Room& room) {
    return !room.flags.has(ROOM_PRIVATE) && !room.flags.has(ROOM_SOLITARY) &&
           !room.flags.has(ROOM_NO_PORTAL) && !hidden(room);
}

// No level limit applies here, so a shift can end in an area far above the caster's level.
Room* random_room_of_plane(const Plane* plane) {
    return random_room_on(plane, 0, 65535, [](const Room& room) { return open_to_jumps(room); });
}

// The prototype of a gateway; a missing one is logged and the spell fizzles.
Object* gateway_proto(Char& caster, int vnum) {
    // On null the caster has already been told, so callers just return.
    Object* proto = get_obj_index(vnum);
    if (proto) return proto;
    bug("Travel spell: no gateway prototype %d.", vnum);
    send_to_char("Your spell fizzles.\n\r", caster);
    return nullptr;
}

// Makes one side only. A way that works in both directions takes two calls with the rooms swapped,
// as in spell_nexus and spell_dimension_door. The fill text goes into both descriptions and names
// what lies beyond.
Obj& open_gateway(Object& proto, int level, Room& where, const Room& destination, int ticks,
                  std::string_view fill) {
    Obj& gate = create_object(&proto, level);
    gate.short_descr = fill_name(gate.short_descr.view(), fill);
    gate.long_descr = fill_name(gate.long_descr.view(), fill);
    // The destination is stored as a vnum, not as a pointer to the room.
    gate.value[0] = destination.vnum;
    set_timer_ticks(gate, ticks);
    obj_to_room(gate, &where);
    // This follows obj_to_room so that a grab event added while placing the gate would be removed
    // as well. spell_resurrect keeps the same order for corpses.
    strip_events(gate.events, evt_imp_grab);
    return gate;
}

// The first visible area of the named plane; tells the caster when there is
// none or the caster already stands on it.
Plane* shift_plane(Char& caster) {
    // The whole of target_name is looked up, not just its first word. The area found below only
    // proves that the plane has a visible part; what is returned is the plane.
    Plane* plane = plane_lookup(target_name);
    const Area* found = nullptr;
    if (plane)
        for (const Area& area : area_list)
            if (area.plane == plane && !area.flags.has(AREA_HIDDEN)) {
                found = &area;
                break;
            }
    // An unknown name and a plane with nothing but hidden areas get the same answer, so the
    // message doesn't reveal that a hidden plane exists.
    if (!found) {
        send_to_char("That isn't a plane you can shift to.\n\r", caster);
        return nullptr;
    }
    // caster.in_room must be set here; both callers return early when it is null.
    if (plane == room_plane(caster.in_room)) {
        send_to_char("No need to worry, you're allready there.\n\r", caster);
        return nullptr;
    }
    return plane;
}

// A plane that passed shift_plane can still yield null, since its visible areas may hold no room
// that is open to jumps.
Room* warp_destination(Char& caster, const Plane& plane) {
    Room* to = random_room_of_plane(&plane);
    if (!to) send_to_char("The warp twists then springs back into place.\n\r", caster);
    return to;
}

// str_cmp gives zero for equal strings, hence the negation. For a player called Bob the object's
// name has to be "corpse Bob".
bool is_corpse_of(const Obj& obj, std::string_view name) {
    return !obj.deleted && obj.item_type == ITEM_PC_CORPSE && !str_cmp(obj.name, format("corpse %s", name));
}

// A closed door alone doesn't stop shadows; it must also carry EX_NOSHADOW. That flag on an open
// door has no effect here.
bool passable_for_shadows(const Exit* exit) {
    return exit && exit->to_room && !(exit->exit_info.has(EX_CLOSED) && exit->exit_info.has(EX_NOSHADOW));
}

// Where the shadows carry the caster along the path; a bright room ends the
// walk early and is told.
Room* shadow_walk(Char& caster, std::string_view path, int level) {
    // The caster isn't moved: this only works out the end of the walk, so spell_shadow_door can
    // call it again with a shorter path. The result is never null while the caster is in a room.
    Room* at = caster.in_room;
    for (char letter : path) {
        // Each letter must already be known as a direction, because a negative result cast to
        // size_t would index far outside the exits. spell_shadow_door checks the whole path first.
        const Exit* exit = at->exits[static_cast<std::size_t>(direction_by_letter(letter))];
        // A blocked exit ends the walk without a message, in the last room reached.
        if (!passable_for_shadows(exit)) break;
        at = exit->to_room;
        // Light is tested after the step, so the bright room itself becomes the end, and the
        // starting room is never tested. At level 100 the limit is 100 / 10 + 30 = 40, and a light
        // of 41 stops the walk.
        if (room_light(*at) > level / 10 + 30) {
            send_to_char("The shadows run out and you are revealed.\n\r", caster);
            break;
        }
    }
    return at;
}

}  // namespace

// Moves silently, with no message and no look, so the caller has to supply both. Rooms with vnums
// below 100 are never picked, and areas may start at most 5 levels above the character's trust.
void char_to_random_room(Char& ch) {
    if (!ch.in_room) return;
    const int trust = get_trust(ch);
    Room* to = random_room_on(room_plane(ch.in_room), 100, 65536, [trust](const Room& room) {
        return open_to_jumps(room) && low_level(room) <= trust + 5;
    });
    // With no fitting room the character stays where he is.
    if (!to) return;
    char_from_room(ch);
    char_to_room(ch, *to);
}

void spell_astral(int, int, Char& caster, SpellTarget) {
    if (target_name.empty()) return send_to_char("Where did you want to go?\n\r", caster);
    Char* victim = world_target(caster);
    if (!victim || victim->is_npc()) return send_to_char("That character can't be found.\n\r", caster);
    Room* to = victim->in_room;
    // The null test must come first, since the later ones read the room. There is no level limit
    // here, unlike in spell_transport.
    if (!to || to->flags.has(ROOM_SAFE) || room_is_private(*to) || to->flags.has(ROOM_NO_PORTAL) ||
        !same_plane(to, caster.in_room) || closed_to(caster, *to))
        return send_to_char("Your spell fizzles.\n\r", caster);
    send_to_char("You step through the astral plane.\n\r", caster);
    act("$n steps into the astral plane, disappearing totally.", caster, {}, {}, TO_ROOM);
    arrive(caster, *to);
    act("You shiver as $n steps from the astral plane.", caster, {}, {}, TO_ROOM);
}

void spell_transport(int, int level, Char& caster, SpellTarget) {
    if (target_name.empty()) return send_to_char("Where did you want to go?\n\r", caster);
    Char* victim = world_target(caster);
    Room* to = victim ? victim->in_room : nullptr;
    // The plane test is the reverse of spell_astral's: this spell is refused when both rooms share
    // a plane. Its target may also be an NPC.
    if (!to || !reachable(*to, level) || same_plane(to, caster.in_room) || closed_to(caster, *to))
        return send_to_char("Your spell fizzles.\n\r", caster);
    send_to_char("You step sideways through a small crack in reality.\n\r", caster);
    act("$n steps through a small fracture in reality.", caster, {}, {}, TO_ROOM);
    arrive(caster, *to);
    act("Your skull implodes silently and $n appears.", caster, {}, {}, TO_ROOM);
}

namespace {

// The room a portal or nexus may open to, or none.
Room* gateway_target(Char& caster, int level) {
    Char* victim = world_target(caster);
    Room* to = victim ? victim->in_room : nullptr;
    // Two limits use the same margin: a level 40 caster needs a target of at most level 90,
    // standing in an area whose low level is at most 90.
    if (!to || to->flags.has(ROOM_NO_PORTAL) || victim->level > level + 50 || low_level(*to) > level + 50 ||
        hidden(*to) || !same_plane(to, caster.in_room))
        return nullptr;
    return to;
}

}  // namespace

void spell_portal(int, int level, Char& caster, SpellTarget) {
    if (target_name.empty()) return send_to_char("Where to?\n\r", caster);
    Room* to = gateway_target(caster, level);
    if (!to || !caster.in_room) return send_to_char("Your spell splutters and dies.\n\r", caster);
    Object* proto = gateway_proto(caster, vnum::portal);
    if (!proto) return;
    // Only this side is opened, so the portal leads one way. It gets one tick for every 12 levels:
    // 10 at level 120.
    Obj& gate = open_gateway(*proto, level, *caster.in_room, *to, level / 12, to->name.view());
    act("You make $p turn sideways and appear.", caster, &gate, {}, TO_CHAR);
    act("$n makes $p turn sideways and appear.", caster, &gate, {}, TO_ROOM);
}

void spell_nexus(int, int level, Char& caster, SpellTarget) {
    // gateway_target makes the same lookup, so a room from it means that victim isn't null when it
    // is used further down.
    Char* victim = world_target(caster);
    Room* to = gateway_target(caster, level);
    Room* from = caster.in_room;
    if (!to || !from) return send_to_char("You grope about but there is nothing there.\n\r", caster);
    Object* proto = gateway_proto(caster, vnum::nexus_gate);
    if (!proto) return;
    // Level 120 gives 20 ticks; from level 150 on the cap of 25 holds. Both gates get the same
    // number.
    const int ticks = std::min(level / 6, 25);
    open_gateway(*proto, level, *from, *to, ticks, to->name.view());
    send_to_char("You force a hole in the firmament.\n\r", caster);
    act("$n firmly tears the firmament and a gateway appears.", caster, {}, {}, TO_ROOM);
    open_gateway(*proto, level, *to, *from, ticks, from->name.view());
    // The caster has stayed behind, so the far room is told through the victim who stands in it.
    send_to_char("You feel a strange pulling sensation.\n\r", *victim);
    act("Reality tears in two and a gateway appears.", *victim, {}, {}, TO_ROOM);
}

void spell_dimension_door(int, int level, Char& caster, SpellTarget) {
    if (!caster.in_room) return;
    Plane* plane = shift_plane(caster);
    if (!plane) return;
    Room* to = warp_destination(caster, *plane);
    if (!to) return;
    Object* proto = gateway_proto(caster, vnum::dimension_door);
    if (!proto) return;
    Room& from = *caster.in_room;
    const Plane* home = room_plane(&from);
    // Level 150 gives 15 ticks, and the cap of 20 is reached at level 200.
    const int ticks = std::min(level / 10, 20);
    Obj& gate = open_gateway(*proto, level, from, *to, ticks, plane->name.view());
    send_to_char("You summon a gateway formed of pure light.\n\r", caster);
    act("With a bright flash $n creates $p.", caster, &gate, {}, TO_ROOM);
    // The text carries $ codes such as $n, so a dollar sign in the plane's name is doubled to keep
    // it from being read as one.
    send_on_channel(&caster,
                    format("&MINFO: $n has opened a gateway to the %s&M plane of existance.\n",
                           doubled(plane->name, '$')),
                    CHAN_INFO, "INFO");
    // The return gate is filled with the name of the caster's plane, or with nothing when his room
    // has none.
    Obj& back = open_gateway(*proto, level, *to, from, ticks, home ? home->name.view() : std::string_view{});
    // act needs a character to find the room by. The first one present serves with TO_ALL, and the
    // break keeps the message from being repeated for each person; an empty room hears nothing.
    for (Char& first : to->people) {
        act("With a blinding flash of light $p appears.", first, &back, {}, TO_ALL);
        break;
    }
}

void spell_planeshift(int, int, Char& caster, SpellTarget) {
    if (!caster.in_room) return;
    Plane* plane = shift_plane(caster);
    if (!plane) return;
    // A plane above the caster's trust gets the same answer as one that doesn't exist.
    if (plane->minimum > get_trust(caster))
        return send_to_char("That isn't a plane you can shift to.\n\r", caster);
    Room* to = warp_destination(caster, *plane);
    if (!to) return;
    // The move is written out instead of using arrive, so that the arrival message and the
    // announcement come before the look.
    act("&g$n disappears in a bright green flash!", caster, {}, {}, TO_ROOM);
    char_from_room(caster);
    char_to_room(caster, *to);
    act("&g$n suddenly appears through a flash of bright light!", caster, {}, {}, TO_ROOM);
    send_on_channel(
        &caster,
        format("&MINFO: $n has shifted to the %s&M plane of existance.\n", doubled(plane->name, '$')),
        CHAN_INFO, "INFO");
    do_look(caster, "|illi|");
}

void spell_teleport(int sn, int level, Char& caster, SpellTarget target) {
    Char& victim = spell_victim(caster, target);
    Room* from = victim.in_room;
    // The victim has two saves and either one is enough: if each succeeded half the time, only a
    // quarter of the castings would get through. Casting on oneself skips both.
    const bool resisted = &victim != &caster && (saves_spell(level, victim, &caster, sn) ||
                                                 saves_spell(level, victim, &caster, sn));
    // A player can't teleport anyone who is fighting, himself included. An NPC caster can, which
    // is why the fight may still have to be stopped below.
    if (!from || from->flags.has(ROOM_NO_RECALL) || (!caster.is_npc() && victim.fighting) || resisted)
        return send_to_char("You failed.\n\r", caster);
    // The limit follows the victim's level, not the caster's: a level 30 victim lands in areas
    // with a low level of at most 50.
    const int limit = victim.level + 20;
    Room* to = random_room_on(room_plane(from), 0, 65535, [limit](const Room& room) {
        return open_to_jumps(room) && low_level(room) <= limit;
    });
    if (!to) return send_to_char("You failed.\n\r", caster);
    if (victim.fighting) stop_fighting(victim, true);
    act("$n slowly fades out of existence.", victim, {}, {}, TO_ROOM);
    arrive(victim, *to);
    act("$n slowly fades into existence.", victim, {}, {}, TO_ROOM);
}

void spell_summon(int sn, int level, Char& caster, SpellTarget) {
    Char* victim = world_target(caster);
    const Room* there = victim ? victim->in_room : nullptr;
    // The order matters: the null tests guard the reads after them. Only NPCs roll a save, and a
    // player's level still has to be below the caster's plus 3, so a level 50 caster can summon up
    // to level 52.
    const bool refused =
        !victim || victim == &caster || !there || !caster.in_room || there->flags.has(ROOM_SAFE) ||
        room_is_private(*there) || there->flags.has(ROOM_SOLITARY) || there->flags.has(ROOM_NO_RECALL) ||
        there->flags.has(ROOM_NO_PORTAL) || is_affected(*victim, gsn_hex) || victim->level >= level + 3 ||
        victim->fighting || (victim->is_npc() && saves_spell(level, *victim, &caster, sn)) ||
        !same_plane(there, caster.in_room);
    if (refused) return send_to_char("You failed.\n\r", caster);
    act("$n disappears suddenly.", *victim, {}, {}, TO_ROOM);
    // arrive isn't used because the victim is told who summoned him before he sees the room.
    char_from_room(*victim);
    char_to_room(*victim, *caster.in_room);
    act("$n has summoned you!", caster, {}, *victim, TO_VICT);
    act("$n arrives suddenly.", *victim, {}, {}, TO_ROOM);
    do_look(*victim, "|illi|");
}

void spell_shadow_door(int, int level, Char& caster, SpellTarget) {
    std::string path = first_word(target_name);
    if (path.empty()) return send_to_char("Where did you want to go?\n\r", caster);
    // One step is allowed per 50 levels: level 120 gives two letters, and below level 50 every
    // path is refused.
    if (static_cast<int>(path.size()) > level / 50)
        return send_to_char("If you attempted that distance you would surely perish!\n\r", caster);
    // The whole path is checked before anything happens, since shadow_walk indexes the exits with
    // these letters.
    for (char letter : path)
        if (direction_by_letter(letter) < 0)
            return send_to_char("You must specify directions to travel.\n\r", caster);
    if (!caster.in_room) return;
    Room* start = caster.in_room;
    act("&K$n step$% into the shadows and disappear$%.", caster, {}, {}, TO_ALL);
    Room* to = start;
    // When the end of the walk isn't allowed, the last letter is dropped and the walk starts
    // afresh: "nne" is tried as "nne", "nn" and "n". If none will do, the caster comes out where
    // he began.
    for (; !path.empty(); path.pop_back()) {
        Room* reached = shadow_walk(caster, path, level);
        if (!room_is_private(*reached) && low_level(*reached) <= level + 50 && !hidden(*reached) &&
            same_plane(reached, start)) {
            to = reached;
            break;
        }
    }
    arrive(caster, *to);
    act("$n appears from the shadow, where previously there was noone.", caster, {}, {}, TO_ROOM);
}

void spell_scry(int, int level, Char& caster, SpellTarget) {
    if (target_name.empty()) return send_to_char("Where did you want to go?\n\r", caster);
    Char* victim = world_target(caster);
    Room* home = caster.in_room;
    Room* there = victim ? victim->in_room : nullptr;
    if (!there || !home) return send_to_char("Your spell fizzles.\n\r", caster);
    if (room_is_private(*there) || there->flags.has(ROOM_NO_PORTAL) || low_level(*there) > level + 50 ||
        hidden(*there) || !same_plane(there, home))
        return send_to_char("You see &vmilky grey&n.\n\r", caster);
    // The caster is really moved into the far room to look at it and is then put back, which is
    // why home must not be null.
    arrive(caster, *there);
    // A caster marked deleted during the visit must not be placed in a room again.
    if (caster.deleted) return;
    char_from_room(caster);
    char_to_room(caster, *home);
}

void spell_decay(int, int, Char& caster, SpellTarget) {
    if (target_name.empty()) return send_to_char("Decay to what?\n\r", caster);
    Obj* corpse = get_obj_world(caster, first_word(target_name));
    if (!corpse || (corpse->item_type != ITEM_NPC_CORPSE && corpse->item_type != ITEM_PC_CORPSE))
        return send_to_char("Sorry that isn't a corpse, you can't do there.\n\r", caster);
    // A corpse that isn't lying directly in a room has no room to travel to and counts as not
    // found.
    Room* to = corpse->in_room;
    if (!to || !same_plane(to, caster.in_room) || closed_to(caster, *to))
        return send_to_char("You can't find it.\n\r", caster);
    act("$n slowly disolves into the ground.", caster, {}, {}, TO_ROOM);
    send_to_char("You decay to the corpse.\n\r", caster);
    arrive(caster, *to);
    act("$n rises up from the ground next to $p.", caster, corpse, {}, TO_ROOM);
}

void spell_mercy(int, int, Char& caster, SpellTarget) {
    if (caster.is_npc()) return;
    Obj* corpse = nullptr;
    // The first matching corpse in obj_list decides where the caster goes.
    for (Obj& obj : obj_list)
        if (is_corpse_of(obj, caster.name.view())) {
            corpse = &obj;
            break;
        }
    Room* to = corpse ? corpse->in_room : nullptr;
    if (!to || !same_plane(to, caster.in_room)) return send_to_char("You can't find it.\n\r", caster);
    act("$n disappears to retrieve $s corpse.", caster, {}, {}, TO_ROOM);
    arrive(caster, *to);
    act("$n appears in a flash next to $s corpse.", caster, {}, {}, TO_ROOM);
    send_to_char("You appear beside your corpse.\n\r", caster);
}

void spell_resurrect(int, int level, Char& caster, SpellTarget) {
    Char* victim = world_target(caster);
    if (!victim || victim->is_npc()) return send_to_char("They aren't here.\n\r", caster);
    Room* here = caster.in_room;
    if (!here || !victim->in_room || !same_plane(here, victim->in_room))
        return send_to_char("You can't help them.\n\r", caster);
    // An angel may help a victim of any level and is the only class that earns experience for it.
    const bool angel = caster.class_index == CLASS_ANGEL;
    if (victim->fighting || (victim->level >= level + 3 && !angel))
        return send_to_char("You can't summon that person.\n\r", caster);

    // The sum is kept in a wide type and cut to range by saturate only when it is paid out.
    long long reward = 0;
    bool fetched = false;
    for (Obj& corpse : obj_list) {
        // A corpse already in this room is passed over and doesn't count as fetched, so if it is
        // the only one the spell ends with the message below.
        if (!is_corpse_of(corpse, victim->name.view()) || !corpse.in_room || corpse.in_room == here) continue;
        // The witnesses are told before the corpse is taken away, while its room can still be read
        // from it.
        for (Char& witness : corpse.in_room->people)
            act("$t disappears suddenly.", witness, corpse.short_descr, {}, TO_CHAR);
        obj_from_room(corpse);
        obj_to_room(corpse, here);
        strip_events(corpse.events, evt_imp_grab);
        act("$p appears right in front of you.\n\r", *victim, &corpse, {}, TO_CHAR);
        // Each fetched corpse adds its own roll, so three of them bring between 12000 and 30000.
        reward += number_range(4000, 10000);
        fetched = true;
    }
    if (!fetched) return send_to_char("That person has no corpse, you can't help them.\n\r", caster);

    // A victim who is already here gets only the corpses. Otherwise the room he leaves is told
    // before the move and this room after it.
    if (victim->in_room != here) {
        act("$n disappears suddenly, summoned by $N.", *victim, {}, caster, TO_ROOM);
        char_from_room(*victim);
        char_to_room(*victim, *here);
        act("You help $N.", caster, {}, *victim, TO_CHAR);
        act("$n has decided to help you.", caster, {}, *victim, TO_VICT);
        act("$N materialises at $n's intervention.", caster, {}, *victim, TO_NOTVICT);
        do_look(*victim, "|illi|");
    }
    // The caster may have been marked deleted since the spell began, and then gains nothing.
    if (angel && !caster.deleted) {
        send_to_char("You feel renewed by the good deed.\n\r", caster);
        gain_exp(caster, saturate(reward));
    }
    send_on_channel(nullptr, format("%s has shown mercy and resurrected %s.", caster.name, victim->name),
                    CHAN_INFO, "INFO");
}

// The spell only chooses who is recalled; the conditions and the move itself are left to
// do_recall.
void spell_word_of_recall(int, int, Char& caster, SpellTarget target) {
    do_recall(spell_victim(caster, target), "");
}
