/*
 * Answers player commands about the game clock, weather, races, record lists, absent players and
 * random numbers, and moves gold between purse and bank. Each command takes the acting character
 * and the rest of the typed line, and returns early with a message when it cannot go on. Helpers
 * in the unnamed namespace turn numbers into words or build the longer texts. Game records are
 * changed in do_bank, which tests its limits before touching either balance, and in the purge
 * branch of do_highest. do_time keeps formatted lines between calls, and do_last turns to the
 * player file when the person is not in the game.
 */
#include "commands/info/information.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "base/arith.h"
#include "base/log.h"
#include "base/random.h"
#include "base/text.h"
#include "base/text_buffer.h"
#include "commands/info/look.h"
#include "commands/talk/say.h"
#include "commands/talk/wiznet.h"
#include "platform/files.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/records/area.h"
#include "world/records/char.h"
#include "world/records/descriptor.h"
#include "world/records/high.h"
#include "world/records/plane.h"
#include "world/records/room.h"
#include "world/records/sysinfo.h"
#include "world/records/world.h"
#include "world/rules/finders.h"
#include "world/rules/lookups.h"
#include "world/rules/planes.h"
#include "world/rules/stats.h"
#include "world/rules/trust.h"
#include "world/rules/visibility.h"
#include "world/storage/player_files.h"
#include "world/storage/reader.h"
#include "world/storage/record_schema.h"
#include "world/storage/schema.h"
#include "world/tables/classes.h"
#include "world/tables/directions.h"
#include "world/tables/flag_lookup.h"
#include "world/tables/races.h"
#include "world/tables/skills.h"
#include "world/upcalls.h"

namespace {

// Purse and bank are both written back as int, so this is the most either may hold. The wider type
// lets do_bank compare its sums in 64 bits.
constexpr long long gold_limit = INT_MAX;

// A line that everyone who asks within the same hour of a plane or second of
// the clock is shown alike: kept as last written, written again only when
// what it is made from has moved on.
template <typename Key>
class KeptLine {
  public:
    // The writer is handed an emptied string and appends the line to it. The returned view points
    // into this object, so it holds only until a call with another key rewrites the text.
    template <typename Write>
    std::string_view get(const Key& key, Write write) {
        // The flag covers the first call: a fresh key_ is value-initialised, and a real key equal
        // to that, such as a time of 0, would otherwise match and return an empty line.
        if (!made_ || key != key_) {
            text_.clear();
            write(text_);
            key_ = key;
            made_ = true;
        }
        return text_;
    }

