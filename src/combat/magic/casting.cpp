// Casting: the cast command and its core, the spoken words, the resisting and
// dispel rolls, gem and generic-mana payments, quicken, surge and racial skills.
#include "combat/magic/casting.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "base/arith.h"
#include "base/format.h"
#include "base/log.h"
#include "base/random.h"
#include "base/text.h"
#include "combat/fight/rounds.h"
#include "combat/skills/combat_skills.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/records/char.h"
#include "world/records/object.h"
#include "world/records/room.h"
#include "world/rules/affects.h"
#include "world/rules/equipment.h"
#include "world/rules/finders.h"
#include "world/rules/placement.h"
#include "world/rules/speech.h"
#include "world/rules/stats.h"
#include "world/rules/trust.h"
#include "world/tables/races.h"
#include "world/tables/skills.h"
#include "world/upcalls.h"

// The free text after the spell's name, for spells that need more than a target word. It is shared
// state that holds while a cast runs: the text commands fill it and it is empty again when they
// return.
std::string target_name;

namespace {

// Bits of a player's state_flags, switched by toggle_state and read by do_cast when it works out
// price and waiting time.
constexpr int STATE_SURGE = 0x1;
constexpr int STATE_QUICKEN = 0x2;
constexpr int SPHERES = 5;
// In a cost array the five spheres come first; slot 5 is mana that may come from whichever pools
// have some.
constexpr int GENERIC = 5;

struct Syllable {
    std::string_view old_text;
    std::string_view new_text;
};

// The first row whose old text begins the rest of the name wins, so longer pieces must stand
// before the single letters. With "r" ahead of "re", the second could not match.
constexpr Syllable syllable_table[] = {
    {" ", " "},      {"ar", "abra"},  {"au", "kada"},   {"bless", "fido"}, {"blind", "nose"},
    {"bur", "mosa"}, {"cu", "judi"},  {"de", "oculo"},  {"en", "unso"},    {"light", "dies"},
    {"lo", "hi"},    {"mor", "zak"},  {"move", "sido"}, {"ness", "lacri"}, {"ning", "illa"},
    {"per", "duda"}, {"ra", "gru"},   {"re", "candus"}, {"son", "sabru"},  {"tect", "infra"},
    {"tri", "cula"}, {"ven", "nofo"}, {"ea", "juma"},   {"th", "ich"},     {"a", "a"},
    {"b", "b"},      {"c", "q"},      {"d", "e"},       {"e", "z"},        {"f", "y"},
    {"g", "o"},      {"h", "p"},      {"i", "u"},       {"j", "y"},        {"k", "t"},
    {"l", "r"},      {"m", "w"},      {"n", "i"},       {"o", "a"},        {"p", "s"},
    {"q", "d"},      {"r", "f"},      {"s", "g"},       {"t", "h"},        {"u", "j"},
    {"v", "z"},      {"w", "x"},      {"x", "n"},       {"y", "l"},        {"z", "k"},
};

// Empties the cast's free text however the command ends.
struct ClearTargetName {
    ClearTargetName() = default;
    // A copy would clear the text at the end of its own scope, possibly in the middle of a cast.
    ClearTargetName(const ClearTargetName&) = delete;
    ClearTargetName& operator=(const ClearTargetName&) = delete;
    ~ClearTargetName() { target_name.clear(); }
};

// Row 0 and numbers outside the table are no spells, and neither is a row without a spell
// function.
bool castable(int sn) { return sn > 0 && sn < MAX_SKILL && skill_table[sn].spell_fun != nullptr; }

// Characters that are not players read as 0, so surge, quicken and granted use are off for them.
int state_of(const Char& ch) { return is_player(ch) ? ch.pcdata->state_flags : 0; }

// The held gem of a sphere in one hand, if any.
Obj* held_gem(const Char& ch, int location, int sphere) {
    Obj* gem = get_eq_char(ch, location);
    // value[0] is the gem's sphere and value[2] the mana left in it. Pricing and draining both go
    // through this test, so they agree on which gems count.
    if (!gem || gem->deleted || gem->item_type != ITEM_GEM || gem->value[0] != sphere) return nullptr;
    return gem;
}

// One worn object with EXTRA_NO_CAST is enough; objects carried but not worn do not matter.
bool wears_no_cast_armour(const Char& ch) {
    for (const Obj& obj : ch.carrying)
        if (!obj.deleted && obj.worn() && obj.extra_flags.has(EXTRA_NO_CAST)) return true;
    return false;
}

bool can_voice_spell(Char& ch) {
    if (is_mute(ch)) {
        send_to_char("Your lips move but no sound comes out.\n\r", ch);
        return false;
    }
    if (ch.in_room && is_silenced_room(*ch.in_room)) {
        send_to_char("A heavy silence fills the room as you open your mouth.\n\r", ch);
        return false;
    }
    return true;
}

// The target of a row's kind; false when the cast ends here.
bool find_target(Char& ch, int sn, std::string_view word, SpellTarget& target, Char*& victim) {
    // victim is set for the offensive and defensive kinds. Where it stays null, do_cast neither
    // runs a mobile's trigger nor provokes an attack.
    const int kind = skill_table[sn].target;
    switch (kind) {
        case TARGET_IGNORE: return true;
        case TARGET_OFFENSIVE:
            victim = get_combat_victim(ch, word, "Cast the spell on");
            if (!victim) return false;
            target = victim;
            return true;
        case TARGET_SELF:
            // Mortals may give no word or their own name. Immortals fall through to the defensive
            // kind and can aim the spell at someone else.
            if (get_trust(ch) < immortal_trust) {
                if (!word.empty() && !char_match_name(ch, word)) {
                    send_to_char("The focus of this spell is directed inwards.\n\r", ch);
                    return false;
                }
                target = &ch;
                return true;
            }
            [[fallthrough]];
        case TARGET_DEFENSIVE:
            victim = word.empty() ? &ch : get_char_room(ch, word);
            if (!victim) {
                send_to_char("They aren't here.\n\r", ch);
                return false;
            }
            target = victim;
            return true;
        case TARGET_OBJECT: {
            if (word.empty()) {
                send_to_char("What should the spell be cast upon?\n\r", ch);
                return false;
            }
            Obj* obj = get_obj_carry(ch, word);
            if (!obj) {
                send_to_char("You are not carrying that.\n\r", ch);
                return false;
            }
            target = obj;
            return true;
        }
        default: bug("Do_cast: bad target for sn %d.", sn); return false;
    }
}

// Prices the spheres against the pools and held gems and bridges one short
// sphere by channelling. False, with the reason told, when it cannot be paid.
bool price_spheres(Char& ch, std::array<int, 6>& cost, bool& gems_used) {
    // The six costs together must fit the pools together, and held gems do not count here. A gem
    // helps out a short sphere, not a lack of mana as a whole.
    const long long spare = static_cast<long long>(total_of_five(ch.mana)) - cost[0] - cost[1] - cost[2] -
                            cost[3] - cost[4] - cost[GENERIC];
    if (spare < 0) {
        send_to_char("You have insufficient mana.\n\r", ch);
        return false;
    }
    std::array<long long, SPHERES> remaining{};
    int short_sphere = -1;
    for (int s = 0; s < SPHERES; ++s) {
        remaining[s] = static_cast<long long>(ch.mana[s]) - cost[s];
        // The left hand is tried first and the right while the sphere is still short. Pool 4, cost
        // 10 and a gem of 20 leave 14.
        for (int location : {static_cast<int>(LOC_LHOLD), static_cast<int>(LOC_RHOLD)}) {
            if (remaining[s] >= 0) break;
            if (Obj* gem = held_gem(ch, location, s)) {
                remaining[s] += gem->value[2];
                gems_used = true;
            }
        }
        if (remaining[s] >= 0) continue;
        // Channelling takes a player with the skill and bridges one sphere, so a second short
        // sphere ends the cast.
        if (!is_player(ch) || gsn_channel <= 0 || ch.pcdata->skill[gsn_channel] == 0) {
            ch_printf(ch, "You don't have enough %s mana.\n\r", sphere_names[s]);
            return false;
        }
        if (short_sphere >= 0) {
            ch_printf(ch, "You don't have enough %s or %s mana.\n\r", sphere_names[short_sphere],
                      sphere_names[s]);
            return false;
        }
        short_sphere = s;
    }
    if (short_sphere < 0) return true;

    const long long deficit = remaining[short_sphere];
    // Five points for each point of magic in the short sphere: a deficit of -8 needs a magic of at
    // least 2.
    const int can_channel = get_magic(ch, short_sphere) * 5;
    if (can_channel + deficit < 0) {
        ch_printf(ch, "You can only channel %d %s mana.\n\r", can_channel, sphere_names[short_sphere]);
        return false;
    }
    // Two points are paid elsewhere for each one missing here, so the whole cast gets dearer by
    // the size of the deficit, and spare must cover that.
    if (spare + deficit < 0) {
        send_to_char("You have insufficient mana to channel.\n\r", ch);
        return false;
    }
    ch_printf(ch, "You channel mana into the %s sphere.\n\r", sphere_names[short_sphere]);
    // deficit is negative, so this lowers the cost to what the pool and gems hold. With cost 20
    // and a deficit of -8 this sphere pays 12 and the others share 16.
    cost[short_sphere] = static_cast<int>(cost[short_sphere] + deficit);
    remaining[short_sphere] = 0;
    // The debt falls point by point on random spheres with a surplus, moving from remaining into
    // cost. Without the test for a surplus, the random pick could go round forever.
    for (long long owed = -2 * deficit; owed > 0;) {
        bool any = false;
        for (long long r : remaining) any = any || r > 0;
        if (!any) break;
        const int s = number_range(0, SPHERES - 1);
        if (remaining[s] <= 0) continue;
        --remaining[s];
        ++cost[s];
        --owed;
    }
    return true;
}

// A drunk caster may let loose another row of the same target kind, or none.
int drunken_row(Char& ch, int sn) {
    if (!is_player(ch)) return sn;
    // Drunkenness of 250 still gives 0, 500 gives 25, and the chance stops growing at 80.
    const int chance = std::min(ch.pcdata->drunk / 10 - 25, 80);
    if (chance <= number_percent()) return sn;
    int chosen = 0;
    if (skill_table[sn].target != TARGET_IGNORE) {
        int pick = 0;
        // The new row must have the same target kind, because the target was already found for the
        // old one. The spell's own row qualifies, so the search can end.
        do pick = number_range(1, MAX_SKILL - 1);
        while (skill_table[pick].target != skill_table[sn].target);
        // Unless a three-bit roll is zero the slip ends at row 0. Past that, the row must be one
        // the caster knows, or a six-bit roll must be zero.
        if (number_bits(3) == 0 && (has_skill(ch, pick) || number_bits(6) == 0)) chosen = pick;
    }
    act("$n gestures drunkenly and mumbles something.", ch, nullptr, nullptr, TO_ROOM);
    act("You drunkenly slur something, you are soooo drunk!", ch, nullptr, nullptr, TO_CHAR);
    return chosen;
}

// Takes the price, halved by a divisor of 2 when the cast fails. With pool 10 and cost 16, half
// the price leaves 2 in the pool, and a gem that was priced in is not touched.
void pay(Char& ch, const std::array<int, 6>& cost, int divisor, bool gems_used) {
    for (int s = 0; s < SPHERES; ++s)
        ch.mana[s] = saturate(static_cast<long long>(ch.mana[s]) - cost[s] / divisor);
    // A sphere that counted on a gem may now be below zero. This must be settled before the
    // generic cost, which draws on pools above zero.
    if (gems_used) drain_held_gems(ch);
    spend_generic_mana(ch, cost[GENERIC] / divisor);
}

void toggle_state(Char& ch, std::string_view argument, int sn, int bit, std::string_view unknown,
                  std::string_view on_text, std::string_view off_text) {
    if (!is_player(ch)) return;
    if (sn <= 0 || !has_skill(ch, sn)) {
        send_to_char(unknown, ch);
        return;
    }
    auto [word, rest] = one_argument(argument);
    // The word "on" sets the bit whatever it was; without an argument the bit flips. The reply
    // follows the resulting state.
    if (!str_cmp(word, "on"))
        ch.pcdata->state_flags |= bit;
    else
        ch.pcdata->state_flags ^= bit;
    send_to_char((ch.pcdata->state_flags & bit) ? on_text : off_text, ch);
}

// Null, an empty text and a lone 0 count as no racial skills.
bool has_racial_text(const char* text) { return text && *text && std::string_view(text) != "0"; }

}  // namespace

