// Shops: prices with markup, markdown and stock, opening hours, buying in
// numbers, selling, valuing, and the pet shop.
#include <climits>
#include <string>

#include "commands/command_test.h"
#include "commands/objects/shops.h"
#include "world/records/mobile.h"
#include "world/records/plane.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// The keeper, his shop and the clock are joined through shared records: the shop hangs on the
// mobile's index and the hour on the area's plane. Tests change prices, hours and time through
// these pointers between commands.
class Shops : public CommandTest {
  protected:
    void SetUp() override {
        CommandTest::SetUp();
        store = &place(101, "The Store");
        area->plane = new_plane();
        area->plane->hour = 12;
        keeper = &mobile(170, *store, "keeper");
        shop = new_shop();
        // Both figures are percentages of an object's cost: something worth 1000 is sold for 1500
        // and bought for 500.
        shop->markup = 150;
        shop->markdown = 50;
        // The keeper buys only weapons and treasure, and the zeros are unused places. This is why
        // apples and loaves are refused in the tests below, even where he sells such food himself.
        shop->trade = {ITEM_WEAPON, ITEM_TREASURE, 0, 0, 0};
        keeper->mob_index->shop = shop;
    }
    // An endless object carries EXTRA_INVENTORY: buying it hands out copies and leaves the
    // original with the keeper. Without the flag there is a single object, and that object itself
    // changes hands.
    Obj& stock(int vnum, ItemType type, std::string_view name, int cost, bool endless = false) {
        Obj& made = object_on(*keeper, vnum, type, name);
        made.cost = cost;
        made.wear_flags = {WEAR_TAKE};
        if (endless) made.extra_flags.set(EXTRA_INVENTORY);
        return made;
    }
    Obj& goods(Char& ch, int vnum, ItemType type, std::string_view name, int cost) {
        Obj& made = object_on(ch, vnum, type, name);
        made.cost = cost;
        return made;
    }
    Room* store = nullptr;
    Char* keeper = nullptr;
    Shop* shop = nullptr;
};

TEST_F(Shops, PricesFollowMarkupMarkdownStockAndCharges) {
    Obj& sword = stock(120, ITEM_WEAPON, "sword", 1000);
    // No customer is given here, and the keeper stands in as customer in the buying cases, so
    // haggling does not blur the exact prices.
    EXPECT_EQ(get_cost(*keeper, nullptr, &sword, true), 1500);
    Player& ada = walker("Ada", *store);
    Obj& blade = goods(ada.ch, 121, ITEM_WEAPON, "blade", 1000);
    EXPECT_EQ(get_cost(*keeper, keeper, &blade, false), 500);
    // Two objects with the blade's vnum are now in stock, and each halves the offer: 500, then
    // 250, then 125.
    stock(121, ITEM_WEAPON, "blade", 1000);
    stock(121, ITEM_WEAPON, "blade", 1000);
    EXPECT_EQ(get_cost(*keeper, keeper, &blade, false), 125);
    Obj& apple = goods(ada.ch, 122, ITEM_FOOD, "apple", 1000);
    // Food is not in the trade list, so the offer is 0. That differs from the -1 a questmaster
    // gives below.
    EXPECT_EQ(get_cost(*keeper, keeper, &apple, false), 0);

    Obj& wand = stock(123, ITEM_WAND, "wand", 300);
    // Slot 1 holds the full number of charges and slot 2 those left. At 150 percent the wand costs
    // 450, and with 3 of 6 charges that becomes 450 * 3 / 6 = 225.
    wand.value = {10, 6, 3, 0};
    EXPECT_EQ(get_cost(*keeper, nullptr, &wand, true), 225);
    // A full count of 0 cannot be divided by, so the price is not scaled and stays at 450.
    wand.value[1] = 0;
    EXPECT_EQ(get_cost(*keeper, nullptr, &wand, true), 450);

    // However well a customer haggles, the shop never sells below its base price nor buys above it.
    ada.ch.pcdata->skill[gsn_haggle] = 200;
    Obj& axe = goods(ada.ch, 124, ITEM_WEAPON, "axe", 1000);
    // Haggling varies from call to call, so both limits are checked ten times. The cost of 1000 is
    // the floor when the shop sells and the ceiling when it buys.
    for (int i = 0; i < 10; ++i) {
        EXPECT_GE(get_cost(*keeper, &ada.ch, &sword, true), 1000);
        EXPECT_LE(get_cost(*keeper, &ada.ch, &axe, false), 1000);
    }

    keeper->act.set(ACT_QUESTMASTER);
    EXPECT_EQ(get_cost(*keeper, keeper, &blade, false), -1);
}

