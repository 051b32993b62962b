/*
 * Keeps who follows whom and who is grouped with whom, and builds the group's commands on those
 * links. Each character holds two pointers: master, the one he follows, and leader, the head of
 * his group. Following sets master and clears leader; the master then brings the follower into the
 * group, so following comes first and grouping second. Leaving goes through stop_follower, which
 * drops both links and any charm. The sheet, the split of gold and the group tell find their
 * members by scanning a list with in_same_group, since no list of members is stored.
 */
#include "commands/society/groups.h"

#include <climits>
#include <string>

#include "base/arith.h"
#include "base/colour.h"
#include "base/log.h"
#include "base/text.h"
#include "commands/society/clans.h"
#include "commands/talk/channels.h"
#include "commands/talk/languages.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/records/char.h"
#include "world/records/room.h"
#include "world/records/world.h"
#include "world/rules/affects.h"
#include "world/rules/finders.h"
#include "world/rules/lookups.h"
#include "world/rules/stats.h"
#include "world/rules/visibility.h"
#include "world/tables/classes.h"
#include "world/upcalls.h"

namespace {

// A character without a leader counts as his own, so a loner is a group of one and a head of a
// group needs no pointer to himself. The lookup goes one step up and does not follow chains.
const Char& leader_of(const Char& ch) { return ch.leader ? *ch.leader : ch; }

std::string_view position_word(Position position) {
    switch (position) {
        case POS_DEAD: return "&rDEAD!&g";
        case POS_MORTALLY_WOUNDED: return "&rMortally Wounded!&g";
        case POS_INCAPACITATED: return "Incapacitated.";
        case POS_STUNNED: return "Stunned.";
        case POS_SLEEPING: return "Sleeping.";
        case POS_MEDITATING: return "Meditating.";
        case POS_RESTING: return "Resting.";
        case POS_SITTING: return "Sitting.";
        case POS_SMASHED:
        case POS_GETTING_UP: return "Prone.";
        case POS_FIGHTING: return "Fighting!";
        default: return "Standing.";
    }
}

// Summed over the spheres so that the sheet can set one maximum beside the total of current mana.
int perm_max_mana_total(const Char& ch) {
    int total = 0;
    for (int sphere = 0; sphere < sphere_count; ++sphere) total += get_perm_max_mana(ch, sphere);
    return total;
}

// Scans the whole world, so members in other rooms are listed too. Someone without a group sees a
// sheet with himself alone.
void show_group(Char& ch) {
    const Char& leader = leader_of(ch);
    std::string shown = format("&B%s&n&B's group:&n\n\r", shown_name(ch, leader));
    for (const Char& member : char_list) {
        if (!in_same_group(member, ch)) continue;
        const std::string_view tag = member.is_npc() ? "Mob" : class_info(member.class_index).who_name;
        shown += format("&b[&c%2d %s&b]&g %s&g %4d/%4d hp %4d/%4d mana %4d/%4d mv\n\r", member.level, tag,
                        colour_pad(shown_name(ch, member), 18), member.hp, get_perm_max_hit(member),
                        total_of_five(member.mana), perm_max_mana_total(member), member.move,
                        get_perm_max_move(member));
        // Whole hundreds, rounded toward zero: a tnl of 1250 shows as 12.
        shown +=
            format("\t\t\t[%d xptnl]  Position: %s&n\n\r", member.tnl / 100, position_word(member.position));
    }
    send_to_char(shown, ch);
}

// Sets the leader only; the callers have already checked that the victim's master is `ch`.
void join_group(Char& ch, Char& victim) {
    victim.leader = &ch;
    act("$N joins your group.", ch, {}, victim, TO_CHAR);
    act("You join $o group.", ch, {}, victim, TO_VICT);
    act("$N joins $o group.", ch, {}, victim, TO_NOTVICT);
}

// Releases everyone who follows `ch`, grouped or not. As this goes through stop_follower, charmed
// followers lose their charm as well.
void disband(Char& ch) {
    for (Char& other : char_list)
        if (&other != &ch && (other.leader == &ch || other.master == &ch)) stop_follower(other);
    send_to_char("You have disbanded your group.\n\r", ch);
    act("$n has disbanded $s group.", ch, {}, {}, TO_ROOM);
}

}  // namespace

// The character must have no master yet; a caller who wants to switch calls stop_follower first,
// as do_follow does. Otherwise the call is logged and changes nothing.
void add_follower(Char& ch, Char& master) {
    if (ch.master) return bug("Add_follower: non-null master.");
    ch.master = &master;
    // A new follower starts outside the master's group until the master groups him.
    ch.leader = nullptr;
    // A master who can't see the newcomer is not told of him.
    if (can_see(master, ch)) act("$n now follows you.", ch, {}, master, TO_VICT);
    act("You now follow $N.", ch, {}, master, TO_CHAR);
}

