// Smiths' prices and hours, mending one object or all of them, and repairing
// with a piece of the same material.
#include <string>

#include "commands/command_test.h"
#include "commands/objects/smiths.h"
#include "world/records/mobile.h"
#include "world/records/plane.h"
#include "world/rules/equipment.h"
#include "world/rules/stats.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// A test can stop the smith from working in two ways: by moving the plane's hour outside 8 to 18
// or by clearing his ACT_SMITH flag.
class Smiths : public CommandTest {
  protected:
    void SetUp() override {
        CommandTest::SetUp();
        forge = &place(101, "The Forge");
        area->plane = new_plane();
        area->plane->hour = 12;
        smith = &mobile(170, *forge, "smith");
        smith->act.set(ACT_SMITH);
        Shop* shop = new_shop();
        shop->markup = 100;
        shop->open = 8;
        shop->close = 18;
        smith->mob_index->shop = shop;
    }
    // Makes armour at half of its full condition of 1000. The material is stored on the prototype
    // and so applies to every object with that vnum, which means that objects of different
    // materials need different vnums.
    Obj& worn_down(Char& ch, int vnum, std::string_view name, int material = 50) {
        Obj& made = object_on(ch, vnum, ITEM_ARMOUR, name);
        made.obj_index->material = material;
        made.cost = 1000;
        made.condition = 500;
        made.level = 20;
        return made;
    }
    Room* forge = nullptr;
    Char* smith = nullptr;
};

TEST_F(Smiths, PricesAndHours) {
    Player& ada = walker("Ada", *forge);
    // One short of the 690 charged for a single object, but more than the 520 that the appraisal
    // quotes. The refusal below shows that the fee decides, not the quote.
    ada.ch.gold = 689;
    Obj& helm = worn_down(ada.ch, 120, "helm");
    EXPECT_THAT(run(ada, do_appraise, "helm"), HasSubstr("'a helm would cost 520 gold pieces to smith'"));
    // One object pays for its material's hardness, and the fee is what counts.
    EXPECT_THAT(run(ada, do_smith, "helm"), HasSubstr("You can't afford my fee, sorry"));
    EXPECT_EQ(helm.condition, 500);
    ada.ch.gold = 700;
    EXPECT_THAT(run(ada, do_smith, "helm"), HasSubstr("You repair a helm for 690 gold pieces."));
    EXPECT_EQ(ada.ch.gold, 10);
    EXPECT_EQ(area->economy, 690);
    EXPECT_EQ(helm.condition, 1000);
    EXPECT_THAT(run(ada, do_appraise, "helm"), HasSubstr("That item is in perfect condition."));

    area->plane->hour = 7;
    EXPECT_THAT(run(ada, do_smith, "helm"), HasSubstr("I start work later, see you then."));
    area->plane->hour = 19;
    EXPECT_THAT(run(ada, do_appraise, "helm"), HasSubstr("It's too late to work, come back tomorrow."));
    smith->act.clear(ACT_SMITH);
    // The hour goes back to noon, so the missing ACT_SMITH flag is the only reason left for the
    // refusal.
    area->plane->hour = 12;
    EXPECT_THAT(run(ada, do_smith, "helm"), HasSubstr("You can't do that here."));
}

