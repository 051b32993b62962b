/*
 * Runs the commands that open, close, lock, unlock, pick, bash and disarm doors, and most of them
 * work on containers too. A command asks find_door first and looks for an object only when that
 * finds no door. Changes to a door reach its far side through other_side, so that two rooms don't
 * disagree about one door. key_for judges whether a lock may be turned, while picking only queues
 * events. Traps, damage and programs can remove or move those involved, so steps that follow them
 * test again or stop.
 */
#include "commands/movement/doors.h"

#include <algorithm>
#include <string>

#include "base/random.h"
#include "base/text.h"
#include "combat/fight/rounds.h"
#include "progs/triggers.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/records/object.h"
#include "world/records/room.h"
#include "world/rules/events.h"
#include "world/rules/finders.h"
#include "world/rules/lookups.h"
#include "world/rules/placement.h"
#include "world/rules/stats.h"
#include "world/rules/visibility.h"
#include "world/tables/directions.h"
#include "world/tables/skills.h"
#include "world/upcalls.h"

namespace {

constexpr int door_down = 5;
constexpr int trap_kinds = 7;  // consecutive skill rows, from the dart trap on

// The other side of a door, when it leads back.
Exit* other_side(const Room& room, int door) {
    const Exit* exit = room.exits[door];
    if (!exit || !exit->to_room) return nullptr;
    // The way back must lead to this very room. If a door of room 1 leads to room 2, but the
    // opposite exit of room 2 leads to room 3, the result is null and only the side in room 1 is
    // changed.
    Exit* back = exit->to_room->exits[rev_dir[door]];
    return back && back->to_room == &room ? back : nullptr;
}

// A change to a door, made on both sides where the other side leads back.
template <typename F>
void change_door(Room& room, int door, F change) {
    // The exit is used without a null test, so door must be a number that find_door returned for
    // this room. The change can run twice, once on each side, and so must not depend on which side
    // it gets.
    change(*room.exits[door]);
    if (Exit* back = other_side(room, door)) change(*back);
}

std::string_view keyword(const Exit& exit) { return exit.keyword.view(); }

// Zero for a number outside the table, so a caller's std::max then leaves the wait as it was.
int beats(int sn) { return sn > 0 && sn < MAX_SKILL ? skill_table[sn].beats : 0; }

void not_here(Char& ch, std::string_view word, const char* format = "I see no $T here.") {
    act(format, ch, nullptr, word, TO_CHAR);
}

// One shot of a trap: the lines for a miss and for a hit, to the room and to the victim.
struct TrapShot {
    const char* miss_room;
    const char* miss_victim;
    const char* hit_room;
    const char* hit_victim;
    // Divides the victim's current hit points for the damage, so a larger divisor makes a milder
    // shot.
    int hp_divisor;
};

constexpr TrapShot opened_exit = {
    "&rA $t shoots out and barely misses $n!&n", "&rA $t shoots out and barely misses you!&n",
    "&rA $t shoots out and strikes $n!&n", "&rA $t shoots out and strikes you!&n", 10};
constexpr TrapShot opened_container = {
    "&rA small dart shoots out and barely misses $n!&n", "&rA small dart shoots out and barely misses you!&n",
    "&rA small dart shoots out and strikes $n!&n", "&rA small dart shoots out and strikes you!&n", 12};
constexpr TrapShot disabled_exit = {
    "A $t shoots out and barely misses $n!", "A $t shoots out and barely misses you!",
    "A $t shoots out and strikes $n!", "A $t shoots out and strikes you!", 12};
constexpr TrapShot disabled_container = {
    "A small dart shoots out and barely misses $n!", "A small dart shoots out and barely misses you!",
    "A small dart shoots out and strikes $n!", "A small dart shoots out and strikes you!", 12};

void trap_fires(Char& victim, const TrapShot& shot, int sn, int dodge) {
    const std::string_view noun = skill_table[sn].noun_damage;
    // The higher the dodge, the more shots miss. A miss ends here, with messages but no damage.
    if (number_percent() < dodge) {
        act(shot.miss_room, victim, noun, nullptr, TO_ROOM);
        act(shot.miss_victim, victim, noun, nullptr, TO_CHAR);
        return;
    }
    act(shot.hit_room, victim, noun, nullptr, TO_ROOM);
    act(shot.hit_victim, victim, noun, nullptr, TO_CHAR);
    // The victim is attacker and target at once. At level 40 with 200 hit points, an opened exit
    // deals 20 + 20 + 4 = 44, and an opened container 20 + 16 + 4 = 40, because 200 / 12 rounds
    // down to 16.
    damage(victim, victim, victim.level / 2 + victim.hp / shot.hp_divisor + 4, sn, 0);
}

// The row picked gives both the noun in the messages and the skill number passed to damage. The
// offsets run from 0 to 6, so the seven trap rows must stay together in the table.
int random_trap() { return gsn_dart_trap + number_range(0, trap_kinds - 1); }

// How well one who disables a trap dodges it; a mobile has learned nothing.
int disabler_dodge(const Char& ch) {
    const int learned = ch.is_npc() || !ch.pcdata ? 0 : ch.pcdata->skill[gsn_disable_traps];
    // Dexterity counts by its distance from 15: 18 passes 3 and 12 passes -3. The LL makes the
    // subtraction in long long.
    return compound_scale(learned, 7, get_curr_dex(ch) - 15LL);
}

void open_door(Char& ch, Room& room, int door) {
    Exit& exit = *room.exits[door];
    if (!exit.exit_info.has(EX_CLOSED)) return send_to_char("It's already open.\n\r", ch);
    if (exit.exit_info.has(EX_LOCKED)) return send_to_char("It's locked.\n\r", ch);

    exit.exit_info.clear(EX_CLOSED);
    act("&y$n opens the $d.&n", ch, nullptr, keyword(exit), TO_ROOM);
    send_to_char("Ok.\n\r", ch);
    if (Exit* back = other_side(room, door)) {
        back->exit_info.clear(EX_CLOSED);
        // One act with TO_ALL from the first person found serves the whole room, hence the break.
        // If nobody is there, no message is sent.
        for (Char& speaker : exit.to_room->people) {
            act("&yThe $d opens.&n", speaker, nullptr, keyword(*back), TO_ALL);
            break;
        }
    }
    // Comes after both sides are open, so the door stays open whatever the trap does to ch. The
    // flag isn't cleared here; do_disable does that.
    if (exit.exit_info.has(EX_TRAPPED)) exit_trap_fires(ch);
    // The trap may have killed or moved the opener, so the fall is only for one who is still in
    // the room of the door.
    if (door == door_down && !ch.deleted && ch.in_room == &room) fall_damage(ch, 0);
}

void open_container(Char& ch, Obj& obj) {
    if (obj.item_type != ITEM_CONTAINER) return send_to_char("That's not a container.\n\r", ch);
    if (!lid(obj).has(CONT_CLOSED)) return send_to_char("It's already open.\n\r", ch);
    if (!lid(obj).has(CONT_CLOSEABLE)) return send_to_char("You can't do that.\n\r", ch);
    if (lid(obj).has(CONT_LOCKED)) return send_to_char("It's locked.\n\r", ch);
    // The trap goes off while the lid is still shut. If the shot removes ch or the container, the
    // command ends there and the lid is never opened. Unlike an exit, a container has no random
    // kind of trap: it uses the dart row, to match its texts.
    if (lid(obj).has(CONT_TRAPPED)) {
        send_to_char("That was trapped!\n\r", ch);
        trap_fires(ch, opened_container, gsn_dart_trap, compound_scale(10, 7, get_curr_dex(ch) - 15LL));
        if (ch.deleted || obj.deleted) return;
    }
    set_lid(obj, CONT_CLOSED, false);
    send_to_char("Ok.\n\r", ch);
    act("&y$n opens $p&y.&n", ch, &obj, nullptr, TO_ROOM);
    // Runs last, since a program may change the container or the character, and nothing after it
    // relies on either.
    if (has_program(obj, PROG_OPEN)) obj_percent_trigger(&ch, obj, nullptr, PROG_OPEN);
}

void close_door(Char& ch, Room& room, int door) {
    Exit& exit = *room.exits[door];
    if (exit.exit_info.has(EX_CLOSED)) return send_to_char("It's already closed.\n\r", ch);
    // bash_door sets this flag, and from then on the door can't be closed by this command.
    if (exit.exit_info.has(EX_BASHED))
        return act("The $d has been bashed open and cannot be closed.", ch, nullptr, keyword(exit), TO_CHAR);

    exit.exit_info.set(EX_CLOSED);
    act("&y$n closes the $d.&n", ch, nullptr, keyword(exit), TO_ROOM);
    send_to_char("Ok.\n\r", ch);
    // The far room hears of it under its own exit's keyword, which may differ from the one on this
    // side. Here each listener gets a separate line, so an empty room needs no special case.
    if (Exit* back = other_side(room, door)) {
        back->exit_info.set(EX_CLOSED);
        for (Char& listener : exit.to_room->people)
            act("The $d closes.", listener, nullptr, keyword(*back), TO_CHAR);
    }
}

void close_container(Char& ch, Obj& obj) {
    if (obj.item_type != ITEM_CONTAINER) return send_to_char("That's not a container.\n\r", ch);
    if (lid(obj).has(CONT_CLOSED)) return send_to_char("It's already closed.\n\r", ch);
    if (!lid(obj).has(CONT_CLOSEABLE)) return send_to_char("You can't do that.\n\r", ch);
    // Only the closed flag changes; locking is a step of its own in do_lock, which asks for a
    // closed lid first.
    set_lid(obj, CONT_CLOSED, true);
    send_to_char("Ok.\n\r", ch);
    act("&y$n closes $p&y.&n", ch, &obj, nullptr, TO_ROOM);
    if (has_program(obj, PROG_CLOSE)) obj_percent_trigger(&ch, obj, nullptr, PROG_CLOSE);
}

// What lock and unlock ask of a lock, in order; the key found, or none after telling why.
Obj* key_for(Char& ch, bool closed, int key_vnum, bool locked, bool locking) {
    if (!closed) {
        send_to_char("It's not closed.\n\r", ch);
        return nullptr;
    }
    // A negative number means that no key fits, whereas 0 goes on to has_key like any other
    // number.
    if (key_vnum < 0) {
        send_to_char(locking ? "It can't be locked.\n\r" : "It can't be unlocked.\n\r", ch);
        return nullptr;
    }
    Obj* key = has_key(ch, key_vnum);
    if (!key) {
        send_to_char("You lack the key.\n\r", ch);
        return nullptr;
    }
    // Locking needs an unlocked thing and unlocking a locked one, so equal values mean there is
    // nothing to do: true and true is already locked, false and false already unlocked. The key
    // was asked for before this, so someone without it isn't told the state of the lock.
    if (locked == locking) {
        send_to_char(locking ? "It's already locked.\n\r" : "It's already unlocked.\n\r", ch);
        return nullptr;
    }
    return key;
}

// The one who might stop a picker: an awake mobile well above his level.
Char* lock_guard(Char& ch) {
    // For a picker of level 10 the mobile must be at least level 16. A picker can't be his own
    // guard, as his level is never above itself plus 5.
    for (Char& mob : ch.in_room->people)
        if (mob.is_npc() && mob.position > POS_SLEEPING && mob.level > ch.level + 5) return &mob;
    return nullptr;
}

// The events carry the room of the lock too, so that a picker moved away
// meanwhile picks nothing.
void start_picking(Char& ch, bool trapped, int door, Obj* container) {
    // At least 1, so that the range from 1 to delay below isn't empty.
    const int delay = std::max(1, beats(gsn_pick_lock));
    auto fill = [&](Event* event) {
        if (!event) return;
        // Slot 0 tells a container from a door, slot 1 holds the direction, or -1 for a container,
        // and slot 2 the room. Both events are filled alike, so their handlers must agree with
        // this layout.
        event->data[0] = container ? 1 : 0;
        event->data[1] = door;
        event->data[2] = ch.in_room->vnum;
        event->container = container;
    };
    // The trap's time is drawn from within the picking time, so it is never due later than the
    // lock: with a delay of 12 it comes at 1 to 12, and the lock at 12.
    if (trapped) fill(add_event_char(ch, evt_pick_trap, number_range(1, delay)));
    fill(add_event_char(ch, evt_pick_lock, delay));
}

void bystanders_attack(Char& ch) {
    if (ch.deleted || ch.hp <= 1 || !ch.in_room) return;
    for (Char& mob : ch.in_room->people) {
        // An attack in an earlier turn of the loop may have killed ch or taken him out of the
        // room, so this is tested again before each mobile.
        if (ch.deleted || ch.in_room == nullptr) return;
        // Passes over players, sleepers, those already fighting, those who can't see ch, the
        // charmed and the much weaker: against level 20 a mobile of 16 still joins in, one of 15
        // doesn't.
        if (!mob.is_npc() || mob.position <= POS_SLEEPING || mob.fighting || !can_see(mob, ch) ||
            mob.affected_by.has(AFF_CHARM) || mob.level < ch.level - 4)
            continue;
        // Two random bits are both zero one time in four, so about a quarter of those left attack.
        if (number_bits(2) == 0) multi_hit(mob, ch, -1);
    }
}

void bash_door(Char& ch, Room& room, int door) {
    Exit& exit = *room.exits[door];
    if (!exit.exit_info.has(EX_CLOSED)) {
        send_to_char("Calm down.  It is already open.\n\r", ch);
        return;
    }
    // Set before the outcome is known, so a failed bash costs as much time as a good one. std::max
    // keeps a longer wait that is already running.
    ch.wait = std::max(ch.wait, beats(gsn_bash_door));
    int chance = get_success(ch, gsn_bash_door, 200) / 2;
    if (exit.exit_info.has(EX_LOCKED)) chance /= 2;

    // Such a door is settled without a roll, and the bystanders aren't stirred up.
    if (exit.exit_info.has(EX_BASHPROOF)) {
        act("WHAAAAM!!!  You bash against the $d, but it doesn't budge.", ch, nullptr, keyword(exit),
            TO_CHAR);
        act("WHAAAAM!!!  $n bashes against the $d, but it holds strong.", ch, nullptr, keyword(exit),
            TO_ROOM);
        damage(ch, ch, ch.maxhp / 5, gsn_bash_door, 0);
        return;
    }
    const int strength = get_curr_str(ch);
    // Strength below 20 fails without a roll. From 20 on each point adds 4: strength 25 adds 20,
    // so a chance of 30 becomes 50 and a roll of 50 or more fails.
    if (strength < 20 || number_percent() >= chance + 4LL * strength - 80) {
        act("OW!  You bash against the $d, but it doesn't budge.", ch, nullptr, keyword(exit), TO_CHAR);
        act("$n bashes against the $d, but it holds strong.", ch, nullptr, keyword(exit), TO_ROOM);
        damage(ch, ch, ch.maxhp / 10, gsn_bash_door, 0);
        bystanders_attack(ch);
        return;
    }
    Exit* back = other_side(room, door);
    // The lock flag goes together with the closed flag, or the door would stand open and still
    // count as locked. EX_BASHED is what close_door looks for.
    change_door(room, door, [](Exit& side) {
        side.exit_info.clear(EX_CLOSED);
        side.exit_info.clear(EX_LOCKED);
        side.exit_info.set(EX_BASHED);
    });
    act("Crash!  You bashed open the $d!", ch, nullptr, keyword(exit), TO_CHAR);
    act("$n bashes open the $d!", ch, nullptr, keyword(exit), TO_ROOM);
    // Even success hurts. With 200 maximum hit points it costs 10, against 20 for a failure and 40
    // for a door that can't be bashed.
    damage(ch, ch, ch.maxhp / 20, gsn_bash_door, 0);
    if (back)
        for (Char& listener : exit.to_room->people)
            act("The $d crashes open!", listener, nullptr, keyword(*back), TO_CHAR);
    bystanders_attack(ch);
}

}  // namespace

