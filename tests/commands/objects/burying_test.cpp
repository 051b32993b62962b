// Burying and digging up, the donation pit, and calling objects back.
#include <string>

#include "commands/command_test.h"
#include "commands/objects/burying.h"
#include "world/rules/equipment.h"
#include "world/rules/stats.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Three rooms without exits between them: a field to dig in, a lake that refuses it, and a far
// room for the pit and for things to be called back. Whatever passes between the field and the far
// room in these tests is moved by a command or placed there by hand.
class Burying : public CommandTest {
  protected:
    void SetUp() override {
        CommandTest::SetUp();
        field = &place(101, "A field", SECT_FIELD);
        lake = &place(102, "A lake", SECT_WATER);
        far = &place(103, "A far room");
    }
    // A player who knows every craft.
    Player& crafter(std::string_view name, Room& where) {
        // Full standing in the classes does not bring the skills with it. A test that buries
        // something still sets that skill itself, and the first one checks the refusal without it.
        Player& made = walker(name, where);
        made.ch.level = 30;
        made.ch.pcdata->multiclass.fill(MULTI_ADEPT);
        return made;
    }
    // Ownership takes two marks, the flag and the owner's name in braces, so that Ada's ring is
    // named "ring {Ada}". The object is not placed anywhere yet; the caller has to put it on
    // someone or in a room.
    Obj& personal(Char& owner, int vnum, std::string_view name) {
        Obj& obj = object(vnum, ITEM_TREASURE, name);
        obj.extra_flags.set(EXTRA_OWNER);
        obj.name = format("%s {%s}", name, owner.name);
        obj.wear_flags = {WEAR_TAKE};
        return obj;
    }
    Room* field = nullptr;
    Room* lake = nullptr;
    Room* far = nullptr;
};

// A buried thing stays in the room's contents and is marked with a flag. Digging clears the flag
// and puts the thing straight into the digger's hands.
TEST_F(Burying, BuryingAndDiggingUp) {
    Player& ada = crafter("Ada", *field);
    EXPECT_THAT(run(ada, do_bury), HasSubstr("You must learn how first."));
    ada.ch.pcdata->skill[gsn_bury_item] = 100;
    Obj& ring = object_on(ada.ch, 110, ITEM_TREASURE, "ring");
    ring.wear_flags = {WEAR_TAKE};
    EXPECT_THAT(run(ada, do_bury), HasSubstr("Bury what exactly?"));
    EXPECT_EQ(ring.carried_by, &ada.ch);

    std::string told;
    // Burying may fail and leave the ring carried, so it is tried until the ring has left Ada. The
    // reply kept is then that of the try that worked.
    for (int i = 0; i < 20 && ring.carried_by; ++i) told = run(ada, do_bury, "ring");
    EXPECT_THAT(told, HasSubstr("Ok."));
    EXPECT_EQ(ring.in_room, field);
    EXPECT_TRUE(ring.extra_flags.has(EXTRA_BURIED));
    EXPECT_GT(ada.ch.wait, 20);

    // Stops at the dig that finds the ring, so that told holds both the hole and the find.
    for (int i = 0; i < 20 && ring.extra_flags.has(EXTRA_BURIED); ++i) told = run(ada, do_dig);
    EXPECT_THAT(told, HasSubstr("You make a nice hole while digging up a lot of dirt."));
    EXPECT_THAT(told, HasSubstr("You dig a ring up from the ground."));
    EXPECT_EQ(ring.carried_by, &ada.ch);
}

// Whether a dug-up mobile may strike back is asked of the digger against it, as for any attack.
TEST_F(Burying, ADugUpMobileInASafeRoomStaysCalm) {
    Player& ada = crafter("Ada", *field);
    field->flags.set(ROOM_SAFE);
    Char& sleeper = mobile(120, *field, "sleeper");
    // A buried mobile is still among the people of the room; this flag is what hides it, and
    // digging it up clears the flag.
    sleeper.act.set(ACT_BURIED);
    std::string told;
    for (int i = 0; i < 40 && sleeper.act.has(ACT_BURIED); ++i) told = run(ada, do_dig);
    // Until the sleeper is found the reply says nothing about it, so the checks that follow would
    // be worthless.
    ASSERT_FALSE(sleeper.act.has(ACT_BURIED));
    EXPECT_THAT(told, HasSubstr("You reveal someone!"));
    EXPECT_THAT(told, HasSubstr("is in a safe room."));
    EXPECT_THAT(told, Not(HasSubstr("lunges")));
    EXPECT_FALSE(sleeper.fighting);
}

