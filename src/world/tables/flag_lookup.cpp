/*
 * Turns words into numbers and numbers into words for the flag tables. The address of a table
 * finds its registry row, whose kind decides whether text is read as one value, an ORed mask or a
 * vector of bit numbers. Each path from text ends in flag_lookup, which compares whole words,
 * while printing walks the same rows in order. The one state consulted outside the tables is
 * booting, which admits words that are not settable.
 */
#include "world/tables/flag_lookup.h"

#include "base/log.h"
#include "base/text.h"

namespace {

constexpr int mask_kind = FT_FLAGS;
constexpr int stat_kind = FT_STAT;
constexpr int vector_kind = FT_VECTOR;
// Combined with a kind by OR; kind_of strips it again, so a hidden mask table (1 | 8 = 9) still
// reads as 1.
constexpr int hidden = FT_HIDDEN;

// Keywords match by prefix and the first row wins: "c" finds class, "wear" finds wear rather than
// wear-loc. Inserting or moving a row can change what a short keyword selects.
constexpr FlagTableInfo registry[] = {
    {"room", room_flags, mask_kind, "Room attributes."},
    {"sector", sector_table, stat_kind, "Sector types, terrain."},
    {"extra", extra_flags, mask_kind, "Object attributes."},
    {"wear", wear_flags, mask_kind, "Possible locations to wear an object."},
    {"wear-loc", wear_loc_table, stat_kind, "Possible locations to wear an object."},
    {"apply", apply_table, stat_kind, "Spell application slot."},
    {"affect", affect_flags, vector_kind, "Special spell effect bits."},
    {"act", act_flags, vector_kind, "Mobile attributes."},
    {"evextra", evextra_flags, mask_kind, "Event extra flags."},
    {"type", item_type_table, stat_kind, "Types of objects."},
    {"materials", materials_table, stat_kind, "Types of item materials."},
    {"exit", exit_flags, mask_kind, "Exit types."},
    {"sex", sex_table, stat_kind, "Sexes."},
    {"limbs", limbs_flags, mask_kind, "Different body parts."},
    {"class", class_name_table, stat_kind, "Classes available."},
    {"mudprogs", mudprogs_table, stat_kind, "Types of MudProgs."},
    {"area", area_flags, mask_kind, "Area attributes."},
    {"dir", dir_table, stat_kind, "Direction names."},
    {"clan", clan_type_table, stat_kind, "Different clan types."},
    {"magic", magic_table, stat_kind, "Magic spheres."},
    {"sacrifice", sacrifice_flags, mask_kind, "Sacrificial events."},
    {"pcact", pcact_flags, vector_kind, "Player attributes."},
    {"channel", channel_flags, mask_kind | hidden, "Talk channel flags."},
    {"weapon", weapon_table, stat_kind, "Type of weapon."},
    {"container", container_flags, mask_kind, "Container status."},
    {"furniture", furniture_flags, mask_kind, "Furniture type."},
    {"mor", mor_flags, mask_kind | hidden, "Mob/Object/Room flags."},
    {"sysinfo", sysinfo_flags, mask_kind | hidden, "System configuration flags."},
    {"apply-name", apply_name_table, stat_kind, "Spell application slot."},
    {"wear-loc-long", wear_loc_long_table, stat_kind, "Possible locations to wear an object (long)."},
    {"raceperm", raceperm_flags, mask_kind, "Permanent racial attributes."},
    {"language", language_table, stat_kind, "All the languages."},
    {"position", position_table, stat_kind | hidden, "Character position."},
    {"liquid", {}, stat_kind, "Types of liquids."},
    {"spec", {}, stat_kind, "Available special programs."},
    {"spells", {}, stat_kind, "Names of current spells."},
    {"", {}, 0, ""},
};

// The rows proper: a table's last row, with its empty name, ends it.
FlagTable rows_of(FlagTable table) {
    // The size test comes first, so an empty table is not read at all.
    std::size_t n = 0;
    while (n < table.size() && *table[n].name) ++n;
    return table.first(n);
}

// Tables are known by the address of their first row, so a copy or a part cut from the middle
// counts as unregistered.
int kind_of(FlagTable table) {
    // Empty tables are skipped because their data pointers could compare equal to that of an empty
    // argument.
    for (const FlagTableInfo& info : registry)
        if (!info.table.empty() && info.table.data() == table.data()) return info.kind & 7;
    // An unregistered table is read as masks; dir_flags and skill_flags rely on this.
    return FT_FLAGS;
}

int stat_value(FlagTable table, std::string_view text) {
    return flag_lookup(one_argument(text).first, table);
}

// Sets the bit of every known word; false when no word was known.
bool vector_value(FlagTable table, std::string_view text, std::uint64_t& bits) {
    bits = 0;
    bool known = false;
    for (Args args{text}; !args.empty();) {
        const int bit = flag_lookup(args.word(), table);
        // The range test keeps the shift below defined, since shifting 64 bits by a negative count
        // or by 64 is not.
        if (bit == NO_FLAG || bit < 0 || bit > 63) continue;
        bits |= std::uint64_t{1} << bit;
        known = true;
    }
    return known;
}

bool mask_value(FlagTable table, std::string_view text, int& mask) {
    mask = 0;
    bool known = false;
    for (Args args{text}; !args.empty();) {
        const int value = flag_lookup(args.word(), table);
        // Unknown words are skipped without spoiling the known ones.
        if (value == NO_FLAG) continue;
        mask |= value;
        known = true;
    }
    return known;
}

}  // namespace

