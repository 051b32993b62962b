/*
 * Puts objects on characters and takes them off again, checking what this does to armour, hit
 * roll, affects and the light of the room. The usual path is obj_to_char, then equip_char, then
 * unequip_char, with the wearer's figures read between the steps. Two rules run through the tests:
 * removal gives back the amount that was given at wearing, and a rejected object ends up on the
 * floor if the wearer is in a room. The last test takes the other way in, through
 * settle_possessions, for a character who is in no room.
 */
#include "world/rules/equipment.h"

#include "world/rules/affects.h"
#include "world/rules/world_fixture.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Equipment : public WorldFixture {
  protected:
    Obj& armour(int vnum, int ac) {
        Obj& made = object(vnum, ITEM_ARMOUR);
        made.value[0] = ac;
        return made;
    }
};

TEST_F(Equipment, ArmourCountsByWhereItIsWorn) {
    struct Case {
        int location;
        int protection;
    };
    // The base of 5 is multiplied by place: three times on the body, twice on head, legs and
    // shoulders, once on shield, finger or when juggled, and not at all on ankles or in wielding
    // hands.
    const Case cases[] = {{LOC_SHIELD, 5},  {LOC_BODY, 15},  {LOC_HEAD, 10},      {LOC_LEGS, 10},
                          {LOC_LFINGER, 5}, {LOC_LANKLE, 0}, {LOC_RWIELDED, 0},   {LOC_TWO_HANDED, 0},
                          {LOC_JUGGLED, 5}, {LOC_NONE, 0},   {LOC_SHOULDERS, 10}, {40, 0}};
    Char& ada = player(room(100));
    Obj& plate = armour(101, 5);
    for (const Case& c : cases) EXPECT_EQ(apply_ac(ada, plate, c.location), c.protection) << c.location;
    EXPECT_EQ(apply_ac(ada, object(102), LOC_BODY), 0);
}

TEST_F(Equipment, WearingAndRemovingTakesBackExactlyWhatWasGiven) {
    Char& ada = player(room(100));
    Obj& mail = armour(101, 4);
    // The body triples 4 to 12, and a skill of 50 in the required number 7 halves that to 6.
    // Protection lowers the armour figure, hence 100 - 6.
    mail.required = 7;
    ada.pcdata->skill[7] = 50;
    obj_to_char(mail, ada);
    equip_char(ada, mail, LOC_BODY);
    EXPECT_EQ(ada.armour, 100 - 6);
    EXPECT_EQ(get_eq_char(ada, LOC_BODY), &mail);
    // Learning more while wearing it changes nothing already given.
    ada.pcdata->skill[7] = 100;
    // Working the amount out again at removal would now give 9 times 3, 27, and leave the armour
    // at 121. The 6 given at wearing has to be taken back instead.
    mail.value[0] = 9;
    unequip_char(ada, mail);
    EXPECT_EQ(ada.armour, 100);
    EXPECT_EQ(get_eq_char(ada, LOC_BODY), nullptr);
    EXPECT_FALSE(mail.worn());
}

TEST_F(Equipment, AnObjectsAffectsComeAndGoWithWearingIt) {
    Char& ada = player(room(100));
    Obj& gauntlets = object(101);
    Affect* grip = new_affect();
    grip->type = 0;
    grip->location = APPLY_HITROLL;
    grip->modifier = 3;
    // This affect belongs to the prototype and the next one to the object itself. Wearing must
    // apply both lists, and removing must undo both.
    gauntlets.obj_index->affected.push_back(*grip);
    Affect* sight = new_affect();
    sight->type = gsn_invis;
    sight->duration = -1;
    sight->bits.set(AFF_INVISIBLE);
    gauntlets.affected.push_back(*sight);
    obj_to_char(gauntlets, ada);

    equip_char(ada, gauntlets, LOC_HANDS);
    EXPECT_EQ(ada.hitroll, 3);
    EXPECT_TRUE(is_affected(ada, gsn_invis));  // a copy on the wearer
    EXPECT_EQ(gauntlets.affected.size(), 1u);
    unequip_char(ada, gauntlets);
    EXPECT_EQ(ada.hitroll, 0);
    EXPECT_FALSE(is_affected(ada, gsn_invis));
}

