#include "progs/field_setters.h"

#include <algorithm>
#include <cstdint>

#include "base/log.h"
#include "base/text.h"
#include "progs/triggers.h"
#include "world/records/char.h"
#include "world/records/object.h"
#include "world/rules/carrying.h"
#include "world/rules/events.h"
#include "world/rules/finders.h"
#include "world/tables/classes.h"
#include "world/tables/races.h"
#include "world/tables/skills.h"
#include "world/upcalls.h"

namespace {

int sphere_word(std::string_view word) {
    static constexpr std::string_view words[] = {"air", "earth", "fire", "spirit", "water"};
    const std::string trimmed = trim_blanks(word);
    for (int i = 0; i < 5; ++i)
        if (trimmed == words[i]) return i;
    return -1;
}

int clamp64(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX)); }

// A number field of a character: where it lives and who may have it set.
struct CharNumber {
    std::string_view word;
    int Char::*field;
    int PcData::*pc_field;
    int low, high;
    int scale;
};

constexpr CharNumber char_numbers[] = {
    {"gold", &Char::gold, nullptr, 0, INT32_MAX, 1},
    {"hp", &Char::hp, nullptr, INT32_MIN, INT32_MAX, 1},
    {"maxhp", &Char::maxhp, nullptr, 1, INT32_MAX, 1},
    {"move", &Char::move, nullptr, INT32_MIN, INT32_MAX, 1},
    {"maxmove", &Char::maxmove, nullptr, 0, INT32_MAX, 1},
    {"practice", &Char::practice, nullptr, INT32_MIN, INT32_MAX, 1},
    {"str", nullptr, &PcData::strength, INT32_MIN, INT32_MAX, 1},
    {"int", nullptr, &PcData::intelligence, INT32_MIN, INT32_MAX, 1},
    {"wis", nullptr, &PcData::wisdom, INT32_MIN, INT32_MAX, 1},
    {"dex", nullptr, &PcData::dexterity, INT32_MIN, INT32_MAX, 1},
    {"con", nullptr, &PcData::constitution, INT32_MIN, INT32_MAX, 1},
    {"thirst", nullptr, &PcData::thirst, INT32_MIN, INT32_MAX, 10},
    {"full", nullptr, &PcData::full, INT32_MIN, INT32_MAX, 10},
    {"drunk", nullptr, &PcData::drunk, INT32_MIN, INT32_MAX, 10},
};

int class_named(std::string_view word) {
    if (is_number(word)) {
        const int n = atoi_sat(word);
        return n >= 0 && n < class_count ? n : -1;
    }
    for (int i = 0; i < class_count; ++i)
        if (!str_cmp(word, class_table[static_cast<std::size_t>(i)].who_name) ||
            !str_cmp(word, class_table[static_cast<std::size_t>(i)].name))
            return i;
    return -1;
}

}  // namespace

