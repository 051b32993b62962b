// Mapped values: numbers stored as the words of a table in parentheses,
// "(sentinel scavenger)", or naming their table first, "(<skill> acid blast)".
#pragma once

#include <optional>
#include <string_view>

#include "base/flags.h"

class Reader;
class Writer;

enum class MapKind {
    mask,    // the OR of the words' masks
    value,   // one word, one value
    vector,  // the words' bit numbers in a 64-bit set
    skill,   // the rest of the text is one name, matched by prefix
    race,    // likewise
    liquid,  // one name, matched whole
    event,   // likewise
};

struct MappingTable {
    MapKind kind = MapKind::mask;
    FlagTable words;  // the rows of the three flag kinds
};

// The table a file names: "skill", "race", "liquid", "event", or else the
// first registered flag table whose keyword begins with the name.
[[nodiscard]] std::optional<MappingTable> find_mapping(std::string_view name);

// The names that are not flag words, as the game's tables give them. A number
// is -1 and a name empty when there is none.
[[nodiscard]] int skill_by_name(std::string_view prefix);
[[nodiscard]] std::string_view skill_name(int skill);
[[nodiscard]] int race_by_name(std::string_view prefix);
[[nodiscard]] std::string_view race_name(int race);
[[nodiscard]] int liquid_by_name(std::string_view name);
[[nodiscard]] std::string_view liquid_name(int liquid);
[[nodiscard]] int event_by_name(std::string_view name);
[[nodiscard]] std::string_view event_name(int type);
[[nodiscard]] std::optional<MappingTable> flag_table_by_keyword(std::string_view prefix);
// The body parts of a race (a limbs mask), and special functions by name.
[[nodiscard]] int race_body_parts(int race);
[[nodiscard]] int spec_by_name(std::string_view name);
[[nodiscard]] std::string_view spec_name(int spec);
// True for the affect types whose location holds a skill (delayed and
// continuous effects, permanent spells, fatigues).
[[nodiscard]] bool affect_location_is_skill(int type);

// Skill numbers that name a skill in files; others are written ".".
inline constexpr int highest_stored_skill = 350;

// Reads a value into `value`: a mapped value when the next non-blank character
// is '(', else a number. `table` is the field's own table (none: null). A word
// that names nothing gives `fallback` in a one-value table and leaves a mask
// as it was. A plain number sets only the low word of a vector.
[[nodiscard]] bool read_value(Reader& in, long long& value, const char* table, long long fallback);

// Writes a value by its table's words, "(...)", or "(<table> ...)" when
// `with_table` is set. A one-value table's number without a word is written
// as a plain number, so that it reads back the same.
void write_mapped(Writer& out, long long value, std::string_view table, bool with_table);