// Gives the direction of an exit that exists and has EX_DOOR, or -1. Callers index room.exits with
// the result and rely on this instead of a null test. They turn away an empty word before they
// call.
int find_door(Char& ch, std::string_view word) {
    if (!ch.in_room) return -1;
    const Room& room = *ch.in_room;
    for (int door = 0; door < direction_count; ++door) {
        if (str_prefix(word, dir_name[door])) continue;
        const Exit* exit = room.exits[door];
        // The first direction whose name starts with the word decides alone. If there is no door
        // that way the answer is -1, and the keywords of other doors aren't tried.
        return exit && exit->exit_info.has(EX_DOOR) ? door : -1;
    }
    for (int door = 0; door < direction_count; ++door) {
        const Exit* exit = room.exits[door];
        if (exit && exit->exit_info.has(EX_DOOR) && !exit->keyword.empty() && is_name(word, exit->keyword))
            return door;
    }
    return -1;
}

Obj* has_key(Char& ch, int vnum) {
    // Goes through ch.carrying itself and doesn't search inside containers. A key that ch can't
    // see doesn't count. The pointer refers to the object still carried, and do_unlock may destroy
    // it.
    for (Obj& obj : ch.carrying)
        if (obj.obj_index && obj.obj_index->vnum == vnum && can_see_obj(ch, obj)) return &obj;
    return nullptr;
}

