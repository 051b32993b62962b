/*
 * Sells healing and hired mobiles, sets bounties on players and changes a player's displayed name,
 * character or classes. Heal, hire and bounty take gold only after their last refusal, working in
 * long long and comparing with the funds at hand before narrowing to int. Hiring goes from the
 * level difference to a spoken reply, then to a price and finally to an event on the mercenary,
 * whose master and event both block a second hire. Becoming someone else ends the present
 * character and hands its connection to the login sequence. Choosing a class only marks it as
 * aspired to, and that mark blocks further choices.
 */
#include "commands/society/services.h"

#include <algorithm>
#include <climits>
#include <string>

#include "base/arith.h"
#include "base/colour.h"
#include "base/random.h"
#include "base/text.h"
#include "commands/info/help.h"
#include "commands/info/reports.h"
#include "commands/society/clans.h"
#include "commands/talk/channels.h"
#include "commands/talk/say.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/records/area.h"
#include "world/records/char.h"
#include "world/records/descriptor.h"
#include "world/records/room.h"
#include "world/rules/events.h"
#include "world/rules/finders.h"
#include "world/rules/lookups.h"
#include "world/rules/stats.h"
#include "world/rules/trust.h"
#include "world/tables/classes.h"
#include "world/tables/skills.h"
#include "world/upcalls.h"

