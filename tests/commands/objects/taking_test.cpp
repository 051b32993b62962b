// Getting, dropping, putting and giving: the forms of the words, gold piles,
// containers, corpses and the limits of what a purse holds.
#include <climits>
#include <string>
#include <vector>

#include "commands/command_test.h"
#include "commands/objects/taking.h"
#include "world/vnums.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Every test starts in a hall with nothing on the floor and with both coin prototypes in place.
// The room is made after the base SetUp has run, so hall is a pointer filled in there and not a
// reference bound at construction.
class Taking : public CommandTest {
  protected:
    void SetUp() override {
        CommandTest::SetUp();
        hall = &place(101, "The Long Hall");
        obj_proto(vnum::money_one, ITEM_MONEY, "coin gold").wear_flags = {WEAR_TAKE};
        obj_proto(vnum::money_some, ITEM_MONEY, "coins gold").wear_flags = {WEAR_TAKE};
    }
    // Lays an object on the hall floor with the take flag set. An object made with a bare
    // object_in does not get the flag here, which is how the statue and the corpse below differ
    // from things that can be picked up.
    Obj& thing(int vnum, ItemType type, std::string_view name) {
        Obj& made = object_in(*hall, vnum, type, name);
        made.wear_flags = {WEAR_TAKE};
        return made;
    }
    // A money object keeps its amount in value[0]. The name is the same for any vnum, so a pile of
    // a foreign vnum still answers to "coins".
    Obj& pile(int vnum, int amount) {
        Obj& made = thing(vnum, ITEM_MONEY, "coins gold");
        made.value[0] = amount;
        return made;
    }
    // The gold of the one pile on the floor, or minus the number of piles.
    long long gold_on_floor() {
        // The sum is wider than int because two piles may together pass INT_MAX, as INT_MAX - 2
        // and 5 do further down.
        long long total = 0;
        int piles = 0;
        for (Obj& obj : hall->contents)
            if (obj.item_type == ITEM_MONEY) total += obj.value[0], ++piles;
        // One number tells both the amount and whether the coins were folded: piles of 50 and 1
        // left apart give -2, folded they give 51. An empty floor gives 0.
        return piles == 1 ? total : -piles;
    }
    Room* hall = nullptr;
};

TEST_F(Taking, TheFormsOfGetAndTheirRefusals) {
    Player& ada = walker("Ada", *hall);
    EXPECT_THAT(run(ada, do_get), HasSubstr("Get what?"));
    EXPECT_THAT(run(ada, do_get, "all"), HasSubstr("I see nothing here."));
    EXPECT_THAT(run(ada, do_get, "all.sword"), HasSubstr("I see no sword here."));
    // The word "all" in second place is refused in each of its spellings, and by get and put
    // alike, before either command looks for a sword.
    for (const char* words : {"sword all", "sword all.", "sword all.bag"}) {
        EXPECT_THAT(run(ada, do_get, words), HasSubstr("You can't do that.")) << words;
        EXPECT_THAT(run(ada, do_put, words), HasSubstr("You can't do that.")) << words;
    }
    object_in(*hall, 120, ITEM_FURNITURE, "statue");
    EXPECT_THAT(run(ada, do_get, "statue"), HasSubstr("You can't take that."));

    Obj& sword = thing(121, ITEM_WEAPON, "sword");
    Obj& dagger = thing(122, ITEM_WEAPON, "dagger");
    // The statue is still on the floor, so the all form has to pass over what cannot be taken and
    // go on to the rest. That is why the count below is 2 and not 3.
    EXPECT_THAT(run(ada, do_get, "all"), HasSubstr("You get a sword."));
    EXPECT_EQ(sword.carried_by, &ada.ch);
    EXPECT_EQ(dagger.carried_by, &ada.ch);
    EXPECT_EQ(ada.ch.carry_number, 2);
}

