// The benchmark's world: the shipped world with one more area of generated
// rooms in a long corridor, a wandering mobile reset in every second room.
#pragma once

#include <string>

inline constexpr int bench_first_vnum = 100'000;
inline constexpr int bench_mobile_vnum = bench_first_vnum;

// Copies the shipped world into the folder and adds the generated area of
// `rooms` rooms to its area list.
void write_bench_world(const std::string& folder, int rooms);
