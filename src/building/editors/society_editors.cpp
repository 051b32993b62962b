// The religion and clan editors: the gods, alignments, tokens and granted
// skills of religions, and the texts, enemies, leaders and ranks of clans,
// orders and guilds. Their changes reach disk with the system files.
#include <cctype>
#include <string>
#include <vector>

#include "base/format.h"
#include "base/log.h"
#include "base/text.h"
#include "base/text_buffer.h"
#include "building/editors/editor_frame.h"
#include "building/editors/field_rules.h"
#include "commands/society/clans.h"
#include "commands/society/religions.h"
#include "commands/talk/wiznet.h"
#include "world/output/send.h"
#include "world/output/string_editor.h"
#include "world/records/char.h"
#include "world/records/clan.h"
#include "world/records/descriptor.h"
#include "world/records/object.h"
#include "world/records/religion.h"
#include "world/records/room.h"
#include "world/records/world.h"
#include "world/rules/finders.h"
#include "world/rules/trust.h"
#include "world/tables/flag_lookup.h"
#include "world/tables/skills.h"
#include "world/upcalls.h"

namespace {

// Declared ahead because the references run in a circle: each create function opens its editor,
// the editor holds the command table, and the table lists the create function.
extern const EditorKind religion_editor;
extern const EditorKind clan_editor;

// The ranks a granted skill may ask for, both ends included. add_skill uses the pair for the check
// and for the message, so the two cannot disagree.
constexpr int lowest_rank = 0;
constexpr int highest_rank = 5;

// Writes the news to the log and to the creation channel, passing the creator's own trust as the
// level for the channel.
void announce_creation(Char& ch, std::string_view what) {
    log_string("%s has just created a new %s!", ch.name, what);
    wiznet_printf(&ch, CHAN_CREATE, get_trust(ch), "%s has just created a new %s!", ch.name, what);
}

// The texts of religions and clans.
constexpr TextRule society_name_rule{.syntax = "Syntax:   name <$name>\n\r", .done = "Name set.\n\r"};
constexpr TextRule display_rule{.syntax = "Syntax:   display <$name>\n\r", .done = "Display name set.\n\r"};
constexpr TextRule godname_rule{.syntax = "Syntax:   godname <$name>\n\r", .done = "God name set.\n\r"};
// The rules are template arguments of the rows in the tables below, so they have to be
// compile-time constants.
constexpr TextRule motto_rule{
    .syntax = "Syntax:  motto <$motto>\n\r", .done = "Clan motto set.\n\r", .capitalised = true};
constexpr std::string_view clan_description_syntax = "Syntax:  desc    - line editor\n\r";
constexpr std::string_view clan_rules_syntax = "Syntax:  rules    - line editor\n\r";

// The granted-skill rows of both editors differ only in the editor's name.
struct SkillTexts {
    // The name put in front of the messages that add_skill prints.
    std::string_view editor;
    // The full message of delete_skill for a number beyond the end of the list.
    std::string_view missing;
};

constexpr SkillTexts religion_skill_texts{"RelEdit", "RelEdit: Non-existant skill.\n\r"};
constexpr SkillTexts clan_skill_texts{"Cedit", "Cedit: Non-existant skill.\n\r"};

// Shared by both editors. A null list means that no record is being edited, and the function then
// returns false without a message. The first word is the level and all the rest is the skill, so a
// skill name of several words needs no quotes.
bool add_skill(Char& ch, RelSkillList* skills, std::string_view argument, const SkillTexts& texts) {
    if (!skills) return false;
    Args args{argument};
    const std::string level_word = args.word();
    // A missing name gives -1 without a lookup, which falls under the same test as an unknown
    // skill. The entry with number 0 is refused as well.
    const int sn = args.empty() ? -1 : skill_lookup(args.rest());
    if (!is_number(level_word) || sn <= 0) {
        ch_printf(ch, "%s: addskill <#level> <$skill>\n\r", texts.editor);
        return false;
    }
    const int level = atoi_sat(level_word);
    // The range is checked before an entry is made, so a refusal leaves nothing to free. A level
    // of 6 ends here, while a word that is no number has already been given the syntax line.
    if (level < lowest_rank || level > highest_rank) {
        ch_printf(ch, "%s: Level range from %d to %d.\n\r", texts.editor, lowest_rank, highest_rank);
        return false;
    }
    RelSkill& skill = *new_religion_skill();
    skill.name = sn;
    skill.level = level;
    skills->push_front(skill);
    send_to_char("Skill added.\n\r", ch);
    return true;
}

// Takes an entry out by its position in the list, not by skill name. As add_skill puts new entries
// at the front, each addition moves the older ones one place back, so a position is good only
// until the list changes.
bool delete_skill(Char& ch, RelSkillList* skills, std::string_view argument, const SkillTexts& texts) {
    if (!skills) return false;
    const std::string word = Args{argument}.word();
    if (!is_number(word)) {
        send_to_char("Syntax:  delskill <#skill>\n\r", ch);
        return false;
    }
    int number = atoi_sat(word);
    if (number < 0) {
        send_to_char("Only non-negative skill-numbers allowed.\n\r", ch);
        return false;
    }
    for (RelSkill& skill : *skills)
        if (number-- == 0) {
            // The entry is unlinked before it is freed, so the list never holds a freed one. The
            // return straight after matters too: the loop must not step on from an entry that is
            // gone.
            skills->remove(skill);
            free_religion_skill(&skill);
            send_to_char("Skill removed.\n\r", ch);
            return true;
        }
    send_to_char(texts.missing, ch);
    return false;
}

// Religions.

Religion* religion(Char& ch) { return edited<Religion>(ch); }

// Serves both the "create" row and do_reledit, so it enters the editor itself. Anything typed
// after "create" is ignored; the name is set afterwards with its own command.
bool reledit_create(Char& ch, std::string_view) {
    if (!ch.desc) return false;
    enter_editor(ch, new_religion(), religion_editor);
    announce_creation(ch, "religion");
    send_to_char("Religion created.\n\r", ch);
    return true;
}

// Sets both ends of the range together, and only after all checks, so a refused line leaves the
// old range whole.
bool reledit_alignment(Char& ch, std::string_view argument) {
    Religion* r = religion(ch);
    if (!r) return false;
    Args args{argument};
    const std::string lower_word = args.word();
    const std::string upper_word = args.word();
    if (!is_number(lower_word) || !is_number(upper_word)) {
        send_to_char("Syntax:  align <#lower> <#upper>\n\r", ch);
        return false;
    }
    const int lower = atoi_sat(lower_word);
    const int upper = atoi_sat(upper_word);
    // Equal ends are allowed and give a range of one value.
    if (upper < lower) {
        send_to_char("RelEdit:\t Upper must be larger then lower.\n\r", ch);
        return false;
    }
    // With the order already known, testing the lower end from below and the upper end from above
    // covers both numbers. "500 1200" passes the order test and is refused here.
    if (lower < -1000 || upper > 1000) {
        send_to_char("RelEdit: vnum must be between -1000 and 1000.\n\r", ch);
        return false;
    }
    r->alignmin = lower;
    r->alignmaxn = upper;
    send_to_char("Alignment range set.\n\r", ch);
    return true;
}

bool reledit_token(Char& ch, std::string_view argument) {
    Religion* r = religion(ch);
    if (!r) return false;
    const std::string word = Args{argument}.word();
    if (!is_number(word)) {
        send_to_char("Syntax:  token <#ovnum>\n\r", ch);
        return false;
    }
    const int vnum = atoi_sat(word);
    // The object must exist now, but only its vnum is kept. A later reader has to look it up again
    // and allow for its absence, as reledit_show does.
    if (!get_obj_index(vnum)) {
        send_to_char("RelEdit:\t Object vnum does not exist.\n\r", ch);
        return false;
    }
    r->token = vnum;
    send_to_char("Token object set.\n\r", ch);
    return true;
}

bool reledit_addskill(Char& ch, std::string_view argument) {
    Religion* r = religion(ch);
    // The address of the list is taken only when there is a religion; otherwise the null pointer
    // tells add_skill to stop. The other three skill commands do the same.
    return add_skill(ch, r ? &r->relskill : nullptr, argument, religion_skill_texts);
}

bool reledit_delskill(Char& ch, std::string_view argument) {
    Religion* r = religion(ch);
    return delete_skill(ch, r ? &r->relskill : nullptr, argument, religion_skill_texts);
}

// Numbers outside 1 to MAX_SKILL - 1 give a marker word instead of reading outside the table, so a
// bad entry in a list can still be shown.
std::string_view skill_name(int sn) {
    if (sn <= 0 || sn >= MAX_SKILL) return "ERROR!";
    return skill_table[static_cast<std::size_t>(sn)].name;
}

void reledit_show(Char& ch, std::string_view) {
    const Religion* r = religion(ch);
    if (!r) return;
    TextBuffer out;
    out.printf("&gName:          &b[&c%s&b]&n %s&n\n\r", r->name, r->display);
    out.printf("&gGod's Name:    &b[&c%s&b]&n\n\r", r->god);
    out.printf("&gAlignment:     &b[&c%d &b- &c%d&b]&n\n\r", r->alignmin, r->alignmaxn);
    out.printf("&gSacrifice:     &b[&c%s&b]&n\n\r", flag_string(sacrifice_flags, r->sacrifice));
    // The token may name an object that no longer exists, or none at all; the number is then shown
    // with the word "none".
    const Object* token = get_obj_index(r->token);
    out.printf("&gToken:         &b[&c%d&b]&g %s&n\n\r", r->token,
               token ? token->short_descr.str() : std::string("none"));
    if (!r->relskill.empty()) {
        out.add(
            "&b[&rNum&b]&g Skill           &b(&c--&b)&y Rank&n\n\r&B===== =============== ==================&n\n\r");
        int number = 0;
        // "%-15.15s" both pads and cuts the skill name to 15 characters, which keeps the rank
        // column in line. A religion has no clan type of its own, so the rank names are those of
        // an order.
        for (const RelSkill& skill : r->relskill)
            out.printf("&b[&r%3d&b]&g %-15.15s &b(&c%2d&b)&y %s&n\n\r", ++number, skill_name(skill.name),
                       skill.level, clan_rank_name(skill.level, CLANTYPE_ORDER));
    }
    send_to_char(out.text(), ch);
}

constexpr EditorRow reledit_table[] = {
    {"addskill", reledit_addskill},
    {"alignment", reledit_alignment},
    {"create", reledit_create},
    {"delet", olc_delet},
    {"delete", olc_delete},
    {"delskill", reledit_delskill},
    {"display", on_record<Religion, text_row<Religion, &Religion::display, display_rule>>},
    {"godname", on_record<Religion, text_row<Religion, &Religion::god, godname_rule>>},
    {"name", on_record<Religion, text_row<Religion, &Religion::name, society_name_rule>>},
    {"show", show_row<reledit_show>},
    {"token", reledit_token},
    {"?", olc_help},
    {"commands", show_commands},
    {"version", show_version},
    {"", nullptr},
};

// Handles a line that names sacrifice flags instead of a command. It returns false when the line
// is not such a word, and then nothing has changed.
bool reledit_flag_words(Char& ch, std::string_view line) {
    Religion* r = religion(ch);
    if (!r || !names_flag_word(sacrifice_flags, line)) return false;
    const int value = flag_value(sacrifice_flags, line);
    if (value == NO_FLAG) return false;
    // The exclusive or turns a named flag on when it is off and off when it is on: 0101 with 0100
    // gives 0001, and the same word again gives 0101. The other flags stay as they were.
    r->sacrifice = Flags<SacrificeFlag>::from_bits(r->sacrifice.bits() ^ static_cast<unsigned>(value));
    send_to_char("Sacrificial Event toggled.\n\r", ch);
    return true;
}

const EditorKind religion_editor{
    .state = "RelEdit",
    .commands = reledit_table,
    .show = reledit_show,
    .refusal = "",
    .nowhere = "",
    .flag_words = reledit_flag_words,
};

// Clans.

Clan* clan(Char& ch) { return edited<Clan>(ch); }

// Mirrors reledit_create: the new clan is opened in the editor before the news goes out, and the
// argument is not used.
bool cedit_create(Char& ch, std::string_view) {
    if (!ch.desc) return false;
    enter_editor(ch, new_clan(), clan_editor);
    announce_creation(ch, "clan");
    send_to_char("Clan created.\n\r", ch);
    return true;
}

// Splits a text into words and keeps their case, because the words of the enemies list are joined
// again and stored.
std::vector<std::string> words_of(std::string_view text) {
    std::vector<std::string> words;
    for (Args args{text}; !args.empty();) {
        std::string word = args.word_as_typed();
        // Stops at an empty word, which would otherwise enter the list and count as a word in
        // find_words.
        if (word.empty()) break;
        words.push_back(std::move(word));
    }
    return words;
}

std::string joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) {
        if (!text.empty()) text += ' ';
        text += word;
    }
    return text;
}

