/*
 * Casts the spells that move characters, corpses and portals between rooms, and checks who ends up
 * where and what the caster is told. The scene has two planes: the hall and the yard lie in one
 * town on the first, and the second starts without any area. A test adds areas and rooms, then
 * switches room flags, area flags or the plane's minimum between casts, so that one rule at a time
 * decides the outcome. Most goals are given as free text, through the shared target_name that
 * cast() sets and clears.
 */
#include "combat/spells/travel.h"

#include "../fight/fight_fixture.h"
#include "combat/magic/casting.h"
#include "world/records/area.h"
#include "world/records/plane.h"
#include "world/upcalls.h"

namespace {

using testing::HasSubstr;

// Gives the rooms of the fight scene an area and a plane, which the travel rules ask for.
class Travel : public FightTest {
  protected:
    void SetUp() override {
        // Has to come first, because it makes the hall and the yard that are put into the town
        // below.
        FightTest::SetUp();
        home = &plane("earth");
        far = &plane("ether");
        home->sunlight = far->sunlight = 3;  // night: the shadows are long
        town = &area(*home);
        put(*hall, *town);
        put(*yard, *town);
    }

    Plane& plane(std::string_view name) {
        Plane& p = *new_plane();
        p.name = name;
        return p;
    }
    // The plane is set before the area joins area_list, so no listed area is without one.
    Area& area(Plane& on) {
        Area& a = *new_area();
        a.plane = &on;
        area_list.push_back(a);
        return a;
    }
    // Ties the two both ways: the room must know its area for the rules on planes and hidden
    // areas, and the area must list the room for a draw to find it.
    static void put(Room& r, Area& a) {
        r.area = &a;
        a.rooms.push_back(r);
    }
    Room& room_in(int vnum, Area& a) {
        Room& r = lit(vnum, "A far room");
        put(r, a);
        return r;
    }
    // One way only; there is no exit back from the far room.
    static void link(Room& from, int door, Room& to) {
        Exit& exit = *new_exit();
        set_exit_destination(exit, &to);
        exit.from_room = &from;
        from.exits[static_cast<std::size_t>(door)] = &exit;
    }
    // Here the text comes before the target, the other way round from SpellTest::cast, as these
    // spells mostly find their goal by name.
    void cast(std::string_view spell, int level, Char& caster, std::string_view text,
              SpellTarget target = {}) {
        const int sn = skill_lookup(spell);
        target_name = text;
        skill_table[sn].spell_fun(sn, level, caster, target);
        target_name.clear();
    }