namespace {

// A healer's price: a fixed sum, or so much per level of the healer.
struct HealService {
    // Compared with the first letter of the word the player types, so it follows the names in the
    // price list and not the skill: "disease" selects lay hands and "uncurse" selects remove hex.
    // Letters must stay unique, as the search in do_heal runs to the end and a later row would
    // win.
    char letter;
    const char* skill;
    const char* words;
    // Zero means that the price comes from per_level instead.
    int fixed;
    int per_level;
};

constexpr HealService heal_services[] = {
    {'b', "cure blindness", "judicandus noselacri", 2000, 0},
    {'c', "cure", "judicandus", 0, 125},
    {'d', "lay hands", "judicandus eugzagz", 0, 100},
    {'e', "endurance", "candusima", 0, 12},
    {'f', "feast", "yjumagh", 10000, 0},
    {'h', "heal", "pzar", 0, 250},
    {'m', "mana balm", "waia barw", 0, 500},
    {'p', "cure poison", "judicandus sausabru", 2500, 0},
    {'u', "remove hex", "candussido judifgz", 0, 250},
};

// A level 40 healer asks 40 * 250 = 10000 for heal, but 2000 for cure blindness whatever his
// level. The product is widened first so that it cannot overflow an int.
long long price_of(const HealService& service, const Char& healer) {
    return service.fixed ? service.fixed : static_cast<long long>(service.per_level) * healer.level;
}

// The rates and sums of heal_services are written out again here, so a price changed in the table
// must be changed here too, or the list will quote something other than do_heal takes.
void show_heal_prices(Char& ch, Char& healer) {
    const int level = healer.level;
    act("&c$N says 'I offer the following spells:'", ch, {}, healer, TO_CHAR);
    std::string shown;
    shown += format("  &ccure&g:      cure wounds &y%14d&g gold&n\n\r", mul_sat(level, 125));
    shown += format("  &cheal&g:      healing spell &y%12d&g gold&n\n\r", mul_sat(level, 250));
    shown += "  &cblind&g:     cure blindness        &y2000&g gold&n\n\r";
    shown += format("  &cdisease&g:   cure disease &y%13d&g gold&n\n\r", mul_sat(level, 100));
    shown += "  &cpoison&g:    cure poison           &y2500&g gold&n\n\r";
    shown += format("  &cuncurse&g:   remove hex &y%13d&g gold&n\n\r", mul_sat(level, 250));
    shown += format("  &cendurance&g: restore movement &y%9d&g gold&n\n\r", mul_sat(level, 12));
    shown += format("  &cmana&g:      mana balm &y%16d&g gold&n\n\r", mul_sat(level, 500));
    shown += "  &cfeast&g:     complete nourishment &y10000&g gold&n\n\r";
    shown += "&gType heal <type> to be healed.&n\n\r";
    send_to_char(shown, ch);
}

bool has_event(const Char& ch, int type) {
    for (const Event& event : ch.events)
        if (event.type == type) return true;
    return false;
}

// The mercenary's answer to a level difference; the last is for any beyond ten.
std::string_view hire_reply(int d) {
    // The value is the hirer's level minus the mercenary's, after level_drift. do_hire makes a
    // deal only from -5 to 5, so these bands and the test there have to change together.
    if (d >= -10 && d <= -6) return "Hmm, not a very attractive offer, I will wait for better.";
    if (d >= -5 && d <= -1) return "Ah yes, work. I will take you up on your offer.";
    if (d == 0) return "Very well, shall we call it a deal?";
    if (d >= 1 && d <= 5) return "Master, your will is mine!";
    if (d >= 6 && d <= 10) return "Mighty one, I fear for my safety, I can't accept.";
    return "Are you stupid!?! What could I offer?";
}

// Two of the four draws give no shift, and one each gives a step down or up. This blurs the edges
// of the bands in hire_reply: a true difference of 6 may pass as 5 and still lead to a deal.
int level_drift() {
    switch (number_range(0, 3)) {
        case 0: return -1;
        case 3: return 1;
        default: return 0;
    }
}

// Expects d from -5 to 5, which do_hire ensures. The base is the mercenary's level squared times
// (20 - d) / 20: at level 40 that is 1600 for d = 0, 1200 for d = 5 and 2000 for d = -5, so a
// stronger hirer pays less. The price is then drawn from 80 to 120 per cent of the base, so the
// same request can cost a different sum next time.
long long hire_price(Char& ch, Char& merc, int d) {
    const long long m = merc.level;
    long long price = m * (20 - d) * m / 20;
    price = number_range(saturate(price * 4 / 5), saturate(price * 6 / 5));
    // At level 1 and d = 0 the draw runs from 0 to 1. do_hire divides by the price, so it must not
    // be zero.
    price = std::max(price, 1LL);
    // Below four fifths of full health, each missing hit point adds one gold: 50 left of 100 adds
    // 50.
    if (merc.hp < merc.maxhp * 4LL / 5) {
        act("$n looks reluctant to take your money.", merc, {}, ch, TO_VICT);
        price += merc.maxhp - merc.hp;
    }
    return price;
}

// An empty short_descr means that no name is set, and the character's plain name is shown.
void show_setname(Char& ch) {
    send_to_char("Your name is now set to:\n\r", ch);
    ch_printf(ch, "   %s&n.\n\r", ch.short_descr.empty() ? ch.name : ch.short_descr);
}

// The result indexes pcdata->multiclass and goes to class_info, so the numbers must agree with
// both. The first four names have to match in full, while the last needs a word that begins with
// "martial", such as "martialartist". Anything else gives -1.
int multiclass_index(std::string_view word) {
    if (!str_cmp(word, "mage")) return 0;
    if (!str_cmp(word, "cleric")) return 1;
    if (!str_cmp(word, "thief")) return 2;
    if (!str_cmp(word, "warrior")) return 3;
    if (!str_prefix("martial", word)) return 4;
    return -1;
}

// With n classes already added beyond the first.
bool may_add_class(Char& ch, int chosen, int n) {
    // Trust above 500 skips the level, own-class and count limits alike.
    if (get_trust(ch) > 500) return true;
    switch (n) {
        case 0: return true;
        // One class already added means this would be the second, which needs level 100; the third
        // needs level 200. Neither may be the character's present class, a condition the first
        // addition does not have.
        case 1: return ch.level >= 100 && chosen != ch.class_index;
        case 2: return ch.level >= 200 && chosen != ch.class_index;
        case 3: send_to_char("You have allready done all you can about this.\n\r", ch); return false;
        default: send_to_char("Whoa! that's enough don't you think?\n\r", ch); return false;
    }
}

}  // namespace