// Where the name's words stand as whole words in the list, or npos.
std::size_t find_words(const std::vector<std::string>& list, const std::vector<std::string>& name) {
    // An empty name would match at once at the first position, so it is turned away here, as is a
    // name longer than the list.
    if (name.empty() || name.size() > list.size()) return std::string::npos;
    // The condition adds instead of subtracting, so the unsigned sizes cannot wrap below zero.
    for (std::size_t at = 0; at + name.size() <= list.size(); ++at) {
        bool same = true;
        // str_cmp gives zero for equal words. The inner loop ends at the first difference.
        for (std::size_t i = 0; same && i < name.size(); ++i) same = !str_cmp(list[at + i], name[i]);
        if (same) return at;
    }
    return std::string::npos;
}

// Enemies are whole names: "Fire" never takes "Firebrand" off the list.
bool cedit_enemies(Char& ch, std::string_view argument) {
    Clan* c = clan(ch);
    if (!c) return false;
    if (argument.empty()) {
        send_to_char(
            "Syntax:  enemies <$clan name> -toggles enemy\n\rSyntax:  enemies All          -toggles all\n\r",
            ch);
        return false;
    }
    // The list is stored as one text with blanks between words and no mark between clans, so both
    // the name and the list are compared word by word.
    const std::vector<std::string> name = words_of(capitalize(argument));
    std::vector<std::string> list = words_of(c->enemies);
    if (const std::size_t at = find_words(list, name); at != std::string::npos) {
        // Exactly as many words go as the name has. From "Red Hand Fire", the name "Fire" is found
        // at word 2, and "Red Hand" is left.
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(at),
                   list.begin() + static_cast<std::ptrdiff_t>(at + name.size()));
        // An empty list is stored as the word "None", never as an empty text.
        c->enemies = list.empty() ? std::string("None") : joined(list);
        send_to_char("Enemy removed.\n\r", ch);
        return true;
    }
    // The placeholder has to go before the first real name arrives, or the list would read "None
    // Fire".
    if (const std::size_t none = find_words(list, {"None"}); none != std::string::npos)
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(none));
    list.insert(list.end(), name.begin(), name.end());
    c->enemies = capitalize_words(joined(list));
    send_to_char("Enemy added.\n\r", ch);
    return true;
}

