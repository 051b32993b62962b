/*
 * Lets a player view and change personal settings, and lists the available commands and socials.
 * On/off settings are mostly bits in the character's act flags: the toggle commands build a signed
 * word such as "-brief" and hand it to do_config, which looks it up in a table, changes the bit
 * and reports. Colour and busy take a second path that also accepts "on" and "off". Channels use a
 * separate flag set, deaf, where a set bit means the channel is off. Page length and vt100 mode
 * depend on each other, so the commands that change them keep the pair consistent.
 */
#include "commands/info/settings.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "base/colour.h"
#include "base/log.h"
#include "base/text.h"
#include "commands/society/clans.h"
#include "world/output/act.h"
#include "world/output/prompt.h"
#include "world/output/send.h"
#include "world/output/string_editor.h"
#include "world/records/char.h"
#include "world/records/descriptor.h"
#include "world/records/social.h"
#include "world/records/world.h"
#include "world/rules/trust.h"
#include "world/storage/password.h"
#include "world/upcalls.h"

namespace {

// One row ties the typed word to its act bit and to the lines show_config prints for the set and
// cleared states.
struct ConfigOption {
    const char* word;
    PcActFlag bit;
    // Null in both texts marks an alias: do_config still accepts the word, but show_config skips
    // the row, so "color" works without a second colour line in the listing.
    const char* on;
    const char* off;
};

constexpr ConfigOption config_options[] = {
    {"autoexit", PLR_AUTOEXIT, "[+AUTOEXIT   ] You automatically see exits.\n\r",
     "[-autoexit   ] You don't automatically see exits.\n\r"},
    {"autoloot", PLR_AUTOLOOT, "[+AUTOLOOT   ] You automatically loot corpses.\n\r",
     "[-autoloot   ] You don't automatically loot corpses.\n\r"},
    {"autogold", PLR_AUTOGOLD, "[+AUTOGOLD   ] You automatically get gold from corpses.\n\r",
     "[-autogold   ] You don't automatically get gold from corpses.\n\r"},
    {"autosac", PLR_AUTOSAC, "[+AUTOSAC    ] You automatically sacrifice corpses.\n\r",
     "[-autosac    ] You don't automatically sacrifice corpses.\n\r"},
    {"autosplit", PLR_AUTOSPLIT, "[+AUTOSPLIT  ] You split your gold with your group.\n\r",
     "[-autosplit  ] You don't split your gold with your group, tightarse.\n\r"},
    {"blank", PLR_BLANK, "[+BLANK      ] You have a blank line before your prompt.\n\r",
     "[-blank      ] You have no blank line before your prompt.\n\r"},
    {"brief", PLR_BRIEF, "[+BRIEF      ] You see brief descriptions.\n\r",
     "[-brief      ] You see long descriptions.\n\r"},
    {"combine", PLR_COMBINE, "[+COMBINE    ] You see object lists in combined format.\n\r",
     "[-combine    ] You see object lists in single format.\n\r"},
    {"prompt", PLR_PROMPT, "[+PROMPT     ] You have a prompt.\n\r",
     "[-prompt     ] You don't have a prompt.\n\r"},
    {"telnetga", PLR_TELNETGA, "[+TELNETGA   ] You receive a telnet GA sequence.\n\r",
     "[-telnetga   ] You don't receive a telnet GA sequence.\n\r"},
    {"colour", PLR_COLOUR, "[+COLOUR     ] You receive ANSI colour codes.\n\r",
     "[-colour     ] You don't receive ANSI colour codes.\n\r"},
    {"color", PLR_COLOUR, nullptr, nullptr},
    {"nobeep", PLR_NOBEEP, "[+NOBEEP     ] Other players cannot beep you.\n\r",
     "[-nobeep     ] You can be beeped by other players.\n\r"},
    {"battleother", PLR_BATTLEOTHER, "[+BATTLEOTHER] You receive compressed battle messages for others.\n\r",
     "[-battleother] You see full battle messages for others.\n\r"},
    {"battleself", PLR_BATTLESELF, "[+BATTLESELF ] You receive compressed battle messages for yourself.\n\r",
     "[-battleself ] You see full battle message for yourself.\n\r"},
    {"vt100", PLR_VT100, "[+VT100      ] You receive vt100 codes.\n\r",
     "[-vt100      ] You don't receive vt100 codes.\n\r"},
};

// A row of the listing that show_channels prints. The words do_channels accepts come from
// channel_words instead, so a new channel needs an entry in both tables.
struct ChannelRow {
    const char* word;
    ChannelFlag bit;
    const char* on;
    const char* off;
    const char* description;
    // A negative value is a marker, not a level: the row is then shown to clan members only,
    // whatever their trust.
    int trust;  // the least trust that sees the row
};

constexpr ChannelRow channel_rows[] = {
    {"auction", CHAN_AUCTION, "&r[+AUCTION   ]&n", "[-auction   ]", " Automated auction channel.\n\r", 0},
    {"chat", CHAN_CHAT, "&y[+CHAT      ]&n", "[-chat      ]", " Main communication channel.\n\r", 0},
    {"senior", CHAN_SENIOR, "&m[+SENIOR\t   ]&n", "[-senior    ]", " Senior immortal talk.\n\r", 800},
    {"immtalk", CHAN_IMMTALK, "&C[+IMMTALK   ]&n", "[-immtalk   ]", " Immortal talk channel.\n\r", 300},
    {"info", CHAN_INFO, "&M[+INFO      ]&n", "[-info      ]", " Informational channel.\n\r", 0},
    {"music", CHAN_MUSIC, "&m[+MUSIC     ]&n", "[-music     ]", " Sing-song channel.\n\r", 0},
    {"question", CHAN_QUESTION, "&b[+QUESTION  ]&n", "[-question  ]", " Question and answer channel.\n\r", 0},
    {"shout", CHAN_SHOUT, "&Y[+SHOUT     ]&n", "[-shout     ]", " Shouting, ranting etc...\n\r", 0},
    {"yell", CHAN_YELL, "&r[+YELL      ]&n", "[-yell      ]", " Area only communication.\n\r", 0},
    {"gratz", CHAN_GRATZ, "&g[+GRATZ     ]&n", "[-gratz     ]", " Congratulations channel.\n\r", 0},
    {"clantalk", CHAN_CLAN, "&K[+CLANTALK  ]&n", "[-clantalk  ]", " Clan communication.\n\r", -1},
};

// Several words may share one bit, as "clan" and "clantalk" do, or "master" and "deaf".
struct ChannelWord {
    const char* word;
    ChannelFlag bit;
};

constexpr ChannelWord channel_words[] = {
    {"auction", CHAN_AUCTION}, {"chat", CHAN_CHAT},   {"immtalk", CHAN_IMMTALK},
    {"info", CHAN_INFO},       {"music", CHAN_MUSIC}, {"question", CHAN_QUESTION},
    {"senior", CHAN_SENIOR},   {"shout", CHAN_SHOUT}, {"yell", CHAN_YELL},
    {"gratz", CHAN_GRATZ},     {"clan", CHAN_CLAN},   {"clantalk", CHAN_CLAN},
    {"master", CHAN_MASTER},   {"deaf", CHAN_MASTER},
};

// The first sequence resets the terminal's scrolling region to the full screen and the second
// erases the display.
constexpr std::string_view clear_screen = "\033[r\033[2J";
// Stored in pcdata->page to mean no paging. It must stay negative, because do_config recognises an
// unpaged player by a page below zero.
constexpr int no_pager = -99;

// The switch commands pass the opposite of the bit's state to config.
void toggle_option(Char& ch, const char* word, PcActFlag bit) {
    // With the brief bit set this sends "-brief", which clears it. The word has to match a
    // config_options row, or do_config answers that it knows no such option.
    do_config(ch, format("%c%s", ch.act.has(bit) ? '-' : '+', word));
}

// "on" always switches on, "off" always off; anything else switches on what is off.
bool switched_on(std::string_view argument, bool now) {
    // Only the first word counts, and an empty argument falls through to the plain toggle.
    const std::string word = one_argument(argument).first;
    if (word == "on") return true;
    if (word == "off") return false;
    return !now;
}

// A player's setting switched as the argument says, and what he is told of it.
void switch_option(Char& ch, std::string_view argument, PcActFlag bit, std::string_view on,
                   std::string_view off) {
    if (ch.is_npc()) return;
    const bool wanted = switched_on(argument, ch.act.has(bit));
    if (wanted)
        ch.act.set(bit);
    else
        ch.act.clear(bit);
    // The text follows the wanted state rather than a change of state, so "on" for a setting
    // already on repeats the same confirmation.
    send_to_char(wanted ? on : off, ch);
}

// Reads ch.pcdata without a check, so callers must rule out characters that lack it, as do_config
// does before calling.
void show_config(Char& ch) {
    send_to_char("[ Keyword    ] Option\n\r", ch);
    for (const ConfigOption& option : config_options)
        if (option.on) send_to_char(ch.act.has(option.bit) ? option.on : option.off, ch);
    // The no-lag state is listed only from immortal trust upwards, whichever way it is set.
    if (get_trust(ch) >= immortal_trust)
        send_to_char(ch.act.has(PLR_NOLAG) ? "[+NOLAG      ] You don't get lagged.\n\r"
                                           : "[-nolag      ] You lag normally.\n\r",
                     ch);
    // These three restrictions appear only while they are in force; there is no line for their
    // absence.
    if (ch.act.has(PLR_SILENCE)) send_to_char("[+SILENCE    ] You are silenced.\n\r", ch);
    if (ch.act.has(PLR_NO_EMOTE)) send_to_char("[-emote      ] You can't emote.\n\r", ch);
    if (ch.act.has(PLR_NO_TELL)) send_to_char("[-tell       ] You can't use 'tell'.\n\r", ch);
    ch_printf(ch, "Pagelength: %d lines.\n\r", ch.pcdata->page);
}

void show_channels(Char& ch) {
    if (ch.act.has(PLR_SILENCE)) return send_to_char("You are silenced.\n\r", ch);
    std::string out = "Channels:\n\r";
    for (const ChannelRow& row : channel_rows) {
        // A row marked -1 asks for clan membership; the others compare trust. The senior row, at
        // 800, is skipped for a trust of 799 and shown at 800.
        if (row.trust < 0 ? !is_clan_member(ch) : get_trust(ch) < row.trust) continue;
        // The deaf bits are inverted: a set bit picks the "off" text.
        out += ch.deaf.has(row.bit) ? row.off : row.on;
        out += row.description;
    }
    out += ch.deaf.has(CHAN_MASTER) ? "MASTER SWITCH: off\n\r" : "MASTER SWITCH: &BON&n\n\r";
    send_to_char(out, ch);
}

}  // namespace

