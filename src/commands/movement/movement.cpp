/*
 * Takes a character through an exit and brings the followers along. move_one first runs the tests
 * that can refuse the step, and players pay for it last. It then shows the departure, runs leave
 * programs, changes the room, shows the arrival and runs the greetings. Programs, special
 * functions and damage can move or delete the mover midway, so the code compares ch.in_room and
 * ch.deleted again after such calls. Followers are led from a list of Lead entries that move_one
 * and lead_followers share, with PLR_MOVED marking whoever is leading. Portals take a separate,
 * shorter path in do_enter.
 */
#include "commands/movement/movement.h"

#include <algorithm>
#include <deque>
#include <string>

#include "base/arith.h"
#include "base/log.h"
#include "base/random.h"
#include "base/text.h"
#include "combat/fight/damage.h"
#include "combat/skills/holds.h"
#include "combat/specials/specials.h"
#include "commands/info/look.h"
#include "progs/triggers.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/records/area.h"
#include "world/records/mobile.h"
#include "world/records/object.h"
#include "world/records/plane.h"
#include "world/records/room.h"
#include "world/records/sysinfo.h"
#include "world/records/world.h"
#include "world/rules/affects.h"
#include "world/rules/finders.h"
#include "world/rules/placement.h"
#include "world/rules/stats.h"
#include "world/rules/trust.h"
#include "world/rules/visibility.h"
#include "world/tables/directions.h"
#include "world/tables/races.h"
#include "world/tables/skills.h"
#include "world/upcalls.h"

