/*
 * Turns experience into levels. `gain_exp` lowers `tnl`, the amount still missing, and when that
 * reaches zero or less it raises the level or sublevel and lets `advance_level` roll and apply the
 * gains. `lose_level` makes a fresh roll of the same kind, so it need not take back exactly what a
 * level gave. Below `hero_level` a nonzero sublevel counts the climb through an aspired class,
 * which `complete_aspired_class` ends once it exceeds the level; at `hero_level` the sublevel is
 * what keeps rising.
 */
#include "world/rules/experience.h"

#include <algorithm>
#include <array>
#include <string>

#include "base/arith.h"
#include "base/format.h"
#include "base/random.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/records/char.h"
#include "world/records/sysinfo.h"
#include "world/rules/highest.h"
#include "world/rules/stats.h"
#include "world/rules/trust.h"
#include "world/tables/classes.h"
#include "world/tables/races.h"
#include "world/tables/skills.h"
#include "world/upcalls.h"

namespace {

constexpr int new_hero_level = 50;
constexpr int multiclass_sublevel = 250;

// What one level gives, or takes away again.
struct LevelGains {
    int hit = 0;
    std::array<int, sphere_count> mana{};
    int move = 0;
    int practice = 0;
};

struct ClassGains {
    int hit = 0;
    std::array<int, sphere_count> mana{};
};

// Rolls afresh on each call, from the current stats and the race's bonuses, so two calls for one
// class differ.
ClassGains class_gains(const Char& ch, int class_index) {
    const RaceInfo& race = race_info(ch.race);
    ClassGains gains;
    gains.hit = level_hit_gain(get_curr_con(ch), class_index, race.hp_gain);
    for (int s = 0; s < sphere_count; ++s)
        gains.mana[s] = level_mana_gain(get_curr_int(ch), get_curr_wis(ch), get_magic(ch, s), class_index,
                                        race.mana_gain[s]);
    return gains;
}

// Changes nothing on the character. It reads `sublevel` to decide on halving, so callers set level
// and sublevel first.
LevelGains roll_level_gains(const Char& ch) {
    LevelGains gains;
    const int aspired = get_aspire_class(ch);
    const int first = get_first_class(ch);
    // While a class is aspired to, its rolls alone count; without a first class the character's
    // own class does. The blend below is left for a combined class with nothing aspired.
    if (aspired >= 0 || first < 0) {
        const ClassGains own = class_gains(ch, aspired >= 0 ? aspired : ch.class_index);
        gains.hit = own.hit;
        gains.mana = own.mana;
    } else {
        // A combined class grows mostly as its first class did.
        const ClassGains current = class_gains(ch, ch.class_index);
        // One part current to two parts first: rolls of 9 and 12 give (9 + 24) / 3 = 11. The sum
        // is made in long long so that it cannot overflow before `saturate`.
        const ClassGains original = class_gains(ch, first);
        gains.hit = saturate((current.hit + 2LL * original.hit) / 3);
        for (int s = 0; s < sphere_count; ++s)
            gains.mana[s] = saturate((current.mana[s] + 2LL * original.mana[s]) / 3);
    }

    // Constitution 18 and dexterity 18 give (18 + 36 + 90) / 18 = 8, so a roll from 8 to 16; the
    // minimum of 8 matters for weaker stats.
    const int d = saturate((get_curr_con(ch) + 2LL * get_curr_dex(ch) + 90) / 18);
    gains.move = std::max(number_range(d, 2 * d), 8);

    // A `w` of 100 rolls 91 to 108. A race with `move_gain` 20 then scales that by 110 percent, so
    // 91 becomes 100.
    const int w = compound_scale(100, 8, get_curr_wis(ch) - 15LL);
    gains.practice =
        saturate(static_cast<long long>(number_range(saturate(w * 11LL / 12), saturate(w * 13LL / 12))) *
                 (race_info(ch.race).move_gain / 2 + 100) / 100);

    // The minimum is applied before the halving, so a sublevel can still give nothing: 15 hit
    // points become 7, and 1 becomes 0.
    gains.hit = std::max(gains.hit, 1);
    for (int& mana : gains.mana) mana = std::max(mana, 0);
    if (ch.sublevel != 0) {
        gains.hit /= 2;
        for (int& mana : gains.mana) mana /= 2;
        gains.move /= 2;
        gains.practice /= 2;
    }
    return gains;
}

// Runs for levels gained and lost alike; the flag is a player's, so the `act` bits of an npc are
// left alone.
void clear_bought_pet(Char& ch) {
    if (!ch.is_npc()) ch.act.clear(PLR_BOUGHT_PET);
}

void announce(std::string_view text) { send_on_channel(nullptr, text, CHAN_INFO, "INFO"); }

// Each pair is the gain and the total. The totals are read back from the character, so the gains
// must be applied before this is called.
void show_gains(Char& ch, const LevelGains& gains) {
    std::string text =
        format("&GYou raise a level!!! &mYour gain is: %d/%d hp, %d/%d mv %d/%d prac.\n\r&gMana: ", gains.hit,
               get_perm_max_hit(ch), gains.move, get_perm_max_move(ch), gains.practice, ch.practice);
    for (int s = 0; s < sphere_count; ++s)
        format_to(text, "%s%d/%d %s%s", sphere_colours[s], gains.mana[s], get_perm_max_mana(ch, s),
                  sphere_names[s], s + 1 < sphere_count ? ", " : "&g.&n\n\r");
    send_to_char(text, ch);
}

void show_losses(Char& ch, const LevelGains& losses) {
    std::string text =
        format("Your loss is: %d/%d hp, %d/%d mv %d/%d prac.\n\r", losses.hit, get_perm_max_hit(ch),
               losses.move, get_perm_max_move(ch), losses.practice, ch.practice);
    for (int s = 0; s < sphere_count; ++s)
        format_to(text, "%d/%d %s mana%s", losses.mana[s], get_perm_max_mana(ch, s), sphere_names[s],
                  s + 1 < sphere_count ? ", " : ".\n\r");
    send_to_char(text, ch);
}

// The sublevel has passed the level: the aspired class is reached. True when
// the climb ends there, with no gains for the completing level.
bool complete_aspired_class(Char& ch) {
    ch.sublevel = 0;
    ch.level = add_sat(ch.level, 1);
    const int aspired = get_aspire_class(ch);
    // With no class aspired to, the level rises like an ordinary one: the caller goes on to
    // `advance_level`, which sees sublevel 0 and gives the full gains.
    if (aspired < 0) return false;

    // The first class completed this way merges with the character's own into a combined class.
    // Later ones are only marked adept and leave `class_index` as it is.
    if (get_first_class(ch) < 0) {
        // Marked here as well because `set_multiclass` returns without marking anything when the
        // two classes have no combination.
        ch.pcdata->multiclass[aspired] = MULTI_SECOND;
        set_multiclass(ch, aspired);
        const std::string_view name = class_info(ch.class_index).name;
        act("You are now fully a $t, congratulations!", ch, name, {}, TO_CHAR);
        announce(format("Please congratulate %s on obtaining status as a %s!", ch.name, name));
    } else {
        ch.pcdata->multiclass[aspired] = MULTI_ADEPT;
        const std::string_view name = class_info(aspired).name;
        act("You are now adept at the disciplines of the $t class.", ch, name, {}, TO_CHAR);
        announce(format("%s has just earned status as a level %d %s!", ch.name, ch.level, name));
    }
    return true;
}

// What the next level costs; never nothing, so that every level ends the wait for one.
int level_cost(const Char& ch) { return std::max(exp_per_level(ch), 1); }

}  // namespace

