// Sacrifices and the god's rewards, studying books, and stealing.
#include <string>

#include "commands/command_test.h"
#include "commands/objects/sacrifice.h"
#include "world/records/religion.h"
#include "world/rules/affects.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// All tests here share one room, including those for studying and stealing, which need only a
// place for the characters to stand.
class Sacrifice : public CommandTest {
  protected:
    void SetUp() override {
        CommandTest::SetUp();
        altar = &place(101, "The Altar");
    }
    // Puts a takeable object on the altar room's floor. The returned reference lets a caller set
    // further values in the same statement, as the idol and carcass loops do.
    Obj& offering(int vnum, ItemType type, std::string_view name, int level = 0) {
        Obj& made = object_in(*altar, vnum, type, name);
        made.wear_flags = {WEAR_TAKE};
        made.level = level;
        return made;
    }
    // Gives the character a new faith that grants just these rewards. A second call replaces the
    // earlier faith and does not add to it. The character must be a player, because pcdata is used
    // without a check.
    void believe(Char& ch, Flags<SacrificeFlag> rewards) {
        Religion* faith = new_religion();
        faith->sacrifice = rewards;
        ch.pcdata->religion = faith;
    }
    Room* altar = nullptr;
};

TEST_F(Sacrifice, OfferingsAndWhatIsNoOffering) {
    Player& ada = walker("Ada", *altar);
    // With no argument, or with her own name, the player gets the polite answer and nothing is
    // sacrificed.
    EXPECT_THAT(run(ada, do_sacrifice), HasSubstr("God appreciates your offer and may accept it later."));
    EXPECT_THAT(run(ada, do_sacrifice, "Ada"), HasSubstr("God appreciates your offer"));
    EXPECT_THAT(run(ada, do_sacrifice, "bone"), HasSubstr("You can't find it."));
    EXPECT_THAT(run(ada, do_sacrifice, "all"), HasSubstr("You can't find anything to sacrifice."));
    EXPECT_THAT(run(ada, do_sacrifice, "all.bone"), HasSubstr("You can't find any bone to sacrifice."));

    // The corpse is a player's and holds a sword. It must be refused when named and passed over by
    // "all", so a sacrifice cannot destroy a player's belongings.
    Obj& corpse = offering(120, ITEM_PC_CORPSE, "corpse bea");
    obj_to_obj(object(121, ITEM_WEAPON, "sword"), corpse);
    Obj& buried = offering(122, ITEM_TREASURE, "chest");
    buried.extra_flags.set(EXTRA_BURIED);
    Obj& bone = offering(123, ITEM_TRASH, "bone", 10);
    EXPECT_THAT(run(ada, do_sacrifice, "corpse"), HasSubstr("A corpse bea is not an acceptable sacrifice."));
    // Three objects lie in the room, but only the bone may go: the corpse is a player's and the
    // chest is buried. The gold checked below therefore comes from the bone alone.
    const std::string told = run(ada, do_sacrifice, "all");
    EXPECT_THAT(told, HasSubstr("for your sacrifice."));
    EXPECT_TRUE(bone.deleted);
    EXPECT_FALSE(corpse.deleted);
    EXPECT_FALSE(buried.deleted);
    EXPECT_GT(ada.ch.gold, 0);
}

