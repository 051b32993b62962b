/*
 * Gives mobiles, objects, rooms and areas their timed behaviour through event callbacks, each of
 * which runs one turn and, where the behaviour goes on, queues the next. A chain ends as soon as
 * its callback returns without adding an event. The actor may be gone before its turn comes, and
 * the turn's own work can delete it, so callbacks test it on entry and often again before they
 * re-queue. Program events carry their trigger in data[0], which lets one callback serve mobiles,
 * objects and rooms. The start functions at the end queue the first event of the chains.
 */
#include "server/mob_events.h"

#include "base/arith.h"
#include "base/log.h"
#include "base/random.h"
#include "base/text.h"
#include "combat/fight/damage.h"
#include "combat/fight/rounds.h"
#include "combat/magic/casting.h"
#include "combat/specials/specials.h"
#include "commands/movement/movement.h"
#include "commands/movement/tracking.h"
#include "commands/talk/channels.h"
#include "progs/triggers.h"
#include "server/updates.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/records/descriptor.h"
#include "world/records/world.h"
#include "world/rules/carrying.h"
#include "world/rules/events.h"
#include "world/rules/resets.h"
#include "world/rules/visibility.h"
#include "world/tables/skills.h"
#include "world/upcalls.h"

namespace {

// Set by the cone of silence spell beside the builders' own flag, which stays.
constexpr auto cone_mark = static_cast<RoomFlag>(10);
// Bounds the random draws in mob_action, so that the search ends even when no skill suits the
// mobile.
constexpr int mob_action_tries = 86;

// Null for a missing or deleted mobile. The callbacks then return at once, and so queue nothing
// more for it.
Char* mobile_of(const Event& event) {
    Char* mob = event.actor_as<Char>();
    return mob && !mob->deleted ? mob : nullptr;
}

bool area_has_players(const Room* room) { return room && room->area && room->area->players > 0; }

// Queues the mobile's next turn. Call it only after checking that the mobile has outlived the
// present one.
void again(Char& mob, int type, int delay) { add_event_char(mob, type, delay); }

// The trigger stored in data[0] is what ecb_mud_program and has_program_event read back, so a
// program event must be made here or be given the same layout.
Event* program_event(EventList& list, EventActor actor, int trigger, int delay) {
    Event* event = add_event(list, actor, evt_mud_program, delay);
    event->data[0] = trigger;
    return event;
}

// Looks for the trigger as well as the event type, because one list may hold several program
// events, such as one for PROG_RAND and one for PROG_TIME.
bool has_program_event(const EventList& list, int trigger) {
    for (const Event& event : list)
        if (event.type == evt_mud_program && event.data[0] == trigger) return true;
    return false;
}

int random_program_delay() { return number_fuzzy_percent(120, 10); }
// Falls 1 to 4 past pulse_point, since number_bits(2) gives 0 to 3. The spread keeps programs
// started together from all running on the same pulse.
int time_program_delay() { return pulse_point + number_bits(2) + 1; }

Char* first_player(const Room& room) {
    for (Char& ch : room.people)
        if (!ch.is_npc()) return &ch;
    return nullptr;
}

// Random and timed programs re-queue themselves even when no player is in the area or the mobile
// is charmed; only the trigger is skipped, so the program picks up again once that changes. The
// fight triggers last as long as the fight, and PROG_DELAY runs once.
void mobile_program(Char& mob, int trigger) {
    if (!mob.is_npc()) return;
    const bool awake_area = area_has_players(mob.in_room) && !charmed(mob);
    switch (trigger) {
        case PROG_RAND:
            if (awake_area) mob_percent_trigger(mob, nullptr, nullptr, nullptr, PROG_RAND);
            if (!mob.deleted) program_event(mob.events, &mob, trigger, random_program_delay());
            return;
        case PROG_TIME:
            if (awake_area) mob_time_trigger(mob);
            if (!mob.deleted) program_event(mob.events, &mob, trigger, time_program_delay());
            return;
        case PROG_FIGHT:
        case PROG_HITPRCNT:
            if (!mob.fighting) return;
            if (trigger == PROG_FIGHT)
                mob_percent_trigger(mob, mob.fighting.get(), nullptr, nullptr, PROG_FIGHT);
            else
                hitprcnt_trigger(mob);
            // The program may have killed the mobile or ended its fight, so both are tested again
            // after the trigger. Once this chain stops, start_fight_events has to begin it anew.
            if (!mob.deleted && mob.fighting) program_event(mob.events, &mob, trigger, number_fuzzy(12));
            return;
        case PROG_DELAY: mob_percent_trigger(mob, nullptr, nullptr, nullptr, PROG_DELAY); return;
        default: bug("Bad trigger for mob in event: %d.", trigger);
    }
}

// A carried object counts as watched wherever its carrier is, even in an area without players. One
// lying in a room needs a player somewhere in the area, and one inside a container is not watched.
// The chain goes on in each case until the object is deleted.
void object_program(Obj& obj, int trigger) {
    const bool watched = obj.carried_by || (obj.in_room && area_has_players(obj.in_room));
    switch (trigger) {
        case PROG_RAND:
            if (watched) obj_percent_trigger(nullptr, obj, nullptr, PROG_RAND);
            if (!obj.deleted) program_event(obj.events, &obj, trigger, random_program_delay());
            return;
        case PROG_TIME:
            if (watched) obj_time_trigger(obj);
            if (!obj.deleted) program_event(obj.events, &obj, trigger, time_program_delay());
            return;
        default: bug("Bad trigger for object in event: %d.", trigger);
    }
}

// Needs a player in the room itself, not just in its area, because the triggers are given that
// player as their actor. Without one the trigger is skipped and only the next event is queued.
void room_program(Room& room, int trigger) {
    Char* actor = first_player(room);
    switch (trigger) {
        case PROG_RAND:
            if (actor) room_percent_trigger(room, actor, nullptr, nullptr, PROG_RAND);
            program_event(room.events, &room, trigger, random_program_delay());
            return;
        case PROG_TIME:
            if (actor) room_time_trigger(room, *actor);
            program_event(room.events, &room, trigger, time_program_delay());
            return;
        default: bug("Bad trigger for room in event: %d.", trigger);
    }
}

// Whether a wandering mobile may take that exit of its room.
Room* wander_target(const Char& mob, int dir) {
    // The callers roll more numbers than there are directions, so a roll past the last one is
    // normal and means that the mobile stays where it is.
    if (dir < 0 || dir >= direction_count || !mob.in_room) return nullptr;
    const Exit* exit = mob.in_room->exits[dir];
    if (!exit || !exit->to_room || exit->exit_info.has(EX_CLOSED)) return nullptr;
    Room* to = exit->to_room;
    if (to->flags.has(ROOM_NO_MOB)) return nullptr;
    // A mobile bound to its area may still change rooms, as long as the room beyond belongs to the
    // same area.
    if (mob.act.has(ACT_STAY_AREA) && to->area != mob.in_room->area) return nullptr;
    return to;
}

void yell_at(Char& mob, const Char& player) {
    std::string yell;
    switch (number_bits(2)) {
        case 0: yell = format("Get away from me, %s!", player.name); break;
        case 1: yell = format("Leave me be, %s!", player.name); break;
        case 2: yell = format("%s is trying to kill me! Help!", player.name); break;
        default: yell = format("Someone save me from %s!", player.name); break;
    }
    do_yell(mob, yell);
}

// A frightened mobile that has fled meets the first player of its new room.
void face_the_room(Char& mob) {
    if (mob.position != POS_STANDING || !mob.in_room) return;
    Char* player = first_player(*mob.in_room);
    if (!player) return;
    if (player == mob.fearing.get()) yell_at(mob, *player);
    act("$n flee$% in terror!", mob, {}, {}, TO_ALL);
    int choice = -1;
    // Picks an exit in one walk: each exit found replaces the earlier choice with a chance of 1 in
    // dir + 1. With exits at 0 and 2, exit 0 is always taken first and then gives way to 2 one
    // time in three. A lone exit at 3 is chosen one time in four, and otherwise choice stays -1
    // and the mobile turns to fight.
    for (int dir = 0; dir < direction_count; ++dir)
        if (mob.in_room->exits[dir] && number_range(0, dir) == 0) choice = dir;
    // A taunting player holds the mobile one time in four even when it has found a way out.
    if (choice < 0 || (player->affected_by.has(AFF_TAUNT) && number_bits(2) == 0)) {
        act("$n screams and attacks $N.", mob, {}, player, TO_NOTVICT);
        act("$n screams and attacks you.", mob, {}, player, TO_VICT);
        multi_hit(mob, *player, -1);
        return;
    }
    stop_fighting(mob, true);
    do_move(mob, choice);
}

// Draws skills at random until one is within the mobile's level for its class and is marked for
// mobiles. Entry 0 is never drawn. The result may be null, either for a class outside the table's
// columns or because every draw missed, and ecb_class_action allows for that.
const Skill* mob_action(const Char& mob) {
    if (mob.class_index < 0 || mob.class_index >= SKILL_LEVEL_COLUMNS) return nullptr;
    for (int i = 0; i < mob_action_tries; ++i) {
        const Skill& skill = skill_table[number_range(1, MAX_SKILL - 1)];
        if (mob.level < skill.skill_level[mob.class_index]) continue;
        if (skill.flags.has(SKF_MOB_ACTION)) return &skill;
    }
    return nullptr;
}

// A skill without a spell function is typed as a command made from the first word of its name, in
// lower case. str_suffix is true when the ending does not match, so a name such as "Uppercut
// combo" takes the other branch and becomes "combo uppercut".
void use_skill(Char& mob, const Skill& skill) {
    if (!skill.spell_fun) {
        const std::string word = lower_case(Args(skill.name).word_as_typed());
        interpret(mob, str_suffix(" combo", skill.name) ? word : format("combo %s", word));
    } else {
        do_mpcast(mob, class_action_cast(mob, skill));
    }
}

}  // namespace