TEST_F(Shops, AShopOpenOverMidnightClosesInTheDay) {
    Player& ada = walker("Ada", *store);
    stock(120, ITEM_WEAPON, "sword", 10);
    // The opening hour is later than the closing hour, so the open time runs past midnight. Both
    // ends count as open: 20 to 23 and 0 to 6 are open, 7 to 19 are closed.
    shop->open = 20;
    shop->close = 6;
    for (int hour = 0; hour < 24; ++hour) {
        area->plane->hour = hour;
        const bool open = hour >= 20 || hour <= 6;
        EXPECT_EQ(run(ada, do_list).find("Sorry, come back later.") == std::string::npos, open) << hour;
    }
    shop->open = 8;
    shop->close = 18;
    // In an ordinary day, an hour after closing brings "tomorrow" and not the "later" heard above.
    area->plane->hour = 19;
    EXPECT_THAT(run(ada, do_list), HasSubstr("Sorry, come back tomorrow."));
}

TEST_F(Shops, ListingAndTheKeepersRefusals) {
    Player& ada = walker("Ada", *store);
    EXPECT_THAT(run(ada, do_list), HasSubstr("You can't buy anything here."));
    Obj& sword = stock(120, ITEM_WEAPON, "sword", 1000);
    sword.level = 4;
    EXPECT_EQ(run(ada, do_list), "\n\r[Lvl Price] Item\n\r[  4  1500] A sword.\n\r\n\r");
    EXPECT_THAT(run(ada, do_list, "shield"), HasSubstr("You can't buy that here."));
    EXPECT_THAT(run(ada, do_buy), HasSubstr("Buy what?"));
    EXPECT_THAT(run(ada, do_buy, "shield"),
                HasSubstr("The keeper tells you 'I don't sell that -- try 'list''."));
    // A refusal told by the keeper also makes him the one her next reply goes to.
    EXPECT_EQ(ada.ch.reply.get(), keeper);
    EXPECT_THAT(run(ada, do_buy, "0 sword"), HasSubstr("Buy how many?  Number must be more than 0."));
    EXPECT_THAT(run(ada, do_buy, "sword"),
                HasSubstr("The keeper tells you 'You can't afford to buy a sword'."));
    ada.ch.gold = 5000;
    // Three swords would cost 4500, which her 5000 covers, so the refusal can only be about the
    // stock. No gold may be taken.
    EXPECT_THAT(run(ada, do_buy, "3 sword"), HasSubstr("Sorry - a sword is something I have only one of"));
    EXPECT_EQ(ada.ch.gold, 5000);
    EXPECT_THAT(run(ada, do_buy, "sword"), HasSubstr("You buy a sword for 1500 gold."));
    // The keeper's own sword changes hands, not a copy. The 1500 she pays is added to the area's
    // economy.
    EXPECT_EQ(sword.carried_by, &ada.ch);
    EXPECT_EQ(ada.ch.gold, 3500);
    EXPECT_EQ(area->economy, 1500);

    ada.ch.act.set(PLR_OUTLAW);
    EXPECT_THAT(run(ada, do_list), HasSubstr("OUTLAWs are not welcome!"));
}

