/*
 * Carries out the commands by which immortals hand out and use authority: grant lists, trust,
 * levels, builder rights, wizard status, arrival and departure texts, visibility and the wiznet
 * channels. Most commands first ask `authorized` about the character behind a switched body,
 * `own`, while replies go to `ch`, the body that typed. They then take words one by one from an
 * `Args`, so the order of the `word` calls is the order of the syntax, and each refusal returns
 * before the victim is changed. The shared state is the victim's record: `immskill`, a
 * blank-separated list of command names, along with trust, level and security. Changes to other
 * characters are mostly announced on a wiznet channel at the caller's trust.
 */
#include "building/admin/authority.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "base/arith.h"
#include "base/colour.h"
#include "base/format.h"
#include "base/text.h"
#include "building/editors/editor_frame.h"
#include "building/editors/field_rules.h"
#include "commands/info/reports.h"
#include "commands/talk/wiznet.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/records/area.h"
#include "world/records/char.h"
#include "world/records/world.h"
#include "world/rules/experience.h"
#include "world/rules/finders.h"
#include "world/rules/lookups.h"
#include "world/rules/placement.h"
#include "world/rules/stats.h"
#include "world/rules/trust.h"
#include "world/tables/classes.h"
#include "world/tables/command_table.h"
#include "world/tables/skills.h"

