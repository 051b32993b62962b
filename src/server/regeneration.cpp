/*
 * Works out how much a character recovers of hit points, mana in each sphere and movement, and
 * shifts a player's hunger, thirst and drunkenness. A gain starts from level or stats, is scaled
 * by some of position, hunger, temperature, religion, furniture, race and sickness, and ends in
 * regain, which moves the value toward its maximum. The scaling is integer division done step by
 * step, so the order of the steps affects the rounding.
 */
#include "server/char_update.h"

#include <algorithm>
#include <cstdlib>

#include "base/arith.h"
#include "world/output/send.h"
#include "world/records/clan.h"
#include "world/records/world.h"
#include "world/rules/stats.h"
#include "world/rules/visibility.h"
#include "world/tables/classes.h"
#include "world/tables/races.h"

namespace {

// A value above its maximum (from a spell or potion) sinks back; below, it regains.
void regain(int& value, int maximum, int gain) {
    // The gain must not be zero, as it is a divisor here; the callers pass at least 1. A larger
    // gain makes an excess sink more slowly: at 150 of 100, a gain of 50 takes off 40 and leaves
    // 110, while a gain of 10 would take 200 and stops at 100.
    if (value > maximum)
        value = std::max(maximum, add_sat(value, -2000 / gain));
    else
        value = std::min(maximum, add_sat(value, gain));
}

// The body's distance from its room's temperature, when it is too far to rest well.
long long temperature_gap(const Char& ch) {
    if (!ch.in_room) return 0;
    const long long body = get_body_temperature(ch);
    const long long room = room_temperature(*ch.in_room);
    const long long gap = body > room ? body - room : room - body;
    return gap > 40 ? gap : 0;
}

int temperature_factor(const Char& ch, int amount) {
    const long long gap = temperature_gap(ch);
    // A gap of 140 halves the amount: 50 becomes 5000 / 200 = 25. A gap that counts is above 40,
    // so the divisor is above 100 and a positive amount is never raised.
    return gap ? static_cast<int>(mul_sat(amount, 100) / (gap + 60)) : amount;
}

int religion_bonus(const Char& ch, int amount) {
    if (!ch.pcdata || !ch.pcdata->religion || !ch.in_room || !ch.in_room->area) return amount;
    const Clan* order = ch.in_room->area->order;
    if (!order || order->religion != ch.pcdata->religion) return amount;
    // Amounts under 16 gain nothing, as the sixteenth is rounded down.
    return add_sat(amount, amount / 16);
}

const Obj* furniture(const Char& ch) {
    const Obj* on = ch.on.get();
    return on && on->item_type == ITEM_FURNITURE ? on : nullptr;
}

bool sickly(const Char& ch) { return ch.affected_by.has(AFF_POISON) || ch.affected_by.has(AFF_PLAGUE); }

// Only sleeping and meditating keep the whole amount and add the caller's bonus. Of 40, resting
// leaves 20, sitting 10, and a position not named here, such as standing, 5.
int rest_by_position(const Char& ch, int amount, int sleeping_bonus, int meditating_bonus) {
    switch (ch.position) {
        case POS_SLEEPING: return add_sat(amount, sleeping_bonus);
        case POS_MEDITATING: return add_sat(amount, meditating_bonus);
        case POS_RESTING: return amount / 2;
        case POS_SITTING:
        case POS_SMASHED: return amount / 4;
        default: return amount / 8;
    }
}

// Needs a character with pcdata, which it reads unchecked. Being both hungry and thirsty leaves a
// quarter.
int hunger_and_thirst(const Char& ch, int amount) {
    if (ch.pcdata->full == 0) amount /= 2;
    if (ch.pcdata->thirst == 0) amount /= 2;
    return amount;
}

}  // namespace

void hit_gain(Char& ch) {
    // Bleeding stops the change altogether, even the sinking of an excess; mana and movement are
    // only halved by it.
    if (ch.affected_by.has(AFF_BLEEDING)) return;
    int gain;
    if (ch.is_npc()) {
        gain = saturate(ch.level * 3LL / 2);
    } else {
        gain = compound_scale(30, 8, get_curr_con(ch) - 20LL);
        gain = rest_by_position(ch, gain, ch.maxhp / 80, ch.maxhp / 30);
        gain = hunger_and_thirst(ch, gain);
        gain = religion_bonus(ch, temperature_factor(ch, gain));
    }
    // The furniture's value is a percentage on top of the whole: 25 turns a gain of 40 into 50.
    if (const Obj* on = furniture(ch)) gain = mul_sat(gain, on->value[2] + 100LL) / 100;
    gain = mul_sat(gain, race_info(ch.race).hp_gain + 100) / 100;
    if (sickly(ch)) gain /= 4;
    regain(ch.hp, ch.maxhp, std::max(gain, 1));
}

