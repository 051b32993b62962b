/*
 * Carries out the area editor's commands on one area record in memory, the one held in the
 * descriptor's edit_record. do_aedit chooses or creates an area and hands it to open_editor; from
 * then on aedit passes each line to run_editor together with area_editor, whose command table,
 * flag-word handler and navigation function point back into this code. The command functions fetch
 * the record through open_area_of, check the input before they write to a field, and return true
 * when they changed the record. Reset and clear act on the live world instead and return false.
 */
#include "building/editors/area_editor.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "base/arith.h"
#include "base/format.h"
#include "base/log.h"
#include "base/text.h"
#include "building/editors/editor_frame.h"
#include "building/editors/field_rules.h"
#include "building/editors/prog_attach.h"
#include "commands/society/clans.h"
#include "commands/talk/wiznet.h"
#include "platform/files.h"
#include "world/output/send.h"
#include "world/output/string_editor.h"
#include "world/records/area.h"
#include "world/records/char.h"
#include "world/records/clan.h"
#include "world/records/descriptor.h"
#include "world/records/plane.h"
#include "world/records/religion.h"
#include "world/records/room.h"
#include "world/records/world.h"
#include "world/rules/carrying.h"
#include "world/rules/events.h"
#include "world/rules/instances.h"
#include "world/rules/lookups.h"
#include "world/rules/placement.h"
#include "world/rules/resets.h"
#include "world/rules/trust.h"
#include "world/storage/area_files.h"
#include "world/tables/flag_lookup.h"