  private:
    Key key_{};
    bool made_ = false;
    std::string text_;
};

// The first test catches 11, 12 and 13, which the last digit alone would turn into 11st, 12nd and
// 13rd. Day 3 gets past it and gives rd, 20 falls to the default th, and 21 gives st.
const char* day_suffix(int day) {
    if (day >= 5 && day <= 19) return "th";
    switch (day % 10) {
        case 1: return "st";
        case 2: return "nd";
        case 3: return "rd";
        default: return "th";
    }
}

// A single one of the three flags rules the room out, and so does the underwater sector by itself.
bool is_outdoors(const Room& room) {
    return !room.flags.has(ROOM_INDOORS) && !room.flags.has(ROOM_UNDERGROUND) &&
           !room.flags.has(ROOM_FLOODED) && room.sector != SECT_UNDERWATER;
}

// Each limit belongs to the warmer word: -20 is cool, 0 is warm and 20 is boiling.
const char* warmth_word(int temperature) {
    if (temperature < -20) return "icey";
    if (temperature < 0) return "cool";
    if (temperature < 20) return "warm";
    return "boiling";
}

// Here each limit belongs to the weaker word, so 20 is still a breeze and 21 is a wind.
const char* wind_word(int speed) {
    if (speed <= 20) return "breeze";
    if (speed <= 50) return "wind";
    if (speed <= 80) return "gust";
    return "torrent";
}

// Gives the first match in the room's list, or null when there is none or the character is in no
// room. Characters marked deleted can still be in the list, so they are passed over.
Char* banker_in(const Char& ch) {
    if (!ch.in_room) return nullptr;
    for (Char& v : ch.in_room->people)
        if (!v.deleted && v.is_npc() && v.act.has(ACT_BANKER)) return &v;
    return nullptr;
}

// The banker's answer goes to this very customer, whatever others share his name.
template <typename... Args>
void banker_tells(Char& banker, Char& customer, FormatString<std::string, std::type_identity_t<Args>...> fmt,
                  const Args&... args) {
    // do_tell gets one string whose first word names the listener, so each fmt must open with %s
    // for that slot. For customer id 42 with 10 coins banked the string is "#42 You currently have
    // 10 coins in the bank."
    do_tell(banker, format<std::string, Args...>(fmt, format("#%d", customer.id), args...));
}

// Stat modifiers are shown on a base of 15, so a modifier of -2 prints as 13. The marker counts
// only when show_marker is set; an empty one then adds no more than a colour code.
std::string race_stat_line(int race, std::string_view marker, bool show_marker) {
    const RaceInfo& r = race_table[race];
    const std::string stats = format(
        "STR(&c%2d&b) INT(&c%2d&b) WIS(&c%2d&b) DEX(&c%2d&b) CON(&c%2d&b) RESIL(&c%4d&b) &rTNL(&y%4d&r)&n\n\r",
        r.stat_mod.strength + 15, r.stat_mod.intelligence + 15, r.stat_mod.wisdom + 15,
        r.stat_mod.dexterity + 15, r.stat_mod.constitution + 15, r.resilience, race_exp_base(race));
    if (show_marker) return format("&R%s&g%-16s &b%s", marker, r.name, stats);
    return format("&g%-16s &b%s", r.name, stats);
}

// The tests run from high to low and the first limit reached decides: 11 is INCREDIBLE, 10 is
// extremely good, 0 is average, -4 is bad and -11 falls through to the last line.
const char* resistance_word(int resistance) {
    if (resistance > 10) return "an INCREDIBLE";
    if (resistance >= 8) return "an extremely good";
    if (resistance >= 6) return "a very good";
    if (resistance >= 4) return "a good";
    if (resistance >= 2) return "a fair";
    if (resistance >= -1) return "an average";
    if (resistance >= -3) return "a poor";
    if (resistance >= -5) return "a bad";
    if (resistance >= -10) return "a rotten";
    return "an absolutely TERRIBLE";
}

std::string language_words(int languages) {
    std::string out;
    for (const FlagEntry& row : language_table) {
        // Rows without a positive value are skipped; another row is listed as soon as it shares
        // one bit with the mask.
        if (row.value <= 0 || !(languages & row.value)) continue;
        if (!out.empty()) out += ' ';
        out += row.name;
    }
    return out;
}

// The race is used as an index unchecked, so the caller must pass a valid one; do_raceinfo turns
// away negative results of race_lookup first.
void race_details(Char& ch, int race, TextBuffer& out) {
    const RaceInfo& r = race_table[race];
    out.printf("&gStatistics for the %s race:\n\r", r.name);
    out.add(race_stat_line(race, "", false));
    std::string_view skills = r.racial_skills;
    // A lone 0 in the field means no skills, just as an empty field does.
    if (!skills.empty() && skills != "0") {
        out.printf("&gA %s gets the following skills:\n\r", r.name);
        // Each pass takes one word off the front and keeps the rest; the empty word at the end of
        // the list stops the loop.
        for (;;) {
            auto [word, rest] = one_argument(skills);
            skills = rest;
            if (word.empty()) break;
            out.printf("    &g'&y%s&g'&n\n\r", capitalize(word));
        }
    }
    if (r.race_flags.bits() != 0) {
        out.printf("&gA %s gets the following intrinsic affects and abilities:\n\r    '&y", r.name);
        std::string words = flag_string(raceperm_flags, r.race_flags);
        std::string joined;
        // The flag names arrive as one string parted by blanks. The split must come before
        // underscores are turned into blanks, or a name like a_b would fall apart into two
        // entries.
        for (std::string_view rest = words; !rest.empty();) {
            const std::size_t blank = rest.find(' ');
            std::string word(rest.substr(0, blank));
            rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
            for (char& c : word)
                if (c == '_') c = ' ';
            // The quote before the first name is printed above and the one after the last name
            // below, so the text added here closes one name and opens the next.
            if (!joined.empty()) joined += "&g'\n\r    '&y";
            joined += word;
        }
        out.add(joined);
        out.add("&g'&n\n\r");
    }
    // body_temp is an offset from 37, so 0 prints 37 and -5 prints 32.
    out.printf("&gThis race has a normal body temperature of %d degrees.\n\r", r.body_temp + 37);
    out.printf("This race has %s magic resistance.&n\n\r", resistance_word(r.magic_resistance));
    out.printf("&gThis race can speak the following languages:\n\r    &yCommon %s&n\n\r",
               language_words(r.languages));
    if (get_trust(ch) < immortal_trust) return;
    // The field is a pointer that may be null as well as point to an empty string, so both are
    // tested.
    if (r.hated_races && *r.hated_races)
        out.printf("&gThis race hates the races:&n\n\r    &y%s&n", wrap_text(r.hated_races, 74, 4));
    out.printf("&gRacial size: &y%3d&g  Natural Alignment: &y%d&n\n\r", r.size, r.alignment);
    out.printf("&gPercentage gain: Hp &y%2d&g Move &y%d&n\n\r&g  Mana:", r.hp_gain, r.move_gain);
    for (int sphere = 0; sphere < sphere_count; ++sphere)
        out.printf(" %s%s: %d", sphere_colours[sphere], sphere_names[sphere], r.mana_gain[sphere]);
    out.printf(".&n\n\r&gMax Full:   &y%4d&g  Max Thirst: &y%d&n\n\r", r.max_full, r.max_thirst);
}

void purge_highest(Char& ch, std::string_view argument, std::string_view which) {
    for (High& high : highest_list) {
        // str_prefix returns false on a match, so this skips the lists whose type does not begin
        // with the given word. The loop does not stop at a match: one short word can clear several
        // lists.
        if (which != "all" && str_prefix(which, high.type)) continue;
        for (HighEnt*& entry : high.highent) {
            if (entry) free_high_entry(entry);
            // The slot is emptied once its entry is freed, because show_highest reads entries
            // until it meets a null and would otherwise follow a dangling pointer.
            entry = nullptr;
        }
    }
    log_string("[%s] highest list %s", ch.name, argument);
    wiznet_printf(&ch, CHAN_MISC, get_trust(ch), "%s purging highest list %s.", ch.name, argument);
    send_to_char("Usage: high purge [all|list].\n\r", ch);
    send_to_char("Purging high lists.\n\r", ch);
}

void show_highest(Char& ch, const High& high) {
    TextBuffer out(8192);
    const std::string title = format("/(&rHighest %s&w)\\", high.type);
    std::string line = "  &w<";
    // The width is counted in characters, colour codes included, from the 5 already in the line.
    // For TopTen the title is 22 long and middle is 17, so 12 underscores come first, the count
    // stands at 39 after the title, and the last loop adds 12 more.
    int count = 5;
    const int middle = 28 - static_cast<int>(title.size()) / 2;
    for (; count < middle; ++count) line += '_';
    line += title;
    count += static_cast<int>(title.size());
    for (; count <= 50; ++count) line += '_';
    line += ">&n\n\r";
    out.add(line);
    out.add("   &wY &bName              Class Race Lvl (sub) &wY&n\n\r");
    out.add("   &w|---==================================---|&n\n\r");
    for (const HighEnt* entry : high.highent) {
        // An empty slot ends the table, whereas an entry without a positive level is skipped and
        // later ones still show.
        if (!entry) break;
        if (entry->level <= 0) continue;
        // The last column is six wide whatever the sublevel: 7 gives " (  7)" and 0 gives six
        // blanks, which keeps the right border in line.
        out.printf("   &w| &g%-19.19s %s %s&g %4d%-6.6s &w|&n\n\r", entry->name,
                   class_info(entry->class_index).who_name, race_info(entry->race).who_name, entry->level,
                   entry->sublevel ? format(" (%3d)", entry->sublevel) : std::string());
    }
    out.add(" &w_.O.______________________________________.O._&n\n\r");
    send_to_char(out.text(), ch);
}

// What the histories say of a player who is not in the game: his file read
// into a scratch record that touches neither the world nor any connection.
struct PlayerRecord {
    int level = 0;
    int sublevel = 0;
    int race = 0;
    int class_index = 0;
    int trust = 0;
    // Logon time for a player found in the game, the date from the file header for one read from
    // storage.
    std::time_t date = 0;
};

// Gives nothing when the name yields no path or the file cannot be read. The text read here serves
// for the header date alone; the character comes from a separate load_char_obj call.
std::optional<PlayerRecord> read_player_record(std::string_view name) {
    const std::string path = player_file_path(name);
    if (path.empty()) return std::nullopt;
    bool missing = true;
    auto text = platform::read_file(path, &missing);
    if (!text) return std::nullopt;
    PlayerRecord record;
    {
        Reader header(path, *text);
        // The item itself is not wanted: the call is made for what it does to the reader, whose
        // date is taken afterwards.
        const TypeRow* type = nullptr;
        (void)next_item(header, stored_types(), type);
        record.date = header.date;
    }
    Descriptor scratch;
    load_char_obj(scratch, name);
    if (Char* ch = scratch.character) {
        record.level = ch->level;
        record.sublevel = ch->sublevel;
        record.race = ch->race;
        record.class_index = ch->class_index;
        record.trust = get_trust(*ch);
        // The scratch descriptor is a local that ends with this function, so the character's link
        // to it is cut before the character is released.
        ch->desc = nullptr;
        release_read_char(ch);
    }
    return record;
}

}  // namespace

