// What each wear location asks of an object and of the body that wears it,
// how equipment lists label it, and what wearer and room are told.
#pragma once

#include <array>
#include <string_view>

#include "base/flags.h"
#include "world/tables/flags.h"

// "&b", the label padded with blanks to 30 visible characters, "&n".
class EqLabel {
  public:
    consteval EqLabel(const char* raw) {  // NOLINT: implicit by design, rows read as text
        std::size_t n = 0;
        auto put = [&](char c) { text_[n++] = c; };
        put('&');
        put('b');
        std::size_t visible = 0;
        for (const char* c = raw; *c; ++c, ++visible) put(*c);
        for (; visible < 30; ++visible) put(' ');
        put('&');
        put('n');
        size_ = n;
    }
    [[nodiscard]] constexpr std::string_view text() const { return {text_.data(), size_}; }
    constexpr operator std::string_view() const { return text(); }  // NOLINT

  private:
    std::array<char, 40> text_{};
    std::size_t size_ = 0;
};

struct WearInfo {
    Flags<WearFlag> wear_bit;  // empty where objects are never put by wearing
    Flags<LimbFlag> limbs_needed;
    const char* no_limb_msg = "";
    EqLabel eq_label = "";
    const char* to_char = "";
    const char* to_room = "";
};

inline constexpr int wear_location_count = 32;

// One row per wear location, by its number.
extern const std::array<WearInfo, wear_location_count> wear_info_table;

// The row of a wear location; the inventory row for a number outside the table.
[[nodiscard]] const WearInfo& wear_info(int location);
