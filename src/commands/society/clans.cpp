/*
 * Runs player clans, guilds and orders, which share one Clan record and differ by its type.
 * do_clan picks a handler from clan_options after testing membership, and the handlers rely on
 * that test when they use clan_of. Changes of rank go through set_clan_rank or remove_from_clan,
 * so that the clan's counts and name lists stay in step with the clan and rank stored on the
 * character. Wars are kept as text in each clan's enemies list, and the listing commands share one
 * template that walks clan_list.
 */
#include "commands/society/clans.h"

#include <climits>
#include <string>
#include <vector>

#include "base/colour.h"
#include "base/log.h"
#include "base/text.h"
#include "base/text_buffer.h"
#include "combat/fight/death.h"
#include "commands/movement/recall.h"
#include "commands/society/groups.h"
#include "commands/talk/channels.h"
#include "commands/talk/wiznet.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/records/char.h"
#include "world/records/clan.h"
#include "world/records/descriptor.h"
#include "world/records/quest.h"
#include "world/records/room.h"
#include "world/records/sysinfo.h"
#include "world/records/world.h"
#include "world/rules/finders.h"
#include "world/rules/lookups.h"
#include "world/rules/trust.h"
#include "world/rules/visibility.h"
#include "world/tables/classes.h"
#include "world/tables/flag_lookup.h"
#include "world/upcalls.h"