// True when the victim resists; a higher score favours the victim. The unnamed first parameter
// plays no part, and a missing caster counts as 0 in magic and intelligence.
bool saves_spell(int, Char& victim, Char* caster, int sn) {
    long long score = 0;
    if (sn > 0 && sn < MAX_SKILL) {
        const auto& base = skill_table[sn].mana;
        // Starting at 1 avoids a division by zero for a row without base mana. Base mana of 10 and
        // 30 gives a total of 41 and weights of 243 and 731, so the sphere the spell draws on most
        // weighs most.
        long long total = 1;
        for (int s = 0; s < SPHERES; ++s)
            if (base[s] > 0) total += base[s];
        for (int s = 0; s < SPHERES; ++s) {
            if (base[s] <= 0) continue;
            const long long weight = static_cast<long long>(base[s]) * 1000 / total;
            score += weight * (get_magic(victim, s) - (caster ? get_magic(*caster, s) : 0));
        }
    }
    score += get_curr_wis(victim) - 2LL * (caster ? get_curr_int(*caster) : 0) + 20 +
             25LL * get_magic_resistance(victim);
    // The arctangent bends the score into a chance out of 256: score 0 gives 128 and 6200 gives
    // 192. The clamp to 10 and 246 leaves both sides a chance however large the gap.
    const double angle = std::atan(static_cast<double>(score) / 6200.0);
    const int chance = std::clamp(static_cast<int>(angle * 256 / 3.14 + 128), 10, 246);
    return number_bits(8) < chance;
}