TEST_F(Taking, GoldIsCountedAndAPurseNeverOverflows) {
    Player& ada = walker("Ada", *hall);
    pile(vnum::money_one, 1);
    // A single coin is taken without the counting message, and only the larger pile reports its
    // number.
    EXPECT_THAT(run(ada, do_get, "coin"), Not(HasSubstr("You counted")));
    EXPECT_EQ(ada.ch.gold, 1);
    pile(vnum::money_some, 40);
    EXPECT_THAT(run(ada, do_get, "coins"), HasSubstr("You counted 40 coins."));
    EXPECT_EQ(ada.ch.gold, 41);

    // There is room for 5 more coins and the pile holds 10. The whole pile must be refused: it
    // stays on the floor, and the purse neither wraps round nor fills up to the limit.
    ada.ch.gold = INT_MAX - 5;
    Obj& big = pile(vnum::money_some, 10);
    EXPECT_THAT(run(ada, do_get, "coins"), HasSubstr("That is more gold than can be held."));
    EXPECT_EQ(big.in_room, hall);
    EXPECT_EQ(ada.ch.gold, INT_MAX - 5);
}

TEST_F(Taking, DroppedGoldFoldsOnlyRealCoinsAndNeverPastTheLimit) {
    Player& ada = walker("Ada", *hall);
    ada.ch.gold = 100;
    // The amount and the word are judged before the purse. A zero amount and a word that is not
    // coins get one refusal, while "500 c" passes as coins and fails only because Ada holds 100.
    EXPECT_THAT(run(ada, do_drop, "0 coins"), HasSubstr("Sorry, you can't do that."));
    EXPECT_THAT(run(ada, do_drop, "10 bananas"), HasSubstr("Sorry, you can't do that."));
    EXPECT_THAT(run(ada, do_drop, "500 c"), HasSubstr("You haven't got that many coins."));
    // Both coin vnums fold into the newly dropped gold: 50 + 1 + 10 gives a single pile of 61.
    pile(vnum::money_some, 50);
    pile(vnum::money_one, 1);
    EXPECT_THAT(run(ada, do_drop, "10 c"), HasSubstr("OK."));
    EXPECT_EQ(gold_on_floor(), 61);
    EXPECT_EQ(ada.ch.gold, 90);
    // A bare number means coins too, and the pile made by the last drop folds again: 61 + 10 = 71.
    run(ada, do_drop, "10");
    EXPECT_EQ(gold_on_floor(), 71);

    // A token of money that is no coin of the realm stays as it is.
    Obj& token = pile(130, 1000);
    // The token has the money type and the coin names but vnum 130, so folding must go by vnum and
    // not by type or name.
    run(ada, do_drop, "5 coins");
    EXPECT_FALSE(token.deleted);
    EXPECT_EQ(token.value[0], 1000);

    // A pile that would overflow the new one is left beside it.
    for (Obj& obj : hall->contents) extract_obj(obj);
    Obj& hoard = pile(vnum::money_some, INT_MAX - 2);
    // INT_MAX - 2 and 5 would pass the limit by 3, so both piles stay and the helper reports -2.
    // The drop itself still goes through.
    run(ada, do_drop, "5 coins");
    EXPECT_FALSE(hoard.deleted);
    EXPECT_EQ(gold_on_floor(), -2);
}

TEST_F(Taking, OnlyTheDeadPlayerOrAnImmortalLootsHisCorpse) {
    Obj& corpse = object_in(*hall, 140, ITEM_PC_CORPSE, "corpse adam");
    // The ring is made without a place and put straight into the corpse, so that the test does not
    // depend on do_put.
    Obj& ring = object(141, ITEM_TREASURE, "ring");
    ring.wear_flags = {WEAR_TAKE};
    obj_to_obj(ring, corpse);
    Player& ada = walker("Ada", *hall);
    EXPECT_THAT(run(ada, do_get, "all corpse"), HasSubstr("You can't do that."));
    EXPECT_EQ(ring.in_obj, &corpse);
    // Nothing here ties the corpse to a player but the name Adam in its words, and that is enough
    // to let him take from it.
    Player& adam = walker("Adam", *hall);
    EXPECT_THAT(run(adam, do_get, "ring corpse"), HasSubstr("You get a ring from a corpse adam."));
    EXPECT_EQ(ring.carried_by, &adam.ch);
}

