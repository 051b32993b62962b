#include "server/updates.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "base/log.h"
#include "base/random.h"
#include "combat/fight/rounds.h"
#include "server/char_update.h"
#include "support/game_test.h"
#include "world/records/char.h"
#include "world/records/descriptor.h"
#include "world/records/quest.h"
#include "world/records/sysinfo.h"
#include "world/records/world.h"
#include "world/rules/affects.h"
#include "world/rules/instances.h"
#include "world/rules/placement.h"
#include "world/rules/trust.h"
#include "world/rules/world_fixture.h"
#include "world/tables/races.h"
#include "world/upcalls.h"

namespace {

using testing::AnyOf;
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

// The pass looks at rooms only while somebody may have a line due: every
// character that fights with a count of blows at 0 or more, or holds
// experience not yet shown, is listed, through a fight and its pauses.
TEST_F(Updates, AttackLinesComeThroughAFightAndItsPauses) {
    Room& arena = room(3001);
    arena.flags.set(ROOM_INDOORS);
    Player& ada = player("Ada", arena);
    ada.ch.parts = humanoid_parts;
    ada.ch.act.set(PLR_BATTLESELF);
    Char& rat = *new_char(false);
    rat.name = "rat";
    rat.short_descr = "a rat";
    rat.hp = rat.maxhp = 10000;
    add_to_char_list(rat);
    char_to_room(rat, arena);
    auto expect_listed = [&](const char* step) {
        for (Char& ch : char_list) {
            if ((ch.fighting && ch.attack_count >= 0) || ch.attack_exp != 0) {
                EXPECT_TRUE(chars_with_attack_lines.contains(ch)) << step << ": " << ch.name.view();
            }
        }
    };

    set_fighting(ada.ch, rat);  // a player's count of blows starts at 0
    expect_listed("the fight begun");
    attack_message_update();
    pulse();
    EXPECT_THAT(ada.received(), HasSubstr("Your attacks haven't hurt a rat!"));

    attack_message_update();
    EXPECT_TRUE(chars_with_attack_lines.empty()) << "nobody has a line due between the rounds";

    for (int blow = 1; blow <= 2; ++blow) {
        damage(ada.ch, rat, 30, TYPE_UNDEFINED, 0);
        expect_listed("a blow");
        attack_message_update();
        pulse();
        EXPECT_THAT(ada.received(),
                    AnyOf(HasSubstr("Your 1 attack "), HasSubstr("Your attacks haven't hurt")))
            << "round " << blow;
        attack_message_update();
        expect_listed("the round shown");
    }
}

// Only an aggressive or racist mobile turns on a visitor who neither taunts
// nor meditates, so a room without one is not walked for him; the numbers
// drawn are those of the walk in every kind of room. Ghoulish visitors are
// chosen but never attacked, so the aggressive mobile draws without a fight.
TEST_F(Updates, AggressionDrawsTheNumbersOfTheWalkWithoutIt) {
    struct Case {
        const char* what;
        Position position;
        bool taunting;
        ActFlag mob_flag;  // ACT_NPC for a mobile of no kind
        bool mobile = true;
        bool ghouls = false;
    };
    const Case cases[] = {
        {"a plain mobile", POS_STANDING, false, ACT_NPC},
        {"a meditating visitor, whom looking at draws", POS_MEDITATING, false, ACT_NPC},
        {"a taunting visitor and a mobile that assists", POS_STANDING, true, ACT_ASSIST},
        {"a sleeping visitor and a wimpy mobile", POS_SLEEPING, false, ACT_WIMPY},
        {"nobody but the visitors", POS_STANDING, false, ACT_NPC, false},
        {"an aggressive mobile among ghouls", POS_STANDING, false, ACT_AGGRESSIVE, true, true},
    };
    std::vector<Room*> rooms;
    Room* hostile = nullptr;
    char tag = 'a';
    for (const Case& c : cases) {
        Room& here = room(3001 + (tag - 'a'));
        here.flags.set(ROOM_INDOORS);
        rooms.push_back(&here);
        for (int visitor = 0; visitor < 8; ++visitor) {
            Player& p = player(std::string("Vis") + tag + static_cast<char>('a' + visitor), here);
            p.ch.level = 5;
            p.ch.position = c.position;
            if (c.taunting) p.ch.affected_by.set(AFF_TAUNT);
            if (c.ghouls) p.ch.affected_by.set(AFF_GHOUL);
        }
        ++tag;
        if (!c.mobile) continue;
        Char& mob = *new_char(false);
        mob.name = "newt";
        mob.level = 5;
        mob.position = POS_STANDING;
        mob.race = 0;
        mob.act.set(c.mob_flag);
        if (c.ghouls) mob.parts = race_info(mob.race).body_parts;  // eyes to choose with
        add_to_char_list(mob);
        char_to_room(mob, here);
        ASSERT_EQ(here.hostile_mobiles, c.mob_flag == ACT_AGGRESSIVE ? 1 : 0) << c.what;
        if (c.mob_flag == ACT_AGGRESSIVE) hostile = &here;
    }
    ASSERT_TRUE(hostile);

    // The rooms' counts may be too high without harm: then every room is walked.
    auto next_number = [&](int walk_all) {
        for (Room* r : rooms) r->hostile_mobiles += walk_all;
        init_mm(77);
        aggr_update();
        for (Room* r : rooms) r->hostile_mobiles -= walk_all;
        return number_mm();
    };
    const int without = next_number(0);
    EXPECT_EQ(without, next_number(1));
    // The aggressive mobile's room draws: passing it over would change the numbers.
    hostile->hostile_mobiles -= 1;
    EXPECT_NE(without, next_number(0));
    hostile->hostile_mobiles += 1;
    for (const Char& ch : char_list) EXPECT_EQ(ch.fighting, nullptr) << ch.name.view();
}

// The plain form of the pass: every player drawn for meets every one of his
// room's people, mobile or not.
void aggression_walking_everyone() {
    for (Descriptor& d : descriptor_list) {
        Char* player = drawn_for_aggression(d);
        if (!player) continue;
        const Room* room = player->in_room;
        for (Char& person : player->in_room->people) {
            if (player->deleted || player->in_room != room) break;
            consider_attack(person, *player);
        }
    }
}

// Crowded rooms, where a walk of every person for every player costs the
// square of the crowd: meditating players with no mobile among them, and
// meditating and taunting players among a few mobiles of every kind. Each
// crowd is played once by the pass and once, built again the same, by the
// walk of everyone; the numbers drawn, the fights begun, the wounds and
// what each player was sent must be the same.
TEST_F(Updates, ACrowdedRoomIsMetMobileByMobileAsAWalkOfEveryoneMeetsIt) {
    struct Crowd {
        std::vector<Char*> players;
        std::vector<Char*> mobiles;
    };
    auto crowd = [&](char tag, int first_vnum) {
        Crowd made;
        Room& empty = room(first_vnum);
        Room& busy = room(first_vnum + 1);
        for (Room* r : {&empty, &busy}) r->flags.set(ROOM_INDOORS);
        for (int i = 0; i < 300; ++i) {
            Room& where = i % 3 == 0 ? busy : empty;
            Player& p = player(std::string(1, tag) + std::to_string(1000 + i), where);
            p.ch.level = 5;
            p.ch.hp = p.ch.maxhp = 100000;
            p.ch.position = i % 5 == 0 ? POS_STANDING : POS_MEDITATING;
            if (i % 7 == 0) p.ch.affected_by.set(AFF_TAUNT);
            if (i % 11 == 0) p.ch.affected_by.set(AFF_SNEAK);
            made.players.push_back(&p.ch);
        }
        for (ActFlag kind : {ACT_AGGRESSIVE, ACT_NPC, ACT_ASSIST, ACT_WIMPY, ACT_RACIST}) {
            Char& mob = *new_char(false);
            mob.name = "newt";
            mob.short_descr = "a newt";
            mob.level = 5;
            mob.position = POS_STANDING;
            mob.act.set(kind);
            mob.parts = race_info(mob.race).body_parts;
            add_to_char_list(mob);
            char_to_room(mob, busy);
            made.mobiles.push_back(&mob);
        }
        EXPECT_EQ(busy.mobiles.size(), 5u);
        EXPECT_TRUE(empty.mobiles.empty());
        return made;
    };
    auto index_of = [](const std::vector<Char*>& among, const Char* ch) {
        for (std::size_t i = 0; i < among.size(); ++i)
            if (among[i] == ch) return static_cast<int>(i);
        return -1;
    };
    // What the pass left, told by each one's place in his crowd.
    auto outcome = [&](const Crowd& c) {
        std::ostringstream told;
        told << "next number " << number_mm() << "\n";
        int fights = 0;
        for (const Char* ch : c.players) {
            told << index_of(c.mobiles, ch->fighting) << ' ' << ch->hp << ' ' << ch->position << ' '
                 << ch->desc->output.size() << "\n";
            fights += ch->fighting ? 1 : 0;
        }
        for (const Char* mob : c.mobiles) told << index_of(c.players, mob->fighting) << "\n";
        EXPECT_GT(fights, 0) << "a crowd where nobody is attacked shows nothing";
        return told.str();
    };
    // A crowd done with is left out of the next pass, as immortals are.
    auto set_aside = [](const Crowd& c) {
        for (Char* ch : c.players) ch->level = immortal_trust;
    };

    const Crowd walked = crowd('W', 3001);
    init_mm(99);
    aggression_walking_everyone();
    const std::string by_walk = outcome(walked);
    set_aside(walked);

    const Crowd passed = crowd('P', 3101);
    init_mm(99);
    aggr_update();
    EXPECT_EQ(outcome(passed), by_walk);
}

// The rooms with a count of hostile mobiles above nothing are filed, and the
// aggression pass asks the file and walks the room's own list of mobiles:
// both must say what a walk of each room's people says, as such mobiles
// come, move, are extracted and stand among others, and as a count itself
// goes away.
TEST_F(Updates, TheFileOfHostileRoomsFollowsTheirPeople) {
    std::vector<Room*> rooms;
    for (int vnum = 3001; vnum <= 3004; ++vnum) rooms.push_back(&room(vnum));
    auto expect_filed = [&](const char* step) {
        std::size_t hostile_rooms = 0;
        for (const Room* r : rooms) {
            std::vector<const Char*> mobiles, kept;
            for (const Char& ch : r->people)
                if (ch.is_npc()) mobiles.push_back(&ch);
            for (const Char& ch : r->mobiles) kept.push_back(&ch);
            EXPECT_EQ(kept, mobiles) << step << ": the mobiles of " << r->vnum << " in the people's order";
            int walked = 0;
            for (const Char& ch : r->people)
                if (ch.is_npc() && (ch.act.has(ACT_AGGRESSIVE) || ch.act.has(ACT_RACIST))) ++walked;
            EXPECT_EQ(r->hostile_mobiles, walked) << step << " in " << r->vnum;
            EXPECT_EQ(r->hostile_mobiles.above_nothing(), walked > 0) << step << " in " << r->vnum;
            hostile_rooms += walked > 0 ? 1 : 0;
        }
        EXPECT_EQ(HostileCount::filed_count(), hostile_rooms) << step;
    };
    auto mobile = [&](ActFlag kind, Room& where) -> Char& {
        Char& mob = *new_char(false);
        mob.name = "newt";
        mob.act.set(kind);
        add_to_char_list(mob);
        char_to_room(mob, where);
        return mob;
    };
    player("Ada", *rooms[0]);
    expect_filed("a player alone");
    Char& wolf = mobile(ACT_AGGRESSIVE, *rooms[0]);
    Char& bigot = mobile(ACT_RACIST, *rooms[0]);
    Char& sheep = mobile(ACT_NPC, *rooms[1]);
    expect_filed("two hostile mobiles in one room, a plain one in the next");
    char_from_room(wolf);
    char_to_room(wolf, *rooms[1]);
    expect_filed("one moved beside the plain one");
    char_from_room(bigot);
    char_to_room(bigot, *rooms[1]);
    expect_filed("the other followed");
    extract_char(wolf, true);
    expect_filed("one extracted");
    extract_char(sheep, true);
    char_from_room(bigot);
    char_to_room(bigot, *rooms[2]);
    expect_filed("the last moved on alone");
    Char& lamb = mobile(ACT_NPC, *rooms[3]);
    mobile(ACT_NPC, *rooms[3]);
    free_char(&lamb);
    expect_filed("one freed where it stood");
    {
        HostileCount scratch;
        scratch += 2;
        EXPECT_TRUE(scratch.above_nothing());
        EXPECT_EQ(HostileCount::filed_count(), 2u);
    }
    expect_filed("a count gone while above nothing");

    // More counts than the file's table has slots, so that some share one:
    // each answers for itself as the others come and go.
    std::vector<std::unique_ptr<HostileCount>> many(3000);
    for (auto& count : many) {
        count = std::make_unique<HostileCount>();
        *count += 1;
    }
    for (std::size_t i = 0; i < many.size(); i += 2) *many[i] -= 1;
    int wrong = 0;
    for (std::size_t i = 0; i < many.size(); ++i) wrong += many[i]->above_nothing() != (i % 2 == 1) ? 1 : 0;
    EXPECT_EQ(wrong, 0);
    many.clear();
    expect_filed("many counts gone");
}

}  // namespace
