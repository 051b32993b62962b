// The benchmark's world: the shipped world with one more area of generated
// rooms in a long corridor, a wandering mobile reset in every second room,
// and beads to load by the thousand, with a bag to hold them.
#pragma once

#include <string>

inline constexpr int bench_first_vnum = 100'000;
inline constexpr int bench_mobile_vnum = bench_first_vnum;
inline constexpr int bench_object_vnum = bench_first_vnum;
inline constexpr int bench_bag_vnum = bench_first_vnum + 1;

// Copies the shipped world into the folder and adds the generated area of
// `rooms` rooms to its area list.
void write_bench_world(const std::string& folder, int rooms);
