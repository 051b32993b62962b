/*
 * Works out a character's figures on demand from its record, the race and class tables and its
 * affects. The record is written in two places: get_success may raise a learned percent, and
 * reset_char_stats clears the modifiers. Combat and carrying figures bend an attribute from
 * get_curr_stat through compound_scale; hitroll also draws on get_speed, which asks can_carry_w
 * for the load. Experience rests on a race figure that is computed once and cached.
 */
#include "world/rules/stats.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "base/arith.h"
#include "base/log.h"
#include "base/random.h"
#include "base/text.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/records/char.h"
#include "world/rules/trust.h"
#include "world/tables/races.h"
#include "world/tables/skills.h"

namespace {

constexpr int martial_artist = 4;
constexpr int hero_level = 250;

// Where each attribute lives: by its number, 1 strength .. 5 constitution.
struct AttributeFields {
    // Pointers to members, so one function can read whichever attribute a number selects. Entry 0
    // is null and must not be dereferenced; get_curr_stat clamps to 1..5 for that reason.
    int PcData::*perm;
    int PcData::*mod;
    int StatMods::*race;
};
constexpr AttributeFields attribute_fields[] = {
    {nullptr, nullptr, nullptr},
    {&PcData::strength, &PcData::mod_strength, &StatMods::strength},
    {&PcData::dexterity, &PcData::mod_dexterity, &StatMods::dexterity},
    {&PcData::intelligence, &PcData::mod_intelligence, &StatMods::intelligence},
    {&PcData::wisdom, &PcData::mod_wisdom, &StatMods::wisdom},
    {&PcData::constitution, &PcData::mod_constitution, &StatMods::constitution},
};

// The natural logarithm cut to a whole number: level 100 gives 4, level 250 gives 5. Raising the
// level to 1 keeps zero and below out of the log.
int ln_level(int level) { return static_cast<int>(std::log(std::max(level, 1))); }

int class_of(int class_index) { return std::clamp(class_index, 0, class_count - 1); }

// The lowest slot in the state wins. Test the result for -1 before using it as an index.
int slot_in_state(const Char& ch, int state) {
    if (!is_player(ch)) return -1;
    for (int i = 0; i < base_class_count; ++i)
        if (ch.pcdata->multiclass[i] == state) return i;
    return -1;
}

bool valid_skill(int sn) { return sn >= 0 && sn < MAX_SKILL; }

int skill_level(int sn, int class_index) { return skill_table[sn].skill_level[class_of(class_index)]; }

bool granted_use(const Char& ch) { return is_player(ch) && (ch.pcdata->state_flags & STATE_GRANTED_USE); }

// Affects that hold a skill number in their location, not an apply.
bool is_marker_type(int type) {
    return type == gsn_continuous_effect || type == gsn_racial_fatigue || type == gsn_religious_fatigue ||
           type == gsn_delayed_effect;
}

// An object's skill affects reach the wearer as copies of their own, so only
// the plain modifiers and the enchantments count on the object itself.
bool applied_directly(const Affect& af) {
    // Leaving out the rest keeps a worn object's skill affect from being counted twice, once on
    // the wearer and once here.
    return af.type < 1 || (valid_skill(af.type) && skill_table[af.type].flags.has(SKF_ENCHANT));
}

long long sum_at(const AffectList& affects, int location, bool object_affects) {
    long long sum = 0;
    for (const Affect& af : affects) {
        // A marker's skill number may equal the number of an apply, so it must not be summed.
        if (af.location != location || is_marker_type(af.type)) continue;
        if (object_affects && !applied_directly(af)) continue;
        sum += af.modifier;
    }
    return sum;
}

bool is_martial_artist(const Char& ch) {
    return ch.class_index == martial_artist || get_first_class(ch) == martial_artist ||
           get_second_class(ch) == martial_artist;
}

// Works in thousandths of a point: race_exp_base divides by 1000, so the starting value alone
// gives 1003. Racial skills are added first, so the factors after them scale the skills as well.
float race_exp_base_uncached(int race) {
    const RaceInfo& info = race_info(race);
    float v = 1003270.0f;

    for (Args skills{info.racial_skills}; !skills.empty();) {
        const int sn = skill_lookup(skills.word());
        if (!valid_skill(sn)) continue;
        const auto& levels = skill_table[sn].skill_level;
        // The class that gets the skill earliest sets its price: a lowest level of 10 adds 4000,
        // or 4 points after the division, and the ceiling of 250 adds 100 points.
        v += 400.0f *
             static_cast<float>(std::min(*std::min_element(levels.begin(), levels.end()), hero_level));
    }

    struct Weight {
        RacePerm flag;
        int per_mille;
    };
    constexpr Weight flag_weights[] = {
        {RACE_NO_BREATHING, 1062},  {RACE_INFRAVISION, 1015},    {RACE_DETECT_INVIS, 1025},
        {RACE_DETECT_HIDDEN, 1020}, {RACE_DETECT_ALIGN, 1007},   {RACE_PROTECTION, 1100},
        {RACE_SANCTUARY, 1500},     {RACE_NO_WIELD_WEAPON, 885}, {RACE_MUTE, 700},
        {RACE_NO_SUN, 930},         {RACE_DUAL_WIELD, 1050},     {RACE_DARK_SIGHT, 1042},
        {RACE_NO_POISON, 1060},     {RACE_SWIM, 1030},
    };
    for (const Weight& w : flag_weights)
        if (info.race_flags.has(w.flag)) v = v * static_cast<float>(w.per_mille) / 1000.0f;

    struct PartWeight {
        LimbFlag part;
        int per_mille;
    };
    // A missing part that helps makes a level cheaper; a rare gift makes it dearer.
    constexpr PartWeight part_weights[] = {
        {LIMB_TORSO, 875},     {LIMB_HEAD, 990},       {LIMB_EYES, 800},         {LIMB_NOSE, 995},
        {LIMB_LEFT_EAR, 995},  {LIMB_RIGHT_EAR, 995},  {LIMB_LEFT_ARM, 960},     {LIMB_RIGHT_ARM, 960},
        {LIMB_LEFT_HAND, 910}, {LIMB_RIGHT_HAND, 910}, {LIMB_LEFT_FINGERS, 910}, {LIMB_RIGHT_FINGERS, 910},
        {LIMB_LEFT_LEG, 940},  {LIMB_RIGHT_LEG, 940},  {LIMB_LEFT_FOOT, 960},    {LIMB_RIGHT_FOOT, 970},
        {LIMB_TAIL, 1020},     {LIMB_HORNS, 1025},     {LIMB_WINGS, 1040},       {LIMB_LUNGS, 1050},
        {LIMB_GILLS, 950},
    };
    for (const PartWeight& w : part_weights) {
        const bool has = info.body_parts.has(w.part);
        // Below 1000 the weight applies to a part the race lacks, above 1000 to one it has. A race
        // with lungs and no gills meets both: 1.05 times 0.95, or 0.9975.
        if ((w.per_mille < 1000 && !has) || (w.per_mille > 1000 && has))
            v = v * static_cast<float>(w.per_mille) / 1000.0f;
    }

    // A negative power divides. For an attribute, +2 costs about 9.2 percent and -2 gives back
    // about 5.4, so a penalty does not pay for an equal bonus.
    auto scale = [&v](float base, float power) { v = v * std::pow(base, power); };
    for (int mod : {info.stat_mod.strength, info.stat_mod.intelligence, info.stat_mod.wisdom,
                    info.stat_mod.dexterity, info.stat_mod.constitution})
        scale(mod > 0 ? 1.045f : 1.028f, static_cast<float>(mod));
    scale(1.002f, static_cast<float>(info.size - 30));
    scale(1.01f, static_cast<float>(info.hp_gain));
    for (int gain : info.mana_gain) scale(gain > 0 ? 1.0025f : 1.00125f, static_cast<float>(gain));
    scale(1.003f, static_cast<float>(info.move_gain));
    scale(1.01f, static_cast<float>(info.magic_resistance) / 3.1f);
    scale(1.0162f, static_cast<float>(1000 - info.resilience) / 12.2f);
    return v;
}

}  // namespace

