// The creation and summoning spells, and the raising of corpses.
#include "combat/spells/creation.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "base/arith.h"
#include "base/format.h"
#include "base/log.h"
#include "base/random.h"
#include "base/text.h"
#include "combat/fight/rounds.h"
#include "combat/fight/wounds.h"
#include "combat/magic/casting.h"
#include "combat/magic/spell_call.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/records/area.h"
#include "world/records/char.h"
#include "world/records/mobile.h"
#include "world/records/object.h"
#include "world/records/plane.h"
#include "world/records/room.h"
#include "world/records/world.h"
#include "world/rules/affects.h"
#include "world/rules/carrying.h"
#include "world/rules/events.h"
#include "world/rules/finders.h"
#include "world/rules/instances.h"
#include "world/rules/lookups.h"
#include "world/rules/placement.h"
#include "world/rules/stats.h"
#include "world/tables/liquids.h"
#include "world/tables/races.h"
#include "world/upcalls.h"
#include "world/vnums.h"

namespace {

// A caster with no learned percent of the spell (a mobile, or a raising
// without a spell) counts as having learned it fully.
constexpr int mobile_learned = 100;

// Logs the missing prototype for the builders and tells the caster only that the spell failed. It
// changes nothing else, so the caller must still give up by itself.
void fizzle(Char& caster, const char* kind, int vnum) {
    bug("Creation spell: no %s prototype %d.", kind, vnum);
    send_to_char("Your spell fizzles.\n\r", caster);
}

// On null the caster has already been told, so callers simply return.
Object* object_proto(Char& caster, int vnum) {
    Object* proto = get_obj_index(vnum);
    if (!proto) fizzle(caster, "object", vnum);
    return proto;
}

// One of the four undead kinds, weighted toward the lesser.
int undead_vnum() {
    // Of the 16 rolls, 0 to 4 give 12, 5 to 11 give 11, 12 to 14 give 13 and only 15 gives 14:
    // chances of 5, 7, 3 and 1 in 16.
    const int roll = number_bits(4);
    return roll <= 4 ? 12 : roll <= 11 ? 11 : roll <= 14 ? 13 : 14;
}

// A fresh undead of a random kind, poor and of its prototype's level raised
// by `above`; none, and a fizzle, when its prototype is missing.
Char* new_undead(Char& caster, int above) {
    // The undead is returned without a room, so the caller must place it. `above` can be negative,
    // for a weak corpse or a low caster, and then lowers the level.
    const int vnum = undead_vnum();
    Mobile* proto = get_mob_index(vnum);
    if (!proto) {
        fizzle(caster, "mobile", vnum);
        return nullptr;
    }
    Char& undead = create_mobile(proto);
    // The saturating sum keeps a huge corpse or caster level from overflowing.
    undead.level = add_sat(proto->level, above);
    undead.gold = 0;
    return &undead;
}

// Gives the undead the race's toughness and works the race's name into its three descriptions. The
// race is clamped first, so any number is a valid index.
void take_race(Char& undead, int race) {
    const RaceInfo& info = race_table[static_cast<std::size_t>(std::clamp(race, 0, race_count - 1))];
    // Only half of the distance from 1000 carries over: a race at 1200 gives 100, one at 800 gives
    // -100.
    undead.resilience = (info.resilience - 1000) / 2;
    undead.name = fill_name(undead.name.view(), info.name);
    undead.short_descr = fill_name(undead.short_descr.view(), info.name);
    undead.long_descr = fill_name(undead.long_descr.view(), info.name);
}

// A caster of more than fifty levels may ward and lift a servant; a player
// who has not mastered the spell makes a timid one.
void strengthen(Char& servant, Char& caster, int sn, int threshold) {
    // The two gifts are rolled separately. `animate_corpse` passes the caster's level less 50, so
    // level 80 succeeds on rolls of 1 to 29; `spell_gate` passes the whole level, which makes its
    // demon far likelier to get them.
    if (number_percent() < threshold) servant.affected_by.set(AFF_SANCTUARY);
    if (number_percent() < threshold) servant.affected_by.set(AFF_FLYING);
    // With no learned percent to go by, the fallback of 100 is not below any percent roll, so that
    // servant is not made timid.
    if (!caster.is_npc() && learned_percent(caster, sn, mobile_learned) < number_percent())
        servant.act.set(ACT_WIMPY);
}

// Makes the servant a charmed follower and queues the event for its kind. The delay grows with the
// spell's level, not the servant's: level 40 gives (600 + 300) * 4 = 3600 before the random
// spread.
void bind_servant(Char& servant, Char& caster, int level, int event) {
    servant.affected_by.set(AFF_CHARM);
    servant.master = &caster;
    add_event_char(servant, event, number_fuzzy_percent(level * 15 + 300, 12) * 4);
}

// Sets the servant on whomever the caster is fighting. The rooms are compared, so the servant must
// already have been placed with `char_to_room`, or it silently stays out of the fight.
void join_fight(Char& servant, Char& caster) {
    Char* foe = caster.fighting.get();
    if (foe && !foe->deleted && foe->in_room == servant.in_room) set_fighting(servant, *foe);
}

// Asked again after speech, wearing or a round of blows, as these may lead to the caster's death
// or departure.
bool caster_here(const Char& caster, const Room* room) { return !caster.deleted && caster.in_room == room; }

void fill_with_water(Obj& obj) {
    // The word is added only if the name lacks it, so repeated fillings do not lengthen the name.
    if (!is_name("water", obj.name)) obj.name = format("%s water", obj.name);
}

}  // namespace