// The quotes keep a name of several words together as one argument. Against an opponent with id 57
// the result is 'dispel magic' '#57'.
std::string class_action_cast(const Char& mob, const Skill& skill) {
    // The opponent by his id, not his name, which may first find another
    // ("ada" finds adam) or none at all (a name with a quote in it).
    if (skill.name == "dispel magic" && mob.fighting)
        return format("'%s' '#%d'", skill.name, mob.fighting->id);
    return format("'%s'", skill.name);
}

void ecb_special_function(Event& event) {
    Char* mob = mobile_of(event);
    if (!mob || !mob->in_room || charmed(*mob)) return;
    const int flags = spec_flags(mob->spec_fun);
    // A special function meant for combat ends its chain here once the fight is over;
    // start_fight_events queues it again for the next one.
    if ((flags & spec_fight) && !mob->fighting) return;
    run_spec_fun(*mob, nullptr, flags, "");
    if (!mob->deleted) again(*mob, evt_special_function, number_range(14, 42));
}

void ecb_class_action(Event& event) {
    Char* mob = mobile_of(event);
    if (!mob || mob->class_index < 0 || !mob->fighting) return;
    const Skill* skill = mob_action(*mob);
    if (skill) use_skill(*mob, *skill);
    // The skill's own beats set the wait before the next action, so a slow skill holds the mobile
    // back longer. When no skill was found it tries again after 12.
    if (!mob->deleted && mob->fighting) again(*mob, evt_class_action, skill ? skill->beats : 12);
}