// Needs a master; without one it logs and returns. Charm ends here too, both the flag and the
// affects that carry it, so that no one stays charmed without a master.
void stop_follower(Char& ch) {
    if (!ch.master) return bug("Stop_follower: null master.");
    if (charmed(ch)) {
        ch.affected_by.clear(AFF_CHARM);
        for (Affect& af : ch.affected)
            if (af.type == gsn_charm_person || af.type == gsn_domination) affect_remove(ch, af);
    }
    // Held before the pointer is cleared, since both messages still need the master. A character
    // in no room parts silently.
    Char& master = *ch.master;
    if (ch.in_room) {
        if (can_see(master, ch)) act("$n stops following you.", ch, {}, master, TO_VICT);
        act("You stop following $N.", ch, {}, master, TO_CHAR);
    }
    ch.master = nullptr;
    ch.leader = nullptr;
}

// Clears the links from both sides: first his own to a master and leader, then those of others who
// follow, are led by or hunt him. Without this they would go on pointing at someone who has left.
void release_followers(Char& ch) {
    // However a player leaves the world, his trade ends with him.
    withdraw_trade(ch);
    if (ch.master) stop_follower(ch);
    // Repeats what stop_follower did for a follower, but is needed for one who had no master.
    ch.leader = nullptr;
    // Following, leading and hunting hold him by reference: none held, none to release.
    if (ch.referrers.empty()) return;
    for (Char& other : char_list) {
        if (&other == &ch) continue;
        if (other.master == &ch) stop_follower(other);
        if (other.leader == &ch) other.leader = nullptr;
        if (other.hunting == &ch) {
            send_to_char("The trail goes cold and you lose track of your quarry.\n\r", other);
            other.hunting = nullptr;
        }
    }
}

// Compares leaders by address. If Y leads X and Z, all three resolve to Y and any two of them
// match; a character also matches himself, unless deleted.
bool in_same_group(const Char& a, const Char& b) {
    if (a.deleted || b.deleted) return false;
    return &leader_of(a) == &leader_of(b);
}

// Membership is tested before the clan records are read, because a character who fails it may have
// no pcdata to read.
bool in_same_clan(const Char& a, const Char& b) {
    if (a.deleted || b.deleted || !is_clan_member(a) || !is_clan_member(b)) return false;
    return a.pcdata->clan == b.pcdata->clan;
}

void do_follow(Char& ch, std::string_view argument) {
    const std::string name = Args{argument}.word();
    if (name.empty()) return send_to_char("Follow whom?\n\r", ch);
    Char* victim = get_char_room(ch, name);
    if (!victim) return send_to_char("They aren't here.\n\r", ch);
    // Comes before the test for following oneself, so a charmed character can't break the bond by
    // that route.
    if (charmed(ch) && ch.master) return act("But you'd rather follow $N!", ch, {}, ch.master.get(), TO_CHAR);
    if (victim == &ch) {
        if (!ch.master) return send_to_char("You already follow yourself.\n\r", ch);
        return stop_follower(ch);
    }
    // add_follower refuses anyone who still has a master. Following the same master again
    // therefore also drops the character from the group.
    if (ch.master) stop_follower(ch);
    add_follower(ch, *victim);
}

void do_group(Char& ch, std::string_view argument) {
    const std::string name = Args{argument}.word();
    if (name.empty()) return show_group(ch);
    if (name == "all") {
        for (Char& other : ch.in_room->people)
            if (&other != &ch && other.master == &ch && other.leader != &ch && can_see(ch, other))
                join_group(ch, other);
        return send_to_char("&gEveryone that follows you is now in your group.&n\n\r", ch);
    }
    Char* victim = get_char_room(ch, name);
    if (!victim) return send_to_char("They aren't here.\n\r", ch);
    if (victim == &ch) return disband(ch);
    // Being one's own leader is allowed; having a master or another leader is not.
    if (ch.master || (ch.leader && ch.leader != &ch))
        return send_to_char("But you are following someone else!\n\r", ch);
    if (victim->master != &ch) return act("$N isn't following you.", ch, {}, victim, TO_CHAR);
    // Naming a member a second time takes him out. Only leader is cleared, so he keeps following
    // and can be grouped again.
    if (in_same_group(*victim, ch)) {
        victim->leader = nullptr;
        act("You remove $N from your group.", ch, {}, victim, TO_CHAR);
        act("$n removes you from $s group.", ch, {}, victim, TO_VICT);
        act("$n removes $N from $s group.", ch, {}, victim, TO_NOTVICT);
        return;
    }
    join_group(ch, *victim);
}

