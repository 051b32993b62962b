// Turning the words that builders type and files store into flag values and
// back, through the word tables of flags.h and the registry that names them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/flags.h"
#include "world/tables/flags.h"

// What the lookups give when no word names a row.
inline constexpr int NO_FLAG = -99;

// How a table's values are read: the low three bits are the kind proper;
// FT_HIDDEN keeps the table out of the editors' list.
enum FlagKind : int { FT_FLAGS = 1, FT_STAT = 2, FT_VECTOR = 3, FT_HIDDEN = 8 };

struct FlagTableInfo {
    const char* keyword = "";
    FlagTable table;  // empty for the keywords that have lookups of their own
    int kind = 0;
    const char* help = "";
};

// Every named table, in the order that decides prefix matches of keywords;
// the last row has an empty keyword.
extern const std::span<const FlagTableInfo> flag_table_list;

// The value of the first row naming `word` whole, ignoring case, that is
// settable or read while booting; NO_FLAG when there is none.
[[nodiscard]] int flag_lookup(std::string_view word, FlagTable table);

[[nodiscard]] bool is_stat(FlagTable table);
[[nodiscard]] bool is_vector(FlagTable table);

// The value of the words of `text` by the table's kind: a single value takes
// the first word only; a mask ORs the known words; a bit-number table gives
// the low word of the vector. NO_FLAG when no word is known.
[[nodiscard]] int flag_value(FlagTable table, std::string_view text);
// The same, also storing the set: a bit-number table clears `bits` and sets
// the known bits; a mask table stores the mask when a word was known and
// otherwise leaves `bits` alone; a single-value table stores nothing.
int flag_value(FlagTable table, std::string_view text, std::uint64_t& bits);
template <typename E>
int flag_value(FlagTable table, std::string_view text, Flags<E>& flags) {
    std::uint64_t bits = flags.bits();
    const int result = flag_value(table, text, bits);
    flags = Flags<E>::from_bits(bits);
    return result;
}

// The words for a value, separated by blanks; "none" when no row matches.
// A single value prints its first row; a bit-number table reads `value` as a
// 64-bit vector; any other table as a mask.
[[nodiscard]] std::string flag_string(FlagTable table, long long value);
template <typename E>
[[nodiscard]] std::string flag_string(FlagTable table, Flags<E> flags) {
    return flag_string(table, static_cast<long long>(flags.bits()));
}

// The first registry row whose keyword begins with `table_name`, ignoring case.
[[nodiscard]] const FlagTableInfo* flag_table_info(std::string_view table_name);
