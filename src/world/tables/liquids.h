// The liquids that drink containers and fountains hold: their names, colours
// and what a unit of each does to drunkenness, fullness and thirst.
#pragma once

#include <span>
#include <string_view>

struct LiquidType {
    const char* name = nullptr;
    const char* colour = "";  // a coloured adjective for descriptions
    int proof = 0;            // drunkenness per unit
    int full = 0;             // fullness per unit
    int thirst = 0;           // thirst relief per unit; below 0 makes thirstier
};

// One row per liquid number, then an end row whose name is null.
extern const std::span<const LiquidType> liquid_table;
inline constexpr int liquid_count = 32;
inline constexpr int liquid_blood = 13;  // what vampires live on

// The liquid of that number, water for a number outside the table.
[[nodiscard]] const LiquidType& liquid_info(int liquid);
// The liquid whose name is exactly `name`, ignoring case; water (0) otherwise.
[[nodiscard]] int liquid_lookup(std::string_view name);
