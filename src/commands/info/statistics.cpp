/*
 * Builds the text of several information commands, each in a TextBuffer that goes to the player in
 * one send at the end. do_areas turns its argument into an AreaFilter and prints the areas that
 * shows lets through. do_memory multiplies record counts by record sizes in memory_line, whose
 * running sum then feeds the line on permanent blocks. do_statistics prints sysinfo, with traffic
 * figures for high trust, and three more commands simply call it. do_mobdeath ranks the mobile
 * prototypes by kills.
 */
#include "commands/info/statistics.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/colour.h"
#include "base/format.h"
#include "base/log.h"
#include "base/shared_string.h"
#include "base/text.h"
#include "base/text_buffer.h"
#include "world/output/send.h"
#include "world/records/alloc.h"
#include "world/records/descriptor.h"
#include "world/records/sysinfo.h"
#include "world/records/world.h"
#include "world/rules/events.h"
#include "world/rules/trust.h"

namespace {

constexpr int max_area_level = 250;
constexpr int implementor_trust = 900;
constexpr int most_killed_places = 10;
// The old allocator's permanent block, in which the report still counts.
constexpr long perm_block = 131072;

constexpr std::string_view rule =
    "&B-------------------------------------------------------------------------------&n\n\r";

// With the defaults an area fails only when it is hidden, starts above level 250 or ends below
// level 0. An empty plane means that the plane isn't tested.
struct AreaFilter {
    int low = 0;
    int high = max_area_level;
    std::string plane;
    bool hidden = false;
};

AreaFilter read_area_filter(const Char& ch, std::string_view argument) {
    AreaFilter filter;
    // For enough trust the word "all" lifts the hidden test and leaves the levels at their
    // defaults. For others it falls through and is read as the start of a plane name.
    if (get_trust(ch) >= immortal_trust && !str_cmp(argument, "all")) {
        filter.hidden = true;
        return filter;
    }
    Args args(argument);
    std::string word = args.word();
    if (is_number(word)) {
        // One number sets both ends, so "20" asks for areas whose range includes level 20, while
        // "10 20" asks for those that overlap 10 to 20.
        filter.low = filter.high = atoi_sat(word);
        word = args.word();
        if (is_number(word)) {
            filter.high = atoi_sat(word);
            word = args.word();
        }
    }
    // The word after the numbers becomes the plane; a third number is dropped.
    if (!is_number(word)) filter.plane = word;
    return filter;
}

bool shows(const Area& area, const AreaFilter& filter) {
    if (area.flags.has(AREA_HIDDEN) && !filter.hidden) return false;
    // Two ranges overlap unless one ends before the other starts: with a filter of 10 to 20, an
    // area of 18 to 30 passes and one of 21 to 30 doesn't.
    if (area.high_level < filter.low || area.low_level > filter.high) return false;
    // An area without a plane fails as soon as a plane is asked for.
    return filter.plane.empty() || (area.plane && !str_prefix(filter.plane, area.plane->name));
}

// One kind of record in the memory report: how many there are, and the size of one.
struct MemoryRow {
    std::string_view label;
    std::size_t count;
    std::size_t size;
};

// Adds the exact byte total to the caller's sum, while the line rounds down to whole kilobytes: 10
// records of 100 bytes print as 0Kb but still add 1000.
void memory_line(TextBuffer& out, const MemoryRow& row, long& bytes) {
    const long total = static_cast<long>(row.count * row.size);
    bytes += total;
    out.printf("&g%-12s&c%5d &bx%5d =&c%5dKb&n\n\r", row.label, static_cast<long>(row.count),
               static_cast<long>(row.size), total / 1024);
}

// A byte count as a short figure and its unit letter.
struct Amount {
    double value;
    char unit;
};
Amount data_total(std::uint64_t bytes) {
    if (bytes > 2097152) return {static_cast<double>(bytes) / 1048576, 'M'};
    return {static_cast<double>(bytes) / 1024, 'K'};
}

void data_lines(TextBuffer& out) {
    // At least one second, so that a call in the very second of startup doesn't divide by zero.
    const long seconds = std::max<long>(current_time - boot_time, 1);
    auto line = [&](std::string_view heading, std::uint64_t bytes) {
        const Amount total = data_total(bytes);
        // Bytes become bits per second since startup: 1000000 bytes in 1000 seconds are 8000,
        // which is over 4096 and so prints as 7.81K.
        double rate = static_cast<double>(bytes) * 8 / static_cast<double>(seconds);
        const char* unit = "";
        if (rate > 4096) {
            rate /= 1024;
            unit = "K";
        }
        out.printf("%s%.2f%cb / %.2f%sbps\n\r", heading, total.value, total.unit, rate, unit);
    };
    line("Data transmitted [total/per minute]: ", bytes_sent);
    line("Data received [total/per minute]:    ", bytes_received);
}

}  // namespace