void ecb_hunt_fleer(Event& event) {
    Char* mob = mobile_of(event);
    if (!mob || charmed(*mob) || !mob->hunting || mob->position != POS_STANDING) return;
    // The hunt goes on only while hunt_victim returns true, and the mobile is checked afterwards
    // because the step it took may have been its last.
    if (hunt_victim(*mob) && !mob->deleted) again(*mob, evt_hunt_fleer, number_range(14, 42));
}

// Takes at most one object a turn, the costliest that the mobile can see and take. Only a higher
// cost replaces the best so far, so among costs of 5, 9 and 9 the first 9 wins. The object is
// moved after the walk, which leaves the room's list unchanged while it is being read.
void ecb_scavenge(Event& event) {
    Char* mob = mobile_of(event);
    if (!mob || charmed(*mob) || mob->position != POS_STANDING || !mob->in_room) return;
    Obj* best = nullptr;
    for (Obj& obj : mob->in_room->contents)
        if (obj.wear_flags.has(WEAR_TAKE) && obj.cost > 1 && can_see_obj(*mob, obj) &&
            (!best || obj.cost > best->cost))
            best = &obj;
    if (best) {
        obj_from_room(*best);
        obj_to_char(*best, *mob);
        act("$n gets $p.", *mob, best, {}, TO_ROOM);
    }
    again(*mob, evt_scavenge, number_range(14, 140));
}