void mana_gain(Char& ch) {
    // A percentage shared by all spheres, so it is worked out once before the loop.
    int factor = 100;
    if (!ch.is_npc())
        if (const int gap = temperature_gap(ch)) factor = 10000 / (gap + 60);
    if (sickly(ch)) factor /= 4;
    if (ch.affected_by.has(AFF_BLEEDING)) factor /= 2;
    if (const Obj* on = furniture(ch)) factor = mul_sat(factor, on->value[3] + 100LL) / 100;

    for (int sphere = 0; sphere < sphere_count; ++sphere) {
        if (ch.mana[sphere] == ch.maxmana[sphere]) continue;
        int base;
        if (ch.is_npc()) {
            base = ch.level;
        } else {
            // The wide type holds the products before the result is saturated to an int. With
            // magic and intelligence both 20, e is 80; a mana factor of 15 then gives 20 + 60 + 80
            // = 160.
            const __int128 magic = get_magic(ch, sphere);
            const __int128 intelligence = get_curr_int(ch);
            const __int128 e = intelligence * (magic + intelligence) / 10;
            base = saturate_wide(magic + e * 3 / 4 + e * class_info(ch.class_index).mana_factor / 15);
            // Meditating adds a 25th of the maximum and then half as much again: base 100 with a
            // maximum of 500 becomes 120, then 180. The other branch is not reached in this
            // position, so the 0 it passes goes unused.
            if (ch.position == POS_MEDITATING) {
                base = add_sat(base, ch.maxmana[sphere] / 25);
                base = add_sat(base, base / 2);
            } else {
                base = rest_by_position(ch, base, ch.maxmana[sphere] / 40, 0);
            }
            base = religion_bonus(ch, base);
        }
        // Two percentages are multiplied in, hence the division by 10000: factor 100, base 50 and
        // a racial 20 give 60.
        const long long gain =
            static_cast<long long>(factor) * base * (race_info(ch.race).mana_gain[sphere] + 100) / 10000;
        regain(ch.mana[sphere], ch.maxmana[sphere], std::max(saturate(gain), 1));
    }
}

void move_gain(Char& ch) {
    int gain;
    if (ch.is_npc()) {
        gain = ch.level;
    } else {
        // The second term wins up to level 7 (15 against 14); from level 8 twice the level is
        // larger.
        gain = saturate(std::max(ch.level * 2LL, ch.level / 10 + 15LL) + ch.maxmove / 50);
        const int dexterity = get_curr_dex(ch);
        if (ch.position == POS_SLEEPING) gain = add_sat(gain, dexterity * 2LL);
        if (ch.position == POS_RESTING || ch.position == POS_SITTING) gain = add_sat(gain, dexterity);
        gain = hunger_and_thirst(ch, gain);
        gain = religion_bonus(ch, temperature_factor(ch, gain));
        if (const Obj* on = furniture(ch)) gain = mul_sat(gain, on->value[2] + 100LL) / 100;
        gain = mul_sat(gain, race_info(ch.race).move_gain + 100) / 100;
    }
    if (sickly(ch)) gain /= 4;
    if (ch.affected_by.has(AFF_BLEEDING)) gain /= 2;
    regain(ch.move, ch.maxmove, std::max(gain, 1));
}

void gain_condition(Char& ch, int condition, int change) {
    if (change == 0 || ch.is_npc() || !ch.pcdata) return;
    // From level 250 on, hunger and thirst stay as they are, and only drunkenness still changes.
    if (ch.level >= 250 && condition != COND_DRUNK) return;
    const RaceInfo& race = race_info(ch.race);
    int* value = nullptr;
    int maximum = 0;
    switch (condition) {
        case COND_DRUNK: value = &ch.pcdata->drunk, maximum = 1000; break;
        case COND_FULL: value = &ch.pcdata->full, maximum = race.max_full * 10; break;
        case COND_THIRST: value = &ch.pcdata->thirst, maximum = race.max_thirst * 10; break;
        default: return;
    }
    // The old value is needed because sobriety is announced only when it is reached, while hunger
    // and thirst are announced again on every change that ends at zero.
    const int before = *value;
    *value = std::clamp(add_sat(*value, change), 0, std::max(maximum, 0));
    if (*value != 0) return;
    if (condition == COND_FULL) send_to_char("You are hungry.\n\r", ch);
    if (condition == COND_THIRST) send_to_char("You are thirsty.\n\r", ch);
    if (condition == COND_DRUNK && before > 0) send_to_char("You are sober.\n\r", ch);
}