void do_time(Char& ch, std::string_view) {
    ViewText view(ch);
    if (const Plane* plane = room_plane(ch.in_room)) {
        // One kept line serves callers on all planes. Planes at different hours make it rewrite
        // rather than show a wrong line, because the values it prints all come from the key.
        static KeptLine<std::array<int, 3>> calendar;
        // The stored day counts from zero, so 0 is shown as the 1st. The weekday follows from the
        // shown day: the 8th takes entry 1 of day_names, like the 1st.
        const int d = plane->day + 1;
        const int h = plane->hour;
        // The clamp keeps the index inside month_names whatever number the plane holds.
        const int month = std::clamp(plane->month, 0, months_per_year - 1);
        view.add(calendar.get({d, h, month}, [&](std::string& out) {
            // Hours 0 and 12 both print as 12, the first with am and the second with pm; 15 prints
            // as 3 pm.
            format_to(out, "&gIt is %d o'clock %s, Day of %s, %d%s the Month of %s.&n\n\r",
                      h % 12 == 0 ? 12 : h % 12, h < 12 ? "am" : "pm", day_names[d % 7], d, day_suffix(d),
                      month_names[month]);
        }));
        if (plane->sky == 0 && (h < 7 || h > 17)) {
            // The moon runs in a cycle of 34 days, and m is the distance from its middle. Stored
            // day 4 gives 34 % 34 - 17, so m is 17 and the moon full; day 21 gives 51 % 34 - 17,
            // so m is 0 and the moon new. Days 1 to 7 reach 14 or more.
            const int m = std::abs((plane->day + 30) % 34 - 17);
            view.add(m >= 14  ? "&gThere is a full moon shining above.&n\n\r"
                     : m >= 5 ? "&gA half moon lends a pale glow to the night sky.&n\n\r"
                              : "&gYou can make out the thin sliver of the new moon above.&n\n\r");
        }
    }
    static KeptLine<std::time_t> started, now;
    view.add(started.get(boot_time, [](std::string& out) {
        format_to(out, "&mVerdaneMud&g started up %s\n\r", time_string(boot_time));
    }));
    view.add(now.get(current_time, [](std::string& out) {
        format_to(out, "The system time is %s&n\n\r", time_string(current_time));
    }));
    if (sysinfo.reboot_time > 0) {
        // The key pairs the time with the kind of stop, so changing a planned shutdown to a reboot
        // at the same moment still rewrites the line.
        static KeptLine<std::pair<std::time_t, bool>> stop;
        const bool reboot = sysinfo.flags.has(SYS_REBOOT);
        view.add(stop.get({sysinfo.reboot_time, reboot}, [reboot](std::string& out) {
            format_to(out, "&r%s will be at %s&n\n\r", reboot ? "Reboot" : "Shutdown",
                      time_string(sysinfo.reboot_time));
        }));
    }
}