// Stores the title with its own separator, because do_title prints name and title with nothing
// between them. "the Bold" is kept as " the Bold", while ", the Bold" is kept unchanged. The blank
// is added after do_title has cut the text, so it is not counted in that limit.
void set_title(Char& ch, std::string_view title) {
    if (ch.is_npc() || !ch.pcdata) return bug("Set_title: NPC.");
    // The cast matters: isalnum is undefined for negative values, which a plain char can hold for
    // bytes above 127. The empty test must come first, as front() needs a character.
    const bool spaced = !title.empty() && std::isalnum(static_cast<unsigned char>(title.front()));
    ch.pcdata->title = spaced ? " " + std::string(title) : std::string(title);
}

// Parses a sign and an option name. No word gives the full listing, and a sign on its own leaves
// an empty name that matches no row.
void do_config(Char& ch, std::string_view argument) {
    if (ch.is_npc() || !ch.pcdata) return;
    const std::string word = one_argument(argument).first;
    if (word.empty()) return show_config(ch);
    if (word[0] != '+' && word[0] != '-') return send_to_char("Config -option or +option?\n\r", ch);
    const bool on = word[0] == '+';
    const std::string name = word.substr(1);
    const ConfigOption* option = nullptr;
    for (const ConfigOption& row : config_options)
        if (name == row.word) option = &row;
    if (!option) return send_to_char("Config which option?\n\r", ch);

    // Both directions clear the screen, but only switching on is finished inside this block.
    // "-vt100" goes on to the common code below, which clears the bit and reports.
    if (option->bit == PLR_VT100) {
        send_to_char(clear_screen, ch);
        if (on) {
            ch.act.set(PLR_VT100);
            // Vt100 mode is not allowed without a pager, a rule do_pagelength enforces from its
            // side, so an unpaged player gets 20 lines here. This precedes vt100_init so that the
            // page is already valid when it runs.
            if (ch.pcdata->page < 0) ch.pcdata->page = 20;
            // A false result ends the command at once, with no further message to ch. A character
            // without a descriptor skips the setup but keeps the bit.
            if (ch.desc && !vt100_init(*ch.desc)) return;
            return send_to_char("Vt100 terminal enabled.\n\r", ch);
        }
    }
    ch.act.set(option->bit, on);
    ch_printf(ch, "%s is now %s.\n\r", capitalize(name), on ? "ON" : "OFF");
}

