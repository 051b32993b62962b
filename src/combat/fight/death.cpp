/*
 * Turns a death into its consequences: a cry, a corpse or a stripped battle loser, the removal of
 * affects, then extraction for a mobile or a return for a player. raw_kill drives that chain, in
 * an order where a step runs before its data is taken away. Experience goes another way:
 * group_gain splits a kill by level and calls xp_compute, which can also shift alignment and anger
 * a god. Programs, special functions and spells run in the middle, so the deleted flag and the
 * room are tested again after them. PLR_BATTLE marks the fighters whose contest holy_war_check
 * brings to an end.
 */
#include "combat/fight/death.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/arith.h"
#include "base/format.h"
#include "base/log.h"
#include "base/random.h"
#include "base/text.h"
#include "combat/fight/damage.h"
#include "combat/fight/rounds.h"
#include "combat/fight/safety.h"
#include "combat/fight/wounds.h"
#include "combat/specials/specials.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/records/char.h"
#include "world/records/clan.h"
#include "world/records/mobile.h"
#include "world/records/quest.h"
#include "world/records/religion.h"
#include "world/records/room.h"
#include "world/records/sysinfo.h"
#include "world/records/world.h"
#include "world/rules/affects.h"
#include "world/rules/carrying.h"
#include "world/rules/equipment.h"
#include "world/rules/events.h"
#include "world/rules/experience.h"
#include "world/rules/lookups.h"
#include "world/rules/nesting.h"
#include "world/rules/placement.h"
#include "world/rules/stats.h"
#include "world/rules/trust.h"
#include "world/tables/classes.h"
#include "world/tables/races.h"
#include "world/upcalls.h"

int battle_low = 0;
int battle_high = 0;