void do_heal(Char& ch, std::string_view argument) {
    Char* found = nullptr;
    for (Char& mob : ch.in_room->people)
        if (mob.is_npc() && mob.act.has(ACT_HEALER)) {
            found = &mob;
            break;
        }
    if (!found) return send_to_char("You can't do that here.\n\r", ch);
    Char& healer = *found;
    if (healer.fighting) return act("&c$N exclaims 'Can't you see i'm busy !!!'", ch, {}, healer, TO_CHAR);
    // A healer serves customers up to ten levels above him: at level 50 he treats level 60 but not
    // 61.
    if (healer.level < ch.level - 10)
        return act("&c$N says 'I can't help you, sorry'", ch, {}, healer, TO_CHAR);
    const std::string word = Args{argument}.word();
    if (word.empty()) return show_heal_prices(ch, healer);

    const HealService* service = nullptr;
    for (const HealService& row : heal_services)
        if (row.letter == word.front()) service = &row;
    if (!service) return act("&c$N says 'Type 'heal' for a list of spells.'", ch, {}, healer, TO_CHAR);
    const long long price = price_of(*service, healer);
    if (ch.gold < price)
        return act("&c$N says 'You do not have enough gold for my services.'", ch, {}, healer, TO_CHAR);

    // Raises the delay to 12 but leaves a longer one as it is.
    ch.wait = std::max(ch.wait, 12);
    ch.gold -= static_cast<int>(price);
    act("$n utters the words '$T'.", healer, {}, service->words, TO_ROOM);
    // The healer is the caster and the customer the target, so the spell level comes from the
    // healer. Index 0 counts as no skill.
    const int sn = skill_lookup(service->skill);
    if (sn > 0 && skill_table[static_cast<std::size_t>(sn)].spell_fun)
        skill_table[static_cast<std::size_t>(sn)].spell_fun(sn, spell_level(healer.level), healer, &ch);
}

void do_hire(Char& ch, std::string_view argument) {
    if (ch.is_npc()) return;
    Args args{argument};
    const std::string name = args.word();
    const std::string bid_word = args.word();
    if (name.empty() || bid_word.empty() || !is_number_suffixed(bid_word))
        return send_to_char("Syntax: hire <who> <bid amount>\n\r", ch);
    Char* victim = get_char_room(ch, name);
    if (!victim) return send_to_char("They aren't here.\n\r", ch);
    if (!victim->is_npc() || !victim->act.has(ACT_MERCENARY))
        return send_to_char("They would probably be insulted by your suggestion.\n\r", ch);
    Char& merc = *victim;
    if (cannot_speak(merc))
        return act("$N makes wide gestures with $S hands, it appears that $E's mute.", ch, {}, merc, TO_CHAR);
    if (merc.master || has_event(merc, evt_mercenary))
        return send_to_char("That person is otherwise employed at the moment.\n\r", ch);

    // Below -10 the mercenary speaks twice, first this insult and then the last reply of
    // hire_reply.
    const int d = ch.level - merc.level + level_drift();
    if (d < -10) do_say(merc, "You would humiliate me? I spit on your offer!");
    do_say(merc, hire_reply(d));
    if (d < -5 || d > 5) return send_to_char("Sorry no deal here.\n\r", ch);

    const long long price = hire_price(ch, merc, d);
    // An amount that cannot be parsed becomes -1 and is then refused as too small, since the price
    // is at least 1.
    const long long bid = parse_big_amount(bid_word).value_or(-1);
    if (bid > ch.gold) return do_say(merc, "Hey Tightwad! if you don't have the cash, no deal!");
    if (bid < 3 * price) return send_to_char("Sorry that amount is too small for my liking.\n\r", ch);
    if (bid > 50 * price) do_say(merc, "Master, I am humbled by your riches.");

    ch.gold -= static_cast<int>(bid);
    // The gold goes to the economy of the area, not to the mercenary's purse.
    if (ch.in_room->area) ch.in_room->area->economy = add_sat(ch.in_room->area->economy, bid);
    merc.master = &ch;
    merc.affected_by.set(AFF_CHARM);
    // The bid is at least three times the price here, so terms run from 2 to 50. At a price of
    // 1000, a bid of 3500 gives 3500 / 1000 - 1 = 2 and an event of 240, while 60000 reaches the
    // cap and gives 6000.
    const long long terms = std::min(bid / price - 1, 50LL);
    if (Event* event = add_event_char(merc, evt_mercenary, static_cast<int>(terms) * 120))
        event->data[0] = ch.in_room->vnum;
}