bool cedit_recall(Char& ch, std::string_view argument) {
    Clan* c = clan(ch);
    if (!c) return false;
    // The whole argument must be a number, so extra words after the vnum are refused.
    if (!is_number(argument)) {
        send_to_char("Syntax:  recall <#rvnum>\n\r", ch);
        return false;
    }
    const int vnum = atoi_sat(argument);
    if (!get_room_index(vnum)) {
        send_to_char("CEdit:  Room vnum does not exist.\n\r", ch);
        return false;
    }
    // Stored as a vnum, after a check that the room exists at this moment.
    c->recall = vnum;
    send_to_char("Recall set.\n\r", ch);
    return true;
}

bool cedit_religion(Char& ch, std::string_view argument) {
    Clan* c = clan(ch);
    if (!c) return false;
    if (argument.empty()) {
        send_to_char("Syntax:  religion <$religion>\n\r", ch);
        return false;
    }
    Religion* found = religion_lookup(argument);
    if (!found) {
        send_to_char("No such religion.\n\r", ch);
        return false;
    }
    // The clan is given the record that was found, not the typed name, so the lookup need not be
    // repeated.
    c->religion = found;
    send_to_char("Religion set.\n\r", ch);
    return true;
}

bool cedit_class(Char& ch, std::string_view argument) {
    Clan* c = clan(ch);
    if (!c) return false;
    // "none" gets the syntax line and not a lookup, so this command can change the class but not
    // take it away.
    if (argument.empty() || !str_cmp(argument, "none")) {
        send_to_char("Syntax:  class <class name>\n\r", ch);
        return false;
    }
    const int value = flag_value(class_name_table, argument);
    if (value == NO_FLAG) {
        send_to_char("CEdit: No such class.\n\r", ch);
        return false;
    }
    c->class_index = value;
    send_to_char("Class set.\n\r", ch);
    return true;
}