namespace {

// Rows never granted by themselves: the guard rows that ask for the whole
// word, the punctuation aliases, and punload, which pload covers.
constexpr std::string_view never_granted = "reboo sla shutdow copyove punload : ] ? <";

// Ends without a blank, unlike the lists `changed_immskills` builds, which is why that function
// looks at the last character before it adds a word.
constexpr std::string_view builder_grants =
    "aedit redit medit oedit resets alist asave goto purge wizhelp holylight immtalk flaglookup";

// Immortal rows begin here: below it every player has the command anyway.
constexpr int grantable_level = 250;
// The top of the range `do_advance` accepts; the target itself may equal it.
constexpr int highest_advance = 250;
constexpr int builder_trust = 400;
constexpr int highest_vnum = 65535;

// `str_cmp` answers false for equal texts, hence the negations. An empty text is no clearing word,
// so the callers can take it as a request to show the present value.
bool names_clear(std::string_view word) {
    return !str_cmp(word, "clear") || !str_cmp(word, "reset") || !str_cmp(word, "none");
}

// Whether the victim is another character of the caller's trust or above.
bool out_of_reach(Char& ch, Char& victim) {
    // Equal trust is out of reach too, but characters may always act on themselves. The refusal is
    // sent here, so a caller only has to return.
    if (&victim != &ch && get_trust(victim) >= get_trust(ch)) {
        send_to_char("You failed.\n\r", ch);
        return true;
    }
    return false;
}

// Words of the command table, `columns` to a line, each padded to `width`.
std::string command_columns(std::string_view names, bool (*holds)(std::string_view, std::string_view),
                            int columns, int width) {
    std::string text;
    int count = 0;
    for (const Command& row : cmd_table) {
        // The row's name goes first and the list second; both `begins_a_word` and `occurs_in` rely
        // on that order.
        if (row.level < grantable_level || !holds(row.name, names)) continue;
        text += format("%-*s", width, row.name);
        // Only rows shown are counted. With 6 columns, 14 names give two full lines here and a
        // last line of two that the test after the loop ends; with no names at all the text stays
        // empty, without a line end.
        if (++count % columns == 0) text += "\n\r";
    }
    if (count % columns != 0) text += "\n\r";
    return text;
}

// Looser than `begins_a_word`: the name may stand anywhere in the list, so a row called "edit"
// would be shown for a grant of "aedit".
bool occurs_in(std::string_view word, std::string_view names) { return !str_infix(word, names); }

// The words of a grant list. Lists are split on blanks alone: rows such as
// "<" are no quote marks here.
std::vector<std::string_view> list_words(std::string_view list) {
    // The words are views into `list`, so the text behind it must outlive them and stay unchanged
    // while they are used.
    std::vector<std::string_view> words;
    for (std::size_t start = 0; start < list.size();) {
        std::size_t blank = list.find(' ', start);
        if (blank == std::string_view::npos) blank = list.size();
        // A run of blanks yields no empty words. In "goto  purge" the first word ends at 4, the
        // search from 5 finds a blank at once and adds nothing, and the search from 6 finds
        // "purge".
        if (blank > start) words.push_back(list.substr(start, blank - start));
        start = blank + 1;
    }
    return words;
}

// Whether the word begins one of the words of the list.
bool begins_a_word(std::string_view word, std::string_view list) {
    // An empty word would count as the beginning of whatever the list holds.
    if (word.empty()) return false;
    for (std::string_view granted : list_words(list))
        if (!str_prefix(word, granted)) return true;
    return false;
}

// A row is shown when its name begins a granted word, so a row whose name is a shortened form of a
// granted command is listed along with it.
void show_immskills(Char& ch, Char& victim) {
    std::string text = format("Immortal skills set for %s:\n\r", victim.name);
    text += command_columns(victim.pcdata->immskill, begins_a_word, 6, 12);
    send_to_char(text, ch);
}

// The new grant list of imtlset, or nothing when a refusal was sent.
std::optional<std::string> changed_immskills(Char& ch, Char& own, Char& victim, bool plus,
                                             std::string_view word) {
    // A view of the victim's stored list. The new list is built in a string of its own, and the
    // caller stores it only after this function has returned, so the view holds throughout.
    const std::string_view list = victim.pcdata->immskill;
    if (plus && !str_cmp(word, "all")) {
        // Neither the giver's nor the receiver's trust may be exceeded. The result replaces the
        // old list instead of adding to it, so grants above this ceiling are lost by "+ all".
        const int ceiling = std::min(get_trust(own), get_trust(victim));
        std::string grants;
        for (const Command& row : cmd_table)
            if (row.level >= grantable_level && row.level <= ceiling && str_infix(row.name, never_granted))
                grants += format("%s ", row.name);
        return grants;
    }
    if (plus) {
        // A beginning is enough to count as set: with "goto" in the list, "got" is refused here
        // before the command table is searched.
        if (begins_a_word(word, list)) {
            send_to_char("That skill has already been set.\n\r", ch);
            return std::nullopt;
        }
        // The name must be typed in full. A row above the giver's trust is passed over, so it gets
        // the same answer as a word that is no command.
        const Command* found = nullptr;
        for (const Command& row : cmd_table)
            if (row.level <= get_trust(own) && !str_cmp(row.name, word)) {
                found = &row;
                break;
            }
        if (!found || begins_a_word(word, never_granted)) {
            send_to_char("That is not an immskill.\n\r", ch);
            return std::nullopt;
        }
        // A list written by hand may lack its trailing blank.
        const bool joined = list.empty() || list.back() == ' ';
        // Each added word brings its own trailing blank. "goto purge" with "asave" gets a joining
        // blank and becomes "goto purge asave "; "goto " needs none and becomes "goto asave ".
        return format("%s%s%s ", list, joined ? "" : " ", word);
    }
    if (!begins_a_word(word, list)) {
        send_to_char("That Immskill is not set.\n\r", ch);
        return std::nullopt;
    }
    // Rebuilding the list drops each copy of the word and leaves one blank after every word kept.
    // Removing the last word gives an empty string, which is a valid new list and not a refusal.
    std::string kept;
    for (std::string_view granted : list_words(list))
        if (str_cmp(granted, word)) kept += format("%s ", granted);
    return kept;
}

// Makes a new area for the victim; false after a refusal.
bool create_area(Char& ch, Char& own, Char& victim, Args& args) {
    // The caller has already taken the word "newarea" from `args`, so the next two words are the
    // bounds. A security of 1, which is what `do_builder` gives, is not enough to create areas.
    if (!own.pcdata || own.pcdata->security <= 1) {
        send_to_char("You can't create an area.\n\r", ch);
        return false;
    }
    const std::string low = args.word();
    const std::string high = args.word();
    if (!is_number(low) || !is_number(high)) {
        send_to_char("<lvnum> and <uvnum> must be numbers.\n\r", ch);
        return false;
    }
    const int lvnum = atoi_sat(low);
    const int uvnum = atoi_sat(high);
    // Both bounds belong to the area, so equal bounds make an area of a single number. This and
    // the overlap test come before `new_area`, so a refusal leaves the area list untouched.
    if (lvnum < 1 || lvnum > uvnum || uvnum > highest_vnum) {
        send_to_char("Invalid number range.\n\r", ch);
        return false;
    }
    if (areas_meeting(lvnum, uvnum, 1) > 0) {
        send_to_char("Range includes another area.\n\r", ch);
        return false;
    }
    Area& area = *new_area();
    area_list.push_back(area);
    area.flags.set(AREA_ADDED);
    // The area takes the security of the character who creates it, while the victim becomes its
    // builder.
    area.security = own.pcdata->security;
    area.lvnum = lvnum;
    area.uvnum = uvnum;
    area.builders = victim.name;
    // Without a plane of that name the area keeps the one `new_area` gave it.
    if (Plane* plane = plane_lookup("unfinished")) area.plane = plane;
    send_to_char("Area Created.\n\r", ch);
    return true;
}

// A level's worth of numbers wiped back to those of a new character.
void reset_to_first_level(Char& victim) {
    // Taken before `class_index` and `multiclass` are overwritten below. A negative answer leaves
    // the class as it is.
    const int first_class = get_first_class(victim);
    victim.level = 1;
    victim.sublevel = 0;
    victim.tnl = exp_per_level(victim);
    victim.maxhp = victim.hp = 20;
    for (int sphere = 0; sphere < sphere_count; ++sphere)
        victim.maxmana[sphere] = victim.mana[sphere] = class_info(victim.class_index).mana_factor + 10;
    victim.maxmove = victim.move = 100;
    victim.pcdata->skill.fill(0);
    if (first_class >= 0) victim.class_index = first_class;
    victim.pcdata->multiclass.fill(0);
    victim.practice = 300;
    // Gives the gains of level 1 itself; `do_advance` adds the rest. A demotion from 40 to 10
    // makes one call here and nine in its loop, for levels 2 to 10.
    advance_level(victim, true);
}

// The totals as they stood before the levels were gained, to be subtracted from the new ones in
// `report_gains`.
struct Gains {
    int maxhp;
    std::array<int, sphere_count> maxmana;
    int maxmove;
    int practice;
};

void report_gains(Char& victim, const Gains& before) {
    std::string text =
        format("&GYou raise some levels!!! &mYour gain is %d/%dhp %d/%dmv %d/%d practices.\n\r&gMana: ",
               victim.maxhp - before.maxhp, victim.maxhp, victim.maxmove - before.maxmove, victim.maxmove,
               victim.practice - before.practice, victim.practice);
    // Each sphere but the last is followed by a comma; the last one closes the sentence, resets
    // the colour and ends the line.
    for (int sphere = 0; sphere < sphere_count; ++sphere)
        text += format("%s%d/%d %s%s", sphere_colours[sphere],
                       victim.maxmana[sphere] - before.maxmana[sphere], get_perm_max_mana(victim, sphere),
                       sphere_names[sphere], sphere + 1 < sphere_count ? ", " : "&g.&n\n\r");
    send_to_char(text, victim);
}

// One channel of `do_wiznet`: the word that selects it, its bit in the `deaf` flags, and the
// listing's line for either state. A bit that is set means the channel is on, in spite of the
// field's name.
struct WiznetOption {
    std::string_view word;
    ChannelFlag bit;
    int trust;  // to see the line of the listing
    std::string_view on;
    std::string_view off;
};

constexpr WiznetOption wiznet_options[] = {
    {"wiznet", CHAN_WIZNET, 0, "[+WIZNET   ] Wiznet is on.\n\r", "[-wiznet   ] Wiznet is off.\n\r"},
    {"logs", CHAN_LOG, 1000, "[+LOGS     ] You see logged strings.\n\r",
     "[-logs     ] You don't see logged strings.\n\r"},
    {"logins", CHAN_LOGINS, 0, "[+LOGINS   ] You are notified of logins.\n\r",
     "[-logins   ] You aren't notified of logins.\n\r"},
    {"deaths", CHAN_DEATHS, 0, "[+DEATHS   ] You are notified of deaths.\n\r",
     "[-deaths   ] You aren't notified of deaths.\n\r"},
    {"levels", CHAN_LEVELS, 0, "[+LEVELS   ] You are notified when a player levels.\n\r",
     "[-levels   ] You aren't notified when a player levels.\n\r"},
    {"ticks", CHAN_TICKS, 0, "[+TICKS    ] You see are notified of ticks.\n\r",
     "[-ticks    ] You aren't notified of ticks.\n\r"},
    {"commands", CHAN_COMMANDS, 800, "[+COMMANDS ] You see logged commands.\n\r",
     "[-commands ] You don't see logged commands.\n\r"},
    {"misc", CHAN_MISC, 700, "[+MISC     ] Wiznet miscellaneous info is on.\n\r",
     "[-misc     ] Wiznet miscellaneous info is off.\n\r"},
    {"clan", CHAN_WIZCLAN, 700, "[+CLAN     ] Clan/religion messages are on.\n\r",
     "[-clan     ] Clan/religion messages are off.\n\r"},
    {"create", CHAN_CREATE, 800, "[+CREATE   ] Wiznet on creation is on.\n\r",
     "[-create   ] Wiznet on creation is off.\n\r"},
    {"debug", CHAN_DEBUG, 900, "[+DEBUG    ] Wiznet debug is on.\n\r",
     "[-debug    ] Wiznet debug is off.\n\r"},
};

}  // namespace

