/*
 * Draws the score sheet and the smaller displays of a character's state: magic, affects, worth,
 * condition and report. do_score picks where the sheet goes, straight into the connection's output
 * or into a buffer of colour codes, and write_sheet has the add_ helpers append their rows to one
 * DisplayText in screen order. Pieces that do not change are function-local statics, made the
 * first time they are needed and shared by all later sheets, so nothing about one character may go
 * into them. One command can run write_sheet twice, so its helpers must give the same result when
 * repeated. Widths count visible columns, and neighbouring pieces have to add up or the right
 * border shifts.
 */
#include "commands/info/score.h"

#include <algorithm>
#include <array>
#include <climits>
#include <span>
#include <string>
#include <vector>

#include "base/arith.h"
#include "base/bands.h"
#include "base/colour.h"
#include "base/text.h"
#include "base/text_buffer.h"
#include "commands/society/clans.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/records/char.h"
#include "world/records/clan.h"
#include "world/records/descriptor.h"
#include "world/records/quest.h"
#include "world/records/religion.h"
#include "world/rules/affects.h"
#include "world/rules/stats.h"
#include "world/rules/trust.h"
#include "world/tables/classes.h"
#include "world/tables/flag_lookup.h"
#include "world/tables/races.h"
#include "world/tables/skills.h"

namespace {

// The fixed texts of the sheet, each converted once for each colour setting.
const FixedText end_wide("&b|&n\n\r");
// Two blanks wider than end_wide, for rows whose text is centred in 42 columns instead of 44.
const FixedText end_narrow("  &b|&n\n\r");
const FixedText separator(
    "&w- - - ----------------&K=> &b(----------&B[&KX&B]&b----------) &K<=&w---------------- - - -&n\n\r");
// Takes two visible columns, so 71 columns of content bring the border of end_wide to column 74.
const FixedText red_row(" &b|&r");
// One blank more than red_row, which leaves 70 columns for the content.
const FixedText green_row(" &b|&g ");
const FixedText magenta_row(" &b|&m ");

int total_mana(const Char& ch) { return total_of_five(ch.mana); }
int total_maxmana(const Char& ch) { return total_of_five(ch.maxmana); }

// Each number is the lowest value its phrase covers, and the first row from the top that the value
// reaches is taken. The rows must therefore fall steadily and end with INT_MIN, which catches
// everything below. Lower is better armoured: 45 misses 60 but reaches 40, so it reads "slightly
// armoured".
constexpr Band armour_bands[] = {
    {101, "WORSE than naked!"},
    {80, "naked"},
    {60, "wearing clothes"},
    {40, "slightly armoured"},
    {20, "somewhat armoured"},
    {0, "armoured"},
    {-20, "well armoured"},
    {-40, "strongly armoured"},
    {-60, "heavily armoured"},
    {-80, "massively armoured"},
    {-100, "supremely armoured"},
    {-150, "awesomely armoured"},
    {-200, "divinely armoured"},
    {-300, "incredibly armoured"},
    {-400, "like a brick wall"},
    {-500, "hard as a rock"},
    {-750, "indestructable"},
    {-1000, "made from steel"},
    {INT_MIN, "impossibly armoured!"},
};

// Read like the armour table: 351 is "good" while 350 falls through to "honorable". The codes
// colour the phrase and whatever follows it until the next code.
constexpr Band alignment_bands[] = {
    {901, "&Wangelic"},   {701, "&wsaintly"},  {501, "&wdevout"},      {351, "&wgood"}, {201, "honorable"},
    {101, "kind"},        {-99, "neutral"},    {-199, "base"},         {-349, "mean"},  {-499, "&revil"},
    {-699, "&rfiendish"}, {-899, "&rdemonic"}, {INT_MIN, "&Rsatanic"},
};

// The sheet is the command typed most, so each of its pieces is formatted
// onto the end of the sheet and centred or padded there, and a piece that
// never changes is centred once, the first time a sheet shows it. A piece
// that is only numbers between fixed texts is written and centred without
// the formatter, its texts measured once.
constexpr int beside_width = 47;

// A scale's phrase beside the statistics, alone or with the value itself
// ("You are <phrase>." or "You are <phrase> [<value>]."), each made and
// measured once.
class BandPhrases {
  public:
    // The lines with a value are built in a second loop, once before_value_ has stopped growing: a
    // push_back may move the strings, and with_value_ is made from them where they finally stand.
    explicit BandPhrases(std::span<const Band> bands) : bands_(bands) {
        for (const Band& band : bands) {
            alone_.emplace_back(colour_center(format("You are %s.", band.text), beside_width));
            before_value_.push_back(format("You are %s &y[", band.text));
        }
        for (const std::string& before : before_value_)
            with_value_.push_back(NumberLine({before, "]&g."}, {{}}));
    }
    void add(DisplayText& text, int value, bool shown) const {
        // The row band_of picks.
        std::size_t row = 0;
        while (row + 1 < bands_.size() && value < bands_[row].floor) ++row;
        if (shown)
            text.center_numbers(beside_width, with_value_[row], {value});
        else
            text.add(alone_[row]);
    }

