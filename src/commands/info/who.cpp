/*
 * Lists the players online, framed and in sections for who, or as bare lines for whois. Both
 * commands take their candidates from listed_players and format each one with who_line. do_who
 * reads its words into filters, then hands the same list of players to WhoList once for each
 * section, with a test that picks the members. WhoList keeps the running line number that chooses
 * the frame pieces, so the sections must be written in the order they are to appear, and send
 * comes last.
 */
#include "commands/info/who.h"

#include <array>
#include <string>
#include <vector>

#include "base/colour.h"
#include "base/text.h"
#include "base/text_buffer.h"
#include "commands/society/clans.h"
#include "world/output/send.h"
#include "world/records/char.h"
#include "world/records/clan.h"
#include "world/records/descriptor.h"
#include "world/records/religion.h"
#include "world/rules/stats.h"
#include "world/rules/trust.h"
#include "world/rules/visibility.h"
#include "world/tables/classes.h"
#include "world/tables/races.h"

namespace {

// The edge of the frame beside a line; the first two lines have their own.
void who_frame_piece(std::string& out, int kind) {
    // The kind is the running line number kept by WhoList; -1, which do_whois passes, adds
    // nothing.
    if (kind == 1)
        out += "&w )&K()&w( ";
    else if (kind == 2)
        out += "&w `][' ";
    else if (kind != -1)
        out += "&w  ||  ";
}

struct LevelTitle {
    int floor;
    const char* title;
};

// The first row that fits wins, so the floors must run from high to low: level 870 misses 1000 and
// 900 and gets "Architect". Below 300 the title is empty.
constexpr LevelTitle staff_titles[] = {
    {1000, "Overlord"}, {900, "Master"},     {850, "Architect"}, {800, "Deity"}, {700, "Acolyte"},
    {650, "Archangel"}, {500, "Apprentice"}, {400, "Builder"},   {300, "Angel"},
};

std::string staff_title(const Char& v) {
    if (v.pcdata && !v.pcdata->immname.empty()) return std::string(v.pcdata->immname);
    for (const LevelTitle& row : staff_titles)
        if (v.level >= row.floor) return row.title;
    return {};
}

char sex_letter(const Char& v) { return v.sex == 1 ? 'M' : v.sex == 2 ? 'F' : 'N'; }

template <typename Record>
std::string_view shown_name(const Record& record) {
    return record.display.empty() ? std::string_view(record.name) : std::string_view(record.display);
}

// The characters a who list may show, in connection order.
std::vector<Char*> listed_players(Char& viewer) {
    std::vector<Char*> found;
    for (Descriptor& d : descriptor_list) {
        if (d.in_state(CON_LOGIN_STEP)) continue;
        // Where a descriptor has an original, that character is listed instead of the one it is
        // playing now.
        Char* v = d.original ? d.original : d.character;
        if (!v || !can_see(viewer, *v)) continue;
        found.push_back(v);
    }
    return found;
}

void who_line(Char& ch, Char& v, std::string& out, int kind) {
    who_frame_piece(out, kind);
    const char* race = race_info(v.race).who_name;
    const char* cls = class_info(v.class_index).who_name;
    std::string line;
    const int aspire = get_aspire_class(v);
    // Three shapes of bracket: a title for staff, one level and class where aspire is negative,
    // and otherwise two pairs. Level 30 with sublevel 12 prints 30 beside the first class and 12
    // beside the aspired one.
    if (v.level >= immortal_trust)
        line = format("&g[&y%s&n&y %s&g]", colour_pad(staff_title(v), 12), race);
    else if (aspire < 0)
        line = format("&g[&y%3d %s %s&y %c&g]", v.level, cls, race, sex_letter(v));
    else
        line = format("&g[( &y%3d %s&g )( &y%3d %s&g )&y %s&y %c&g]", v.level, cls, v.sublevel,
                      class_info(aspire).who_name, race, sex_letter(v));

    std::string rank;
    // is_clan_member stands first because the code after it reads pcdata and clan with no null
    // check of its own. Ranks up to 2 print no name.
    if (is_clan_member(v) && v.pcdata->clanrank > 2)
        rank = format("%s ", clan_rank_name(v.pcdata->clanrank, v.pcdata->clan->type));
    const bool at_war = clan_at_war(v, ch);
    const bool bounty = v.pcdata && v.pcdata->bounty >= 1;
    line += format(" %s%s%s%s%s%s%s%s&g %s%s", v.act.has(PLR_WIZINVIS) ? "&C(WIZINVIS)" : "",
                   at_war ? "&R<ENEMY>" : "", bounty ? "&Y(BOUNTY)" : "",
                   v.act.has(PLR_OUTLAW) ? "&R(OUTLAW)" : "", v.act.has(PLR_BATTLE) ? "&r(BATTLE)" : "",
                   v.act.has(PLR_AFK) ? "<AFK>" : "", v.act.has(PLR_BUSY) ? "&w<BUSY>" : "",
                   v.act.has(PLR_KEYLOCK) ? "&Y<KEYLOCK>" : "", rank, v.name);
    if (v.pcdata && v.pcdata->religion) line += format(" &b<%s&b>", shown_name(*v.pcdata->religion));
    if (v.pcdata && v.pcdata->clan) {
        const char colour = at_war ? 'R' : 'r';
        line += format(" &%c{%s&%c}", colour, shown_name(*v.pcdata->clan), colour);
    }
    // The padding lines up the right edge of the frame, so the line must be complete before this
    // call.
    out += colour_pad(line, 66);
    who_frame_piece(out, kind);
    out += "&n\n\r";
}

// The first three visible characters of a table's who name, for matching words.
bool who_word_matches(std::string_view word, const char* who_name) {
    // Colour codes go first, or they would take up the three places compared. Only three
    // characters of the word count, so "warrior" and "warlock" are both compared as "war". The
    // stripped text needs a name, because the view below points into it.
    const std::string plain = strip_colour(who_name);
    return !str_cmp(word.substr(0, 3), std::string_view(plain).substr(0, 3));
}

// Enough for the 1 to 5 that do_who passes; it isn't general, as 21 would give "th".
const char* order_suffix(int n) {
    switch (n) {
        case 1: return "st";
        case 2: return "nd";
        case 3: return "rd";
        default: return "th";
    }
}

constexpr std::string_view spacer =
    "&w  ||                                                                      ||&n\n\r";

// Writes one section of the list, its header before its first member.
class WhoList {
  public:
    explicit WhoList(Char& viewer) : viewer_(viewer) {}