namespace {

// One below INT_MAX, so the vnum that follows the highest one still fits in an int.
constexpr int highest_vnum = INT_MAX - 1;

// Can be null: aedit_show and next_area test for that. The command functions dereference the
// result at once, so they may run only while an area is open.
Area* open_area_of(Char& ch) { return edited<Area>(ch); }

// The builder's own security: a switched immortal's, not the body's.
int own_security(Char& ch) {
    const Char* own = get_original_char(ch);
    // A character without player data counts as security 0, which fails the checks on creating
    // areas and setting planes.
    return own && own->pcdata ? own->pcdata->security : 0;
}

// The fallback covers a vnum that has no room, such as the token room of -1 that an area has while
// no order holds it.
std::string room_name_or(int vnum, std::string_view none) {
    const Room* room = get_room_index(vnum);
    return std::string(room ? room->name.view() : none);
}

void show_area(Char& ch, const Area& area) {
    std::string out = format("&gDescription:\n\r&w%s", area.description);
    out += format("&b[&r%5d&b]&g Name: &b[&c%s&b]&n\n\r", area.vnum, area.name);
    out += format("&gPlane:        &b[&c%s&b]&n\n\r", area.plane ? area.plane->name.view() : "none");
    out += format("&gFile:         &b[&c%s&b]&N\n\r", area.file_name);
    out += format("&gVnums:        &b[&c%d&b-&c%d&b]&n\n\r", area.lvnum, area.uvnum);
    out += format("&gRecall:       &b[&c%5d&b] &y%s&n\n\r", area.recall, room_name_or(area.recall, "none"));
    out += format("&gLevels:       &b[&c%d&b-&c%d &b(&c%d&b)]&n\n\r", area.low_level, area.high_level,
                  area.ave_level);
    out += format("&gAve Temp:     &b[&c%5d&b]&g     Age:          &b[&c%d&b]&n\n\r", area.temp, area.age);
    out += format("&gPlayers:      &b[&c%5d&b]&g     Mobiles:      &b[&c%d&b]&n\n\r", area.players,
                  area.mobiles);
    out += format("&gSecurity:     &b[&c%5d&b]&g     Builders:     &b[&c%s&b]&n\n\r", area.security,
                  area.builders);
    out += format("&gEconomy:      &b[&y%8d gold&b]&n\n\r", area.economy);
    // The token room has a meaning only while an order holds the area, so both are shown together
    // or not at all.
    if (const Clan* order = area.order) {
        out += format("&gOrder:        &b[&c%s&b]&n %s&n\n\r", order->name, order->display);
        if (const Religion* religion = order->religion)
            out += format("&g  Religion:   &b[&c%s&b]&n %s&n\n\r", religion->name, religion->display);
        out += format("&g  Token Room: &b[&c%5d&b] &y%s&n\n\r", area.tokenroom,
                      room_name_or(area.tokenroom, "None"));
    }
    // No line end is added here because aedit_repop stores the message with its own colour reset
    // and line end.
    if (!area.repop.empty()) out += format("&gRepop:&n        %s", area.repop);
    out += format("&gFlags:        &b[&c%s&b]&n\n\r", flag_string(area_flags, area.flags));
    send_to_char(out, ch);
}

// With the players counted out, a reset by hand earns the holding order no karma.
void reset_now(Char& ch, Area& area) {
    // With three players inside, the field reads 3, then 0 while reset_area runs, then 3 again.
    // The saved count must go back, or the area would go on looking empty.
    const int players = area.players;
    area.players = 0;
    reset_area(area);
    area.players = players;
    send_to_char("Area reset.\n\r", ch);
}

bool aedit_reset(Char& ch, std::string_view) {
    reset_now(ch, *open_area_of(ch));
    return false;
}

// Mobiles leave for good; objects go too, but a player's corpse stays for
// its owner, and players are never touched.
void clear_room(Room& room) {
    // An extracted mobile or object can remain listed until a later purge, so anything already
    // marked deleted is passed over and not extracted a second time.
    for (Char& victim : room.people)
        if (victim.is_npc() && !victim.deleted) extract_char(victim, true);
    for (Obj& obj : room.contents)
        if (!obj.deleted && obj.item_type != ITEM_PC_CORPSE) extract_obj(obj);
}

bool aedit_clear(Char& ch, std::string_view) {
    Area& area = *open_area_of(ch);
    // A room must be in the area's own list and also inside its vnum range to be cleared.
    for (Room& room : area.rooms)
        if (room.vnum >= area.lvnum && room.vnum <= area.uvnum) clear_room(room);
    send_to_char("Area cleared.\n\r", ch);
    return false;
}

// Runs of consecutive vnums, printed as the lines fill up.
class VnumRuns {
  public:
    explicit VnumRuns(Char& ch) : ch_(ch) {}
    // A run is held back until something breaks it. Adding 3001, 3002, 3003 and 3005 prints
    // "3001-3003" when 3005 arrives, while 3005 itself waits for the next flush. The caller must
    // therefore add vnums in ascending order and flush once at the end.
    void add(int vnum) {
        // Widened before the addition, since last_ + 1 would overflow an int if last_ were
        // INT_MAX.
        if (count_ > 0 && static_cast<long long>(last_) + 1 == vnum) {
            last_ = vnum;
            return;
        }
        flush();
        first_ = last_ = vnum;
        count_ = 1;
    }
    // An empty range, with from above to, is ignored. A range that starts right after the pending
    // run extends it, so 10-12 followed by 13-15 prints as "10-15".
    void add_range(int from, int to) {
        if (from > to) return;
        if (count_ > 0 && static_cast<long long>(last_) + 1 == from) {
            last_ = to;
            return;
        }
        flush();
        first_ = from;
        last_ = to;
        count_ = 1;
    }
    void flush() {
        // With nothing pending this does nothing, so repeated flushes are harmless. A run that
        // starts at 0 or below is dropped without being printed, so a range of 0-0 lists no free
        // vnum.
        if (count_ == 0 || first_ <= 0) {
            count_ = 0;
            return;
        }
        print_vnum_range(first_, last_);
        count_ = 0;
    }