  private:
    // Only a view of the table, which must outlive this object; both tables used here are
    // constants at namespace scope.
    std::span<const Band> bands_;
    // This vector and the two below run parallel to bands_, so one row number serves them all.
    std::vector<FixedText> alone_;
    std::vector<std::string> before_value_;
    std::vector<NumberLine> with_value_;
};

// The phrase is shown at any level, the number itself from level 20 on.
void add_armour_text(DisplayText& text, const Char& ch) {
    static const BandPhrases phrases(armour_bands);
    phrases.add(text, get_ac(ch), ch.level >= 20);
}

// As with armour, but the number appears from level 10.
void add_alignment_text(DisplayText& text, const Char& ch) {
    static const BandPhrases phrases(alignment_bands);
    phrases.add(text, ch.align, ch.level >= 10);
}

// The order is fixed by the row numbers position_row returns, so a new text needs its case there.
// The sheet draws these in red, which is why the stunned line goes back to "&r" after its coloured
// word.
constexpr std::string_view position_texts[] = {
    "You are &Rslowly decomposing!!",
    "You are MORTALLY WOUNDED!",
    "You are incapacitated!",
    "You are &ystunned&r.",
    "You are sleeping.",
    "You are resting.",
    "You are sitting.",
    "You are flat on your back.",
    "You are struggling to retain you feet.",
    "You are fighting.",
    "You are standing.",
};

// The row of `position_texts` for the character's position; a meditating
// character is set resting, and one in no known position standing.
std::size_t position_row(Char& ch) {
    // The character is not const because two cases write to the position. Doing so again changes
    // nothing further, so a sheet drawn twice reads the same.
    switch (ch.position) {
        case POS_DEAD: return 0;
        case POS_MORTALLY_WOUNDED: return 1;
        case POS_INCAPACITATED: return 2;
        case POS_STUNNED: return 3;
        case POS_SLEEPING: return 4;
        case POS_MEDITATING: ch.position = POS_RESTING; return 5;
        case POS_RESTING: return 5;
        case POS_SITTING: return 6;
        case POS_SMASHED: return 7;
        case POS_GETTING_UP: return 8;
        case POS_FIGHTING: return 9;
        case POS_STANDING: return 10;
    }
    ch.position = POS_STANDING;
    return 10;
}

// The name and title, with every "&x" in them made "&m" (a code that keeps
// the heading's colour), and the character's race and class, whose names
// hold no codes.
void add_heading(DisplayText& text, const Char& ch) {
    const char* race = race_info(ch.race).name;
    // A negative class index has no class to look up and is shown as "Mob".
    const char* class_name = ch.class_index < 0 ? "Mob" : class_info(ch.class_index).name;
    const std::string_view name = ch.name.view();
    const std::string_view title = ch.pcdata && !ch.is_npc() ? ch.pcdata->title.view() : "";
    // Built by hand, as the format "%s%s&m, a%s %s %s." would write it.
    static std::string heading;
    // The static string keeps its storage from sheet to sheet; assign replaces the former heading
    // completely.
    heading.assign(name).append(title);
    // An ampersand ending the name meets an x starting the title.
    if (heading.find('&') != std::string::npos) replace_all(heading, "&x", "&m");
    // The article follows the race's first letter: "elf" gives ", an elf" and "human" gives ", a
    // human".
    heading.append("&m, a").append(is_vowel(*race) ? "n " : " ").append(race).append(" ");
    heading.append(class_name).append(".");
    text.add_centered(heading, 67);
}

void add_religion_text(DisplayText& text, const Char& ch) {
    const Religion* religion = !ch.is_npc() && ch.pcdata ? ch.pcdata->religion : nullptr;
    if (!religion) {
        static const FixedText none(colour_center("You follow no religion.", 44));
        return text.add(none);
    }
    // The name stands in when a religion has no display text. "&n&g" ends any colour the display
    // text has set and returns to the green of the row.
    text.format_centered(44, "You follow the %s&n&g religion.",
                         religion->display.empty() ? religion->name : religion->display);
}

void add_clan_text(DisplayText& text, const Char& ch) {
    const Clan* clan = !ch.is_npc() && ch.pcdata ? ch.pcdata->clan : nullptr;
    if (!clan) {
        static const FixedText none(colour_center("You aren't a member of a clan.", 44));
        return text.add(none);
    }
    // pcdata can be used without a test here, because a clan was found only by way of it.
    text.format_centered(44, "You are a%s %s %s %s.", is_vowel(clan->name[0]) ? "n" : "", clan->name,
                         flag_string(clan_type_table, static_cast<long long>(clan->type)),
                         clan_rank_name(ch.pcdata->clanrank, clan->type));
}

void add_kills_text(DisplayText& text, const Char& ch) {
    // A mobile has no counts of its own, so dashes take the place of both numbers.
    if (ch.is_npc() || !ch.pcdata) {
        static const FixedText unknown(
            colour_center("You have killed &y--&g and died &y--&g times.", beside_width));
        return text.add(unknown);
    }
    static const NumberLine kills({"You have killed &y", "&g and died &y", "&g times."}, {{}, {}});
    text.center_numbers(beside_width, kills, {ch.pcdata->killed, ch.pcdata->died});
}

// The text beside the row of each statistic.
void add_beside(DisplayText& text, const Char& ch, std::size_t row) {
    switch (row) {
        case 0: {
            static const NumberLine practice({"You can practice another &y", "&g times."}, {{}});
            return text.center_numbers(beside_width, practice, {ch.practice});
        }
        case 1: {
            static const NumberLine wimpy({"You flee from combat at &y", "&g hitpoints."}, {{}});
            return text.center_numbers(beside_width, wimpy, {ch.wimpy});
        }
        case 2: return add_kills_text(text, ch);
        case 3: return add_armour_text(text, ch);
        default: return add_alignment_text(text, ch);
    }
}

// Says where one statistic is found: the field in a player's data, the race's modifier that serves
// for mobiles, and the function giving the current value.
struct StatRow {
    int PcData::*permanent;
    int StatMods::*racial;
    int (*current)(const Char&);
};

// The order must match the labels in add_statistics; the static_assert there compares the number
// of rows and would not notice two that were swapped.
constexpr StatRow stat_rows[] = {
    {&PcData::strength, &StatMods::strength, get_curr_str},
    {&PcData::intelligence, &StatMods::intelligence, get_curr_int},
    {&PcData::wisdom, &StatMods::wisdom, get_curr_wis},
    {&PcData::dexterity, &StatMods::dexterity, get_curr_dex},
    {&PcData::constitution, &StatMods::constitution, get_curr_con},
};

void add_statistics(DisplayText& text, const Char& ch) {
    // Each row's label stands in its own line.
    static const NumberLine stat_lines[] = {
        {{" &b|&m Strength    &c", " &m(&c", "&m)  &b|&g"}, {{.width = 3}, {.width = 2}}},
        {{" &b|&m Intelligence&c", " &m(&c", "&m)  &b|&g"}, {{.width = 3}, {.width = 2}}},
        {{" &b|&m Wisdom      &c", " &m(&c", "&m)  &b|&g"}, {{.width = 3}, {.width = 2}}},
        {{" &b|&m Dexterity   &c", " &m(&c", "&m)  &b|&g"}, {{.width = 3}, {.width = 2}}},
        {{" &b|&m Constitution&c", " &m(&c", "&m)  &b|&g"}, {{.width = 3}, {.width = 2}}},
    };
    static_assert(std::size(stat_lines) == std::size(stat_rows));
    for (std::size_t i = 0; i < std::size(stat_rows); ++i) {
        const StatRow& row = stat_rows[i];
        // A mobile has no trained value, so its race's modifier is added to 15: a modifier of 2
        // shows as 17.
        const int permanent = !ch.is_npc() && ch.pcdata ? ch.pcdata->*row.permanent
                                                        : race_info(ch.race).stat_mod.*row.racial + 15;
        // The label and numbers take 26 columns and the text beside them 47, which puts the border
        // at column 74.
        text.add_numbers(stat_lines[i], {permanent, row.current(ch)});
        add_beside(text, ch, i);
        text.add(end_wide);
    }
}

// Reads pcdata without testing it, so it may be called for players with pcdata alone, as
// write_sheet does. It closes its block with its own separator, and a character without a first
// class gets neither rows nor separator.
void add_classes(DisplayText& text, const Char& ch) {
    const int first = get_first_class(ch);
    if (first < 0) return;
    const int second = get_second_class(ch);
    text.add(magenta_row);
    if (second < 0) {
        text.format_padded(71, "Original Class: &c%s&m", class_info(first).name);
    } else {
        text.format_padded(35, "Original Class: &c%s&m", class_info(first).name);
        text.format_padded(35, "&mSecond Class: &c%s", class_info(second).name);
    }
    text.add(end_wide);

    // Collects mastered classes until two fill a row. With three of them, the first two share a
    // row and the third is written after the loop.
    std::string row;
    int in_row = 0;
    for (int index = 0; index < base_class_count; ++index) {
        if (ch.pcdata->multiclass[index] != MULTI_ADEPT) continue;
        // Marks where the new entry begins, so that it alone is padded to 35 columns and the one
        // before it stays as it is.
        const std::size_t from = row.size();
        format_to(row, "&mAdept: &c%s", class_info(index).name);
        colour_pad_tail(row, from, 35);
        if (++in_row < 2) continue;
        text.add(" &b|&m " + row);
        text.add(end_wide);
        row.clear();
        in_row = 0;
    }
    if (in_row == 1) {
        // A lone last entry is padded across the row.
        text.add(" &b|&m " + colour_pad(row, 70));
        text.add(end_wide);
    }
    text.add(separator);
}

void add_fighting_rows(DisplayText& text, const Char& ch) {
    if (ch.level < 15) return;
    text.add(red_row);
    // Below level 50 the first row holds attack and damage in 35 and 36 columns; from 50 on speed
    // joins them in 24, 24 and 23. Both sets add up to the 71 columns red_row leaves.
    const bool two_columns = ch.level < 50;
    static const NumberLine attack({"Attack Rating &y", "&r."}, {{}});
    static const NumberLine damage({"Damage Bonus &y", "&r."}, {{}});
    static const NumberLine speed({"Speed &y", "&r."}, {{}});
    static const NumberLine resistance({"Magic Resistance &y", "&r."}, {{}});
    static const NumberLine resilience({"Resilience &y", " &r(&y", "&r)"}, {{}, {}});
    static const NumberLine temperature({"Body Temp. &y", "&r (&y", "&r)"}, {{}, {}});
    text.center_numbers(two_columns ? 35 : 24, attack, {get_hitroll(ch)});
    text.center_numbers(two_columns ? 36 : 24, damage, {get_damroll(ch)});
    if (!two_columns) text.center_numbers(23, speed, {get_speed(ch)});
    text.add(end_wide);

    const RaceInfo& race = race_info(ch.race);
    text.add(red_row);
    text.center_numbers(24, resistance, {get_magic_resistance(ch)});
    // The race's own value comes first, the character's current one in brackets; the temperature
    // beside it follows the same pattern.
    text.center_numbers(24, resilience, {race.resilience, get_resilience(ch)});
    // Temperatures are kept as differences from 37, so a race with 2 is shown as 39.
    text.center_numbers(23, temperature, {race.body_temp + 37, get_body_temperature(ch) + 37});
    text.add(end_wide);
}

// The three needs are bits of one number that picks a ready-made row: drunk is 1, thirsty 2 and
// hungry 4, so a drunk and hungry player gets row 5. Thirst and hunger count only at exactly 0 and
// below level 251.
void add_needs(DisplayText& text, const Char& ch) {
    if (ch.is_npc() || !ch.pcdata) return;
    const std::size_t needs = (ch.pcdata->drunk > 200 ? 1 : 0) |
                              (ch.pcdata->thirst == 0 && ch.level < 251 ? 2 : 0) |
                              (ch.pcdata->full == 0 && ch.level < 251 ? 4 : 0);
    if (needs == 0) return;
    // Each of the seven rows centred and framed once.
    static const std::vector<FixedText> rows = [] {
        std::vector<FixedText> made;
        // Row 0 is made as well, though the return above keeps it from being shown, so that the
        // bits can serve directly as the index.
        for (std::size_t which = 0; which < 8; ++which) {
            std::string needs_text;
            if (which & 1) needs_text += "   You are drunk.   ";
            if (which & 2) needs_text += "   You are thirsty.   ";
            if (which & 4) needs_text += "   You are hungry.   ";
            made.emplace_back(" &b|&r" + colour_center(needs_text, 71) + std::string(end_wide.codes()));
        }
        return made;
    }();
    text.add(rows[needs]);
}

// The framed rows are made once, in the order of position_texts. The character is not const
// because position_row may correct its position.
void add_position(DisplayText& text, Char& ch) {
    static const std::vector<FixedText> rows = [] {
        std::vector<FixedText> made;
        for (const std::string_view position : position_texts)
            made.emplace_back(" &b|&r" + colour_center(position, 71) + std::string(end_wide.codes()));
        return made;
    }();
    text.add(rows[position_row(ch)]);
}

void add_bamfs(DisplayText& text, Char& ch) {
    const Char* original = ch.desc ? get_original_char(ch) : nullptr;
    // The trust is that of the body being shown, while the PLR_INFO setting is read from the
    // character get_original_char gives. Without a connection nothing is added.
    if (get_trust(ch) < immortal_trust || !original || original->is_npc() || !original->act.has(PLR_INFO))
        return;
    // A switched immortal reads the body's sheet, and a mobile has no bamfs.
    auto shown = [&](SharedString PcData::*bamf) {
        // The texts come from the body's own pcdata, and a body without any reads the same as one
        // whose text is empty.
        return !ch.pcdata || (ch.pcdata->*bamf).empty() ? std::string_view("Not set.")
                                                        : (ch.pcdata->*bamf).view();
    };
    text.add(separator);
    text.add(green_row);
    text.format_padded(70, "&gBamfin:  %s", shown(&PcData::bamfin));
    text.add(end_wide);
    text.add(green_row);
    text.format_padded(70, "&gBamfout: %s", shown(&PcData::bamfout));
    text.add(end_wide);
}

void add_footer(DisplayText& text, const Char& ch) {
    std::string short_descr;
    if (!ch.short_descr.empty()) {
        short_descr = ch.short_descr.str();
        // A reset code inside the description would drop the footer's colour, so each one becomes
        // the "&B" the frame sets before the name.
        replace_all(short_descr, "&x", "&B");
    }
    // A view into the local copy above or into the character's name; both live until the function
    // ends.
    const std::string_view name = ch.short_descr.empty() ? ch.name.view() : std::string_view(short_descr);
    static const FixedText short_before("&w- - - ----------------&K=>&b (--&B");
    static const FixedText short_after("&b--) &K<=&w---------------- - - -&n\n\r");
    static const FixedText long_before("&w- - - ----------------&K=>&B");
    static const FixedText long_after("&K<=&w---------------- - - -&n\n\r");
    // Measured without colour codes, which take no room on screen. Up to 18 columns the name
    // stands in brackets in a field of 19. Longer names get 27, as the plain frame gives up four
    // columns on either side.
    if (colour_strlen(name) < 19) {
        text.add(short_before);
        text.add_centered(name, 19);
        text.add(short_after);
    } else {
        text.add(long_before);
        text.add_centered(name, 27);
        text.add(long_after);
    }
}

// How full a stomach and a throat are (ten times the fill over the room), and how drunk.
constexpr Band food_bands[] = {
    {81, "You are stuffed full of food.\n\r"},           {51, "Your stomach is content.\n\r"},
    {26, "You could go a while before eating yet.\n\r"}, {6, "You can hear your stomach growling.\n\r"},
    {INT_MIN, "&rYou feel quite hungry.&g\n\r"},
};
constexpr Band drink_bands[] = {
    {81, "You are so full of water that you slosh as you walk.\n\r"},
    {51, "You feel no need to drink at the moment.\n\r"},
    {26, "You could just about go a drink.\n\r"},
    {6, "Your throat is dry and parched.\n\r"},
    {INT_MIN, "&rYou feel totally dehydrated.&g\n\r"},
};
constexpr Band drunk_bands[] = {
    {801, "You are almost unconcious.\n\r"},
    {601, "You are staggeringly drunk.\n\r"},
    {401, "The world sways side to side shakily.\n\r"},
    {201, "You are merry as a lord.\n\r"},
    {51, "You are slightly tipsy.\n\r"},
    {INT_MIN, "You are quite sober.\n\r"},
};

// Writes the sheet from top to bottom, and the order of the calls is the order on screen. It may
// run a second time for the same command, so nothing here may count, spend or otherwise change
// more with each run.
void write_sheet(DisplayText& text, Char& ch) {
    static const FixedText top(
        "&w_____.---------------------------------------------------------------._____&n\n\r"
        "&K \\\\\\&m");
    static const FixedText below_heading(
        "&K///&n\n\r"
        " &K_>>>&w-----------------&K=> &b(----------&B[&KX&B]&b----------)&K <=&w-----------------&K<<<_&n\n\r");
    static const FixedText bank_before("&w- - - ----------------&K=> &b(--'&g");
    static const FixedText dead_row(
        " &b|&R            It is only a matter of time before you die!!               &b|&n\n\r");
    text.add(top);
    add_heading(text, ch);
    text.add(below_heading);

    // The rows of numbers between fixed texts, their texts measured once.
    static const NumberLine sublevel_row({" &b|&g Level &c", "&g(&c", "&g) &b|&g"},
                                         {{.width = 13}, {.width = 3}});
    static const NumberLine level_row({" &b|&g Level &c", " &b|&g"}, {{.width = 18}});
    static const NumberLine age_text({"You are ", " years old (", " hours)."}, {{}, {}});
    static const NumberLine played_text({"You have played for ", " hours."}, {{}});
    static const NumberLine experience_row({" &b|&g Experience&c", "&g.&c", "&g/&c", " &b|&g"},
                                           {{.width = 6}, {.width = 2, .precision = 2}, {.width = 4}});
    static const NumberLine hit_row({" &b|&g Hit Points &c", "&g/&c", " &b|&g"},
                                    {{.width = 6}, {.width = 6}});
    static const NumberLine mana_row(
        {" &b|&g Mana &c", "&g/&c", " &b|-------&B[&KX&B]&b----------) &K<=&w---------------- - - -&n\n\r"},
        {{.width = 12}, {.width = 6}});
    static const NumberLine movement_row({" &b|&g Movement &c", "&g/&c", " &b|&g"},
                                         {{.width = 8}, {.width = 6}});
    static const NumberLine gold_text({"You have &y", "&g gold on hand."}, {{}});
    static const NumberLine bank_amount({"Your bank account has &y", "&g gold."}, {{}});

    // The two forms take equal room: 13 and 3 digits with their brackets are as wide as the single
    // field of 18.
    if (ch.sublevel != 0)
        text.add_numbers(sublevel_row, {ch.level, ch.sublevel});
    else
        text.add_numbers(level_row, {ch.level});
    // An age of 0 leaves the age out and shows the playing time alone. The time played is kept in
    // seconds, hence the 3600.
    const int age = get_age(ch);
    if (age != 0)
        text.center_numbers(44, age_text, {age, ch.played / 3600});
    else
        text.center_numbers(44, played_text, {ch.played / 3600});
    text.add(end_wide);

    const int per_level = exp_per_level(ch);
    // tnl is what is still missing, so the part earned is the level's whole requirement less tnl,
    // held within the range of an int.
    const int earned = add_sat(per_level, -static_cast<long long>(ch.tnl));
    // Shown in hundreds with two decimals: a level of 1000 with 250 still to go gives 750 earned,
    // printed as 7.50/10. The precision of 2 keeps a remainder of 5 as .05.
    text.add_numbers(experience_row, {earned / 100, earned % 100, per_level / 100});
    add_religion_text(text, ch);
    text.add(end_wide);

    text.add_numbers(hit_row, {ch.hp, ch.maxhp});
    add_clan_text(text, ch);
    text.add(end_wide);

    // This row carries the rest of the frame and its line end in its last text, so no end piece
    // follows.
    text.add_numbers(mana_row, {total_mana(ch), total_maxmana(ch)});
    text.add_numbers(movement_row, {ch.move, ch.maxmove});
    text.center_numbers(42, gold_text, {ch.gold});
    text.add(end_narrow);
    text.add(bank_before);
    // A mobile has no account and shows a balance of 0.
    const int bank = !ch.is_npc() && ch.pcdata ? ch.pcdata->bank : 0;
    text.center_numbers(42, bank_amount, {bank});
    text.add(end_narrow);

    add_statistics(text, ch);
    text.add(separator);
    // The test protects add_classes, which uses pcdata unchecked.
    if (!ch.is_npc() && ch.pcdata) add_classes(text, ch);

    const int aspire = get_aspire_class(ch);
    if (aspire >= 0 && ch.level < 250) {
        text.add(red_row);
        text.format_centered(71, "You are aspiring to become a %s.", class_info(aspire).name);
        text.add(end_wide);
    }
    text.add(red_row);
    static const NumberLine carrying(
        {"You are carrying &y", "&r/&y", "&r items and &y", "&r/&y", "&r weight."}, {{}, {}, {}, {}});
    text.center_numbers(71, carrying, {ch.carry_number, can_carry_n(ch), ch.carry_weight, can_carry_w(ch)});
    text.add(end_wide);
    add_fighting_rows(text, ch);
    add_needs(text, ch);
    if (ch.affected_by.has(AFF_DEAD)) text.add(dead_row);
    add_position(text, ch);
    add_bamfs(text, ch);
    add_footer(text, ch);
}

}  // namespace