// The empty argument makes do_config print its listing.
void do_auto(Char& ch, std::string_view) { do_config(ch, ""); }
// This and the toggles below ignore what is typed after the command; each use flips the bit.
void do_autoexit(Char& ch, std::string_view) { toggle_option(ch, "autoexit", PLR_AUTOEXIT); }
void do_autoloot(Char& ch, std::string_view) { toggle_option(ch, "autoloot", PLR_AUTOLOOT); }
void do_autogold(Char& ch, std::string_view) { toggle_option(ch, "autogold", PLR_AUTOGOLD); }
void do_autosac(Char& ch, std::string_view) { toggle_option(ch, "autosac", PLR_AUTOSAC); }
void do_autosplit(Char& ch, std::string_view) { toggle_option(ch, "autosplit", PLR_AUTOSPLIT); }
void do_blank(Char& ch, std::string_view) { toggle_option(ch, "blank", PLR_BLANK); }
void do_brief(Char& ch, std::string_view) { toggle_option(ch, "brief", PLR_BRIEF); }
void do_combine(Char& ch, std::string_view) { toggle_option(ch, "combine", PLR_COMBINE); }

// switch_option changes the bit before it sends the reply, so the confirmation goes out under the
// new colour setting.
void do_colour(Char& ch, std::string_view argument) {
    switch_option(ch, argument, PLR_COLOUR, "&rC&yo&Yl&go&bu&mr&g is &WON&g, excellent!&n\n\r",
                  "Aww shucks you dont want colour.\n\r");
}