void do_bounty(Char& ch, std::string_view argument) {
    if (ch.is_npc()) return;
    Args args{argument};
    const std::string name = args.word();
    if (name.empty()) return send_to_char("Usage: bounty <char> [addgold]\n\r", ch);
    Char* victim = get_char_world(ch, name);
    if (!victim) return send_to_char("You can't find that person.\n\r", ch);
    const std::string amount_word = args.word();
    // Without a usable amount the command is a query and shows the bounty already on a player, if
    // there is one.
    if (amount_word.empty() || !is_number_suffixed(amount_word)) {
        if (!victim->is_npc() && victim->pcdata && victim->pcdata->bounty > 0)
            return ch_printf(ch, "%s has a bounty of %s gold on their head.\n\r", victim->name,
                             format_big_number(victim->pcdata->bounty));
        return send_to_char("Usage: bounty <char> [addgold]\n\r", ch);
    }
    // A bounty can stand only on a player, and it takes an immortal or someone whose clan is at
    // war with the victim's to add to it.
    if (victim->is_npc() || !victim->pcdata || (get_trust(ch) < immortal_trust && !clan_at_war(*victim, ch)))
        return send_to_char("That person is no enemy of yours.\n\r", ch);
    const long long amount = parse_big_amount(amount_word).value_or(-1);
    // Five times the level squared, up to a cap: level 100 must offer 50000, and from level 317 on
    // the minimum stays at 500000. An unparsed amount is -1 and fails against it.
    const int minimum = static_cast<int>(std::min(static_cast<long long>(ch.level) * ch.level * 5, 500000LL));
    if (amount < minimum)
        return ch_printf(ch, "Please put up a price of at least %s gold!\n\r", format_big_number(minimum));
    if (amount > static_cast<long long>(ch.gold) + ch.pcdata->bank)
        return send_to_char("You have insufficient funds at your disposal.\n\r", ch);
    if (static_cast<long long>(victim->pcdata->bounty) + amount > INT_MAX)
        return send_to_char("That is more gold than can be held.\n\r", ch);

    // The purse pays first and the bank covers the rest: 1000 with 300 in hand takes 300 and 700.
    // The funds test above counted both.
    const long long from_purse = std::min<long long>(amount, ch.gold);
    ch.gold -= static_cast<int>(from_purse);
    ch.pcdata->bank -= static_cast<int>(amount - from_purse);
    victim->pcdata->bounty += static_cast<int>(amount);
    send_on_channel(nullptr,
                    format("%s has put a price of %s gold on the head of %s!!!", ch.name,
                           format_big_number(static_cast<int>(amount)), victim->name),
                    CHAN_INFO, "INFO");
}