TEST_F(Sacrifice, TheGodGivesOnlyWhatTheFaithAllows) {
    Player& ada = walker("Ada", *altar);
    believe(ada.ch, {SAC_HEX});
    int hexes = 0;
    // The reward is drawn at random, so the test counts over 64 offerings. Each must end in either
    // a hex or gold, and hexes must turn up, but in fewer than 20 of the 64 rounds.
    for (int i = 0; i < 64; ++i) {
        offering(130, ITEM_TRASH, "bone", 40);
        const std::string told = run(ada, do_sacrifice, "bone");
        if (told.find("You feel unclean.") == std::string::npos) {
            EXPECT_THAT(told, HasSubstr("for your sacrifice.")) << i;
            continue;
        }
        ++hexes;
        for (Affect& af : ada.ch.affected)
            if (af.type == gsn_hex) {
                EXPECT_EQ(af.duration, 10);
                EXPECT_EQ(af.modifier, -4);
                affect_remove(ada.ch, af);
            }
    }
    EXPECT_GT(hexes, 0);
    EXPECT_LT(hexes, 20);

    // Only a corpse of a known race can rise; anything else brings gold.
    believe(ada.ch, {SAC_RAISE});
    for (int i = 0; i < 40; ++i) {
        // The idol is not a corpse and its slot 0 holds 9999, so nothing may rise from it. Forty
        // rounds give the random draw many chances to pick raising.
        offering(131, ITEM_TREASURE, "idol", 10).value[0] = 9999;
        EXPECT_THAT(run(ada, do_sacrifice, "idol"), Not(HasSubstr("It lives")));
    }
    // A world without the risen corpse's prototype gives gold, and the log says why.
    bool logged_missing = false;
    // Raising is only one possible outcome, so carcasses are offered until the log shows that it
    // was tried, at most 80 times. In every round the player must still be paid in gold.
    for (int i = 0; i < 80 && !logged_missing; ++i) {
        offering(132, ITEM_NPC_CORPSE, "carcass", 10).value[0] = 0;
        EXPECT_THAT(run(ada, do_sacrifice, "carcass"), HasSubstr("for your sacrifice."));
        // The flag stays true once the line has been found, and the outer loop then ends.
        for (const std::string& line : logged())
            logged_missing = logged_missing || line.find("no mobile prototype 11.") != std::string::npos;
    }
    EXPECT_TRUE(logged_missing);
}

TEST_F(Sacrifice, StudyingABook) {
    Player& ada = walker("Ada", *altar);
    ada.ch.pcdata->skill[gsn_study_books] = 100;
    EXPECT_THAT(run(ada, do_study), HasSubstr("You do not have that scroll."));
    object_on(ada.ch, 140, ITEM_TRASH, "leaf");
    EXPECT_THAT(run(ada, do_study, "leaf"), HasSubstr("You can study only books."));
    Obj& blank = object_on(ada.ch, 141, ITEM_BOOK, "tome");
    EXPECT_THAT(run(ada, do_study, "tome"), HasSubstr("The pages all seem to be blank!"));
    EXPECT_FALSE(blank.deleted);
    // The tome is still blank, yet the answer is now about experience: the level check comes
    // before the look at the pages.
    blank.level = 20;
    EXPECT_THAT(run(ada, do_study, "tome"), HasSubstr("You are too inexperienced to use this."));
    // Removes the tome, so that the manuals below are the only books she carries.
    extract_obj(blank);

    // A book whose ceiling lies below what the reader knows teaches nothing.
    const int sn = gsn_steal;
    ada.ch.pcdata->skill[sn] = 70;
    bool refused = false;
    // Studying does not end the same way each time, so up to 20 manuals are tried until one draws
    // the refusal. A refused manual must survive.
    for (int i = 0; i < 20 && !refused; ++i) {
        Obj& book = object_on(ada.ch, 142, ITEM_BOOK, "manual");
        // Slot 0 names the skill and the last slot is the ceiling: 60, below the 70 she already
        // has.
        book.value = {sn, 5, 10, 60};
        refused =
            run(ada, do_study, "manual").find("You can't learn any more from a manual.") != std::string::npos;
        if (refused) {
            EXPECT_FALSE(book.deleted);
        }
        // A manual may already have been used up by studying. One that was not is taken away here,
        // so the next round finds its own copy.
        if (!book.deleted) extract_obj(book);
    }
    EXPECT_TRUE(refused);
    // Holds for all the rounds together: a manual with a ceiling of 60 neither raises the skill
    // nor pulls it down from 70.
    EXPECT_EQ(ada.ch.pcdata->skill[sn], 70);
}