bool check_dispel(int level, const Affect& affect, Char& victim, Char* caster) {
    // A level of advantage counts double, the wisdom and intelligence part is halved, and a
    // positive duration is taken off. Level 50 against 40, wisdom and intelligence 20 and duration
    // 10 give 100 + 20 + 0 - 10 = 110.
    long long chance = 100 + 2LL * (static_cast<long long>(level) - affect.level) +
                       (get_curr_wis(victim) - 2LL * (caster ? get_curr_int(*caster) : 0) + 20) / 2;
    if (affect.duration > 0) chance -= affect.duration;
    chance = std::clamp(chance, 10LL, 246LL);
    return number_bits(7) < chance;
}

void spend_generic_mana(Char& ch, int amount) {
    // Whole rounds over the pools with mana are taken at once; the last,
    // partial round goes in sphere order.
    while (amount > 0) {
        int pools = 0;
        int smallest = 0;
        for (int pool : ch.mana) {
            if (pool <= 0) continue;
            smallest = pools == 0 ? pool : std::min(smallest, pool);
            ++pools;
        }
        // With the pools empty the rest of the debt is logged and dropped; without the return the
        // loop would not end.
        if (pools == 0) {
            bug("Taking mana that doesn't exist from %s [%d].", ch.name.view(), total_of_five(ch.mana));
            return;
        }
        // The smallest pool limits the rounds, so none goes below zero. For pools of 10, 3, 0, 8,
        // 5 and 22 to pay, the passes take 3, 2 and 2 rounds and leave 3, 0, 0, 1, 0.
        const int rounds = std::min(amount / pools, smallest);
        if (rounds > 0) {
            for (int& pool : ch.mana)
                if (pool > 0) pool -= rounds;
            amount -= rounds * pools;
            continue;
        }
        // Fewer points are left than there are pools with mana, so this one sweep pays the rest.
        for (int& pool : ch.mana) {
            if (amount == 0) break;
            if (pool <= 0) continue;
            --pool;
            --amount;
        }
    }
}