namespace {

// Must agree with the number do_up passes and with the order of dir_name and the exits array.
constexpr int door_up = 4;

bool has_race_flag(const Char& ch, RacePerm flag) { return race_info(ch.race).race_flags.has(flag); }

// Decides only whether a departure reads as swimming. SECT_NOSWIM is not counted, so a boat trip
// there shows the ordinary leaving line.
bool is_water(const Room& room) {
    return room.sector == SECT_WATER || room.sector == SECT_UNDERWATER || room.flags.has(ROOM_FLOODED);
}

// Looks at the items directly in ch.carrying and does not open containers among them.
bool carries_boat(const Char& ch) {
    for (const Obj& obj : ch.carrying)
        if (obj.item_type == ITEM_BOAT) return true;
    return false;
}

// False for players and for a mobile without a mob_index, so callers can ask it of anyone in a
// room.
bool has_program(const Char& mob, ProgType type) {
    return mob.is_npc() && mob.mob_index && mob.mob_index->progtypes.has(type);
}
// Shows a departure or arrival line; the first line of a mobile sets off no act programs.
void movement_line(Char& ch, bool& first, std::string_view format, ActArg arg1, ActArg arg2) {
    // The caller keeps one `first` across its lines: when a stagger line is followed by a leaving
    // line, only the stagger line clears the flag.
    if (first && ch.is_npc()) sysinfo.flags.clear(SYS_MOBTRIGGER);
    first = false;
    act(format, ch, arg1, arg2, TO_ROOM);
}

void struggle_in_hold(Char& ch) {
    send_to_char("You are stuck in a snare!  You can't move!\n\r", ch);
    // std::max keeps a longer wait that is already running; the same form is used wherever this
    // file sets a wait.
    ch.wait = std::max(ch.wait, 6);
    web_struggle(ch);
    // The struggle can end with the character deleted, and his affects must not be walked after
    // that.
    if (ch.deleted) return;
    for (Affect& af : ch.affected) {
        // A negative duration is not counted down here, so such a hold does not wear off by
        // struggling.
        if (!af.bits.has(AFF_HOLD) || af.duration < 0) continue;
        // Each attempt to move takes one off every timed hold: a duration of 2 drops to 1 and
        // still holds, and the next attempt brings it to 0 and removes it.
        if (--af.duration > 0) continue;
        // The type is copied first because af must not be read once affect_remove has taken it
        // away.
        const int sn = af.type;
        affect_remove(ch, af);
        ch_printf(ch, "You are no longer held back by '%s'.\n\r",
                  sn > 0 && sn < MAX_SKILL ? skill_table[sn].name : std::string_view("something"));
    }
}

// A confused character stumbles on one random bit, half the time, and otherwise still faces the
// drink test. That compares a roll of 0 to 127 with drunk / 10 - 27: at 279 or less the threshold
// is at most 0 and nothing happens, at 400 it is 13 (about one in ten), and from 820 on it stays
// at 55.
bool stumbles(const Char& ch) {
    if (ch.affected_by.has(AFF_CONFUSION) && number_bits(1) != 0) return true;
    if (ch.is_npc() || !ch.pcdata) return false;
    const int threshold = std::min(ch.pcdata->drunk / 10 - 27, 55);
    return number_bits(7) < threshold;
}

// False, after telling the mover, when the exit does not let it through.
bool passes_exit(Char& ch, const Exit* exit, bool stumbled) {
    // An exit without a to_room counts as no exit. A true result therefore promises move_one that
    // both the exit and its to_room can be dereferenced.
    if (!exit || !exit->to_room) {
        if (!stumbled) {
            send_to_char("Alas, you cannot go that way.\n\r", ch);
            return false;
        }
        act("$n whacks into a wall.", ch, nullptr, nullptr, TO_ROOM);
        send_to_char("You run into a wall... Ow that hurt!\n\r", ch);
        return false;
    }
    if (!exit->exit_info.has(EX_CLOSED)) return true;
    const bool passes_doors = ch.affected_by.has(AFF_PASS_DOOR) || has_race_flag(ch, RACE_PASSDOOR);
    if (!passes_doors) {
        if (stumbled) {
            act("$n whacks into a closed door.", ch, nullptr, nullptr, TO_ROOM);
            send_to_char("You run into a door... Ow that hurt!\n\r", ch);
        }
        act("The $d is closed.", ch, nullptr, exit->keyword.view(), TO_CHAR);
        return false;
    }
    // Reached only by those who pass through doors: a passproof door stops them too, unless they
    // have immortal trust.
    if (exit->exit_info.has(EX_PASSPROOF) && get_trust(ch) < immortal_trust) {
        if (stumbled) act("$n whacks into a closed door.", ch, nullptr, nullptr, TO_ROOM);
        act("You are unable to pass through the $d.  Ouch!", ch, nullptr, exit->keyword.view(), TO_CHAR);
        return false;
    }
    return true;
}

// The terrain tests and the price of a player's step; false when it cannot go.
bool pays_for_step(Char& ch, const Room& from, const Room& to, int door) {
    // All refusals come before the charge, so a step refused for its terrain costs neither move
    // points nor wait.
    const bool flying = ch.affected_by.has(AFF_FLYING);
    const bool wings = ch.parts.has(LIMB_WINGS);
    const bool falls = to.flags.has(ROOM_FALL);
    auto refuse = [&ch](std::string_view why) {
        send_to_char(why, ch);
        return false;
    };
    // Only going up is tested here, with air at either end. A ROOM_FALL destination is exempt, so
    // a room that drops people can be entered without flight.
    if (door == door_up && (to.sector == SECT_AIR || from.sector == SECT_AIR) && !wings && !flying && !falls)
        return refuse("You can't fly.\n\r");
    if (to.sector == SECT_SPACE && !flying && !falls) return refuse("You can't fly there.\n\r");
    // One leg or a tail is enough to walk. The test is skipped where the destination is water,
    // since limbs are not what carries one there.
    if (to.sector != SECT_NOSWIM && to.sector != SECT_UNDERWATER && !to.flags.has(ROOM_FLOODED) && !flying &&
        !ch.parts.has(LIMB_TAIL) && !wings && !ch.parts.has(LIMB_LEFT_LEG) && !ch.parts.has(LIMB_RIGHT_LEG))
        return refuse("You flap around but you cant move!\n\r");
    // Either end counts, so a boat is needed to leave such water as well as to enter it.
    if ((from.sector == SECT_NOSWIM || to.sector == SECT_NOSWIM) && !carries_boat(ch) && !wings && !flying &&
        !has_race_flag(ch, RACE_SWIM))
        return refuse("You need a boat to go there.\n\r");
    // Here neither wings, flight nor a boat helps: it takes a swimming race, AFF_BREATHING or
    // immortal trust.
    const bool wet = from.sector == SECT_UNDERWATER || to.sector == SECT_UNDERWATER ||
                     from.flags.has(ROOM_FLOODED) || to.flags.has(ROOM_FLOODED);
    if (wet && !has_race_flag(ch, RACE_SWIM) && !ch.affected_by.has(AFF_BREATHING) &&
        get_trust(ch) < immortal_trust)
        return refuse("You need to be able to swim to go there.\n\r");

    // Flyers pay a flat 2; others pay for both rooms, so sectors priced 1 and 3 make a step of 4
    // in either direction.
    const int cost = wings || flying ? 2 : sector_move_cost(from.sector) + sector_move_cost(to.sector);
    if (ch.move >= cost) {
        ch.wait = std::max(ch.wait, ch.affected_by.has(AFF_HASTE) ? 2 : 4);
        ch.move -= cost;
        return true;
    }
    // Too few move points: a stamina success and at least a third of full hit points are both
    // needed to go on.
    if (!get_success(ch, gsn_stamina, 100)) return refuse("You are too exhausted.\n\r");
    if (ch.hp < ch.maxhp / 3)
        return refuse("Your body is too exhausted, your tired muscles will move no more.\n\r");
    send_to_char("You push your tired body past it's limits.\n\r", ch);
    // The shortfall is paid in hit points: with 3 move points and a cost of 8, 3 - 8 = -5 is added
    // to hp and move drops to 0. The cast makes the subtraction in a wider type.
    ch.hp = add_sat(ch.hp, static_cast<long long>(ch.move) - cost);
    ch.move = 0;
    ch.wait = std::max(ch.wait, skill_table[gsn_stamina].beats);
    return true;
}

bool shows_movement(const Char& ch) {
    if (ch.affected_by.has(AFF_SNEAK)) return false;
    return ch.is_npc() || !ch.act.has(PLR_WIZINVIS);
}

// Has to run while the mover is still in the old room, because act sends TO_ROOM lines to the room
// he stands in. A stagger line comes in addition to the leaving line, but a swim between two water
// rooms shows one line only.
void show_departure(Char& ch, const Room& from, const Room& to, int door, bool stumbled) {
    if (!shows_movement(ch)) return;
    bool first = true;
    const char* direction = dir_name[door];
    if (is_water(from) && is_water(to)) return movement_line(ch, first, "&g$n swims $T.", nullptr, direction);
    if (stumbled) movement_line(ch, first, "&g$n staggers $T.", nullptr, direction);
    if (!ch.is_npc() && ch.pcdata && !ch.pcdata->setmout.empty())
        movement_line(ch, first, "&g$n $t $T.", ch.pcdata->setmout.view(), direction);
    else
        movement_line(ch, first, "&g$n leaves $T.", nullptr, direction);
}

void show_arrival(Char& ch, int door, bool stumbled) {
    if (!shows_movement(ch)) return;
    bool first = true;
    // The side he comes in from is the reverse of the way he went: a step north arrives from the
    // south. Here a stagger line replaces the usual one.
    const char* direction = dir_name[rev_dir[door]];
    if (stumbled)
        movement_line(ch, first, "&g$n staggers in from the $T.", nullptr, direction);
    else if (!ch.is_npc() && ch.pcdata && !ch.pcdata->setmin.empty())
        movement_line(ch, first, "&g$n $t $T.", ch.pcdata->setmin.view(), direction);
    else
        movement_line(ch, first, "&g$n has arrived from the $t.", direction, nullptr);
}

// Asks the room, then the mobiles, then the objects, and stops as soon as a program has taken the
// mover elsewhere. AFF_SNEAK is not looked at, so sneaking out does not keep these programs from
// being called.
void run_leave_programs(Char& ch, Room& from, int door) {
    if (ch.in_room == &from && from.progtypes.has(PROG_LEAVE))
        greet_leave_trigger(ch, nullptr, &from, nullptr, door, PROG_LEAVE);
    for (Char& mob : from.people) {
        if (ch.in_room != &from) return;
        // The program first: it is read beside the links, the fight far from them.
        if (&mob == &ch || !has_program(mob, PROG_LEAVE) || mob.fighting || mob.position <= POS_SLEEPING)
            continue;
        greet_leave_trigger(ch, &mob, nullptr, nullptr, door, PROG_LEAVE);
    }
    for (Obj& obj : from.programmed) {
        if (ch.in_room != &from || ch.deleted) return;
        if (has_program(obj, PROG_LEAVE)) greet_leave_trigger(ch, nullptr, nullptr, &obj, door, PROG_LEAVE);
    }
}

// The character is both source and victim of the damage, which may kill him; move_one checks for
// that after check_breath.
void choke(Char& ch, std::string_view to_char, std::string_view to_room, int amount, int type) {
    send_to_char(to_char, ch);
    act(to_room, ch, nullptr, nullptr, TO_ROOM);
    damage(ch, ch, amount, type, 0);
}

// Goes by the sector alone: a ROOM_FLOODED room of another sector asks for swimming in
// pays_for_step but chokes nobody.
void check_breath(Char& ch) {
    if (ch.is_npc() || !ch.in_room) return;
    const Room& room = *ch.in_room;
    // Only water above the head and the void take breath: elsewhere nothing more is asked.
    if (room.sector != SECT_UNDERWATER && room.sector != SECT_SPACE) return;
    if (get_trust(ch) >= immortal_trust) return;
    const bool breathing = ch.affected_by.has(AFF_BREATHING);
    // str_cmp gives 0 on a match, hence the negation. This case comes first, so neither
    // AFF_BREATHING nor gills spare a vampire the 20 damage under water. Others take level + 5
    // there, 35 at level 30; in space gills do not help and the damage is hp / 20 + 5, 25 at 400
    // hit points.
    if (!str_cmp(race_info(ch.race).name, "Vampire") && room.sector == SECT_UNDERWATER)
        choke(ch, "Arrgh!  Large body of water!\n\r", "$n thrashes underwater!", 20, -1);
    else if (!breathing && room.sector == SECT_UNDERWATER && !ch.parts.has(LIMB_GILLS))
        choke(ch, "You can't breathe!\n\r", "$n sputters and chokes!", ch.level + 5, gsn_breathing);
    else if (!breathing && room.sector == SECT_SPACE)
        choke(ch, "You can't breathe!\n\r", "$n can't breathe, $e is turning red!", ch.hp / 20 + 5,
              gsn_breathing);
}

// A room's greeting may turn the mover back; false when it did.
bool room_greets(Char& ch, Room& from, Room& to, int from_door) {
    const ProgType kinds[] = {PROG_ALL_GREET, PROG_GREET};
    for (ProgType kind : kinds) {
        // True also when a program has already moved or deleted the mover: he was not turned back,
        // and the later steps test his place themselves.
        if (ch.in_room != &to || ch.deleted) return true;
        if (kind == PROG_GREET && ch.affected_by.has(AFF_SNEAK)) continue;
        // A false result from the trigger means the room refuses him.
        if (!to.progtypes.has(kind) || greet_leave_trigger(ch, nullptr, &to, nullptr, from_door, kind))
            continue;
        // If the program itself moved or deleted him, he must not be put back into the old room on
        // top of that.
        if (ch.in_room != &to || ch.deleted) return false;
        char_from_room(ch);
        char_to_room(ch, from);
        return false;
    }
    return true;
}

void greet_arrival(Char& ch, Room& to, int from_door) {
    // Read once, so a program that changes AFF_SNEAK midway does not alter how the rest of the
    // room greets him.
    const bool sneaking = ch.affected_by.has(AFF_SNEAK);
    for (Char& mob : to.people) {
        if (ch.in_room != &to || ch.deleted) return;
        if (&mob == &ch) continue;
        // The special function is asked before the fighting and sleeping tests, so it is called
        // for such mobiles too. When it returns true, that mobile runs no greeting program.
        if ((spec_flags(mob.spec_fun) & spec_entry) != 0 &&
            call_spec_fun(mob.spec_fun, mob, &ch, spec_entry, {}))
            continue;
        const bool greets = has_program(mob, PROG_ALL_GREET) || has_program(mob, PROG_GREET);
        if (!greets || mob.fighting || mob.position <= POS_SLEEPING) continue;
        if (has_program(mob, PROG_ALL_GREET))
            greet_leave_trigger(ch, &mob, nullptr, nullptr, from_door, PROG_ALL_GREET);
        if (!sneaking && has_program(mob, PROG_GREET) && can_see(mob, ch))
            greet_leave_trigger(ch, &mob, nullptr, nullptr, from_door, PROG_GREET);
    }
    for (Obj& obj : to.programmed) {
        if (ch.in_room != &to || ch.deleted) return;
        if (has_program(obj, PROG_ALL_GREET))
            greet_leave_trigger(ch, nullptr, nullptr, &obj, from_door, PROG_ALL_GREET);
        if (!sneaking && has_program(obj, PROG_GREET) && ch.in_room == &to)
            greet_leave_trigger(ch, nullptr, nullptr, &obj, from_door, PROG_GREET);
    }
}

// One leader's walk over the room he left, for the followers still there.
struct Lead {
    // The walk keeps its place in from.people, so it can pause while a follower's own followers
    // are led and then go on. The door is the one the leader really took, which after a stumble is
    // not the one he chose.
    Lead(Char& leader, Room& from, int door) : leader(leader), from(from), door(door), walk(from.people) {}
    Char& leader;
    Room& from;
    int door;
    decltype(Room::people)::Walk walk;
};

// Declared ahead because lead_followers and move_one call each other.
void move_one(Char& ch, int door, std::deque<Lead>* led_by);

// Whether anybody the walk below would lead stands in the room: most movers
// lead nobody, and the walk's list costs an allocation.
bool has_followers_in(const Char& ch, const Room& from) {
    // A follower's master refers to his leader, so one whom nothing refers to leads nobody.
    if (ch.referrers.empty()) return false;
    for (const Char& other : from.people)
        if (other.master == &ch && other.position > POS_RESTING) return true;
    return false;
}

// A line of followers is led from one list rather than down the stack, which
// a line as long as a room holds would overflow: a follower's own followers
// are led before his leader's next one, as one call inside another would. The
// mark keeps a circle of followers from moving anyone twice.
void lead_followers(Char& ch, Room& from, int door) {
    if (!has_followers_in(ch, from)) {
        ch.act.clear(PLR_MOVED);  // as the walk that found nobody would leave him
        return;
    }
    std::deque<Lead> leads;
    ch.act.set(PLR_MOVED);
    leads.emplace_back(ch, from, door);
    while (!leads.empty()) {
        // The reference outlives the emplace_back inside move_one, because adding at the end of a
        // deque moves none of its elements; a vector would not give that.
        Lead& lead = leads.back();
        Char* follower = lead.walk.step();
        while (follower && (follower->master != &lead.leader || follower->position <= POS_RESTING))
            follower = lead.walk.step();
        if (!follower) {
            lead.leader.act.clear(PLR_MOVED);
            leads.pop_back();
            continue;
        }
        // A fighting follower stays, and so do his own followers, since no Lead is added for him.
        if (follower->fighting) {
            act("&rYou can't leave while you are still fighting.", *follower, nullptr, nullptr, TO_CHAR);
            continue;
        }
        if (follower->position == POS_SITTING) follower->position = POS_STANDING;
        act("You follow $N.", *follower, nullptr, &lead.leader, TO_CHAR);
        // If the step succeeds, move_one adds the follower's Lead at the back, and the next turn
        // of the loop takes it up. With A leading B and C, and B leading D, they go in the order
        // B, D, C. A refused step adds nothing.
        move_one(*follower, lead.door, &leads);
    }
}

// The member pointer chooses setmin or setmout. An empty argument leaves the text alone, so the
// bare command just displays it.
void set_movement_text(Char& ch, std::string_view argument, SharedString PcData::*field) {
    if (ch.is_npc() || !ch.pcdata) return;
    SharedString& text = ch.pcdata->*field;
    if (!str_cmp(argument, "clear") || !str_cmp(argument, "reset") || !str_cmp(argument, "none"))
        text = "";
    else if (!argument.empty())
        text = argument;
}

// Led by a leading already under way, a follower hands his own followers to it.
void move_one(Char& ch, int door, std::deque<Lead>* led_by) {
    // Checked first because door indexes exits, dir_name and rev_dir below.
    if (door < 0 || door >= direction_count) return bug("Do_move: bad door %d.", door);
    if (ch.act.has(PLR_MOVED) || !ch.in_room) return;
    Room& from = *ch.in_room;

    // Those who fight him are his attackers: they are asked, not the whole room.
    if (!ch.attackers.empty())
        for (const Char& other : ch.attackers)
            if (other.in_room == &from)
                return send_to_char("Not while someone here want's to kill you.\n\r", ch);
    if (ch.affected_by.has(AFF_HOLD)) return struggle_in_hold(ch);

    const bool stumbled = stumbles(ch);
    if (stumbled) {
        act("&y$n stumbles and staggers wildly about.", ch, nullptr, nullptr, TO_ROOM);
        send_to_char("You trip over your own fool feet.\n\r", ch);
        // Any of the six directions may come up, the chosen one included, or one without an exit.
        door = number_range(0, 5);
    }
    const Exit* exit = from.exits[door];
    if (!passes_exit(ch, exit, stumbled)) return;
    Room& to = *exit->to_room;

    // Binds only while the master is in the same room. A charmed follower being led may go,
    // because his leader has already left through the exit.
    if (ch.affected_by.has(AFF_CHARM) && ch.master && ch.master->in_room == &from)
        return send_to_char("What?  And leave your beloved master?\n\r", ch);
    if (closed_to(ch, to, to.area != from.area))
        return send_to_char("&rSomething holds you back from going there.&n\n\r", ch);
    if (room_is_private(to)) return send_to_char("That room is private right now.\n\r", ch);
    // Last of the tests because it takes the move points. Mobiles skip it, and with it all terrain
    // rules.
    if (!ch.is_npc() && !pays_for_step(ch, from, to, door)) return;

    show_departure(ch, from, to, door, stumbled);
    run_leave_programs(ch, from, door);
    // A leave program may have moved him already; carrying on would pull him out of his new room.
    if (ch.deleted || ch.in_room != &from) return;

    char_from_room(ch);
    char_to_room(ch, to);
    show_arrival(ch, door, stumbled);
    check_breath(ch);
    // Choking may have killed him or taken him out of the room.
    if (ch.deleted || ch.in_room != &to) return;
    if (ch.desc) do_look(ch, auto_look);
    if (has_program(ch, PROG_ENTRY)) mob_percent_trigger(ch, nullptr, nullptr, nullptr, PROG_ENTRY);

    const int from_door = rev_dir[door];
    // When the room turns him back, neither the people in it greet him nor do his followers set
    // out.
    if (!room_greets(ch, from, to, from_door)) return;
    greet_arrival(ch, to, from_door);
    // Only deletion stops the followers: if a greeting program sent the leader elsewhere, they
    // still go through the door he used.
    if (ch.deleted) return;
    // The outermost mover starts the list and works it off. A follower only adds himself and
    // returns, so the stack does not grow with the length of the line.
    if (!led_by) return lead_followers(ch, from, door);
    ch.act.set(PLR_MOVED);
    led_by->emplace_back(ch, from, door);
}

}  // namespace