void exit_trap_fires(Char& victim) {
    // A little harder to dodge by dexterity than a container's dart, as it counts from 16 and not
    // from 15.
    trap_fires(victim, opened_exit, random_trap(), compound_scale(8, 7, get_curr_dex(victim) - 16LL));
}

void do_open(Char& ch, std::string_view argument) {
    if (argument.empty()) return send_to_char("Open what?\n\r", ch);
    if (!ch.in_room) return;
    // Doors go before objects, so a container whose name also fits a door here can't be reached by
    // that word.
    if (const int door = find_door(ch, argument); door >= 0) return open_door(ch, *ch.in_room, door);
    Obj* obj = get_obj_here(ch, argument);
    if (!obj) return not_here(ch, argument);
    open_container(ch, *obj);
}

void do_close(Char& ch, std::string_view argument) {
    if (argument.empty()) return send_to_char("Close what?\n\r", ch);
    if (!ch.in_room) return;
    if (const int door = find_door(ch, argument); door >= 0) return close_door(ch, *ch.in_room, door);
    Obj* obj = get_obj_here(ch, argument);
    if (!obj) return not_here(ch, argument);
    close_container(ch, *obj);
}

void do_lock(Char& ch, std::string_view argument) {
    if (argument.empty()) return send_to_char("Lock what?\n\r", ch);
    if (!ch.in_room) return;
    Room& room = *ch.in_room;
    if (const int door = find_door(ch, argument); door >= 0) {
        Exit& exit = *room.exits[door];
        // Only the yes or no matters, since locking doesn't use up the key; key_for has already
        // told ch the reason for a refusal.
        if (!key_for(ch, exit.exit_info.has(EX_CLOSED), exit.key, exit.exit_info.has(EX_LOCKED), true))
            return;
        change_door(room, door, [](Exit& side) { side.exit_info.set(EX_LOCKED); });
        send_to_char("&y*Click*&n\n\r", ch);
        act("&y$n locks the $d.&n", ch, nullptr, keyword(exit), TO_ROOM);
        return;
    }
    Obj* obj = get_obj_here(ch, argument);
    if (!obj) return not_here(ch, argument);
    if (obj->item_type != ITEM_CONTAINER) return send_to_char("That's not a container.\n\r", ch);
    // A container keeps its key number in value[2], which is judged by the same rules as an exit's
    // key.
    if (!key_for(ch, lid(*obj).has(CONT_CLOSED), obj->value[2], lid(*obj).has(CONT_LOCKED), true)) return;
    set_lid(*obj, CONT_LOCKED, true);
    send_to_char("*Click*\n\r", ch);
    act("$n locks $p.", ch, obj, nullptr, TO_ROOM);
}