void animate_corpse(Char& caster, Obj& corpse, int sn, int level) {
    // The corpse keeps the race of the dead in `value[0]`. It is clamped because it indexes the
    // race table on the next line.
    const int race = std::clamp(corpse.value[0], 0, race_count - 1);
    if (race_table[static_cast<std::size_t>(race)].race_flags.has(RACE_UNDEAD)) {
        send_to_char("That corpse cannot be animated at all.\n\r", caster);
        return send_to_char("That has already been undead.\n\r", caster);
    }
    if (!caster.in_room) return;
    // The subtraction is done in a wider type, so that a very low corpse level cannot wrap round.
    // A corpse of level 30 adds 25 to the prototype's level.
    Char* raised = new_undead(caster, saturate(corpse.level - 5LL));
    if (!raised) return;
    Char& undead = *raised;
    take_race(undead, race);
    strengthen(undead, caster, sn, caster.level - 50);

    char_to_room(undead, *caster.in_room);
    // The belongings pass to the undead before the corpse is extracted, and so before `do_wear`
    // can put them on. The loop removes objects from the very list it walks, skipping those marked
    // deleted.
    for (Obj& obj : corpse.contains) {
        if (obj.deleted) continue;
        obj_from_obj(obj);
        obj_to_char(obj, undead);
    }
    act("$n gestures and $N rises from $p.", caster, &corpse, undead, TO_ROOM);
    act("You gesture and $N rises from $p.", caster, &corpse, undead, TO_CHAR);
    // Extracted only after both messages, which name the corpse through $p.
    extract_obj(corpse);
    do_wear(undead, "all");
    // Without a spell number the raising ends here: the undead stands dressed but has no master,
    // no charm and no event. Wearing things may also have removed it or the caster.
    if (sn < 1 || undead.deleted || !caster_here(caster, undead.in_room)) return;

    // An undead that saves turns on the one who raised it, and is left unbound.
    if (saves_spell(level, undead, &caster, sn)) return multi_hit(undead, caster, -1);
    bind_servant(undead, caster, level, evt_raised_undead);
    join_fight(undead, caster);
}

void spell_animate_dead(int sn, int level, Char& caster, SpellTarget) {
    // Mobiles cannot cast this; the corpse is found from the words typed after the spell, which
    // `target_name` holds.
    if (caster.is_npc()) return;
    Obj* corpse = get_obj_here(caster, one_argument(target_name).first);
    // Only the corpses of mobiles qualify, so a player's corpse is refused with the same words as
    // any other object.
    if (!corpse || corpse->item_type != ITEM_NPC_CORPSE)
        return send_to_char("You can't animate that.\n\r", caster);
    animate_corpse(caster, *corpse, sn, level);
}

