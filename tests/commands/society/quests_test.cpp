/*
 * Types quest commands as Ada, a level 20 player who stands in a room with a questmaster, and
 * checks the replies together with the quest record, gold and objects they leave behind. The
 * fixture binds that record once, and the tests write into it directly, so a case need not depend
 * on what a request happens to hand out. The number in the type field decides what proves a quest,
 * and the target holds a matching kind of value: a goal, a mobile's index or a reference to an
 * object.
 */
#include "commands/society/quests.h"

#include "commands/play_fixture.h"
#include "world/records/char.h"
#include "world/records/quest.h"
#include "world/records/room.h"
#include "world/rules/placement.h"

namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

// Members are built in the order declared, before the constructor body runs: the hall must exist
// for the player and the questmaster, and the player before her quest record is bound.
class Quests : public Play {
  protected:
    Quests() {
        ada.ch.level = 20;
        master.name = "questor";
    }
    Room& hall = room(3001, "The Hall");
    Player& ada = player("Ada", hall);
    Char& master = mobile("questor", hall, ACT_QUESTMASTER, 50);
    Quest& quest = record_of(ada.ch);

    // Makes the record when the player has none, so the reference bound from it is never to a
    // null.
    static Quest& record_of(Char& ch) {
        if (!ch.pcdata->quest) ch.pcdata->quest = new_quest();
        return *ch.pcdata->quest;
    }

    Obj& carried(std::string_view names, ItemType type, int level, int value0) {
        Obj& obj = give(ada.ch, names, names, type);
        obj.level = level;
        obj.value[0] = value0;
        return obj;
    }
    // Overwrites the running quest but leaves the score alone, so points earned earlier in a test
    // carry over.
    void questing(int type, QuestTarget target) {
        quest.type = type;
        quest.time = 20;
        quest.reward = 5000;
        quest.target = std::move(target);
    }
};

TEST_F(Quests, RequestsEndEvenInAWorldWithNothingToFind) {
    EXPECT_THAT(ada.types("quest request"), HasSubstr("You can't ask for a quest right now."));
    bool sorry = false, bummer = false, limb = false;
    // Both fields go back to zero on each pass, because a refusal leaves a wait of 5 and a granted
    // quest leaves its type set, and either would spoil the next request.
    for (int i = 0; i < 40; ++i) {
        quest.time = 0;
        quest.type = 0;
        // Called directly: forty identical lines would be cut off as spam.
        do_quest(ada.ch, "request");
        pulse();
        const std::string said = ada.received();
        if (said.find("I don't have any quests for you") != std::string::npos ||
            said.find("Bummer, no mobs your level.") != std::string::npos) {
            // The two refusals are noted apart, as the test must meet both of them, and a granted
            // quest, within forty passes.
            sorry = sorry || said.find("Sorry Ada") != std::string::npos;
            bummer = bummer || said.find("Bummer") != std::string::npos;
            EXPECT_EQ(quest.type, 0);
            EXPECT_EQ(quest.time, 5);
        } else {
            EXPECT_THAT(said, AllOf(HasSubstr("Ada, my studies require me to study particular limbs."),
                                    HasSubstr("I'll give you ")));
            EXPECT_EQ(quest.type, 3);
            EXPECT_GE(quest.time, 10);
            limb = true;
        }
    }
    EXPECT_TRUE(sorry && bummer && limb);
    // Whichever way the last pass ended, the time is above zero: 5 after a refusal, at least 10
    // with a quest.
    EXPECT_THAT(ada.types("quest time"), AllOf(HasSubstr("minutes left"), Not(HasSubstr("aren't"))));
}

TEST_F(Quests, EachKindIsProvedByWhatItAsks) {
    const int arm = 1 << 3;
    const int hand = 1 << 5;
    // The goal's mask is 8 + 32 = 40. The stump offers only 8 and fails. The whole arm offers 8 +
    // 32 + 128 = 168, which covers both bits, so an extra one does no harm.
    questing(3, QuestGoal{arm | hand, 10});
    carried("stump", ITEM_LIMB, 30, arm);  // lacks the hand
    EXPECT_THAT(ada.types("quest complete"), HasSubstr("But you haven't completed the quest!"));
    Obj& whole = carried("whole arm", ITEM_LIMB, 10, arm | hand | (1 << 7));
    EXPECT_THAT(ada.types("quest complete"),
                AllOf(HasSubstr("Thank you very much Ada."), HasSubstr("quest points and 5000 gold.")));
    EXPECT_TRUE(whole.deleted);
    EXPECT_EQ(ada.ch.gold, 5000);
    EXPECT_EQ(quest.type, 0);
    // Once the type is 0, the same time field counts the wait before the next quest.
    EXPECT_EQ(quest.time, 30);

    // The first corpse has the higher level but 4 where the goal says 3, so level does not make up
    // for the wrong value.
    questing(4, QuestGoal{3, 10});
    carried("corpse", ITEM_NPC_CORPSE, 40, 4);
    EXPECT_THAT(ada.types("quest complete"), HasSubstr("But you haven't completed the quest!"));
    carried("corpse", ITEM_NPC_CORPSE, 10, 3);
    EXPECT_THAT(ada.types("quest complete"), HasSubstr("Thank you very much Ada."));

    // Material: worn and contained objects do not count, and the count stops at the weight.
    questing(5, QuestGoal{7, 5});
    auto ore = [&](int weight) -> Obj& {
        Obj& obj = carried("ore", ITEM_TREASURE, 1, 0);
        // Material belongs to the object's index record, while weight is set on the object itself.
        obj.obj_index->material = 7;
        obj.weight = weight;
        return obj;
    };
    Obj& small = ore(2);
    EXPECT_THAT(ada.types("quest complete"), HasSubstr("But you haven't completed the quest!"));
    // With 2 of the 5 in hand the attempt fails and must take nothing.
    EXPECT_FALSE(small.deleted);
    Obj& big = ore(3);
    Obj& spare = ore(4);
    EXPECT_THAT(ada.types("quest info"), HasSubstr("You are sent to get 5Kg of "));
    EXPECT_THAT(ada.types("quest complete"), HasSubstr("Thank you very much Ada."));
    // The newest is carried first: the spare and the big one make the weight.
    EXPECT_TRUE(spare.deleted);
    EXPECT_TRUE(big.deleted);
    // The 4 alone is short of 5, and 4 + 3 = 7 passes it, so the 2 is never reached.
    EXPECT_FALSE(small.deleted);
}