    // Both are set in SetUp. A test that wants a goal on the far plane has to make an area there
    // first.
    Plane* home = nullptr;
    Plane* far = nullptr;
    Area* town = nullptr;
};

TEST_F(Travel, TeleportWithNoFittingRoomFailsAndStays) {
    Player& ada = fighter("Ada", *hall);
    // Two different flags close the two rooms of the town, so the draw has nothing left and Ada
    // must stay.
    hall->flags.set(ROOM_PRIVATE);
    yard->flags.set(ROOM_NO_PORTAL);
    cast("teleport", 50, ada.ch, "", &ada.ch);
    EXPECT_EQ(ada.ch.in_room, hall);
    EXPECT_THAT(heard(ada), HasSubstr("You failed."));

    // Only one room fits: the draw must find it, and never a room of another plane.
    room_in(5000, area(*far));
    Room& open = room_in(3200, *town);
    cast("teleport", 50, ada.ch, "", &ada.ch);
    EXPECT_EQ(ada.ch.in_room, &open);
}

// Five rooms, one of which fits: 3300 lies in an area that starts at level 50, 150 is on the other
// plane, and the hall and the yard are solitary.
TEST_F(Travel, RandomRoomKeepsToThePlaneAndTheTrust) {
    Player& ada = fighter("Ada", *hall);
    Area& high = area(*home);
    high.low_level = 50;
    room_in(3300, high);
    room_in(150, area(*far));
    Room& low = room_in(3400, *town);
    hall->flags.set(ROOM_SOLITARY);
    yard->flags.set(ROOM_SOLITARY);
    // After the first draw Ada already stands in the fitting room, and the later ones must give
    // the same room again.
    for (int i = 0; i < 10; ++i) {
        char_to_random_room(ada.ch);
        EXPECT_EQ(ada.ch.in_room, &low);
    }
    low.flags.set(ROOM_PRIVATE);
    char_to_random_room(ada.ch);
    EXPECT_EQ(ada.ch.in_room, &low) << "no fitting room: stays";
}

// The rooms form a line going north, hall to r1 to r2 to r3, and every letter of the text is one
// step.
TEST_F(Travel, ShadowDoorLimitsThePathAndStopsAtBrightRoomsAndShadowproofDoors) {
    Room& r1 = room_in(3201, *town);
    Room& r2 = room_in(3202, *town);
    Room& r3 = room_in(3203, *town);
    link(*hall, 0, r1);
    link(r1, 0, r2);
    link(r2, 0, r3);
    Player& ada = fighter("Ada", *hall, 200);

    // Four steps are too many at level 150 but allowed at level 200, as the third cast shows.
    cast("shadow door", 150, ada.ch, "nnnn");
    EXPECT_THAT(heard(ada), HasSubstr("If you attempted that distance you would surely perish!"));
    cast("shadow door", 200, ada.ch, "nxn");
    EXPECT_THAT(heard(ada), HasSubstr("You must specify directions to travel."));

    // There are three exits for four steps, so the last step is left over and does no harm.
    cast("shadow door", 200, ada.ch, "nnnn");
    EXPECT_EQ(ada.ch.in_room, &r3) << "the walk ends at the last exit";

    // She is taken out of her room before being put back at the start, so that she never stands in
    // two rooms.
    char_from_room(ada.ch);
    char_to_room(ada.ch, *hall);
    // This is the door from r2 to r3, so the walk gets two steps far.
    r2.exits[0]->exit_info = {EX_CLOSED, EX_NOSHADOW};
    cast("shadow door", 200, ada.ch, "nnn");
    EXPECT_EQ(ada.ch.in_room, &r2);

    char_from_room(ada.ch);
    char_to_room(ada.ch, *hall);
    // Light stops the walk after it has entered the room, so Ada ends in r1 and not in front of
    // it. The closed door further on is not reached.
    r1.light = 100;
    cast("shadow door", 200, ada.ch, "nnn");
    EXPECT_EQ(ada.ch.in_room, &r1);
    EXPECT_THAT(heard(ada), HasSubstr("The shadows run out and you are revealed."));

    // An exit that leads nowhere is a wall.
    char_from_room(ada.ch);
    char_to_room(ada.ch, r3);
    Exit& broken = *new_exit();
    r3.exits[0] = &broken;
    cast("shadow door", 200, ada.ch, "n");
    EXPECT_EQ(ada.ch.in_room, &r3);
}

// Transport works between planes, and astral and portal within one. Bob is on Ada's plane and Cid
// on the other, so each spell is first tried on the wrong one.
TEST_F(Travel, PlaneRulesOfTransportAstralAndPortals) {
    Player& ada = fighter("Ada", *hall, 100);
    Player& bob = fighter("Bob", *yard);
    Room& ether = room_in(5000, area(*far));
    Player& cid = fighter("Cid", ether);

    cast("transport", 100, ada.ch, "bob");
    EXPECT_EQ(ada.ch.in_room, hall);
    EXPECT_THAT(heard(ada), HasSubstr("Your spell fizzles."));
    cast("astral", 100, ada.ch, "cid");
    EXPECT_EQ(ada.ch.in_room, hall);
    cast("portal", 100, ada.ch, "cid");
    EXPECT_THAT(heard(ada), HasSubstr("Your spell splutters and dies."));

    // A portal without its prototype is logged and made of nothing.
    cast("portal", 100, ada.ch, "bob");
    EXPECT_THAT(heard(ada), HasSubstr("Your spell fizzles."));
    item_proto(23, "portal", "a portal to %s", ITEM_PORTAL);
    cast("portal", 100, ada.ch, "bob");
    const Obj* gate = find_in(*hall, 23);
    ASSERT_NE(gate, nullptr);
    // The portal keeps the vnum of the room it leads to, and the %s of its prototype is filled
    // with that room's name.
    EXPECT_EQ(gate->value[0], yard->vnum);
    EXPECT_EQ(gate->short_descr.view(), "a portal to The Yard");

    // A minimum of 900 is above Ada's level of 100. Nothing else changes before the cast that
    // works, so the minimum alone closed the plane.
    far->minimum = 900;
    cast("transport", 100, ada.ch, "cid");
    EXPECT_EQ(ada.ch.in_room, hall) << "a plane above the trust is closed";
    far->minimum = 0;
    cast("transport", 100, ada.ch, "cid");
    EXPECT_EQ(ada.ch.in_room, &ether);
    (void)cid;
    (void)bob;
}

// Decay and astral travel keep out of a hidden area, as walking and portals do.
TEST_F(Travel, NoTravelSpellEntersAHiddenArea) {
    corpse_protos();
    Player& ada = fighter("Ada", *hall, 100);
    // The hidden area is on Ada's own plane, so the refusals below cannot come from the rule on
    // planes.
    Area& hidden = area(*home);
    hidden.flags.set(AREA_HIDDEN);
    Room& vault = room_in(3400, hidden);
    Player& bob = fighter("Bob", vault);
    Obj& corpse = create_object(get_obj_index(vnum::npc_corpse), 1);
    // Decay looks for a corpse by this name, and must act as if there were none.
    corpse.name = "corpse rat";
    obj_to_room(corpse, &vault);
    cast("decay", 100, ada.ch, "corpse");
    EXPECT_THAT(heard(ada), HasSubstr("You can't find it."));
    cast("astral", 100, ada.ch, "bob");
    EXPECT_THAT(heard(ada), HasSubstr("Your spell fizzles."));
    EXPECT_EQ(ada.ch.in_room, hall);
    (void)bob;
}

// The refusals are taken one by one: already there, no open area, a minimum too high, no room that
// fits.
TEST_F(Travel, PlaneshiftAndDimensionDoorFindTheirPlane) {
    Player& ada = fighter("Ada", *hall, 100);
    cast("planeshift", 100, ada.ch, "earth");
    EXPECT_THAT(heard(ada), HasSubstr("No need to worry, you're allready there."));
    Area& hidden = area(*far);
    hidden.flags.set(AREA_HIDDEN);
    room_in(5000, hidden);
    // The far plane has just a hidden area at this point, so it does not count as a goal.
    cast("dimension door", 100, ada.ch, "ether");
    EXPECT_THAT(heard(ada), HasSubstr("That isn't a plane you can shift to."));

    Area& open = area(*far);
    Room& ether = room_in(5100, open);
    far->minimum = 900;
    cast("planeshift", 100, ada.ch, "ether");
    EXPECT_THAT(heard(ada), HasSubstr("That isn't a plane you can shift to."));
    far->minimum = 0;
    // The plane itself is now open but its one visible room is not, which gives a different
    // message. Room 5000 in the hidden area must not be used instead.
    ether.flags.set(ROOM_SOLITARY);
    cast("planeshift", 100, ada.ch, "ether");
    EXPECT_THAT(heard(ada), HasSubstr("The warp twists then springs back into place."));
    ether.flags.clear(ROOM_SOLITARY);
    cast("planeshift", 100, ada.ch, "ether");
    EXPECT_EQ(ada.ch.in_room, &ether);
}

// The flag on the room Bob is fetched from decides, not one on the room of the caster.
TEST_F(Travel, SummonRefusesProtectedTargets) {
    Player& ada = fighter("Ada", *hall, 50);
    Player& bob = fighter("Bob", *yard);
    yard->flags.set(ROOM_SAFE);
    cast("summon", 50, ada.ch, "bob");
    EXPECT_EQ(bob.ch.in_room, yard);
    EXPECT_THAT(heard(ada), HasSubstr("You failed."));
    yard->flags.clear(ROOM_SAFE);
    cast("summon", 50, ada.ch, "bob");
    EXPECT_EQ(bob.ch.in_room, hall);
    EXPECT_THAT(heard(bob), HasSubstr("Ada has summoned you!"));
}

TEST_F(Travel, ResurrectFetchesCorpsesAndTheirOwner) {
    corpse_protos();
    Player& ada = fighter("Ada", *hall, 100);
    Player& bob = fighter("Bob", *yard, 300);
    Obj& corpse = create_object(get_obj_index(vnum::pc_corpse), 1);
    corpse.name = "corpse Bob";
    // Holds a format code and an act code on purpose: both must reach the player as plain text and
    // never be filled in.
    corpse.short_descr = "the corpse of %s$n";
    obj_to_room(corpse, yard);
    cast("resurrect", 100, ada.ch, "bob");
    EXPECT_THAT(heard(ada), HasSubstr("You can't summon that person."));

    // Nothing but the class changes between the refused cast and the one that works.
    ada.ch.class_index = CLASS_ANGEL;
    cast("resurrect", 100, ada.ch, "bob");
    EXPECT_EQ(corpse.in_room, hall);
    EXPECT_EQ(bob.ch.in_room, hall);
    // Read once into a string, since heard() empties the output and two checks need it.
    const std::string bob_heard = heard(bob);
    EXPECT_THAT(bob_heard, HasSubstr("The corpse of %s$n disappears suddenly."));
    EXPECT_THAT(bob_heard, HasSubstr("The corpse of %s$n appears right in front of you.\n\r\n\r"));
    // The corpse now lies in the hall with Ada, so there is none left to fetch.
    cast("resurrect", 100, ada.ch, "bob");
    EXPECT_THAT(heard(ada), HasSubstr("That person has no corpse, you can't help them."));
}

}  // namespace