void do_weather(Char& ch, std::string_view) {
    if (!ch.in_room) return;
    const Plane* plane = room_plane(ch.in_room);
    if (plane && is_outdoors(*ch.in_room)) {
        ch_printf(ch, "The sky is %s ", sky_name(*plane));
        ch_printf(ch, "and a %s %sward %s blows.\n\r", warmth_word(plane->temperature),
                  dir_name[std::abs(plane->wind_dir % 3)], wind_word(plane->wind_speed));
    }
    // The sum is made in 64 bits and then cut to the int range, so an extreme temperature cannot
    // overflow. A room at -19 shows 1 and takes the singular.
    const int t = saturate(room_temperature(*ch.in_room) + 20LL);
    ch_printf(ch, "&gThe room seems to be about &r%d&g degree%s.&n\n\r", t, t == 1 ? "" : "s");
}

// Credits and wizlist are fixed help topics; what the player types after the command is ignored.
void do_credits(Char& ch, std::string_view) { do_help(ch, "Zarn"); }
void do_wizlist(Char& ch, std::string_view) { do_help(ch, "wizlist"); }

// One signed amount drives the whole command: above zero it moves from purse to bank, below zero
// from bank to purse. A missing or unreadable amount gets the balance instead.
void do_bank(Char& ch, std::string_view argument) {
    if (ch.is_npc() || !ch.pcdata) return;
    Char* banker = banker_in(ch);
    if (!banker) return send_to_char("Sorry you cant do that here.\n\r", ch);
    // The string must stay alive in its own variable, since word is only a view into it.
    const std::string typed_word = one_argument(argument).first;
    const std::string_view word = typed_word;
    long long amount = 0;
    const bool deposit_all = word == "+all";
    const bool withdraw_all = word == "-all";
    const bool all = deposit_all || withdraw_all;
    if (deposit_all) {
        amount = ch.gold;
    } else if (withdraw_all) {
        amount = -static_cast<long long>(ch.pcdata->bank);
    } else {
        const std::optional<long long> typed =
            word.empty() || !is_number_suffixed(word) ? std::nullopt : parse_big_amount(word);
        if (!typed)
            return banker_tells(*banker, ch, "%s You currently have %d coins in the bank.", ch.pcdata->bank);
        amount = *typed;
    }
    if (amount == 0) {
        if (all) send_to_char("Try using numbers only please.\n\r", ch);
        return send_to_char("You can't withdraw that amount.\n\r", ch);
    }
    // This can stop only deposits and the next test only withdrawals, as long as neither balance
    // is negative. Together they bound the amount before it enters the sums below.
    if (amount > ch.gold) return send_to_char("You don't have enough money for that.\n\r", ch);
    if (-amount > ch.pcdata->bank) return send_to_char("You can't withdraw that amount.\n\r", ch);
    // Both new balances must fit an int, or the casts below would lose gold. With 2147483000 in
    // the purse, withdrawing 1000 would make 2147484000, above 2147483647, and is refused.
    if (ch.pcdata->bank + amount > gold_limit || ch.gold - amount > gold_limit)
        return send_to_char("That is more gold than can be held.\n\r", ch);
    ch.gold = static_cast<int>(ch.gold - amount);
    ch.pcdata->bank = static_cast<int>(ch.pcdata->bank + amount);
    const int moved = static_cast<int>(amount > 0 ? amount : -amount);
    if (amount > 0) {
        banker_tells(*banker, ch, "%s You have deposited %d coins into your account.", moved);
        banker_tells(*banker, ch, "%s Your new balance is a total of %d coins.", ch.pcdata->bank);
    } else {
        banker_tells(*banker, ch, "%s You have withdrawn %d coins from your account.", moved);
        banker_tells(*banker, ch, "%s That leaves you with a total of %d coins.", ch.pcdata->bank);
    }
    banker_tells(*banker, ch, "%s Thank you %s, for using our facility.", std::string(ch.name));
}