std::string bamf_message(const Char& ch, bool arriving) {
    std::string text;
    if (ch.pcdata) text = std::string(arriving ? ch.pcdata->bamfin.view() : ch.pcdata->bamfout.view());
    // Covers both a character without player data and a player who has set no text. It also
    // ensures that `back` below has a character to read.
    if (text.empty()) text = arriving ? "appears in a swirling mist" : "leaves in a swirling mist";
    // `std::isalnum` is undefined for negative values, which a plain char may hold for bytes above
    // 127.
    const unsigned char last = static_cast<unsigned char>(text.back());
    // A text that already ends in punctuation is left alone: "arrives" becomes "arrives." but
    // "arrives!" stays.
    if (std::isalnum(last) || last == ' ') text += ".";
    return text;
}

void do_wizhelp(Char& ch, std::string_view) {
    Char* own = get_original_char(ch);
    if (!authorized(own, "wizhelp")) return;
    send_to_char(command_columns(own->pcdata->immskill, occurs_in, 7, 11), ch);
}

void do_imtlset(Char& ch, std::string_view argument) {
    Char* own = get_original_char(ch);
    if (!authorized(own, "imtlset")) return;
    Args args{argument};
    const std::string name = args.word();
    if (name.empty()) {
        send_to_char(
            "Syntax: imtlset <victim> +|- <immortal skill>\n\r"
            "or:     imtlset <victim> +|- all\n\r"
            "or:     imtlset <victim>\n\r",
            ch);
        return;
    }
    Char* victim = get_char_world(*own, name);
    if (!victim) return send_to_char("They aren't here.\n\r", ch);
    if (victim->is_npc() || !victim->pcdata) return send_to_char("Not on NPC's.\n\r", ch);
    // Level is compared here, not trust, and an equal level is refused. Characters may change
    // their own list.
    if (victim != own && victim->level >= own->level) {
        send_to_char("You may not imtlset your peer nor your superior.\n\r", ch);
        return;
    }

    const std::string sign = args.word();
    // Any other second word, or none, changes nothing and falls through to showing the list.
    if (sign == "+" || sign == "-") {
        const std::string word = args.word_as_typed();
        if (word.empty()) return send_to_char("Syntax: imtlset <victim> +|- <immortal skill>\n\r", ch);
        // Handled before `changed_immskills`, which knows "all" only with a plus. This path
        // returns without showing the list or telling wiznet.
        if (sign == "-" && !str_cmp(word, "all")) {
            victim->pcdata->immskill = "";
            send_to_char("All Immskills have been deleted.\n\r", ch);
            return;
        }
        const std::optional<std::string> list = changed_immskills(ch, *own, *victim, sign == "+", word);
        // No value means the refusal has already been sent. An empty string must still be stored,
        // since it is what removing the last skill gives.
        if (!list) return;
        victim->pcdata->immskill = *list;
        wiznet_printf(&ch, CHAN_MISC, get_trust(ch), "%s has set/removed some imm skills for %s.", own->name,
                      victim->name);
    }
    show_immskills(ch, *victim);
}

