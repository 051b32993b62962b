// Setting single fields of characters and objects: the programs' mset and
// oset, and what they share with the immortals' set commands: value
// expressions, spheres, classes, attributes, multiclassing and clan rank.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "world/tables/classes.h"

struct Char;
struct PcData;

void do_mpmset(Char& mob, std::string_view argument);
void do_mposet(Char& mob, std::string_view argument);

// A typed value: a plain number; a lookup "name(argument)" such as
// slookup(fireball), race(elf), strlen(text), speclookup(name), day(the Sun),
// month(Nature) or a flag table's keyword with words, extra(glow hum); or a
// number with a k, m, b or t suffix ("1.5k"). None when the text is none of
// these or its lookup names nothing.
[[nodiscard]] std::optional<int> parse_lookup_value(std::string_view text);

// The sphere (0..4) that a field word names after its prefix, blanks
// skipped: "manafire" and "mana fire"; -1 for none.
[[nodiscard]] int field_sphere(std::string_view field, std::string_view prefix);

// Among the first `count` classes: the one of that number, or whose label
// or name the text is, ignoring case; -1 for none.
[[nodiscard]] int class_by_word(std::string_view text, int count = class_count);

// A sex by number 0..2 or by word; -1 for none.
[[nodiscard]] int sex_by_word(std::optional<int> value, std::string_view text);

// The five permanent attributes of a player by field word.
struct AttributeField {
    std::string_view word;
    int PcData::*field;
    Attribute attribute;
    std::string_view label;
};
extern const std::array<AttributeField, 5> attribute_fields;
[[nodiscard]] const AttributeField* attribute_field(std::string_view word);

// "all clear", or one of the five base classes and "clear", "aspire" or "adept".
enum class MulticlassChange {
    all_cleared,
    bad_class,
    cleared,
    not_clearable,  // a first or second class
    aspiring,
    cannot_aspire,  // already aspiring to a class
    adept,
    beyond_adept,
    bad_action,
};
MulticlassChange change_multiclass(Char& player, std::string_view text);

// "none" leaves the clan; a clan's name joins it at the lowest full rank.
enum class ClanChange { left, joined, unchanged, no_such_clan };
ClanChange change_clan(Char& player, std::string_view name);

enum class RankChange {
    set,
    left,
    not_in_clan,
    out_of_range,
    unchanged,
    too_many_heroes,
    too_few_members,
    has_leader,
};
RankChange change_clanrank(Char& player, int rank);
