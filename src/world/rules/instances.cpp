/*
 * Builds live mobs and objects from their prototypes and takes characters apart again.
 * create_mobile and create_object copy the prototype, fuzz the level and derive points, cost and
 * item values from it, so the order of the assignments matters. Only then do they enter the result
 * in the world list, raise the prototype's count and start its events. free_char strips the events
 * first, then discards the carried objects and releases the character last.
 */
#include "world/rules/instances.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "base/arith.h"
#include "base/colour.h"
#include "base/log.h"
#include "base/random.h"
#include "world/records/sysinfo.h"
#include "world/records/world.h"
#include "world/rules/events.h"
#include "world/rules/lookups.h"
#include "world/rules/placement.h"
#include "world/rules/stats.h"
#include "world/tables/classes.h"
#include "world/tables/races.h"
#include "world/upcalls.h"

namespace {

// Each entry must be '&', one code letter and then the word, since colour_substitute takes them
// apart by position.
constexpr const char* colour_words[] = {"&wwhite", "&rred",  "&yyellow", "&mmagenta",
                                        "&bblue",  "&ccyan", "&kblack",  "&ggreen"};
constexpr std::size_t max_substituted = 4095;

// From the first percent sign on, "%a" or "%z" in either case.
bool wants_colour(std::string_view text) {
    const auto percent = text.find('%');
    if (percent == std::string_view::npos) return false;
    for (std::size_t i = percent; i + 1 < text.size(); ++i) {
        const char next = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 1])));
        if (text[i] == '%' && (next == 'a' || next == 'z')) return true;
    }
    return false;
}

struct Texts {
    SharedString name, short_descr, long_descr, action_desc;
};

// Names drawn with a random colour when any of them asks for one. Without
// colour the instance shares the prototype's texts, as copies of the same
// strings, rather than taking room of its own for each.
Texts coloured_texts(const SharedString& name, const SharedString& short_descr,
                     const SharedString& long_descr, const SharedString& action_desc) {
    // Only the short and long descriptions decide; a "%a" in the name or action text alone stays
    // as written.
    if (!wants_colour(short_descr) && !wants_colour(long_descr))
        return {name, short_descr, long_descr, action_desc};
    // One roll serves all four texts, so a thing named red is also described as red.
    const int colour = number_range(0, 7);
    return {strip_colour(colour_substitute(name, colour)), colour_substitute(short_descr, colour),
            colour_substitute(long_descr, colour), colour_substitute(action_desc, colour)};
}

[[noreturn]] void fatal(std::string_view message) {
    bug("%s", message);
    std::exit(1);
}

// The curve grows by half about every 43 levels: at level 100 it adds 1.5^2.3 * 40 - 42, about 60,
// to the part from level, strength and speed. The mob's level and speed must be set before the
// call.
int fuzzed_hitroll(const Char& mob) {
    const int level = mob.level;
    long long hitroll = level / 2 + compound_scale(5, 10, get_curr_str(mob) - 15LL) - 4LL;
    hitroll += get_speed(mob) / 2;
    const double curve = std::pow(1.5, level * 0.023) * 40 - 42 + hitroll;
    // Casting a double beyond the range of long long is undefined, so the clamp comes before the
    // cast.
    return saturate(static_cast<long long>(std::clamp(curve, -1e18, 1e18)));
}

// Level 30 rolls 300 to 1125. With no class, a constitution of 15 and a roll of 600, that gives
// 600 + 60 = 660; a race hp_gain of 10 makes it 693, and the bonus above level 10 adds 450 for
// 1143. Movement gets the same figure as hit points.
void roll_points(Char& mob, const Mobile& proto) {
    // Past a hundred thousand levels either way the points are beyond an int
    // already; the bound keeps the products below inside a long long.
    const long long level = std::clamp(mob.level, -100000, 100000);
    long long h = number_range_wide(level * level / 3, level * level * 5 / 4);
    if (proto.class_index < 0) {
        h = get_curr_con(mob) * h / 15 + 2 * level;
        mob.maxmana.fill(20);
    } else {
        const ClassInfo& info = class_info(proto.class_index);
        h = get_curr_con(mob) * h * info.hp_max / 240 + 6 * level;
        const long long mana = (get_curr_int(mob) + 10LL) * info.mana_factor * level / 50 + 20;
        mob.maxmana.fill(saturate(mana));
    }
    const RaceInfo& race = race_info(mob.race);
    h = h * (race.hp_gain / 2 + 100) / 100;
    if (level > 10) h += level * level / 2;
    mob.maxhp = mob.hp = mob.move = mob.maxmove = saturate(h);
    for (int sphere = 0; sphere < sphere_count; ++sphere) {
        mob.maxmana[sphere] =
            saturate(static_cast<long long>(mob.maxmana[sphere]) * (race.mana_gain[sphere] / 2 + 100) / 100);
        mob.mana[sphere] = mob.maxmana[sphere];
    }
}