  private:
    // column_ at 0 means nothing has been printed yet, so the first run gets no comma. The 4
    // stands for the indent of four spaces, and colour codes are not counted. At column 70 the
    // nine characters of "3010-3015" make 79, which is over 73, so the run moves to a new line and
    // the column becomes 13.
    void print_vnum_range(int first, int last) {
        const std::string run = first == last ? format("%d", first) : format("%d-%d", first, last);
        const int length = static_cast<int>(run.size());
        if (column_ == 0) {
            send_to_char(run, ch_);
            column_ = length + 4;
        } else if (length + column_ > 73) {
            send_to_char(",&n\n\r    &y" + run, ch_);
            column_ = length + 4;
        } else {
            send_to_char(", " + run, ch_);
            column_ += length + 2;
        }
    }
    Char& ch_;
    int first_ = 0;
    int last_ = 0;
    // Used only as zero or not zero, to tell whether a run is pending. It is not the length of the
    // run: add_range sets it to 1 for a range of any size.
    int count_ = 0;
    // Kept across flushes, so separate runs share a line. Each list needs a new VnumRuns to start
    // again without a comma.
    int column_ = 0;
};

// The vnums in use by any area's records of one kind inside the range,
// ascending; each with whether the record belongs to `own`.
template <typename Record, typename Records>
std::vector<std::pair<int, bool>> vnums_in_range(const Area& own, Records Area::*list) {
    std::vector<std::pair<int, bool>> found;
    // Every area is searched, not just `own`, because another area's record may carry a vnum that
    // lies in this range, and such a vnum is not free.
    for (const Area& area : area_list)
        for (const Record& record : area.*list)
            if (record.vnum >= own.lvnum && record.vnum <= own.uvnum)
                found.emplace_back(record.vnum, &area == &own);
    // Records are collected area by area, so without the sort list_vnums could not find runs and
    // gaps in one pass. If a vnum occurs twice, the foreign one comes before our own.
    std::sort(found.begin(), found.end());
    return found;
}

// Prints either the free vnums of the range or those of the area's own records. With the range
// 100-110 and 102, 103 and 107 in use, the free ones come out as 100-101, 104-106 and 108-110.
// When used vnums are listed, one that belongs to another area is left out and ends the current
// run.
template <typename Record, typename Records>
void list_vnums(Char& ch, const Area& area, Records Area::*list, bool unused) {
    VnumRuns runs(ch);
    // The lowest vnum not yet accounted for. It is wider than int because it moves to one past
    // each vnum found.
    long long next_free = area.lvnum;
    for (const auto& [vnum, ours] : vnums_in_range<Record>(area, list)) {
        if (unused) {
            if (vnum > next_free) runs.add_range(static_cast<int>(next_free), vnum - 1);
            next_free = std::max(next_free, static_cast<long long>(vnum) + 1);
            runs.flush();  // a vnum in use ends a run of free ones
        } else if (ours) {
            runs.add(vnum);
        } else {
            runs.flush();
        }
    }
    // The loop reports only gaps that lie before a used vnum. The stretch after the last one, or
    // the whole range when nothing is in use, is added here.
    if (unused && next_free <= area.uvnum) runs.add_range(static_cast<int>(next_free), area.uvnum);
    runs.flush();
}

bool aedit_count(Char& ch, std::string_view argument) {
    const Area& area = *open_area_of(ch);
    // Only the first letter decides: "u" and "Unused" both ask for the free vnums, anything else
    // lists the used ones. The cast is needed because tolower must not be given a negative char.
    const bool unused =
        !argument.empty() && std::tolower(static_cast<unsigned char>(argument.front())) == 'u';
    ch_printf(ch, "&gVnums %sused so far in this area from &b[&c%d&b-&c%d&b]&n\n\r", unused ? "un" : "",
              area.lvnum, area.uvnum);
    send_to_char("&mRooms:\n\r    &y", ch);
    list_vnums<Room>(ch, area, &Area::rooms, unused);
    send_to_char("&n\n\r&mMobiles:\n\r    &y", ch);
    list_vnums<Mobile>(ch, area, &Area::mob_protos, unused);
    send_to_char("&n\n\r&mObjects:\n\r    &y", ch);
    list_vnums<Object>(ch, area, &Area::obj_protos, unused);
    send_to_char("&n\n\r", ch);
    return false;
}

// A new area at the end of the list becomes the open record.
bool aedit_create(Char& ch, std::string_view) {
    const Char* own = get_original_char(ch);
    if (!own || !own->pcdata || own->pcdata->security < 5) {
        send_to_char("You aren't authorised to create areas.\n\r", ch);
        return false;
    }
    if (area_list.size() >= static_cast<std::size_t>(INT_MAX)) {
        send_to_char("We're out of vnums for new areas.\n\r", ch);
        return false;
    }
    Area* area = new_area(area_folder);
    // Numbering follows the last area in the list, not the highest vnum found by a search: after
    // 41 comes 42, and an empty list starts at 0.
    area->vnum = area_list.empty() ? 0 : saturate(static_cast<long long>(area_list.back()->vnum) + 1);
    area->tokenroom = -1;  // held by no order yet
    area_list.push_back(*area);
    // From here on open_area_of returns the new area, which is how do_aedit gets hold of it after
    // a successful create.
    ch.desc->edit_record = area;
    wiznet_printf(&ch, CHAN_CREATE, get_trust(ch), "%s has just created a new area!", ch.name);
    area->flags.set(AREA_ADDED);
    send_to_char("Area Created.\n\r", ch);
    return true;
}

bool aedit_name(Char& ch, std::string_view argument) {
    return set_text(ch, open_area_of(ch)->name, argument, name_rule);
}

bool aedit_plane(Char& ch, std::string_view argument) {
    // Stricter than aedit_create: security 5 is enough to create an area, but setting a plane
    // takes 6 or more.
    if (own_security(ch) <= 5) {
        send_to_char("You have insufficient security.\n\r", ch);
        return false;
    }
    if (argument.empty()) {
        send_to_char("Syntax:  plane <$plane>\n\r", ch);
        return false;
    }
    Plane* plane = plane_lookup(argument);
    if (!plane) {
        send_to_char("AEdit: No such plane.\n\r", ch);
        return false;
    }
    open_area_of(ch)->plane = plane;
    send_to_char("Plane set.\n\r", ch);
    return true;
}

// A file name may belong to one area only, whatever its letter case: two
// areas in one file would both be read from it at the next boot.
bool file_name_taken(const Area& self, std::string_view file_name) {
    for (const Area& area : area_list)
        if (&area != &self && !str_cmp(area.file_name, file_name)) return true;
    // A file on disk counts as taken even if no loaded area uses it. The area's own current name
    // is exempt, so typing it again is not refused by this check.
    for (const std::string& entry : platform::list_directory(area_folder))
        if (!str_cmp(entry, file_name) && str_cmp(self.file_name, file_name)) return true;
    return false;
}

bool aedit_filename(Char& ch, std::string_view argument) {
    if (argument.empty()) {
        send_to_char("Syntax:  filename <$file>\n\r", ch);
        return false;
    }
    // The limit applies to the name as typed, before ".are" is added.
    if (argument.size() > 8) {
        send_to_char("No more than eight characters allowed.\n\r", ch);
        return false;
    }
    const std::string word = Args{argument}.word();
    // The size comparison catches whatever lies beyond the first word, such as a second word after
    // a space, which the letter check alone would not see.
    if (word.size() != argument.size() ||
        !std::all_of(word.begin(), word.end(), [](unsigned char c) { return std::isalnum(c); })) {
        send_to_char("Only letters and numbers are valid.\n\r", ch);
        return false;
    }
    Area& area = *open_area_of(ch);
    const std::string file_name = word + ".are";
    if (file_name_taken(area, file_name)) {
        send_to_char("Sorry, that file cannot exist.\n\r", ch);
        return false;
    }
    // open_area is given only the area, so the new name has to be in the record before the call.
    // The old one is kept to be put back if the file cannot be opened.
    const SharedString old_name = area.file_name;
    area.file_name = file_name;
    if (!open_area(area)) {
        area.file_name = old_name;
        send_to_char("Sorry, that file cannot exist.\n\r", ch);
        return false;
    }
    log_string("%s changing file name from %s to %s.", ch.name, old_name, area.file_name);
    // Nothing here removes the file under the old name; that is left to whoever reads this
    // message.
    wiznet_printf(&ch, CHAN_DEBUG, 900, "Please delete old file (%s).", old_name);
    send_to_char("Filename set.\n\r", ch);
    return true;
}

// Why a new range cannot be taken, or empty when it can.
std::string_view range_refusal(const Area& area, long long lower, long long upper) {
    // Every record of the area must stay inside, or the next save drops it.
    const auto outside = [&](const auto& list) {
        // Looks only at the first and last record, so each list must be in ascending vnum order.
        // With rooms from 3000 to 3050, a lower end of 3001 is refused. An empty list never stands
        // in the way.
        return !list.empty() && (list.front()->vnum < lower || list.back()->vnum > upper);
    };
    if (outside(area.rooms) || outside(area.mob_protos) || outside(area.obj_protos))
        return "AEdit:  Range must cover this area's rooms, mobiles and objects.\n\r";
    // Both ends are inclusive. For a wanted range of 200-299, an area at 250-349 overlaps, since
    // 250 <= 299 and 349 >= 200, while one at 300-399 does not.
    for (const Area& other : area_list)
        if (&other != &area && other.lvnum <= upper && other.uvnum >= lower)
            return "AEdit:  Range must include only this area.\n\r";
    return {};
}

// The order matters: set_range uses the value as an index into its syntax lines.
enum class RangeEnd { both, lower, upper };

// Sets one or both ends of the vnum range. All checks come before the first write, so a refused
// command leaves both ends as they were.
bool set_range(Char& ch, std::string_view argument, RangeEnd which) {
    static constexpr std::string_view syntax[] = {
        "Syntax:  vnum <#lower> <#upper>\n\r", "Syntax:  lvnum <#lower>\n\r", "Syntax:  uvnum <#upper>\n\r"};
    Area& area = *open_area_of(ch);
    Args args{argument};
    const std::string first = args.word();
    // When a single end is set, "0" fills the second place so that one number check serves all
    // three commands; the value itself is not used.
    const std::string second = which == RangeEnd::both ? args.word() : std::string("0");
    if (!is_number(first) || !is_number(second)) {
        send_to_char(syntax[static_cast<int>(which)], ch);
        return false;
    }
    // The end that was not typed keeps its present value, so the resulting range is always tested
    // as a whole. For an area at 3000-3099, "lvnum 3100" fails because the lower end would pass
    // 3099.
    long long lower = area.lvnum;
    long long upper = area.uvnum;
    if (which == RangeEnd::both) {
        lower = atoi_sat(first);
        upper = atoi_sat(second);
    } else if (which == RangeEnd::lower) {
        lower = atoi_sat(first);
    } else {
        upper = atoi_sat(first);
    }
    if (lower > upper) {
        send_to_char(which == RangeEnd::lower ? "AEdit:  Value must be less than the uvnum.\n\r"
                                              : "AEdit:  Upper must be larger then lower.\n\r",
                     ch);
        return false;
    }
    if (lower < 1 || upper > highest_vnum) {
        ch_printf(ch, "AEdit:  vnum must be between 0 and %d.\n\r", INT_MAX);
        return false;
    }
    if (const std::string_view refusal = range_refusal(area, lower, upper); !refusal.empty()) {
        send_to_char(refusal, ch);
        return false;
    }
    if (which != RangeEnd::upper) {
        const Area* holder = get_vnum_area(static_cast<int>(lower));
        if (holder && holder != &area) {
            send_to_char("AEdit:  Lower vnum already assigned.\n\r", ch);
            return false;
        }
    }
    if (which != RangeEnd::lower) {
        const Area* holder = get_vnum_area(static_cast<int>(upper));
        if (holder && holder != &area) {
            send_to_char("AEdit:  Upper vnum already assigned.\n\r", ch);
            return false;
        }
    }
    if (which != RangeEnd::upper) {
        area.lvnum = static_cast<int>(lower);
        send_to_char("Lower vnum set.\n\r", ch);
    }
    if (which != RangeEnd::lower) {
        area.uvnum = static_cast<int>(upper);
        send_to_char("Upper vnum set.\n\r", ch);
    }
    return true;
}

bool aedit_vnum(Char& ch, std::string_view argument) { return set_range(ch, argument, RangeEnd::both); }
bool aedit_lvnum(Char& ch, std::string_view argument) { return set_range(ch, argument, RangeEnd::lower); }
bool aedit_uvnum(Char& ch, std::string_view argument) { return set_range(ch, argument, RangeEnd::upper); }

bool aedit_security(Char& ch, std::string_view argument) {
    const std::string word = Args{argument}.word();
    if (!is_number(word)) {
        send_to_char("Syntax:  security <#level>\n\r", ch);
        return false;
    }
    const int value = atoi_sat(word);
    // A builder may go one step above his own security: at 5, the values 0 to 6 are accepted.
    const int highest = own_security(ch) + 1;
    if (value < 0 || value > highest) {
        ch_printf(ch, "Security is 0-%d.\n\r", highest);
        return false;
    }
    open_area_of(ch)->security = value;
    send_to_char("Security set.\n\r", ch);
    return true;
}

// The builders are whole words: a name never matches a part of another.
bool aedit_builders(Char& ch, std::string_view argument) {
    const std::string name = upper_first(Args{argument}.word());
    if (name.empty()) {
        send_to_char("Syntax:  builder <$name>   -toggles builder\n\r", ch);
        send_to_char("Syntax:  builder All       -allows everyone\n\r", ch);
        return false;
    }
    Area& area = *open_area_of(ch);
    std::vector<std::string> words;
    bool removed = false;
    for (Args list{area.builders}; !list.empty();) {
        std::string word = list.word_as_typed();
        // Only the first match is taken out; a second copy of the same name would stay in the
        // list.
        if (!removed && !str_cmp(word, name)) {
            removed = true;
            continue;
        }
        words.push_back(std::move(word));
    }
    if (!removed) {
        // "None" stands for an empty list. It gives way when a name is added and returns when the
        // last name goes: "None" plus All becomes "All", and All typed again brings back "None".
        std::erase_if(words, [](const std::string& word) { return !str_cmp(word, "None"); });
        words.push_back(name);
    }
    std::string list;
    for (const std::string& word : words) list += (list.empty() ? "" : " ") + word;
    if (list.empty()) list = "None";
    area.builders = removed ? list : capitalize_words(list);
    send_to_char(removed ? "Builder removed.\n\r" : "Builder added.\n\r", ch);
    return true;
}

bool aedit_describe(Char& ch, std::string_view argument) {
    return edit_long_text(ch, open_area_of(ch)->description, argument, "Syntax:  desc - string editor\n\r");
}

bool aedit_recall(Char& ch, std::string_view argument) {
    // The whole argument must be a number here, not just its first word, so extra words after the
    // vnum bring up the syntax line.
    if (!is_number(argument)) {
        send_to_char("Syntax:  recall <#rvnum>\n\r", ch);
        return false;
    }
    const int vnum = atoi_sat(argument);
    if (!get_room_index(vnum)) {
        send_to_char("AEdit:  Room vnum does not exist.\n\r", ch);
        return false;
    }
    open_area_of(ch)->recall = vnum;
    send_to_char("Recall set.\n\r", ch);
    return true;
}

bool aedit_age(Char& ch, std::string_view argument) {
    const std::string word = Args{argument}.word();
    if (!is_number(word) || atoi_sat(word) < 3) {
        send_to_char("Syntax:  age <#age>\n\r", ch);
        send_to_char("Note: age must be at least 3 minutes.\n\r", ch);
        return false;
    }
    open_area_of(ch)->age = atoi_sat(word);
    send_to_char("Age set.\n\r", ch);
    return true;
}

bool aedit_economy(Char& ch, std::string_view argument) {
    const std::string word = Args{argument}.word();
    if (!is_number(word)) {
        send_to_char("Syntax:  economy <#economy>\n\r", ch);
        return false;
    }
    open_area_of(ch)->economy = atoi_sat(word);
    send_to_char("Economy set.\n\r", ch);
    return true;
}

bool aedit_temp(Char& ch, std::string_view argument) {
    if (!is_number(argument)) {
        send_to_char("Syntax:  temp <#temperature>\n\r", ch);
        return false;
    }
    // Values outside the limits are pulled in, not refused: 400 is stored as 250.
    open_area_of(ch)->temp = std::clamp(atoi_sat(argument), -250, 250);
    send_to_char("Average area temperature set.\n\r", ch);
    return true;
}

bool aedit_repop(Char& ch, std::string_view argument) {
    Area& area = *open_area_of(ch);
    if (argument.empty()) {
        area.repop = "";
        send_to_char("AEdit:  Area repop message cleared.\n\r", ch);
        return true;
    }
    // The colour reset keeps colours in the message from running on into later text, and show_area
    // relies on the line end.
    area.repop = upper_first(argument) + "&n\n\r";
    send_to_char("AEdit:  Area Repop message set.\n\r", ch);
    return true;
}

// The order's token leaves the token room, and the area is nobody's.
void remove_order_token(Area& area) {
    // Finds the token through the area's present order and token room, so it must run before
    // either is replaced. Both fields are cleared even when there is no religion or room to
    // search.
    const Religion* religion = area.order ? area.order->religion : nullptr;
    Room* room = get_room_index(area.tokenroom);
    if (religion && room)
        for (Obj& obj : room->contents)
            if (!obj.deleted && obj.obj_index && obj.obj_index->vnum == religion->token) extract_obj(obj);
    area.order = nullptr;
    area.tokenroom = -1;
}

bool aedit_order(Char& ch, std::string_view argument) {
    if (get_trust(ch) < 900) {
        send_to_char("You aren't allowed to do this.\n\r", ch);
        return false;
    }
    Area& area = *open_area_of(ch);
    if (!str_cmp(argument, "none")) {
        remove_order_token(area);
        send_to_char("Ok.\n\r", ch);
        return true;
    }
    Args args{argument};
    const std::string room_word = args.word();
    if (!is_number(room_word)) {
        send_to_char("Syntax:  order <#tokenrm> <$order>\n\r", ch);
        send_to_char("Syntax:  order none\n\r", ch);
        return false;
    }
    Room* room = get_room_index(atoi_sat(room_word));
    if (!room) {
        send_to_char("AEdit:  Room vnum does not exist.\n\r", ch);
        return false;
    }
    Clan* order = clan_lookup(args.rest());
    if (!order || order->type != CLANTYPE_ORDER) {
        send_to_char("AEdit:  Religious order not found.\n\r", ch);
        return false;
    }
    Object* token = order->religion ? get_obj_index(order->religion->token) : nullptr;
    if (!token) {
        send_to_char("AEdit:  Their religion has no token.\n\r", ch);
        return false;
    }
    // Comes after all the checks, so a refused command leaves the present order and its token in
    // place. It must also precede the new token, or it could remove that one when the religion and
    // room are unchanged.
    remove_order_token(area);
    Obj& obj = create_object(token, 0);
    obj_to_room(obj, room);
    // Changes this one object only; the prototype keeps its own type and flags.
    obj.item_type = ITEM_NPC_CORPSE;
    obj.extra_flags.clear(EXTRA_GLOW);
    // Stripped after the object is created and placed, so decay and grab events attached by either
    // step are caught too.
    strip_events(obj.events, evt_obj_decay);
    strip_events(obj.events, evt_imp_grab);
    area.order = order;
    area.tokenroom = room->vnum;
    send_to_char("Religion set.\n\r", ch);
    return true;
}

// The row with the empty name and null function closes the table, so new commands go before it.
// aedit_show returns nothing, which is why it goes through show_row to fit the bool signature of
// the rows.
constexpr EditorRow area_commands[] = {
    {"age", aedit_age},
    {"builders", aedit_builders},
    {"clear", aedit_clear},
    {"count", aedit_count},
    {"create", aedit_create},
    {"describe", aedit_describe},
    {"economy", aedit_economy},
    {"filename", aedit_filename},
    {"gmplist", olc_gmplist},
    {"name", aedit_name},
    {"order", aedit_order},
    {"plane", aedit_plane},
    {"recall", aedit_recall},
    {"repop", aedit_repop},
    {"reset", aedit_reset},
    {"security", aedit_security},
    {"show", show_row<aedit_show>},
    {"temp", aedit_temp},
    {"vnum", aedit_vnum},
    {"lvnum", aedit_lvnum},
    {"uvnum", aedit_uvnum},
    {"?", olc_help},
    {"commands", show_commands},
    {"version", show_version},
    {"", nullptr},
};

bool area_flag_words(Char& ch, std::string_view line) {
    if (!names_flag_word(area_flags, line)) return false;
    const int value = flag_value(area_flags, line);
    if (value == NO_FLAG) return false;
    Area& area = *open_area_of(ch);
    // Toggles each named flag on its own: bits 0101 with 0011 typed become 0110.
    area.flags = Flags<AreaFlag>::from_bits(area.flags.bits() ^ static_cast<std::uint32_t>(value));
    // Set after the toggle, so it ends up on even if the typed words included this very flag.
    area.flags.set(AREA_CHANGED);
    send_to_char("Flag toggled.\n\r", ch);
    return true;
}

// The next or previous area by number.
Navigation next_area(Char& ch, int offset) {
    const Area* area = open_area_of(ch);
    if (!area) return Navigation::nowhere;
    // Steps by vnum, not by place in the list: from area 4, an offset of 1 finds area 5 or
    // nothing, even if there is an area 6. The sum is made in long long so that stepping past
    // either end of int gives nowhere and not an overflow.
    const long long number = static_cast<long long>(area->vnum) + offset;
    if (number < INT_MIN || number > INT_MAX) return Navigation::nowhere;
    Area* next = get_area_data(static_cast<int>(number));
    if (!next) return Navigation::nowhere;
    // Reached only once the target is known to exist; on the earlier returns the open area stays
    // as it was.
    ch.desc->edit_record = next;
    return Navigation::moved;
}

// The record being edited is itself the area whose security applies.
Area* guarded_area(Char& ch) { return open_area_of(ch); }

}  // namespace