// The mean of two rolls favours the middle of the range. Rolls of 10 and 13 with a bonus of 20
// give 11, then 11 * 110 / 100 = 12.
int level_hit_gain(int constitution, int class_index, int bonus) {
    const ClassInfo& cls = class_info(class_index);
    const int low = compound_scale(cls.hp_min, 5, constitution - 16LL);
    const int high = compound_scale(cls.hp_max, 5, constitution - 15LL);
    const long long first = number_range(low, high);
    const long long second = number_range(low, high);
    return saturate((first + second) / 2 * (bonus / 2 + 100) / 100);
}

// The main part multiplies a roll below `e` and one above it by the class factor: 93 and 140 with
// `g` 10 and no bonus give 233 * 10 * 100 / 25000 = 9. The last term adds nothing while `sphere`
// is under 5. No minimum is set here; `roll_level_gains` raises negative results to 0.
int level_mana_gain(int intelligence, int wisdom, int sphere, int class_index, int bonus) {
    const int e = compound_scale(112, 2, (3LL * intelligence + wisdom - 60) / 2);
    const long long a = number_range(saturate(e * 2LL / 3), e);
    const long long b = number_range(e, saturate(static_cast<long long>(e) * 3 / 2));
    const long long g = number_fuzzy(class_info(class_index).mana_factor + 10) - 10;
    return saturate((a + b) * g * (bonus / 2 + 100) / 25000 + number_range(0, number_range(0, sphere)) / 5);
}

