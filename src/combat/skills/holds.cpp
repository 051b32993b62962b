/*
 * Runs strangleholds, struggles against webs, vampire bites, staking, bare-handed combos and
 * slaying. do_strangle starts the fight, puts an AFF_HOLD affect on the victim and begins a round
 * count in the strangler's own state_flags; strangle_update reads and raises that count, while
 * strangle_struggle gives the held one a chance to end it. Those two find the other party through
 * `fighting`, so a hold works only while the pair are opponents. A bite goes from do_feed to
 * feed_on, which may go on to drink and infect, and a vampire that survives a stake bites back by
 * the same path. Where more work follows a blow, gone() is asked first whether the pair can still
 * be used.
 */
#include "combat/skills/holds.h"

#include <algorithm>
#include <string>

#include "base/arith.h"
#include "base/random.h"
#include "base/text.h"
#include "combat/fight/damage.h"
#include "combat/fight/hits.h"
#include "combat/fight/rounds.h"
#include "combat/fight/safety.h"
#include "combat/magic/casting.h"
#include "combat/skills/combat_skills.h"
#include "combat/skills/skill_use.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/records/char.h"
#include "world/records/object.h"
#include "world/records/room.h"
#include "world/rules/affects.h"
#include "world/rules/equipment.h"
#include "world/rules/events.h"
#include "world/rules/finders.h"
#include "world/rules/stats.h"
#include "world/rules/trust.h"
#include "world/tables/races.h"
#include "world/upcalls.h"