// These lines go in as typed text instead of through a handler named by the test, which shows that
// the words "bury" and "dig" lead to the right commands.
TEST_F(Burying, TypedCommandsReachTheirHandlers) {
    Player& ada = crafter("Ada", *field);
    ada.ch.pcdata->skill[gsn_bury_item] = 100;
    object_on(ada.ch, 111, ITEM_TREASURE, "ring");
    std::string told;
    for (int i = 0; i < 10 && told.find("Ok.") == std::string::npos; ++i) {
        told = ada.types("bury ring");
        // Burying leaves a wait behind, so time has to pass before the next typed line. This also
        // runs after the try that works, which lets the dig below be answered.
        pulse(30);
    }
    EXPECT_THAT(told, HasSubstr("Ok."));
    EXPECT_THAT(ada.types("dig"), HasSubstr("You make a nice hole"));
}

// The ground is looked at first: a bare "bury" in the lake is told about the water, not asked what
// to bury. Such a refusal costs no wait.
TEST_F(Burying, WaterAndAirCannotBeDug) {
    Player& ada = crafter("Ada", *lake);
    ada.ch.pcdata->skill[gsn_bury_item] = 100;
    EXPECT_THAT(run(ada, do_bury), HasSubstr("You are in water, do you think you can dig at that?"));
    EXPECT_THAT(run(ada, do_dig), HasSubstr("You can't dig in the water!"));
    EXPECT_EQ(ada.ch.wait, 0);
    lake->sector = SECT_AIR;
    EXPECT_THAT(run(ada, do_bury), HasSubstr("Bury in WHAT?  You should smoke less of the weed man!"));
}

// Ground of no known kind digs as the last row of the table; a world without
// the undead to wake yields nothing and says why in the log.
TEST_F(Burying, StrangeGroundAndMissingUndead) {
    Player& ada = crafter("Ada", *field);
    // The number 99 stands for a sector outside the table, and the digging must still find a row
    // to use.
    field->sector = static_cast<Sector>(99);
    bool logged_missing = false;
    // Waking the undead is a matter of chance, hence up to eighty digs. Each of them has to give
    // the last row's message, whether or not it also logs the missing prototype.
    for (int i = 0; i < 80 && !logged_missing; ++i) {
        EXPECT_THAT(run(ada, do_dig),
                    HasSubstr("You dig a hole slowly as it continually fills with muddy water."));
        for (const std::string& line : logged())
            logged_missing = logged_missing || line.find("Do_dig: no mobile prototype") != std::string::npos;
    }
    EXPECT_TRUE(logged_missing);
    // Ada is still alone: the failed waking left nobody half made in the room.
    EXPECT_EQ(field->people.size(), 1u);
}

// The pit is looked for in the whole world, so Ada can donate from the field while the pit stands
// in the far room. The missing pit is reported before the item is looked for, as she has no key
// yet.
TEST_F(Burying, TheDonationPit) {
    Player& ada = crafter("Ada", *field);
    EXPECT_THAT(run(ada, do_donate, "key"), HasSubstr("The donation pit is missing from the world."));
    // A carried container of that name is no pit.
    Obj& bag = object_on(ada.ch, 120, ITEM_CONTAINER, "donation bag");
    bag.value[0] = 1000;
    EXPECT_THAT(run(ada, do_donate, "bag"), HasSubstr("The donation pit is missing from the world."));
    Obj& pit = object_in(*far, 121, ITEM_CONTAINER, "donation pit");
    // The first value is how much the pit can hold. Of 50, the sword's 10 fits and the anvil's 100
    // does not.
    pit.value[0] = 50;
    Player& bea = walker("Bea", *far);

    Obj& key = object_on(ada.ch, 122, ITEM_KEY, "key");
    EXPECT_THAT(run(ada, do_donate, "key"), HasSubstr("You send a key flying to the a donation pit."));
    // A key is destroyed, not stored in the pit. The object is marked deleted and can still be
    // read here.
    EXPECT_TRUE(key.deleted);
    Obj& sword = object_on(ada.ch, 123, ITEM_WEAPON, "sword");
    sword.weight = 10;
    run(ada, do_donate, "sword");
    EXPECT_EQ(sword.in_obj, &pit);
    // One line, with no blank line of its own after it.
    EXPECT_EQ(heard(bea), "\n\rA loud clank is heard from the pit!\n\r\n\r");

    Obj& anvil = object_on(ada.ch, 124, ITEM_TREASURE, "anvil");
    anvil.weight = 100;
    EXPECT_THAT(run(ada, do_donate, "anvil"), HasSubstr("It won't fit."));
    // One thing that does not fit must not stop the rest: the anvil stays with Ada and the bag
    // still goes into the pit.
    run(ada, do_donate, "all");
    EXPECT_EQ(anvil.carried_by, &ada.ch);
    EXPECT_EQ(bag.in_obj, &pit);
}

