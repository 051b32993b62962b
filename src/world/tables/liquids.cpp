/*
 * Keeps the liquids as one constant array and offers three ways in: the whole span, a row by
 * number and a number by name. Both functions fall back to row 0, so a caller is handed a usable
 * liquid whatever it asks for.
 */
#include "world/tables/liquids.h"

#include "base/text.h"

namespace {

// A row's position is its number: blood must stay at index 13 to agree with `liquid_blood`. Add
// new rows just before the empty end row, since one inserted higher renumbers all below it.
constexpr LiquidType liquids[] = {
    {"water", "&wclear", 0, 0, 10},
    {"beer", "&yamber", 3, 2, 5},
    {"wine", "&rrose", 5, 2, 5},
    {"ale", "&ybrown", 2, 2, 5},
    {"mead", "&Kdark", 1, 2, 5},
    {"whisky", "&ygolden", 6, 1, 4},
    {"lemonade", "&Mpink", 0, 1, 8},
    {"firebreather", "&nboiling", 10, 0, 0},
    {"local specialty", "&weverclear", 3, 3, 3},
    {"slime mold juice", "&Ggreen", 0, 4, -8},
    {"milk", "&Wwhite", 0, 3, 6},
    {"tea", "&ytan", 0, 1, 6},
    {"coffee", "&Kblack", -2, 1, 6},
    {"blood", "&rthick red", 0, 2, -1},
    {"salt water", "&v&nclear", 0, 1, -2},
    {"cola", "&Rcherry", 0, 1, 5},
    {"urine", "&Yyellow", 0, 0, -10},
    {"fruit juice", "&w&vcloudy&n", 0, 3, 7},
    {"turpentine", "&nclear", 1, 1, -2},
    {"tabasco sauce", "&rbrown", -7, 0, 0},
    {"absinth", "&ggreen", 10, 0, 0},
    {"brandy", "&ygolden", 5, 1, 4},
    {"schnapps", "&wclear", 6, 1, 4},
    {"orange juice", "&yorange", 0, 2, 8},
    {"sherry", "&rred", 3, 2, 4},
    {"rum", "&yamber", 8, 1, 4},
    {"port", "&rmaroon", 3, 3, 4},
    {"vodka", "&wclear", 7, 1, 4},
    {"white wine", "&wgolden", 5, 2, 5},
    {"root beer", "&ydark brown", 0, 3, 6},
    {"champagne", "&wbubbly", 5, 2, 5},
    {"tequila", "&wclear", 9, 0, 0},
    {},
};
// The extra one is the end row, so a new liquid also needs `liquid_count` raised.
static_assert(std::size(liquids) == liquid_count + 1);

}  // namespace

// The span covers 33 entries, end row included.
const std::span<const LiquidType> liquid_table{liquids};

const LiquidType& liquid_info(int liquid) {
    return liquids[liquid >= 0 && liquid < liquid_count ? liquid : 0];
}

int liquid_lookup(std::string_view name) {
    // Stopping at `liquid_count` keeps the end row's null name out of `str_cmp`.
    for (int liquid = 0; liquid < liquid_count; ++liquid)
        if (!str_cmp(name, liquids[liquid].name)) return liquid;
    // A caller cannot tell this 0 from a real match on "water".
    return 0;
}