void spell_army_of_darkness(int, int level, Char& caster, SpellTarget) {
    Room* room = caster.in_room;
    if (!room) return;
    act("$n wave$% dramatically and a horde of undead spring up around $m.", caster, {}, {}, TO_ALL);
    // One roll for each twenty levels; once the count is past what the
    // followers can take away and the cap, further rolls change nothing, and
    // a level near the top of an int would roll for ever.
    auto follows = [&](const Char& ch) { return ch.is_npc() && ch.master.get() == &caster; };
    // The level divided by twenty and rounded up: level 45 gives 64 / 20 = 3 rolls, so between 1
    // and 4 undead before the followers are counted.
    const long long rolls = (std::max(caster.level, 0) + 19LL) / 20;
    // With two followers `enough` is 13 and the rolling stops at 14 at the latest. Even if both
    // take one away, 12 remain, still over the cap of 10.
    long long enough = 11;
    for (const Char& ch : room->people) enough += follows(ch);
    int count = 1;
    for (long long roll = 0; roll < rolls && count <= enough; ++roll)
        if (number_bits(1) == 0) ++count;
    // Each follower already in the room takes one from the count three times in four, which holds
    // back repeated casting.
    for (Char& follower : room->people)
        if (follows(follower) && number_bits(2) != 0) --count;
    // A count of 0 or -1 is not refused but raised to 1 by the clamp. With three followers a count
    // of 2 can fall to -1 and still bring one undead.
    if (count < -1) return send_to_char("There is too litle life force left in the room.\n\r", caster);
    count = std::clamp(count, 1, 10);

    // The caster is looked for again before each raising, since an undead that attacked may have
    // killed or driven off its maker.
    for (int i = 0; i < count && caster_here(caster, room); ++i) {
        Char* raised = new_undead(caster, saturate(caster.level - 10LL));
        if (!raised) return;
        Char& undead = *raised;
        // A roll past the end of the race table is clamped to the last race. With 30 races, for
        // example, rolls of 29 to 40 would all give number 29.
        take_race(undead, number_range(0, 40));
        char_to_room(undead, *room);
        act("$n rises from the ground and attacks!", undead, {}, {}, TO_ROOM);
        // Seven in eight serve the caster and join the fight; the eighth attacks the caster at
        // once.
        if (number_bits(3) != 0) {
            bind_servant(undead, caster, level, evt_raised_undead);
            join_fight(undead, caster);
        } else {
            multi_hit(undead, caster, -1);
        }
    }
}

void spell_gate(int sn, int level, Char& caster, SpellTarget) {
    Room* room = caster.in_room;
    if (!room) return;
    if (caster.is_npc()) {
        // For a mobile, `friends` counts players and charmed mobiles, and `others` the uncharmed
        // mobiles, the caster among them. Facing one player it may gate at 1 against 1, but the
        // demon it brings is uncharmed, so the next try stands at 1 against 2 and is refused.
        int friends = 0, others = 0;
        for (const Char& ch : room->people) {
            if (ch.deleted) continue;
            if (!ch.is_npc() || ch.affected_by.has(AFF_CHARM))
                ++friends;
            else
                ++others;
        }
        if (friends < others) return do_say(caster, "There are too many of us here!  One must die!");
    }
    Mobile* proto = get_mob_index(vnum::gate_demon);
    if (!proto) return fizzle(caster, "mobile", vnum::gate_demon);
    do_say(caster, "Come brothers!\t Join me in this glorious bloodbath!");
    // Speaking can set off other things in the room, so the caster's presence is checked again
    // before a demon is made.
    if (!caster_here(caster, room)) return;

    Char& demon = create_mobile(proto);
    demon.level = number_fuzzy(level) - 1;
    // The demon follows whoever called it, but only a player's demon is charmed. That is why this
    // does not use `bind_servant`, which charms without asking, though the delay is worked out the
    // same way.
    demon.master = &caster;
    demon.gold = 0;
    add_event_char(demon, evt_gate_demon, number_fuzzy_percent(level * 15 + 300, 12) * 4);
    if (!caster.is_npc()) demon.affected_by.set(AFF_CHARM);
    strengthen(demon, caster, sn, caster.level);
    // Must come before `join_fight`, which compares the demon's room with the foe's.
    char_to_room(demon, *room);
    join_fight(demon, caster);
}

void spell_create_food(int, int level, Char& caster, SpellTarget) {
    Object* proto = object_proto(caster, vnum::made_food);
    if (!proto) return;
    Char* receiver = &caster;
    const std::string name = one_argument(target_name).first;
    // A named receiver replaces the caster, and a name that matches nobody leaves null, which
    // drops the food on the ground instead.
    if (!name.empty()) receiver = get_char_room(caster, name);

    Obj& food = create_object(proto, level);
    food.value[0] = level + 5;
    if (!receiver) {
        // The food already exists here, so with nowhere to put it it must be extracted and not
        // merely forgotten.
        if (!caster.in_room) return extract_obj(food);
        obj_to_room(food, caster.in_room);
        return act("$p suddenly appears.", caster, &food, {}, TO_ALL);
    }
    obj_to_char(food, *receiver);
    act("$p suddenly appears on you.", *receiver, &food, {}, TO_CHAR);
    act("$p suddenly appears on $n.", *receiver, &food, {}, TO_ROOM);
}