void do_busy(Char& ch, std::string_view argument) {
    switch_option(ch, argument, PLR_BUSY, "Ok, you are now marked as busy.\n\r",
                  "You are no longer marked as busy.\n\r");
}

// Ignores its argument and flips the state, telling both the player and the room.
void do_afk(Char& ch, std::string_view) {
    if (ch.is_npc()) return;
    if (ch.act.has(PLR_AFK)) {
        ch.act.clear(PLR_AFK);
        send_to_char("You are back at your keyboard.\n\r", ch);
        act("$n has returned to $s keyboard.", ch, nullptr, nullptr, TO_ROOM);
    } else {
        ch.act.set(PLR_AFK);
        send_to_char("You are now away from keyboard.\n\r", ch);
        act("$n has left $s keyboard.", ch, nullptr, nullptr, TO_ROOM);
    }
}

void do_prompt(Char& ch, std::string_view argument) {
    if (!ch.desc) return;
    // When the descriptor has an original character, the prompt settings belong to that one rather
    // than to the character now attached to it.
    Char* player = ch.desc->original ? ch.desc->original : ch.desc->character;
    if (!player || !player->pcdata) return;
    // A prompt's trailing blanks are its own: they part it from what is typed after it.
    std::string_view text = argument;
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    // The trimmed copy serves only for the tests for an empty argument and "all". The stored
    // prompt is cut from text, so "<%h> " keeps its last blank.
    const std::string word = trim_blanks(text);
    if (word.empty()) return do_config(*player, player->act.has(PLR_PROMPT) ? "-prompt" : "+prompt");
    // str_cmp returns zero on a match, hence the negation. "all" restores a default prompt, with a
    // different one for players whose security is above zero.
    if (!str_cmp(word, "all"))
        player->pcdata->prompt =
            player->pcdata->security > 0 ? "<%hhp %mma %R:%r %C:%cOLC> " : "<%h/%Hhp %m/%Mm %v/%Vmv %xtnl> ";
    else
        player->pcdata->prompt = colour_truncate(text, 60);
    send_to_char("Ok.\n\r", ch);
}

