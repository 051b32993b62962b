/*
 * Checks the records the world is made of: the values they start with, the numbers they are given,
 * the tables and lists they are found in, and what is left pointing at them once they are freed.
 * Most tests make records with the new_ functions, link them by hand and then free them, looking
 * at lookups and lists before and after. Lines logged as bugs are gathered in one shared list,
 * through which tests see whether the code complained.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/log.h"
#include "commands/talk/notes.h"
#include "support/game_test.h"
#include "world/records/board.h"
#include "world/records/sysinfo.h"
#include "world/records/world.h"

namespace {

using testing::ElementsAre;

// Outside the fixture, so that the log hook can reach it without capturing anything.
std::vector<std::string> bugs;

// The test rig's empty world, with `bug` lines collected.
class Records : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        // The list outlives a test, so it is emptied before the next one begins.
        bugs.clear();
        set_log_hooks({.on_bug = [](std::string_view line) { bugs.emplace_back(line); }});
    }

    // Hides the base class's room() and makes a bare record. The vnum and the area are set before
    // linking, because link_room_index() gets nothing but the room to file it by.
    Room& room(int vnum, Area* area = nullptr) {
        Room* room = new_room_index();
        room->vnum = vnum;
        room->area = area;
        link_room_index(*room);
        return *room;
    }
};

TEST_F(Records, FreshRecordsHoldTheirStartValues) {
    Char* ch = new_char(true);
    EXPECT_FALSE(ch->is_npc());
    ASSERT_NE(ch->pcdata, nullptr);
    EXPECT_EQ(ch->practice, 300);
    EXPECT_EQ(ch->hp, 20);
    // Mana starts above its own maximum, 100 against 20, so code that handles fresh characters
    // cannot take mana <= maxmana for granted.
    EXPECT_THAT(ch->mana, ElementsAre(100, 100, 100, 100, 100));
    EXPECT_THAT(ch->maxmana, ElementsAre(20, 20, 20, 20, 20));
    EXPECT_EQ(ch->armour, 100);
    EXPECT_EQ(ch->recall, 3001);
    EXPECT_EQ(ch->position, POS_STANDING);
    EXPECT_TRUE(ch->name.empty());
    Char* mob = new_char(false);
    EXPECT_TRUE(mob->is_npc());
    EXPECT_EQ(mob->pcdata, nullptr);
    // Players and mobiles draw their ids from the same counter.
    EXPECT_EQ(mob->id, ch->id + 1);
    release_char(ch);
    release_char(mob);

    Object* proto = new_obj_index();
    EXPECT_EQ(proto->item_type, ITEM_TRASH);
    EXPECT_EQ(proto->short_descr, "(no short description)");
    EXPECT_EQ(proto->condition, 1000);
    Mobile* mob_proto = new_mob_index();
    EXPECT_TRUE(mob_proto->act.has(ACT_NPC));
    EXPECT_EQ(mob_proto->long_descr, "(no long description)\n\r");
    Shop* shop = new_shop();
    EXPECT_EQ(shop->close, 23);
    EXPECT_EQ(shop->markup, 100);
    free_shop(shop);
}

TEST_F(Records, ARecordFromTheFreeListCarriesNothingOfItsPreviousLife) {
    Affect* affect = new_affect();
    // A flag, a number and a bit set are dirtied, since a record used again must have all three
    // kinds reset.
    affect->deleted = true;
    affect->modifier = 7;
    affect->bits.set(AFF_BLIND);
    free_affect(affect);
    Affect* again = new_affect();
    EXPECT_FALSE(again->deleted);
    EXPECT_EQ(again->modifier, 0);
    EXPECT_TRUE(again->bits.empty());
    free_affect(again);
}

TEST_F(Records, UniqueNumbersWrapToOneAndNeverGiveZero) {
    // The counter holds the number to be given next: the highest is still handed out, and the one
    // after it is 1. Zero is skipped both here and when the counter starts there.
    sysinfo.obj_key = max_unique_number;
    EXPECT_EQ(next_obj_key(), max_unique_number);
    EXPECT_EQ(next_obj_key(), 1);
    sysinfo.char_id = 0;  // a counter never set
    EXPECT_EQ(next_char_id(), 1);
    EXPECT_EQ(next_char_id(), 2);
}

TEST_F(Records, VnumLookupsFindTheRecordAndNeverANegativeVnum) {
    Room& hall = room(3001);
    // 3001 and 4025 lie 1024 apart, so they share a bucket in a table whose size divides 1024. The
    // lookup must then compare the vnum itself.
    Room& far = room(3001 + 1024);
    EXPECT_EQ(get_room_index(3001), &hall);
    EXPECT_EQ(get_room_index(3001 + 1024), &far);
    EXPECT_EQ(get_room_index(3002), nullptr);
    // The room is linked like the others, yet asking for it finds nothing.
    room(-5);
    EXPECT_EQ(get_room_index(-5), nullptr);
    Mobile* mob = new_mob_index();
    mob->vnum = 10;
    link_mob_index(*mob);
    EXPECT_EQ(get_mob_index(10), mob);
    free_mob_index(mob);
    EXPECT_EQ(get_mob_index(10), nullptr);
    // The failed lookups above are not logged as bugs.
    EXPECT_TRUE(bugs.empty());
}

TEST_F(Records, AnAreaListsItsRecordsInVnumOrderWhateverTheFileOrder) {
    Area* area = new_area();
    area_list.push_back(*area);
    // Linked out of order on purpose: the area's list is sorted as rooms are linked, and taking
    // out 103 leaves the rest in order.
    for (int vnum : {105, 101, 103, 102}) room(vnum, area);
    std::vector<int> vnums;
    for (Room& r : area->rooms) vnums.push_back(r.vnum);
    EXPECT_THAT(vnums, ElementsAre(101, 102, 103, 105));
    free_room_index(get_room_index(103));
    vnums.clear();
    for (Room& r : area->rooms) vnums.push_back(r.vnum);
    EXPECT_THAT(vnums, ElementsAre(101, 102, 105));
}

TEST_F(Records, FreeingARoomLeavesItsNeighboursWithoutAnExitIntoIt) {
    Room& a = room(1);
    Room& b = room(2);
    Room& c = room(3);
    exit(a, DIR_EAST, b);
    exit(b, DIR_WEST, a);
    exit(c, DIR_NORTH, b);
    exit(b, DIR_SOUTH, c);
    // Two of the four exits belong to this room and two lead into it from its neighbours. All must
    // go, or the neighbours would keep pointers to a freed room.
    free_room_index(&b);
    EXPECT_EQ(a.exits[DIR_EAST], nullptr);
    EXPECT_EQ(c.exits[DIR_NORTH], nullptr);
    EXPECT_TRUE(exit_list.empty());
    EXPECT_EQ(get_room_index(2), nullptr);
    EXPECT_TRUE(bugs.empty());
}

TEST_F(Records, AnExitWithoutItsRoomIsReportedWhenFreed) {
    // A new exit has no room yet, so freeing it cannot clear the slot it would hang in. Exactly
    // one line is expected.
    free_exit(new_exit());
    EXPECT_THAT(bugs, ElementsAre(testing::HasSubstr("Exit with no return adress for in_room.")));
}

TEST_F(Records, SocialsAreLowerCasedIntoSortedBuckets) {
    // Capitals are lowered before filing, so "Bow" sorts after "bounce" in bucket 2. A name that
    // begins with a digit goes to bucket 0, and "smi" comes before the longer names it begins.
    for (const char* name : {"smile", "Bow", "smirk", "1st", "bounce", "smi"}) (void)new_social(name);
    std::vector<std::string> b, zero, s;
    for (Social& social : social_hash[2]) b.push_back(social.name.str());
    for (Social& social : social_hash[0]) zero.push_back(social.name.str());
    for (Social& social : social_hash[social_bucket("s")]) s.push_back(social.name.str());
    EXPECT_THAT(b, ElementsAre("bounce", "bow"));
    EXPECT_THAT(zero, ElementsAre("1st"));
    EXPECT_THAT(s, ElementsAre("smi", "smile", "smirk"));
}

TEST_F(Records, ANewAreaNeverTakesAFileNameInUse) {
    auto name = [](int n) { return "area" + std::to_string(n) + ".are"; };
    Area* first = new_area();
    area_list.push_back(*first);
    EXPECT_EQ(first->file_name.str(), name(first->vnum));
    EXPECT_TRUE(first->flags.has(AREA_ADDED));
    Area* second = new_area();
    area_list.push_back(*second);
    const int n = second->vnum;
    EXPECT_EQ(n, first->vnum + 1);
    EXPECT_EQ(second->file_name.str(), name(n));
    // Suppose the first area was 1 and the second 2. With one area left, the third is numbered 2
    // again; area2.are belongs to the second and area3.are lies on disk, so it gets area4.are. The
    // number and the file name may therefore differ.
    free_area(first);
    // The count gives the second area's number again; a file of the next exists.
    std::filesystem::create_directory("area");
    std::ofstream(std::filesystem::path("area") / name(n + 1)) << "x";
    Area* third = new_area();
    EXPECT_EQ(third->vnum, n);
    EXPECT_EQ(third->file_name.str(), name(n + 2));
    free_area(third);
}

TEST_F(Records, ANewPlaneStartsWithAClockAndWeatherThatAgree) {
    for (int i = 0; i < 50; ++i) {
        Plane* plane = new_plane();
        EXPECT_EQ(plane_list.front(), plane);
        // Dark from 20 to 4, 1 at 5, full light from 6 to 18, and 3 at 19.
        const int expected = plane->hour < 5 || plane->hour > 19 ? 0
                             : plane->hour == 5                  ? 1
                             : plane->hour == 19                 ? 3
                                                                 : 2;
        EXPECT_EQ(plane->sunlight, expected);
        EXPECT_GE(plane->mmhg, 961);
        // The lower the pressure, the higher the sky value: 980 gives 3, 981 gives 2, 1001 gives 1
        // and 1021 gives 0.
        EXPECT_EQ(plane->sky, plane->mmhg <= 980 ? 3 : plane->mmhg <= 1000 ? 2 : plane->mmhg <= 1020 ? 1 : 0);
    }
}

TEST_F(Records, AReferenceIsClearedWhenItsRecordLeavesTheWorld) {
    Char* victim = new_char(true);
    Char* friend_ = new_char(true);
    Char* foe = new_char(false);
    friend_->reply = victim;
    foe->hunting = victim;
    foe->fearing = friend_;
    // A copy is cleared along with the reference it came from, so it must be registered with the
    // character in its own right.
    Ref<Char> copy = foe->hunting;
    forget_char(*victim);
    EXPECT_EQ(friend_->reply, nullptr);
    EXPECT_EQ(foe->hunting, nullptr);
    EXPECT_EQ(copy, nullptr);
    EXPECT_EQ(foe->fearing, friend_);
    // A holder freed first unregisters itself.
    release_char(foe);
    forget_char(*friend_);
    release_char(victim);
    release_char(friend_);
}

TEST_F(Records, CharactersAndObjectsAreFoundByIdAndKeyWhileListed) {
    Char* ch = new_char(false);
    // Kept aside, as the character is gone when the id is looked up for the last time.
    const int id = ch->id;
    add_to_char_list(*ch);
    EXPECT_EQ(char_by_id(id), ch);
    Object* proto = new_obj_index();
    Obj* obj = new_obj();
    // The prototype and the key are set before listing, because the object is then found through
    // both.
    obj->obj_index = proto;
    obj->unique_key = 77;
    add_to_obj_list(*obj);
    // Counted by hand, since free_obj() takes one off and the count must end at 0.
    ++proto->count;
    EXPECT_EQ(obj_by_key(77), obj);
    EXPECT_EQ(proto->instances.front(), obj);
    free_obj(obj);
    release_char(ch);
    EXPECT_EQ(char_by_id(id), nullptr);
    EXPECT_EQ(obj_by_key(77), nullptr);
    EXPECT_EQ(proto->count, 0);
    // Put into its table just before it is freed, so that the freeing finds it there.
    link_obj_index(*proto);
    free_obj_index(proto);
}

TEST_F(Records, AGlobalProgNotInItsBucketIsLeftAlone) {
    GProg* prog = new_mprog_global();
    prog->vnum = 33;
    free_mprog_global(prog);
    EXPECT_THAT(bugs, ElementsAre(testing::HasSubstr("Disconnected global prog")));
    // The refused prog was not freed, so it can still be linked; vnum 33 lands in bucket 1.
    link_mprog_global(*prog);
    EXPECT_TRUE(gprog_hash[1].contains(*prog));
}

#if defined(__SANITIZE_ADDRESS__)
TEST(RecordsDeathTest, UsingAFreedPooledRecordIsReported) {
    // Runs the dying statement in a freshly started process instead of a plain fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Affect* affect = new_affect();
    free_affect(affect);
    // A pooled record's memory is not returned to the heap, so the pool has to poison it for the
    // read to be caught. The volatile variable keeps the read from being optimised away.
    EXPECT_DEATH({ [[maybe_unused]] volatile int level = affect->level; }, "use-after-poison");
}
#endif

TEST_F(Records, ClearingTheWorldEmptiesTheBoards) {
    Note* note = new_note();
    note->subject = "left behind";
    board_at(0).notes.push_back(*note);
    // The board outlasts the clearing and is asked again afterwards; its notes must be gone.
    clear_world();
    EXPECT_TRUE(board_at(0).notes.empty());
}

}  // namespace