TEST_F(Sacrifice, StealingFromAnHonestPlayerAlwaysFails) {
    Player& ada = walker("Ada", *altar);
    Player& bea = walker("Bea", *altar);
    // These three answers come before Ada is given the steal skill, so the missing words, the
    // absent victim and the theft from oneself are settled without it.
    EXPECT_THAT(run(ada, do_steal, "gold"), HasSubstr("Steal what from whom?"));
    EXPECT_THAT(run(ada, do_steal, "gold nobody"), HasSubstr("They aren't here."));
    EXPECT_THAT(run(ada, do_steal, "gold ada"), HasSubstr("Instant success, you steal everything!"));
    ada.ch.pcdata->skill[gsn_steal] = 100;
    bea.ch.gold = 1000;
    // The law protects an honest player outside a battle.
    EXPECT_THAT(run(ada, do_steal, "coins bea"), HasSubstr("You cannot steal from them."));
    // An attempt the law forbids is simply refused. It must not brand the thief, unlike the
    // attempt that fails below.
    EXPECT_FALSE(ada.ch.act.has(PLR_OUTLAW));

    // With both players in battle the protection no longer applies, and the command goes on to
    // look for the item and attempt the theft.
    ada.ch.act.set(PLR_BATTLE);
    bea.ch.act.set(PLR_BATTLE);
    EXPECT_THAT(run(ada, do_steal, "crown bea"), HasSubstr("You can't find it."));
    // Even with a skill of 100 the theft fails. The thief becomes an outlaw, the victim keeps all
    // 1000 gold and is told who tried.
    const std::string told = run(ada, do_steal, "coins bea");
    EXPECT_THAT(told, HasSubstr("Oops."));
    EXPECT_THAT(told, HasSubstr("*** You are now an OUTLAW!! ***"));
    EXPECT_TRUE(ada.ch.act.has(PLR_OUTLAW));
    EXPECT_EQ(bea.ch.gold, 1000);
    EXPECT_THAT(bea.received(), HasSubstr("Ada tried to steal from you."));
}

TEST_F(Sacrifice, AThiefTakesAMobilesGoldOrGoods) {
    Player& ada = walker("Ada", *altar);
    ada.ch.level = 50;
    ada.ch.pcdata->skill[gsn_steal] = 100;
    // A level 1 mark against a level 50 thief with full skill makes success likely but not
    // certain, hence the loops of up to ten tries.
    Char& mark = mobile(150, *altar, "merchant", 1);
    mark.gold = 1000;
    Obj& purse = object_on(mark, 151, ITEM_TREASURE, "purse");
    std::string told;
    // Stops as soon as the purse changes hands, so the thief never asks for a purse the merchant
    // no longer has. The answers are joined because the success may come in any round.
    for (int i = 0; i < 10 && purse.carried_by == &mark; ++i) told += run(ada, do_steal, "purse merchant");
    EXPECT_EQ(purse.carried_by, &ada.ch);
    EXPECT_THAT(told, HasSubstr("Ok."));
    for (int i = 0; i < 10 && mark.gold == 1000; ++i) run(ada, do_steal, "c merchant");
    EXPECT_LT(mark.gold, 1000);
    // Stolen gold is moved, not made: the two purses must still add up to the 1000 the merchant
    // began with.
    EXPECT_EQ(ada.ch.gold + mark.gold, 1000);

    // From the largest purse a thief gets 1 to 10 in a hundred of it, counted without wrapping.
    for (int i = 0; i < 30; ++i) {
        // This is the largest 32-bit int, so multiplying it by even 2 percent before dividing by
        // 100 would overflow an int. Both purses are reset each round because the previous theft
        // changed them. The most a thief may get is 214748364.
        mark.gold = 2147483647;
        ada.ch.gold = 0;
        EXPECT_THAT(run(ada, do_steal, "c merchant"), Not(HasSubstr("You couldn't get any gold.")));
        EXPECT_LE(ada.ch.gold, 2147483647 / 10);
        // One side is widened before the addition, so a wrong total shows up as a failed
        // comparison and does not overflow the int sum.
        EXPECT_EQ(static_cast<long long>(ada.ch.gold) + mark.gold, 2147483647LL);
    }
}

}  // namespace