// The player in the game of exactly that name, link-dead or loaded ones too.
Char* player_named(std::string_view name) {
    // The name must match in full, unlike a search meant for typed targets, because the result is
    // about to lose a rank. Mobiles and characters without player data are passed over.
    for (Char& who : char_list)
        if (!who.is_npc() && who.pcdata && !str_cmp(who.name, name)) return &who;
    return nullptr;
}

// Hands the clan from the old leader to a new one. Both must be in the game, since their ranks are
// set on the characters themselves. All refusals come before the first change, so a failed command
// leaves the clan with its old leader.
bool cedit_leader(Char& ch, std::string_view argument) {
    Clan* c = clan(ch);
    if (!c) return false;
    if (argument.empty()) {
        send_to_char("Syntax:   leader <$name>\n\r", ch);
        return false;
    }
    Char* leader = get_char_world(ch, argument);
    // The search can also return a mobile, and pcdata is read further down, so both are ruled out
    // here.
    if (!leader || leader->is_npc() || !leader->pcdata) {
        send_to_char("You can't find them.\n\r", ch);
        return false;
    }
    if (!c->overlord.empty()) {
        Char* old = player_named(c->overlord);
        if (!old) {
            send_to_char("You must have the old leader logged on (use pload).\n\r", ch);
            return false;
        }
        // The old leader's name is cleared first, and then he drops from rank 5 to rank 4 and
        // stays in the clan.
        c->overlord = "";
        set_clan_rank(*old, *c, 4);
    }
    // The new leader leaves whatever clan he is in, be it this one or another, before he gets his
    // rank here.
    if (leader->pcdata->clan) remove_from_clan(*leader);
    // Cleared again, which also covers a clan that had no old leader and anything the calls above
    // may have stored. set_clan_rank thus starts with no overlord named; no line here writes the
    // new name itself.
    c->overlord = "";
    set_clan_rank(*leader, *c, 5);
    send_to_char("Leader set.\n\r", ch);
    return true;
}