void do_grant(Char& ch, std::string_view argument) {
    Char* own = get_original_char(ch);
    if (!authorized(own, "grant")) return;
    Args args{argument};
    const std::string name = args.word();
    const std::string amount_text = args.word();
    if (!is_number(amount_text)) return send_to_char("Usage: grant <character> <experience>\n\r", ch);
    Char* victim = get_char_world(ch, name);
    if (!victim) return send_to_char("You can't find that person.\n\r", ch);
    const int amount = atoi_sat(amount_text);
    ch_printf(*victim, "%s has granted you %d experience!\n\r", ch.name, amount);
    send_to_char("Ok.\n\r", ch);
    // `gain_exp` is handed a hundred times the figure typed. The product saturates: 30,000,000
    // times 100 would pass the range of a 32-bit int and is held at its limit instead of wrapping.
    gain_exp(*victim, mul_sat(amount, 100));
    wiznet_printf(&ch, CHAN_LEVELS, get_trust(ch), "%s has just granted %s %d experience.", own->name,
                  victim->name, amount);
}

void do_builder(Char& ch, std::string_view argument) {
    Char* own = get_original_char(ch);
    if (!authorized(own, "builder")) return;
    Args args{argument};
    Char* victim = get_char_room(ch, args.word());
    if (!victim || victim->is_npc() || !victim->pcdata) return send_to_char("They aren't here.\n\r", ch);
    // A trust of exactly 250 still passes.
    if (get_trust(*victim) > 250) {
        send_to_char("They are too high level for you to make builder.\n\r", ch);
        return;
    }
    // The area is made first, so that a refused range leaves the victim's class, trust and grants
    // as they were. Any word other than "newarea" is ignored.
    if (args.word() == "newarea" && !create_area(ch, *own, *victim, args)) return;
    victim->class_index = class_builder;
    victim->trust = builder_trust;
    // Replaces whatever was granted before; nothing of the old list is kept.
    victim->pcdata->immskill = builder_grants;
    victim->pcdata->security = 1;
    send_to_char("Ok.\n\r", ch);
}