namespace {

// Strikes are pointers because assign_gsns fills in the skill numbers at run time, after this
// table is built. A row with fewer than five strikes ends in null pointers, which do_combo takes
// as the end of the combo.
struct Combo {
    const char* name;
    int* strikes[5];
};
// A plain hit within a combo.
int plain_hit = 702;
// Each name must also be found by skill_lookup, since do_combo takes the skill and its wait from
// there. The five names start with different letters, so one letter is enough to pick a row; a new
// row sharing a letter would lose to the earlier one.
const Combo combos[] = {
    {"eagle combo", {&gsn_jab, &plain_hit, &gsn_jab, &gsn_backhand}},
    {"pummel combo", {&gsn_jab, &gsn_jab, &gsn_backhand, &gsn_uppercut}},
    {"bull combo", {&gsn_backhand, &gsn_knee, &gsn_uppercut}},
    {"viper combo", {&gsn_backhand, &gsn_knee, &gsn_elbow, &gsn_uppercut, &gsn_roundhouse_kick}},
    {"dragon combo", {&gsn_elbow, &gsn_knee, &gsn_uppercut, &gsn_roundhouse_kick, &gsn_uppercut}},
};

// An object of the victim that keeps a vampire's bite from taking.
bool protected_from(const Char& victim, const Char& feeder) {
    // Carried objects count only while worn. A bane stops feeders up to level 20. A holy object
    // stops everyone except a feeder above level 31 who is also at least the victim's level: a
    // feeder of 35 gets past it on a victim of 30, but not on one of 40.
    for (const Obj& obj : victim.carrying) {
        if (!obj.worn()) continue;
        if (obj.extra_flags.has(EXTRA_VAMPIRE_BANE) && feeder.level <= 20) return true;
        if (obj.extra_flags.has(EXTRA_HOLY) && !(feeder.level > 31 && feeder.level >= victim.level))
            return true;
    }
    return false;
}

// The gain is half a roll of up to d, the damage the bite dealt, so a roll of 1 gives nothing. The
// inner max keeps a character already above maxhp from being cut down to it: with maxhp 100 and a
// gain of 10, 95 becomes 100 while 120 stays 120.
void drink(Char& ch, int d) {
    send_to_char("Ahh!\t Blood!\t Food!\tDrink!\n\r", ch);
    const int h = number_range(1, d) / 2;
    ch.hp = std::min(add_sat(ch.hp, h), std::max(ch.hp, ch.maxhp));
    gain_condition(ch, 1, h * 25);
    gain_condition(ch, 2, h * 12);
}

// Passing on the bite takes a victim above level 10 and older than 20, a failed save, then a coin
// flip, and last no protecting object. Any one of these failing ends it silently.
void infect(Char& ch, Char& victim) {
    if (victim.level <= 10 || get_age(victim) <= 20) return;
    if (saves_spell(ch.level, victim, &ch, gsn_vampiric_bite) || number_bits(1) == 0) return;
    if (protected_from(victim, ch)) return;
    // The third value shrinks as the feeder rises but never goes under 5: a feeder of level 10
    // gives 20, and from level 25 upward it stays at 5.
    affect_join(victim, make_affect(gsn_vampiric_bite, ch.level, std::max(30 - ch.level, 5), APPLY_NONE, 0,
                                    {AFF_VAMP_BITE}));
    send_to_char("Ahh!\t Taste the power!\n\r", ch);
    send_to_char("Your blood begins to burn!\n\r", victim);
}

// Both do_feed and a vampire answering a failed stake end up here. The wait is set and the victim
// turned on the feeder before anything is rolled, so a miss costs as much time as a bite and still
// starts the fight.
void feed_on(Char& ch, Char& victim) {
    send_to_char("You must have blooood!\n\r", ch);
    act("$n lunges for $O throat!", ch, {}, &victim, TO_ROOM);
    lag(ch, 12);
    if (!victim.fighting) set_fighting(victim, ch);
    auto missed = [&] {
        send_to_char("You missed!\n\r", ch);
        if (!ch.fighting) set_fighting(ch, victim);
    };
    // Someone who is no vampire may try, but always misses, after the same messages and wait.
    if (!is_vampire(ch)) return missed();
    if (ch.fighting) {
        // In a fight the limit is the level plus 3 to 15, so level 40 hits on rolls up to 43 at
        // worst and 55 at best. No set_fighting is needed on this miss, as the feeder already has
        // an opponent.
        if (number_percent() > ch.level + dice(3, 5)) return send_to_char("You missed!\n\r", ch);
    } else if (number_percent() > ch.level * 1.75 && victim.position > POS_SLEEPING) {
        // Outside a fight the limit is 1.75 times the level, 70 at level 40, and a victim asleep
        // or worse cannot be missed.
        return missed();
    }
    // Noted before the blow, because gone() needs the room the bite began in.
    Room* room = ch.in_room;
    const int d = dice(3, ch.level);
    damage(ch, victim, d, gsn_vampiric_bite, 0);
    if (gone(ch, victim, room)) return;
    // Only players drink. At equal levels the roll must be under 34, and each level the feeder has
    // over the victim adds one.
    if (!ch.is_npc() && ch.pcdata && number_percent() < 34 - victim.level + ch.level) {
        const RaceInfo& race = race_info(ch.race);
        const PcData& pc = *ch.pcdata;
        // A feeder sated on both counts and above three quarters of its hit points stops here,
        // which skips the infection as well as the drink. The limit `* 40 / 5` comes to eight
        // times the race's maximum, and the hit points are widened so that the product with 75
        // cannot overflow.
        if (pc.full > race.max_full * 40 / 5 && pc.thirst > race.max_thirst * 40 / 5 &&
            ch.hp > static_cast<long long>(ch.maxhp) * 75 / 100)
            return;
        drink(ch, d);
    }
    // Mobiles come straight here, and so do players whose drinking roll failed; infection does not
    // depend on having drunk.
    infect(ch, victim);
}

// The first wooden stabbing or piercing weapon in hand.
Obj* wielded_stake(const Char& ch) {
    // Being carried is not enough: the weapon must sit in the right, left or two-handed slot. An
    // object without an obj_index has no material to read and is passed over.
    for (Obj& obj : ch.carrying) {
        if (obj.item_type != ITEM_WEAPON || (obj.value[3] != WPN_STAB && obj.value[3] != WPN_PIERCE))
            continue;
        if (obj.wear_loc != LOC_RWIELDED && obj.wear_loc != LOC_LWIELDED && obj.wear_loc != LOC_TWO_HANDED)
            continue;
        if (obj.obj_index && obj.obj_index->material == MAT_WOOD) return &obj;
    }
    return nullptr;
}

// The show function only prints the death scene. The killing is left to do_slay, so a new row
// needs nothing but messages.
struct SlayType {
    const char* word;
    void (*show)(Char& ch, Char& victim);
};

// Gives the slayer, the victim and the onlookers each their own wording, for scenes where one line
// with $ codes would not read well for all.
void three_way(Char& ch, Char& victim, const char* to_char, const char* to_victim, const char* to_others) {
    act(to_char, ch, {}, &victim, TO_CHAR);
    act(to_victim, ch, {}, &victim, TO_VICT);
    act(to_others, ch, {}, &victim, TO_NOTVICT);
}

// Order matters, since do_slay takes the first row the typed word is a prefix of: "s" gives
// shatter, "sk" skin and "sl" slit.
const SlayType slay_types[] = {
    {"9mm",
     [](Char& ch, Char& victim) {
         act("$n pull$% out $s 9mm and bust$% a cap in $O ass.", ch, {}, &victim, TO_ALL);
     }},
    {"deheart",
     [](Char& ch, Char& victim) {
         three_way(
             ch, victim, "You rip through $N's chest and pull out $M beating heart in your hand.",
             "You feel a sharp pain as $n rips into your chest and tears out your still beating heart.",
             "Specks of blood hit your face as $n rips through $N's chest pulling out $S beating heart.");
     }},
    {"demon",
     [](Char& ch, Char& victim) {
         act("$N gesture$%, and a slavering demon appears.", ch, {}, &victim, TO_ALL);
         // The victim is passed as the actor in this call and the next, so TO_ROOM reaches those
         // around the victim and TO_CHAR reaches the victim alone.
         act("With a horrible grin, the foul creature turns on $N...\n\r...who screams in panic before being eaten "
             "alive.",
             victim, {}, &victim, TO_ROOM);
         act("With a horrible grin, the foul creature turns on you...\n\r...you scream in panic before being eaten "
             "alive.",
             victim, {}, &ch, TO_CHAR);
     }},
    {"immolate",
     [](Char& ch, Char& victim) {
         three_way(ch, victim, "Your fireball turns $N into a blazing inferno.",
                   "$n releases a searing fireball in your direction.",
                   "$n points at $N, who bursts into a flaming inferno.");
     }},
    {"laughing",
     [](Char& ch, Char& victim) {
         act("$N point$% at $n and fall$% down laughing.  $E dies laughing.", victim, {}, &ch, TO_ROOM);
         // With the victim as actor, TO_CHAR speaks to the one about to die and $N names the
         // slayer.
         act("$N points at you and falls down laughing.\n\rYou die from the humility!", victim, {}, &ch,
             TO_CHAR);
     }},
    {"pounce",
     [](Char& ch, Char& victim) {
         three_way(
             ch, victim,
             "Leaping upon $N with bared fangs, you tear open $S throat and toss the corpse to the ground...",
             "In a heartbeat, $n rips $s fangs through your throat!\n\rYour blood sprays and pours to the "
             "ground as your life ends...",
             "Leaping suddenly, $n sinks $s fangs into $N's throat.\n\rAs blood sprays and gushes to the "
             "ground, $n tosses $N's dying body away.");
     }},
    {"shatter",
     [](Char& ch, Char& victim) {
         act("$n freeze$% $N with a glance and shatter$% your frozen body into tiny shards.", ch, {}, &victim,
             TO_ALL);
     }},
    {"skin",
     [](Char& ch, Char& victim) {
         three_way(ch, victim, "You rip the flesh from $N and send his soul to the fiery depths of hell.",
                   "Your flesh is torn from your bones and you are sent to the flames of hell.",
                   "$n rips the flesh off of $N, releasing his soul into the fiery depths of hell.");
     }},
    {"slit",
     [](Char& ch, Char& victim) {
         act("You calmly slit $N's throat.", ch, {}, &victim, TO_CHAR);
         act("$n reaches out with a clawed finger and calmly slits $O throat.", ch, {}, &victim, TO_ROOM);
     }},
};

}  // namespace

