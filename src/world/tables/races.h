// The races: their bodies, gifts and limits, and the names they go by.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "base/flags.h"
#include "world/tables/flags.h"

// Five values in the order of the attributes as races list them.
struct StatMods {
    int strength = 0;
    int intelligence = 0;
    int wisdom = 0;
    int dexterity = 0;
    int constitution = 0;
};

// Five values by sphere: air, earth, fire, spirit, water.
using SphereValues = std::array<int, 5>;

// Torso to right foot, lungs, nose and both ears.
inline constexpr Flags<LimbFlag> humanoid_parts = Flags<LimbFlag>::from_bits(0x1D1FFF);

struct RaceInfo {
    const char* name = "";
    const char* who_name = "";  // up to 7 visible characters
    Flags<RacePerm> race_flags{};
    int size = 30;
    StatMods stat_mod{};       // the racial normal of an attribute is 15 plus this
    int hp_gain = 0;           // percent more or less hit points per level and per tick
    SphereValues mana_gain{};  // the same for each sphere's mana
    int move_gain = 0;         // the same for movement; also scales practices
    int max_thirst = 100;      // thirst and fullness never exceed ten times these
    int max_full = 100;
    const char* attack_noun = "punch";
    const char* hated_races = "";  // race names
    int resilience = 1000;         // 1000 is normal
    int magic_resistance = 0;
    int base_age = 17;  // 0 is ageless
    int body_temp = 0;  // an offset from 37
    Flags<LimbFlag> body_parts = humanoid_parts;
    const char* racial_skills = "0";  // quoted skill names, "0" for none
    int languages = 0;                // language bits beyond the common tongue
    int alignment = 0;
};

inline constexpr int race_count = 41;

extern const std::span<const RaceInfo, race_count> race_table;

// The row of a race, the first (human) row for a number outside the table.
[[nodiscard]] const RaceInfo& race_info(int race);
// The first race whose name begins with `name`, ignoring case; -1 for none.
[[nodiscard]] int race_lookup(std::string_view name);
// The race named exactly `name`, ignoring case; -99 for none.
[[nodiscard]] int race_lookup_exact(std::string_view name);
// Whether a new player may choose the race.
[[nodiscard]] bool race_is_choosable(int race);