namespace {

// Who is being killed now: a death program or function that kills again
// finds the victim here and is ignored.
std::vector<const Char*> dying;

// Keeps a victim on the list for as long as its raw_kill runs, early returns included. Nested
// kills finish in reverse order, so pop_back takes off the entry that this guard added. A copy
// would pop a second time, so copying is deleted.
struct Dying {
    explicit Dying(const Char& ch) { dying.push_back(&ch); }
    ~Dying() { dying.pop_back(); }
    Dying(const Dying&) = delete;
    Dying& operator=(const Dying&) = delete;
};

// A battle loser keeps his belongings: gear is unequipped but stays in the inventory, where
// make_corpse would have moved it out.
void strip_for_battle(Char& victim) {
    for (Obj& obj : victim.carrying)
        if (obj.worn()) unequip_char(victim, obj);
}

// The target is a mobile prototype, so killing any mobile made from it counts, not one individual.
// A quest whose target is of another kind, or is null, is left alone.
void quest_kill(Char& ch, const Char& victim) {
    if (ch.is_npc() || !ch.pcdata || !ch.pcdata->quest) return;
    Quest& quest = *ch.pcdata->quest;
    auto* target = std::get_if<Mobile*>(&quest.target);
    if (!target || !*target || *target != victim.mob_index) return;
    send_to_char("&BYou have almost completed your QUEST!&n\n\r", ch);
    send_to_char("Better hurry and finish it now.\n\r", ch);
    quest.type = -1;
}

// The player's record outlives the death, so extract_char gets false here and true for a mobile.
// The stats are reset before the battle branch refills from the maxima, and the save comes last so
// that it stores the finished state.
void return_player(Char& victim, bool battle) {
    extract_char(victim, false);
    victim.position = POS_RESTING;
    reset_char_stats(victim);
    // Parts severed in life or by the death cry grow back, from the race the victim has now. That
    // is the new race if rise_as_vampire has just run.
    victim.parts = race_info(victim.race).body_parts;
    if (battle) {
        victim.hp = victim.maxhp;
        victim.mana = victim.maxmana;
        victim.move = victim.maxmove;
        victim.affected_by.clear(AFF_BLEEDING);
        victim.act.clear(PLR_BATTLE);
        if (counted_death == &victim && victim.pcdata) --victim.pcdata->died;
    }
    // Cleared for battle and ordinary deaths alike, so that a later death cannot take back a count
    // that belongs to this one.
    if (counted_death == &victim) counted_death = nullptr;
    if (is_vampire(victim) && victim.pcdata) victim.pcdata->full = victim.pcdata->thirst = 10;
    (void)save_char_obj(victim);
}

struct DeathCry {
    const char* message;
    int piece;  // a vnum, 0 none, -1 a severed part
};
// number_bits(4) picks the row, 0 to 15, so the table must keep 16 entries. Repeated rows are
// weights: three of the sixteen try to sever a part.
constexpr DeathCry death_cries[16] = {
    {"&yYou hear $n's death cry.", -1},
    {"&yYou hear $n's death cry.", -1},
    {"&yYou hear $n's death cry.", -1},
    {"&y$n hits the ground ... DEAD.", 0},
    {"&y$n splatters blood on your armour.", 0},
    {"&yYou smell $n's sphincter releasing in death.", vnum::soiled},
    {"&yYou smell $n's sphincter releasing in death.", vnum::soiled},
    {"&y$n crumples to the ground, lifeless.", 0},
    {"&yYou lift $o still beating heart from $s chest in triumph.", vnum::heart},
    {"&yYou lift $o still beating heart from $s chest in triumph.", vnum::heart},
    {"&y$n screams in agony as $s life leaves $m.", 0},
    {"&yYou slice $n open and spill $s guts on the ground.", vnum::guts},
    {"&yYour blow smacks $n fair in the mouth and broken teeth fly.", vnum::teeth},
    {"&yYou hear $n's death cry.", 0},
    {"&yYou hear $n's death cry.", 0},
    {"&yYou hear $n's death cry.", 0},
};

// The piece is named after the dead creature and lasts 4 to 7 ticks. If no object can be made for
// the vnum, nothing is left and the cry stands alone.
void leave_piece(Char& ch, int vnum) {
    Obj* piece = create_piece(vnum, ch.level);
    if (!piece) return;
    set_timer_ticks(*piece, number_range(4, 7));
    piece->short_descr = fill_name(piece->short_descr.view(), body_name(ch));
    piece->long_descr = fill_name(piece->long_descr.view(), body_name(ch));
    if (ch.affected_by.has(AFF_POISON)) {
        piece->extra_flags.set(EXTRA_POISONED);
        piece->value[3] = 1;
    }
    piece->cost /= 20;
    obj_to_room(*piece, ch.in_room);
}

// The limits at 350 belong to the extremes: -350 is evil and 350 is good, while -349 to 349 is
// neutral. Exactly one of the three flags can therefore match a given alignment.
bool worn_against(const Obj& obj, int align) {
    return (obj.extra_flags.has(EXTRA_ANTI_EVIL) && align <= -350) ||
           (obj.extra_flags.has(EXTRA_ANTI_GOOD) && align >= 350) ||
           (obj.extra_flags.has(EXTRA_ANTI_NEUTRAL) && align > -350 && align < 350);
}

// Each worn item that clashes with the wearer's alignment has an even chance to fall to the floor.
// group_gain calls this after xp_compute has moved the alignment, so the new value decides. The
// object leaves the list being walked, so carrying must allow removal during the loop.
void zap_gear(Char& g) {
    for (Obj& obj : g.carrying) {
        if (!obj.worn() || number_bits(1) != 0 || !worn_against(obj, g.align)) continue;
        act("&m$n is zapped by $p.&n", g, &obj, {}, TO_ALL);
        unequip_char(g, obj);
        obj_from_char(obj);
        obj_to_room(obj, g.in_room);
    }
}

// The god as the info channel names him, capitalised; the channel adds its own "INFO: ".
std::string angered_god(const Char& gch) {
    return gch.pcdata && gch.pcdata->religion ? capitalize(gch.pcdata->religion->god.view()) : "God";
}

// The member is taken out of the order and then put back into the same one at rank 1, with the
// member count raised by hand to match. Rank 1 is what anger_god and drift_alignment test, so an
// exile is not exiled twice. The order loses 100 karma.
void exile(Char& gch, Clan& order) {
    log_string("Order %s: forcibly exiled from %s", gch.name, order.name);
    wiznet_send(&gch, CHAN_WIZCLAN, 0,
                format("%s has been forced from the order of %s.", gch.name, order.name));
    send_on_channel(nullptr, format("%s has angered %s and has been exiled!", gch.name, angered_god(gch)),
                    CHAN_INFO, "INFO");
    remove_from_clan(gch);
    gch.pcdata->clan = &order;
    gch.pcdata->clanrank = 1;
    ++order.members;
    change_karma(order, -100);
}

// Needs a player with pcdata, which drift_alignment has checked. The bolt is a real spell cast by
// the player on himself, five levels above his own, and it can kill.
void anger_god(Char& gch) {
    PcData& pc = *gch.pcdata;
    send_to_char("&ROh NO!&r You have angered your god!\n\r", gch);
    act("$n has angered his god!.", gch, {}, {}, TO_ROOM);
    act("A large bolt of lightning strikes $n from the heavens.", gch, {}, {}, TO_ROOM);
    send_to_char("A large bolt of lightning strikes you from the heavens.\n\r", gch);
    // Read before the flag is set below; otherwise the player would always look like an old outlaw
    // and the announcement would never go out.
    const bool was_outlaw = gch.act.has(PLR_OUTLAW);
    static const int bolt = skill_lookup("lightning bolt");
    if (bolt > 0 && skill_table[bolt].spell_fun)
        skill_table[bolt].spell_fun(bolt, spell_level(gch.level + 5LL), gch, &gch);
    // The bolt may have removed the character, in which case there is nobody left to outlaw or
    // exile.
    if (gch.deleted) return;
    gch.act.set(PLR_OUTLAW);
    if (pc.clan && pc.clan->type == CLANTYPE_ORDER && pc.clanrank != 1)
        exile(gch, *pc.clan);
    else if (!was_outlaw)
        send_on_channel(nullptr, format("%s has angered %s and is now an outlaw", gch.name, angered_god(gch)),
                        CHAN_INFO, "INFO");
}

// Moves the killer's alignment away from the victim's by the squared logarithm of the gap, so that
// large gaps add little more. With the killer at 0, a victim at -1000 and a race alignment of 0, s
// is 1500, ln(1501) is about 7.31 and the change is 53. A victim at 1000 gives -53. The result
// stays within -1000 to 1000.
void drift_alignment(Char& gch, const Char& victim) {
    const long long s = gch.align - victim.align * 3LL / 2 + race_info(gch.race).alignment / 10;
    const double ln = std::log(std::llabs(s) + 1.0);
    const int change = static_cast<int>(ln * ln);
    gch.align = static_cast<int>(
        std::clamp(gch.align + static_cast<long long>(s >= 0 ? change : -change), -1000LL, 1000LL));
    if (gch.is_npc() || !gch.pcdata) return;
    PcData& pc = *gch.pcdata;
    const Religion* religion = pc.religion;
    // A ranking member of an order costs it 3 karma by killing someone whose alignment his own
    // religion accepts.
    if (pc.clan && pc.clan->type == CLANTYPE_ORDER && pc.clanrank != 1 && religion &&
        victim.align >= religion->alignmin && victim.align <= religion->alignmaxn)
        change_karma(*pc.clan, -3);
    if (!religion) return;
    // An outlaw who is outside the permitted range is spared the god's anger half of the time.
    if (gch.act.has(PLR_OUTLAW) && number_bits(1) == 0) return;
    if (gch.align >= religion->alignmin && gch.align <= religion->alignmaxn) return;
    anger_god(gch);
}

// Starts at 1 and adds or subtracts for what made the victim hard or easy. A killer of level 5
// against a mobile with sanctuary has 1 + 0.5 + 0.5 = 2 before the other terms.
double kill_multiplier(const Char& gch, const Char& victim) {
    double m = 1;
    if (gch.level < 10) m += 0.5;
    const Mobile* proto = victim.mob_index;
    if (victim.affected_by.has(AFF_SANCTUARY) || race_info(victim.race).race_flags.has(RACE_SANCTUARY))
        m += 0.5;
    else if (victim.is_npc() && proto && proto->affected_by.has(AFF_SANCTUARY))
        m += 1.0 / 3;
    if (victim.affected_by.has(AFF_FLAMING)) m += 0.4;
    if (get_eq_char(victim, LOC_RWIELDED)) m += 0.25;
    if (get_eq_char(victim, LOC_TWO_HANDED)) m += 1.0 / 3;
    if (get_eq_char(victim, LOC_LWIELDED)) m += 0.2;
    if (gch.race == victim.race) m -= 0.125;
    // Killing a player earns nothing outside a battle and double within one. The mobile-only terms
    // below are never reached for a player.
    if (!victim.is_npc()) return victim.act.has(PLR_BATTLE) ? m * 2 : 0;
    if (victim.class_index >= 0) m += victim.class_index <= 4 ? 1.0 / 3 : 0.4;
    if (proto && proto->act.has(ACT_BURIED)) m += 1.0 / 7;
    if (proto && proto->affected_by.has(AFF_WARP_FLESH)) m -= 1.0 / 3;
    if (victim.affected_by.has(AFF_MIND_MIST)) m -= 0.25;
    if (victim.act.has(ACT_AGGRESSIVE)) m += 0.05;
    if (proto && proto->shop) m -= 0.25;
    if (const int percent = spec_exp_percent(victim.spec_fun)) m += percent / 100.0;
    return m;
}

}  // namespace