// Applies the gains but not the level itself, which the caller has raised already. It also refills
// hit points, mana and movement. With `hide` the gains still count, while messages, statistics and
// the top ten are skipped.
void advance_level(Char& ch, bool hide) {
    const LevelGains gains = roll_level_gains(ch);

    ch.maxhp = add_sat(ch.maxhp, gains.hit);
    ch.hp = ch.maxhp;
    for (int s = 0; s < sphere_count; ++s) {
        ch.maxmana[s] = add_sat(ch.maxmana[s], gains.mana[s]);
        ch.mana[s] = ch.maxmana[s];
    }
    ch.maxmove = add_sat(ch.maxmove, gains.move);
    ch.move = ch.maxmove;
    ch.practice = add_sat(ch.practice, gains.practice);
    clear_bought_pet(ch);
    if (hide) return;

    ++sysinfo.levels_gained;
    show_gains(ch, gains);
    const std::string notice = ch.sublevel != 0
                                   ? format("%s has gained in power to sublevel %d!", ch.name, ch.sublevel)
                                   : format("%s is now level %d!", ch.name, ch.level);
    wiznet_send(&ch, CHAN_LEVELS, get_trust(ch), notice);
    announce(notice);
    update_top_ten(ch);
}

void lose_level(Char& ch) {
    if (ch.level <= 1) return;
    // Rolled before `level` drops, so the loss is worked out for the level being left. A character
    // inside a sublevel loses half a roll.
    const LevelGains losses = roll_level_gains(ch);

    // A freshly rolled loss may exceed what the level gave; the maxima stay usable.
    ch.maxhp = std::max(add_sat(ch.maxhp, -static_cast<long long>(losses.hit)), 1);
    ch.hp = ch.maxhp;
    for (int s = 0; s < sphere_count; ++s) {
        ch.maxmana[s] = std::max(add_sat(ch.maxmana[s], -static_cast<long long>(losses.mana[s])), 0);
        ch.mana[s] = ch.maxmana[s];
    }
    ch.maxmove = std::max(add_sat(ch.maxmove, -static_cast<long long>(losses.move)), 1);
    ch.move = ch.maxmove;
    ch.practice = add_sat(ch.practice, -static_cast<long long>(losses.practice));
    clear_bought_pet(ch);
    --ch.level;

    show_losses(ch, losses);
    wiznet_send(&ch, CHAN_LEVELS, get_trust(ch), format("%s has lost a level.", ch.name));
}

void gain_exp(Char& ch, int amount) {
    if (ch.is_npc() || !ch.pcdata || ch.level > hero_level) return;

    // Caps one award at the cost of two levels. A negative amount passes unchanged and raises
    // `tnl`, which is how experience is lost.
    amount = std::min(amount, mul_sat(exp_per_level(ch), 2));
    ch.tnl = add_sat(ch.tnl, -static_cast<long long>(amount));

    while (ch.level < hero_level && ch.tnl <= 0) {
        // The surplus carries over: `tnl` 300 less 500 is -200, and a cost of 1000 leaves 800 to
        // go. As the cost is at least 1, `tnl` rises on each pass and the loop can end.
        ch.tnl = add_sat(ch.tnl, level_cost(ch));
        if (ch.sublevel == 0) {
            ++ch.level;
            if (ch.level == new_hero_level) do_help(ch, "new hero");
            advance_level(ch, false);
        } else if (++ch.sublevel <= ch.level) {
            advance_level(ch, false);
        } else if (complete_aspired_class(ch)) {
            // Completing the class ends the call, so a `tnl` still at or below zero waits for the
            // next award.
            return;
        } else {
            advance_level(ch, false);
        }
    }

    while (ch.level == hero_level && ch.tnl <= 0) {
        ch.tnl = add_sat(ch.tnl, level_cost(ch));
        // At `max_sublevel` the number stops, yet each further payment still brings gains.
        if (ch.sublevel < max_sublevel) ++ch.sublevel;
        if (ch.sublevel == multiclass_sublevel)
            for (int c = 0; c < 4; ++c) ch.pcdata->multiclass[c] = MULTI_ASPIRING;
        // When the surplus pays for another sublevel at once, this one is hidden, so that a single
        // award reports only the last.
        advance_level(ch, ch.tnl <= 0);
    }
}

void set_multiclass(Char& ch, int class_index) {
    if (!ch.pcdata) return;
    const int combined = combined_class(ch.class_index, class_index);
    // A pair without a combined class changes nothing, neither the marks nor the class.
    if (combined < 0) return;
    ch.pcdata->multiclass[class_index] = MULTI_SECOND;
    // Uses the old `class_index`, so it has to run before the next line replaces it.
    ch.pcdata->multiclass[ch.class_index] = MULTI_FIRST;
    ch.class_index = combined;
}