bool cedit_addskill(Char& ch, std::string_view argument) {
    Clan* c = clan(ch);
    return add_skill(ch, c ? &c->relskill : nullptr, argument, clan_skill_texts);
}

bool cedit_delskill(Char& ch, std::string_view argument) {
    Clan* c = clan(ch);
    return delete_skill(ch, c ? &c->relskill : nullptr, argument, clan_skill_texts);
}

void cedit_show(Char& ch, std::string_view) {
    if (const Clan* c = clan(ch)) clan_show(ch, *c);
}

// "description" and "story" are two names for one field: text entered under either replaces the
// same description.
constexpr EditorRow cedit_table[] = {
    {"addskill", cedit_addskill},
    {"class", cedit_class},
    {"create", cedit_create},
    {"delet", olc_delet},
    {"delete", olc_delete},
    {"delskill", cedit_delskill},
    {"description", on_record<Clan, long_text_row<Clan, &Clan::description, clan_description_syntax>>},
    {"display", on_record<Clan, text_row<Clan, &Clan::display, display_rule>>},
    {"enemies", cedit_enemies},
    {"motto", on_record<Clan, text_row<Clan, &Clan::motto, motto_rule>>},
    {"name", on_record<Clan, text_row<Clan, &Clan::name, society_name_rule>>},
    {"leader", cedit_leader},
    {"recall", cedit_recall},
    {"religion", cedit_religion},
    {"rules", on_record<Clan, long_text_row<Clan, &Clan::rules, clan_rules_syntax>>},
    {"show", show_row<cedit_show>},
    {"story", on_record<Clan, long_text_row<Clan, &Clan::description, clan_description_syntax>>},
    {"?", olc_help},
    {"commands", show_commands},
    {"version", show_version},
    {"", nullptr},
};