// The bitten rise as vampires. One who has risen before loses his old change
// of race first, so that the new one counts from the race he was born to. The
// change is applied at once and runs its full length, longer than a spell may.
void rise_as_vampire(Char& victim) {
    // Looked up on the first call and then kept. Without a race of that name the bite has no
    // effect at death.
    static const int vampire = race_lookup("Vampire");
    if (vampire < 0) return;
    for (Affect& old : victim.affected)
        if (old.type == gsn_vampiric_bite && old.location == APPLY_RACE) affect_remove(victim, old);
    // The modifier is the distance between race numbers, so from race 3 to a vampire race numbered
    // 10 it is 7. AFF_POLYMORPH lets this affect survive the sweep in raw_kill that follows.
    affect_to_list(victim.affected, make_affect(gsn_vampiric_bite, victim.level, 1000, APPLY_RACE,
                                                vampire - victim.race, {AFF_POLYMORPH, AFF_VAMP_BITE}));
    // The entry just listed is expected at the front of the list, and this call puts its change
    // into force.
    affect_modify(victim, *victim.affected.front(), true);
}

// The guard turns away a victim who is already being killed or is deleted, so a death program may
// strike again without a second corpse. A battle death, by flag or by arena room, leaves no
// ordinary corpse and restores the loser.
void raw_kill(Char& ch, Char& victim) {
    if (std::find(dying.begin(), dying.end(), &victim) != dying.end() || victim.deleted) return;
    const Dying guard(victim);
    const bool battle = !victim.is_npc() && (victim.act.has(PLR_BATTLE) ||
                                             (victim.in_room && victim.in_room->flags.has(ROOM_ARENA)));
    stop_fighting(victim, true);

    int rc = 1;
    if (&ch != &victim && victim.is_npc() && victim.mob_index &&
        victim.mob_index->progtypes.has(PROG_DEATH)) {
        // The mobile is stood up so that its death program runs in a standing position. The
        // program's result matters below: 0 or -99 silences the cry.
        victim.position = POS_STANDING;
        rc = mob_percent_trigger(victim, &ch, nullptr, nullptr, PROG_DEATH);
        // A program can extract or move the mobile, and everything from here on needs it in a
        // room.
        if (victim.deleted || !victim.in_room) return;
    }
    if (&ch != &victim && rc != 0 && rc != -99) death_cry(victim);

    if (victim.spec_fun && (spec_flags(victim.spec_fun) & spec_death)) {
        // A special that returns true has dealt with the body itself; otherwise the normal corpse
        // is made.
        if (!call_spec_fun(victim.spec_fun, victim, &ch, spec_death, "")) make_corpse(victim);
        if (victim.deleted || !victim.in_room) return;
    } else if (!battle) {
        make_corpse(victim);
    } else {
        strip_for_battle(victim);
    }

    // The bite is tested before the affects go, since it is one of them.
    if (!victim.is_npc() && victim.affected_by.has(AFF_VAMP_BITE)) rise_as_vampire(victim);
    // Polymorph affects stay on through death; all others go.
    for (Affect& af : victim.affected)
        if (!af.bits.has(AFF_POLYMORPH)) affect_remove(victim, af);
    strip_death_events(victim.events);

    if (victim.is_npc()) {
        quest_kill(ch, victim);
        ++sysinfo.mob_deaths;
        if (victim.mob_index) ++victim.mob_index->killed;
        // These counts feed xp_compute, which pays less for a prototype killed more often than the
        // average for its level.
        ++kill_entry(victim.level).killed;
        extract_char(victim, true);
        return;
    }
    return_player(victim, battle);
}

