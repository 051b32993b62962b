/*
 * Holds the names shown for days, months, skies and sectors, and picks the text of a plane's sky
 * from its weather and month. The tables are read by position, so reordering entries changes what
 * is displayed.
 */
#include "world/rules/planes.h"

#include "world/records/plane.h"

const std::array<const char*, 7> day_names = {"the Moon", "the Bull",       "Deception", "Thunder",
                                              "Freedom",  "the Great Gods", "the Sun"};

// The array takes its length from months_per_year: raising that constant without adding names
// would compile and leave null pointers at the end.
const std::array<const char*, months_per_year> month_names = {"Winter",
                                                              "the Winter Wolf",
                                                              "the Frost Giant",
                                                              "the Old Forces",
                                                              "the Grand Struggle",
                                                              "the Spring",
                                                              "Nature",
                                                              "Futility",
                                                              "the Dragon",
                                                              "the Sun",
                                                              "the Heat",
                                                              "the Battle",
                                                              "the Dark Shades",
                                                              "the Shadows",
                                                              "the Long Shadows",
                                                              "the Ancient Darkness",
                                                              "the Great Evil"};

const std::array<const char*, 8> sky_names = {"cloudless",
                                              "cloudy",
                                              "rainy",
                                              "lit by flashes of lightning",
                                              "slightly overcast",
                                              "scattered with a few flakes",
                                              "filled with flakes",
                                              "a blizzard of white"};

const std::array<const char*, 13> sector_labels = {
    "&w[inside]",     "&K[&wcity&K]",  "&y[&gfield&y]", "&g[forest]",     "&K[&ghills&K]",
    "&K[mountain]",   "&b[&cwater&b]", "&b[water]",     "&b[underwater]", "&c[air]",
    "&y[&Ydesert&y]", "&w[&Kspace&w]", "&G[&gswamp&G]"};

// Winter runs across the turn of the year. Counted from 0, as the positions in month_names are, it
// covers months 0 to 4 and 15 to 16.
bool is_winter(int month) { return month <= 4 || month >= 15; }

const char* sky_name(const Plane& plane) {
    // A sky outside 0 to 3 is shown as cloudless, which keeps the index within the eight entries.
    // Sky 2 gives "rainy" in month 8, but 2 + 4 = 6, "filled with flakes", in month 16.
    const int sky = plane.sky >= 0 && plane.sky <= 3 ? plane.sky : 0;
    return sky_names[sky + (is_winter(plane.month) ? 4 : 0)];
}