void spell_create_spring(int, int level, Char& caster, SpellTarget) {
    if (!caster.in_room) return;
    Object* proto = object_proto(caster, vnum::spring);
    if (!proto) return;
    Obj& spring = create_object(proto, 0);
    // `str_cmp` gives zero for a match, so the spring runs with blood when the caster's race is
    // Vampire.
    if (!str_cmp(race_info(caster.race).name, "Vampire")) spring.value[2] = liquid_blood;
    set_timer_ticks(spring, level);
    obj_to_room(spring, caster.in_room);
    // Done after the spring is placed, so that an event of this kind queued by the placing is
    // removed as well.
    strip_events(spring.events, evt_imp_grab);
    act("$p flows from the ground.", caster, &spring, {}, TO_ALL);
}

void spell_create_water(int, int level, Char& caster, SpellTarget target) {
    Obj* obj = object_of(target);
    if (!obj) return;
    if (obj->item_type != ITEM_DRINK_CONTAINER)
        return send_to_char("It is unable to hold water.\n\r", caster);
    // `value[2]` is the kind of liquid, with 0 for water, and `value[1]` the amount held. An empty
    // container passes whatever it held last, and is turned to water below.
    if (obj->value[2] != 0 && obj->value[1] != 0)
        return send_to_char("It contains some other liquid.\n\r", caster);
    const Plane* plane = room_plane(caster.in_room);
    // Twice the level, or four times under a sky of 2 or more: level 20 offers 40 or 80. The next
    // line limits it to the room left, so a container of 100 that holds 70 takes 30.
    const long long wanted = static_cast<long long>(level) * (plane && plane->sky >= 2 ? 4 : 2);
    const long long amount = std::min(wanted, static_cast<long long>(obj->value[0]) - obj->value[1]);
    // A full container ends the spell without a message.
    if (amount <= 0) return;
    obj->value[2] = 0;
    obj->value[1] += static_cast<int>(amount);
    fill_with_water(*obj);
    act("$p is filled.", caster, obj, {}, TO_CHAR);
}

void spell_everlight(int sn, int, Char& caster, SpellTarget) {
    if (!caster.in_room) return;
    Object* proto = object_proto(caster, vnum::light_ball);
    if (!proto) return;
    Obj& ball = create_object(proto, 1);
    // One function serves two spells, told apart by the skill's name. The number is checked
    // against the table's bounds before it is used as an index.
    if (sn > 0 && sn < MAX_SKILL && skill_table[static_cast<std::size_t>(sn)].name == "everdark") {
        ball.extra_flags.set(EXTRA_DARK);
        ball.extra_flags.clear(EXTRA_GLOW);
        ball.name = "ball dark";
        ball.short_descr = "a ball of utter darkness";
        ball.long_descr = "The light around this ball of darkness is sucked out of existance.";
    }
    obj_to_room(ball, caster.in_room);
    act("You twiddle your thumbs and $p appears.", caster, &ball, {}, TO_CHAR);
    act("$n twiddles $s thumbs and $p appears.", caster, &ball, {}, TO_ROOM);
}

void spell_spiritual_hammer(int sn, int level, Char& caster, SpellTarget) {
    Object* proto = object_proto(caster, vnum::spiritual_hammer);
    if (!proto) return;
    Obj& hammer = create_object(proto, caster.level);
    // One tick for each eight levels, at most 20: level 40 gives 5, and from level 160 on it stays
    // at 20.
    set_timer_ticks(hammer, std::min(level / 8, 20));
    hammer.name = fill_name(hammer.name.view(), caster.name.view());
    hammer.short_descr = fill_name(hammer.short_descr.view(), caster.name.view());
    // Both bonuses follow the caster's own level, not the spell's. At level 40 they centre on 8 -
    // 2 = 6 to damage and 10 - 1 = 9 to hit, and they sit on the hammer itself.
    for (auto [location, modifier] : {std::pair{APPLY_DAMROLL, number_fuzzy(caster.level / 5) - 2},
                                      std::pair{APPLY_HITROLL, number_fuzzy(caster.level / 4) - 1}})
        affect_to_list(hammer.affected, make_affect(sn, caster.level, -1, location, modifier));
    act("With a bright flash $n summon$% $p, to help $m battle evil.", caster, &hammer, {}, TO_ALL);
    obj_to_char(hammer, caster);
}