void do_score(Char& ch, std::string_view) {
    // The sheet is written straight into the player's output, converted as
    // it goes, unless it is paged or would be dropped, where it is written
    // as a text of codes and sent.
    if (ch.desc && !pages_long_text(*ch.desc)) {
        std::string& output = ch.desc->output;
        // Remembers where the sheet starts, so that a sheet that cannot be finished is cut off
        // again without touching output already waiting.
        const std::size_t before = output.size();
        bool ansi = false;
        if (std::string* out = output_for(*ch.desc, ansi)) {
            DisplayText text(*out, ansi);
            write_sheet(text, ch);
            // When finish reports failure, the partial sheet is removed and the whole is drawn
            // once more as codes below.
            if (text.finish()) return;
            output.resize(before);
        }
    }
    // One buffer serves every sheet; nothing the sheet calls shows another.
    static TextBuffer codes;
    // The buffer outlives the call, so it has to be restarted before each sheet or the last one
    // would still be in it.
    codes.restart(4096);
    DisplayText text(codes);
    write_sheet(text, ch);
    send_to_char(codes.text(), ch);
}

void do_magic(Char& ch, std::string_view) {
    TextBuffer text(4096);
    text.add("&gMagic statistics.\n\r");
    text.add("Sphere     Skill         Mana\n\r");
    for (int sphere = 0; sphere < sphere_count; ++sphere) {
        // For a mobile the permanent skill comes from its race: a mana gain of 3 in a sphere shows
        // as 5. The current value follows in brackets.
        const int permanent =
            !ch.is_npc() && ch.pcdata ? ch.pcdata->magic[sphere] : race_info(ch.race).mana_gain[sphere] + 2;
        text.printf("%s%-7s %3d (%3d) %8d/%5d\n\r", sphere_colours[sphere], sphere_names[sphere], permanent,
                    get_magic(ch, sphere), ch.mana[sphere], ch.maxmana[sphere]);
    }
    text.printf("&gTotal   --- (---) %8d/%5d&n\n\r", total_mana(ch), total_maxmana(ch));
    send_to_char(text.text(), ch);
}