void ecb_wander(Event& event) {
    Char* mob = mobile_of(event);
    if (!mob || charmed(*mob) || mob->position != POS_STANDING || !mob->in_room) return;
    // Below half exactly: 50 of 101 hit points is below half, though 101 / 2 is 50.
    const bool frightened = 2LL * mob->hp < mob->maxhp;
    // A frightened mobile rolls 0 to 7 and a calm one 0 to 31, so any given exit is four times as
    // likely to be tried in fright.
    const int dir = frightened ? number_bits(3) : number_bits(5);
    if (wander_target(*mob, dir)) {
        if (frightened) act("$n flees in terror!", *mob, {}, {}, TO_ROOM);
        stop_fighting_room(*mob, true);
        do_move(*mob, dir);
        // Both the move and the scene in the new room can end in the mobile's death, hence a test
        // after each before it is used again.
        if (mob->deleted) return;
        if (frightened) face_the_room(*mob);
        if (mob->deleted) return;
    }
    again(*mob, evt_wander, frightened ? number_range(14, 84) : number_range(14, 140));
}

void ecb_remove_cone_of_silence(Event& event) {
    if (Room* room = event.actor_as<Room>()) room->flags.clear(cone_mark);
}

void ecb_room_violence(Event& event) {
    if (Room* room = event.actor_as<Room>()) room_violence_update(*room);
}

void ecb_mud_program(Event& event) {
    // Read before any program runs, so the dispatch does not depend on the event afterwards.
    const int trigger = event.data[0];
    switch (event.actor_kind()) {
        case ActorKind::character:
            if (Char* mob = mobile_of(event)) mobile_program(*mob, trigger);
            return;
        case ActorKind::object:
            if (Obj* obj = event.actor_as<Obj>(); obj && !obj->deleted) object_program(*obj, trigger);
            return;
        case ActorKind::room:
            if (Room* room = event.actor_as<Room>()) room_program(*room, trigger);
            return;
        default: return;
    }
}

// Resumes a program that paused itself. Mobiles run their own, while objects and rooms borrow the
// supermob as a carrier, which must be released after each use. The waiting record is freed even
// when its actor has gone and the program cannot resume.
void ecb_prog_wait(Event& event) {
    MprogWait* wait = event.wait;
    if (!wait) return;
    switch (event.actor_kind()) {
        case ActorKind::character:
            if (mobile_of(event)) resume_prog_wait(*wait, nullptr);
            break;
        case ActorKind::object:
            // An object in no room has no carrier to run its program: the run is dropped.
            if (Obj* obj = event.actor_as<Obj>(); obj && !obj->deleted)
                if (Char* carrier = supermob_for_obj(*obj)) {
                    resume_prog_wait(*wait, carrier);
                    release_supermob();
                }
            break;
        case ActorKind::room:
            if (Room* room = event.actor_as<Room>())
                if (Char* carrier = supermob_for_room(*room)) {
                    resume_prog_wait(*wait, carrier);
                    release_supermob();
                }
            break;
        default: bug("ecb_prog_wait: bad target type"); break;
    }
    // Cleared before the record is freed, so that the event never points at freed memory.
    event.wait = nullptr;
    free_mprog_wait(*wait);
}

