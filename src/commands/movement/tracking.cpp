/*
 * Points players and hunting mobiles towards another character, one door at a time, by a
 * breadth-first search inside a single area. The search gives back just the first door, so no path
 * is stored and the next step searches again from wherever both then stand. The shared state is
 * `hunting`: do_track sets it and continue_tracking renews or drops it for a player, while
 * hunt_victim walks a mobile along it. Once hunter and prey share a room, found_prey either taunts
 * or clears `hunting` and attacks.
 */
#include "commands/movement/tracking.h"

#include <algorithm>
#include <deque>
#include <string>
#include <unordered_set>

#include "base/format.h"
#include "base/log.h"
#include "base/random.h"
#include "base/text.h"
#include "combat/fight/rounds.h"
#include "commands/movement/doors.h"
#include "commands/movement/movement.h"
#include "commands/talk/channels.h"
#include "commands/talk/say.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/records/char.h"
#include "world/records/room.h"
#include "world/records/world.h"
#include "world/rules/finders.h"
#include "world/rules/stats.h"
#include "world/rules/visibility.h"
#include "world/tables/directions.h"
#include "world/tables/skills.h"

namespace {

constexpr const char* found_quarry = "&YYou have found your quarry!&n\n\r";
constexpr const char* cold_trail = "The trail goes cold and you lose track of your quarry.\n\r";

// The rooms waiting in a search, each with the first step of its path.
struct Step {
    Room* room;
    int first_door;
};

// Which of the three answers of a search a player hears; true when the
// trail goes on (and so the quarry is kept).
bool tell_search(Char& ch, Char& quarry) {
    const int door = find_first_step(ch.in_room, quarry.in_room);
    if (door == -2) {
        send_to_char(found_quarry, ch);
        return false;
    }
    if (door < 0) {
        send_to_char(cold_trail, ch);
        return false;
    }
    act("&yYou sense your quarry's trail to the $t.&n", ch, dir_name[static_cast<std::size_t>(door)], nullptr,
        TO_CHAR);
    return true;
}

// The quarry of a "track" outside the room: the count-th character of that
// name that the tracker sees in its own area or in a room of no area.
Char* find_quarry(Char& ch, std::string_view argument) {
    if (Char* here = get_char_room(ch, argument)) return here;
    // With no match in the room, the count starts afresh over the whole character list: for
    // "2.guard" the first visible guard in the area makes `seen` 1 and is passed over, the second
    // is returned. A count of zero or less matches nobody.
    auto [count, name] = number_argument(argument);
    const Area* area = ch.in_room ? ch.in_room->area : nullptr;
    int seen = 0;
    for (Char& victim : char_list) {
        if (victim.deleted || !can_see(ch, victim) || !char_match_name(victim, name)) continue;
        const Area* where = victim.in_room ? victim.in_room->area : nullptr;
        if (where && where != area) continue;
        if (++seen == count) return &victim;
    }
    return nullptr;
}

std::string shown_name(const Char& ch) {
    return std::string(!ch.short_descr.empty() ? ch.short_descr.view() : ch.name.view());
}

// Whether a hunter and its prey are still where the lines left them.
bool still_together(const Char& hunter, const Char& prey) {
    // The room is tested for null because two characters in no room at all would otherwise compare
    // as together.
    return !hunter.deleted && !prey.deleted && hunter.in_room && hunter.in_room == prey.in_room;
}

void lose_scent(Char& mob) {
    act("$n loses track of $s quarry.", mob, nullptr, nullptr, TO_VISIBLE);
    mob.hunting = nullptr;
}

}  // namespace

// The negative answers must be sorted out before the result is used as an index into `exits`.
// Example: door 0 leads to B, door 1 to C, and both B and C lead to D. B is queued with 0 and C
// with 1; B is expanded first and queues D with 0, so the answer for D is 0.
int find_first_step(Room* from, Room* to) {
    if (!from || !to) {
        bug("Illegal value passed to find_first_step (act_move)");
        return -1;
    }
    if (from == to) return -2;
    // Breadth first, each room's exits in direction order, so that of the
    // shortest paths the first found wins; rooms of other areas are never
    // entered, and doors count as open ways whatever their state.
    std::unordered_set<const Room*> seen{from};
    std::deque<Step> queue;
    auto visit = [&](const Room& room, int first_door, bool from_start) {
        for (int door = 0; door < direction_count; ++door) {
            const Exit* exit = room.exits[static_cast<std::size_t>(door)];
            if (!exit || !exit->to_room || exit->to_room->area != room.area) continue;
            // A room is marked when queued, not when expanded, so loops and double ways cannot
            // queue it twice and the search must end.
            if (!seen.insert(exit->to_room).second) continue;
            queue.push_back({exit->to_room, from_start ? door : first_door});
        }
    };
    visit(*from, 0, true);
    while (!queue.empty()) {
        const Step head = queue.front();
        if (head.room == to) return head.first_door;
        visit(*head.room, head.first_door, false);
        queue.pop_front();
    }
    return -1;
}

