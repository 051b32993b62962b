/*
 * Carries out what was set to happen to a character later, such as a picked lock, a fall, a
 * drowning or the end of a summoned creature. Each handler first checks that its character can
 * still act, and many also check the place, because the world may have changed while the event
 * waited; if so, they quietly do nothing. The numbers in `event.data` mean something different
 * from handler to handler. Drowning, suffocation and regeneration continue by queueing a copy of
 * their event with a changed number.
 */
#include "server/char_events.h"

#include <algorithm>

#include "base/arith.h"
#include "base/log.h"
#include "base/random.h"
#include "combat/fight/damage.h"
#include "combat/fight/rounds.h"
#include "combat/skills/holds.h"
#include "commands/info/look.h"
#include "commands/movement/positions.h"
#include "commands/society/groups.h"
#include "commands/talk/channels.h"
#include "commands/talk/say.h"
#include "commands/talk/wiznet.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/records/sysinfo.h"
#include "world/records/world.h"
#include "world/rules/events.h"
#include "world/rules/placement.h"
#include "world/rules/planes.h"
#include "world/rules/stats.h"
#include "world/rules/trust.h"
#include "world/tables/races.h"
#include "world/tables/skills.h"
#include "world/upcalls.h"

namespace {

constexpr int dir_up = 4;
constexpr int dir_down = 5;
// The exit of the room beyond that leads back: north and south, east and west, up and down.
constexpr int reverse_of[direction_count] = {2, 3, 0, 1, 5, 4};

// The character of a character event that can still act; none when it cannot.
Char* actor_of(const Event& event) {
    Char* ch = event.actor_as<Char>();
    return ch && !ch->deleted ? ch : nullptr;
}

// Asked after harm, when a character may be marked deleted or only be left at POS_DEAD.
bool dead_or_gone(const Char& ch) { return ch.deleted || ch.position == POS_DEAD; }

bool passes_doors(const Char& ch) {
    return race_info(ch.race).race_flags.has(RACE_PASSDOOR) || ch.affected_by.has(AFF_PASS_DOOR);
}

// The room an exit of the character's room leads to, when it may go through.
Room* way_through(const Char& ch, int dir) {
    if (!ch.in_room) return nullptr;
    const Exit* exit = ch.in_room->exits[dir];
    if (!exit || !exit->to_room) return nullptr;
    // A closed exit lets through only those who pass doors, and EX_PASSPROOF stops even them. An
    // open exit stops nobody, whatever its other flags.
    if (exit->exit_info.has(EX_CLOSED) && (!passes_doors(ch) || exit->exit_info.has(EX_PASSPROOF)))
        return nullptr;
    return exit->to_room;
}

bool watery(const Room& room) {
    return room.sector == SECT_WATER || room.sector == SECT_NOSWIM || room.sector == SECT_UNDERWATER ||
           room.flags.has(ROOM_FLOODED);
}

// The old room is left before the new one is entered, so that the character is never listed in two
// rooms.
void move_to(Char& ch, Room& room) {
    char_from_room(ch);
    char_to_room(ch, room);
}

bool carries_boat(const Char& ch) {
    for (const Obj& obj : ch.carrying)
        if (obj.item_type == ITEM_BOAT) return true;
    return false;
}

// A player who dies of the elements is announced; then the death itself.
void die_of(Char& ch, std::string_view what) {
    act("$n is DEAD!", ch, {}, {}, TO_ROOM);
    if (!ch.is_npc()) {
        ++sysinfo.char_deaths;
        // Name and number of the room are read before `raw_kill`, while the character still stands
        // where it died.
        const std::string line = format("%s %s %s", ch.name, what, ch.in_room ? ch.in_room->name.view() : "");
        send_on_channel(nullptr, line, CHAN_INFO, "INFO");
        const int vnum = ch.in_room ? ch.in_room->vnum : 0;
        log_string("%s (%d)", line, vnum);
        wiznet_printf(&ch, CHAN_DEATHS, get_trust(ch), "%s (%d)", line, vnum);
        ch.hp = 1;
    }
    raw_kill(ch, ch);
}

// AFF_BREATHING protects everywhere and surface water drowns nobody. Underwater, gills are enough.
// Anywhere else lungs are needed, and in a flooded room gills as well: a creature with gills alone
// drowns on dry land, one with lungs alone once the room is flooded.
bool drowns(const Char& ch) {
    if (ch.affected_by.has(AFF_BREATHING) || !ch.in_room) return false;
    const Room& room = *ch.in_room;
    if (room.sector == SECT_WATER) return false;
    const bool gills = ch.parts.has(LIMB_GILLS);
    const bool lungs = ch.parts.has(LIMB_LUNGS);
    if (room.sector == SECT_UNDERWATER) return !gills;
    return !(lungs && (!room.flags.has(ROOM_FLOODED) || gills));
}

// One more round of a breathless event, unless the harm ended the character.
void breathe_again(const Event& event, Char& ch, const Room* room, int delay) {
    // `room` is where the character stood before the harm; one that has since been moved, by death
    // or otherwise, gets no further round.
    if (dead_or_gone(ch) || ch.in_room != room) return;
    // The round number goes up in the copy only, and there may be no copy.
    if (Event* next = duplicate_event(event, delay)) next->data[0] = event.data[0] + 1;
}

void pick_container(Char& ch, Event& event) {
    Obj* box = event.container.get();
    if (!box || box->deleted) return bug("%s picking invalid object.", ch.name);
    // The flags are unpacked from `value[1]` into a copy, so clearing the lock has no effect until
    // they are written back below.
    auto flags = Flags<ContainerFlag>::from_bits(static_cast<std::uint32_t>(box->value[1]));
    if (box->value[2] < 0) return act("$p can't be unlocked.", ch, box, {}, TO_CHAR);
    // A pickproof lock never opens; a hard one fails on one of the two values of a random bit, so
    // half the time.
    if (flags.has(CONT_PICKPROOF) || (flags.has(CONT_HARDPICK) && number_bits(1) == 1))
        return act("You failed to pick $p.", ch, box, {}, TO_CHAR);
    flags.clear(CONT_LOCKED);
    box->value[1] = flags.mask32();
    act("&y*Click*  $p's lock springs open.", ch, box, {}, TO_CHAR);
    act("$n picks $p.", ch, box, {}, TO_ROOM);
}

void pick_door(Char& ch, int dir) {
    // The direction comes from event data, so its range is checked before it is used as an index.
    Exit* exit = dir >= 0 && dir < direction_count && ch.in_room ? ch.in_room->exits[dir] : nullptr;
    if (!exit) return bug("%s picking invalid door %d.", ch.name, dir);
    const std::string keyword = exit->keyword.str();
    if (exit->key < 0) return act("$d can't be picked.", ch, {}, keyword, TO_CHAR);
    if (exit->exit_info.has(EX_PICKPROOF) || (exit->exit_info.has(EX_HARDPICK) && number_bits(1) == 1))
        return act("You failed to pick the $d.", ch, {}, keyword, TO_CHAR);
    exit->exit_info.clear(EX_LOCKED);
    // The far side is unlocked only when its opposite exit leads back here: for direction 0 that
    // is exit 2 of the room beyond. If that exit leads elsewhere, its lock is left alone.
    if (Room* beyond = exit->to_room)
        if (Exit* back = beyond->exits[reverse_of[dir]]; back && back->to_room == ch.in_room)
            back->exit_info.clear(EX_LOCKED);
    act("&y*Click*  The $d's lock springs open.", ch, {}, keyword, TO_CHAR);
    act("&y$n picks the $d.&n", ch, {}, keyword, TO_ROOM);
}

// A picker carries the room of its lock; once moved elsewhere it picks nothing.
Char* picker_at_lock(const Event& event) {
    Char* ch = actor_of(event);
    return ch && ch->in_room && ch->in_room->vnum == event.data[2] ? ch : nullptr;
}

}  // namespace