void do_order(Char& ch, std::string_view argument) {
    Args args{argument};
    const std::string name = args.word();
    const std::string command(args.rest());
    if (name.empty() || command.empty()) return send_to_char("Order whom to do what?\n\r", ch);
    // Stops orders from being passed on: a charmed follower told to order others is refused here.
    if (charmed(ch)) return send_to_char("You feel like taking, not giving, orders.\n\r", ch);
    const bool all = name == "all";
    Char* victim = nullptr;
    if (!all) {
        victim = get_char_room(ch, name);
        if (!victim) return send_to_char("They aren't here.\n\r", ch);
        if (victim == &ch) return send_to_char("Aye aye, right away!\n\r", ch);
        if (!charmed(*victim) || victim->master != &ch) return send_to_char("Do it yourself!\n\r", ch);
    }
    bool found = false;
    Room* room = ch.in_room;
    for (Char& och : room->people) {
        // One loop serves both forms: with "all" every charmed follower in the room obeys,
        // otherwise just the named one.
        if (!charmed(och) || och.master != &ch || (!all && &och != victim)) continue;
        found = true;
        act("$n orders you to '$t'.", ch, command, och, TO_VICT);
        interpret(och, command);
    }
    send_to_char(found ? "Ok.\n\r" : "You have no followers here.\n\r", ch);
}

void do_split(Char& ch, std::string_view argument) {
    Args args{argument};
    const std::string word = args.word();
    if (word.empty()) return send_to_char("Split how much?\n\r", ch);
    const bool automatic = args.rest().find("|illi|") != std::string_view::npos;
    // Text that doesn't parse becomes -1 and gets the same refusal as a negative amount.
    const long long amount = parse_big_amount(word).value_or(-1);
    if (amount < 0) return send_to_char("Your group wouldn't like that.\n\r", ch);
    if (amount == 0) return send_to_char("You hand out zero coins, but no one notices.\n\r", ch);
    if (amount > ch.gold) return send_to_char("You don't have that much gold.\n\r", ch);

    // Counts the giver too, so fewer than two means there is no one to share with.
    int members = 0;
    for (const Char& gch : ch.in_room->people)
        if (in_same_group(gch, ch)) ++members;
    if (members < 2) {
        if (!automatic) send_to_char("Just keep it all.\n\r", ch);
        return;
    }
    // The remainder stays with the giver. Splitting 100 among 3 gives a share of 33 and an extra
    // of 1: he keeps 34 and the two others get 33 each. An amount below the number of members
    // makes the share zero and is refused.
    const int share = static_cast<int>(amount / members);
    const int extra = static_cast<int>(amount % members);
    if (share == 0) return send_to_char("Don't even bother, cheapskate.\n\r", ch);

    ch.gold = static_cast<int>(ch.gold - amount + share + extra);
    ch_printf(ch, "&yYou split %d gold coins.\t Your share is %d gold coins.&n\n\r", static_cast<int>(amount),
              share + extra);
    const std::string told =
        format("&y$n splits %d gold coins.  Your share is %d gold coins.", static_cast<int>(amount), share);
    for (Char& gch : ch.in_room->people) {
        if (&gch == &ch || !in_same_group(gch, ch)) continue;
        // Saturating, so a purse near the limit of int stops there instead of overflowing.
        gch.gold = add_sat(gch.gold, share);
        act(told, ch, {}, gch, TO_VICT);
    }
}

void do_gtell(Char& ch, std::string_view argument) {
    if (argument.empty()) return send_to_char("Tell your group what?\n\r", ch);
    if (cannot_speak(ch)) return send_to_char("Your lips move but no sound comes out.\n\r", ch);
    if (!ch.is_npc() && ch.act.has(PLR_NO_TELL))
        return send_to_char("Your message didn't get through!\n\r", ch);
    std::string drunk(argument);
    drunk_speech(drunk, ch);
    // Reaches members in any room, the speaker included, but passes over those who are mute or in
    // a silenced room.
    for (Char& member : char_list) {
        if (!in_same_group(member, ch) || !member.in_room) continue;
        if (is_silenced_room(*member.in_room) || is_mute(member)) continue;
        // A fresh copy for each listener, since translate_speech may alter the text it is given;
        // the drunken slur was applied once, before the loop.
        std::string copy = drunk;
        const auto language = translate_speech(ch, member, copy);
        const std::string_view ending = &member == &ch ? "" : "s";
        const std::string line = language ? format("&m$N tell%s the group '$t', in %s.", ending, *language)
                                          : format("&m$N tell%s the group '$t'.", ending);
        // The listener takes the actor's place and the speaker is $N, so TO_CHAR delivers the line
        // to the listener.
        act(line, member, copy, ch, TO_CHAR);
    }
}

void do_beep(Char& ch, std::string_view argument) {
    if (ch.is_npc()) return;
    const std::string name = Args{argument}.word();
    if (name.empty()) return send_to_char("Beep who?\n\r", ch);
    Char* victim = get_char_world(ch, name);
    if (!victim) return send_to_char("They are not here.\n\r", ch);
    if (victim->is_npc() || victim->act.has(PLR_NOBEEP)) {
        send_to_char("They are not beepable.\n\r", ch);
        return act("$N has just tried to beep you.", *victim, {}, ch, TO_CHAR);
    }
    ch_printf(ch, "&yYou beep %s.&n\n\r", victim->name);
    ch_printf(*victim, "&r\a\a%s has &RBEEP&red you.&n\n\r", ch.name);
}