void do_track(Char& ch, std::string_view argument) {
    if (argument.empty()) {
        send_to_char("Track whom?\n\r", ch);
        return;
    }
    // The old trail is given up before the new one is sought, so a failed attempt leaves the
    // player tracking nobody.
    ch.hunting = nullptr;
    Char* quarry = find_quarry(ch, argument);
    const Area* area = ch.in_room ? ch.in_room->area : nullptr;
    const bool trackable =
        quarry && quarry->in_room && quarry->in_room->area && quarry->in_room->area == area;
    // The skill roll comes before the same-room test, so on a failed roll the player is not told
    // that the quarry stands right there.
    if (!trackable || !get_success(ch, gsn_track, 100)) {
        send_to_char("You can't seem to find a trail from here.\n\r", ch);
        return;
    }
    if (quarry->in_room == ch.in_room) {
        send_to_char("They are right in this room, don't strain yourself.\n\r", ch);
        return;
    }
    if (tell_search(ch, *quarry)) ch.hunting = quarry;
}

void continue_tracking(Char& ch) {
    Char* quarry = ch.hunting;
    if (!quarry) return;
    // Cleared up front so that each early return ends the tracking; only a search that finds a
    // door puts the quarry back.
    ch.hunting = nullptr;
    if (quarry->deleted) return;
    if (quarry->in_room == ch.in_room) {
        send_to_char(found_quarry, ch);
        return;
    }
    const bool same_area = quarry->in_room && ch.in_room && quarry->in_room->area == ch.in_room->area;
    if (!same_area || !get_success(ch, gsn_track, 110)) {
        send_to_char(cold_trail, ch);
        return;
    }
    if (tell_search(ch, *quarry)) ch.hunting = quarry;
}

bool hunt_victim(Char& mob) {
    Char* prey = mob.hunting;
    if (mob.act.has(ACT_SENTINEL) || !mob.act.has(ACT_HUNTER) || !prey || prey->deleted ||
        !can_see(mob, *prey)) {
        mob.hunting = nullptr;
        return false;
    }
    if (prey->in_room == mob.in_room) {
        // `hunting` is left alone here, so after a mere taunt the mobile is still on the hunt;
        // found_prey clears it when it comes to blows.
        if (!mob.fighting) found_prey(mob, prey);
        return false;
    }
    act("$n carefully sniffs the air.", mob, nullptr, nullptr, TO_VISIBLE);
    const int levels = std::clamp(mob.level + prey->level, -25, 25);
    if (number_percent() < 30 - levels) {
        lose_scent(mob);
        return false;
    }
    const int door = find_first_step(mob.in_room, prey->in_room);
    if (door == -1) {
        lose_scent(mob);
        return false;
    }
    // The rooms differed at the check above, so -2 can only mean that one of the two was moved
    // since.
    if (door == -2) {
        if (prey->in_room == mob.in_room) found_prey(mob, prey);
        mob.hunting = nullptr;
        return false;
    }
    const Exit* exit = mob.in_room->exits[static_cast<std::size_t>(door)];
    // The search counts closed doors as ways, so one may stand in the path. Opening it takes up
    // this step; going through waits for a later call, which searches again.
    if (exit && exit->exit_info.has(EX_CLOSED))
        do_open(mob, dir_name[static_cast<std::size_t>(door)]);
    else
        do_move(mob, door);
    return true;
}

void found_prey(Char& hunter, Char* prey) {
    if (!prey || prey->deleted) {
        bug("Found_prey: null victim");
        return;
    }
    if (!prey->in_room) {
        bug("Found_prey: null victim->in_room");
        return;
    }
    const std::string name = shown_name(*prey);
    if (!can_see(hunter, *prey)) {
        if (number_percent() < 90) return;
        switch (number_bits(2)) {
            case 0: do_say(hunter, format("Don't make me find you, %s!", name)); break;
            case 1:
                act("$n sniffs around the room for $N.", hunter, nullptr, prey, TO_VISIBLE);
                do_say(hunter, "I can smell your blood!");
                break;
            case 2: do_yell(hunter, format("I'm going to tear %s apart!", name)); break;
            default: do_say(hunter, "Just wait until I find you..."); break;
        }
        return;
    }
    if (prey->in_room->flags.has(ROOM_SAFE)) {
        // number_bits(3) yields 0 to 7, so one call in eight gets a taunt. No blow is struck in a
        // safe room and `hunting` stays set, so the hunt can go on once the prey steps out.
        if (number_bits(3) != 0) return;
        switch (number_bits(2)) {
            case 0:
                do_say(hunter, "C'mon out, you coward!");
                if (!hunter.deleted) do_yell(hunter, format("%s is a bloody coward!", name));
                break;
            case 1: do_say(hunter, format("Let's take this outside, %s", name)); break;
            case 2: do_yell(hunter, format("%s is a yellow-bellied wimp!", name)); break;
            default: act("$n take$% a few swipes at $N.", hunter, nullptr, prey, TO_ALL); break;
        }
        return;
    }
    switch (number_bits(2)) {
        case 0: do_yell(hunter, format("Your blood is mine, %s!", name)); break;
        case 1: do_say(hunter, format("Alas, we meet again, %s!", name)); break;
        case 2: do_say(hunter, format("What do you want on your tombstone, %s?", name)); break;
        default:
            act("$n lunges at $N from out of nowhere!", hunter, nullptr, prey, TO_ROOM);
            act("You lunge at $N catching $M off guard!", hunter, nullptr, prey, TO_CHAR);
            break;
    }
    // A speech program may have moved or killed either of them.
    if (!still_together(hunter, *prey)) return;
    // Dropped before the blows, because the fight may kill either side and nothing is touched
    // after multi_hit.
    hunter.hunting = nullptr;
    multi_hit(hunter, *prey, -1);
}
