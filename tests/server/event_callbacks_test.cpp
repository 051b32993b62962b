/*
 * Calls the event callbacks directly on hand-built rooms, characters and objects, then checks the
 * state they leave and the follow-up events they queue. The event that fire passes is on no list,
 * so the checks look at the actor's own list for what the callback added. Times are in pulses, and
 * -1 means that no such event is queued. Many tests strip events between two firings, so that the
 * second check can't be met by what the first one left. Text sent to players is read after a
 * pulse.
 */
#include "base/text.h"
#include "server/char_events.h"
#include "server/mob_events.h"
#include "server/obj_events.h"
#include "server/updates.h"
#include "support/game_test.h"
#include "world/records/area.h"
#include "world/records/char.h"
#include "world/records/object.h"
#include "world/records/sysinfo.h"
#include "world/records/world.h"
#include "world/rules/carrying.h"
#include "world/rules/events.h"
#include "world/rules/finders.h"
#include "world/rules/instances.h"
#include "world/rules/placement.h"
#include "world/tables/races.h"
#include "world/tables/skills.h"
#include "world/upcalls.h"

namespace {

using testing::HasSubstr;

// Fires a callback the way the queue does: on an event that is on no list.
class Callbacks : public GameTest {
  protected:
    // Works for characters, objects and areas alike, since the actor is taken by its own type.
    // Values left out of data are zero, so {1} gives 1, 0, 0, 0. The event ends with this call; a
    // callback that wants to run again must queue a new one.
    template <typename Actor>
    void fire(EventCallback callback, Actor& actor, int type, std::array<int, 4> data = {}) {
        Event event;
        event.actor = &actor;
        event.type = type;
        event.data = data;
        callback(event);
    }

    Char& mobile(Room& where, std::string_view name = "rat") {
        Char& mob = *new_char(false);
        mob.name = name;
        mob.level = 10;
        mob.parts = humanoid_parts;  // it breathes
        add_to_char_list(mob);
        char_to_room(mob, where);
        return mob;
    }

    // A closed, locked door of key 7.
    Exit& locked_door(Room& from, int dir, Room& to) {
        // These flags belong to one side of the door. A test that needs both sides locks the way
        // back with a second call, as with directions 1 and 3 between hall and vault.
        Exit& door = exit(from, dir, to);
        door.key = 7;
        door.exit_info = {EX_DOOR, EX_CLOSED, EX_LOCKED};
        return door;
    }