void do_affects(Char& ch, std::string_view) {
    // Details open at level 10 or through immortal trust, whereas the bits below go by the level
    // itself, so granted trust alone does not show them.
    const bool details = ch.level >= 10 || get_trust(ch) >= immortal_trust;
    const bool bits = ch.level >= immortal_trust;
    std::string text;
    for (const Affect& af : ch.affected) {
        // The type is tested against the table's range before it is used as an index; an affect
        // outside that range is listed without the enchantment test.
        if (af.type > 0 && af.type < MAX_SKILL && skill_table[af.type].flags.has(SKF_ENCHANT)) continue;
        // The heading is added with the first affect that passes the filter, so a character
        // carrying nothing but enchantments is told there are no affects.
        if (text.empty()) text = "&yYou are affected by:&n\n\r";
        text += affect_describe(af, details, bits);
    }
    send_to_char(
        text.empty() ? std::string_view("&gYou have no magical affects.&n\n\r") : std::string_view(text), ch);
}

void do_worth(Char& ch, std::string_view) {
    const bool player = !ch.is_npc() && ch.pcdata;
    // Both the player data and the quest record may be missing, and either way the points read 0.
    const int quest_points = player && ch.pcdata->quest ? ch.pcdata->quest->score : 0;
    ch_printf(ch, "Level: %2d(%d)  Practices: %3d  Quest points: %3d\tGold: %3d(%d).\n\r", ch.level,
              ch.sublevel, ch.practice, quest_points, ch.gold, player ? ch.pcdata->bank : 0);
}

