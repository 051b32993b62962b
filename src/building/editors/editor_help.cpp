// The listings of the words that the editors accept: the flag tables, the
// spells by target kind, the special functions and the liquids, and the
// editors' banner.
#include "building/editors/editor_help.h"

#include <string>

#include "base/colour.h"
#include "base/format.h"
#include "base/text.h"
#include "base/text_buffer.h"
#include "building/editors/editor_frame.h"
#include "world/output/send.h"
#include "world/records/char.h"
#include "world/records/sysinfo.h"
#include "world/rules/trust.h"
#include "world/storage/mapping.h"
#include "world/tables/flag_lookup.h"
#include "world/tables/liquids.h"
#include "world/tables/skills.h"

namespace {

// Words in columns of 19, `per_line` to a line.
class Columns {
  public:
    // per_line is used as a divisor in add and finish, so it must not be zero.
    explicit Columns(int per_line) : per_line_(per_line) {}
    void add(std::string_view word) {
        // Cutting at 18 in a column of 19 keeps at least one blank between two long words.
        text_ += format("%-19.18s", word);
        if (++count_ % per_line_ == 0) text_ += "\n\r";
    }
    // Ends a partly filled line and moves the text out, so it is called once, after the last add.
    // With four to a line, six words get their second break here and eight get none.
    std::string finish() {
        if (count_ % per_line_ != 0) text_ += "\n\r";
        return std::move(text_);
    }

  private:
    int per_line_;
    int count_ = 0;
    std::string text_;
};

void show_index(Char& ch) {
    TextBuffer buffer;
    buffer.add("Syntax:  ? [command]\n\r\n\r");
    buffer.add("[command]\t[description]\n\r");
    for (const FlagTableInfo& info : flag_table_list) {
        if (!*info.keyword) break;
        // Hidden tables are left out of the index but don't end it. Only an empty keyword does.
        if (info.kind & FT_HIDDEN) continue;
        buffer.printf("%-10.10s -%s\n\r", capitalize(info.keyword), info.help);
    }
    send_to_char(buffer.text(), ch);
}

void show_flag_cmds(Char& ch, FlagTable table) {
    Columns columns(4);
    for (const FlagEntry& entry : table) {
        if (!*entry.name) break;
        // Words that can't be set are left out here, though names_flag_word accepts them as words
        // of the table.
        if (entry.settable) columns.add(entry.name);
    }
    send_to_char(columns.finish(), ch);
}

// Every castable spell, or those of one target kind (-1: all kinds).
void show_skill_cmds(Char& ch, int kind) {
    Columns columns(4);
    for (const Skill& skill : skill_table) {
        if (skill.name.empty()) break;
        // Skips placeholders and skills without a spell function, and goes on to the entries after
        // them.
        if (skill.name == "reserved" || !skill.spell_fun) continue;
        if (kind != -1 && skill.target != kind) continue;
        columns.add(skill.name);
    }
    send_to_char(columns.finish(), ch);
}

void show_spec_cmds(Char& ch) {
    send_to_char("Preceed special functions with 'spec_'\n\r\n\r", ch);
    std::string text;
    int count = 0;
    // The loop has no bound of its own: it relies on spec_name giving an empty name past the last
    // function.
    for (int spec = 0;; ++spec) {
        std::string_view name = spec_name(spec);
        if (name.empty()) break;
        // The prefix is taken off because the heading already tells the builder to type it.
        if (name.starts_with("spec_")) name.remove_prefix(5);
        text += format("%-25.24s", name);
        if (++count % 3 == 0) text += "\n\r";
    }
    if (count % 3 != 0) text += "\n\r";
    send_to_char(text, ch);
}

void show_liquid_cmds(Char& ch) {
    TextBuffer buffer;
    buffer.add("&bName                 Color          Proof Full Thirst&n\n\r");
    for (const LiquidType& liquid : liquid_table) {
        // A null name ends this table, where the other tables end with an empty one.
        if (!liquid.name) break;
        buffer.printf("&g%-20.20s %s&g %4d %4d %5d&n\n\r", liquid.name, colour_pad(liquid.colour, 14),
                      liquid.proof, liquid.full, liquid.thirst);
    }
    send_to_char(buffer.text(), ch);
}

struct SpellKind {
    std::string_view word;
    int kind;
};

// "all" comes first, so that "a" lists every kind.
constexpr SpellKind spell_kinds[] = {
    {"all", -1},
    {"ignore", TARGET_IGNORE},
    {"attack", TARGET_OFFENSIVE},
    {"defend", TARGET_DEFENSIVE},
    {"self", TARGET_SELF},
    {"object", TARGET_OBJECT},
};

// A missing qualifier is answered with the syntax and never compared with the table. The first
// word it is a prefix of wins, so "d" lists the defensive spells and "o" those for objects. A
// qualifier that fits none gets the syntax too.
void show_spells(Char& ch, std::string_view qualifier) {
    if (qualifier.empty())
        return send_to_char("Syntax:  ? spells [ignore/attack/defend/self/object/all]\n\r", ch);
    for (const SpellKind& kind : spell_kinds)
        if (!str_prefix(qualifier, kind.word)) return show_skill_cmds(ch, kind.kind);
    send_to_char("Syntax:  ? spell [ignore/attack/defend/self/object/all]\n\r", ch);
}

}  // namespace

bool olc_help(Char& ch, std::string_view argument) {
    Args args{argument};
    const std::string word = args.word();
    const std::string qualifier = args.word();
    const FlagTableInfo* info = word.empty() ? nullptr : flag_table_info(word);
    // Covers a missing word, a lookup that found nothing and a row with an empty keyword. All of
    // them get the index, and info can be read without a further test below.
    if (!info || !*info->keyword) {
        show_index(ch);
        return false;
    }
    const std::string_view keyword = info->keyword;
    // These three keywords have listings of their own, and only the others are shown from
    // info->table. The test uses the keyword of the row found, not the word as typed.
    if (keyword == "spec")
        show_spec_cmds(ch);
    else if (keyword == "liquid")
        show_liquid_cmds(ch);
    else if (keyword == "spells")
        show_spells(ch, qualifier);
    else
        show_flag_cmds(ch, info->table);
    // Always false, since a listing changes no record and run_editor must not mark the area for
    // it.
    return false;
}

bool show_version(Char& ch, std::string_view) {
    send_to_char("&WVerdane &BOnline Creation&n [Version 1.0]", ch);
    send_to_char("\n\r", ch);
    send_to_char("     Written and kept up by the Verdane developers, together.", ch);
    send_to_char("\n\r", ch);
    send_to_char(format("     (%s)", sysinfo.date), ch);
    send_to_char("\n\r", ch);
    return false;
}

void do_flaglookup(Char& ch, std::string_view argument) {
    // Trust is asked of the original character, not of ch itself. The result of the listing is
    // dropped because no editor waits for it here.
    if (!authorized(get_original_char(ch), "flaglookup")) return;
    (void)olc_help(ch, argument);
}