void do_raceinfo(Char& ch, std::string_view argument) {
    TextBuffer out(8192);
    auto [word, rest] = one_argument(argument);
    const bool immortal = get_trust(ch) >= immortal_trust;
    if (word.empty() || word == "list") {
        // Only immortals may add "all", which brings in the NPC-only races.
        const bool every = immortal && one_argument(rest).first == "all";
        out.add("The races currently available for Verdane are:\n\r");
        for (int race = 0; race < race_count; ++race) {
            const bool npc_only = race_table[race].race_flags.has(RACE_NPC_ONLY);
            if (npc_only && !every) continue;
            // In the full list NPC-only races carry a star and the others a blank, so the names
            // stay in one column.
            out.add(race_stat_line(race, every ? (npc_only ? "*" : " ") : "", true));
        }
    } else if (word == "short" && ch.pcdata && ch.pcdata->security != 0) {
        // This form needs a nonzero security and shows NPC-only races too. The star has the
        // opposite sense to the list above: it marks the races that are not NPC-only.
        int shown = 0;
        for (int race = 0; race < race_count; ++race) {
            const bool npc_only = race_table[race].race_flags.has(RACE_NPC_ONLY);
            out.printf("&R%s&g%-17s ", npc_only ? " " : "*", race_table[race].name);
            if (++shown % 4 == 0) out.add("&n\n\r");
        }
        // Ends a last row of fewer than four names; ten races make two full rows and one of two.
        if (shown % 4) out.add("&n\n\r");
    } else {
        const int race = race_lookup(word);
        if (race < 0) return send_to_char("That race doesn't exist.\n\r", ch);
        if (race_table[race].race_flags.has(RACE_NPC_ONLY) && !immortal)
            return send_to_char("You don't have permission.\n\r", ch);
        race_details(ch, race, out);
    }
    send_to_char(out.text(), ch);
}