void do_unlock(Char& ch, std::string_view argument) {
    if (argument.empty()) return send_to_char("Unlock what?\n\r", ch);
    if (!ch.in_room) return;
    Room& room = *ch.in_room;
    if (const int door = find_door(ch, argument); door >= 0) {
        Exit& exit = *room.exits[door];
        Obj* key = key_for(ch, exit.exit_info.has(EX_CLOSED), exit.key, exit.exit_info.has(EX_LOCKED), false);
        if (!key) return;
        change_door(room, door, [](Exit& side) { side.exit_info.clear(EX_LOCKED); });
        send_to_char("&y*Click*&n\n\r", ch);
        act("&y$n unlocks the $d.&n", ch, nullptr, keyword(exit), TO_ROOM);
        // The program may delete the key or the character, which is why both are tested before the
        // key is used up below. The lock is already open by then.
        if (has_program(*key, PROG_USE)) obj_percent_trigger(&ch, *key, nullptr, PROG_USE);
        if (exit.exit_info.has(EX_EAT_KEY) && !key->deleted && !ch.deleted) {
            // The message names the key through $p, so it must come before the key is extracted.
            act("The $d makes a grinding noise and $p turns to powder!", ch, key, keyword(exit), TO_ALL);
            extract_obj(*key);
        }
        return;
    }
    Obj* obj = get_obj_here(ch, argument);
    if (!obj) return not_here(ch, argument);
    if (obj->item_type != ITEM_CONTAINER) return send_to_char("That's not a container.\n\r", ch);
    Obj* key = key_for(ch, lid(*obj).has(CONT_CLOSED), obj->value[2], lid(*obj).has(CONT_LOCKED), false);
    if (!key) return;
    if (lid(*obj).has(CONT_EAT_KEY)) {
        // Here the message names only the container, so the key can go first. After this line key
        // must not be used.
        extract_obj(*key);
        act("$p eats the key!", ch, obj, nullptr, TO_ALL);
    }
    set_lid(*obj, CONT_LOCKED, false);
    send_to_char("*Click*\n\r", ch);
    act("$n unlocks $p.", ch, obj, nullptr, TO_ROOM);
}

