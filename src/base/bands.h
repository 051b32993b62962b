// A phrase picked by where a value stands on a scale: rows from the highest
// floor down, the first whose floor the value reaches giving the phrase.
#pragma once

#include <span>

struct Band {
    int floor;
    const char* text;
};

// The last row answers for a value below every floor.
[[nodiscard]] constexpr const char* band_of(std::span<const Band> bands, int value) {
    for (const Band& band : bands)
        if (value >= band.floor) return band.text;
    return bands.back().text;
}
