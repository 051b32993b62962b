/*
 * Spot checks that rows of the flag and name tables agree with the enum constants, alternate
 * spellings and bit masks used beside them.
 */
#include "world/tables/flags.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

TEST(FlagWords, EnumsAndTablesComeFromOneList) {
    // Row 16 holds 0x40000, which is bit 18, so a row's index is not its bit number.
    EXPECT_EQ(room_flags[16].value, 0x40000);
    EXPECT_STREQ(room_flags[16].name, "flooded");
    EXPECT_FALSE(room_flags[16].settable);
    EXPECT_EQ(1 << ROOM_CONE_OF_SILENCE, 0x200);
    EXPECT_EQ(act_flags[1].value, ACT_SENTINEL);
    EXPECT_EQ(ITEM_ARMOR, ITEM_ARMOUR);
    EXPECT_STREQ(area_flags[0].name, "none");
    EXPECT_EQ(area_flags[0].value, 0);
    EXPECT_EQ(std::string_view(position_table[1].name), "mortallly wounded");
    EXPECT_EQ(std::size(class_name_table), 23u + 1);  // with the end row
    Flags<RoomFlag> flags{ROOM_DARK, ROOM_SAFE};
    EXPECT_EQ(flags.mask32(), 0x21);
}

}  // namespace