// Moves the belongings, and a mobile's gold, into a corpse. Should the corpse object fail to be
// created, gold and items drop into the room instead of being lost. A player's gold is not
// touched.
void make_corpse(Char& ch) {
    Obj* corpse = nullptr;
    if (ch.is_npc()) {
        corpse = create_piece(vnum::npc_corpse, 0);
        if (ch.gold > 0) {
            Obj& money = create_money(ch.gold);
            if (corpse)
                obj_to_obj(money, *corpse);
            else
                obj_to_room(money, ch.in_room);
            // Zeroed because the coins now exist as an object; left alone, the money would exist
            // twice.
            ch.gold = 0;
        }
        if (corpse) set_timer_ticks(*corpse, number_fuzzy(2));
    } else {
        corpse = create_piece(vnum::pc_corpse, 0);
        if (corpse) set_timer_ticks(*corpse, number_range(20, 30));
    }
    if (corpse) {
        const std::string_view who = body_name(ch);
        corpse->name = format("%s %s", corpse->name, who);
        corpse->short_descr = fill_name(corpse->short_descr.view(), who);
        corpse->long_descr = fill_name(corpse->long_descr.view(), who);
        corpse->value[0] = ch.race;
        corpse->level = ch.level;
    }
    for (Obj& obj : ch.carrying) {
        // Stock marked as inventory is destroyed, so a kill does not release it.
        if (obj.extra_flags.has(EXTRA_INVENTORY)) {
            extract_obj(obj);
            continue;
        }
        if (obj.worn()) unequip_char(ch, obj);
        obj_from_char(obj);
        // A nest that would lie too deep in the corpse falls beside it.
        if (corpse && nest_fits(obj, *corpse))
            obj_to_obj(obj, *corpse);
        else
            obj_to_room(obj, ch.in_room);
    }
    if (!corpse) return;
    obj_to_room(*corpse, ch.in_room);
    // Done after the corpse has been filled and placed, so that an evt_imp_grab event attached on
    // the way is removed as well.
    strip_events(corpse->events, evt_imp_grab);
}