void do_highest(Char& ch, std::string_view argument) {
    const std::string text = trim_blanks(argument);
    if (!text.empty() && text.size() < 3)
        return send_to_char("That was too short, try a longer word.\n\r", ch);
    // str_prefix is false on a match, so this branch needs text starting with "purge " and trust
    // of 800. The 6 skips that word and its blank: "purge all" passes on "all".
    if (get_trust(ch) >= 800 && !str_prefix("purge ", text))
        return purge_highest(ch, text, trim_blanks(std::string_view(text).substr(6)));
    for (const High& high : highest_list) {
        // An empty argument, or the start of "topten", picks the TopTen list; otherwise the first
        // list in table order whose type starts with the text is shown.
        const bool top = (text.empty() || !str_prefix(text, "topten")) && !str_cmp(high.type, "TopTen");
        if (top || !str_prefix(text, high.type)) return show_highest(ch, high);
    }
    send_to_char("Sorry, there is no highest list for that.\n\r", ch);
}

void do_last(Char& ch, std::string_view argument) {
    const std::string name = capitalize(one_argument(argument).first);
    if (name.empty()) return send_to_char("Which person did you wish to know about?\n\r", ch);
    if (get_char_world(ch, name)) return send_to_char("Use the command: whois.\n\r", ch);
    // The name is checked before read_player_record makes a file path from it.
    if (!check_parse_name(name))
        return send_to_char("It is not possible that a character exists by that name.\n\r", ch);

    std::optional<PlayerRecord> record;
    // A player can be in the game although get_char_world did not find him for this character; his
    // live values are then used rather than those on file.
    for (Char& v : char_list) {
        if (v.deleted || v.is_npc() || str_cmp(v.name, name)) continue;
        record = PlayerRecord{v.level, v.sublevel, v.race, v.class_index, get_trust(v), v.logon};
        break;
    }
    if (!record) record = read_player_record(name);
    if (!record) return ch_printf(ch, "The histories of this world contain no reference to %s.\n\r", name);
    // Trust below 500 hides nothing. From there on the asker needs at least as much: a record of
    // trust 600 is withheld from 599 and shown to 600.
    if (record->trust >= 500 && record->trust > get_trust(ch))
        return send_to_char("The answer is withheld from you by a powerful force.\n\r", ch);
    std::string text = format("%s is a level %d", name, record->level);
    if (record->sublevel > 0) text += format(" (%d)", record->sublevel);
    text += format(" %s %s.\n\r", race_info(record->race).name, class_info(record->class_index).name);
    text += format("They were last seen on Verdane on %s\n\r", time_string(record->date));
    send_to_char(text, ch);
}