TEST_F(Taking, PutCountsTheBagItselfOnlyInTheAllForm) {
    Player& ada = walker("Ada", *hall);
    Obj& bag = object_on(ada.ch, 150, ITEM_CONTAINER, "bag");
    bag.weight = 5;
    bag.value[0] = 12;
    Obj& sword = object_on(ada.ch, 151, ITEM_WEAPON, "sword");
    sword.weight = 10;
    // The bag holds up to 12. The all form adds the bag's own weight, 5 + 10 = 15, and leaves the
    // sword in hand; the single form weighs the sword alone, 10, and lets it in.
    EXPECT_THAT(run(ada, do_put, "all bag"), Not(HasSubstr("You put")));
    EXPECT_EQ(sword.carried_by, &ada.ch);
    EXPECT_THAT(run(ada, do_put, "sword bag"), HasSubstr("You put a sword in a bag."));
    EXPECT_EQ(sword.in_obj, &bag);
    EXPECT_THAT(run(ada, do_put, "bag bag"), HasSubstr("You can't fold it into itself."));
    // The sword must already be inside for this refusal: 10 + 5 = 15 is over 12, though the anvil
    // alone would fit.
    Obj& anvil = object_on(ada.ch, 152, ITEM_TREASURE, "anvil");
    anvil.weight = 5;
    EXPECT_THAT(run(ada, do_put, "anvil bag"), HasSubstr("It won't fit."));
    // CONT_CLOSED is a bit number, so it is shifted into the flags in value[1]. The anvil is still
    // too heavy, which shows that the lid is checked before the weight.
    bag.value[1] = 1 << CONT_CLOSED;
    EXPECT_THAT(run(ada, do_put, "anvil bag"), HasSubstr("The bag is closed."));
}

// The all form weighs the bag as it fills: what has gone in counts against
// the next, what fell through or was eaten does not.
TEST_F(Taking, PutAllWeighsTheBagAsItFills) {
    Player& ada = walker("Ada", *hall);
    Obj& bag = object_on(ada.ch, 150, ITEM_CONTAINER, "bag");
    bag.weight = 5;
    bag.value[0] = 30;
    // Put in the order carried, newest first: 10, 20, a pouch of 4, 8, 1.
    std::vector<Obj*> things;
    // Objects are carried newest first, so the weights are listed here in reverse. The vnum grows
    // with the size of the vector and runs from 151 to 155.
    for (const int weight : {1, 8, 0, 20, 10}) {
        things.push_back(&object_on(ada.ch, 151 + static_cast<int>(things.size()), ITEM_TRASH, "stone"));
        things.back()->weight = weight;
    }
    // The thing listed with weight 0 becomes the pouch, 1 of its own and 3 for the pebble. It has
    // to count as 4 when it goes into the bag.
    Obj& pouch = *things[2];
    pouch.item_type = ITEM_CONTAINER;
    pouch.weight = 1;
    obj_to_obj(object(160, ITEM_TRASH, "pebble"), pouch);
    pouch.contains.front()->weight = 3;
    run(ada, do_put, "all bag");
    // The bag starts at 5 of 30. The 10 makes 15, the 20 would make 35 and is left out, then 4, 8
    // and 1 bring it to 19, 27 and 28. Index 3 is the 20, and its refusal does not end the round.
    for (std::size_t i = 0; i < things.size(); ++i)
        EXPECT_EQ(things[i]->in_obj == &bag, i != 3) << "the thing of weight " << things[i]->weight;
    EXPECT_EQ(get_obj_weight(bag), 28);

    Obj& maw = object_on(ada.ch, 170, ITEM_CONTAINER, "maw");
    maw.weight = 5;
    maw.value[0] = 16;
    maw.value[1] = 1 << CONT_HUNGRY;
    Obj& first = object_on(ada.ch, 171, ITEM_TRASH, "lump");
    Obj& second = object_on(ada.ch, 172, ITEM_TRASH, "lump");
    // The first lump brings the maw to 5 + 10 = 15 of 16. If it still counted after being eaten,
    // the second would make 25 and be refused, so both being deleted proves that it does not.
    first.weight = second.weight = 10;
    EXPECT_THAT(run(ada, do_put, "all.lump maw"), HasSubstr("A maw burps loudly."));
    EXPECT_TRUE(first.deleted);
    EXPECT_TRUE(second.deleted);
}