TEST_F(Equipment, OneObjectPerSlotButAnyNumberJuggled) {
    Char& ada = player(room(100));
    Obj& first = object(101);
    Obj& second = object(102);
    obj_to_char(first, ada);
    obj_to_char(second, ada);
    equip_char(ada, first, LOC_HEAD);
    // The head is taken, so the second object is reported and left unworn, still carried. It can
    // therefore be juggled next, a place that several objects may share.
    equip_char(ada, second, LOC_HEAD);
    EXPECT_FALSE(second.worn());
    EXPECT_THAT(bugs(), ElementsAre(HasSubstr("Equip_char: Ada already equipped at 1.")));
    equip_char(ada, second, LOC_JUGGLED);
    Obj& third = object(103);
    obj_to_char(third, ada);
    equip_char(ada, third, LOC_JUGGLED);
    EXPECT_TRUE(third.worn());
    EXPECT_EQ(get_eq_char(ada, LOC_JUGGLED), &third);  // the newest carried first
}

TEST_F(Equipment, TakingOffAWeaponPutsAJuggledOneInThatHand) {
    Char& ada = player(room(100));
    Obj& sword = object(101, ITEM_WEAPON);
    Obj& ball = object(102);
    obj_to_char(sword, ada);
    obj_to_char(ball, ada);
    equip_char(ada, sword, LOC_RWIELDED);
    equip_char(ada, ball, LOC_JUGGLED);
    // The ball changes its wear_loc from juggled to the freed hand, so the juggling slot is empty
    // afterwards.
    unequip_char(ada, sword);
    EXPECT_EQ(get_eq_char(ada, LOC_RWIELDED), &ball);
    EXPECT_EQ(ball.wear_loc, LOC_RWIELDED);
    EXPECT_EQ(get_eq_char(ada, LOC_JUGGLED), nullptr);
}

TEST_F(Equipment, RemovingWhatIsNotWornStopsThere) {
    Char& ada = player(room(100));
    Obj& ring = armour(101, 3);
    obj_to_char(ring, ada);
    // After the report nothing else may happen: giving back protection that was never given would
    // push the armour above 100.
    unequip_char(ada, ring);
    EXPECT_EQ(ada.armour, 100);
    EXPECT_THAT(bugs(), ElementsAre(HasSubstr("Unequip_char: thing already unequipped with 101.")));
}

TEST_F(Equipment, AlignmentDecidesWhoMayWearWhat) {
    struct Case {
        ExtraFlag flag;
        int align;
        bool worn;
    };
    // The cases sit on the borders: 350 is already good, -350 is already evil, and 349 down to
    // -349 is neutral.
    const Case cases[] = {{EXTRA_ANTI_NEUTRAL, 0, false},    {EXTRA_ANTI_NEUTRAL, 350, true},
                          {EXTRA_ANTI_NEUTRAL, -349, false}, {EXTRA_ANTI_EVIL, -350, false},
                          {EXTRA_ANTI_EVIL, -349, true},     {EXTRA_ANTI_GOOD, 350, false},
                          {EXTRA_ANTI_GOOD, 349, true}};
    Room& hall = room(100);
    Char& ada = player(hall);
    for (const Case& c : cases) {
        Obj& amulet = object(101);
        amulet.extra_flags.set(c.flag);
        ada.align = c.align;
        obj_to_char(amulet, ada);
        equip_char(ada, amulet, LOC_NECK1);
        EXPECT_EQ(amulet.worn(), c.worn) << c.align;
        // A rejected amulet leaves the inventory and lies in the room, so exactly one of the two
        // outcomes holds for each case.
        EXPECT_EQ(amulet.in_room == &hall, !c.worn) << c.align;
        // Frees the neck and clears the amulet away, so the next case starts with an empty slot.
        if (amulet.worn()) unequip_char(ada, amulet);
        extract_obj(amulet);
    }
}