// Settles the spheres that pay() left below zero from the held gems, left hand first, as in
// price_spheres.
void drain_held_gems(Char& ch) {
    for (int s = 0; s < SPHERES; ++s) {
        if (ch.mana[s] >= 0) continue;
        long long deficit = ch.mana[s];
        for (int location : {static_cast<int>(LOC_LHOLD), static_cast<int>(LOC_RHOLD)}) {
            if (deficit >= 0) break;
            Obj* gem = held_gem(ch, location, s);
            if (!gem) continue;
            // With a pool at -12 and gems of 5 and 20, the first comes to -7 and shatters, and the
            // second pays the 7 and keeps 13. A gem that comes out at exactly 0 stays whole.
            const long long left = gem->value[2] + deficit;
            gem->value[2] = saturate(left);
            deficit = 0;
            if (left < 0) {
                // The message names the gem, so it must come before extract_obj.
                act("All the energy drains from $p and it shatters.", ch, gem, nullptr, TO_ALL);
                extract_obj(*gem);
                deficit = left;
            }
        }
        ch.mana[s] = 0;
    }
}

// Works through the name from the left, using up what the matching row covers: "fireball" turns
// into "yucandusbarr", with "re" taken as one piece. A character that no row matches is dropped.
std::string garble_spell_name(std::string_view name) {
    std::string garbled;
    while (!name.empty()) {
        std::size_t advance = 1;
        for (const Syllable& syllable : syllable_table) {
            // str_prefix returns false when the text does match, hence the negation.
            if (!str_prefix(syllable.old_text, name)) {
                garbled += syllable.new_text;
                advance = syllable.old_text.size();
                break;
            }
        }
        name.remove_prefix(std::min(advance, name.size()));
    }
    return garbled;
}