    template <typename Pick>
    void section(std::string_view header, const std::vector<Char*>& players, Pick pick) {
        // Stays false when nobody is picked, and then the section leaves no header, no spacer and
        // no gap in the line numbers.
        bool any = false;
        for (Char* v : players) {
            if (!pick(*v)) continue;
            if (!any) {
                std::string line;
                // lines_ runs on across sections and counts headers and members but not spacers.
                // The first header written therefore gets frame piece 1 and the first member piece
                // 2, whichever section comes first.
                const int kind = ++lines_;
                who_frame_piece(line, kind);
                line += header;
                who_frame_piece(line, kind);
                line += "&n\n\r";
                buffer_.add(line);
                any = true;
            }
            std::string line;
            who_line(viewer_, *v, line, ++lines_);
            buffer_.add(line);
            ++found_;
        }
        if (any) buffer_.add(spacer);
    }

    void send() {
        buffer_.printf(
            "&w_/&K<>&w\\_________________________&b[&w%3d players found&b]"
            "&w________________________/&K<>&w\\_&n\n\r",
            found_);
        send_to_char(buffer_.text(), viewer_);
    }

    TextBuffer& buffer() { return buffer_; }

  private:
    Char& viewer_;
    TextBuffer buffer_{32704};
    int lines_ = 0;
    int found_ = 0;
};

}  // namespace