void do_move(Char& ch, int door) { move_one(ch, door, nullptr); }

// The numbers in these six commands are the door indexes, and 0 to 5 is also the range a stumble
// draws from.
void do_north(Char& ch, std::string_view) { do_move(ch, 0); }
void do_east(Char& ch, std::string_view) { do_move(ch, 1); }
void do_south(Char& ch, std::string_view) { do_move(ch, 2); }
void do_west(Char& ch, std::string_view) { do_move(ch, 3); }
void do_up(Char& ch, std::string_view) { do_move(ch, 4); }
void do_down(Char& ch, std::string_view) { do_move(ch, 5); }

void do_setmin(Char& ch, std::string_view argument) {
    if (ch.is_npc() || !ch.pcdata) return;
    set_movement_text(ch, argument, &PcData::setmin);
    send_to_char("Your setmin is now set as:\n\r", ch);
    ch_printf(ch, " %s %s <direction>.\n\r", ch.name, ch.pcdata->setmin);
}

void do_setmout(Char& ch, std::string_view argument) {
    if (ch.is_npc() || !ch.pcdata) return;
    set_movement_text(ch, argument, &PcData::setmout);
    send_to_char("Your setmout is now set as:\n\r", ch);
    ch_printf(ch, "   %s %s <direction>.\n\r", ch.name, ch.pcdata->setmout);
}

