/*
 * Decides whether a victim avoids a blow. The checks share a shape: refuse when the victim is
 * asleep or the defence is already spent, work out a chance, roll, then tell both sides. Their
 * common state is the bit mask defences_used on the victim, where a set bit closes that defence.
 * Some checks do more than answer: a stumble knocks the victim down, a blink costs mana and a
 * familiar absorbs the damage.
 */
#include "combat/fight/defences.h"

#include <algorithm>

#include "base/random.h"
#include "combat/magic/casting.h"
#include "world/output/act.h"
#include "world/records/char.h"
#include "world/records/descriptor.h"
#include "world/rules/equipment.h"
#include "world/rules/stats.h"

namespace {

// Each defence has its own bit in defences_used, so these values must stay distinct.
constexpr int used_dodge = 0x1;
constexpr int used_parry = 0x2;
constexpr int used_shield = 0x4;
constexpr int used_avoidance = 0x8;
constexpr int used_stumble = 0x10;
constexpr int used_familiar = 0x20;
constexpr int used_blink = 0x40;

// Mobiles without a class have no skills to consult, so parry and dodge work from levels for them.
bool classless(const Char& ch) { return ch.is_npc() && ch.class_index == -1; }
bool awake(const Char& ch) { return ch.position > POS_SLEEPING; }
int drunk(const Char& ch) { return ch.is_npc() || !ch.pcdata ? 0 : ch.pcdata->drunk; }

// Those who asked to be spared their own defences see nothing of them.
bool shows_own_battle(const Char& ch) {
    if (!ch.desc) return false;
    const Char* player = ch.desc->controller();
    return player && !player->act.has(PLR_BATTLESELF);
}

// Both lines go through act with the attacker as $n and the victim as $N, whoever is reading. Each
// side's own setting decides whether it sees its line.
void tell(Char& ch, Char& victim, const char* to_attacker, const char* to_victim) {
    if (shows_own_battle(ch)) act(to_attacker, ch, {}, &victim, TO_CHAR);
    if (shows_own_battle(victim)) act(to_victim, ch, {}, &victim, TO_VICT);
}

// A successful defence is spent for the round three times in four.
void mark(Char& victim, int bit) {
    if (number_bits(2) != 0) victim.defences_used |= bit;
}

// The level gap is added as plain percentage points. With p at 30, a victim of level 20 and an
// attacker of level 25, the roll must be under 25.
bool succeeds(long long p, const Char& ch, const Char& victim) {
    return number_percent() < p + victim.level - ch.level;
}

}  // namespace

bool check_drunk_stumble(Char& ch, Char& victim) {
    if (victim.is_npc() || !awake(victim) || (victim.defences_used & used_stumble)) return false;
    // Drink of 200 or less gives no chance at all, while 300 gives (30 - 20) / 2 = 5.
    const int chance = (drunk(victim) / 10 - 20) / 2;
    const bool stumbles = number_percent() < chance;
    // Spent whether or not he stumbles, so there is one test until the bit is cleared.
    victim.defences_used |= used_stumble;
    if (!stumbles) return false;
    tell(ch, victim, "&g$N stumbles drunkenly and your blow goes wide.",
         "&gYou trip over your weapon and land in a heap on the ground.");
    // The blow misses, but the victim ends on the ground with a wait of at least 6; a longer wait
    // is kept.
    victim.position = POS_GETTING_UP;
    victim.wait = std::max(victim.wait, 6);
    return true;
}

bool check_parry(Char& ch, Char& victim) {
    if (!awake(victim) || (victim.defences_used & used_parry)) return false;
    const bool right = get_eq_char(victim, LOC_RWIELDED);
    const bool left = get_eq_char(victim, LOC_LWIELDED);
    long long p = 0;
    if (classless(victim)) {
        // At level 30 against level 30 this is 30 - 10 = 20. It falls to 15 with only a left-hand
        // weapon and to 10 with bare hands.
        p = std::min(static_cast<long long>(victim.level) - ch.level / 3, 40LL);
        if (!right && left) p = p * 3 / 4;
        if (!right && !left) p /= 2;
    } else {
        // Anyone with a class needs a weapon in hand to parry. The divisor below makes a left-hand
        // weapon alone worth half of a right-hand one.
        if (!right && !left) return false;
        p = get_success(victim, gsn_parry, 200) / (right ? 2 : 4);
        if (!victim.is_npc()) p -= drunk(victim) / 10;
    }
    if (ch.position < POS_FIGHTING) p = p * 3 / 4;
    if (!succeeds(p, ch, victim)) return false;
    mark(victim, used_parry);
    tell(ch, victim, "&g$N parries your attack.", "&gYou parry $n's attack.");
    return true;
}

