// The classes: five that new players choose, the fifteen that two of them
// make together, and three of the staff's own.
#pragma once

#include <array>
#include <span>
#include <utility>

// Attribute numbers, as a class names its prime one.
enum Attribute : int { ATTR_STR = 1, ATTR_DEX = 2, ATTR_INT = 3, ATTR_WIS = 4, ATTR_CON = 5 };

struct ClassInfo {
    const char* who_name = "";  // three letters; also the name of the class's pose file
    const char* name = "";
    Attribute attr_prime = ATTR_STR;
    int weapon_vnum = 0;  // a new character's weapon
    int start_room = 0;   // a new character's first room
    int skill_adept = 0;  // the most that practice teaches; an NPC's skill chance
    int hit_factor = 0;   // aim with thrown objects and blows
    int hp_min = 0;       // hit points per level
    int hp_max = 0;
    int mana_factor = 0;  // sphere points at creation and the cost of training spheres; 0 casts nothing
    std::array<int, 2> parents = {-1, -1};  // the two base classes of a combined class
};

inline constexpr int class_count = 23;
inline constexpr int base_class_count = 5;  // the classes offered at creation
inline constexpr int class_builder = 20;
inline constexpr int class_angel = 21;

extern const std::span<const ClassInfo, class_count> class_table;

// The row of a class, the first row for a number outside the table.
[[nodiscard]] const ClassInfo& class_info(int class_index);
// The combined class of two base classes (in either order); -1 unless both are base classes.
[[nodiscard]] constexpr int combined_class(int a, int b) {
    if (a < 0 || b < 0 || a >= base_class_count || b >= base_class_count) return -1;
    if (a > b) std::swap(a, b);
    return 5 + 5 * a + b - a * (a + 1) / 2;
}