// Accepts 19 to 60 lines, or no pager through "off" or "-1". With no argument the length becomes
// 20.
void do_pagelength(Char& ch, std::string_view argument) {
    if (ch.is_npc() || !ch.pcdata) return;
    const std::string word = one_argument(argument).first;
    int lines = 20;
    if (word == "off" || word == "-1")
        lines = no_pager;
    else if (!word.empty())
        lines = is_number(word) ? atoi_sat(word) : 0;
    // The no-pager marker is -99 and would fail the lower limit, so it is exempted by name.
    if (lines <= 18 && lines != no_pager)
        return send_to_char("Less than 19 lines of paged text is not allowed.\n\r", ch);
    // Too large a value is lowered rather than refused: 100 is stored as 60.
    if (lines > 60) {
        send_to_char("I don't know of a screen that is larger than 60 lines!\n\r", ch);
        lines = 60;
    }
    if (lines == no_pager && ch.act.has(PLR_VT100))
        return send_to_char("You can't have no pager with vt100.\n\r", ch);
    // Set only after every refusal has been passed, and before vt100_init, so the setup runs with
    // the new length in place.
    ch.pcdata->page = lines;
    if (ch.desc && !vt100_init(*ch.desc)) return;
    ch_printf(ch, "&gPage pause set to &c%d&g lines.&n\n\r", lines);
}

void do_wimpy(Char& ch, std::string_view argument) {
    const std::string word = one_argument(argument).first;
    // The default is a fifth of maximum hit points, rounded down: 103 gives 20.
    int wimpy = ch.maxhp / 5;
    if (!word.empty()) {
        if (!is_number(word)) return send_to_char("Get it right, number only please.", ch);
        wimpy = atoi_sat(word);
    }
    if (wimpy < 0) return send_to_char("Your courage exceeds your wisdom.\n\r", ch);
    // Both ends of the range are allowed, so 0 and exactly maxhp are accepted.
    if (wimpy > ch.maxhp) return send_to_char("Such cowardice ill becomes you.\n\r", ch);
    ch.wimpy = wimpy;
    ch_printf(ch, "Wimpy set to %d hit points.\n\r", wimpy);
}

void do_password(Char& ch, std::string_view argument) {
    if (ch.is_npc() || !ch.pcdata) return;
    auto [old_password, rest] = one_argument(argument, false);
    const std::string new_password = one_argument(rest, false).first;
    if (old_password.empty() || new_password.empty())
        return send_to_char("Syntax: password <old> <new>.\n\r", ch);
    // The old password is checked before the new one's length, so a wrong guess always costs the
    // delay.
    if (!password_matches(old_password, ch.pcdata->password)) {
        // Taking the larger value keeps a longer wait that is already running from being
        // shortened.
        ch.wait = std::max(ch.wait, 40);
        send_to_char("Wrong password.\tWait 10 seconds.\n\r", ch);
        // A wrong password also takes away the exemption from lag.
        if (ch.act.has(PLR_NOLAG)) {
            ch.act.clear(PLR_NOLAG);
            send_to_char("Removing no_lag flag.\n\r", ch);
        }
        return;
    }
    if (new_password.size() <= 4)
        return send_to_char("New password must be at least five characters long.\n\r", ch);
    ch.pcdata->password = password_hash(new_password, ch.name);
    // "Ok." is sent only once the save has succeeded.
    if (!save_char_obj(ch)) return send_to_char("Your character could not be saved.\n\r", ch);
    send_to_char("Ok.\n\r", ch);
}

