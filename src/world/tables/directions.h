// The six directions: their words, their opposites, and what a step costs by
// the sector of the rooms on either side.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

inline constexpr int direction_count = 6;

inline constexpr std::array<const char*, direction_count> dir_name = {"north", "east", "south",
                                                                      "west",  "up",   "down"};
inline constexpr std::array<int, direction_count> rev_dir = {2, 3, 0, 1, 5, 4};

// Movement points by sector number; a step costs the sector left plus the sector entered.
inline constexpr std::array<int, 13> movement_loss = {1, 2, 2, 3, 4, 6, 4, 1, 5, 10, 6, 1, 10};

// The cost of leaving or entering a room of that sector; unknown sectors cost as the last.
[[nodiscard]] constexpr int sector_move_cost(int sector) {
    return movement_loss[sector < 0 ? 0 : sector > 12 ? 12 : sector];
}

// The direction a letter names in either case (n, e, s, w, u, d); -1 for any other.
[[nodiscard]] constexpr int direction_by_letter(char letter) {
    constexpr std::string_view letters = "neswud";
    const char lower = letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
    const std::size_t at = letters.find(lower);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}