void do_areas(Char& ch, std::string_view argument) {
    const AreaFilter filter = read_area_filter(ch, argument);
    TextBuffer out;
    out.add(
        "&b{&c min&b-&c max &r[&y ave&r]&b} &mName                           &r[&yPlane     &r]&b {Religion}&n\n\r");
    out.add(rule);
    int count = 0;
    for (const Area& area : area_list) {
        if (!shows(area, filter)) continue;
        ++count;
        out.printf("&b{&c%4d&b-&c%4d &r[&y%4d&r]&b} &m%s &r[&y%-10s&r]", area.low_level, area.high_level,
                   area.ave_level, colour_pad(area.name, 30), area.plane ? area.plane->name.view() : "");
        if (area.order && area.order->religion)
            out.printf(" &b{%s&b}&n\n\r", area.order->religion->display);
        else
            out.add("&n\n\r");
    }
    out.add(rule);
    out.printf("&gA total of %d area(s) were found.&n\n\r", count);
    send_to_char(out.text(), ch);
}

void do_memory(Char& ch, std::string_view) {
    if (!authorized(get_original_char(ch), "memory")) return;
    const RecordCounts counts = record_counts();
    TextBuffer out(4096);
    long bytes = 0;
    out.add("&w----------- &gPermanent Memory &w-----------&n\n\r");
    // sizeof covers the record itself, not what it holds elsewhere through pointers, so these
    // totals are a lower bound.
    const MemoryRow rows[] = {
        {"Affects", counts.affects, sizeof(Affect)},
        {"Areas", counts.areas, sizeof(Area)},
        {"Clans", counts.clans, sizeof(Clan)},
        {"Events", static_cast<std::size_t>(top_event), sizeof(Event)},
        {"ExDesc", counts.extra_descrs, sizeof(ExDesc)},
        {"Exits", counts.exits, sizeof(Exit)},
        {"Helps", counts.helps, sizeof(Help)},
        {"Mobs", counts.mob_indexes, sizeof(Mobile)},
        {"MudProgs", counts.mprogs, sizeof(MudProg)},
        {"MudProgs(G)", counts.gprogs, sizeof(GProg)},
        {"Objects", counts.obj_indexes, sizeof(Object)},
        {"Poses", counts.poses, sizeof(Pose)},
        {"Resets", counts.resets, sizeof(Reset)},
        {"Religions", counts.religions, sizeof(Religion)},
        {"Rooms", counts.rooms, sizeof(Room)},
        {"Shops", counts.shops, sizeof(Shop)},
        {"Socials", counts.socials, sizeof(Social)},
    };
    for (const MemoryRow& row : rows) memory_line(out, row, bytes);

    // A connection's pending output is its text block.
    long blocks = 0, block_bytes = 0;
    for (const Descriptor& d : descriptor_list) {
        ++blocks;
        // Counts the space reserved, not the length of the waiting text. It stays out of bytes, so
        // the line on permanent blocks doesn't include it.
        block_bytes += static_cast<long>(d.output.capacity());
    }
    out.printf("&gText Blocks &c%5d &bx????? =&c%5dKb&n\n\r", blocks, block_bytes / 1024);
    // Rounds up to whole blocks: 131072 bytes need one block and 131073 need two.
    out.printf("&gPerms %7d blocks of %7d bytes.\n\r\n\r", (bytes + perm_block - 1) / perm_block, perm_block);

    const StringSpaceStats strings = string_space_stats();
    out.add("&w---------- &yShared String Heap &w----------&n\n\r");
    out.printf("&gShared Strings   %5d strings of %7d bytes (max %d).&n\n\r", strings.space_strings,
               strings.space_bytes, strings.total_bytes);
    if (strings.heap_strings > 0) {
        out.printf("Overflow Strings %5d strings of %7d bytes.\n\r", strings.heap_strings,
                   strings.heap_bytes);
        // Multiplying both sides avoids a division that would drop the fraction. The warning
        // starts at 99 percent, such as 990000 of 1000000 bytes, and only once some strings have
        // overflowed.
        if (strings.space_bytes * 100 >= strings.total_bytes * 99)
            out.add("&RShared String Heap is full, increase MAX_CHUNKS.&n\n\r");
    }
    send_to_char(out.text(), ch);
}