TEST_F(Taking, GivingGoldAndObjects) {
    Player& ada = walker("Ada", *hall);
    Player& bea = walker("Bea", *hall);
    EXPECT_THAT(run(ada, do_give, "100 coins"), HasSubstr("Give what to whom?"));
    // The receiver is looked up before the purse is checked: Ada is as short of gold here as in
    // the next call, yet hears about the missing person.
    EXPECT_THAT(run(ada, do_give, "100 coins nobody"), HasSubstr("They aren't here."));
    EXPECT_THAT(run(ada, do_give, "100 coins bea"), HasSubstr("You haven't got that much gold."));
    ada.ch.gold = 300;
    EXPECT_THAT(run(ada, do_give, "100 coins bea"), HasSubstr("You give Bea some gold."));
    EXPECT_THAT(bea.received(), HasSubstr("Ada gives you 100 gold."));
    EXPECT_EQ(bea.ch.gold, 100);
    // Room for 10 is too little for 100. The gift must fail before either purse changes, so Ada
    // keeps the 200 left from her first gift.
    bea.ch.gold = INT_MAX - 10;
    EXPECT_THAT(run(ada, do_give, "100 coins bea"), HasSubstr("That is more gold than can be held."));
    EXPECT_EQ(ada.ch.gold, 200);

    Obj& apple = object_on(ada.ch, 160, ITEM_FOOD, "apple");
    EXPECT_THAT(run(ada, do_give, "apple bea"), HasSubstr("You give a apple to Bea."));
    EXPECT_EQ(apple.carried_by, &bea.ch);

    Char& keeper = mobile(170, *hall, "keeper");
    // Having a shop on the prototype is what makes the mobile a shopkeeper. Such a keeper turns
    // objects down but takes gold.
    keeper.mob_index->shop = new_shop();
    Obj& pear = object_on(ada.ch, 161, ITEM_FOOD, "pear");
    EXPECT_THAT(run(ada, do_give, "pear keeper"), HasSubstr("The keeper refuses the a pear."));
    EXPECT_EQ(pear.carried_by, &ada.ch);
    // Both figures are read beforehand because neither need start at zero. Gold given to a
    // shopkeeper must raise his purse and the economy of the area by the same 50.
    const int economy = area->economy;
    const int purse = keeper.gold;
    run(ada, do_give, "50 coins keeper");
    EXPECT_EQ(keeper.gold, purse + 50);
    EXPECT_EQ(area->economy, economy + 50);
}

TEST_F(Taking, HolyFireThatKillsLeavesTheObjectOnTheFloor) {
    Char& imp = mobile(190, *hall, "imp", 1);
    imp.hp = 5;
    Obj& relic = thing(191, ITEM_TREASURE, "relic");
    relic.extra_flags.set(EXTRA_HOLY);
    // A mobile has no player's line to type on, so the command is called directly and pulse then
    // lets the game run on.
    do_get(imp, "relic");
    pulse();
    EXPECT_TRUE(imp.deleted);
    // The relic must not go with the imp who died reaching for it; it has to be back on the floor,
    // undeleted, for Ada to try next.
    EXPECT_EQ(relic.in_room, hall);
    EXPECT_FALSE(relic.deleted);

    Player& ada = walker("Ada", *hall);
    // With 500 hit points Ada outlives the same fire that killed the imp at 5, and then the taking
    // goes through.
    ada.ch.hp = ada.ch.maxhp = 500;
    EXPECT_THAT(run(ada, do_get, "relic"), HasSubstr("You are burned by HOLY FIRE from a relic.  Ouch!"));
    EXPECT_EQ(relic.carried_by, &ada.ch);
}

TEST_F(Taking, AFragileObjectSometimesCrumbles) {
    Player& ada = walker("Ada", *hall);
    int crumbled = 0;
    for (int i = 0; i < 20; ++i) {
        Obj& vase = object_on(ada.ch, 180, ITEM_TREASURE, "vase");
        vase.extra_flags = {EXTRA_FRAGILE};
        if (run(ada, do_drop, "vase").find("crumbles into dust") != std::string::npos) ++crumbled;
        // The floor is cleared after each round, so vases that survived do not pile up.
        for (Obj& obj : hall->contents) extract_obj(obj);
    }
    // The outcome is random, so only a range is asked for: 3 to 17 crumbled vases out of 20 pass.
    EXPECT_GT(crumbled, 2);
    EXPECT_LT(crumbled, 18);
}

}  // namespace