TEST_F(Shops, EndlessStockSellsInNumbersWithinPurseAndHands) {
    Player& ada = walker("Ada", *store);
    Obj& bread = stock(120, ITEM_FOOD, "bread", 2, true);
    ada.ch.gold = 100;
    // 3000000000 does not fit in an int and is rejected as a number. 2000000000 does fit, but at 3
    // gold each the total would not, so the purse has to be checked without overflow: 100 / 3
    // gives 33.
    EXPECT_THAT(run(ada, do_buy, "3000000000 bread"), HasSubstr("Buy how many?"));
    EXPECT_THAT(run(ada, do_buy, "2000000000 bread"), HasSubstr("'You can only afford 33 of those!'"));
    ada.ch.gold = INT_MAX;
    // 700000000 loaves at 3 gold come to 2100000000, just under INT_MAX. The purse is enough, so
    // it is the carrying limit that must refuse the purchase.
    EXPECT_THAT(run(ada, do_buy, "700000000 bread"), HasSubstr("You can't carry that many items."));
    EXPECT_EQ(ada.ch.gold, INT_MAX);
    // An empty bag still takes a hand.
    Obj& bag = stock(121, ITEM_CONTAINER, "bag", 2, true);
    EXPECT_THAT(run(ada, do_buy, "1000000 bag"), HasSubstr("You can't carry that many items."));
    (void)bag;

    ada.ch.gold = 100;
    // Four loaves at 3 gold take 12 from 100. Each counts as one carried item, and the original
    // stays with the keeper.
    EXPECT_THAT(run(ada, do_buy, "4 bread"), HasSubstr("You buy 4 * a bread @ 3 gold each."));
    EXPECT_EQ(ada.ch.gold, 88);
    EXPECT_EQ(ada.ch.carry_number, 4);
    EXPECT_EQ(bread.carried_by, keeper);
}

TEST_F(Shops, SellingAndValuing) {
    Player& ada = walker("Ada", *store);
    EXPECT_THAT(run(ada, do_sell), HasSubstr("Sell what?"));
    EXPECT_THAT(run(ada, do_sell, "axe"), HasSubstr("The keeper tells you 'You don't have that item'."));
    Obj& apple = goods(ada.ch, 130, ITEM_FOOD, "apple", 10);
    EXPECT_THAT(run(ada, do_sell, "apple"), HasSubstr("The keeper looks uninterested in a apple."));
    EXPECT_EQ(apple.carried_by, &ada.ch);

    Obj& relic = goods(ada.ch, 131, ITEM_WEAPON, "relic", 1000);
    relic.level = 251;
    // Valuing quotes 500 for the relic, yet selling the same relic is refused, so a quote does not
    // promise a sale.
    EXPECT_THAT(run(ada, do_value, "relic"),
                HasSubstr("The keeper tells you 'I'll give you 500 gold coins for a relic'."));
    EXPECT_THAT(run(ada, do_sell, "relic"), HasSubstr("looks uninterested"));

    // Each axe is paid for, but only the first three join the stock. With three of the same kind
    // on the shelf, the keeper does not keep the fourth.
    for (int i = 0; i < 4; ++i) {
        Obj& axe = goods(ada.ch, 132, ITEM_WEAPON, "axe", 800);
        const int before = ada.ch.gold;
        EXPECT_THAT(run(ada, do_sell, "axe"), HasSubstr("You sell a axe for"));
        EXPECT_GT(ada.ch.gold, before);
        EXPECT_EQ(axe.carried_by == keeper, i < 3) << i;
    }
    // Gold paid out by the shop is taken from the area's economy, the reverse of a purchase.
    EXPECT_LT(area->economy, 0);

    Obj& gem = goods(ada.ch, 133, ITEM_TREASURE, "gem", 0);
    gem.value[0] = 100;
    // Only one more coin fits in her purse, so the price of the gem would overflow it. The sale is
    // refused as a whole and the gem stays with her.
    ada.ch.gold = INT_MAX - 1;
    EXPECT_THAT(run(ada, do_sell, "gem"), HasSubstr("That is more gold than can be held."));
    EXPECT_EQ(gem.carried_by, &ada.ch);
}