void do_statistics(Char& ch, std::string_view) {
    TextBuffer out(4096);
    out.add("&mVerdaneMUD&g Statistics:\n\r");
    out.printf("&m%s&g, Version %d.%d build %d (%s)\n\r", sysinfo.name, sysinfo.version, sysinfo.minor,
               sysinfo.build, sysinfo.date);
    out.printf("File version: %9d   Running on %s.\n\r", sysinfo.file, sysinfo.platform);
    out.printf("Since system startup at %s\n\r", time_string(boot_time));
    out.printf("Characters Online: %4d   Maximum since Startup: %4d\n\r", sysinfo.online, sysinfo.max_online);
    out.printf("Total Logins: %9d   New Characters: %11d\n\r", sysinfo.logins, sysinfo.new_chars);
    out.printf("Levels Gained: %8d   Character deaths: %9d\n\r", sysinfo.levels_gained, sysinfo.char_deaths);
    out.printf("Mobile Deaths: %8d&n\n\r", sysinfo.mob_deaths);
    if (get_trust(ch) >= implementor_trust) {
        out.add(rule);
        data_lines(out);
    }
    send_to_char(out.text(), ch);
}

void do_sysinfo(Char& ch, std::string_view argument) { do_statistics(ch, argument); }
void do_count(Char& ch, std::string_view argument) { do_statistics(ch, argument); }
void do_uptime(Char& ch, std::string_view argument) { do_statistics(ch, argument); }

void do_mobdeath(Char& ch, std::string_view) {
    // Prototypes in the order of the vnum hash; an equal count goes after those already placed.
    std::vector<const Mobile*> most;
    for (const Mobile* proto : mob_indexes_in_hash_order()) {
        auto at = std::find_if(most.begin(), most.end(),
                               [&](const Mobile* placed) { return placed->killed < proto->killed; });
        // With ten entries placed, a prototype that beats none of them gets position 10 and is
        // passed over; otherwise insert makes eleven and pop_back drops the last.
        if (at - most.begin() >= most_killed_places) continue;
        most.insert(at, proto);
        if (most.size() > most_killed_places) most.pop_back();
    }

    TextBuffer out;
    out.add("&gMost frequently killed mobiles since startup:\n\r");
    out.printf("Total number killed: %4d.&n\n\r", sysinfo.mob_deaths);
    // Zero stands for a place past the end, so the loop can ask for place + 5 without checking the
    // size. entry has no such check and is called only after a count above zero.
    auto killed_at = [&](std::size_t place) { return place < most.size() ? most[place]->killed : 0; };
    auto entry = [&](std::size_t place) { return colour_pad(capitalize(most[place]->short_descr), 30); };
    // Two columns: row 0 pairs places 0 and 5, row 4 places 4 and 9. The list is sorted, so the
    // first zero ends it; seven killed prototypes give two full rows and three half rows.
    for (std::size_t place = 0; place < 5 && killed_at(place) > 0; ++place) {
        out.printf("&y%s &b[&r%3d&b]", entry(place), killed_at(place));
        if (killed_at(place + 5) > 0)
            out.printf(" | &y%s &b[&r%3d&b]&n\n\r", entry(place + 5), killed_at(place + 5));
        else
            out.add("&n\n\r");
    }
    send_to_char(out.text(), ch);
}