void do_title(Char& ch, std::string_view argument) {
    if (ch.is_npc() || !ch.pcdata) return;
    const std::string text = trim_blanks(argument);
    // An empty argument leaves the title alone and just shows the current one.
    if (!text.empty()) set_title(ch, colour_truncate(text, 50));
    send_to_char("You are now titled as:\n\r", ch);
    ch_printf(ch, "    &g%s%s&n\n\r", ch.name, ch.pcdata->title);
}

// Plain text replaces the description, a leading '+' appends to it, and "write" opens the editor
// on it. With no text the current description is shown.
void do_description(Char& ch, std::string_view argument) {
    if (ch.is_npc()) return;
    std::string_view text = argument;
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    if (!str_cmp(text, "write")) return string_edit(ch, ch.description);
    if (!text.empty()) {
        std::string kept;
        if (text.front() == '+') {
            kept = ch.description;
            text.remove_prefix(1);
            while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
        }
        // The limit is tested before the line ending is added, so at most 4095 characters are
        // stored. With 4000 already kept, 93 more fit and 94 are refused, leaving the old
        // description as it was.
        if (kept.size() + text.size() > 4093) return send_to_char("Description too long.\n\r", ch);
        kept += text;
        kept += "\n\r";
        ch.description = kept;
    }
    send_to_char("&gYour description is:&n\n\r", ch);
    send_to_char(
        ch.description.empty() ? std::string_view("( None ).\n\r") : std::string_view(ch.description), ch);
}

void do_channels(Char& ch, std::string_view argument) {
    const std::string word = one_argument(argument).first;
    if (word.empty()) return show_channels(ch);
    if (word[0] != '+' && word[0] != '-') return send_to_char("Channels -channel or +channel?\n\r", ch);
    const std::string name = word.substr(1);
    for (const ChannelWord& row : channel_words) {
        if (name != row.word) continue;
        // A minus sign sets the bit, since deaf records what is switched off: "-music" sets
        // CHAN_MUSIC and "+music" clears it.
        ch.deaf.set(row.bit, word[0] == '-');
        return send_to_char("Ok.\n\r", ch);
    }
    send_to_char("Set or clear which channel?\n\r", ch);
}

void do_commands(Char& ch, std::string_view) {
    std::string out;
    int shown = 0;
    const int trust = get_trust(ch);
    for (const CommandWord& row : command_words()) {
        // Commands of level 250 and above are left out for everyone, however high their trust.
        if (row.level >= 250 || row.level > trust) continue;
        out += format("%-15s", row.name);
        // Every fifth name ends the line and the others get a blank. Names of up to 15 characters
        // thus fill at most 79 columns.
        out += ++shown % 5 ? " " : "\n\r";
    }
    // Closes a last line that is not full: 12 names leave two over and need it, 10 do not.
    if (shown % 5) out += "\n\r";
    send_to_char(out, ch);
}

void do_socials(Char& ch, std::string_view) {
    std::string out;
    int shown = 0;
    // Names come out in the order of the hash buckets, not sorted, and with no trust check.
    for (const auto& bucket : social_hash)
        for (const Social& social : bucket) {
            out += format("%-12s", social.name);
            if (++shown % 6 == 0) out += "\n\r";
        }
    if (shown % 6) out += "\n\r";
    send_to_char(out, ch);
}