void say_spell(Char& ch, int sn) {
    if (sn <= 0 || sn >= MAX_SKILL || !ch.in_room) return;
    // Racial skills run with this bit set, so nobody hears words for them.
    if (state_of(ch) & STATE_GRANTED_USE) return;
    const std::string plain{skill_table[sn].name};
    const std::string garbled = garble_spell_name(plain);
    for (Char& other : ch.in_room->people) {
        if (&other == &ch || other.deleted || other.position <= POS_SLEEPING) continue;
        // Listeners of the caster's own class hear the real name, others the garbled one.
        act("&g$n utters the words, '$t'.", ch, other.class_index == ch.class_index ? plain : garbled, &other,
            TO_VICT);
    }
}

// The core behind the text commands and racial spells. Voice, armour, target and price are tested
// first, so a refused cast costs neither mana nor waiting time; after that the caster pays, in
// full or half.
void do_cast(Char& ch, int sn, std::string_view argument) {
    ClearTargetName clear;
    if (sn <= 0 || sn >= MAX_SKILL) return;
    if (!can_voice_spell(ch)) return;
    if (wears_no_cast_armour(ch)) {
        send_to_char("Your armour restricts you from casting any spells.\n\r", ch);
        return;
    }
    const Skill& row = skill_table[sn];
    std::array<int, 6> cost{};
    const int state = state_of(ch);
    for (int slot = 0; slot < MANA_SLOTS; ++slot) {
        long long c = skill_cost(ch, sn, slot);
        // Surge triples rows flagged SKF_MAGIC and quicken multiplies by two and a half: a cost of
        // 20 becomes 60 and, with both on, 150.
        if ((state & STATE_SURGE) && row.flags.has(SKF_MAGIC)) c *= 3;
        if (state & STATE_QUICKEN) c = c * 5 / 2;
        cost[slot] = saturate(c);
    }

    SpellTarget target;
    Char* victim = nullptr;
    if (!find_target(ch, sn, argument, target, victim)) return;

    bool gems_used = false;
    if (!price_spheres(ch, cost, gems_used)) return;

    if (row.name != "ventriloquism") say_spell(ch, sn);

    // The quicken price applies whether or not this roll succeeds; success halves the waiting
    // time.
    const bool quick = (state & STATE_QUICKEN) && gsn_quicken > 0 && get_success(ch, gsn_quicken, 100);
    // The larger value wins, so a longer wait already running is not cut short.
    ch.wait = std::max(ch.wait, quick ? row.beats / 2 : row.beats);

    const bool success = get_success(ch, sn, 100) != 0;
    // The row really let loose. A failed cast keeps the row asked for, so the victim can still
    // take offence below.
    int cast_sn = sn;
    if (!success) {
        send_to_char("Your concentration slips at the last moment.\n\r", ch);
        act("Your mana is drained by the incomplete $t spell.", ch, row.name, nullptr, TO_CHAR);
        pay(ch, cost, 2, gems_used);
    } else {
        // A slip changes the effect, not the price: cost was worked out for the spell asked for.
        cast_sn = drunken_row(ch, sn);
        pay(ch, cost, 1, gems_used);
        // A drunken slip may land on row 0 or on a skill that is no spell.
        if (skill_table[cast_sn].spell_fun)
            skill_table[cast_sn].spell_fun(cast_sn, std::clamp(ch.level, 1, 500), ch, target);
        else
            send_to_char("That's not a spell!\n\r", ch);
        // The spell may have removed either side or parted them, so this is checked again before
        // the mobile's trigger runs.
        if (!ch.deleted && victim && !victim->deleted && victim->is_npc() && victim->in_room == ch.in_room)
            spell_trigger(*victim, ch, cast_sn);
    }
    // The guard would clear this only on return; here the text is gone before the victim strikes
    // back.
    target_name.clear();

    // The row that was let loose decides; a drunken slip to row 0 provokes nobody.
    if (skill_table[cast_sn].target != TARGET_OFFENSIVE || !victim || victim == &ch || ch.deleted) return;
    // A victim whose master is the caster, or one that is asleep or worse, does not hit back.
    if (victim->master.get() == &ch || victim->position <= POS_SLEEPING) return;
    // A failed cast may go unnoticed: a victim with intelligence 20 reacts to rolls below 40.
    if (!success && number_percent() >= 2LL * get_curr_int(*victim)) return;
    if (victim->in_room == ch.in_room && !victim->deleted && !victim->fighting) multi_hit(*victim, ch, -1);
}