TEST_F(Equipment, SomeoneElsesPersonalObjectIsTornOff) {
    Room& hall = room(100);
    Char& ada = player(hall);
    Obj& ring = object(101);
    // The name in braces together with EXTRA_OWNER marks the ring as Zed's. Ada is someone else,
    // so wearing fails and the ring drops to the floor.
    ring.name = "ring {Zed}";
    ring.extra_flags.set(EXTRA_OWNER);
    obj_to_char(ring, ada);
    equip_char(ada, ring, LOC_LFINGER);
    EXPECT_FALSE(ring.worn());
    EXPECT_EQ(ring.in_room, &hall);
}

TEST_F(Equipment, WornLightsLightTheRoomAndOtherObjectsGlowOrDarken) {
    Room& hall = room(100);
    Char& ada = player(hall);
    Obj& torch = object(101, ITEM_LIGHT);
    torch.value[2] = 3;
    Obj& cloak = object(102);
    cloak.extra_flags.set(EXTRA_DARK);
    obj_to_char(torch, ada);
    obj_to_char(cloak, ada);
    equip_char(ada, torch, LOC_RHOLD);
    equip_char(ada, cloak, LOC_SHOULDERS);
    // The burning torch gives 10 and the dark cloak takes 3.
    EXPECT_EQ(hall.light, 10 - 3);
    torch.value[2] = 0;  // burnt out
    // Setting value[2] does not touch the room by itself. This call compares the torch with what
    // it gave before and takes the 10 back, leaving the cloak's -3.
    update_worn_light(ada, torch);
    EXPECT_EQ(hall.light, -3);
    torch.value[2] = 3;
    update_worn_light(ada, torch);
    // Leaving takes the wearer's whole 10 - 3 = 7 out of the hall, and entering the cellar adds
    // the same 7 there.
    char_from_room(ada);
    EXPECT_EQ(hall.light, 0);
    Room& cellar = room(101);
    char_to_room(ada, cellar);
    EXPECT_EQ(cellar.light, 7);
    unequip_char(ada, torch);
    EXPECT_EQ(cellar.light, -3);
    // The cloak is still worn here. Taking it from its carrier must also end its -3, which brings
    // the cellar to 0.
    obj_from_char(cloak);
    EXPECT_EQ(cellar.light, 0);
    EXPECT_EQ(get_eq_by_type(ada, ITEM_LIGHT, true), nullptr);
    equip_char(ada, torch, LOC_RHOLD);
    // A torch held in LOC_RHOLD is found only when the third argument is true.
    EXPECT_EQ(get_eq_by_type(ada, ITEM_LIGHT, false), nullptr);
    EXPECT_EQ(get_eq_by_type(ada, ITEM_LIGHT, true), &torch);
}

TEST_F(Equipment, AStoredObjectIsWornAgainWithoutTheWorld) {
    Room& hall = room(100);
    Char& ada = *new_char(true);
    Obj& mail = armour(101, 4);
    mail.wear_loc = LOC_BODY;
    Obj& evil = object(102);
    evil.extra_flags.set(EXTRA_ANTI_NEUTRAL);
    evil.wear_loc = LOC_NECK1;
    for (Obj* stored : {&mail, &evil}) {  // as the player file reader leaves them
        ada.carrying.push_back(*stored);
        stored->carried_by = &ada;
    }
    // The objects arrive linked and with wear_loc set, but none of their effects are counted yet.
    // This call adds up number and weight and applies the mail's 4 times 3, giving 100 - 12 = 88.
    settle_possessions(ada);
    EXPECT_EQ(ada.carry_number, 2);
    EXPECT_EQ(ada.carry_weight, 2);
    EXPECT_EQ(ada.armour, 88);
    EXPECT_EQ(get_eq_char(ada, LOC_BODY), &mail);
    EXPECT_FALSE(evil.worn());
    EXPECT_EQ(evil.carried_by, &ada);  // rejected, but kept
    EXPECT_EQ(hall.light, 0);
    // This character was made directly, not by the fixture's player helper, and is freed here.
    free_char(&ada);
}

}  // namespace