void do_pick(Char& ch, std::string_view argument) {
    const std::string word = Args{argument}.word();
    if (word.empty()) return send_to_char("Pick what?\n\r", ch);
    if (!ch.in_room) return;
    // Asked before the target is looked up, so a guard stands in the way of containers as well as
    // doors.
    if (Char* guard = lock_guard(ch))
        return act("$N is standing too close to the lock.", ch, nullptr, guard, TO_CHAR);
    // Also set before the lookup, so a word that matches nothing still costs the wait.
    ch.wait = std::max(ch.wait, beats(gsn_pick_lock));

    if (const int door = find_door(ch, word); door >= 0) {
        const Exit& exit = *ch.in_room->exits[door];
        if (!exit.exit_info.has(EX_CLOSED)) return send_to_char("It's not closed.\n\r", ch);
        if (!exit.exit_info.has(EX_LOCKED)) return send_to_char("It's already unlocked.\n\r", ch);
        act("$n begin$% to pick the $d.", ch, nullptr, keyword(exit), TO_ALL);
        // The lock isn't touched here. The trap flag is read now and decides whether a trap event
        // is queued at all.
        start_picking(ch, exit.exit_info.has(EX_TRAPPED), door, nullptr);
        return;
    }
    Obj* obj = get_obj_here(ch, word);
    if (!obj) return not_here(ch, word);
    if (obj->item_type != ITEM_CONTAINER) return send_to_char("That's not a container.\n\r", ch);
    if (!lid(*obj).has(CONT_CLOSED)) return send_to_char("It's not closed.\n\r", ch);
    if (!lid(*obj).has(CONT_LOCKED)) return send_to_char("It's already unlocked.\n\r", ch);
    act("$n begin$% to pick $p.", ch, obj, nullptr, TO_ALL);
    // The -1 stands for no direction; the container's pointer travels with the events instead.
    start_picking(ch, lid(*obj).has(CONT_TRAPPED), -1, obj);
}