void do_trust(Char& ch, std::string_view argument) {
    if (!authorized(get_original_char(ch), "trust")) return;
    Args args{argument};
    const std::string name = args.word();
    const std::string level_text = args.word();
    if (name.empty() || !is_number(level_text)) return send_to_char("Syntax: trust <char> <level>.\n\r", ch);
    Char* victim = get_char_room(ch, name);
    if (!victim) return send_to_char("That player is not here.\n\r", ch);
    if (out_of_reach(ch, *victim)) return;
    // The limit climbs eight times as fast as the caller's trust: 850 may give up to 400, 900 up
    // to 800, and from 925 on the cap of 1000 holds. At 800 or below the limit is 0 or less, so
    // every level is refused. The product is taken in long long so that it cannot overflow an int.
    const int limit = std::min(saturate(8LL * get_trust(ch) - 6400), 1000);
    const int level = atoi_sat(level_text);
    if (level < 1 || level > limit) return ch_printf(ch, "Trust within range 1 to %d.\n\r", limit);
    victim->trust = level;
    wiznet_printf(&ch, CHAN_LEVELS, get_trust(ch), "%s has been trusted at level %d by %s", victim->name,
                  level, ch.name);
}

void do_advance(Char& ch, std::string_view argument) {
    if (!authorized(get_original_char(ch), "advance")) return;
    Args args{argument};
    const std::string name = args.word();
    if (name.empty() || args.empty()) return send_to_char("Syntax: advance <char> <level>\n\r", ch);
    Char* victim = get_char_room(ch, name);
    if (!victim) return send_to_char("That player is not here.\n\r", ch);
    if (victim->is_npc() || !victim->pcdata) return send_to_char("Not on NPC's.\n\r", ch);
    if (out_of_reach(ch, *victim)) return;

    // A sublevel above 0 marks a multiclassing victim, whose command takes one more word. That
    // word must be read before the number.
    const bool multiclass = victim->sublevel > 0;
    bool by_sublevel = false;
    if (multiclass) {
        const std::string which = args.word();
        if (which != "level" && which != "sublevel") {
            send_to_char("For victims that are multiclassing, please specify level or sublevel.\n\r", ch);
            return;
        }
        by_sublevel = which == "sublevel";
    }
    const std::string level_text = args.word();
    if (!is_number(level_text))
        return send_to_char("Usage: advance <character> [sublevel|level] <level>\n\r", ch);
    const int target = atoi_sat(level_text);
    if (target < 1 || target > highest_advance)
        return ch_printf(ch, "Advance within range 1 to %d.\n\r", highest_advance);
    // With level 50 and sublevel 10, "level 30" and "sublevel 12" pass, while "level 60" and
    // "sublevel 10" are refused. "level 50" passes as well and is treated as a lowering below.
    if (multiclass && (by_sublevel ? target <= victim->sublevel : target > victim->level)) {
        send_to_char(
            "For multiclassing characters, you may only demote them to a\n\r"
            "lower level, or promote them sublevels.\n\r",
            ch);
        return;
    }

    // A lowering starts over from level 1 and climbs to the target, so the gains are made anew.
    // Naming the present level does the same and rebuilds the character at that level.
    if (!by_sublevel && target <= victim->level) {
        send_to_char("Lowering a player's level!\n\r", ch);
        send_to_char("&R**** OOOOHHHHHHHHHH NNNNOOOO ****&n\n\r", *victim);
        reset_to_first_level(*victim);
        wiznet_printf(victim, CHAN_LEVELS, get_trust(ch), "%s has been demoted to level %d by %s",
                      victim->name, target, ch.name);
    } else {
        send_to_char("Raising a player's level!\n\r", ch);
        send_to_char("&B**** OOOOHHHHHHHHHH  YYYYEEEESSS ****&n\n\r", *victim);
        wiznet_printf(victim, CHAN_LEVELS, get_trust(ch), "%s has been advanced to %slevel %d by %s",
                      victim->name, by_sublevel ? "sub" : "", target, ch.name);
    }

    // Taken after any reset, so that a demoted victim's report counts up from the first level and
    // shows no losses.
    const Gains before{victim->maxhp, victim->maxmana, victim->maxmove, victim->practice};
    // Must be chosen after the reset, which sets the sublevel to 0: a demotion then counts levels,
    // while a multiclassing promotion still counts sublevels. Being a reference, it changes the
    // victim directly.
    int& counter = victim->sublevel < 1 ? victim->level : victim->sublevel;
    while (counter < target) {
        // Raised before the call, so that `advance_level` finds the level or sublevel being gained
        // already in place.
        ++counter;
        advance_level(*victim, true);
    }
    report_gains(*victim, before);
    // Any trust set by hand is dropped, leaving the new level to decide.
    victim->trust = 0;
}