const EditorKind area_editor = {
    .state = "AEdit",
    .commands = area_commands,
    .show = aedit_show,
    .area = guarded_area,
    .refusal = "AEdit:  Insufficient security to modify area.\n\r",
    .navigate = next_area,
    .nowhere = "There is no area there.\n\r",
    .navigate_by_area = true,
    .unsecured_interpret = true,
    .flag_words = area_flag_words,
};

// Shows nothing when no area is open.
void aedit_show(Char& ch, std::string_view) {
    if (const Area* area = open_area_of(ch)) show_area(ch, *area);
}

void aedit(Descriptor& d, std::string_view line) { run_editor(d, line, area_editor); }

void do_aedit(Char& ch, std::string_view argument) {
    if (!ch.desc || !authorized(get_original_char(ch), "aedit")) return;
    Args args{argument};
    const std::string word = args.word();
    // The default is the area the character stands in. It is also what opens when the word is
    // neither a command nor a number.
    Area* area = ch.in_room ? ch.in_room->area : nullptr;
    // str_prefix returns false on a match, so "r" or "res" is enough. The test for an empty word
    // comes first because an empty string is a prefix of every word.
    if (!word.empty() && !str_prefix(word, "reset")) {
        // Inside the editor, reset applies to the open area, which need not be the one the
        // character stands in.
        if (ch.desc->connected == get_con_state("AEdit")) area = open_area_of(ch);
        if (!area) return;
        // Reset does not go through open_editor, so the builder check is made here.
        if (!is_builder(ch, area)) return send_to_char(area_editor.refusal, ch);
        return reset_now(ch, *area);
    }
    if (!word.empty() && !str_prefix(word, "create")) {
        // On failure aedit_create has already told the player why, so nothing more is sent.
        if (!aedit_create(ch, args.rest())) return;
        Area* made = open_area_of(ch);
        made->flags.set(AREA_CHANGED);
        return open_editor(ch, made, area_editor);
    }
    if (is_number(word)) {
        area = get_area_data(atoi_sat(word));
        if (!area) return send_to_char("No such area vnum exists.\n\r", ch);
    }
    if (!area) return;
    open_editor(ch, area, area_editor);
}