TEST_F(Shops, APetShopSellsFromTheRoomNextDoor) {
    Room& pets = place(110, "The Pet Shop");
    pets.flags.set(ROOM_PET_SHOP);
    Player& ada = walker("Ada", pets);
    EXPECT_THAT(run(ada, do_list), HasSubstr("You can't do that here."));
    // The pets are looked for in the room whose vnum is one higher, 111 for shop 110. Before that
    // room exists the command is refused, and while it is empty there are no pets for sale.
    Room& kennel = place(111, "The Kennel");
    EXPECT_THAT(run(ada, do_list), HasSubstr("Sorry, we're out of pets right now."));
    Char& dog = mobile(180, kennel, "dog", 10);
    dog.act.set(ACT_PET);
    EXPECT_THAT(run(ada, do_list), HasSubstr("[10]     1000 - the dog"));

    // Two limits are each missed by one: 999 gold for a price of 1000, and level 9 for a level 10
    // pet. She fails both at first and hears about the gold, so the price is checked before the
    // level.
    ada.ch.level = 9;
    ada.ch.gold = 999;
    EXPECT_THAT(run(ada, do_buy, "dog"), HasSubstr("You can't afford it."));
    ada.ch.gold = 1000;
    EXPECT_THAT(run(ada, do_buy, "dog"), HasSubstr("You're not ready for this pet."));
    ada.ch.level = 10;
    // The last word becomes part of the pet's name, while the x in the middle leaves no trace in
    // it.
    EXPECT_THAT(run(ada, do_buy, "dog x rex"), HasSubstr("Enjoy your pet."));
    EXPECT_EQ(ada.ch.gold, 0);
    Char* bought = nullptr;
    // The dog for sale stays in the kennel, so the only mobile in the shop room is the one just
    // bought.
    for (Char& rch : pets.people)
        if (rch.is_npc()) bought = &rch;
    ASSERT_NE(bought, nullptr);
    EXPECT_EQ(bought->master.get(), &ada.ch);
    EXPECT_EQ(bought->name.view(), "dog rex");
    EXPECT_THAT(bought->description.view(), HasSubstr("A neck tag says 'I belong to Ada'."));
    // She has no gold left, yet the answer is about the pet already bought: that check comes
    // before the price.
    EXPECT_THAT(run(ada, do_buy, "dog"), HasSubstr("You already bought one pet this level."));
}

}  // namespace

namespace {

// A shopper's errand as typed: buy, look at what was bought, wear it, eat.
TEST_F(Shops, AShoppersErrandAsTyped) {
    Player& ada = walker("Ada", *store);
    ada.ch.gold = 100;
    Obj& cap = stock(120, ITEM_ARMOUR, "cap", 20);
    cap.wear_flags = {WEAR_TAKE, WEAR_HEAD};
    cap.value[1] = -1;
    Obj& loaves = stock(121, ITEM_FOOD, "loaf", 10, true);
    // Bought loaves are copies, and stock() marks only the keeper's own loaf as takeable. The
    // prototype needs the flag too, or the dropped loaf could not be picked up again.
    loaves.obj_index->wear_flags = {WEAR_TAKE};
    ada.ch.pcdata->full = 0;
    // From here on whole lines are typed, so the command words are looked up as well. The other
    // tests pass the command function straight to run().
    EXPECT_THAT(ada.types("list"), HasSubstr("A cap."));
    EXPECT_THAT(ada.types("buy cap"), HasSubstr("You buy a cap for 30 gold."));
    EXPECT_THAT(ada.types("buy 2 loaf"), HasSubstr("You buy 2 * a loaf @ 15 gold each."));
    // 100 less 30 for the cap and 2 * 15 for the loaves leaves 40.
    EXPECT_EQ(ada.ch.gold, 40);
    EXPECT_THAT(ada.types("wear cap"), HasSubstr("You wear a cap on your head."));
    // One of the two loaves is eaten. The other is dropped, picked up and offered for sale in the
    // steps that follow.
    EXPECT_THAT(ada.types("eat loaf"), HasSubstr("You eat a loaf."));
    EXPECT_THAT(ada.types("drop loaf"), HasSubstr("You drop a loaf."));
    EXPECT_THAT(ada.types("take loaf"), HasSubstr("You get a loaf."));
    EXPECT_THAT(ada.types("sell loaf"), HasSubstr("looks uninterested in a loaf."));
    EXPECT_THAT(ada.types("remove cap"), HasSubstr("You stop using a cap."));
}

}  // namespace
