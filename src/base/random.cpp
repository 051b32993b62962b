/*
 * Keeps a ring of 55 words and draws all its numbers from it through number_mm, so results depend
 * on the seed and on the order of calls. init_mm must come first, since a ring of zeros yields
 * only zeros. Rejected draws use up numbers too, so a helper may advance the ring more than once.
 */
#include "base/random.h"

#include <algorithm>

#include "base/arith.h"
#include "base/log.h"

namespace {
constexpr std::uint32_t mask30 = (1u << 30) - 1;
std::uint32_t words[55];
// Both indexes advance together and wrap after 54, which keeps them 31 places apart.
int i1 = 0, i2 = 31;
constexpr int max_dice_rolls = 10000;

// A uniform draw below `span` (>= 2) by rejection, as wide as it needs.
std::uint64_t draw_below(std::uint64_t span) {
    std::uint64_t power = 2;
    int bits = 1;
    while (power < span) power <<= 1, ++bits;
    // For a span of 6, power is 8, so 6 and 7 are drawn again; a remainder would favour the low
    // values.
    for (;;) {
        std::uint64_t value = static_cast<std::uint64_t>(number_mm());
        for (int have = 24; have < bits; have += 24)
            value = (value << 24) | static_cast<std::uint64_t>(number_mm());
        value &= power - 1;
        if (value < span) return value;
    }
}
}  // namespace

void init_mm(std::time_t seed) {
    log_string("Init_mm: initializing random number generator.");
    i1 = 0;
    i2 = 31;
    words[0] = static_cast<std::uint32_t>(seed) & mask30;
    words[1] = 1;
    for (int k = 2; k < 55; ++k) words[k] = (words[k - 1] + words[k - 2]) & mask30;
}

int number_mm() {
    const std::uint32_t r = (words[i1] + words[i2]) & mask30;
    words[i1] = r;
    i1 = i1 == 54 ? 0 : i1 + 1;
    i2 = i2 == 54 ? 0 : i2 + 1;
    return static_cast<int>(r >> 6);
}

long long number_range_wide(long long from, long long to) {
    // An empty or reversed range gives its lower argument without using a draw.
    if (to <= from) return from;
    const std::uint64_t span = static_cast<std::uint64_t>(to) - static_cast<std::uint64_t>(from) + 1;
    const std::uint64_t drawn = static_cast<std::uint64_t>(from) + draw_below(span);
    return static_cast<long long>(drawn);
}

int number_range(int from, int to) { return static_cast<int>(number_range_wide(from, to)); }

int number_percent() {
    int percent;
    while ((percent = number_mm() & 127) > 99) {}
    return percent + 1;
}

int number_door() {
    int door;
    while ((door = number_mm() & 7) > 5) {}
    return door;
}

int number_bits(int width) {
    width = std::clamp(width, 0, 24);
    return number_mm() & ((1 << width) - 1);
}

int number_fuzzy(int number) {
    switch (number_bits(2)) {
        case 0: number = number == INT32_MIN ? number : number - 1; break;
        case 3: number = number == INT32_MAX ? number : number + 1; break;
        default: break;
    }
    return std::max(1, number);
}

int number_fuzzy_percent(int number, int percent) {
    // Widened before multiplying, so the product cannot overflow. For 200 and 10 percent the
    // spread is 20, giving 180 to 220.
    const long long spread = static_cast<long long>(number) * percent / 100;
    return saturate(number_range_wide(number - spread, number + spread));
}

int dice(int count, int size) {
    // Sizes 0 and 1 use no draws, and the roll cap does not apply to them.
    if (size == 0) return 0;
    if (size == 1) return count;
    long long sum = 0;
    for (int roll = 0; roll < std::min(count, max_dice_rolls); ++roll) sum += number_range(1, size);
    return saturate(sum);
}
