/*
 * Checks how words become flag values and how values become words again, using the game's real
 * tables. Lookups depend on the global `booting`, so the first two tests set it through a scoped
 * guard before calling anything. The tests then contrast the table kinds, since each treats
 * unknown words and its output argument differently. The last test covers the registry that names
 * the tables.
 */
#include "world/tables/flag_lookup.h"

#include <gtest/gtest.h>

#include "base/log.h"

namespace {

// The constructor saves the old `booting` before overwriting it, and the destructor puts it back.
// Nested guards unwind in reverse, so a test leaves the global as it found it.
struct Booting {
    explicit Booting(bool on) : was(booting) { booting = on; }
    ~Booting() { booting = was; }
    bool was;
};

TEST(FlagLookup, WholeWordsIgnoringCaseAndSettableOnlyWhenNotBooting) {
    Booting off(false);
    EXPECT_EQ(flag_lookup("SAFE", room_flags), 0x20);
    EXPECT_EQ(flag_lookup("saf", room_flags), NO_FLAG);
    EXPECT_EQ(flag_lookup("flooded", room_flags), NO_FLAG);
    EXPECT_EQ(flag_lookup("armor", item_type_table), 7);
    Booting on(true);
    EXPECT_EQ(flag_lookup("flooded", room_flags), 0x40000);
}

TEST(FlagLookup, ValueByKind) {
    Booting off(false);
    // Starting with all bits set shows the old value is discarded: the known words give 2 | 4 = 6,
    // and no known word gives 0.
    std::uint64_t act = ~0ull;
    EXPECT_EQ(flag_value(act_flags, "sentinel bogus scavenger", act), 6);
    EXPECT_EQ(act, 6u);
    EXPECT_EQ(flag_value(act_flags, "bogus", act), NO_FLAG);
    EXPECT_EQ(act, 0u);

    Flags<AffectFlag> bits;
    EXPECT_EQ(flag_value(affect_flags, "sense-life blind", bits), 1);
    EXPECT_TRUE(bits.has(AFF_SENSE_LIFE));

    std::uint64_t room = 0x5;
    EXPECT_EQ(flag_value(room_flags, "nonsense", room), NO_FLAG);
    EXPECT_EQ(room, 0x5u);  // an unknown mask leaves the old value
    // The result replaces the old mask: 0x5 has bit 0x4, which is absent from 0x23.
    EXPECT_EQ(flag_value(room_flags, "dark 'no_mob' safe", room), 0x23);
    EXPECT_EQ(room, 0x23u);

    EXPECT_EQ(flag_value(sector_table, "forest city"), 3);  // later words ignored
    EXPECT_EQ(flag_value(sector_table, "city forest"), 1);
    EXPECT_EQ(flag_value(sector_table, "marsh"), NO_FLAG);
    EXPECT_TRUE(is_stat(sector_table));
    EXPECT_TRUE(is_vector(pcact_flags));
    EXPECT_FALSE(is_stat(liquid_word_table));  // outside the registry: a mask table
    EXPECT_FALSE(is_vector(dir_flags));
}

TEST(FlagLookup, StringsByKind) {
    EXPECT_EQ(flag_string(area_flags, 0), "none");
    EXPECT_EQ(flag_string(extra_flags, 0), "none");
    EXPECT_EQ(flag_string(extra_flags, 0x5), "glow dark");
    EXPECT_EQ(flag_string(item_type_table, 7), "armour");
    EXPECT_EQ(flag_string(class_name_table, -1), "none");
    EXPECT_EQ(flag_string(sex_table, 9), "none");
    EXPECT_EQ(flag_string(affect_flags, Flags<AffectFlag>{AFF_BLIND, AFF_SENSE_LIFE}), "blind sense-life");
    EXPECT_EQ(flag_string(mor_flags, 1), "mob mobile");
}

TEST(FlagLookup, RegistryEndsWithAnEmptyRowAndHidesItsOwn) {
    ASSERT_FALSE(flag_table_list.empty());
    // The closing row has an empty keyword, so the count below skips it along with the hidden
    // rows.
    EXPECT_STREQ(flag_table_list.back().keyword, "");
    int shown = 0;
    for (const FlagTableInfo& info : flag_table_list)
        if (*info.keyword && !(info.kind & FT_HIDDEN)) ++shown;
    EXPECT_EQ(shown, 32);
    EXPECT_STREQ(flag_table_info("wear")->keyword, "wear");  // not "wear-loc"
    EXPECT_STREQ(flag_table_info("a")->keyword, "apply");
    EXPECT_EQ(flag_table_info("zz"), nullptr);
}

}  // namespace
