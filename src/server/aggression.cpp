// Aggressive and race-hating mobiles pick a player in their room and attack.
#include "base/random.h"
#include "base/text.h"
#include "combat/fight/damage.h"
#include "combat/fight/rounds.h"
#include "server/updates.h"
#include "world/output/act.h"
#include "world/records/descriptor.h"
#include "world/records/world.h"
#include "world/rules/trust.h"
#include "world/rules/visibility.h"
#include "world/tables/races.h"

namespace {

bool hates_race(const Char& mob, const Char& victim) {
    return !str_infix(race_info(victim.race).name, race_info(mob.race).hated_races);
}

bool considers(const Char& mob, const Char& player) {
    if (!mob.is_npc() || mob.deleted || mob.fighting || mob.position < POS_MEDITATING) return false;
    if (mob.affected_by.has(AFF_CHARM) || mob.affected_by.has(AFF_CALM)) return false;
    const bool taunted = player.affected_by.has(AFF_TAUNT);
    if (mob.act.has(ACT_WIMPY) && player.position > POS_SLEEPING && !taunted) return false;
    return can_see(mob, player);
}

Char* choose_victim(Char& mob, bool hating) {
    Char* victim = nullptr;
    int count = 0;
    for (Char& candidate : mob.in_room->people) {
        if (candidate.is_npc() || candidate.deleted || candidate.level >= immortal_trust) continue;
        if (!can_see(mob, candidate)) continue;
        if (candidate.affected_by.has(AFF_SNEAK) && number_bits(4) != 0) continue;
        if (hating ? !hates_race(mob, candidate)
                   : mob.act.has(ACT_WIMPY) && candidate.position > POS_SLEEPING)
            continue;
        if (candidate.affected_by.has(AFF_TAUNT)) {
            if (number_range(0, count / 2) == 0) return &candidate;
        } else if (number_range(0, count) == 0) {
            victim = &candidate;
        }
        ++count;
    }
    return victim;
}

}  // namespace

void consider_attack(Char& mob, Char& player) {
    if (!considers(mob, player)) return;
    const bool taunted = player.affected_by.has(AFF_TAUNT);
    const bool hating = (mob.act.has(ACT_RACIST) || taunted) && hates_race(mob, player);
    if (!mob.act.has(ACT_AGGRESSIVE) && !hating &&
        !(mob.act.has(ACT_ASSIST) && taunted && number_bits(3) == 0))
        return;

    Char* victim = choose_victim(mob, hating);
    if (!victim || victim->affected_by.has(AFF_GHOUL)) return;
    if (victim->affected_by.has(AFF_FAST_TALK) &&
        std::min(mob.level - victim->level + 8, 30) < number_percent() / 2)
        return;
    if (hating) act("$N screams wildly and attacks $n!", *victim, {}, &mob, TO_ALL);
    multi_hit(mob, *victim, -1);
}

namespace {

// Only an aggressive or racist mobile turns on a player who is neither
// taunting nor meditating, and looking at him then draws no number; a room
// without one need not be walked. The filed counts answer for the room
// without a read of it, which, one player after another, would miss the cache.
bool may_be_attacked(const Room& room, const Char& player) {
    return player.affected_by.has(AFF_TAUNT) || player.position == POS_MEDITATING ||
           room.hostile_mobiles.above_nothing();
}

// Kept apart from the exported form below so that the pass's own call of it
// is made in place, once a player each pulse.
Char* drawn_for(Descriptor& d) {
    if (d.in_state(CON_LOGIN_STEP) || !d.character) return nullptr;
    Char& player = *d.character;
    if (player.level >= immortal_trust || !player.in_room) return nullptr;
    return number_bits(1) == 0 ? &player : nullptr;
}

}  // namespace

Char* drawn_for_aggression(Descriptor& d) { return drawn_for(d); }

void aggr_update() {
    for (Descriptor& d : descriptor_list) {
        Char* player = drawn_for(d);
        if (!player) continue;
        Room& room = *player->in_room;
        if (!may_be_attacked(room, *player)) continue;
        // Only a mobile looks at him, and one of the people who is not is
        // passed over before anything is drawn: the room's mobiles alone, in
        // the people's order, are those a walk of the people would meet.
        for (Char& mob : room.mobiles) {
            if (player->deleted || player->in_room != &room) break;  // killed, or fled
            consider_attack(mob, *player);
        }
    }
}
