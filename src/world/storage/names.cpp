// The names that stored values are written with, from the game's tables.
#include "base/text.h"
#include "world/records/event.h"
#include "world/rules/events.h"
#include "world/rules/lookups.h"
#include "world/storage/mapping.h"
#include "world/tables/flag_lookup.h"
#include "world/tables/liquids.h"
#include "world/tables/races.h"
#include "world/tables/skills.h"
#include "world/upcalls.h"

namespace {

// Only the low three bits of the kind are looked at, so higher bits change nothing here. What is
// neither a stat nor a vector is treated as a mask.
MapKind kind_of(int kind) {
    switch (kind & 7) {
        case FT_STAT: return MapKind::value;
        case FT_VECTOR: return MapKind::vector;
        default: return MapKind::mask;
    }
}

}  // namespace

// The first row whose keyword begins with the prefix wins, so the order of the table decides
// between keywords that begin alike.
std::optional<MappingTable> flag_table_by_keyword(std::string_view prefix) {
    for (const FlagTableInfo& row : flag_table_list) {
        if (!*row.keyword) break;
        if (str_prefix(prefix, row.keyword)) continue;
        // A matching row without a table ends the search; later rows that would also match are not
        // tried.
        if (row.table.empty()) return std::nullopt;
        return MappingTable{kind_of(row.kind), row.table};
    }
    return std::nullopt;
}

int skill_by_name(std::string_view prefix) { return skill_lookup(prefix); }

std::string_view skill_name(int skill) {
    return skill >= 0 && skill < MAX_SKILL ? skill_table[static_cast<std::size_t>(skill)].name
                                           : std::string_view();
}

int race_by_name(std::string_view prefix) { return race_lookup(prefix); }

std::string_view race_name(int race) {
    return race >= 0 && race < race_count ? race_table[static_cast<std::size_t>(race)].name
                                          : std::string_view();
}

int liquid_by_name(std::string_view name) {
    // A row without a name ends the search even before liquid_count. Whole names are compared, so
    // a mere beginning finds nothing.
    for (int i = 0; i < liquid_count && liquid_table[static_cast<std::size_t>(i)].name; ++i)
        if (!str_cmp(name, liquid_table[static_cast<std::size_t>(i)].name)) return i;
    return -1;
}

std::string_view liquid_name(int liquid) {
    if (liquid < 0 || liquid >= liquid_count) return {};
    const char* name = liquid_table[static_cast<std::size_t>(liquid)].name;
    // A row inside the range may still have a null name, and a string_view must not be built from
    // a null pointer.
    return name ? name : std::string_view();
}

int event_by_name(std::string_view name) { return event_lookup(name); }

std::string_view event_name(int type) {
    return type >= 0 && type < event_type_count ? event_type_name(type) : std::string_view();
}

// The low 32 bits are kept as a signed number: a set with all of them on comes back as -1, and
// casting to std::uint32_t restores the bits.
int race_body_parts(int race) { return static_cast<int>(race_info(race).body_parts.bits() & 0xffffffffu); }

bool affect_location_is_skill(int type) {
    // Without this test type 0 would match any of these numbers that is itself 0.
    return type > 0 &&
           (type == gsn_continuous_effect || type == gsn_delayed_effect || type == gsn_permanent_spell ||
            type == gsn_racial_fatigue || type == gsn_religious_fatigue);
}

int spec_by_name(std::string_view name) { return spec_lookup(name); }