// Unlike move_one, this charges no move points, calls no leave or greeting programs and leads no
// followers.
void do_enter(Char& ch, std::string_view argument) {
    if (!ch.in_room) return;
    const auto parsed = number_argument(argument);
    const int count = parsed.first;
    const std::string_view name = parsed.second;
    Obj* portal = nullptr;
    int seen = 0;
    // One count runs over both lists, the room before the inventory: with one matching portal in
    // each, "2.name" takes the carried one. An empty name matches any portal.
    auto pick = [&](const ObjContents& list) {
        for (Obj& obj : list) {
            if (portal) return;
            if (obj.item_type != ITEM_PORTAL || !(name.empty() || obj_match_name(obj, name))) continue;
            if (++seen == count) portal = &obj;
        }
    };
    // A count of zero or less finds nothing and ends in the same message as a missing portal.
    if (count > 0) {
        pick(ch.in_room->contents);
        pick(ch.carrying);
    }
    if (!portal) return send_to_char("Sorry that isn't here.\n\r", ch);

    // The first value of a portal is the number of the room it leads to; a number with no room is
    // refused before anything is shown.
    Room* to = get_room_index(portal->value[0]);
    if (!to) return send_to_char("Sorry that isn't a real portal.\n\r", ch);
    if (room_is_private(*to)) return send_to_char("That room is private at the moment.\n\r", ch);
    if (closed_to(ch, *to))
        return send_to_char("&rYou would be ripped to shreds if you entered that!&n\n\r", ch);

    if (!portal->action_desc.empty()) send_to_char(portal->action_desc, ch);
    // One line on each side of the move, because act speaks to the room the character is in at
    // that moment.
    act("$n disappears into $p.", ch, portal, nullptr, TO_ROOM);
    char_from_room(ch);
    char_to_room(ch, *to);
    act("The world turns inside out as $n steps from $p.", ch, portal, nullptr, TO_ROOM);
    if (ch.desc) do_look(ch, auto_look);
}