namespace {

constexpr const char* dashes =
    "&B-------------------------------------------------------------------------------&n\n\r";

// The row is the clan's type and the column is the rank less one, so type 1 with rank 4 gives
// "Priest". clan_rank_name tests both ranges before it reads the table.
constexpr const char* rank_names[3][5] = {
    {"Scum", "Recruit", "Soldier", "Captain", "General"},
    {"Sinner", "Believer", "Initiate", "Priest", "High Priest"},
    {"Exile", "Student", "Adept", "Master", "Grand Master"},
};

// Whether `word` begins `full` (an empty word begins everything).
bool begins(std::string_view word, std::string_view full) { return !str_prefix(word, full); }

std::string type_word(const Clan& clan) { return flag_string(clan_type_table, clan.type); }

// A character without player data counts as rank 0, which is below what any rank test here asks
// for.
int rank_of(const Char& ch) { return ch.pcdata ? ch.pcdata->clanrank : 0; }
// Needs player data and a clan that is set; it tests neither. Callers come here after
// is_clan_member or a like test.
Clan& clan_of(const Char& ch) { return *ch.pcdata->clan; }

const char* rank_name(const Clan& clan, int rank) { return clan_rank_name(rank, clan.type); }

// Lists of names are blank-separated words, and a name of several words stands
// in them as that run of words: matched whole and case-blind.
std::vector<std::string> words_of(std::string_view text) {
    std::vector<std::string> words;
    // Empty words are dropped, so the comparisons in run_at see only real ones.
    for (Args args{text}; !args.empty();)
        if (std::string word = args.word_as_typed(); !word.empty()) words.push_back(std::move(word));
    return words;
}

// Says whether `name` stands in `list` starting at word `at`. A name that would run past the end
// does not match.
bool run_at(const std::vector<std::string>& list, std::size_t at, const std::vector<std::string>& name) {
    // An empty name must not match: without_name steps forward by the length of the match, so a
    // match of no words would keep it in place forever.
    if (name.empty() || at + name.size() > list.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (str_cmp(list[at + i], name[i])) return false;
    return true;
}

// Tries the name at each word of the list. In "Iron Fist Wolves" the name "iron fist" is found at
// the first word, while "wolf" is not found, since part of a word does not count.
bool has_name(std::string_view list, std::string_view name) {
    const std::vector<std::string> words = words_of(list);
    const std::vector<std::string> wanted = words_of(name);
    for (std::size_t at = 0; at < words.size(); ++at)
        if (run_at(words, at, wanted)) return true;
    return false;
}

// Copies the words that are not part of a match and joins them with single blanks. Removing "Iron
// Fist" from "Iron Fist Wolves" leaves "Wolves"; if nothing else was listed the result is empty,
// and callers that want a placeholder must put it back.
std::string without_name(std::string_view list, std::string_view name) {
    const std::vector<std::string> words = words_of(list);
    const std::vector<std::string> unwanted = words_of(name);
    std::string kept;
    for (std::size_t at = 0; at < words.size();) {
        if (run_at(words, at, unwanted)) {
            at += unwanted.size();
            continue;
        }
        if (!kept.empty()) kept += ' ';
        kept += words[at++];
    }
    return kept;
}

// The whole joined list is capitalised again, not just the new word. Lookups ignore case, so names
// are still found afterwards.
std::string with_word(std::string_view list, std::string_view word) {
    std::string joined(list);
    if (!joined.empty()) joined += ' ';
    joined += word;
    return capitalize_words(joined);
}

// Takes anyone holding a rank off his organisation's counts, exiles too.
void take_off_counts(Char& ch) {
    PcData& pc = *ch.pcdata;
    Clan& clan = *pc.clan;
    switch (pc.clanrank) {
        case 1:
        case 2: break;
        case 3: --clan.heroes; break;
        case 4: clan.chiefs = without_name(clan.chiefs, ch.name); break;
        case 5: clan.overlord = ""; break;
        default:
            if (pc.clanrank > 5) bug("%s had strange clan rank of %d.", ch.name, pc.clanrank);
            break;
    }
    // Exiles are counted as members too, because set_clan_rank adds one for rank 1 as well;
    // leaving them out here would let the count drift.
    if (pc.clanrank > 0) --clan.members;
    pc.clan = nullptr;
    pc.clanrank = 0;
}

// The character who rules the connection, and whether he belongs here.
Char* online_member(const Descriptor& d, const Clan& clan, const Char& viewer) {
    if (d.in_state(CON_NOT_PLAYING) || !d.character) return nullptr;
    Char* who = d.controller();
    if (!who || who->is_npc() || !who->pcdata || who->pcdata->clan != &clan) return nullptr;
    return can_see(viewer, *who) ? who : nullptr;
}

int count_online(const Clan& clan, const Char& viewer) {
    int count = 0;
    for (const Descriptor& d : descriptor_list)
        if (online_member(d, clan, viewer)) ++count;
    return count;
}

void found_line(TextBuffer& out, int count) {
    out.printf("&gFound &c%d &gmember%s online.&n\n\r", count, count == 1 ? "" : "s");
}

// Shared by clan_show and clan_consider. Outsiders get the same heading without the karma line,
// which is printed for orders only.
void show_heading(TextBuffer& out, const Clan& clan, bool with_karma) {
    out.printf("&y%-14.14s &b[&c%s&b] &n%s&n\n\r", capitalize(type_word(clan)), clan.name, clan.display);
    if (clan.type == CLANTYPE_ORDER) {
        out.printf("&gReligion       &b[&c%s&b]&n\n\r",
                   clan.religion ? clan.religion->name.str() : std::string("NONE!"));
        if (with_karma) out.printf("&gKarma          &b[&c%d&b]&n\n\n", clan.karma);
    } else if (clan.type == CLANTYPE_GUILD) {
        // An index outside class_table is shown as "NONE!" instead of being used to read the
        // table.
        const bool has_class = clan.class_index >= 0 && clan.class_index < class_count;
        out.printf("&gClass          &b[&c%s&b]&n\n\r",
                   has_class ? class_table[clan.class_index].name : "NONE!");
    }
    out.printf("&gMotto&n\n\r    %s&n\n\r", clan.motto);
    out.printf("&gStory\n\r&w... %s ...&n\n\r", clan.description);
    out.printf("&gRules/Restrictions\n\r&w%s&n\n\r", clan.rules);
    out.printf("&gEnemies        &b[&c%s&b]&n\n\r", clan.enemies);
}

}  // namespace

// Collects the whole report in one buffer and sends it once at the end. The surrounding dashes are
// left to the caller, as clan_info does.
void clan_show(Char& viewer, const Clan& clan) {
    TextBuffer out;
    show_heading(out, clan, true);
    out.printf("&g%-14.14s &b[&c%s&b]&n\n\r", rank_name(clan, 5), clan.overlord);
    if (!clan.chiefs.empty())
        out.printf("&g%-14.14s &b[&c%s&b]&n\n\r", format("%ss", rank_name(clan, 4)), clan.chiefs);
    // The second number is the limit that clan_promote applies: one of rank 3 for each three
    // members, so 11 members show a limit of 3.
    out.printf("&g%-14.14s &b[&c%d&b/&c%d&b]&n\n\r", format("%ss", rank_name(clan, 3)), clan.heroes,
               clan.members / 3);
    out.printf("&g%-14.14s &b[&c%d&b]&n\n\r", format("%ss", rank_name(clan, 2)), clan.members);
    out.printf("&gKills          &b[&c%d&b]&n\n\r", clan.kills);
    out.printf("&gDeaths         &b[&c%d&b]&n\n\r", clan.deaths);
    const Room* recall = get_room_index(clan.recall);
    // Viewers below immortal trust see 0 in place of the room number, but the room's name is shown
    // to everyone.
    out.printf("&gRecall         &b[&c%d&b]&y %s&n\n\r",
               get_trust(viewer) >= immortal_trust ? clan.recall : 0,
               recall ? recall->name.str() : std::string("nowhere"));

    int count = 0;
    for (const Descriptor& d : descriptor_list) {
        const Char* who = online_member(d, clan, viewer);
        if (!who) continue;
        // The heading waits for the first visible member, so a clan with nobody online shows only
        // the line with the total.
        if (count == 0) {
            out.add(dashes);
            out.add("&gMembers online:&n\n\r");
        }
        out.printf("&y%25.25s", who->name);
        // Three names of 25 columns make a row.
        if (++count % 3 == 0) out.add("&n\n\r");
    }
    // Closes a row that was left unfinished: with 4 names the fourth needs it, with 3 or none
    // nothing is open.
    if (count % 3 != 0) out.add("&n\n\r");
    found_line(out, count);
    send_to_char(out.text(), viewer);
}

namespace {

void clan_info(Char& ch) {
    send_to_char(dashes, ch);
    clan_show(ch, clan_of(ch));
    send_to_char(dashes, ch);
}

// Open to characters without a clan, since do_clan calls it before its membership test. For that
// reason it looks at ch.pcdata itself and uses clan_of only, through clan_info, once the clans are
// known to match.
void clan_consider(Char& ch, std::string_view argument) {
    const std::string name = Args{argument}.word_as_typed();
    Clan* clan = clan_lookup(name);
    // An empty argument ends here too, because clan_lookup gives null for an empty name.
    if (!clan) return send_to_char("Consider joining/annihilating which clan?\n\r", ch);
    if (ch.pcdata && ch.pcdata->clan == clan) {
        send_to_char("This is your own clan...\n\r", ch);
        return clan_info(ch);
    }
    TextBuffer out;
    show_heading(out, *clan, false);
    out.printf("&g%-14.14s &b[&c%s&b]&n\n\r", rank_name(*clan, 5), clan->overlord);
    out.printf("&g%-14.14s &b[&c%d&b]&n\n\r", format("%ss", rank_name(*clan, 2)), clan->members);
    found_line(out, count_online(*clan, ch));
    send_to_char(out.text(), ch);
}

// Discards the result of the save, so a failure is not reported to the caller.
void save_player(Char& ch) { (void)save_char_obj(ch); }

// Brings a player in the room into the clan at rank 2. The tests on power, class and religion all
// come before set_clan_rank, so a refusal leaves both sides unchanged.
void clan_initiate(Char& ch, std::string_view argument) {
    const std::string name = Args{argument}.word();
    if (name.empty()) return send_to_char("Initiate whom?\n\r", ch);
    Char* victim = get_char_room(ch, name);
    if (!victim || victim->is_npc() || !victim->pcdata) return send_to_char("They aren't here.\n\r", ch);
    Clan& clan = clan_of(ch);
    // Needs rank 4 or 5, and a level no lower than the victim's.
    if (rank_of(ch) < 4 || ch.level < victim->level)
        return send_to_char("You don't have the power to do this.\n\r", ch);
    if (victim == &ch) return;
    // Nobody may re-initiate a fellow member, nor pull a leader from his own organisation.
    if ((is_clan_member(*victim) && victim->pcdata->clan == &clan) || rank_of(*victim) == 5)
        return send_to_char("You don't have the power to do this.\n\r", ch);
    if (clan.type == CLANTYPE_GUILD && victim->class_index != clan.class_index)
        return send_to_char("You may only initiate those of your class.\n\r", ch);
    if (clan.type == CLANTYPE_ORDER) {
        // Tested first, because without it a player with no religion would equal an order with
        // none and be let in.
        if (!clan.religion) return send_to_char("Your order serves no religion.\n\r", ch);
        if (victim->pcdata->religion != clan.religion)
            return send_to_char("You may only initiate followers of your own religion.\n\r", ch);
    }

    // If the victim was in another clan, this also takes him off that clan's counts.
    set_clan_rank(*victim, clan, 2);
    log_string("Clan %s: initiated %s to %s.", ch.name, victim->name, clan.name);
    wiznet_printf(&ch, CHAN_WIZCLAN, 0, "%s has initiated %s to the %s of %s.", ch.name, victim->name,
                  type_word(clan), clan.name);
    ch_printf(*victim, "%s has initiated you into the %s of %s!\n\r", shown_name(*victim, ch),
              type_word(clan), clan.name);
    ch_printf(*victim, "Welcome and remember to follow %s's motto:\n\r", clan.name);
    ch_printf(*victim, "%s\n\r", clan.motto);
    act("$N has been initiated to $t!", ch, clan.name, victim, TO_NOTVICT);
    act("You have initiated $N to $t!", ch, clan.name, victim, TO_CHAR);
    save_player(*victim);
}

// The leader's commands share their refusals; gives the target or none.
Char* leader_target(Char& ch, std::string_view argument, const char* whom, bool exile) {
    const std::string name = Args{argument}.word();
    if (name.empty()) {
        send_to_char(whom, ch);
        return nullptr;
    }
    // Only rank 5 passes, so exile, promote and demote need no rank test of their own.
    if (rank_of(ch) < 5) {
        send_to_char("You don't have the power to do this.\n\r", ch);
        return nullptr;
    }
    Char* victim = get_char_room(ch, name);
    // These cases share one reply. The level limit holds for exile only: a leader of level 50 can
    // exile someone of level 60 but not 61.
    if (!victim || victim == &ch || victim->is_npc() || !victim->pcdata ||
        (exile && victim->level > ch.level + 10)) {
        send_to_char("They aren't here.\n\r", ch);
        return nullptr;
    }
    if (!in_same_clan(ch, *victim)) {
        act("$N isn't even from $t.", ch, clan_of(ch).name, victim, TO_CHAR);
        return nullptr;
    }
    return victim;
}

// Exile is rank 1, not removal: the player keeps his pointer to the clan and stays in its count,
// but is_clan_member no longer accepts him, and that closes the member commands.
void clan_exile(Char& ch, std::string_view argument) {
    Char* victim = leader_target(ch, argument, "Exile whom?\n\r", true);
    if (!victim) return;
    Clan& clan = clan_of(ch);
    log_string("Clan %s: exiling %s from %s", ch.name, victim->name, clan.name);
    wiznet_printf(&ch, CHAN_WIZCLAN, 0, "%s has exiled %s from the %s of %s.", ch.name, victim->name,
                  type_word(clan), clan.name);
    set_clan_rank(*victim, clan, 1);
    ch_printf(*victim, "You have been exiled from %s!\n\r", clan.name);
    send_to_char("All will shun you until you seek forgiveness from your god.\n\r", *victim);
    act("You have exiled $N from $t!", ch, clan.name, victim, TO_CHAR);
    save_player(*victim);
}

// Raises the target by one rank, up to 4. Rank 5 cannot be given here, since a target who already
// has 4 is refused.
void clan_promote(Char& ch, std::string_view argument) {
    Char* victim = leader_target(ch, argument, "Promote whom?\n\r", false);
    if (!victim) return;
    Clan& clan = clan_of(ch);
    // Read before set_clan_rank, which overwrites the stored rank; the new rank and its title are
    // worked out from this copy.
    const int rank = rank_of(*victim);
    if (rank >= 4) return send_to_char("You may not promote any further that person.\n\r", ch);
    // The division rounds down: with 11 members there may be 3 of rank 3, and a fourth has to wait
    // for the twelfth member.
    if (rank == 2 && clan.heroes >= clan.members / 3)
        return ch_printf(ch, "You may have only 1 %s per 3 %s.\n\r", rank_name(clan, 3), rank_name(clan, 2));
    if (rank == 3 && clan.members <= 9)
        return ch_printf(ch, "You need to have 9 %ss before you can have a %s.\n\r", rank_name(clan, 3),
                         rank_name(clan, 4));

    set_clan_rank(*victim, clan, rank + 1);
    const char* title = rank_name(clan, rank + 1);
    log_string("Clan %s: promoting %s to %s in %s", ch.name, victim->name, title, clan.name);
    wiznet_printf(&ch, CHAN_WIZCLAN, 0, "%s has promoted %s to the rank of %s.", ch.name, victim->name,
                  title);
    ch_printf(*victim, "%s finds you worthy and has promoted you!", shown_name(*victim, ch));
    ch_printf(*victim, "You are now a %s of the %s %s!", title, clan.name, type_word(clan));
    act("You have promoted $N to $t.", ch, title, victim, TO_CHAR);
    save_player(*victim);
}

// Lowers the target by one rank, from 4 to 3 or from 3 to 2. Going below 2 is left to clan_exile.
void clan_demote(Char& ch, std::string_view argument) {
    Char* victim = leader_target(ch, argument, "Demote whom?\n\r", false);
    if (!victim) return;
    Clan& clan = clan_of(ch);
    const int rank = rank_of(*victim);
    if (rank >= rank_of(ch)) return send_to_char("You may not demote an equal or superior.\n\r", ch);
    if (rank <= 2) return send_to_char("They are as low as you can demote them, use exile.\n\r", ch);

    // set_clan_rank drops the old rank's entry and records the new one, so a demoted chief leaves
    // the chiefs list and is counted among the heroes.
    set_clan_rank(*victim, clan, rank - 1);
    const char* title = rank_name(clan, rank - 1);
    log_string("Clan %s: demoting %s to %s in %s", ch.name, victim->name, title, clan.name);
    wiznet_printf(&ch, CHAN_WIZCLAN, 0, "%s has demoted %s to the rank of %s.", ch.name, victim->name, title);
    ch_printf(*victim, "%s finds you truly unworthy and has demoted you.", shown_name(*victim, ch));
    ch_printf(*victim, "You are now a %s, try to be more worthy of this position.", title);
    act("You have demoted $N to $t.", ch, title, victim, TO_CHAR);
    save_player(*victim);
}

// Turns gold or quest points into karma for an order. The amount is tested against what the player
// has before anything is taken.
void clan_donate(Char& ch, std::string_view argument) {
    Clan& clan = clan_of(ch);
    if (clan.type != CLANTYPE_ORDER)
        return ch_printf(ch, "Donating money to your %s gives no benefit.\n\r", type_word(clan));
    if (rank_of(ch) < 4) return ch_printf(ch, "Please redirect donations to a %s.\n\r", rank_name(clan, 4));
    Args args{argument};
    const std::string number = args.word();
    const std::string kind = args.word();
    // The test for an empty word is needed because begins accepts one; without it a missing kind
    // would count as gold.
    const bool gold = !kind.empty() && begins(kind, "gold");
    const bool quest = !kind.empty() && begins(kind, "quest");
    if (number.empty() || !is_number_suffixed(number) || (!gold && !quest))
        return send_to_char("Usage: order donate <amount> gold|quest\n\r", ch);
    // A number that cannot be parsed becomes -1 and is refused together with zero and negative
    // amounts. A negative gift would otherwise add gold to the giver.
    const long long amount = parse_big_amount(number).value_or(-1);
    if (amount <= 0) return send_to_char("How generous of you!\n\r", ch);
    if (gold) {
        if (amount > ch.gold) return send_to_char("You aren't carrying that much gold.\n\r", ch);
        // The amount is no larger than the gold carried, so the narrowing to int does not lose
        // anything.
        ch.gold -= static_cast<int>(amount);
        // Gold is worth less karma at higher levels: at level 20, 10000 gold gives 10000 / 2000 =
        // 5, and 1999 gives 0. The floor of 1 on the level prevents a division by zero.
        change_karma(clan, static_cast<int>(amount / (std::max(ch.level, 1) * 100LL)));
    } else {
        // Quest points are exchanged one for one, whatever the level. A player without a quest
        // record has none to give.
        Quest* record = ch.pcdata->quest;
        if (!record || amount > record->score) return send_to_char("You don't quite have that much.\n\r", ch);
        record->score -= static_cast<int>(amount);
        change_karma(clan, static_cast<int>(amount));
    }
    send_to_char("&gYour donation is much appreciated!&n\n\r", ch);
}

// Writes the war into the declaring clan's own list only; the target's list is not touched.
// clan_at_war depends on this side being the one recorded.
void clan_war(Char& ch, std::string_view argument) {
    if (rank_of(ch) < 4) return send_to_char("You can't declare war on another clan.\n\r", ch);
    Clan* target = clan_lookup(Args{argument}.word_as_typed());
    if (!target) return send_to_char("War against which clan?\n\r", ch);
    Clan& own = clan_of(ch);
    if (own.type != CLANTYPE_CLAN || target->type != CLANTYPE_CLAN)
        return send_to_char("Only regular clans can participate in wars.\n\r", ch);
    // "All" in the list stands for war with every clan, so no single name needs to be added.
    if (has_name(own.enemies, target->name) || has_name(own.enemies, "All"))
        return send_to_char("You are already at war with them.\n\r", ch);

    // "None" is the placeholder of an empty list and has to go before a real name is added: "None"
    // becomes "Wolves", and a later war makes it "Wolves Bears".
    own.enemies = with_word(without_name(own.enemies, "None"), capitalize(lower_case(target->name)));
    wiznet_printf(&ch, CHAN_WIZCLAN, 0, "%s has just set %s to war against %s.", ch.name, own.name,
                  target->name);
    log_string("%s has just set %s to war against %s.", ch.name, own.name, target->name);
    const std::string notice =
        format("%s has declared that %s are at war with %s!", ch.name, own.name, target->name);
    send_on_channel(nullptr, notice, CHAN_INFO, "info");
    do_clantalk(ch, format("We are now at war with %s!", target->name));
}

// Ends wars through group members who stand in the same room. It edits only the speaker's own
// list, so a war that the other clan has declared stays in that clan's list.
void clan_peace(Char& ch, std::string_view argument) {
    const std::string word = Args{argument}.word_as_typed();
    if (word.empty())
        return send_to_char(
            "Syntax:  clan peace group  - peace with all group.\n\r\t     clan peace <clan> - peace with "
            "<clan>.\n\rTo make peace you must have someone of that clan in your group\n\r",
            ch);
    const bool whole_group = !str_cmp(word, "group");
    // `named` stays null for the whole group, and the loop then skips the comparison with it.
    const Clan* named = whole_group ? nullptr : clan_lookup(word);
    if (!whole_group && !named) return send_to_char("That clan doesn't exist.\n\r", ch);
    Clan& own = clan_of(ch);
    // Taking a single name out of the list would not end a war with "All", so this is refused
    // before the loop.
    if (has_name(own.enemies, "All")) return send_to_char("Your clan is at war with all clans.\n\r", ch);

    for (Char& other : ch.in_room->people) {
        // clan_at_war reads the list of its second argument, here the speaker's. It also proves
        // that both are clan members, which makes clan_of(other) valid. Once a clan is struck off,
        // its other members in the group fail this test, so peace is announced once for each clan.
        if (other.deleted || other.is_npc() || !in_same_group(other, ch) || !clan_at_war(other, ch)) continue;
        Clan& theirs = clan_of(other);
        if (!whole_group && &theirs != named) continue;
        own.enemies = without_name(own.enemies, theirs.name);
        // Puts the placeholder back, which clan_war expects to find and remove.
        if (own.enemies.empty()) own.enemies = "None";
        log_string("Clan: %s has made peace between %s and %s.", ch.name, own.name, theirs.name);
        const std::string notice =
            format("%s has made peace between %s and %s.", ch.name, own.name, theirs.name);
        wiznet_send(&ch, CHAN_WIZCLAN, 0, notice);
        send_on_channel(nullptr, notice, CHAN_INFO, "info");
        do_clantalk(other, format("%s have just made peace with us.", own.name));
        do_clantalk(ch, format("We have just made peace with %s.", theirs.name));
    }
}

// Switches the battle flag for the players in char_list who belong to any order. Only the clan
// pointer is tested, so exiles are included.
void set_battle_marks(bool on) {
    for (Char& player : char_list)
        if (!player.is_npc() && player.pcdata && player.pcdata->clan &&
            player.pcdata->clan->type == CLANTYPE_ORDER)
            player.act.set(PLR_BATTLE, on);
}

// Needs rank 5 in an order that has a religion, with no holy war or battle already running. Karma
// is charged only when there is someone to fight.
void clan_holywar(Char& ch, std::string_view) {
    Clan& order = clan_of(ch);
    if (order.type != CLANTYPE_ORDER)
        return send_to_char("Only religious orders may declare holy war.\n\r", ch);
    if (rank_of(ch) < 5)
        return send_to_char("You may rant and rave, but no-one will take any notice.\n\r", ch);
    if (sysinfo.flags.has(SYS_HOLYWAR))
        return send_to_char("A Holy War already rages all around you!\n\r", ch);
    if (battle_low != 0 || battle_high != 0)
        return send_to_char("Everyone is a little too occupied with a battle.\n\r", ch);
    if (!order.religion) return send_to_char("Your order serves no religion.\n\r", ch);

    // Flag and marks are set before the search for opponents, so the branch that finds none has to
    // undo both.
    sysinfo.flags.set(SYS_HOLYWAR);
    set_battle_marks(true);
    bool infidels = false;
    // An opponent is a player of any order whose religion is set and differs from this one.
    // Players without a religion do not count.
    for (const Char& player : char_list)
        if (!player.is_npc() && player.pcdata && player.pcdata->clan &&
            player.pcdata->clan->type == CLANTYPE_ORDER && player.pcdata->religion &&
            player.pcdata->religion != order.religion)
            infidels = true;
    if (!infidels) {
        send_to_char("Sadly, there are no infidels to burn.\n\r", ch);
        set_battle_marks(false);
        sysinfo.flags.clear(SYS_HOLYWAR);
        return;
    }
    change_karma(order, -100);
    // The religion was tested for null above, so the reference is valid.
    const Religion& religion = *order.religion;
    wiznet_printf(&ch, CHAN_WIZCLAN, 0, "%s has declared the %s religion will burn all unbelievers!", ch.name,
                  religion.name);
    log_string("%s has declared the %s religion will burn all unbelievers!", ch.name, religion.name);
    send_on_channel(nullptr, format("%s has declared that %s are on a Holy War!", ch.name, order.name),
                    CHAN_INFO, "info");
    do_clantalk(ch, format("All those heathens will feel the wrath of %s!", religion.god));
}

using ClanHandler = void (*)(Char&, std::string_view);

// One subcommand of do_clan. Handlers get the rest of the line after the subcommand and may assume
// that the character is a clan member.
struct ClanOption {
    const char* word;
    bool exact;  // the whole word, else any beginning of it
    ClanHandler handler;
};

// The first match wins, so the order of rows settles short forms: "d" is donate and "de" demote,
// "i" and "in" are info and "ini" initiate, "p" is peace and "pr" promote. An empty word begins
// everything, so a plain `clan` runs info; a new row at the top would change that.
constexpr ClanOption clan_options[] = {
    {"info", false, [](Char& ch, std::string_view) { clan_info(ch); }},
    {"donate", false, clan_donate},
    {"demote", false, clan_demote},
    {"exile", true, clan_exile},
    {"holywar", true, clan_holywar},
    {"initiate", false, clan_initiate},
    {"list", false, [](Char& ch, std::string_view rest) { interpret(ch, rest); }},
    {"peace", false, clan_peace},
    {"promote", false, clan_promote},
    {"recall", false, [](Char& ch, std::string_view) { do_recall(ch, "|clan|"); }},
    {"talk", false, do_clantalk},
    {"war", true, clan_war},
};

// One kind of society in the public listings, and the words of its list.
struct SocietyList {
    // Clans of other types are skipped and not counted.
    ClanType type;
    const char* header;
    const char* none;   // in "There are no %s on Verdane at the moment."
    const char* total;  // in "There are %d %s on Verdane."
};

// `row` is called with the buffer and one clan for each match, and adds that clan's line. The
// caller supplies the column titles, so header and row format must be changed together.
template <typename Row>
void list_societies(Char& ch, const SocietyList& list, Row row) {
    TextBuffer out;
    int count = 0;
    for (const Clan& clan : clan_list) {
        if (clan.type != list.type) continue;
        // The header is written with the first match, so a type without any clans leaves the
        // buffer empty and gets the short message instead.
        if (count++ == 0) {
            out.printf("&c%s\n\r", list.header);
            out.add(dashes);
        }
        row(out, clan);
    }
    if (count == 0) return ch_printf(ch, "There are no %s on Verdane at the moment.\n\r", list.none);
    out.add(dashes);
    out.printf("&gThere are %d %s on Verdane.&n\n\r", count, list.total);
    send_to_char(out.text(), ch);
}

}  // namespace

// Gives the first clan in list order that is_name accepts, or null.
Clan* clan_lookup(std::string_view name) {
    if (name.empty()) return nullptr;
    for (Clan& clan : clan_list)
        if (is_name(name, clan.name)) return &clan;
    return nullptr;
}

// Ranks 2 to 5 are members. An exile has rank 1 and still points to his clan, so testing the
// pointer alone would let him in.
bool is_clan_member(const Char& ch) { return ch.pcdata && ch.pcdata->clan && ch.pcdata->clanrank > 1; }

// The order of arguments matters, because only the victim's clan is asked. If the Wolves declared
// war on the Bears, the answer is true for a Bear against a Wolf and false the other way round,
// until the Bears declare war too.
bool clan_at_war(const Char& ch, const Char& victim) {
    if (!is_clan_member(ch) || !is_clan_member(victim)) return false;
    const Clan& own = clan_of(ch);
    const Clan& theirs = clan_of(victim);
    if (own.type != CLANTYPE_CLAN || theirs.type != CLANTYPE_CLAN) return false;
    return has_name(theirs.enemies, own.name) || has_name(theirs.enemies, "All");
}

// Ranks 0 and 1 are left as they are, so an exile does not lose his mark through this call.
void remove_from_clan(Char& ch) {
    if (!is_clan_member(ch)) return;
    take_off_counts(ch);
}

// The one place that gives a rank. It takes the character off his present post and then records
// the new one, so promotion, demotion and a move between clans need no separate steps, and the
// member count comes out unchanged within one clan.
void set_clan_rank(Char& ch, Clan& clan, int rank) {
    if (ch.is_npc() || !ch.pcdata) return;
    // Works on the clan stored on the character, which may differ from `clan`, and must run before
    // the new clan and rank are written, since it clears both.
    if (ch.pcdata->clan) take_off_counts(ch);
    if (rank < 1 || rank > 5) return bug("Trying to set %s'n clan rank to %d.\n\r", ch.name, rank);
    if (rank == 3) ++clan.heroes;
    if (rank == 4) clan.chiefs = with_word(clan.chiefs, ch.name);
    if (rank == 5) {
        // A clan has room for one overlord name. An earlier one is logged and then overwritten,
        // but the former holder's own rank is not changed here.
        if (!clan.overlord.empty())
            bug("%s increased to overlord of clan %s over %s.", ch.name, clan.name, clan.overlord);
        clan.overlord = ch.name;
    }
    ++clan.members;
    ch.pcdata->clan = &clan;
    ch.pcdata->clanrank = rank;
    if (clan.type == CLANTYPE_ORDER) change_karma(clan, 10);
}

const char* clan_rank_name(int rank, int type) {
    // Either value out of range gives "none", so callers can print the result without a test. The
    // texts are constants, and the pointer stays valid.
    if (rank < 1 || rank > 5 || type < 0 || type > 2) return "none";
    return rank_names[type][rank - 1];
}

void do_clan(Char& ch, std::string_view argument) {
    Args args{argument};
    const std::string word = args.word();
    // Needs at least three letters, as in "con", and stands before the membership test so that
    // outsiders can use it.
    if (word.size() >= 3 && begins(word, "consider")) return clan_consider(ch, args.rest());
    // The handlers below use clan_of without testing it again, so this has to come before the
    // table is searched.
    if (!is_clan_member(ch)) return send_to_char("You don't belong to clan, guild or order.\n\r", ch);
    for (const ClanOption& option : clan_options)
        if (option.exact ? word == option.word : begins(word, option.word))
            return option.handler(ch, args.rest());
    send_to_char("Clan options are:\n\rinfo demote exile initiate list peace promote recall talk war\n\r",
                 ch);
}

// The subcommands are the same for the three types, and the handlers look at the clan's type where
// it matters.
void do_guild(Char& ch, std::string_view argument) { do_clan(ch, argument); }

void do_clans(Char& ch, std::string_view) {
    list_societies(
        ch, {CLANTYPE_CLAN, "Clan                 Chief            Members PKills PDeaths", "clans", "clans"},
        [](TextBuffer& out, const Clan& clan) {
            // The precision cuts long names and the width pads short ones, which keeps the columns
            // under the header.
            out.printf("&y%-20.20s &g%-15.15s %5d   %5d %5d\n\r", clan.name, clan.overlord, clan.members,
                       clan.kills, clan.deaths);
        });
}

void do_orders(Char& ch, std::string_view) {
    list_societies(ch,
                   {CLANTYPE_ORDER, "Order                High Priest  Religion     Members Karma", "orders",
                    "religious orders"},
                   [](TextBuffer& out, const Clan& clan) {
                       // Padded to 12 columns by colour_pad and then printed with a plain %s,
                       // because a printf width would count colour codes as visible characters.
                       const std::string religion = colour_pad(
                           clan.religion ? clan.religion->display.view() : std::string_view("NONE!"), 12);
                       out.printf("&y%-20.20s &g%-12.12s &r%s&g %5d %5d\n\r", clan.name, clan.overlord,
                                  religion, clan.members, clan.karma);
                   });
}

void do_guilds(Char& ch, std::string_view) {
    list_societies(ch,
                   {CLANTYPE_GUILD, "Guild                Grand Master Class        Members Kills  Deaths",
                    "guilds", "guilds"},
                   [](TextBuffer& out, const Clan& clan) {
                       // An index outside class_table is shown as "mobs?" and is not used to read
                       // the table.
                       const bool has_class = clan.class_index >= 0 && clan.class_index < class_count;
                       out.printf("&y%-20.20s &g%-12.12s &b%-12.12s&g %5d %7d %6d\n\r", clan.name,
                                  clan.overlord, has_class ? class_table[clan.class_index].name : "mobs?",
                                  clan.members, clan.kills, clan.deaths);
                   });
}

// Handles leaving a society or a religion. Any of the three society words works, whatever type the
// player belongs to.
void do_leave(Char& ch, std::string_view argument) {
    const std::string word = Args{argument}.word();
    if (word == "clan" || word == "guild" || word == "order") {
        if (!is_clan_member(ch)) return send_to_char("You don't belong to a clan guild or order.\n\r", ch);
        // Taken before remove_from_clan, which clears the pointer that clan_of follows. The clan
        // record itself remains, so the reference can still be used in the messages.
        Clan& clan = clan_of(ch);
        // A leader is refused here, so the overlord's post is not emptied by this command.
        if (rank_of(ch) == 5)
            return ch_printf(ch, "Huh? A %s shouldn't leave his %s!\n\r", rank_name(clan, 5),
                             type_word(clan));
        const std::string kind = type_word(clan);
        remove_from_clan(ch);
        wiznet_printf(&ch, CHAN_WIZCLAN, get_trust(ch), "%s has decided to leave the %s of %s.", ch.name,
                      kind, clan.name);
        act("You have left the $T $t for exile.", ch, clan.name, kind, TO_CHAR);
        return save_player(ch);
    }
    if (word == "religion") {
        if (ch.is_npc() || !ch.pcdata || !ch.pcdata->religion)
            return send_to_char("You don't need to leave nothing.\n\r", ch);
        act("You have just forsaken $g to strike out on your own.", ch, {}, {}, TO_CHAR);
        wiznet_printf(&ch, CHAN_WIZCLAN, get_trust(ch), "%s has decided to leave %s religion.", ch.name,
                      ch.pcdata->religion->name);
        // Cleared only after the messages, because the one above reads the religion's name through
        // this pointer.
        ch.pcdata->religion = nullptr;
        return save_player(ch);
    }
    send_to_char("Choose to leave clan, guild, order or religion?\n\r", ch);
}