void flood_room(Room& start) {
    // Depth first, as a recursion would go, but on a stack of our own: a
    // large area must not run the program's stack dry.
    struct Frame {
        // A room whose exits are being tried; `door` is the next one to try, so the walk resumes
        // there when it comes back from a neighbour.
        Room* room;
        int door;
    };
    // Tells whether the water takes hold in a room and may spread from it. Rooms that refuse get a
    // line but no flag, so they may be told again when reached by another exit.
    auto enter = [](Room& room) {
        if (room.flags.has(ROOM_SAFE) || room.sector == SECT_DESERT) {
            send_to_room("Some water laps at your feet.", room);
            return false;
        }
        if (room.sector == SECT_WATER || room.sector == SECT_NOSWIM || room.sector == SECT_UNDERWATER) {
            send_to_room("A small wave stirs the water.", room);
            return false;
        }
        // The flag also marks the room as visited. It is set before any exit is tried, so a loop
        // of rooms cannot keep the walk going for ever.
        room.flags.set(ROOM_FLOODED);
        return true;
    };
    if (!enter(start)) return;
    std::vector<Frame> stack{{&start, 0}};
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.door >= direction_count) {
            stack.pop_back();
            continue;
        }
        Room& room = *frame.room;
        // The door is advanced at once, through `frame`, because the `push_back` below may move
        // the stack's storage and leave that reference dangling.
        const int door = frame.door++;
        const Exit* exit = room.exits[static_cast<std::size_t>(door)];
        Room* to = exit ? exit->to_room : nullptr;
        if (!to || to->flags.has(ROOM_FLOODED)) continue;
        // Water does not pass through door 4 or into another area, and from a room of air it
        // passes only through door 5. The room beyond hears it lapping but stays unflooded.
        if (door == 4 || to->area != room.area || (room.sector == SECT_AIR && door != 5)) {
            send_to_room("Some water laps at your feet.", *to);
            continue;
        }
        if (enter(*to)) stack.push_back({to, 0});
    }
}

void spell_flood(int, int, Char& caster, SpellTarget) {
    Room* room = caster.in_room;
    if (!room) return;
    if (room->sector == SECT_SPACE)
        return act("$n summon$% a flood of water that instantly turns to vapour.", caster, {}, {}, TO_ALL);
    if (room->sector == SECT_UNDERWATER) {
        act("$n tries to summon a flood but the water only shimmers.", caster, {}, {}, TO_ROOM);
        return act("You find the weight of water blocks the spell.", caster, {}, {}, TO_CHAR);
    }
    // A room may have no area, so the pointer is tested before its flags. The refusals all come
    // before any room is marked.
    if (room->area && room->area->flags.has(AREA_NO_FLOOD)) {
        act("$n tries to summons a flood but the water simply drains away.", caster, {}, {}, TO_ROOM);
        return act("You try to summon a flood but the water simply drains away.", caster, {}, {}, TO_CHAR);
    }
    act("$n touches the ground and water gushes up, flooding the room.", caster, {}, {}, TO_ROOM);
    send_to_char("You touch the ground and raise water to flood everything.\n\r", caster);
    // `flood_room` applies its own rules to the starting room too, so the spread can end there.
    flood_room(*room);
}

void spell_cone_of_silence(int, int level, Char& caster, SpellTarget) {
    Room* room = caster.in_room;
    if (!room) return;
    if (room->flags.has(ROOM_SAFE)) return send_to_char("You can't do that.\n\r", caster);
    // Leaving before the event is queued keeps a second cast from adding another removal event to
    // a room already silenced.
    if (room->flags.has(ROOM_CONE_OF_SILENCE) || room->flags.has(ROOM_TEMP_SILENCE)) return;
    room->flags.set(ROOM_TEMP_SILENCE);
    send_to_char("You have created a cone of silence!\n\r", caster);
    act("$n has created a cone of silence!", caster, {}, {}, TO_ROOM);
    // The delay is 840 plus four for each level, so level 40 gives 1000.
    add_event_room(*room, evt_remove_cone_of_silence, level * 4 + 840);
}

void spell_control_weather(int, int level, Char& caster, SpellTarget) {
    Plane* plane = room_plane(caster.in_room);
    const std::string word = trim_blanks(target_name);
    if (!str_cmp(word, "better")) {
        // The cast shifts `change`, not the sky itself, by one four-sided die for each three
        // levels: level 30 moves it by 10 to 40. Below level 3 there are no dice to roll, and a
        // room without a plane has nothing to shift.
        if (plane) plane->change += dice(level / 3, 4);
    } else if (!str_cmp(word, "worse")) {
        if (plane) plane->change -= dice(level / 3, 4);
    } else {
        send_to_char("Do you want it to get better or worse?\n\r", caster);
    }
    send_to_char("Ok.\n\r", caster);
}