TEST_F(Smiths, SmithingAllStopsAtTheFirstUnpaid) {
    Player& ada = walker("Ada", *forge);
    Obj& helm = worn_down(ada.ch, 120, "helm");
    Obj& boots = worn_down(ada.ch, 121, "boots");
    Obj& gloves = worn_down(ada.ch, 122, "gloves");
    equip_char(ada.ch, helm, LOC_HEAD);
    equip_char(ada.ch, boots, LOC_FEET);
    equip_char(ada.ch, gloves, LOC_HANDS);
    // The fragile piece must be passed over. It stays at 500 and does not stop the smith from
    // calling all her gear finished at the end.
    Obj& cracked = worn_down(ada.ch, 123, "cracked");
    cracked.extra_flags.set(EXTRA_FRAGILE);
    // Under "all" each piece costs 520, not 690. 1100 pays for two, 1040 together, and leaves 60,
    // too little for the third.
    ada.ch.gold = 1100;
    const std::string told = run(ada, do_smith, "all");
    EXPECT_THAT(told, HasSubstr("You can't afford to repair any more"));
    EXPECT_THAT(told, Not(HasSubstr("top condition")));
    int mended = 0;
    // Counts the mended pieces without saying which they are, so the test does not depend on the
    // order in which the smith takes them.
    for (Obj* obj : {&helm, &boots, &gloves}) mended += obj->condition == 1000;
    EXPECT_EQ(mended, 2);
    EXPECT_EQ(ada.ch.gold, 60);
    EXPECT_EQ(cracked.condition, 500);
    // Exactly the price of the one piece still worn down. The two already mended must cost nothing
    // more.
    ada.ch.gold = 520;
    EXPECT_THAT(run(ada, do_smith, "all"), HasSubstr("All your gear is now in top condition."));
}

TEST_F(Smiths, SmithingAllOfANameTakesTheFindersForms) {
    Player& ada = walker("Ada", *forge);
    Obj& helm = worn_down(ada.ch, 120, "helm");
    Obj& boots = worn_down(ada.ch, 121, "boots");
    ada.ch.gold = 10000;
    // The unique key after "all." picks out the boots alone. Her gold would pay for both pieces,
    // so the helm is left out by the filter and not for lack of money.
    EXPECT_THAT(run(ada, do_smith, "all.#" + std::to_string(boots.unique_key)),
                HasSubstr("You repair a boots"));
    EXPECT_EQ(boots.condition, 1000);
    EXPECT_EQ(helm.condition, 500);
}

TEST_F(Smiths, RepairingUsesUpAPieceOfTheSameMaterial) {
    Player& ada = walker("Ada", *forge);
    ada.ch.level = 30;
    ada.ch.pcdata->multiclass.fill(MULTI_ADEPT);
    ada.ch.pcdata->skill[gsn_repair] = 100;
    Obj& helm = worn_down(ada.ch, 120, "helm");
    // The plank is carried but of another material, 80 against the helm's 50. The fountain has the
    // right material but stands in the room. Each fails on one condition only.
    Obj& wood = worn_down(ada.ch, 121, "plank", 80);
    Obj& fountain = object_in(*forge, 122, ITEM_FOUNTAIN, "fountain");
    fountain.obj_index->material = 50;

    struct Case {
        const char* words;
        const char* answer;
    };
    // The third pair names the helm as its own repair piece. That must be refused, or the repair
    // would use up the very object being mended.
    const Case refusals[] = {
        {"helm", "You can't find it."},
        {"helm fountain", "You can't find it."},
        {"helm helm", "You can't use that to repair with."},
        {"helm plank", "You can't use that to repair with."},
    };
    for (const Case& c : refusals) EXPECT_THAT(run(ada, do_repair, c.words), HasSubstr(c.answer)) << c.words;
    EXPECT_FALSE(wood.deleted);
    EXPECT_FALSE(helm.deleted);
    EXPECT_FALSE(fountain.deleted);

    // The scrap shares the helm's material, 50, so the no-drop flag is the only thing in its way.
    // Once the flag is cleared the same words work.
    Obj& scrap = worn_down(ada.ch, 123, "scrap");
    scrap.extra_flags.set(EXTRA_NODROP);
    EXPECT_THAT(run(ada, do_repair, "helm scrap"), HasSubstr("You can't let go of it."));
    scrap.extra_flags.clear(EXTRA_NODROP);
    const std::string told = run(ada, do_repair, "helm scrap");
    // The repair can fail even with a skill of 100, so both answers are accepted below. The scrap
    // is used up either way.
    EXPECT_TRUE(scrap.deleted);
    if (told.find("You repair a helm.") != std::string::npos)
        EXPECT_EQ(helm.condition, 1000);
    else
        EXPECT_THAT(told, HasSubstr("You stuff up."));
}

}  // namespace
