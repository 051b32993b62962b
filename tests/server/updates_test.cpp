#include "server/updates.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "base/log.h"
#include "server/char_update.h"
#include "support/game_test.h"
#include "world/records/char.h"
#include "world/records/descriptor.h"
#include "world/records/quest.h"
#include "world/records/sysinfo.h"
#include "world/records/world.h"
#include "world/rules/affects.h"
#include "world/rules/placement.h"
#include "world/rules/world_fixture.h"
#include "world/tables/races.h"

namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

// The rig holds the periodic jobs off, so that a test runs only the one it calls.
using Updates = GameTest;

TEST_F(Updates, TheFirstPassRunsEveryPeriodicJob) {
    pulse_point = pulse_auction = pulse_area_save = pulse_quest = 0;
    update_handler();
    EXPECT_GE(pulse_point, 60);
    EXPECT_LE(pulse_point, 180);
    EXPECT_EQ(pulse_auction, pulse_auction_interval);
    EXPECT_EQ(pulse_area_save, pulse_area_save_interval);
    EXPECT_EQ(pulse_quest, pulse_quest_interval);
}

TEST_F(Updates, TheCharacterUpdateComesTwoPulsesBeforeTheTick) {
    Player& ada = player("Ada", room(3001));
    pulse_point = 4;
    update_handler();
    EXPECT_EQ(ada.ch.pcdata->idle_timer, 0);
    update_handler();
    EXPECT_EQ(ada.ch.pcdata->idle_timer, 1);
    update_handler();
    update_handler();
    EXPECT_EQ(ada.ch.pcdata->idle_timer, 1);
}

TEST_F(Updates, TheQuestClockTellsWhatItsEndMeans) {
    struct Case {
        int time;
        int type;
        const char* told;
        int time_after;
    };
    const Case cases[] = {
        {1, 1, "You have run out of time for your quest.\n\r", 30},
        {1, 0, "You may now quest again.\n\r", 0},
        {3, 2, "Better hurry, you are almost out of time for your quest.\n\r", 2},
    };
    Player& ada = player("Ada", room(3001));
    if (!ada.ch.pcdata->quest) ada.ch.pcdata->quest = new_quest();
    Quest& quest = *ada.ch.pcdata->quest;
    for (const Case& c : cases) {
        quest.time = c.time;
        quest.type = c.type;
        quest_update();
        pulse();
        EXPECT_THAT(ada.received(), HasSubstr(c.told));
        EXPECT_EQ(quest.time, c.time_after);
    }
    EXPECT_EQ(quest.type, 2);
    quest.time = 1;
    quest_update();
    EXPECT_EQ(quest.type, 0);
}

TEST_F(Updates, TheShutdownTimerWarnsAndStops) {
    Player& ada = player("Ada", room(3001));
    sysinfo.reboot_time = current_time + 225;
    shutdown_update();
    pulse();
    EXPECT_THAT(ada.received(), HasSubstr("First Warning!\n\rShutdown in 3 minutes or 225 seconds.\n\r"));

    sysinfo.reboot_time = current_time - 1;
    shutdown_update();
    EXPECT_TRUE(shutdown_flag);
    std::ifstream file(folder() / "SHUTDOWN.TXT");
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_THAT(text.str(), HasSubstr("Shutdown by System"));
    shutdown_flag = false;
    sysinfo.reboot_time = 0;
}

// The purge looks only at what waits for it, and frees it in the order of the
// world's lists, as a walk of those lists would: the pool hands the slots out
// again last freed first. A character's removed affect waits for the next
// purge of characters.
class Purge : public WorldFixture {
  protected:
    static std::size_t held(const AffectList& list) {
        std::size_t count = 0;
        list.for_each_raw([&count](const Affect&) { ++count; });
        return count;
    }
};

TEST_F(Purge, FreesOnlyTheExtractedInTheOrderOfTheWorldsList) {
    Room& hall = room(100);
    std::vector<Obj*> made;
    for (int i = 0; i < 8; ++i) {
        made.push_back(&object(110 + i % 2));
        obj_to_room(*made.back(), &hall);
    }
    obj_from_room(*made[6]);
    obj_to_obj(*made[6], *made[5]);
    obj_from_room(*made[1]);
    obj_to_obj(*made[1], *made[5]);
    Char& ada = player(hall);
    (void)affect_to_char(ada, make_affect(gsn_sneak, 10, 5), nullptr);
    (void)affect_to_char(ada, make_affect(gsn_hide, 10, 5), nullptr);
    affect_remove(ada, *ada.affected.front());

    for (int i : {3, 5, 0}) extract_obj(*made[static_cast<std::size_t>(i)]);
    std::vector<Obj*> expected;
    obj_list.for_each_raw([&expected](Obj& obj) {
        if (obj.deleted) expected.push_back(&obj);
    });
    ASSERT_EQ(expected.size(), 5u);
    const std::size_t objects = obj_list.size();
    purge_extracted();
    EXPECT_EQ(obj_list.size(), objects - expected.size());
    EXPECT_EQ(held(ada.affected), 2u);
    std::vector<Obj*> reused;
    for (std::size_t i = 0; i < expected.size(); ++i) reused.push_back(new_obj());
    EXPECT_EQ(reused, std::vector<Obj*>(expected.rbegin(), expected.rend()));
    for (Obj* obj : reused) free_obj(obj);

    Char& mob = create_mobile(&mob_proto(150));
    char_to_room(mob, &hall);
    extract_char(mob, true);
    const std::size_t characters = char_list.size();
    purge_extracted();
    EXPECT_EQ(char_list.size(), characters - 1);
    EXPECT_EQ(held(ada.affected), 1u);
    EXPECT_TRUE(chars_awaiting_purge.empty());
    EXPECT_TRUE(objs_awaiting_purge.empty());
    EXPECT_FALSE(char_extracted || obj_extracted);
}

TEST_F(Updates, CombinedAttackLinesGoToThoseWhoAskedForThem) {
    Room& arena = room(3001);
    arena.flags.set(ROOM_INDOORS);  // lit, so that everyone sees everyone
    Player& ada = player("Ada", arena);
    Player& bo = player("Bo", arena);
    Player& cy = player("Cy", arena);
    for (Player* p : {&ada, &bo, &cy}) p->ch.parts = humanoid_parts;
    ada.ch.act.set(PLR_BATTLESELF);
    bo.ch.act.set(PLR_BATTLEOTHER);
    Char& rat = *new_char(false);
    rat.name = "rat";
    rat.short_descr = "a rat";
    add_to_char_list(rat);
    char_to_room(rat, arena);
    ada.ch.fighting = &rat;

    ada.ch.attack_count = 3;
    ada.ch.attack_damage = 150;
    flush_attack_messages(arena);
    pulse();
    EXPECT_THAT(ada.received(), HasSubstr("Your 3 attacks "));
    EXPECT_THAT(bo.received(), HasSubstr("Ada's 3 attacks "));
    EXPECT_THAT(cy.received(), Not(HasSubstr("attacks")));
    EXPECT_EQ(ada.ch.attack_count, -1);

    ada.ch.attack_count = 1;
    ada.ch.attack_damage = 20;
    flush_attack_messages(arena);
    pulse();
    const std::string one = ada.received();
    EXPECT_THAT(one, HasSubstr("Your 1 attack "));
    EXPECT_THAT(one, HasSubstr("a rat."));

    ada.ch.attack_count = 2;
    ada.ch.attack_damage = 0;
    flush_attack_messages(arena);
    pulse();
    EXPECT_THAT(ada.received(), HasSubstr("Your attacks haven't hurt a rat!"));
}

}  // namespace