int fuzz(int value) { return number_fuzzy(value); }

void adjust_values(Obj& obj) {
    auto& v = obj.value;
    switch (obj.item_type) {
        case ITEM_SCROLL:
        case ITEM_EXPLOSIVE: v[0] = fuzz(v[0]); break;
        case ITEM_WAND:
        case ITEM_STAFF:
            v[0] = fuzz(v[0]);
            v[1] = fuzz(v[1]);
            v[2] = v[1];
            break;
        case ITEM_WEAPON:
            // The prototype's two figures are replaced: level 40 gives 11 and 35 before fuzzing,
            // and sharpness would turn 11 into 20.
            v[1] = fuzz(fuzz(obj.level / 4 + 1));
            if (obj.extra_flags.has(EXTRA_SHARP)) v[1] = saturate(v[1] * 2LL - 2);
            v[2] = fuzz(fuzz(saturate(obj.level * 3LL / 4 + 5)));
            break;
        case ITEM_TREASURE:
        case ITEM_MONEY:
            if (v[0] < obj.cost / 2) v[0] = obj.cost;
            break;
        case ITEM_ARMOUR:
            v[0] = fuzz(obj.level / 8 + 1);
            // Two eleven-sided dice less 12 shift the value by -10 to 10, 0 on average; a negative
            // value is left alone.
            if (v[1] >= 0) v[1] = add_sat(v[1], dice(2, 11) - 12);
            break;
        case ITEM_POTION:
        case ITEM_PILL:
        case ITEM_PLANT: v[0] = fuzz(fuzz(v[0])); break;
        case ITEM_BOOK: obj.cost = mul_sat(obj.cost, 100); break;
        case ITEM_GEM: v[1] = fuzz(v[1]); break;
        default: break;
    }
}

int object_cost(const Object& proto, int level) {
    // A cost of 100 becomes 80 to 120. A prototype without a cost is priced by level: about 4 * 20
    // * 20 = 1600 at level 20, each factor fuzzed on its own.
    if (proto.cost != 0) return saturate(number_range_wide(proto.cost * 4LL / 5, proto.cost * 6LL / 5));
    const long long four = number_fuzzy(4);
    const long long a = number_fuzzy(level);
    const long long b = number_fuzzy(level);
    return mul_sat(four * a, b);
}

// A freed character's objects leave with it; the world notices nothing.
void discard(Obj& obj) {
    while (Obj* inside = obj.contains.front()) {
        obj.contains.remove(*inside);
        inside->in_obj = nullptr;
        discard(*inside);
    }
    // An object still in obj_list is marked and queued for the purge instead of freed, so the list
    // keeps no dangling entry; the deleted flag prevents a second queuing.
    if (obj_list.contains(obj)) {
        if (!obj.deleted) {
            strip_all_events(obj.events);
            forget_obj(obj);
            obj.deleted = true;
            await_purge(obj);
            obj_extracted = true;
        }
        return;
    }
    free_obj(&obj);
}

}  // namespace

Obj* get_obj_type(const Object& proto) {
    for (Obj& obj : proto.instances) return &obj;
    return nullptr;
}

const char* get_extra_descr(std::string_view name, const ExDescList& list) {
    for (const ExDesc& ed : list) {
        if (!is_name(name, ed.keyword)) continue;
        // The result points into the entry's own text, so it is good only while that text lives.
        const char* text = ed.description.c_str();
        return *text == '.' ? text + 1 : text;
    }
    return nullptr;
}

std::string colour_substitute(std::string_view text, int colour) {
    // The unsigned remainder keeps any number inside the table: -1 becomes 7.
    const std::string_view entry = colour_words[static_cast<unsigned>(colour) % 8];
    std::string out;
    for (std::size_t i = 0; i < text.size() && out.size() < max_substituted; ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // A percent sign at the very end is dropped. With colour 1, "%z" gives "&r", "%Z" "&R",
        // "%a" "&rred" and "%A" "&Rred".
        if (++i == text.size()) break;
        switch (text[i]) {
            case 'z': out += '&', out += entry[1]; break;
            case 'Z':
                out += '&', out += static_cast<char>(std::toupper(static_cast<unsigned char>(entry[1])));
                break;
            case 'a': out += entry; break;
            case 'A':
                out += '&', out += static_cast<char>(std::toupper(static_cast<unsigned char>(entry[1])));
                out += entry.substr(2);
                break;
            default: out += text[i];
        }
    }
    // The last piece may be a whole colour word and overshoot the limit, so the tail is cut.
    if (out.size() > max_substituted) out.resize(max_substituted);
    return out;
}