void do_cast(Char& ch, std::string_view argument) {
    ClearTargetName clear;
    if (!is_player(ch)) return;
    auto [spell, rest] = one_argument(argument);
    // Spells can read everything after the name here, while the core gets just the first word as
    // its target.
    target_name = std::string(rest);
    auto [word, after] = one_argument(rest);
    if (spell.empty()) {
        send_to_char("Cast which what where?\n\r", ch);
        return;
    }
    const int sn = skill_lookup(spell);
    if (castable(sn) && has_skill(ch, sn)) {
        if (ch.position < skill_table[sn].minimum_position) {
            send_to_char("You can't concentrate enough.\n\r", ch);
            return;
        }
        do_cast(ch, sn, word);
        return;
    }
    // Names that match no skill and skills that are no spells end here too.
    act("&yYou haven't learnt how to cast $t yet!", ch, spell, nullptr, TO_CHAR);
}

// The mobiles' way into the core. It asks can_use_skill where players need has_skill, and it tests
// no minimum position.
void do_mpcast(Char& ch, std::string_view argument) {
    ClearTargetName clear;
    if (!ch.is_npc()) {
        unknown_command(ch);
        return;
    }
    auto [spell, rest] = one_argument(argument);
    target_name = std::string(rest);
    auto [word, after] = one_argument(rest);
    const int sn = spell.empty() ? -1 : skill_lookup(spell);
    if (!castable(sn) || !can_use_skill(ch, sn)) {
        send_to_char("You can't cast that.\n\r", ch);
        return;
    }
    do_cast(ch, sn, word);
}