TEST_F(Quests, TheMobileQuestAndALostObject) {
    Char& wolf = mobile("wolf", hall, ACT_SENTINEL, 20);
    // The target is the wolf's index record, not this one wolf.
    questing(2, wolf.mob_index);
    EXPECT_THAT(ada.types("quest info"), HasSubstr("You are sent to kill wolf."));
    EXPECT_THAT(ada.types("quest complete"), HasSubstr("But you haven't completed the quest!"));
    // With -1 in the type the quest counts as done, and nothing has to be handed over.
    quest.type = -1;
    // Only 647 of the 5000 fits below 2147483647.
    ada.ch.gold = 2147483000;  // the reward stops at what a purse holds
    EXPECT_THAT(ada.types("quest complete"), HasSubstr("For that I'll give you"));
    EXPECT_EQ(ada.ch.gold, 2147483647);

    Obj& ring = give(ada.ch, "ring", "a quest ring");
    obj_from_char(ring);
    obj_to_room(ring, &hall);
    questing(1, Ref<Obj>(&ring));
    EXPECT_THAT(ada.types("quest info"), HasSubstr("You are sent to get a quest ring."));
    // The quest's reference must notice that the ring is gone, so that info reports it instead of
    // naming a dead object.
    extract_obj(ring);
    EXPECT_THAT(ada.types("quest info"), HasSubstr("Your quest item is gone."));
    EXPECT_THAT(ada.types("quest complete"), HasSubstr("But you haven't completed the quest!"));
    EXPECT_THAT(ada.types("quest giveup"), HasSubstr("Ok, giving up on this quest :("));
    EXPECT_THAT(ada.types("quest cancel"), HasSubstr("But you aren't questing!"));
    EXPECT_THAT(ada.types("quest complete"), HasSubstr("You aren't questing at the moment."));
    // Giving up costs the same wait of 30 as completing does.
    EXPECT_THAT(ada.types("quest time"), HasSubstr("You have 30 minutes left before you can quest again."));
}

TEST_F(Quests, ImprovementsCostMoreAndStopAtTheLimit) {
    EXPECT_THAT(ada.types("quest improve"), HasSubstr("Usage: quest improve <object> <type>"));
    Obj& shield = carried("shield", ITEM_ARMOUR, 1, 0);
    EXPECT_THAT(ada.types("quest improve shield"), HasSubstr("Locations are: ac, attackroll, damroll"));
    // A further word after the location asks for the price alone; "price", "appraise" and even "x"
    // all do so here, and the score stays as it was.
    EXPECT_THAT(ada.types("quest improve shield ac price"),
                HasSubstr("Cost to decrease ac by 1 point: 10 qp."));
    EXPECT_THAT(ada.types("quest improve shield ac"), HasSubstr("You can't afford that improvement."));
    quest.score = 1000;
    EXPECT_THAT(ada.types("quest improve shield ac"), HasSubstr("You paid 10 qp to improve ac."));
    // Armour class improves downwards, so the bought point is stored as -1.
    EXPECT_EQ(shield.affected.front()->modifier, -1);
    EXPECT_THAT(ada.types("quest improve shield ac appraise"), HasSubstr("by 1 point: 20 qp."));
    EXPECT_THAT(ada.types("quest improve shield ac"), HasSubstr("That item cannot be improved further."));
    EXPECT_EQ(quest.score, 990);
    // A point elsewhere adds a tenth.
    EXPECT_THAT(ada.types("quest improve shield str x"),
                HasSubstr("Cost to increase strength by 1 point: 55 qp."));
    EXPECT_THAT(ada.types("quest score"), HasSubstr("You have 990 quest points."));
    EXPECT_THAT(ada.types("quest dance"), HasSubstr("Syntax: quest <option> <args>"));
    // The questmaster does hold something, so a missing name must not pick the first thing
    // carried.
    give(master, "orb", "an orb");
    EXPECT_THAT(ada.types("quest identify"), HasSubstr("I don't carry that item."));
    char_from_room(master);
    EXPECT_THAT(ada.types("quest request"), HasSubstr("You can't do that here."));
}

}  // namespace