Char& create_mobile(Mobile* proto) {
    // fatal ends the whole process, so proto is not null below this line.
    if (!proto) fatal("Create_mobile: NULL pMobIndex.");
    Char& mob = *new_char(false);
    mob.mob_index = proto;
    Texts texts = coloured_texts(proto->name, proto->short_descr, proto->long_descr, SharedString());
    mob.name = std::move(texts.name);
    mob.short_descr = std::move(texts.short_descr);
    mob.long_descr = std::move(texts.long_descr);
    mob.description = proto->description;

    mob.attack_count = -1;
    mob.spec_fun = proto->spec_fun;
    mob.level = number_fuzzy(number_fuzzy(proto->level));
    mob.act = proto->act;
    mob.act.set(ACT_NPC);
    if (proto->area && proto->area->flags.has(AREA_SENTINEL)) mob.act.set(ACT_SENTINEL);
    mob.affected_by = proto->affected_by;
    mob.position = mob.affected_by.has(AFF_SLEEP) ? POS_SLEEPING : POS_STANDING;
    mob.align = proto->align;
    mob.sex = proto->sex;
    mob.race = proto->race;
    mob.parts = proto->parts;
    mob.class_index = proto->class_index;
    if (race_info(mob.race).race_flags.has(RACE_SANCTUARY)) mob.affected_by.set(AFF_SANCTUARY);

    const long long level = mob.level;
    mob.gold = saturate(number_range_wide(level / 10 + 1, level * 3));
    if (mob.act.has(ACT_BANKER)) mob.gold = mul_sat(mob.gold, number_fuzzy(4));
    mob.tnl = mul_sat(exp_per_level(mob), 10);
    mob.speed = number_fuzzy(mob.level / 8 + 1) + number_range(-1, mob.level / 20) +
                number_range(-1, mob.level / 20) - 1;
    // Falls as the level rises: 150 - 450 - 50 = -350 at level 50.
    mob.armour = saturate(150 - 9 * level - level * level / 50);
    mob.hitroll = fuzzed_hitroll(mob);
    roll_points(mob, *proto);

    // The mob joins the list only when its fields are filled, so a walk over char_list meets no
    // half-made one.
    add_to_char_list(mob);
    ++proto->count;
    start_mob_events(mob);
    return mob;
}

Obj& create_object(Object* proto, int level) {
    if (!proto) fatal("Create_object: NULL pObjIndex.");
    Obj& obj = *new_obj();
    obj.obj_index = proto;
    obj.level = number_fuzzy(level == 0 ? proto->level : level);
    Texts texts = coloured_texts(proto->name, proto->short_descr, proto->long_descr, proto->action_desc);
    obj.name = std::move(texts.name);
    obj.short_descr = std::move(texts.short_descr);
    obj.long_descr = std::move(texts.long_descr);
    obj.action_desc = std::move(texts.action_desc);

    obj.item_type = proto->item_type;
    obj.extra_flags = proto->extra_flags;
    obj.wear_flags = proto->wear_flags;
    obj.value = proto->value;
    obj.weight = proto->weight;
    obj.required = proto->required;
    obj.condition = proto->condition;
    // The cost must come before adjust_values, which reads it for treasure and money and
    // multiplies it for books.
    obj.cost = object_cost(*proto, obj.level);
    // A bad type is only logged; the object is made all the same, and adjust_values leaves its
    // values alone.
    if (obj.item_type < ITEM_LIGHT || obj.item_type > ITEM_GEM)
        bug("load_object: vnum %d bad type.", proto->vnum);
    adjust_values(obj);

    obj.unique_key = next_obj_key();
    add_to_obj_list(obj);
    ++proto->count;
    start_obj_events(obj);
    return obj;
}

void free_char(Char* ch) {
    if (!ch) return;
    strip_all_events(ch->events);
    // Each object is unlinked before it is discarded, so the list never holds a freed one and
    // front() moves on.
    while (Obj* obj = ch->carrying.front()) {
        ch->carrying.remove(*obj);
        obj->carried_by = nullptr;
        obj->wear_loc = LOC_NONE;
        discard(*obj);
    }
    release_char(ch);
}