void do_avatar(Char& ch, std::string_view argument) {
    if (!authorized(get_original_char(ch), "avatar")) return;
    Args args{argument};
    const std::string number = args.word();
    if (!number.empty() && !is_number(number)) return send_to_char("Usage: avatar <level> [special]\n\r", ch);

    // The trust would otherwise follow the level down.
    if (ch.trust == 0 && !ch.is_npc()) ch.trust = ch.level;
    const int trust = get_trust(ch);
    const int typed = number.empty() ? 0 : atoi_sat(number);
    // Without a number, a character whose trust equals the level gets 250 and any other gets the
    // level of the trust. A typed number is held between 1 and the trust: at trust 900, 950 gives
    // 900 and 0 gives 1.
    int level = number.empty() ? (trust == ch.level ? 250 : trust) : typed < 1 ? 1 : std::min(typed, trust);
    std::string reply = format("You are now level %d!\n\r", level);
    if (typed != level) reply += " (Note: the range is 1 to your trust level)\n\r";
    send_to_char(reply, ch);
    ch.level = level;

    if (!str_cmp(args.word(), "special")) {
        // Shifts the maximum by what takes its permanent part to 20 and keeps the rest. With a
        // maximum of 500 of which 450 is permanent, 500 + 20 - 450 leaves 70. Mana and movement
        // are shifted the same way.
        ch.maxhp = add_sat(ch.maxhp, 20LL - get_perm_max_hit(ch));
        for (int sphere = 0; sphere < sphere_count; ++sphere)
            ch.maxmana[sphere] = add_sat(ch.maxmana[sphere], class_info(ch.class_index).mana_factor + 50LL -
                                                                 get_perm_max_mana(ch, sphere));
        ch.maxmove = add_sat(ch.maxmove, 100LL - get_perm_max_move(ch));
        ch.practice = 0;
        // Makes `level` - 1 calls, so level 1 gains nothing beyond the starting figures.
        for (int gained = 1; gained < level; ++gained) advance_level(ch, true);
        // Filled only after the loop, when the maxima are final.
        ch.hp = ch.maxhp;
        ch.mana = ch.maxmana;
        ch.move = ch.maxmove;
    }
    wiznet_printf(&ch, CHAN_MISC, get_trust(ch), "%s has avatarred to level %d.", ch.name, level);
}