bool cedit_flag_words(Char& ch, std::string_view line) {
    Clan* c = clan(ch);
    if (!c || !names_flag_word(clan_type_table, line)) return false;
    const int value = flag_value(clan_type_table, line);
    if (value == NO_FLAG) return false;
    // A clan has one type, so the value replaces the old one, where the sacrifice flags of a
    // religion are toggled.
    c->type = static_cast<ClanType>(value);
    ch_printf(ch, "Clan type changed to %s.\n\r", line);
    return true;
}

const EditorKind clan_editor{
    .state = "CEdit",
    .commands = cedit_table,
    .show = cedit_show,
    .refusal = "",
    .nowhere = "",
    .flag_words = cedit_flag_words,
};

// The entry commands: "create", or the record of that name.
template <typename Record>
void enter_society_editor(Char& ch, std::string_view argument, const char* command,
                          bool (*create)(Char&, std::string_view), Record* (*lookup)(std::string_view),
                          const EditorKind& kind, const char* missing) {
    // Without a descriptor there is no connection to run an editor on, so the command ends without
    // a message, as it does for someone who lacks the right.
    if (!authorized(get_original_char(ch), command) || !ch.desc) return;
    auto [word, rest] = one_argument(argument, true);
    // The word is taken before any lookup, so a religion or clan named "create" cannot be opened
    // by name. The create function enters the editor itself, which is why open_editor is not
    // called here.
    if (word == "create") {
        (void)create(ch, rest);
        return;
    }
    Record* record = lookup(word);
    if (!record) return send_to_char(missing, ch);
    open_editor(ch, record, kind);
}

}  // namespace

// These two stand outside the unnamed namespace so that other source files can call them; the
// editor kinds they pass on stay private to this one.
void reledit(Descriptor& d, std::string_view line) { run_editor(d, line, religion_editor); }
void cedit(Descriptor& d, std::string_view line) { run_editor(d, line, clan_editor); }

void do_reledit(Char& ch, std::string_view argument) {
    // The lookup function settles the record type of the template, and the other arguments supply
    // all that differs between the two commands.
    enter_society_editor(ch, argument, "reledit", reledit_create, religion_lookup, religion_editor,
                         "RelEdit: There is no religion to edit.\n\r");
}

void do_cedit(Char& ch, std::string_view argument) {
    enter_society_editor(ch, argument, "cedit", cedit_create, clan_lookup, clan_editor,
                         "CEdit: There is no clan to edit.\n\r");
}