// `data[0]` is 1 for a container and anything else for a door, whose direction is in `data[1]`.
void ecb_pick_lock(Event& event) {
    Char* ch = picker_at_lock(event);
    if (!ch) return;
    // A mobile makes no skill roll and fails only while charmed; a player needs a success in the
    // skill.
    const bool failed =
        ch->is_npc() ? ch->affected_by.has(AFF_CHARM) : get_success(*ch, gsn_pick_lock, 100) == 0;
    if (failed) return send_to_char("You failed.\n\r", *ch);
    if (event.data[0] == 1)
        pick_container(*ch, event);
    else
        pick_door(*ch, event.data[1]);
}

void ecb_pick_trap(Event& event) {
    Char* ch = picker_at_lock(event);
    if (!ch) return;
    act("&rYou set off a trap!", *ch, {}, {}, TO_CHAR);
    // The trap is drawn from a span of skill numbers, so the trap skills must stay next to each
    // other in the table, with nothing else between the two ends.
    const int trap = number_range(gsn_dart_trap, gsn_lightning_bolt_trap);
    const std::string noun(skill_table[trap].noun_damage);
    // At level 20 with 200 hit points the base is 10 + 20 + 4 = 34, which is then varied.
    const int amount = number_fuzzy_percent(ch->level / 2 + ch->hp / 10 + 4, 10);
    if (number_percent() < compound_scale(8, 7, get_curr_dex(*ch) - 16LL)) {
        act("&rA $t shoots out and barely misses $n!&n", *ch, noun, {}, TO_ROOM);
        act("&rA $t shoots out and barely misses you!&n", *ch, noun, {}, TO_CHAR);
        return;
    }
    act("&rA $t shoots out and strikes $n!&n", *ch, noun, {}, TO_ROOM);
    act("&rA $t shoots out and strikes you!&n", *ch, noun, {}, TO_CHAR);
    // Comes last because it may kill the character, whom the messages above still need in the
    // room.
    damage(*ch, *ch, amount, trap, 0);
}