int compound_scale(long long a, long long b, long long c) {
    const double value = static_cast<double>(a) * std::pow((static_cast<double>(b) + 100) / 100.0, c);
    // These tests must precede the cast, because turning a NaN or an out-of-range double into an
    // int is undefined. NaN arises when a is 0 and the power overflows to infinity. With 500, 15
    // and 2 the value is 661.25 and the result 661.
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

int exp_curve_15(long long n) { return compound_scale(15, 10, n - 15); }

// A stored statistic may be any int, and so may the current one: it is cut
// only where an int ends, so every caller reckons what it scales wide.
int get_curr_stat(const Char& ch, Attribute attribute) {
    const AttributeFields& fields = attribute_fields[std::clamp(static_cast<int>(attribute), 1, 5)];
    if (!is_player(ch)) {
        int v = ln_level(ch.level);
        if (ch.class_index >= 0 && class_info(ch.class_index).attr_prime == attribute) v += v / 2;
        return saturate(15LL + race_info(ch.race).stat_mod.*fields.race + v);
    }
    // The cap holds back bonuses and lets penalties through in full. It is 5, or 7 for the class's
    // prime attribute, plus 1 when it is also the prime of the first class: a modifier of 10 then
    // counts as 8.
    int cap = class_info(ch.class_index).attr_prime == attribute ? 7 : 5;
    const int first = get_first_class(ch);
    if (first >= 0 && class_table[first].attr_prime == attribute) ++cap;
    return saturate(static_cast<long long>(ch.pcdata->*fields.perm) + std::min(ch.pcdata->*fields.mod, cap));
}

int get_curr_str(const Char& ch) { return get_curr_stat(ch, ATTR_STR); }
int get_curr_int(const Char& ch) { return get_curr_stat(ch, ATTR_INT); }
int get_curr_wis(const Char& ch) { return get_curr_stat(ch, ATTR_WIS); }
int get_curr_dex(const Char& ch) { return get_curr_stat(ch, ATTR_DEX); }
int get_curr_con(const Char& ch) { return get_curr_stat(ch, ATTR_CON); }

int get_hitroll(const Char& ch) {
    long long h = ch.hitroll;
    // A player of level 30 with strength 15 and speed 0 gains 20 for the level and 5 - 4 for
    // strength, 21 together.
    if (is_player(ch))
        h += ch.level * 2LL / 3 + compound_scale(5, 10, get_curr_str(ch) - 15LL) - 4 + get_speed(ch) / 2;
    if (ch.affected_by.has(AFF_BLEEDING)) h = h * 9 / 10;
    return saturate(h);
}

int get_damroll(const Char& ch) {
    long long d =
        static_cast<long long>(ch.damroll) + std::max(compound_scale(9, 9, get_curr_str(ch) - 15LL) - 8, -1);
    if (ch.is_npc()) d += ch.level / 2;
    if (ch.affected_by.has(AFF_BLEEDING)) d -= 10;
    return saturate(d);
}

int get_speed(const Char& ch) {
    long long s = ch.speed;
    // A sleeper gets neither the base penalty nor the dexterity share. The player's modifier is
    // read raw here, so the cap of get_curr_stat does not limit speed.
    if (ch.position > POS_SLEEPING) {
        s -= 15;
        if (is_player(ch))
            s += static_cast<long long>(ch.pcdata->dexterity) + ch.pcdata->mod_dexterity;
        else
            s += ch.level / 3 + race_info(ch.race).stat_mod.dexterity + 12;
    }
    if (const Char* opponent = ch.fighting) s += static_cast<long long>(ch.level) - opponent->level;
    if (is_player(ch)) {
        s -= ch.pcdata->drunk / 10;
        // The load in thousandths of what can be carried; the limit is raised to 1 to avoid
        // dividing by zero. Up to 600 is free, a full load of 1000 costs 20 speed, and the ceiling
        // of 2500 costs 95.
        const long long load = std::clamp<long long>(
            static_cast<long long>(ch.carry_weight) * 1000 / std::max(can_carry_w(ch), 1), 0, 2500);
        if (load > 600) s -= (load - 600) / 20;
    }
    return saturate(s);
}

int get_ac(const Char& ch) {
    const int a = ch.armour;
    if (!is_player(ch) || ch.position <= POS_SLEEPING || ch.affected_by.has(AFF_HOLD)) return a;
    // Dexterity 4 worsens the armour by 10, and 6 to 10 leave it alone. Above that the curve takes
    // over: at 18 a martial artist gains 30 and another player 13.
    const int dex = get_curr_dex(ch);
    if (dex < 6) return add_sat(a, (6LL - dex) * 5);
    if (dex <= 10) return a;
    if (is_martial_artist(ch)) return add_sat(a, compound_scale(-30, 12, dex - 18));
    return add_sat(a, compound_scale(-30, 10, dex - 20) + 11LL);
}

int get_magic_resistance(const Char& ch) {
    return add_sat(ch.magic_resist, race_info(ch.race).magic_resistance);
}

int get_resilience(const Char& ch) {
    long long r = static_cast<long long>(race_info(ch.race).resilience) + ch.resilience;
    if (is_player(ch)) r -= ch.pcdata->drunk / 10;
    return saturate(r);
}

int get_body_temperature(const Char& ch) {
    return std::clamp(ch.body_temp, -100, 100) + race_info(ch.race).body_temp;
}

int get_size(const Char& ch) { return add_sat(race_info(ch.race).size, ch.size); }

int get_age(const Char& ch) {
    if (!is_player(ch)) return add_sat(ch.level, 15);
    const int base = race_info(ch.race).base_age;
    if (base == 0) return 0;
    // Stored playing time plus the present session, at one year for 119 hours.
    const long long seconds = static_cast<long long>(current_time) + ch.played - ch.logon;
    return saturate(base + seconds / 428400);
}

int get_magic(const Char& ch, int sphere) {
    if (sphere < 0 || sphere >= sphere_count) return 0;
    if (!is_player(ch)) return ln_level(ch.level) + ch.level / 50;
    return add_sat(ch.pcdata->magic[sphere], std::min(ch.pcdata->magic_bonus[sphere], 5));
}

int total_of_five(const std::array<int, 5>& values) {
    long long sum = 0;
    for (int v : values) sum += v;
    return saturate(sum);
}

// The total is already negated, so adding it strips the bonuses: a maxhp of 120 with a worn +20
// gives 100.
int get_perm_max_hit(const Char& ch) { return add_sat(ch.maxhp, affect_location_total(ch, APPLY_HP)); }
int get_perm_max_move(const Char& ch) { return add_sat(ch.maxmove, affect_location_total(ch, APPLY_MOVE)); }

int get_perm_max_mana(const Char& ch, int sphere) {
    if (sphere < 0 || sphere >= sphere_count) {
        bug("Getting max mana %d for %s.", sphere, ch.name);
        return 0;
    }
    // Relies on the mana applies being numbered in a row, in the order of the spheres.
    return add_sat(ch.maxmana[sphere], affect_location_total(ch, APPLY_MANA_AIR + sphere));
}

// A worn object counts with its own affects and with those of its index; one merely carried adds
// nothing.
int affect_location_total(const Char& ch, int location) {
    long long sum = sum_at(ch.affected, location, false);
    for (const Obj& obj : ch.carrying) {
        if (!obj.worn()) continue;
        sum += sum_at(obj.affected, location, true);
        if (obj.obj_index) sum += sum_at(obj.obj_index->affected, location, true);
    }
    return saturate(-sum);
}

int can_carry_n(const Char& ch) {
    if (is_player(ch) && ch.level >= 500) return 1000;
    if (ch.is_npc() && ch.act.has(ACT_PET)) return 0;
    return add_sat(get_curr_dex(ch) / 2 + 32LL, get_curr_str(ch));
}

int can_carry_w(const Char& ch) {
    if (is_player(ch) && ch.level >= 500) return 1000000;
    if (ch.is_npc() && ch.act.has(ACT_PET)) return 0;
    // Strength 20 carries 500 and 24 carries 874; from 25 on the ceiling of 999 holds.
    return std::min(compound_scale(500, 15, get_curr_str(ch) - 20LL), 999);
}

// The affects must be applied again afterwards, or their bonuses stay lost. Current hp, mana and
// move are raised to at least 1, while the maxima and the permanent attributes are left as they
// are.
void reset_char_stats(Char& ch) {
    ch.armour = 100;
    ch.hp = std::max(ch.hp, 1);
    for (int& mana : ch.mana) mana = std::max(mana, 1);
    ch.move = std::max(ch.move, 1);
    ch.hitroll = ch.damroll = ch.magic_resist = ch.resilience = ch.body_temp = ch.speed = 0;
    ch.on = nullptr;
    if (!is_player(ch)) return;
    PcData& pc = *ch.pcdata;
    pc.mod_strength = pc.mod_intelligence = pc.mod_wisdom = pc.mod_dexterity = pc.mod_constitution = 0;
    pc.magic_bonus.fill(0);
}

int get_first_class(const Char& ch) { return slot_in_state(ch, MULTI_FIRST); }
int get_second_class(const Char& ch) { return slot_in_state(ch, MULTI_SECOND); }
int get_aspire_class(const Char& ch) { return slot_in_state(ch, MULTI_ASPIRING); }

int count_adept_classes(const Char& ch) {
    if (!is_player(ch)) return 0;
    return static_cast<int>(
        std::count_if(ch.pcdata->multiclass.begin(), ch.pcdata->multiclass.end(),
                      [](int state) { return state == MULTI_ADEPT || state == MULTI_FIRST; }));
}

bool can_use_skill(const Char& ch, int sn) {
    if (!valid_skill(sn)) return false;
    if (!is_player(ch)) {
        if (ch.class_index < 0) return skill_level(sn, 0) <= SKILL_LEVEL_NEVER;
        return skill_level(sn, ch.class_index) <= ch.level;
    }
    if (get_trust(ch) >= skill_level(sn, ch.class_index) || granted_use(ch)) return true;
    for (int i = 0; i < base_class_count; ++i) {
        const int needed = skill_level(sn, i);
        if (needed > ch.level) continue;
        const int state = ch.pcdata->multiclass[i];
        if (state == MULTI_ASPIRING && ch.sublevel >= needed) return true;
        // At level 250 a quarter of the sublevel opens a base class's skills whatever its state:
        // sublevel 80 reaches skills of level 20.
        if (ch.level == hero_level && ch.sublevel / 4 >= needed) return true;
        // The states are ordered, so this takes in adept, second and first class; the level was
        // checked above.
        if (state >= MULTI_ADEPT) return true;
    }
    return false;
}

int learned_percent(const Char& ch, int sn, int otherwise) {
    if (!is_player(ch) || sn <= 0 || sn >= MAX_SKILL) return otherwise;
    return ch.pcdata->skill[static_cast<std::size_t>(sn)];
}

bool has_skill(const Char& ch, int sn) {
    if (granted_use(ch)) return true;
    // Must come before the array is read, since it turns away numbers outside the skill table.
    if (!can_use_skill(ch, sn)) return false;
    return !is_player(ch) || ch.pcdata->skill[sn] > 0;
}

int get_success(Char& ch, int sn, int percent) {
    if (ch.affected_by.has(AFF_MIND_MIST)) return 0;
    // A mobile rolls against 85, or against its class's adept figure when it has a class and can
    // use the skill. It ignores percent and learns nothing.
    if (!is_player(ch)) {
        int chance = 85;
        if (ch.class_index >= 0) chance = can_use_skill(ch, sn) ? class_info(ch.class_index).skill_adept : 0;
        return number_percent() <= chance ? chance : 0;
    }
    if (granted_use(ch)) return 80;
    if (!valid_skill(sn)) return 0;

    PcData& pc = *ch.pcdata;
    int& learned = pc.skill[sn];
    bool learns = false;
    if (learned >= 25) {
        // One roll in odds teaches. Intelligence 22 with no modifier gives a base of 900, and a
        // rating of 65 adds 90, so one use in 990 does; a higher rating makes learning rarer.
        const long long x = 22LL - pc.intelligence + std::min(pc.mod_intelligence, 7);
        const long long base = compound_scale(900, 7, x);
        const int odds = saturate(base + base * skill_table[sn].rating / 650);
        learns = number_range(1, std::max(odds, 1)) == 1;
    }
    // The roll uses the percent from before the gain: 60 learned at a percent of 50 succeeds on 30
    // or less. A success that also teaches returns the raised value.
    const bool success = static_cast<long long>(learned) * percent / 100 >= number_percent();
    if (learns) {
        send_to_char("&BYou feel a faint tingling sensation.&n\n\r", ch);
        const std::string name(skill_table[sn].name);
        act(success ? "&BYou learned something about $t!"
                    : "&BYou learn from your mistakes and you learn about $t!",
            ch, name, nullptr, TO_CHAR);
        learned = add_sat(learned, 1);
    }
    return success ? learned : 0;
}

int skill_cost(const Char& ch, int sn, int slot) {
    if (!valid_skill(sn) || slot < 0 || slot >= MANA_SLOTS) return 0;
    if ((ch.is_npc() && ch.class_index < 0) || ch.level >= immortal_trust || granted_use(ch)) return 0;
    const int own = skill_level(sn, ch.class_index);
    long long d = 0;
    // Below the own class's level, an aspiring class is measured by sublevel and an adept or
    // higher one by level. The search stops at 4, where the surcharge is gone.
    if (is_player(ch) && ch.level < own) {
        for (int i = 0; i < base_class_count && d < 4; ++i) {
            const int state = ch.pcdata->multiclass[i];
            if (state == MULTI_ASPIRING)
                d = std::max<long long>(d, static_cast<long long>(ch.sublevel) - skill_level(sn, i));
            if (state >= MULTI_ADEPT)
                d = std::max<long long>(d, static_cast<long long>(ch.level) - skill_level(sn, i));
        }
    }
    d = std::max<long long>(d, static_cast<long long>(ch.level) - own);
    const long long base = skill_table[sn].mana[slot];
    // d is how far the character is past the needed level and starts from 0, so the divisor is at
    // least 2. With a base of 10 the cost is 30 at d 0, 20 at 1, 15 at 2, and 10 from 4 on.
    return saturate(std::max(base, base * 6 / (d + 2)));
}

int skill_cost_total(const Char& ch, int sn) {
    long long total = 0;
    for (int slot = 0; slot < MANA_SLOTS; ++slot) total += skill_cost(ch, sn, slot);
    return saturate(total);
}

int race_exp_base(int race) {
    // A base of -1 marks a race not yet computed. The cache is not cleared, so a change to a
    // race's table entry has no effect on its figure once that was asked for.
    static std::array<int, race_count> cache = [] {
        std::array<int, race_count> bases{};
        bases.fill(-1);
        return bases;
    }();
    int& base = cache[std::clamp(race, 0, race_count - 1)];
    if (base < 0) base = static_cast<int>(race_exp_base_uncached(race)) / 1000;
    return base;
}

int exp_per_level(const Char& ch) {
    long long b = race_exp_base(ch.race);
    if (!is_player(ch)) return saturate(b * 100);
    if (ch.class_index == class_builder || ch.class_index == class_angel) return 100000;
    const bool has_second = get_second_class(ch) >= 0;
    // From a race base of 1200, a first class alone makes 1600. With a second class the first adds
    // nothing and the second makes 2000; an adept class multiplies by 5/3 as well.
    for (int state : ch.pcdata->multiclass) {
        if (state == MULTI_ADEPT || state == MULTI_SECOND) b = b * 5 / 3;
        if (state == MULTI_FIRST && !has_second) b = b * 4 / 3;
    }
    // At level 250 a sublevel adds one percent: 50 of them make the cost half as much again.
    if (ch.level == hero_level) b += b * ch.sublevel / 100;
    return saturate(b * 100);
}