// Mobiles are refused at the start, which the later use of ch.pcdata relies on: the hold is
// recorded in the player's data.
void do_strangle(Char& ch, std::string_view argument) {
    if (ch.is_npc() || !has_skill(ch, gsn_strangle))
        return send_to_char("You don't know how to strangle yet.\n\r", ch);
    Char* victim = get_combat_victim(ch, argument, "Strangle");
    if (!victim) return;
    // The victim must be fighting the strangler, because strangle_struggle looks for the holder in
    // the held one's `fighting`. An older fight of the victim is stopped first.
    if (victim->fighting != &ch) {
        if (victim->fighting) stop_fighting(*victim, false);
        set_fighting(*victim, ch);
    }
    if (!ch.fighting) set_fighting(ch, *victim);
    // Set before the success roll, so a failed grip costs the same 36 pulses. The fight has also
    // begun by then.
    lag(ch, 36);
    if (!get_success(ch, gsn_strangle, 100)) return send_to_char("You fail to get a good grip.\n\r", ch);
    Room* room = ch.in_room;
    const Affect af = make_affect(gsn_strangle, 250, ch.level, APPLY_NONE, 0, {AFF_HOLD});
    act("$n grab$% hold of $N and start$% throttling $M!", ch, {}, victim, TO_ALL);
    affect_to_char(*victim, af, nullptr);
    if (gone(ch, *victim, room)) return;
    // The remainder keeps the flags below STATE_HOLD_ROUND and drops any old count, and the
    // addition starts the new count at one. Writing U for that unit, 3U + 5 becomes U + 5.
    ch.pcdata->state_flags = ch.pcdata->state_flags % STATE_HOLD_ROUND + STATE_HOLD_ROUND;
    // A negative time means no violence event is waiting in the room; testing for it keeps a
    // second round timer from being added beside the first.
    if (get_event_time(room->events, evt_room_violence) < 0)
        add_event_room(*room, evt_room_violence, round_interval);
}