// Two skills share this check: avoidance is tried once dodge has been spent. A failed dodge spends
// nothing and does not fall through to avoidance within the same blow.
bool check_dodge(Char& ch, Char& victim) {
    if (!awake(victim)) return false;
    int bit = 0;
    int sn = 0;
    if (!(victim.defences_used & used_dodge)) {
        bit = used_dodge;
        sn = gsn_dodge;
    } else if (!(victim.defences_used & used_avoidance)) {
        bit = used_avoidance;
        sn = gsn_avoidance;
    } else {
        return false;
    }
    long long p = 0;
    if (classless(victim)) {
        p = std::min(static_cast<long long>(victim.level) - ch.level / 3, 25LL);
    } else {
        p = get_success(victim, sn, 200) / 3;
        p = compound_scale(p, 2, get_curr_dex(ch) - 20LL);
        if (!victim.is_npc()) p -= drunk(victim) / 10;
    }
    // Speed helps only those who have some chance already, and by 30 points at most.
    if (p > 0) p += std::min(get_speed(victim), 30);
    if (ch.position < POS_FIGHTING) p = p * 2 / 3;
    if (!succeeds(p, ch, victim)) return false;
    mark(victim, bit);
    tell(ch, victim, "&g$N dodges your attack.", "&gYou dodge $n's attack.");
    return true;
}

bool check_shield_block(Char& ch, Char& victim) {
    if (classless(victim) || (victim.defences_used & used_shield) || !awake(victim)) return false;
    if (!get_eq_char(victim, LOC_SHIELD)) return false;
    // Strength scales the skill: strength 20 with a success of 60 gives 20 * 60 / 40 = 30.
    const long long p =
        static_cast<long long>(get_curr_str(victim)) * get_success(victim, gsn_shield_block, 200) / 40;
    if (!succeeds(p, ch, victim)) return false;
    tell(ch, victim, "&g$N blocks your attack with a shield.", "&gYou block $n's attack with your shield.");
    mark(victim, used_shield);
    return true;
}

bool check_blink(Char& ch, Char& victim) {
    if (victim.is_npc() || !victim.pcdata) return false;
    const int rate = victim.pcdata->blink_rate;
    if (rate <= 0 || !awake(victim) || (victim.defences_used & used_blink)) return false;
    // Blinking is paid for; without the mana there is no blink.
    if (total_of_five(victim.mana) < rate * 5LL) return false;
    long long p = compound_scale(static_cast<long long>(get_success(victim, gsn_blink, 100)) * rate / 100, 2,
                                 get_curr_int(ch) - 20LL) -
                  drunk(victim) / 10;
    if (p > 0) p += std::min(get_speed(victim), 30);
    if (ch.position < POS_FIGHTING) p = p * 2 / 3;
    if (!succeeds(p, ch, victim)) return false;
    spend_generic_mana(victim, rate * 5);
    mark(victim, used_blink);
    tell(ch, victim, "&g$N blinks out of existance avoiding your strike.",
         "&gYou blink out of existance, narrowly avoiding $n's attack.");
    return true;
}

bool check_familiar(Char& ch, Char& victim, int dam) {
    if (victim.is_npc() || !victim.pcdata || victim.pcdata->familiar <= 0) return false;
    if (!awake(victim) || (victim.defences_used & used_familiar)) return false;
    // For equal levels this is 42, so the familiar takes the blow 42 times in 100. Otherwise it
    // has 42 / 12 = 3 chances in 100 to distract the attacker. A higher attacker raises both, up
    // to 60 and 5.
    const int edge = 42 - victim.level + ch.level;
    if (number_percent() > std::min(edge, 60)) {
        const int d = std::min(edge / 12, 5);
        const bool distracts = number_percent() <= d;
        if (distracts)
            tell(ch, victim, "&g$N's familiar distracts you and you miss $M, #&&*@!",
                 "&gYour familiar distracts $n from $s attack.");
        // Set outright, unlike the intercepted blow below, which goes through mark and may leave
        // the familiar ready again.
        victim.defences_used |= used_familiar;
        return distracts;
    }
    tell(ch, victim, "&g$N's familiar gets in the way of your attack.",
         "&gYour familiar bravely takes $n's attack for you.");
    int& familiar = victim.pcdata->familiar;
    // The familiar has its own pool. With 20 left and a blow of 50 it drops to 0 and vanishes, and
    // the victim still takes nothing.
    familiar -= dam;
    if (familiar <= 0) {
        familiar = 0;
        act("&y$o familiar screams and disappears.", victim, {}, {}, TO_ALL);
    }
    mark(victim, used_familiar);
    return true;
}