void do_wizify(Char& ch, std::string_view argument) {
    Char* own = get_original_char(ch);
    if (!authorized(own, "wizify")) return;
    const std::string name = Args{argument}.word();
    if (name.empty()) return send_to_char("Syntax: wizify <name>\n\r", ch);
    Char* victim = get_char_world(ch, name);
    if (!victim) return send_to_char("They aren't here.\n\r", ch);
    if (victim->is_npc()) return send_to_char("Not on mobs.\n\r", ch);
    victim->act.toggle(PLR_WIZBIT);
    // Read back after the toggle, so the messages and the wiznet line tell the new state.
    const bool wizard = victim->act.has(PLR_WIZBIT);
    act(wizard ? "$N wizified." : "$N dewizzed.", ch, nullptr, victim, TO_CHAR);
    act(wizard ? "$n has wizified you!" : "$n has dewizzed you!", ch, nullptr, victim, TO_VICT);
    if (wizard)
        wiznet_printf(&ch, CHAN_MISC, get_trust(ch), "%s has wizified %s.", own->name, victim->name);
    else
        wiznet_printf(&ch, CHAN_MISC, get_trust(ch), "%s has dewizzed %s.", own->name, victim->name);
    // Saves the victim, not the caller, so that the changed flag is written with the victim's
    // record.
    do_save(*victim, "");
}

void do_immname(Char& ch, std::string_view argument) {
    Char* own = get_original_char(ch);
    if (!authorized(own, "immname")) return;
    const auto [name, text] = one_argument(argument);
    Char* victim = get_char_world(ch, name);
    // Callers may always name themselves; another must be a player of lower trust than the typing
    // body. Player data is required in either case, since the name is kept there.
    if (!victim || (victim != own && (victim->is_npc() || get_trust(*victim) >= get_trust(ch))) ||
        !victim->pcdata) {
        send_to_char("That person can't get an immname.\n\r", ch);
        return;
    }
    // Counts visible characters, so colour codes are free and up to 12 others fit.
    if (colour_strlen(text) >= 13) return send_to_char("That might be a little too long.\n\r", ch);
    if (names_clear(text)) {
        victim->pcdata->immname = "";
        send_to_char("Immname cleared.\n\r", ch);
        return;
    }
    // With no text the stored name stays, and the lines below merely show it.
    if (!text.empty()) victim->pcdata->immname = text;
    act("$O immname is set to:", ch, nullptr, victim, TO_CHAR);
    const std::string_view now = victim->pcdata->immname;
    ch_printf(ch, "   %s.\n\r", now.empty() ? std::string_view("Nothing") : now);
}

namespace {

// Both callers make sure of `pcdata` first, as it is used here without a test.
void set_bamf(Char& ch, std::string_view argument, bool arriving) {
    if (check_field_length(ch, argument)) return;
    SharedString& field = arriving ? ch.pcdata->bamfin : ch.pcdata->bamfout;
    if (names_clear(argument))
        field = "";
    else if (!argument.empty())
        field = argument;
    // Shows what `bamf_message` makes of the field, so a cleared field shows the default and a
    // missing full stop appears. The field itself keeps the text as typed.
    send_to_char(arriving ? "Your bamfin is now set as:\n\r" : "Your bamfout is now set as:\n\r", ch);
    ch_printf(ch, "   %s %s\n\r", ch.name, bamf_message(ch, arriving));
}

}  // namespace