// Deals one round of hold damage. The same count serves two holds: STATE_HEART_RIP switches the
// skill and the stat from strangling and dexterity to gsn_hand_of_zeth and intelligence.
void strangle_update(Char& ch) {
    if (ch.is_npc() || !ch.pcdata || !ch.fighting) return;
    PcData& pc = *ch.pcdata;
    const bool heart = pc.state_flags & STATE_HEART_RIP;
    const int sn = heart ? gsn_hand_of_zeth : gsn_strangle;
    const int n = pc.state_flags / STATE_HOLD_ROUND;
    const int stat = heart ? get_curr_int(ch) : get_curr_dex(ch);
    // At level 40 with a damroll of 10 and a stat of 20 this is 20 to 40, plus 10, plus 40:
    // between 70 and 90 before the round count is applied.
    const long long base =
        static_cast<long long>(number_range(ch.level / 2, ch.level)) + get_damroll(ch) + 2LL * stat;
    const int dam = compound_scale(base, get_success(ch, sn, 250), n);
    // Raised before damage() is called, because the blow may end the fight; adding afterwards
    // could put a round back into flags that had just been released.
    pc.state_flags += STATE_HOLD_ROUND;
    damage(ch, *ch.fighting, dam, sn, 0);
}

// Here ch is the held one and s the holder, the reverse of strangle_update. Nothing happens unless
// the holder is a player, since the hold lives in player data.
void strangle_struggle(Char& ch) {
    Char* s = ch.fighting;
    if (!s || s->is_npc() || !s->pcdata) return;
    if (s->pcdata->state_flags & STATE_HEART_RIP) {
        const long long chance = static_cast<long long>(get_curr_int(ch)) + ch.level - get_curr_int(*s) -
                                 learned_percent(*s, gsn_hand_of_zeth) / 2 - s->level + 75;
        if (number_percent() < chance) {
            act("$n wrenches free of $O death grip.", ch, {}, s, TO_ALL);
            return release_hold(s->pcdata->state_flags);
        }
        act("You strain to free yourself of $N's death grip", ch, {}, s, TO_CHAR);
        act("$n is straining to free $mself from $N's death grip.", ch, {}, s, TO_NOTVICT);
        act("You feel $n's heart beat weakly in your fist.", ch, {}, s, TO_VICT);
        return;
    }
    // Half the holder's skill works against the 75 base. With equal dexterity and levels and a
    // skill of 80 the chance is 75 - 40 = 35, and the roll must be under it. The heart grip above
    // uses the same sum with intelligence.
    const long long chance = static_cast<long long>(get_curr_dex(ch)) + ch.level - get_curr_dex(*s) -
                             learned_percent(*s, gsn_strangle) / 2 - s->level + 75;
    if (number_percent() < chance) {
        act("You struggle free of $N's stranglehold.", ch, {}, s, TO_CHAR);
        act("$n frees $mself from $N's stranglehold.", ch, {}, s, TO_NOTVICT);
        act("$n slips from your grasp.", ch, {}, s, TO_VICT);
        return release_hold(s->pcdata->state_flags);
    }
    act("You struggle to free yourself of $N's stranglehold.", ch, {}, s, TO_CHAR);
    act("$n is struggling to free $mself from $N's stranglehold.", ch, {}, s, TO_NOTVICT);
    act("$n is struggling but you hold firm.", ch, {}, s, TO_VICT);
}