void do_mpmset(Char& mob, std::string_view argument) {
    Args args(argument);
    const std::string who = args.word();
    std::string field = args.word();
    const std::string value = trim_blanks(args.rest());
    Char* victim = who.empty() ? nullptr : get_char_world(mob, who);
    if (!victim) return prog_bug(mob, format("mset: non-existant character %s.", who));
    const bool number = is_number(value);
    const std::int64_t n = number ? atoi_sat(value) : 0;
    for (const CharNumber& row : char_numbers) {
        if (field != row.word) continue;
        if (row.pc_field && !victim->pcdata) return prog_bug(mob, format("mset: unknown field %s.", field));
        if (!number) return prog_bug(mob, format("mset: bad number %s.", value));
        const int stored = clamp64(std::clamp<std::int64_t>(n * row.scale, row.low, row.high));
        if (row.field)
            victim->*row.field = stored;
        else
            victim->pcdata->*row.pc_field = stored;
        return;
    }
    auto sphere_field = [&](std::string_view prefix, std::array<int, sphere_count>& slots) {
        const int sphere = sphere_word(std::string_view(field).substr(prefix.size()));
        if (sphere < 0) return prog_bug(mob, "mset: bad magic sphere.");
        if (!number) return prog_bug(mob, format("mset: bad number %s.", value));
        slots[static_cast<std::size_t>(sphere)] = clamp64(n);
    };
    if (field.starts_with("maxmana")) return sphere_field("maxmana", victim->maxmana);
    if (field.starts_with("mana")) return sphere_field("mana", victim->mana);
    if (field.starts_with("magic") && victim->pcdata) {
        const int sphere = sphere_word(std::string_view(field).substr(5));
        if (sphere < 0) return prog_bug(mob, "mset magic: bad magic sphere.");
        if (!number) return prog_bug(mob, format("mset: bad number %s.", value));
        victim->pcdata->magic[static_cast<std::size_t>(sphere)] = clamp64(n);
        return;
    }
    if (field == "short") {
        victim->short_descr = value;
    } else if (field == "long") {
        victim->long_descr = value + "\n\r";
    } else if (field == "class") {
        const int c = class_named(value);
        if (c < 0) return prog_bug(mob, "mset: invalid class.");
        victim->class_index = c;
    } else if (field == "sex") {
        int sex = number ? static_cast<int>(n) : -1;
        if (value == "male") sex = 1;
        if (value == "female") sex = 2;
        if (value == "neuter" || value == "neutral") sex = 0;
        if (sex < 0 || sex > 2) return prog_bug(mob, "mset: invalid sex.");
        victim->sex = static_cast<Sex>(sex);
    } else if (field == "race") {
        const int race = value.empty() ? -1 : race_lookup(value);
        if (race < 0) return prog_bug(mob, "mset: invalid race.");
        victim->race = race;
    } else if (field == "sublevel") {
        if (!number) return prog_bug(mob, format("mset: bad number %s.", value));
        if (n < 0 || n > victim->level) return prog_bug(mob, "mset: sublevel out of range.");
        victim->sublevel = static_cast<int>(n);
    } else if (field == "align") {
        if (!number) return prog_bug(mob, format("mset: bad number %s.", value));
        if (n >= -1000 && n <= 1000) victim->align = static_cast<int>(n);
    } else if (field == "name" && victim->is_npc()) {
        // A player's name is the name of his file: no program renames one.
        victim->name = value;
    } else if (field == "level" && victim->is_npc()) {
        if (!number) return prog_bug(mob, format("mset: bad number %s.", value));
        victim->level = static_cast<int>(std::clamp<std::int64_t>(n, 0, 1000));
    } else if (field == "spec" && victim->is_npc()) {
        const int spec = spec_lookup(value);
        if (spec <= 0) return prog_bug(mob, "mset spec: invalid spec_fun name");
        victim->spec_fun = spec;
    } else {
        prog_bug(mob, format("mset: unknown field %s.", field));
    }
}

void do_mposet(Char& mob, std::string_view argument) {
    Args args(argument);
    const std::string what = args.word(), field = args.word();
    const std::string value = trim_blanks(args.rest());
    Obj* obj = what.empty() ? nullptr : get_obj_here(mob, what);
    if (!obj) return prog_bug(mob, format("oset: non-existant object %s.", what));
    if (field == "name") return void(obj->name = value);
    if (field == "short") return void(obj->short_descr = value);
    if (field == "long") return void(obj->long_descr = value + "\n\r");
    if (field == "action") return void(obj->action_desc = value + "\n\r");
    if (field == "required") {
        const int sn = value.empty() ? -1 : skill_lookup(value);
        if (sn < 0) return prog_bug(mob, format("oset: bad skill %s.", value));
        obj->required = sn;
        return;
    }
    static constexpr std::string_view known[] = {
        "value0", "v0",   "value1", "v1",     "value2", "v2",    "value3",   "v3",
        "extra",  "wear", "level",  "weight", "cost",   "timer", "imptimer", "condition"};
    if (std::find(std::begin(known), std::end(known), field) == std::end(known))
        return prog_bug(mob, format("oset: unknown field %s.", field));
    if (!is_number(value)) return prog_bug(mob, format("oset: bad number %s.", value));
    const std::int64_t n = atoi_sat(value);
    if (field.size() <= 6 && (field[0] == 'v') && std::isdigit(static_cast<unsigned char>(field.back()))) {
        obj->value[static_cast<std::size_t>(field.back() - '0')] = static_cast<int>(n);
    } else if (field == "extra") {
        obj->extra_flags = Flags<ExtraFlag>::from_bits(static_cast<std::uint32_t>(n));
    } else if (field == "wear") {
        obj->wear_flags = Flags<WearFlag>::from_bits(static_cast<std::uint32_t>(n));
    } else if (field == "level") {
        obj->level = static_cast<int>(n);
    } else if (field == "weight") {
        // The holders' totals follow the change.
        obj_adjust_weight(*obj, static_cast<int>(n) - obj->weight);
    } else if (field == "cost") {
        obj->cost = static_cast<int>(n);
    } else if (field == "timer") {
        set_timer_ticks(*obj, static_cast<int>(n));
    } else if (field == "imptimer") {
        if (Event* event =
                add_event_obj(*obj, evt_imp_grab, clamp64(std::clamp<std::int64_t>(n, 0, 1'000'000) * 120)))
            (void)event;
    } else if (field == "condition") {
        obj->condition = clamp64(n * 10);
    }
}