void ecb_area_reset(Event& event) {
    Area* area = event.actor_as<Area>();
    if (!area) return;
    if (area->players > 0)
        for (Descriptor& d : descriptor_list) {
            if (!d.character) continue;
            // The character being controlled decides whether the player is awake, idle and in this
            // area, but the message goes to the connection's own character, which may be a
            // different one.
            const Char& player = *d.controller();
            if (player.act.has(PLR_BUSY) || player.position <= POS_SLEEPING) continue;
            if (!player.in_room || player.in_room->area != area) continue;
            send_to_char(area->repop.empty() ? "You hear the patter of little feet.\n\r" : area->repop.view(),
                         *d.character);
        }
    reset_area(*area);
    // An area without players uses an age of at most 4, so it resets sooner. With an age of 15 the
    // next reset comes after 640 to 1280 when empty and after 2400 to 4800 when occupied. mul_sat
    // keeps a huge age from overflowing.
    const int age = area->players > 0 ? area->age : std::min(area->age, 4);
    add_event_area(*area, evt_area_reset, number_range(mul_sat(age, 160), mul_sat(age, 320)));
}

// Queues the chains a mobile keeps outside combat. A sentinel gets no wandering, and a special
// function is queued here only if it is flagged for the timer; those flagged for fights wait for
// start_fight_events.
void start_mob_events(Char& mob) {
    const int spec = spec_flags(mob.spec_fun);
    if (spec & spec_timer) add_event_char(mob, evt_special_function, number_range(14, 42));
    if (mob.act.has(ACT_SCAVENGER)) add_event_char(mob, evt_scavenge, number_range(14, 140));
    if (!mob.act.has(ACT_SENTINEL)) add_event_char(mob, evt_wander, number_range(14, 140));
    if (!mob.mob_index || mob.deleted) return;
    if (mob.mob_index->progtypes.has(PROG_RAND))
        program_event(mob.events, &mob, PROG_RAND, number_fuzzy_percent(120, 5));
    if (mob.mob_index->progtypes.has(PROG_TIME)) program_event(mob.events, &mob, PROG_TIME, pulse_point + 1);
}

// Needed at the start of each fight, because the callbacks for combat let their chains lapse when
// the fighting stops. A mobile without a class, whose class_index is negative, gets no class
// actions.
void start_fight_events(Char& mob) {
    if (mob.deleted) return;
    if (spec_flags(mob.spec_fun) & spec_fight)
        add_event_char(mob, evt_special_function, number_range(14, 42));
    if (mob.class_index >= 0) add_event_char(mob, evt_class_action, number_fuzzy_percent(12, 15));
    if (!mob.mob_index) return;
    if (mob.mob_index->progtypes.has(PROG_HITPRCNT))
        program_event(mob.events, &mob, PROG_HITPRCNT, number_fuzzy(12));
    if (mob.mob_index->progtypes.has(PROG_FIGHT))
        program_event(mob.events, &mob, PROG_FIGHT, number_fuzzy(12));
}

void start_room_events(Room& room) {
    if (room.progtypes.has(PROG_RAND))
        program_event(room.events, &room, PROG_RAND, number_fuzzy_percent(120, 5));
    // Uses the spread delay from the first event on, whereas a mobile's first timed program comes
    // at exactly pulse_point + 1.
    if (room.progtypes.has(PROG_TIME)) program_event(room.events, &room, PROG_TIME, time_program_delay());
}

// Both creating and loading an object start its programs; the second start finds them running.
void start_obj_events(Obj& obj) {
    if (obj.deleted || !obj.obj_index) return;
    if (obj.obj_index->progtypes.has(PROG_RAND) && !has_program_event(obj.events, PROG_RAND))
        program_event(obj.events, &obj, PROG_RAND, number_fuzzy_percent(120, 5));
    if (obj.obj_index->progtypes.has(PROG_TIME) && !has_program_event(obj.events, PROG_TIME))
        program_event(obj.events, &obj, PROG_TIME, time_program_delay());
}
