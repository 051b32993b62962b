// The clock and calendar of a plane, and the names that the time, weather and
// room displays give them.
#pragma once

#include <array>

struct Plane;

inline constexpr int hours_per_day = 24;
inline constexpr int days_per_month = 35;
inline constexpr int months_per_year = 17;

enum Sky : int { SKY_CLOUDLESS = 0, SKY_CLOUDY = 1, SKY_RAINING = 2, SKY_LIGHTNING = 3 };
enum Sunlight : int { SUN_DARK = 0, SUN_RISE = 1, SUN_LIGHT = 2, SUN_SET = 3 };

extern const std::array<const char*, 7> day_names;
extern const std::array<const char*, months_per_year> month_names;
// The four skies, then the same four in winter.
extern const std::array<const char*, 8> sky_names;
// The room header's label of each sector.
extern const std::array<const char*, 13> sector_labels;

[[nodiscard]] bool is_winter(int month);
// The sky as the weather command names it, winter or not.
[[nodiscard]] const char* sky_name(const Plane& plane);