// Calling reaches a thing worn by somebody else and a thing on a distant floor. The ring has to
// come off Bea's finger before it changes hands, or it would still count as worn.
TEST_F(Burying, CallingOnesOwnThings) {
    Player& ada = crafter("Ada", *field);
    Player& bea = walker("Bea", *far);
    EXPECT_THAT(run(ada, do_call), HasSubstr("You have to specify an item."));
    Obj& ring = personal(ada.ch, 130, "ring");
    obj_to_char(ring, bea.ch);
    equip_char(bea.ch, ring, LOC_LFINGER);
    Obj& cup = personal(ada.ch, 131, "cup");
    obj_to_room(cup, far);
    Obj& coin = object_in(*far, 132, ITEM_TREASURE, "coin");
    EXPECT_THAT(run(ada, do_call, "coin"), HasSubstr("You can't call something you don't own."));

    // The ownerless coin is passed over in silence, while calling it by name brought a refusal.
    run(ada, do_call, "all");
    EXPECT_EQ(ring.carried_by, &ada.ch);
    EXPECT_FALSE(ring.worn());
    EXPECT_EQ(cup.carried_by, &ada.ch);
    EXPECT_EQ(coin.in_room, far);
    EXPECT_THAT(run(ada, do_call, "ring"), HasSubstr("You have it."));

    Obj& box = object_on(ada.ch, 133, ITEM_CONTAINER, "box");
    // The cup now lies in a box that Ada carries. It is already with her, so the call answers and
    // leaves it in the box.
    obj_from_char(cup);
    obj_to_obj(cup, box);
    EXPECT_THAT(run(ada, do_call, "cup"), HasSubstr("It's in the bag."));
    EXPECT_EQ(cup.in_obj, &box);
}

TEST_F(Burying, OnlyWhatIsInPlayCanBeCalled) {
    Player& ada = crafter("Ada", *field);
    // Someone whose file is read but who has not entered the game.
    Char* waiting = new_char(true);
    waiting->name = "Cid";
    Obj& ring = personal(ada.ch, 140, "ring");
    obj_to_char(ring, *waiting);
    EXPECT_THAT(run(ada, do_call, "ring"), HasSubstr("You can't find it."));
    run(ada, do_call, "all");
    EXPECT_EQ(ring.carried_by, waiting);
    // What was made by hand is cleared away by hand. The ring leaves its holder first, so that
    // nothing still points at him when he is released.
    obj_from_char(ring);
    extract_obj(ring);
    release_char(waiting);
}

// The word in a name is not enough. A dog that merely has it among its names, a charmed mortician
// and a player called Mortician all fail to fetch the crown; the free mobile succeeds.
TEST_F(Burying, OnlyARealMorticianFetches) {
    Player& ada = crafter("Ada", *field);
    Obj& crown = object_in(*far, 150, ITEM_TREASURE, "crown");
    Char& mortician = mobile(151, *field, "mortician");
    Char& pet = mobile(152, *field, "dog");
    pet.name = "dog mortician";

    // Mobiles call the handler directly, since run works through a player.
    do_call(pet, "crown");
    EXPECT_EQ(crown.in_room, far);
    mortician.affected_by.set(AFF_CHARM);
    do_call(mortician, "crown");
    EXPECT_EQ(crown.in_room, far);
    mortician.affected_by.clear(AFF_CHARM);
    do_call(mortician, "crown");
    // The mortician's call brings the crown to the floor of his room, not into his hands.
    EXPECT_EQ(crown.in_room, field);
    EXPECT_THAT(heard(ada), HasSubstr("The a crown appears on the ground!"));

    // A player of that name is no mortician either.
    Player& mort = crafter("Mortician", *field);
    // The crown lies in the field by now and has to go back to the far room, or its staying there
    // would prove nothing.
    obj_from_room(crown);
    obj_to_room(crown, far);
    EXPECT_THAT(run(mort, do_call, "crown"), HasSubstr("You can't call something you don't own."));
    EXPECT_EQ(crown.in_room, far);
}

}  // namespace