void do_condition(Char& ch, std::string_view) {
    if (ch.is_npc() || !ch.pcdata) return send_to_char("You are fit as a fiddle.\n\r", ch);
    const PcData& pc = *ch.pcdata;
    const RaceInfo& race = race_info(ch.race);
    std::string text = "&g";

    // The max keeps a race with no room for food or drink from causing a division by zero.
    text += band_of(food_bands, pc.full * 10 / std::max(1, race.max_full));
    text += band_of(drink_bands, pc.thirst * 10 / std::max(1, race.max_thirst));
    // Drunkenness is compared as stored, without scaling; from 201 it reads "merry as a lord", the
    // same point at which the score sheet starts to say "You are drunk."
    text += band_of(drunk_bands, pc.drunk);
    if (ch.affected_by.has(AFF_BLEEDING)) text += "You are leaking &rblood&g quite badly.\n\r";

    // The parts the race has and the character lacks: with race bits 0111 and own bits 0101, the
    // part 0010 is missing. Parts the race never had are not listed.
    const auto missing = Flags<LimbFlag>::from_bits(race.body_parts.bits() & ~ch.parts.bits());
    if (!missing.empty())
        text += "&yYou are missing the following parts:\n\r&r\t" + flag_string(limbs_flags, missing) + "\n\r";
    // A part that is gone is taken out of the damaged ones, so it is not listed twice.
    const auto damaged = Flags<LimbFlag>::from_bits(ch.damaged.bits() & ~missing.bits());
    if (!damaged.empty())
        text += "&yThe following body parts have been damaged:\n\r&r\t" + flag_string(limbs_flags, damaged) +
                "\n\r";
    text += "&n";
    send_to_char(text, ch);
}

void do_report(Char& ch, std::string_view) {
    // Brought to the hundreds in which the score sheet shows experience; a remainder below 100 is
    // dropped.
    const int tnl = ch.tnl / 100;
    ch_printf(ch, "&mYou report: %d/%d hp %d/%d mana %d/%d mv %d tnl.&n\n\r", ch.hp, ch.maxhp, total_mana(ch),
              total_maxmana(ch), ch.move, ch.maxmove, tnl);
    // The numbers are filled in first, and "$n" is left in the text for act to replace with the
    // name each onlooker sees.
    act(format("&m$n reports: %d/%d hp %d/%d mana %d/%d mv %d tnl.&n", ch.hp, ch.maxhp, total_mana(ch),
               total_maxmana(ch), ch.move, ch.maxmove, tnl),
        ch, nullptr, nullptr, TO_ROOM);
}