void do_random(Char& ch, std::string_view argument) {
    auto [first, rest] = one_argument(argument);
    const std::string second = trim_blanks(rest);
    int low = 0;
    int high = 100;
    if (!first.empty()) {
        if (!is_number(first)) return send_to_char("Usage: random [low] [high]\n\r", ch);
        high = atoi_sat(first);
        if (!second.empty()) {
            if (!is_number(second)) return send_to_char("Usage: random [low] [high]\n\r", ch);
            // The first number was taken as the upper end; a second one makes it the lower end.
            // "random 6" draws from 0 to 6, "random 5 10" from 5 to 10.
            low = high;
            high = atoi_sat(second);
        }
    }
    if (high < low) return send_to_char("Usage: random [low] [high]\n\r", ch);
    // The distance between two ints can exceed an int, hence the wide draw; the result lies
    // between low and high, so the cast back loses nothing.
    const int r = static_cast<int>(number_range_wide(low, high));
    ch_printf(ch, "You use your random number generator to get %d out of %d to %d.\n\r", r, low, high);
    act(format("$n uses $s random number generator to get %d out of %d to %d.", r, low, high), ch, nullptr,
        nullptr, TO_VISIBLE);
}

void do_quote(Char& ch, std::string_view) {
    static constexpr const char* quotes[] = {
        "Quidquid latine dictum sit, altum viditur.\n\r    [Whatever is said in Latin sounds profound.]\n\r",
        "Vinum aperit quod sobrietas diu celavit.\n\r    [Wine opens what sobriety long kept hidden.]\n\r"
        "        -- Marcus Pellio, Letters from the Vineyard\n\r",
        "Our pig has learnt to climb the stair,\n\r    He sleeps now in the master's chair;\n\r"
        "He reads the paper, sips his tea,\n\r    And sends the bills along to me.\n\r"
        "        -- Tobiah Fenwick, Rhymes for the Farmyard\n\r",
    };
    // The bounds match the three entries above and must grow with the table. Neighbouring literals
    // join, so only the commas part one quote from the next.
    ch_printf(ch, "%s\n\r", quotes[number_range(0, 2)]);
}
