/*
 * Makes mobiles and objects from prototypes and checks the level, texts, flags, cost and values
 * they are given, then how instances are counted, found and freed. Many of these values vary from
 * one instance to the next, so the tests check ranges and patterns, some of them over many rounds.
 * A prototype keeps a count and a list of its instances, and a change to it shows in those created
 * afterwards, which is why several tests edit one prototype between two creations.
 */
#include "world/rules/instances.h"

#include <climits>

#include "base/shared_string.h"
#include "world/rules/world_fixture.h"

namespace {

using testing::HasSubstr;

class Instances : public WorldFixture {};

TEST(ColourSubstitute, ReplacesTheCodesAndDropsStrayPercentSigns) {
    struct Case {
        const char* text;
        int colour;
        const char* result;
    };
    // With colour 1, "%a" becomes the code and the word, "&rred", and "%A" uses the capital code.
    // "%z" and "%Z" give the code alone. Any other percent sign is dropped and the character after
    // it kept, so "%q" leaves "q" and "%%" leaves one "%".
    const Case cases[] = {
        {"a %a dragon", 1, "a &rred dragon"}, {"a %A dragon", 1, "a &Rred dragon"},
        {"%zglowing%Z!", 4, "&bglowing&B!"},  {"%q and %%", 0, "q and %"},
        {"ends in %", 2, "ends in "},         {"%a", 15, "&ggreen"},
    };
    for (const Case& c : cases) EXPECT_EQ(colour_substitute(c.text, c.colour), c.result) << c.text;
}

TEST_F(Instances, AMobileIsFuzzedAndColouredFromItsPrototype) {
    Mobile& proto = mob_proto(100, 1);
    proto.name = "%a drake";
    proto.short_descr = "a %a drake";
    proto.act.set(ACT_SCAVENGER);
    // One flag comes from the area and the other from the prototype; each mobile below must have
    // both.
    area->flags.set(AREA_SENTINEL);
    for (int i = 0; i < 40; ++i) {
        Char& mob = create_mobile(&proto);
        EXPECT_GE(mob.level, 1);
        EXPECT_LE(mob.level, 3);
        EXPECT_THAT(mob.short_descr.str(), testing::MatchesRegex("a &[a-z][a-z]+ drake"));
        // The name takes the colour word as well, but without its code, since the name is what
        // keywords are matched against.
        EXPECT_EQ(mob.name.view().find('&'), std::string_view::npos) << mob.name.view();
        EXPECT_TRUE(mob.is_npc());
        EXPECT_TRUE(mob.act.has(ACT_SENTINEL));
        EXPECT_TRUE(mob.act.has(ACT_SCAVENGER));
        EXPECT_EQ(mob.attack_count, -1);
        EXPECT_EQ(mob.hp, mob.maxhp);
        EXPECT_GE(mob.gold, 1);
    }
    EXPECT_EQ(proto.count, 40);
    EXPECT_EQ(proto.instances.size(), 40u);
    EXPECT_EQ(char_list.front(), proto.instances.front());
}

// Texts without colour codes are the prototype's own, shared: thousands of
// instances take no room of their own in the string space.
TEST_F(Instances, AnInstanceSharesThePrototypesPlainTexts) {
    Object& proto = obj_proto(100);
    proto.name = "bead";
    proto.short_descr = "a bead";
    proto.long_descr = "A bead lies here.";
    // Counted after the prototype's texts are set, so that only strings added by the instances
    // could change the number.
    const long strings = string_space_stats().space_strings;
    for (int i = 0; i < 2000; ++i) {
        const Obj& obj = create_object(&proto, 1);
        // Comparing addresses and not letters shows that the text is shared and not an equal copy.
        EXPECT_EQ(obj.short_descr.c_str(), proto.short_descr.c_str());
        EXPECT_EQ(obj.long_descr.view(), "A bead lies here.");
    }
    EXPECT_EQ(string_space_stats().space_strings, strings);
    // One reference for each of the 2000 instances and one for the prototype itself.
    EXPECT_EQ(string_references(proto.name.c_str()), 2001);

    proto.short_descr = "a %a bead";
    const Obj& coloured = create_object(&proto, 1);
    EXPECT_NE(coloured.short_descr.c_str(), proto.short_descr.c_str());
    EXPECT_THAT(coloured.short_descr.str(), testing::MatchesRegex("a &[a-z][a-z]+ bead"));
}

TEST_F(Instances, ASleepingPrototypeMakesSleepers) {
    Mobile& proto = mob_proto(100);
    proto.affected_by.set(AFF_SLEEP);
    EXPECT_EQ(create_mobile(&proto).position, POS_SLEEPING);
}

TEST_F(Instances, AnObjectWithoutCostOrLevelGetsBoth) {
    Object& proto = obj_proto(100);
    for (int i = 0; i < 20; ++i) {
        Obj& obj = create_object(&proto, 0);
        EXPECT_GE(obj.level, 1);
        EXPECT_GE(obj.cost, 3);
        EXPECT_EQ(obj.obj_index, &proto);
    }
    EXPECT_EQ(proto.count, 20);
}

TEST_F(Instances, ValuesAreAdjustedByItemType) {
    Object& wand = obj_proto(100, ITEM_WAND);
    wand.value = {10, 8, 1, 5};
    Obj& made = create_object(&wand, 10);
    // The 1 in the prototype's value[2] is replaced by whatever value[1] came out as. The two are
    // compared with each other because value[1] need not still be 8.
    EXPECT_EQ(made.value[2], made.value[1]);
    EXPECT_EQ(made.value[3], 5);

    Object& book = obj_proto(101, ITEM_BOOK);
    book.cost = 10;
    const Obj& tome = create_object(&book, 5);
    // A cost of 10 ends between 800 and 1200, that is 1000 give or take a fifth.
    EXPECT_GE(tome.cost, 800);
    EXPECT_LE(tome.cost, 1200);

    Object& coins = obj_proto(102, ITEM_MONEY);
    coins.cost = 100;
    // For money the amount in value[0] comes from the prototype's cost.
    EXPECT_GE(create_object(&coins, 1).value[0], 80);

    Object& vest = obj_proto(103, ITEM_ARMOUR);
    vest.value[1] = -1;
    // A size of -1 is passed on unchanged, while 30 below may move by up to 10 either way.
    EXPECT_EQ(create_object(&vest, 1).value[1], -1);
    vest.value[1] = 30;
    const int size = create_object(&vest, 1).value[1];
    EXPECT_GE(size, 30 - 10);
    EXPECT_LE(size, 30 + 10);
}

TEST_F(Instances, HugeNumbersFromBuildersSaturate) {
    Mobile& titan = mob_proto(100, 2000000);
    titan.class_index = CLASS_WARRIOR;
    titan.act.set(ACT_BANKER);
    Char& mob = create_mobile(&titan);
    // An int that overflowed here could turn negative, so a positive result is the sign that the
    // sums were held within range.
    EXPECT_GT(mob.maxhp, 0);
    EXPECT_GT(mob.hitroll, 0);
    EXPECT_GT(mob.gold, 0);

    Object& tome = obj_proto(101, ITEM_BOOK);
    tome.cost = 2000000000;
    EXPECT_EQ(create_object(&tome, 1).cost, INT_MAX);
    Object& vest = obj_proto(102, ITEM_ARMOUR);
    vest.value[1] = INT_MAX;
    // Near the top of the range the size may still drop by up to 10, but a rise must stop at
    // INT_MAX and not wrap.
    EXPECT_GE(create_object(&vest, 1).value[1], INT_MAX - 10);
}

TEST_F(Instances, ObjectKeysWrapPastTheirLimit) {
    Object& proto = obj_proto(100);
    sysinfo.obj_key = max_unique_number;
    // The limit itself is still handed out; the next key is 1, so 0 is skipped.
    EXPECT_EQ(create_object(&proto, 1).unique_key, max_unique_number);
    EXPECT_EQ(create_object(&proto, 1).unique_key, 1);
}

TEST_F(Instances, TheNewestLiveInstanceStandsForItsPrototype) {
    Object& proto = obj_proto(100);
    EXPECT_EQ(get_obj_type(proto), nullptr);
    Obj& old = create_object(&proto, 1);
    Obj& young = create_object(&proto, 1);
    EXPECT_EQ(get_obj_type(proto), &young);
    extract_obj(young);
    // Extraction alone takes the newest out of the running, before free_obj is called on it.
    EXPECT_EQ(get_obj_type(proto), &old);
    free_obj(&young);
    EXPECT_EQ(proto.count, 1);
}

TEST_F(Instances, ExtraDescriptionsAreFoundByKeyword) {
    ExDescList list;
    ExDesc* sign = new_extra_descr();
    sign->keyword = "sign board";
    sign->description = ".Keep out.";
    list.push_back(*sign);
    // One of the two keywords is enough, and the leading dot of the stored text is left out of the
    // result.
    EXPECT_STREQ(get_extra_descr("sign", list), "Keep out.");
    EXPECT_EQ(get_extra_descr("door", list), nullptr);
    free_extra_descr_list(list);
}

TEST_F(Instances, FreeingACharacterLeavesTheWorldAlone) {
    Room& hall = room(100);
    Char& ada = *new_char(true);
    Obj& sword = object(101, ITEM_WEAPON);
    obj_to_char(sword, ada);
    Obj& stray = object(102);
    obj_to_room(stray, &hall);
    free_char(&ada);
    // The carried sword goes with its owner. It is marked as deleted, and the mark can still be
    // read after free_char.
    EXPECT_TRUE(sword.deleted);
    EXPECT_TRUE(hall.contents.contains(stray));
    EXPECT_FALSE(stray.deleted);
    // This character was never put into a room, and freeing it must not be reported as a bug.
    EXPECT_TRUE(bugs().empty());
}

}  // namespace