void do_quicken(Char& ch, std::string_view argument) {
    toggle_state(ch, argument, gsn_quicken, STATE_QUICKEN, "You know nothing of quickening.\n\r",
                 "You will now attempt to quicken your spells.\n\r",
                 "You now aren't quickening your spells.\n\r");
}

void do_surge(Char& ch, std::string_view argument) {
    toggle_state(ch, argument, gsn_surge, STATE_SURGE, "You know nothing of surging.\n\r",
                 "You will now attempt to surge your spells.\n\r", "You now aren't surging your spells.\n\r");
}

// Finds the named skill in the race's list, runs it as a spell or a command, then puts a fatigue
// affect on the character that blocks the same skill for a time.
void do_racial(Char& ch, std::string_view argument) {
    ClearTargetName clear;
    auto [word, rest] = one_argument(argument);
    // A copy of its own, because the inner cast clears target_name while this function still works
    // with the text.
    const std::string rest_text(rest);
    target_name = rest_text;
    const char* skills = is_player(ch) ? race_info(ch.race).racial_skills : nullptr;
    if (!has_racial_text(skills)) {
        send_to_char("You don't know how.\n\r", ch);
        return;
    }
    if (word.empty() || word == "help") {
        ch_printf(ch, "&gYou have access to the racial skill(s): &y%s&n\n\r", skills);
        return;
    }
    int sn = -1;
    // Takes the first listed name that begins with the typed word and has a row; a listed name
    // without a row is passed over.
    for (std::string_view list = skills; !list.empty() && sn <= 0;) {
        auto [name, more] = one_argument(list);
        if (name.empty()) break;
        list = more;
        if (!str_prefix(word, name)) sn = skill_lookup(name);
    }
    if (sn <= 0) {
        send_to_char("You don't have permission.\n\r", ch);
        return;
    }
    // Fatigue is kept per skill, with the skill number in the affect's location, so one tired
    // skill leaves the others usable. Immortals skip the test.
    if (get_trust(ch) < immortal_trust) {
        for (const Affect& af : ch.affected) {
            if (!af.deleted && af.type == gsn_racial_fatigue && af.location == sn) {
                send_to_char("You don't feel up to it yet.\n\r", ch);
                return;
            }
        }
    }
    if (ch.position < skill_table[sn].minimum_position) {
        send_to_char("You can't concentrate enough.\n\r", ch);
        return;
    }
    act("$n concentrates briefly.", ch, nullptr, nullptr, TO_ROOM);
    // Marks the use as granted while the skill runs. It must come off again below, or the player's
    // later casts would stay silent too.
    ch.pcdata->state_flags |= STATE_GRANTED_USE;
    // A skill without a spell function runs as a typed command; the quotes keep a name of several
    // words together.
    if (!skill_table[sn].spell_fun)
        interpret(ch, format("\"%s\" %s", skill_table[sn].name, rest_text));
    else
        do_cast(ch, sn, one_argument(rest_text).first);
    // The skill may have removed the character, so this is tested before its player data is
    // touched again.
    if (ch.deleted || !ch.pcdata) return;
    ch.pcdata->state_flags &= ~STATE_GRANTED_USE;

    Affect fatigue;
    fatigue.type = gsn_racial_fatigue;
    fatigue.level = 250;
    fatigue.duration = compound_scale(10, 5, 25 - ch.level) + 5;
    // Holds the skill number rather than a stat, to match the test above; with modifier 0 the
    // affect serves as a timer.
    fatigue.location = sn;
    fatigue.modifier = 0;
    affect_to_char(ch, fatigue, nullptr);
    ch.wait /= 2;
}