void ecb_mercenary(Event& event) {
    Char* ch = actor_of(event);
    if (!ch) return;
    do_say(*ch, "I have completed my work, now I must leave.");
    ch->affected_by.clear(AFF_CHARM);
    do_follow(*ch, "self");
    // Set directly as well, so that no master is left whatever `do_follow` decided.
    ch->master = nullptr;
    // `data[0]` is the vnum of the room to go home to; without such a room the mercenary is killed
    // instead.
    if (Room* home = get_room_index(event.data[0])) {
        act("$n disappears!", *ch, {}, {}, TO_ROOM);
        move_to(*ch, *home);
    } else {
        raw_kill(*ch, *ch);
    }
}

void ecb_gate_demon(Event& event) {
    Char* ch = actor_of(event);
    if (!ch) return;
    act("$n screams a heart rending cry and is sucked back into the void.", *ch, {}, {}, TO_ROOM);
    // Taken out of the world without a death, unlike the raised undead, which goes through
    // `raw_kill`. The message must come first, while the room can still see it.
    extract_char(*ch, true);
}

void ecb_raised_undead(Event& event) {
    Char* ch = actor_of(event);
    if (!ch) return;
    act("$n suddenly slows, then slumps to the ground lifeless.", *ch, {}, {}, TO_ROOM);
    raw_kill(*ch, *ch);
}

void ecb_swan_song(Event& event) {
    Char* ch = actor_of(event);
    if (!ch) return;
    ch->affected_by.clear(AFF_DEAD);
    // Six random bits are all zero once in 64 draws, so the character dies here 63 times in 64.
    if (number_bits(6) != 0) {
        act("&R$n suffer$% a MASSIVE haemorrage and $e crumple$%, stone cold dead.", *ch, {}, {}, TO_ALL);
        raw_kill(*ch, *ch);
        return;
    }
    do_shout(*ch, "Hey, I'm not dead yet!");
    if (ch->hp < number_range(1, 20)) ch->hp = number_range(1, 20);
}

void ecb_char_fall(Event& event) {
    Char* ch = actor_of(event);
    // The room and the means to fly are checked now, not when the event was queued: whoever has
    // left or taken wing in the meantime does not fall.
    if (!ch || !ch->in_room || !ch->in_room->flags.has(ROOM_FALL)) return;
    if (ch->affected_by.has(AFF_FLYING) || ch->parts.has(LIMB_WINGS)) return;
    Room* below = way_through(*ch, dir_down);
    if (!below) return;

    send_to_char("&rYou fall!&n ARRRRGGGGHHHH.........\n\r", *ch);
    act("$n falls.", *ch, {}, {}, TO_ROOM);
    // The fight ends before the move, so that it does not go on between two rooms.
    stop_fighting(*ch, true);
    move_to(*ch, *below);
    act("$n has just dropped in.", *ch, {}, {}, TO_ROOM);
    if (ch->desc) {
        // The clamp keeps the label index within 0 to 12, whatever sector the room has.
        ch_printf(*ch, "&y%s  %s&n\n\r", below->name, sector_labels[std::clamp<int>(below->sector, 0, 12)]);
        show_obj_list(below->contents, *ch, false, false);
        show_room_chars(below->people, *ch);
    }
    // Last, since the harm may end the character; the arrival and the view of the room need it
    // alive.
    fall_damage(*ch, event.data[0]);
}