void do_bamfin(Char& ch, std::string_view argument) {
    if (ch.is_npc() || !ch.pcdata) return;
    if (!authorized(get_original_char(ch), "bamfin")) return;
    set_bamf(ch, argument, true);
}

void do_bamfout(Char& ch, std::string_view argument) {
    if (!authorized(get_original_char(ch), "bamfout")) return;
    if (ch.is_npc() || !ch.pcdata) return;
    set_bamf(ch, argument, false);
}

// These two change the very body that types them: a switched immortal's
// borrowed body gains nothing by them.
void do_holylight(Char& ch, std::string_view) {
    // `desc->original` is set while an immortal is switched into this body. Past this test the
    // body is the character's own, so `authorized` is asked about `ch` directly.
    if (ch.is_npc() || (ch.desc && ch.desc->original)) return;
    if (!authorized(&ch, "holylight")) return;
    ch.act.toggle(PLR_HOLYLIGHT);
    send_to_char(ch.act.has(PLR_HOLYLIGHT) ? "Holy light mode on.\n\r" : "Holy light mode off.\n\r", ch);
}

void do_wizinvis(Char& ch, std::string_view) {
    if (ch.is_npc() || (ch.desc && ch.desc->original)) return;
    if (!authorized(&ch, "wizinvis")) return;
    // Leaving and entering again lets the room count its visible people anew.
    Room* room = ch.in_room;
    // The flag must change between leaving and entering, so that the room takes the character out
    // under the old state and in under the new. A character in no room just has the flag toggled.
    if (room) char_from_room(ch);
    ch.act.toggle(PLR_WIZINVIS);
    if (room) char_to_room(ch, *room);
    if (ch.act.has(PLR_WIZINVIS)) {
        send_to_char("You slowly vanish into thin air.\n\r", ch);
        act("$n slowly fades into thin air.", ch, nullptr, nullptr, TO_ROOM);
    } else {
        send_to_char("You slowly fade back into existence.\n\r", ch);
        act("$n slowly fades into existence.", ch, nullptr, nullptr, TO_ROOM);
    }
}

void do_wiznet(Char& ch, std::string_view argument) {
    Char* own = get_original_char(ch);
    if (!authorized(own, "wiznet")) return;
    const std::string option = trim_blanks(Args{argument}.word_as_typed());
    if (option.empty()) {
        std::string text = "[ Keyword  ] Option\n\r";
        for (const WiznetOption& row : wiznet_options)
            if (get_trust(ch) >= row.trust) text += own->deaf.has(row.bit) ? row.on : row.off;
        send_to_char(text, ch);
        return;
    }
    if (option.front() != '+' && option.front() != '-')
        return send_to_char("Wiznet: config -option or +option?\n\r", ch);
    const bool on = option.front() == '+';
    const std::string_view word = std::string_view(option).substr(1);

    std::vector<ChannelFlag> bits;
    if (!str_cmp(word, "all")) {
        // "all" passes over the ticks channel both ways, so "+all" does not start it and "-all"
        // does not stop it; it has to be named.
        for (const WiznetOption& row : wiznet_options)
            if (row.bit != CHAN_TICKS) bits.push_back(row.bit);
    } else {
        for (const WiznetOption& row : wiznet_options)
            if (!str_cmp(word, row.word)) bits.push_back(row.bit);
    }
    // Reached by an unknown word and by a bare "+" or "-", whose empty word matches no row.
    if (bits.empty()) return send_to_char("Wiznet: config which option?\n\r", ch);
    for (ChannelFlag bit : bits) on ? own->deaf.set(bit) : own->deaf.clear(bit);
    const std::string shown = upper_first(word);
    if (on)
        ch_printf(ch, "%s is now ON.\n\r", shown);
    else
        ch_printf(ch, "%s is now OFF.\n\r", shown);
}
