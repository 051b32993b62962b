// The one random number generator: additive lagged Fibonacci over 55 words.
// Every game roll goes through these helpers; tests seed it to replay a game.
#pragma once

#include <cstdint>
#include <ctime>

void init_mm(std::time_t seed);
[[nodiscard]] int number_mm();  // 24 random bits
[[nodiscard]] int number_range(int from, int to);
[[nodiscard]] long long number_range_wide(long long from, long long to);
[[nodiscard]] int number_percent();
[[nodiscard]] int number_door();
[[nodiscard]] int number_bits(int width);
[[nodiscard]] int number_fuzzy(int number);
[[nodiscard]] int number_fuzzy_percent(int number, int percent);
[[nodiscard]] int dice(int count, int size);  // at most 10000 rolls