void ecb_char_sink(Event& event) {
    Char* ch = actor_of(event);
    if (!ch || !ch->in_room || !watery(*ch->in_room)) return;
    // A carried boat turns the movement round: with one the character rises, without one it sinks.
    const bool rising = carries_boat(*ch);
    Room* next = way_through(*ch, rising ? dir_up : dir_down);
    // The next room must be watery too, so nobody floats up into the air or sinks into a dry room.
    if (!next || !watery(*next)) return;

    if (rising) {
        act("&bYour boat forces you to float higher in the water.", *ch, {}, {}, TO_CHAR);
        act("&b$n floats up, bouyed by $s boat.", *ch, {}, {}, TO_ROOM);
    } else {
        act("&b$n slowly sink$% in the water.", *ch, {}, {}, TO_ALL);
    }
    move_to(*ch, *next);
    act(rising ? "&b$n has bobbed up from below." : "&b$n has drifted in from above.", *ch, {}, {}, TO_ROOM);
    do_look(*ch, "|illi|");
}

// `data[0]` is the round. Harm is the level plus the round, so at level 20 round 3 costs 23; round
// 5 also stuns, and round 10 kills outright instead of doing damage.
void ecb_char_drown(Event& event) {
    Char* ch = actor_of(event);
    if (!ch || !drowns(*ch)) return;
    send_to_char("&RYou are drowning!&n\n\r", *ch);
    act("$n sputters and chokes!", *ch, {}, {}, TO_ROOM);
    const int round = event.data[0];
    if (round == 10) return die_of(*ch, "drowned at");
    if (round == 5) ch->position = POS_STUNNED;
    // Remembered before the damage, which may kill or move the character, so that the two rooms
    // can be compared afterwards.
    const Room* room = ch->in_room;
    damage(*ch, *ch, ch->level + round, gsn_breathing, 0);
    breathe_again(event, *ch, room, number_fuzzy(16));
}

// Runs faster than drowning: rounds 0 to 2 cost the level once, rounds 3 and 4 twice, round 2 also
// stuns, and round 5 kills. Only a room of sector SECT_SPACE keeps it going.
void ecb_char_suffocate(Event& event) {
    Char* ch = actor_of(event);
    if (!ch || !ch->in_room || ch->affected_by.has(AFF_BREATHING) || ch->in_room->sector != SECT_SPACE)
        return;
    send_to_char("&RYou can't breathe!&n\n\r", *ch);
    act("$n can't breathe, $e is turning red!", *ch, {}, {}, TO_ROOM);
    const int round = event.data[0];
    if (round == 5) return die_of(*ch, "died due to lack of air at");
    if (round == 2) ch->position = POS_STUNNED;
    const Room* room = ch->in_room;
    damage(*ch, *ch, (round / 3 + 1) * ch->level, gsn_breathing, 0);
    breathe_again(event, *ch, room, number_fuzzy(12));
}

void ecb_web_struggle(Event& event) {
    if (Char* ch = actor_of(event)) web_struggle(*ch);
}

void ecb_stand_up(Event& event) {
    if (Char* ch = actor_of(event)) do_stand(*ch, "");
}

// `data[0]` is the pool of healing left and `data[1]` the strength. With strength 500, pool 100
// and 40 of 300 hit points, the step is 15, doubled to 30 because 40 is below a fifth of the
// maximum. After healing 30 the pool is 100 - (30 + 2 + 1) = 67.
void ecb_regeneration(Event& event) {
    Char* ch = actor_of(event);
    if (!ch) return;
    const int strength = event.data[1];
    long long step = strength * 3LL / 100;
    if (ch->hp < ch->maxhp / 5) step *= 2;
    step = std::min<long long>(step, event.data[0]);
    int healed = 0;
    if (ch->hp < ch->maxhp) {
        // Healing stops at the maximum and is never negative, even if the pool is.
        healed = std::max(
            0, saturate(std::min<long long>(step, add_sat(ch->maxhp, -static_cast<long long>(ch->hp)))));
        ch->hp += healed;
        update_pos(*ch);
    }
    // The pool shrinks by at least 1 a round for any strength from 0 up, even at full health, so
    // the regeneration runs out in the end.
    const long long pool = event.data[0] - (healed + strength / 250 + 1LL);
    if (pool <= 0) return send_to_char("You stop regenerating.\n\r", *ch);
    if (Event* next = duplicate_event(event, 4)) next->data[0] = saturate(pool);
}