void death_cry(Char& ch) {
    const DeathCry& cry = death_cries[number_bits(4)];
    int piece = cry.piece;
    // Half of the time a player leaves no piece; the message is still shown.
    if (!ch.is_npc() && number_bits(1) != 0) piece = 0;
    if (piece == -1) {
        const int roll = number_percent();
        // Takes the first row that reaches the roll and names a part the creature still has. If
        // none fits, the plain message is used.
        const BodyPart* row =
            std::find_if(std::begin(body_part_table), std::end(body_part_table), [&](const BodyPart& r) {
                return r.percent >= roll && (ch.parts.bits() & static_cast<unsigned>(r.parts));
            });
        if (row != std::end(body_part_table) && row->percent > 0)
            sever_part(ch, ch, *row);
        else
            act(cry.message, ch, {}, {}, TO_ALL);
    } else {
        act(cry.message, ch, {}, {}, TO_ALL);
        if (piece > 0) leave_piece(ch, piece);
    }

    Room* room = ch.in_room;
    if (!room) return;
    const char* heard =
        ch.is_npc() ? "&yYou hear something's death cry.&n" : "&yYou hear someone's death cry.&n";
    // A room that two exits lead to hears the cry once.
    std::vector<Room*> told;
    for (Exit* exit : room->exits) {
        if (!exit || !exit->to_room || exit->to_room == room) continue;
        if (std::find(told.begin(), told.end(), exit->to_room) != told.end()) continue;
        told.push_back(exit->to_room);
        send_to_room(heard, *exit->to_room);
    }
}

// Shares by level. With levels 30 and 10 and 4000 computed for the first, he gets 4000 * 30 / 40 =
// 3000, then 10 percent for the one companion, 3300 in all. Mobiles and suicides earn nothing.
void group_gain(Char& ch, Char& victim) {
    if (ch.is_npc() || &ch == &victim || !ch.in_room) return;
    Room* room = ch.in_room;
    // The members are gathered first because the payouts can move or remove people from the list
    // being walked.
    std::vector<Char*> members;
    int sum = 0;
    int top = 0;
    for (Char& p : room->people) {
        if (!in_same_group(p, ch)) continue;
        members.push_back(&p);
        sum += p.level;
        top = std::max(top, p.level);
    }
    int n = static_cast<int>(members.size());
    if (n == 0 || sum == 0) {
        // Reached when nobody counted or the levels add up to 0. The sum is forced to at least 1,
        // so it is never a zero divisor.
        bug("Group_gain: members-%d levels-%d", n, sum);
        n = 1;
        sum = std::max(ch.level, 1);
    }
    for (Char* g : members) {
        if (g->deleted || g->in_room != room) continue;
        long long xp = static_cast<long long>(xp_compute(*g, victim, -1)) * g->level / sum;
        // Asked again because xp_compute may have brought a god's bolt down on this member.
        if (g->deleted || g->in_room != room) continue;
        xp += xp * (n - 1) / 10;
        // A member more than five levels below the strongest is paid less, and the floor at 0
        // below catches a negative share.
        if (g->level + 5 < top) xp = 2 * xp - compound_scale(saturate(xp), 4, top - g->level);
        const int gain = std::max(saturate(xp), 0);
        // Amounts are in hundredths: 1234 is shown as 12.34, and from 2500 up the fraction is
        // dropped.
        if (gain < 2500)
            ch_printf(*g, "&YYou receive %d.%2.2d experience points.&n\n\r", gain / 100, gain % 100);
        else
            ch_printf(*g, "&YYou receive %d experience points.&n\n\r", gain / 100);
        gain_exp(*g, gain);
        zap_gear(*g);
    }
}