// Each failed struggle hurts the captive and queues the next one, so the event keeps itself going
// until the captive is free or dead.
void web_struggle(Char& ch) {
    if (!ch.affected_by.has(AFF_HOLD) || ch.deleted || !ch.in_room) return;
    const bool slips = ch.affected_by.has(AFF_PASS_DOOR) || ch.affected_by.has(AFF_GHOUL);
    // Passing doors or being a ghoul frees without a roll. Otherwise strength sets the last
    // argument: 3 at strength 17, 0 at 20, and negative above that.
    if (!slips && compound_scale(number_percent(), 5, 20LL - get_curr_str(ch)) > 8) {
        act("$n struggle$% in the web.", ch, {}, {}, TO_ALL);
        // Level 40 with 700 hit points gives 20 + 20 + 5 = 45, so the struggle costs 15 to 30.
        const int d = ch.level / 2 + ch.hp / 35 + 5;
        damage(ch, ch, number_range(d / 3, d * 2 / 3), gsn_web, 0);
        // The damage may have killed the captive or ended the hold, and in either case no further
        // struggle may be queued.
        if (!ch.deleted && ch.position > POS_DEAD && ch.affected_by.has(AFF_HOLD))
            add_event_char(ch, evt_web_struggle, number_range(72, 108));
        return;
    }
    for (Affect& af : ch.affected)
        if (af.type == gsn_snare || af.type == gsn_web || af.type == gsn_strangle) affect_remove(ch, af);
    // Cleared by hand as well, so that the captive is free even if the bit did not come from one
    // of the three affects just removed.
    ch.affected_by.clear(AFF_HOLD);
    act(slips ? "$o bonds pass straight through $m as $e move$%." : "$n break$% free of the entanglement.",
        ch, {}, {}, TO_ALL);
    // Being free again, a wimpy mobile under a quarter of its hit points uses the chance to run.
    if (ch.is_npc() && ch.act.has(ACT_WIMPY) && ch.fighting && ch.hp < ch.maxhp / 4) do_flee(ch, "");
}

void do_feed(Char& ch, std::string_view argument) {
    Char* victim = get_combat_victim(ch, argument, "Feed on");
    if (!victim) return;
    // Needed because the lookup can return the character itself.
    if (victim == &ch) return send_to_char("You cannot lunge for your own throat.\n\r", ch);
    feed_on(ch, *victim);
}

// Only a player can be staked. Without a stake, or against someone who is no vampire, the attempt
// turns into an ordinary round of attacks.
void do_stake(Char& ch, std::string_view argument) {
    Char* victim = get_combat_victim(ch, argument, "Stake");
    if (!victim) return;
    if (victim->is_npc()) return send_to_char("You may not stake NPC's.\n\r", ch);
    Obj* stake = wielded_stake(ch);
    if (!stake) {
        send_to_char("You lack a wielded stake to stake.\n\r", ch);
        act("$n screams and lunges at $N then realizes $e doesnt have a stake", ch, {}, victim, TO_ROOM);
        return multi_hit(ch, *victim, TYPE_UNDEFINED);
    }
    act("$n screams and lunges at $N with $p.", ch, stake, victim, TO_ALL);
    const int chance = ch.is_npc() ? std::min(ch.level, 60) : learned_percent(ch, gsn_stake);
    // The level difference shifts the chance: skill 70 at level 30 against level 40 needs a roll
    // under 60. A sleeping victim is always hit home.
    const bool home =
        number_percent() < chance - victim->level + ch.level || victim->position <= POS_SLEEPING;
    if (!is_vampire(*victim)) return multi_hit(ch, *victim, TYPE_UNDEFINED);
    if (home) {
        for (Affect& af : victim->affected)
            if (af.type == gsn_vampiric_bite) affect_remove(*victim, af);
        // Leaves one hit point, so that the blow of 4 is more than the victim has left.
        victim->hp = 1;
        return static_cast<void>(damage(ch, *victim, 4, gsn_stake, 0));
    }
    // A vampire that was not hit home lunges back at once. The name is copied because do_feed
    // takes a view, which needs a string that lives through the call.
    const std::string name = ch.name.str();
    do_feed(*victim, name);
}

