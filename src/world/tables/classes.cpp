/*
 * Holds the fixed numbers of each class in one constexpr array, reached through a span or by
 * index. A class's row position is its class number, so combined_class, the ClassId words and
 * class_builder and class_angel all depend on the row order. Both ways of reading return views of
 * the same static rows, and nothing is copied.
 */
#include "world/tables/classes.h"

#include "world/vnums.h"

namespace {

// The weapons a new character of each base class starts with.
constexpr int mage_staff = 3700;
constexpr int cleric_mace = 3701;
constexpr int thief_dagger = 3702;
constexpr int warrior_sword = 3703;
constexpr int artist_cestus = 3704;

// Shared by all the rows, so changing it moves the first room of every class at once.
constexpr int start = vnum::temple;

// Combined rows stand where combined_class points: parents 1 and 3 give 5 + 5 + 3 - 1 = 12, the
// Paladin row.
constexpr ClassInfo classes[] = {
    {"Mag", "Mage", ATTR_INT, mage_staff, start, 90, 10, 6, 10, 10},
    {"Cle", "Cleric", ATTR_WIS, cleric_mace, start, 90, 15, 8, 13, 8},
    {"Thi", "Thief", ATTR_DEX, thief_dagger, start, 85, 22, 9, 14, 1},
    {"War", "Warrior", ATTR_STR, warrior_sword, start, 85, 30, 12, 18, 0},
    {"Mar", "Martial Artist", ATTR_CON, artist_cestus, start, 85, 26, 10, 16, 5},
    {"Sor", "Sorceror", ATTR_INT, mage_staff, start, 95, 8, 6, 11, 16, {0, 0}},
    {"Wlk", "Warlock", ATTR_INT, mage_staff, start, 92, 12, 7, 12, 14, {0, 1}},
    {"Ill", "Illusionist", ATTR_DEX, thief_dagger, start, 90, 16, 7, 12, 11, {0, 2}},
    {"Ran", "Ranger", ATTR_STR, warrior_sword, start, 88, 22, 9, 15, 9, {0, 3}},
    {"Psi", "Psionicist", ATTR_INT, artist_cestus, start, 90, 18, 8, 13, 12, {0, 4}},
    {"Bis", "Bishop", ATTR_WIS, cleric_mace, start, 95, 13, 8, 14, 15, {1, 1}},
    {"Jes", "Jester", ATTR_DEX, thief_dagger, start, 88, 18, 8, 13, 8, {1, 2}},
    {"Pal", "Paladin", ATTR_STR, warrior_sword, start, 88, 24, 10, 16, 7, {1, 3}},
    {"Mon", "Monk", ATTR_WIS, artist_cestus, start, 90, 20, 9, 15, 10, {1, 4}},
    {"Asn", "Assassin", ATTR_DEX, thief_dagger, start, 92, 26, 9, 15, 2, {2, 2}},
    {"Cru", "Crusader", ATTR_STR, warrior_sword, start, 88, 28, 11, 17, 1, {2, 3}},
    {"Nin", "Ninja", ATTR_DEX, artist_cestus, start, 90, 27, 10, 16, 4, {2, 4}},
    {"Kni", "Knight", ATTR_STR, warrior_sword, start, 92, 34, 13, 20, 0, {3, 3}},
    {"Sam", "Samurai", ATTR_CON, warrior_sword, start, 90, 32, 12, 19, 3, {3, 4}},
    {"Mys", "Mystic", ATTR_CON, artist_cestus, start, 94, 28, 11, 17, 9, {4, 4}},
    {"Bld", "Builder", ATTR_INT, mage_staff, start, 100, 20, 10, 15, 20},
    {"Ang", "Angel", ATTR_WIS, cleric_mace, start, 100, 30, 15, 20, 24},
    {"Dum", "Dummy", ATTR_STR, warrior_sword, start, 75, 15, 8, 12, 0},
};

}  // namespace

// The fixed extent makes a row count other than class_count a compile error.
const std::span<const ClassInfo, class_count> class_table{classes};

const ClassInfo& class_info(int class_index) {
    // CLASS_NONE (-1) therefore reads as the Mage row.
    return classes[class_index >= 0 && class_index < class_count ? class_index : 0];
}