int xp_compute(Char& gch, Char& victim, int dam) {
    if (dam < 0) drift_alignment(gch, victim);
    const int d = static_cast<int>(std::clamp(static_cast<long long>(gch.level) - victim.level, -10LL, 6LL));
    // Equal levels give 4000, ten or more levels below the victim 13500, and four above 200. Five
    // above gives -750, which the floor at 0 later turns into no experience.
    long long base = 4000 - 950 * d;
    // Half of the base is fixed and half scales with resilience: 4000 stays 4000 at a resilience
    // of 1000 and becomes 10000 at 250.
    base = base - base / 2 + base * 500 / std::max(get_resilience(victim), 1);

    double m = kill_multiplier(gch, victim);
    // A blow earns the part of the victim it removed, and overkill is not paid. With dam 50, 30
    // hit points left and a maximum of 200, the part is 0.15.
    if (dam >= 0) m = std::min(dam, victim.hp) / static_cast<double>(std::max(victim.maxhp, 1)) * m;
    if (gch.class_index == class_builder) m /= 5;
    long long xp = static_cast<long long>(static_cast<double>(base) * m);

    if (victim.is_npc()) {
        const KillEntry& row = kill_entry(victim.level);
        const int avg = row.killed / std::max(row.number, 1);
        const int killed = victim.mob_index ? victim.mob_index->killed : 0;
        // Compares this prototype's kills with the average for its level. Two or more below
        // average adds a quarter, and four or more above takes half.
        const int k = std::clamp(killed - avg, -2, 4);
        xp -= xp * k / 8;
    }
    int result = number_range(saturate(xp * 3 / 4), saturate(xp * 5 / 4));
    result = std::max(result, 0);
    if (!victim.is_npc()) result = std::min(result, 50000);
    return result;
}

// The victim is left out of every count, so this works while he still carries PLR_BATTLE.
void holy_war_check(Char& victim) {
    if (!victim.act.has(PLR_BATTLE) || victim.is_npc()) return;
    auto fighters = [&] {
        std::vector<Char*> left;
        for (Char& p : char_list)
            if (&p != &victim && !p.is_npc() && p.act.has(PLR_BATTLE)) left.push_back(&p);
        return left;
    };
    if (sysinfo.flags.has(SYS_HOLYWAR)) {
        Religion* winner = nullptr;
        bool any = false;
        for (Char* p : fighters()) {
            Religion* religion = p->pcdata ? p->pcdata->religion : nullptr;
            // Two surviving fighters of different religions mean that the war goes on.
            if (any && religion != winner) return;
            winner = religion;
            any = true;
        }
        for (Char& p : char_list)
            if (!p.is_npc() && &p != &victim) p.act.clear(PLR_BATTLE);
        sysinfo.flags.clear(SYS_HOLYWAR);
        if (!winner) return bug("In the grasp of a Holy War and there is no winner.");
        send_on_channel(nullptr, format("%s has won the Holy War for %s!", winner->display, winner->god),
                        CHAN_INFO, "INFO");
        for (Clan& clan : clan_list)
            if (clan.type == CLANTYPE_ORDER && clan.religion == winner) change_karma(clan, 250);
        return;
    }
    if (battle_low == 0 || battle_high == 0) return;
    const std::vector<Char*> left = fighters();
    if (left.size() > 1) return;
    // The battle closes even if no fighter is left; then nobody is announced.
    battle_low = battle_high = 0;
    if (left.empty()) return;
    Char& champion = *left.front();
    // The flag goes before the recall, so the champion travels as an ordinary player.
    champion.act.clear(PLR_BATTLE);
    send_on_channel(nullptr, format("%s has won the battle!", champion.name), CHAN_INFO, "INFO");
    do_recall(champion, "auto");
}