// An opening plain hit comes before the listed strikes, and the combo goes on only while each blow
// lands.
void do_combo(Char& ch, std::string_view argument) {
    if (ch.is_npc()) return;
    if (!ch.fighting) return send_to_char("You should be fighting first.\n\r", ch);
    const std::string word = Args(argument).word();
    if (word.empty()) return send_to_char("Which combo?\n\r", ch);
    // Anything in a hand or on the shield arm blocks a combo, whichever combo was asked for.
    for (int location : {LOC_TWO_HANDED, LOC_RWIELDED, LOC_LWIELDED, LOC_SHIELD, LOC_LHOLD, LOC_RHOLD})
        if (get_eq_char(ch, location))
            return send_to_char("Are you joking? Your gear gets in the way!\n\r", ch);
    const Combo* combo = nullptr;
    for (const Combo& row : combos)
        if (!combo && !str_prefix(word, row.name)) combo = &row;
    if (!combo) return send_to_char("That combination is not possible.\n\r", ch);
    const char* idiot = "You wave your hands about and succeed in making an idiot of yourself.\n\r";
    const int sn = skill_lookup(combo->name);
    if (sn < 1 || !has_skill(ch, sn)) return send_to_char(idiot, ch);
    // Charged before the roll, so a clumsy attempt still costs the skill's full wait.
    lag(ch, skill_table[sn].beats);
    if (!get_success(ch, sn, 100)) return send_to_char(idiot, ch);

    Char* opponent = ch.fighting;
    Room* room = ch.in_room;
    int hp0 = opponent->hp;
    one_hit(ch, *opponent, TYPE_HIT, LOC_RWIELDED);
    for (int* strike : combo->strikes) {
        // Null is tested first to stop short rows, and gone() comes before the opponent is read.
        // The last test ends the combo on a blow that did no harm: with 100 at the start and 90
        // after the opening hit it goes on, but if the next strike leaves 90 it stops.
        if (!strike || gone(ch, *opponent, room) || ch.fighting != opponent || opponent->hp >= hp0) break;
        if (*strike != TYPE_HIT && !get_success(ch, *strike, 100)) {
            // Zero damage reports the failed strike as a miss under its own skill, and the rest of
            // the combo is lost.
            damage(ch, *opponent, 0, *strike, LOC_RWIELDED);
            break;
        }
        hp0 = opponent->hp;
        one_hit(ch, *opponent, *strike, LOC_RWIELDED);
    }
}

void do_slay(Char& ch, std::string_view argument) {
    // The right to slay is looked up on the original character, while the level test further down
    // uses ch itself.
    if (!authorized(get_original_char(ch), "slay")) return;
    Args args(argument);
    const std::string name = args.word();
    if (name.empty())
        return send_to_char(
            "Usage: slay <character> [type]\n\r[type] is one of the following:\n\r9mm, deheart, "
            "demon, immolate, laughing, pounce,\n\r shatter, skin, slit.\n\r",
            ch);
    Char* victim = get_char_room(ch, name);
    if (!victim) return send_to_char("They aren't here.\n\r", ch);
    if (victim == &ch) return send_to_char("Suicide is a mortal sin.\n\r", ch);
    // Mobiles of any level can be slain; a player must be below the slayer's level.
    if (!victim->is_npc() && victim->level >= ch.level) return send_to_char("You failed.\n\r", ch);

    const std::string type = args.word();
    if (type.empty()) {
        act("$n slay$% $N in cold blood!", ch, {}, victim, TO_ALL);
    } else {
        for (const SlayType& row : slay_types) {
            // Only "demon" must be typed in full, so "d" or "de" means deheart and "dem" matches
            // no row.
            const bool whole = std::string_view(row.word) == "demon";
            if (whole ? !str_cmp(type, row.word) : !str_prefix(type, row.word)) {
                row.show(ch, *victim);
                break;
            }
        }
    }
    // Reached whatever the type was: an unknown word shows no scene, but the victim still dies.
    raw_kill(ch, *victim);
}