void do_become(Char& ch, std::string_view argument) {
    if (ch.is_npc() || !ch.desc) return send_to_char("You can't do that!\n\r", ch);
    if (ch.level <= 1) return send_to_char("You aren't high enough level.\n\r", ch);
    // Copied out before the character quits, because afterwards only this name and the descriptor
    // are used. con_get_name receives it as the answer to the name prompt.
    const std::string name = Args{argument}.word_as_typed();
    if (name == ch.name.view()) return ch_printf(ch, "Tada, you suddenly turn into %s!\n\r", name);
    if (!can_quit(ch)) return;
    ch_printf(ch, "You slowly transform into %s!\n\r", name);
    Descriptor* d = quit_character(ch);
    if (!d) return;
    set_con_state(*d, "getName");
    con_get_name(*d, name);
}

// Changes nothing; a class is added only through do_multiclass.
void do_multiclas(Char& ch, std::string_view) {
    send_to_char("Why don't you type it in properly?\n\r", ch);
    send_to_char("Just so we're sure you are serious.\n\r", ch);
}

void do_multiclass(Char& ch, std::string_view argument) {
    if (ch.is_npc() || !ch.pcdata) return;
    // A class index above 4 lies outside the five that multiclass_index knows. Such a character
    // may go on only if get_first_class yields a class.
    if (get_first_class(ch) < 0 && ch.class_index > 4)
        return send_to_char("You aren't allowed to multi-class.\n\r", ch);
    const std::string word = Args{argument}.word();
    if (word.empty()) return do_help(ch, "multi-class");
    const int chosen = multiclass_index(word);
    if (chosen < 0) {
        send_to_char("There are 5 classes available:\n\r", ch);
        return send_to_char("\tMage, Cleric, Thief, Warrior and Martial Artist.\n\r", ch);
    }
    auto& states = ch.pcdata->multiclass;
    if (states[static_cast<std::size_t>(chosen)] >= MULTI_ADEPT)
        return send_to_char("You allready have that one.\n\r", ch);
    // An unfinished class blocks every new choice, including a second request for the same one.
    if (std::find(states.begin(), states.end(), MULTI_ASPIRING) != states.end())
        return send_to_char("One at a time please.\n\r", ch);
    // Counts finished classes, then takes one off if the character has both a first and a second
    // class, since the first is not an addition. Two adept entries then give n = 1.
    int n =
        static_cast<int>(std::count_if(states.begin(), states.end(), [](int s) { return s >= MULTI_ADEPT; }));
    if (get_first_class(ch) >= 0 && get_second_class(ch) >= 0) --n;
    if (!may_add_class(ch, chosen, n))
        return send_to_char("Sorry you can't multi-class in that class.\n\r", ch);
    ch.sublevel = 1;
    states[static_cast<std::size_t>(chosen)] = MULTI_ASPIRING;
    ch_printf(ch, "&gYou have chosen to add the &c%s&g class to your character's skills.\n\r",
              class_info(chosen).name);
    send_to_char("Remember the skills from this class will soon become yours.\n\r", ch);
    if (n == 0) {
        send_to_char("\n\rVery soon you will also have a new class,\n\r", ch);
        send_to_char("with skills specific to it.\n\r", ch);
    }
    send_to_char("&GBest of luck with your initiation.&n\n\r", ch);
}

void do_setname(Char& ch, std::string_view argument) {
    if (ch.is_npc()) return;
    if (!str_cmp(argument, "clear") || !str_cmp(argument, "reset") || !str_cmp(argument, "none")) {
        ch.short_descr = "";
        return send_to_char("Setname cleared.\n\r", ch);
    }
    if (argument.empty()) return show_setname(ch);
    // Cutting comes before the name check, so the player's own name must lie within the part that
    // is kept. Colour codes are removed only for the search: a name with codes between its letters
    // passes, and the codes are stored.
    const std::string cut = colour_truncate(argument, 50);
    if (get_trust(ch) < immortal_trust && str_str(strip_colour(cut), ch.name.view()) == std::string::npos)
        return send_to_char("You need to include your own name in that.\n\r", ch);
    ch.short_descr = cut;
    show_setname(ch);
}