void do_bashdoor(Char& ch, std::string_view argument) {
    if (ch.is_npc() || !has_skill(ch, gsn_bash_door))
        return send_to_char("You're not enough of a warrior to bash doors!\n\r", ch);
    const std::string word = Args{argument}.word();
    if (word.empty()) return send_to_char("Bash what?\n\r", ch);
    if (ch.fighting) return send_to_char("You can't break off your fight.\n\r", ch);
    if (!ch.in_room) return;

    const int door = find_door(ch, word);
    if (door < 0) return bystanders_attack(ch);
    bash_door(ch, *ch.in_room, door);
}

void do_disable(Char& ch, std::string_view argument) {
    const std::string word = Args{argument}.word();
    if (word.empty()) return send_to_char("Disable what?\n\r", ch);
    if (!ch.in_room) return;
    Room& room = *ch.in_room;

    if (const int door = find_door(ch, word); door >= 0) {
        const Exit& exit = *room.exits[door];
        if (!exit.exit_info.has(EX_CLOSED)) return send_to_char("It's already open.\n\r", ch);
        if (!exit.exit_info.has(EX_TRAPPED)) return send_to_char("It's not even trapped.\n\r", ch);
        if (get_success(ch, gsn_disable_traps, 60)) {
            act("$n disables the trap on the $d.", ch, nullptr, keyword(exit), TO_ROOM);
            act("You disable the trap on the $d.", ch, nullptr, keyword(exit), TO_CHAR);
            // Clears the flag on the far side as well, since open_door looks only at the side from
            // which the door is opened.
            change_door(room, door, [](Exit& side) { side.exit_info.clear(EX_TRAPPED); });
        } else {
            send_to_char("Despite your efforts, the trap remains active.\n\r", ch);
        }
        // The shot follows both outcomes above, so here it is the dodge that decides whether the
        // one at the trap is hit.
        trap_fires(ch, disabled_exit, random_trap(), disabler_dodge(ch));
        return;
    }
    Obj* obj = get_obj_here(ch, word);
    if (!obj) return not_here(ch, word, "You see no $T here.");
    if (obj->item_type != ITEM_CONTAINER) return send_to_char("That's not a container.\n\r", ch);
    if (!lid(*obj).has(CONT_CLOSED)) return send_to_char("It's already open.\n\r", ch);
    if (!lid(*obj).has(CONT_TRAPPED)) return send_to_char("It's not even trapped.\n\r", ch);
    if (get_success(ch, gsn_disable_traps, 60)) {
        send_to_char("You remove the trap.\n\r", ch);
        set_lid(*obj, CONT_TRAPPED, false);
    } else {
        send_to_char("You fail to remove the trap.\n\r", ch);
    }
    // Uses the dart row to match the texts of disabled_container, which speak of a small dart
    // without $t.
    trap_fires(ch, disabled_container, gsn_dart_trap, disabler_dodge(ch));
}