void do_who(Char& ch, std::string_view argument) {
    int low = 0;
    int high = 1000;
    int numbers = 0;
    bool imm = false;
    bool multi = false;
    bool lord = false;
    std::array<bool, class_count> classes{};
    std::array<bool, race_count> races{};
    bool class_filter = false;
    bool race_filter = false;

    for (;;) {
        auto [word, rest] = one_argument(argument);
        argument = rest;
        if (word.empty()) break;
        if (is_number(word)) {
            // A single number sets only the lower end: "10" means 10 to 1000, and "10 20" means 10
            // to 20. The ends aren't swapped, so "20 10" finds nobody.
            if (++numbers == 1)
                low = atoi_sat(word);
            else if (numbers == 2)
                high = atoi_sat(word);
            else
                return send_to_char("Only two level numbers allowed.\n\r", ch);
            continue;
        }
        if (word == "imm") {
            imm = true;
        } else if (word == "multi") {
            multi = true;
        } else if (word == "lord") {
            lord = true;
        } else if (word.size() < 3) {
            return send_to_char("Classes must be longer than that.\n\r", ch);
        } else {
            bool matched = false;
            // There is no break, so all classes that share the three letters are switched on.
            // Races are tried only if no class matched, which lets a class win over a race of the
            // same start.
            for (int c = 0; c < class_count; ++c)
                if (who_word_matches(word, class_table[c].who_name))
                    classes[c] = class_filter = matched = true;
            if (!matched)
                for (int r = 0; r < race_count; ++r)
                    if (who_word_matches(word, race_table[r].who_name))
                        races[r] = race_filter = matched = true;
            if (!matched) return send_to_char("Invalid who parameter.\n\r", ch);
        }
    }

    // Several classes widen the choice, and so do several races, but a class and a race together
    // must both fit. Each index is checked before it is used on its array, so one out of range
    // fails the filter.
    auto passes = [&](const Char& v) {
        if (v.level < low || v.level > high) return false;
        if (race_filter && (v.race < 0 || v.race >= race_count || !races[v.race])) return false;
        if (class_filter && (v.class_index < 0 || v.class_index >= class_count || !classes[v.class_index]))
            return false;
        return true;
    };
    const std::vector<Char*> players = listed_players(ch);
    WhoList list(ch);
    list.buffer().add(
        "&w______________________________________________________________________________&n\n\r");

    // The words "imm", "lord" and "multi" each leave only their own section, and two of them
    // together leave none. A class filter drops this section too.
    if (!lord && !multi && !class_filter)
        list.section("&w--------------------------&K>>>&cIMMORTALS&K<<<&w-------------------------", players,
                     [&](const Char& v) { return passes(v) && v.level > 250; });
    // One section for each count of adept classes, from five down to one. Level, first class and
    // aspired class keep the kinds of section apart, so nobody lands in two.
    if (!imm && !multi)
        for (int r = 5; r >= 1; --r)
            list.section(
                format("&w-----------------------&K>>>&r%d%s Order Lords&K<<<&w----------------------&n", r,
                       order_suffix(r)),
                players, [&](const Char& v) {
                    return passes(v) && v.level <= 250 && get_first_class(v) != -1 &&
                           get_aspire_class(v) < 0 && count_adept_classes(v) == r;
                });
    if (!imm && !lord)
        list.section("&w---------------------------&K>>>&mHEROES&K<<<&w---------------------------&n",
                     players,
                     [&](const Char& v) { return passes(v) && v.level <= 250 && get_aspire_class(v) >= 0; });
    if (!imm && !lord && !multi)
        list.section("&w---------------------------&K>>>&wMORTALS&K<<<&w--------------------------&n",
                     players, [&](const Char& v) {
                         return passes(v) && v.level <= 250 && get_first_class(v) == -1 &&
                                get_aspire_class(v) < 0;
                     });
    list.send();
}

void do_whois(Char& ch, std::string_view argument) {
    const std::string word = capitalize(one_argument(argument).first);
    if (word.empty()) return send_to_char("Usage:  whois <name>\n\r", ch);
    std::string out;
    // The start of a name is enough, and all who match are shown. A match adds text to out, so an
    // empty out afterwards means that there was none.
    for (Char* v : listed_players(ch))
        if (!str_prefix(word, v->name)) who_line(ch, *v, out, -1);
    if (out.empty()) return send_to_char("&gNo one matches the given criteria.&n\n\r", ch);
    send_to_char(out, ch);
}
