/*
 * Translates between stored numbers and the words of a table, in both directions. Reading goes
 * from read_value through read_mapped, which isolates the text in parentheses and picks the table,
 * to map_text and, for flag tables, map_words; write_mapped does the reverse. The MapKind found by
 * find_mapping decides at each step how words and numbers correspond, so a new kind needs a case
 * on both the reading and the writing side.
 */
#include "world/storage/mapping.h"

#include <string>

#include "base/log.h"
#include "base/text.h"
#include "world/storage/reader.h"
#include "world/storage/writer.h"

namespace {

constexpr std::size_t longest_mapped_text = 4095;

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && is_blank_space(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank_space(text.back())) text.remove_suffix(1);
    return text;
}

// The first row named by the word; words that builders may not set count
// only while the world boots, except in one-value tables, whose every word
// a file may hold (a corpse's item type, a juggled object's location).
const FlagEntry* find_word(const MappingTable& table, std::string_view word) {
    for (const FlagEntry& row : table.words) {
        // A row with an empty name ends the table. A matching row that may not be set does not end
        // the search, so a later row of the same name can still be found.
        if (!*row.name) break;
        if (str_cmp(word, row.name)) continue;
        if (row.settable || booting || table.kind == MapKind::value) return &row;
    }
    return nullptr;
}

// Unknown words are skipped. A value table takes its first known word. Mask and vector words are
// gathered and replace the old value: masks 1 and 4 give 5, vector bits 3 and 35 give 8 + 2^35.
// With no known word a vector becomes 0, while a mask keeps what it had.
void map_words(const MappingTable& table, std::string_view text, long long& value, long long fallback) {
    bool known = false;
    long long result = 0;
    while (!text.empty()) {
        auto [word, rest] = one_argument(text, false);
        text = rest;
        const FlagEntry* row = find_word(table, word);
        if (!row) continue;
        if (table.kind == MapKind::value) {
            value = row->value;
            return;
        }
        known = true;
        if (table.kind == MapKind::vector)
            result |= 1LL << (row->value & 63);
        else
            result |= static_cast<unsigned>(row->value);
    }
    if (table.kind == MapKind::value)
        value = fallback;
    else if (table.kind == MapKind::vector)
        value = result;
    else if (known)
        value = static_cast<int>(static_cast<unsigned>(result));
}

void map_text(const MappingTable& table, std::string_view text, long long& value, long long fallback) {
    int number = -1;
    switch (table.kind) {
        // Skills do not use the fallback: "." gives -1, and so does a name that matches no skill.
        case MapKind::skill: value = text == "." ? -1 : skill_by_name(text); return;
        case MapKind::race: number = race_by_name(text); break;
        case MapKind::liquid: number = liquid_by_name(text); break;
        case MapKind::event: number = event_by_name(text); break;
        default: return map_words(table, text, value, fallback);
    }
    value = number < 0 ? fallback : number;
}

// After the '(': the text up to ')', turned into a number.
bool read_mapped(Reader& in, long long& value, const char* field_table, long long fallback) {
    std::string text;
    for (int c = in.get(); c != ')'; c = in.get()) {
        if (c == end_of_file) {
            bug("fread_mapped_value: EOF encountered on read.");
            return false;
        }
        // Tested before the character is added, so 4095 characters are accepted and one more
        // before the ')' fails the read.
        if (text.size() == longest_mapped_text) {
            bug("fread_mapped_value: text too long.");
            return false;
        }
        text.push_back(static_cast<char>(c));
    }
    std::string_view rest = trimmed(text);
    // Empty parentheses mean 0 and need no table, so this comes before the table is chosen.
    if (rest.empty()) {
        value = 0;
        return true;
    }
    std::string table_name = field_table ? field_table : "";
    // A table named in the text takes precedence over the field's own. What follows is trimmed,
    // because for "(<skill> acid blast)" the whole of "acid blast" is looked up as one name.
    if (rest.front() == '<') {
        auto [name, after] = one_argument(rest, false);
        table_name = name;
        rest = trimmed(after);
    } else if (!field_table) {
        bug("fread_mapped_value: No table specified.");
        return false;
    }
    const auto table = find_mapping(table_name);
    // An unknown table is not a read error: the text up to ')' is already consumed, so reading can
    // go on behind it.
    if (!table) {
        value = fallback;
        return true;
    }
    map_text(*table, rest, value, fallback);
    return true;
}

