/*
 * Tests spells that make things or change the surroundings: raised undead, conjured items, floods,
 * water, weather and silence. A test first builds the prototypes, exits or weather its spell
 * depends on, then casts by name through the spell fixture and inspects the room, the inventory
 * and the text. The prototypes are left out on purpose in one test, where the spells must fail
 * without using anything up.
 */
#include "combat/spells/creation.h"

#include "combat/magic/casting.h"
#include "spell_fixture.h"
#include "world/output/act.h"
#include "world/records/area.h"
#include "world/records/plane.h"
#include "world/rules/events.h"
#include "world/upcalls.h"

namespace {

using testing::HasSubstr;

class Creation : public SpellTest {
  protected:
    // Registers the mobiles with vnums 11 to 14 that animating a corpse draws on. The %s in each
    // text is later filled with the name of the corpse's race.
    void undead_protos() {
        for (int v = 11; v <= 14; ++v) {
            Mobile& m = *new_mob_index();
            m.vnum = v;
            m.name = "zombie %s";
            m.short_descr = "a %s zombie";
            m.long_descr = "A %s zombie shambles here.\n\r";
            m.level = 5;
            link_mob_index(m);
        }
    }
    // The race is kept in value[0], and the vnum is offset by it so that corpses of different
    // races get different prototypes. The corpse is made at level 10 and laid in the hall.
    Obj& corpse(int race) {
        Obj& c = create_object(&item_proto(7000 + race, "corpse", "a corpse", ITEM_NPC_CORPSE), 10);
        c.value[0] = race;
        obj_to_room(c, hall);
        return c;
    }
    // The exit leads one way only, so a passage that can be walked back needs a second call with
    // the rooms swapped.
    static void link(Room& from, int door, Room& to) {
        Exit& exit = *new_exit();
        set_exit_destination(exit, &to);
        exit.from_room = &from;
        from.exits[static_cast<std::size_t>(door)] = &exit;
    }
};

TEST_F(Creation, AnUndeadCorpseCannotRise) {
    undead_protos();
    Player& ada = fighter("Ada", *hall, 60);
    int undead_race = -1;
    // Takes the first undead race in the table, whatever its number, so the test survives changes
    // in the order of races.
    for (int r = 0; r < race_count && undead_race < 0; ++r)
        if (race_table[r].race_flags.has(RACE_UNDEAD)) undead_race = r;
    ASSERT_GE(undead_race, 0);
    Obj& dead = corpse(undead_race);
    animate_corpse(ada.ch, dead, skill_lookup("animate dead"), 60);
    const std::string seen = heard(ada);
    EXPECT_THAT(seen, HasSubstr("That corpse cannot be animated at all."));
    EXPECT_THAT(seen, HasSubstr("That has already been undead."));
    EXPECT_FALSE(dead.deleted);
}

TEST_F(Creation, TheRaisedUndeadTakesWhatTheCorpseHeldAndTheRaceInItsNames) {
    undead_protos();
    Player& ada = fighter("Ada", *hall, 60);
    Obj& body = corpse(0);
    // 999 is far past the table, and the name expected below is that of race 40.
    body.value[0] = 999;  // clamped to the last race
    for (int i = 0; i < 3; ++i)
        obj_to_obj(create_object(&item_proto(7100 + i, "bead", "a bead", ITEM_TRASH), 1), body);
    cast("animate dead", 60, ada.ch, {}, "corpse");
    EXPECT_TRUE(body.deleted);
    Char* risen = nullptr;
    for (Char& ch : hall->people)
        if (ch.is_npc()) risen = &ch;
    ASSERT_NE(risen, nullptr);
    EXPECT_EQ(risen->short_descr.view(), format("a %s zombie", race_table[40].name));
    int beads = 0;
    // Each comparison adds 0 or 1, so the sum is the number of beads that moved from the corpse to
    // the undead.
    for (const Obj& obj : risen->carrying) beads += obj.name.view() == "bead";
    EXPECT_EQ(beads, 3);
    // The prototype is level 5 and the corpse level 10, giving 10. The caster's level of 60 has no
    // part in it.
    EXPECT_EQ(risen->level, 5 + 10 - 5);
}

TEST_F(Creation, AMissingPrototypeFizzles) {
    Player& ada = fighter("Ada", *hall, 60);
    Obj& body = corpse(0);
    cast("animate dead", 60, ada.ch, {}, "corpse");
    // The prototype must be found before the corpse is used up, or a failed cast would destroy it
    // for nothing.
    EXPECT_FALSE(body.deleted);
    EXPECT_THAT(heard(ada), HasSubstr("Your spell fizzles."));
    cast("create food", 60, ada.ch, {});
    cast("gate", 60, ada.ch, {});
    EXPECT_THAT(heard(ada), HasSubstr("Your spell fizzles."));
    EXPECT_TRUE(ada.ch.carrying.empty());
}

TEST_F(Creation, AHammerFromAScrollLastsByTheScrollsLevel) {
    item_proto(45, "hammer %s", "%s's spiritual hammer", ITEM_WEAPON);
    Player& ada = fighter("Ada", *hall, 10);
    // The spell level is 160 while Ada is only level 10. The hammer takes its level from her, but
    // its lifetime from the spell.
    cast("spiritual hammer", 160, ada.ch, {});
    ASSERT_FALSE(ada.ch.carrying.empty());
    const Obj& hammer = *ada.ch.carrying.front();
    EXPECT_EQ(hammer.name.view(), "hammer Ada");
    EXPECT_EQ(hammer.level, 10);
    // Twenty ticks of 120 pulses, give or take five percent.
    EXPECT_GE(get_event_time(hammer.events, evt_obj_decay), 2280);
}

TEST_F(Creation, TheFloodSpreadsThroughTheAreaButNeverUpOrOut) {
    Area& area = *new_area();
    Area& other = *new_area();
    Room& east = room(3002);
    Room& above = room(3003);
    Room& beyond = room(3004);
    Room& farther = room(3005);
    for (Room* r : {hall, &east, &above, &farther}) r->area = &area;
    beyond.area = &other;
    link(*hall, 1, east);
    // The way back makes a loop between hall and east, so the spread has to stop at rooms that are
    // already flooded or it would never end.
    link(east, 3, *hall);
    link(east, 4, above);
    // This room is on the same level but belongs to the other area, so only the area border keeps
    // it dry.
    link(east, 1, beyond);
    link(*hall, 2, farther);
    Player& ada = fighter("Ada", *hall, 60);
    Player& bo = fighter("Bo", above, 60);
    // Empties what Bo has heard so far, so that the next read holds the sample line alone.
    heard(bo);
    act("Some water laps at your feet.", bo.ch, {}, {}, TO_CHAR);
    const std::string one_line = heard(bo);
    cast("flood", 60, ada.ch, {});
    // The water below laps at the feet upstairs: one act line, no blank after it.
    EXPECT_EQ(heard(bo), one_line);
    EXPECT_TRUE(hall->flags.has(ROOM_FLOODED));
    EXPECT_TRUE(east.flags.has(ROOM_FLOODED));
    EXPECT_TRUE(farther.flags.has(ROOM_FLOODED));
    EXPECT_FALSE(above.flags.has(ROOM_FLOODED));
    EXPECT_FALSE(beyond.flags.has(ROOM_FLOODED));

    area.flags.set(AREA_NO_FLOOD);
    cast("flood", 60, ada.ch, {});
    EXPECT_THAT(heard(ada), HasSubstr("You try to summon a flood but the water simply drains away."));
}

TEST_F(Creation, WaterWeatherAndSilence) {
    Area& area = *new_area();
    Plane& plane = *new_plane();
    area.plane = &plane;
    hall->area = &area;
    plane.sky = 2;
    Player& ada = fighter("Ada", *hall, 30);
    Obj& flask = give(ada.ch, item_proto(7200, "flask", "a flask", ITEM_DRINK_CONTAINER));
    flask.value = {500, 0, 0, 0};
    cast("create water", 30, ada.ch, &flask);
    // Level 30 under this sky yields 120, four for each level, and the flask has room for 500.
    EXPECT_EQ(flask.value[1], 120);
    EXPECT_EQ(flask.name.view(), "flask water");
    // The flask now holds 10 units of liquid number 3, and water must not be mixed in.
    flask.value = {500, 10, 3, 0};
    cast("create water", 30, ada.ch, &flask);
    EXPECT_THAT(heard(ada), HasSubstr("It contains some other liquid."));

    cast("control weather", 30, ada.ch, {}, "sideways");
    EXPECT_THAT(heard(ada), HasSubstr("Do you want it to get better or worse?\n\rOk."));
    cast("control weather", 30, ada.ch, {}, "better");
    EXPECT_GT(plane.change, 0);

    cast("cone of silence", 30, ada.ch, {});
    EXPECT_TRUE(hall->flags.has(ROOM_TEMP_SILENCE));
    // The silence is temporary, so the flag must come with a pending event that takes it away,
    // otherwise the room would stay silent.
    EXPECT_GT(get_event_time(hall->events, evt_remove_cone_of_silence), 0);
}

}  // namespace