const std::span<const FlagTableInfo> flag_table_list{registry};

int flag_lookup(std::string_view word, FlagTable table) {
    // Outside boot a row that is not settable is passed over, and the search goes on to later rows
    // of the same name.
    for (const FlagEntry& row : rows_of(table))
        if (!str_cmp(word, row.name) && (row.settable || booting)) return row.value;
    return NO_FLAG;
}

bool is_stat(FlagTable table) { return kind_of(table) == FT_STAT; }
bool is_vector(FlagTable table) { return kind_of(table) == FT_VECTOR; }

int flag_value(FlagTable table, std::string_view text) {
    std::uint64_t bits = 0;
    return flag_value(table, text, bits);
}

int flag_value(FlagTable table, std::string_view text, std::uint64_t& bits) {
    switch (kind_of(table)) {
        case FT_STAT: return stat_value(table, text);
        case FT_VECTOR:
            if (!vector_value(table, text, bits)) return NO_FLAG;
            // Bits 32 and up reach the caller only through bits: "taunt" alone returns 0 here.
            return static_cast<int>(bits & 0xffffffffu);
        default: {
            int mask = 0;
            if (!mask_value(table, text, mask)) return NO_FLAG;
            // Going through 32 unsigned bits keeps a mask with bit 31 set from filling the upper
            // half with ones.
            bits = static_cast<std::uint32_t>(mask);
            return mask;
        }
    }
}

std::string flag_string(FlagTable table, long long value) {
    std::string out;
    auto add = [&out](const char* word) {
        if (!out.empty()) out += ' ';
        out += word;
    };
    const int kind = kind_of(table);
    for (const FlagEntry& row : rows_of(table)) {
        if (kind == FT_VECTOR) {
            // The shift binds tighter than the &, so this tests the one bit numbered by the row.
            if (row.value >= 0 && row.value < 64 && (static_cast<unsigned long long>(value) >> row.value & 1))
                add(row.name);
        } else if (kind == FT_STAT) {
            // Stopping at the first match makes 7 print as "armour" and not "armour armor".
            if (row.value == value) {
                add(row.name);
                break;
            }
        } else if (row.value == 0) {
            // A zero row cannot pass the & test below, so it is matched only by a value of zero.
            if (value == 0) {
                add(row.name);
                break;
            }
        } else if (row.value & value) {
            add(row.name);
        }
    }
    return out.empty() ? "none" : out;
}

const FlagTableInfo* flag_table_info(std::string_view table_name) {
    for (const FlagTableInfo& info : registry) {
        // Ends the search at the closing row, before its empty keyword is compared.
        if (!*info.keyword) break;
        if (!str_prefix(table_name, info.keyword)) return &info;
    }
    return nullptr;
}