void write_quoted_name(Writer& out, std::string_view name, bool& first) {
    if (!first) out.text(" ");
    first = false;
    // Blanks separate the words of a list, so a name that holds one is quoted to stay a single
    // word.
    if (name.find(' ') == std::string_view::npos) return out.text(name);
    out.text("\"");
    out.text(name);
    out.text("\"");
}

}  // namespace

std::optional<MappingTable> find_mapping(std::string_view name) {
    // Flag tables are matched by prefix, and an empty prefix would fit the first of them.
    if (name.empty()) return std::nullopt;
    if (!str_cmp(name, "skill")) return MappingTable{MapKind::skill, {}};
    if (!str_cmp(name, "race")) return MappingTable{MapKind::race, {}};
    if (!str_cmp(name, "liquid")) return MappingTable{MapKind::liquid, {}};
    if (!str_cmp(name, "event")) return MappingTable{MapKind::event, {}};
    return flag_table_by_keyword(name);
}

bool read_value(Reader& in, long long& value, const char* table, long long fallback) {
    const int c = in.letter();
    if (c == '(') return read_mapped(in, value, table, fallback);
    // The character may be the first digit or the sign of the number, so it goes back to the
    // reader.
    if (c != end_of_file) in.unget();
    bool error = false;
    const int number = in.number(error);
    if (error) return false;
    const auto mapping = table ? find_mapping(table) : std::nullopt;
    // For a vector holding 0x500000002, a plain 7 gives 0x500000007. The cast to unsigned keeps a
    // negative number from spreading into the high word.
    if (mapping && mapping->kind == MapKind::vector)
        value = (value & ~0xffffffffLL) | static_cast<unsigned>(number);
    else
        value = number;
    return true;
}

void write_mapped(Writer& out, long long value, std::string_view table_name, bool with_table) {
    const auto table = find_mapping(table_name);
    std::string_view name;
    switch (table ? table->kind : MapKind::mask) {
        case MapKind::skill:
            // 0 and 351 are both written ".", which map_text reads as -1.
            name = value <= 0 || value > highest_stored_skill ? "." : skill_name(static_cast<int>(value));
            break;
        case MapKind::race: name = race_name(static_cast<int>(value)); break;
        case MapKind::liquid: name = liquid_name(static_cast<int>(value)); break;
        case MapKind::event: name = event_name(static_cast<int>(value)); break;
        case MapKind::value:
            for (const FlagEntry& row : table->words) {
                if (!*row.name) break;
                if (row.value == value) {
                    name = row.name;
                    break;
                }
            }
            break;
        default: break;
    }
    const bool one_value = table && table->kind != MapKind::mask && table->kind != MapKind::vector;
    // Decided before the "(" goes out, since a plain number must stand without parentheses or
    // table name.
    if (one_value && name.empty()) {
        if (table->kind == MapKind::skill)
            name = ".";
        else
            return out.number(value);
    }
    out.text("(");
    if (with_table) out.printf("<%s> ", table_name);
    if (!table) return out.text("ERROR!!)");
    bool first = true;
    if (one_value && table->kind != MapKind::value) {
        out.text(name);  // the rest of the text is the name, blanks and all
    } else if (one_value) {
        write_quoted_name(out, name, first);
    } else {
        // Mask 5 in a table of 1, 2 and 4 writes the first and third words. A row of value 0
        // shares no bit with any number, so the test for equality is what writes it when the whole
        // value is 0. If no row matches, the result is an empty pair of parentheses, which reads
        // as 0.
        for (const FlagEntry& row : table->words) {
            if (!*row.name) break;
            const bool match = table->kind == MapKind::vector
                                   ? ((static_cast<unsigned long long>(value) >> (row.value & 63)) & 1) != 0
                                   : (static_cast<unsigned>(value) & static_cast<unsigned>(row.value)) != 0 ||
                                         static_cast<unsigned>(row.value) == static_cast<unsigned>(value);
            if (match) write_quoted_name(out, row.name, first);
        }
    }
    out.text(")");
}