    // The object is listed but placed nowhere; the test puts it in a room, a container or a
    // player's hands.
    Obj& object(std::string_view name, ItemType type, int cost = 0) {
        Obj& obj = *new_obj();
        obj.name = name;
        obj.short_descr = name;
        obj.item_type = type;
        obj.cost = cost;
        add_to_obj_list(obj);
        return obj;
    }
};

TEST_F(Callbacks, RegenerationHealsByStepsAndSpendsItsPool) {
    Player& ada = player("Ada", room(3001));
    ada.ch.maxhp = 1000;
    ada.ch.hp = 100;  // below a fifth: double steps
    fire(ecb_regeneration, ada.ch, evt_regeneration, {1000, 1000});
    EXPECT_EQ(ada.ch.hp, 160);
    Event* next = ada.ch.events.front();
    ASSERT_NE(next, nullptr);
    // The pool pays for the 60 points healed and 5 more, so 935 are left for the next step, 4
    // pulses on.
    EXPECT_EQ(next->data[0], 1000 - 60 - 5);
    EXPECT_EQ(get_event_time(ada.ch.events, evt_regeneration), 4);

    ada.ch.hp = 900;
    // The event queued by the first firing would otherwise still be there when the list is
    // expected to be empty. This time the pool of 20 sets the limit: 20 points are healed, nothing
    // is left and the regeneration ends.
    strip_events(ada.ch.events, evt_regeneration);
    fire(ecb_regeneration, ada.ch, evt_regeneration, {20, 1000});
    EXPECT_EQ(ada.ch.hp, 920);
    pulse();
    EXPECT_THAT(ada.received(), HasSubstr("You stop regenerating."));
    EXPECT_TRUE(ada.ch.events.empty());
}

// The exit down exists from the start, so each refusal has one cause: first the missing ROOM_FALL,
// then the wings. The last firing shows that the rat does drop once both are out of the way.
TEST_F(Callbacks, NothingFallsOutOfARoomWithoutTheFallFlagOrOnWings) {
    Room& top = room(100);
    Room& bottom = room(101);
    exit(top, 5, bottom);
    Char& rat = mobile(top);
    fire(ecb_char_fall, rat, evt_char_fall, {1});
    EXPECT_EQ(rat.in_room, &top);

    top.flags.set(ROOM_FALL);
    rat.parts.set(LIMB_WINGS);
    fire(ecb_char_fall, rat, evt_char_fall, {1});
    EXPECT_EQ(rat.in_room, &top);

    rat.parts.clear(LIMB_WINGS);
    fire(ecb_char_fall, rat, evt_char_fall, {1});
    EXPECT_EQ(rat.in_room, &bottom);
}

// With nobody there an age of 15 counts as 4, giving 640 to 1280 pulses; with one player it counts
// in full, giving 2400 to 4800. The ranges don't overlap, so the second lookup can't pass on the
// event left from the first firing.
TEST_F(Callbacks, AnAreaResetsSoonerWhileNobodyIsThere) {
    Area& area = *new_area();
    area.age = 15;
    fire(ecb_area_reset, area, evt_area_reset);
    int next = get_event_time(area.events, evt_area_reset);
    EXPECT_GE(next, 4 * 160);
    EXPECT_LE(next, 4 * 320);

    area.players = 1;
    fire(ecb_area_reset, area, evt_area_reset);
    next = get_event_time(area.events, evt_area_reset);
    EXPECT_GE(next, 15 * 160);
    EXPECT_LE(next, 15 * 320);

    area.age = 0;  // resets at the next pulse, not at once for ever
    fire(ecb_area_reset, area, evt_area_reset);
    EXPECT_EQ(get_event_time(area.events, evt_area_reset), 0);
    strip_all_events(area.events);
}

TEST_F(Callbacks, AScavengerTakesTheMostValuableThingItCanCarry) {
    Room& den = room(100);
    den.flags.set(ROOM_INDOORS);
    Char& rat = mobile(den);
    Obj& cheap = object("pebble", ITEM_TRASH, 5);
    Obj& dear = object("ring", ITEM_TREASURE, 50);
    // Worth the most but without WEAR_TAKE, so the rat must pass it over and settle for the ring
    // at 50.
    Obj& fixed = object("statue", ITEM_TREASURE, 500);
    for (Obj* obj : {&cheap, &dear, &fixed}) obj_to_room(*obj, &den);
    cheap.wear_flags.set(WEAR_TAKE);
    dear.wear_flags.set(WEAR_TAKE);

    fire(ecb_scavenge, rat, evt_scavenge);
    EXPECT_EQ(dear.carried_by, &rat);
    EXPECT_EQ(fixed.in_room, &den);
    EXPECT_GE(get_event_time(rat.events, evt_scavenge), 14);

    // With the earlier event gone, the -1 below proves that a fighting rat neither takes the
    // pebble nor queues another try.
    strip_events(rat.events, evt_scavenge);
    rat.position = POS_FIGHTING;
    fire(ecb_scavenge, rat, evt_scavenge);
    EXPECT_EQ(cheap.in_room, &den);
    EXPECT_EQ(get_event_time(rat.events, evt_scavenge), -1);
}

TEST_F(Callbacks, AWandererBelowHalfItsHitPointsFleesInTerror) {
    struct Case {
        int hp, maxhp;
        bool frightened;
    };
    // Half of 101 is 50.5, so 50 is below it and 51 is not. Halving in whole numbers would give 50
    // and miss the first case. Exactly half, 50 of 100, is not yet frightened.
    const Case cases[] = {{50, 101, true}, {51, 101, false}, {49, 100, true}, {50, 100, false}};
    Player& ada = player("Ada", room(99));
    int vnum = 100;
    for (const Case& c : cases) {
        Room& den = room(vnum++);
        Room& out = room(vnum++);
        // All six ways lead to the same room, so the rat ends up there whichever direction it
        // picks.
        for (int dir = 0; dir < 6; ++dir) exit(den, dir, out);
        char_from_room(ada.ch);
        char_to_room(ada.ch, den);
        Char& rat = mobile(den);
        rat.maxhp = c.maxhp;
        rat.hp = c.hp;
        // Sends and discards what Ada was told so far, so that the text searched below belongs to
        // this case.
        pulse();
        (void)ada.received();
        // One firing need not move the rat, so it gets up to 100 tries. The event that a try may
        // queue is stripped at once, or the pulse below could let the rat wander on from the room
        // it is checked in.
        for (int tries = 0; tries < 100 && rat.in_room == &den; ++tries) {
            fire(ecb_wander, rat, evt_wander);
            strip_events(rat.events, evt_wander);
        }
        pulse();
        ASSERT_EQ(rat.in_room, &out) << c.hp << "/" << c.maxhp;
        EXPECT_EQ(ada.received().find("flees in terror!") != std::string::npos, c.frightened)
            << c.hp << "/" << c.maxhp;
    }
}

TEST_F(Callbacks, ACorpseSpillsItsContentsWithShortTimers) {
    Room& field = room(100);
    Obj& corpse = object("corpse", ITEM_NPC_CORPSE);
    Obj& sword = object("sword", ITEM_WEAPON);
    obj_to_room(corpse, &field);
    obj_to_obj(sword, corpse);
    fire(ecb_obj_decay, corpse, evt_obj_decay);
    EXPECT_TRUE(corpse.deleted);
    EXPECT_EQ(sword.in_room, &field);
    const int timer = get_event_time(sword.events, evt_obj_decay);
    // Two to four times 120 pulses, give or take 5 percent: 228 to 504.
    EXPECT_GE(timer, 2 * 120 * 95 / 100);
    EXPECT_LE(timer, 4 * 120 * 105 / 100);
}

// The grenade beside the bomb goes up with it, while the bread and the pack stay whole. Ada
// carries the pack and keeps her hit points, and she hears the same muffled line as Bo, who only
// stands in the room.
TEST_F(Callbacks, AnExplosionInsideAPackHurtsNobodyAndIsHeardAround) {
    Player& ada = player("Ada", room(3001));
    Player& bo = player("Bo", room(3001));
    Obj& pack = object("pack", ITEM_CONTAINER);
    Obj& bomb = object("bomb", ITEM_EXPLOSIVE);
    Obj& other = object("grenade", ITEM_EXPLOSIVE);
    Obj& bread = object("bread", ITEM_FOOD);
    obj_to_char(pack, ada.ch);
    for (Obj* obj : {&bomb, &other, &bread}) obj_to_obj(*obj, pack);
    const int hp = ada.ch.hp;
    obj_explode(bomb);
    EXPECT_TRUE(bomb.deleted);
    EXPECT_TRUE(other.deleted);
    EXPECT_FALSE(bread.deleted);
    EXPECT_FALSE(pack.deleted);
    EXPECT_EQ(ada.ch.hp, hp);
    pulse();
    EXPECT_THAT(bo.received(), HasSubstr("You hear a muffled explosion from inside pack"));
    EXPECT_THAT(ada.received(), HasSubstr("You hear a muffled explosion from inside pack"));
}

TEST_F(Callbacks, APickedDoorOpensOnBothSidesAndAVanishedOneIsReported) {
    Room& hall = room(100);
    Room& vault = room(101);
    Exit& door = locked_door(hall, 1, vault);
    Exit& back = locked_door(vault, 3, hall);
    Char& thief = mobile(hall, "thief");
    // The first value, 0, means a door and the second is its direction. The third is the number of
    // the room where the pick began, here the hall's 100. The lock goes from both sides, but the
    // door stays closed.
    fire(ecb_pick_lock, thief, evt_pick_lock, {0, 1, 100});
    EXPECT_FALSE(door.exit_info.has(EX_LOCKED));
    EXPECT_FALSE(back.exit_info.has(EX_LOCKED));
    EXPECT_TRUE(door.exit_info.has(EX_CLOSED));

    // The hall has no exit in direction 2, so the callback logs the pick and changes nothing.
    fire(ecb_pick_lock, thief, evt_pick_lock, {0, 2, 100});
    EXPECT_THAT(logged(), testing::Contains(HasSubstr("thief picking invalid door 2.")));
}

// A lock pick holds its container by a reference that the purge clears: a
// box gone before the pick ends is reported, not touched.
TEST_F(Callbacks, AContainerGoneBeforeThePickEndsIsReported) {
    Room& hall = room(100);
    Char& thief = mobile(hall, "thief");
    Obj& box = object("box", ITEM_CONTAINER);
    obj_to_room(box, &hall);
    // The event is built by hand because fire has no way to pass a container. The leading 1 in its
    // data stands for a container, where 0 stands for a door.
    Event event;
    event.actor = &thief;
    event.type = evt_pick_lock;
    event.data = {1, 0, 100, 0};
    event.container = &box;
    extract_obj(box);
    purge_extracted();
    EXPECT_EQ(event.container.get(), nullptr);
    ecb_pick_lock(event);
    EXPECT_THAT(logged(), testing::Contains(HasSubstr("thief picking invalid object.")));
}

// Hall and cell both have a locked door in direction 1, so a pick that went by direction alone
// would open the cell's. The event names room 100 while the thief stands in 102, and that mismatch
// must stop it before either lock is touched.
TEST_F(Callbacks, APickerMovedAwayPicksNothingAndSetsOffNoTrap) {
    Room& hall = room(100);
    Room& vault = room(101);
    Room& cell = room(102);
    Exit& door = locked_door(hall, 1, vault);
    Exit& other = locked_door(cell, 1, vault);
    Char& thief = mobile(cell, "thief");  // began at the hall's door, then was moved
    fire(ecb_pick_lock, thief, evt_pick_lock, {0, 1, 100});
    EXPECT_TRUE(other.exit_info.has(EX_LOCKED));
    EXPECT_TRUE(door.exit_info.has(EX_LOCKED));

    Player& ada = player("Ada", cell);
    strip_all_events(ada.ch.events);
    fire(ecb_pick_trap, ada.ch, evt_pick_trap, {0, 1, 100});
    pulse();
    EXPECT_THAT(ada.received(), testing::Not(HasSubstr("trap")));
}

TEST_F(Callbacks, ADrowningPlayerDiesInTheEleventhRound) {
    Room& lake = room(100, "The bottom of the lake");
    lake.sector = SECT_UNDERWATER;
    lake.flags.set(ROOM_INDOORS);
    Player& ada = player("Ada", lake);
    Player& bo = player("Bo", lake);
    for (Player* p : {&ada, &bo}) p->ch.parts = humanoid_parts;
    strip_all_events(ada.ch.events);
    const int deaths = sysinfo.char_deaths;

    // The first value counts the rounds already passed, from 0. A 9 is thus the tenth round, which
    // queues the next with 10, and a 10 is the eleventh, which kills.
    fire(ecb_char_drown, ada.ch, evt_char_drown, {9});
    EXPECT_GT(get_event_time(ada.ch.events, evt_char_drown), 0);
    EXPECT_EQ(ada.ch.events.front()->data[0], 10);
    strip_all_events(ada.ch.events);

    fire(ecb_char_drown, ada.ch, evt_char_drown, {10});
    EXPECT_EQ(sysinfo.char_deaths, deaths + 1);
    EXPECT_EQ(get_event_time(ada.ch.events, evt_char_drown), -1);
    EXPECT_THAT(logged(), testing::Contains(HasSubstr("Ada drowned at The bottom of the lake (100)")));
    pulse();
    EXPECT_THAT(bo.received(), HasSubstr("Ada is DEAD!"));
    EXPECT_THAT(ada.received(), HasSubstr("You are drowning!"));
}

TEST_F(Callbacks, ANewMobileStartsTheEventsOfItsNature) {
    Mobile& proto = *new_mob_index();
    proto.vnum = 4711;
    proto.act = {ACT_NPC, ACT_SCAVENGER};
    proto.progtypes = {PROG_RAND, PROG_TIME};
    // Pulses left until the next tick; the time program is due one pulse after it, at 51.
    pulse_point = 50;
    Char& mob = create_mobile(&proto);
    EXPECT_GE(get_event_time(mob.events, evt_scavenge), 14);
    EXPECT_GE(get_event_time(mob.events, evt_wander), 14);
    int programs = 0;
    for (const Event& event : mob.events) {
        if (event.type != evt_mud_program) continue;
        ++programs;
        const int left = event.when - sysinfo.pulse;
        if (event.data[0] == PROG_RAND) {
            // 120 pulses, give or take 5 percent.
            EXPECT_GE(left, 114);
            EXPECT_LE(left, 126);
        } else {
            EXPECT_EQ(event.data[0], PROG_TIME);
            EXPECT_EQ(left, 51);  // just after the next tick
        }
    }
    EXPECT_EQ(programs, 2);

    mob.class_index = 3;
    start_fight_events(mob);
    const int action = get_event_time(mob.events, evt_class_action);
    EXPECT_GE(action, 11);
    EXPECT_LE(action, 13);

    Mobile& post = *new_mob_index();
    post.vnum = 4712;
    post.act = {ACT_NPC, ACT_SENTINEL};
    Char& guard = create_mobile(&post);
    EXPECT_EQ(get_event_time(guard.events, evt_wander), -1);
}

// A classed mobile aims its dispel at its opponent himself, whoever else in
// the room answers to the opponent's name.
TEST_F(Callbacks, AClassedMobilesDispelFindsItsOpponentHimself) {
    Room& hall = room(3001);
    Char& mage = mobile(hall, "mage");
    // Ada is the beginning of adam, and O'Brien differs from his namesake only in capitals, so a
    // bare name could find the wrong one. The apostrophe also tests that the target survives being
    // split into arguments.
    for (const char* name : {"Ada", "O'Brien"}) {
        Player& foe = player(name, hall);
        Char& namesake = mobile(hall, name == std::string_view("Ada") ? "adam" : "o'brien");
        (void)namesake;
        mage.fighting = &foe.ch;
        const std::string cast = class_action_cast(mage, skill_table[skill_lookup("dispel magic")]);
        auto [spell, rest] = one_argument(cast);
        EXPECT_EQ(spell, "dispel magic");
        EXPECT_EQ(get_char_room(mage, one_argument(rest).first), &foe.ch) << name;
        mage.fighting = nullptr;
    }
}

// The carrier's activation and the object's own start both run, yet the list may hold one event. A
// second one would run the program twice as often.
TEST_F(Callbacks, ALoadedObjectStartsItsProgramsOnce) {
    Object& proto = *new_obj_index();
    proto.vnum = 4711;
    proto.progtypes = {PROG_RAND};
    Player& ada = player("Ada", room(3001));
    Obj& charm = object("charm", ITEM_TREASURE);
    charm.obj_index = &proto;
    obj_to_char(charm, ada.ch);
    activate_char_events(ada.ch);
    start_obj_events(charm);
    ASSERT_EQ(charm.events.size(), 1u);
    EXPECT_EQ(charm.events.front()->data[0], PROG_RAND);
}

// The closed exit holds the stone and the opened one lets it through. Unlike the rat's room above,
// the ledge needs no ROOM_FALL for this.
TEST_F(Callbacks, ObjectsFallThroughOpenFloorsOnly) {
    Room& ledge = room(100);
    Room& ground = room(101);
    Exit& down = exit(ledge, 5, ground);
    Obj& stone = object("stone", ITEM_TRASH);
    stone.condition = 1000;  // it survives the landing
    obj_to_room(stone, &ledge);
    down.exit_info.set(EX_CLOSED);
    fire(ecb_obj_fall, stone, evt_obj_fall, {1});
    EXPECT_EQ(stone.in_room, &ledge);
    down.exit_info.clear(EX_CLOSED);
    fire(ecb_obj_fall, stone, evt_obj_fall, {1});
    EXPECT_EQ(stone.in_room, &ground);
}

TEST_F(Callbacks, PlantsGrowAndImpsTidyUp) {
    Room& garden = room(100);
    Obj& seed = object("seed", ITEM_TRASH);
    obj_to_room(seed, &garden);
    fire(ecb_plant_grow, seed, evt_plant_grow);
    EXPECT_EQ(seed.item_type, ITEM_PLANT);
    fire(ecb_imp_grab, seed, evt_imp_grab);
    EXPECT_TRUE(seed.deleted);

    Obj& herb = object("herb", ITEM_PLANT);
    obj_to_room(herb, &garden);
    fire(ecb_plant_die, herb, evt_plant_die);
    EXPECT_TRUE(herb.deleted);
    // Deleted objects leave the room's contents at once, without waiting for a purge.
    EXPECT_TRUE(garden.contents.empty());
}

// The first value is the program's type. Type 19 leaves nothing queued, while type 4 queues itself
// again, which shows that the empty list is due to the type.
TEST_F(Callbacks, ADelayProgramRunsOnce) {
    Char& rat = mobile(room(100));
    fire(ecb_mud_program, rat, evt_mud_program, {19});
    EXPECT_TRUE(rat.events.empty());
    fire(ecb_mud_program, rat, evt_mud_program, {4});
    EXPECT_EQ(rat.events.size(), 1u);
}

}  // namespace
