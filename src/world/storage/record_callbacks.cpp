/*
 * Holds the steps particular to each record type when records are loaded and saved. The make and
 * release functions handle a record's memory, the fix functions fill in what the file does not
 * hold, and the add functions link a record into the world or refuse it. Read and write functions
 * cover fields whose stored form differs from the one in memory, mostly names standing for
 * pointers. Records are tied to one another through `area_last`, so an area has to be added before
 * the rooms, mobiles, objects, programs and helps that belong to it.
 */
#include "world/storage/record_callbacks.h"

#include <cctype>

#include "base/arith.h"
#include "base/colour.h"
#include "base/text.h"
#include "world/records/trade.h"
#include "world/records/world.h"
#include "world/rules/affects.h"
#include "world/rules/carrying.h"
#include "world/rules/equipment.h"
#include "world/rules/events.h"
#include "world/rules/placement.h"
#include "world/rules/stats.h"
#include "world/rules/trust.h"
#include "world/storage/mapping.h"
#include "world/storage/record_schema.h"
#include "world/vnums.h"

namespace stored {
namespace {

// The hour and minute read from the file wait here until `fix_sysinfo` turns them into a moment in
// time, since neither is stored in the record itself.
int reboot_hour = 0;
int reboot_minute = 0;

std::string lower_first(std::string_view text) {
    std::string copy(text);
    if (!copy.empty()) copy[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(copy[0])));
    return copy;
}

// A stored name: an exact name wins, else the first that begins with it.
template <typename List>
auto* find_named(const List& list, std::string_view name) {
    decltype(&*list.begin()) prefix = nullptr;
    for (auto& record : list) {
        // An exact match wins even after an earlier prefix match: with "Firelords" before "Fire"
        // in the list, "Fire" finds the second.
        if (!str_cmp(name, record.name)) return &record;
        if (!prefix && !str_prefix(name, record.name)) prefix = &record;
    }
    // An empty name means no record, not the first one of the list.
    return name.empty() ? nullptr : prefix;
}

template <typename Record>
bool read_named(Reader& in, Record*& target, const auto& list) {
    bool error = false;
    const std::string name = in.string(error);
    if (error) return false;
    // A name that finds nothing leaves the target null and reading goes on; only a malformed
    // string is a failure.
    target = find_named(list, name);
    return true;
}

void set_area_vnum_range(int vnum) {
    Area* area = area_last;
    if (!area) return;
    // A bound of 0 means that the area has no range yet. Both ends start at the first vnum, or the
    // minimum would stay at 0. Vnums 3005, 3001 and 3010 give 3005 to 3005, then 3001 to 3005,
    // then 3001 to 3010.
    if (area->lvnum == 0 || area->uvnum == 0) area->lvnum = area->uvnum = vnum;
    area->lvnum = std::min(area->lvnum, vnum);
    area->uvnum = std::max(area->uvnum, vnum);
}

template <typename Array>
bool write_indexed(Writer& out, const Array& values, const char* table, int first_slot,
                   std::string_view between) {
    out.text("[");
    // The slot number cannot tell whether a separator is due, because slots before it may have
    // been left out.
    bool first = true;
    for (int i = first_slot; i < static_cast<int>(values.size()); ++i) {
        const int value = values[static_cast<std::size_t>(i)];
        // Slots of 0 or less are left out, which is why each entry carries its index: with 40 in
        // slot 3 and 75 in slot 7, two entries are written and the gap needs no filling.
        if (value <= 0) continue;
        if (!first) out.text(between);
        first = false;
        out.text("@");
        write_mapped(out, i, table, true);
        out.printf(" %d", value);
    }
    out.text("]");
    return true;
}

}  // namespace

bool refuse(std::string_view message) {
    bug("%s", message);
    return false;
}

// A room that no longer exists is replaced by the temple. The result is still null if the temple
// is missing too.
Room* stored_room(int vnum) {
    if (Room* room = get_room_index(vnum)) return room;
    return get_room_index(vnum::temple);
}

bool refuse_affect(Affect&) { return refuse("Trying to add an affect to the world on its own."); }

bool fix_alias(Alias& alias) {
    const std::string_view command = alias.command;
    // The test for an empty command matters: find_first_not_of gives npos for an empty text, which
    // would make it a walk.
    const bool walk = !command.empty() && command.find_first_not_of("neswudNESWUD") == std::string_view::npos;
    // The type is worked out from the command. A '%' is looked for first, so "a=%" is 2, while
    // "a=b" and the walk "nnwd" are 1 and "look" is 0.
    if (command.find('%') != std::string_view::npos)
        alias.type = 2;
    else if (command.find('=') != std::string_view::npos || walk)
        alias.type = 1;
    else
        alias.type = 0;
    return true;
}
bool refuse_alias(Alias&) { return refuse("Trying to add an alias to the world on its own."); }

Area* make_area() { return new_area(); }

bool fix_area(Area& area) {
    area.vnum = load_counts.area++;
    if (const Reader* in = reading_now()) {
        std::string_view name = in->name();
        // The name is kept without its directory: "area/x.are" becomes "x.are".
        if (name.starts_with("area/")) name.remove_prefix(5);
        area.file_name = name;
    }
    area.players = 0;
    // The bounds start the wrong way round so that the first mobile sets both: a level of 12 gives
    // 12 to 12, and a following 30 gives 12 to 30. An area without mobiles keeps 1000 and 0.
    area.low_level = 1000;
    area.high_level = 0;
    // The planes have to be loaded before the areas, or neither the named plane nor this default
    // can be found.
    if (!area.plane) area.plane = find_named(plane_list, "unfinished");
    // Orders are looked up in the list of clans, so the name may have found a clan of another
    // type.
    if (area.order && area.order->type != CLANTYPE_ORDER) {
        bug("Religious order not found or not an order.");
        area.order = nullptr;
    }
    return true;
}

bool add_area(Area& area) {
    area_list.push_back(area);
    // From here on the records that are read belong to this area.
    area_last = &area;
    return true;
}

Char* make_char() { return new_char(true); }

bool fix_char(Char& ch) {
    // Playing time is counted from this moment; `played_value` adds the time since then to what
    // the file held.
    ch.logon = current_time;
    if (ch.parts.empty())
        ch.parts = Flags<LimbFlag>::from_bits(static_cast<std::uint32_t>(race_body_parts(ch.race)));
    // The back pointer to the character is set here, once the character and his events have been
    // read.
    for (Event& event : ch.events) event.actor = &ch;
    // The file holds the statistics without what affects and worn objects add:
    // both are applied again here, in no room, so that nothing is dropped, lit
    // or struggled against before he enters the game.
    reset_char_stats(ch);
    // The flags are rebuilt from the affects that are still in force. They must be cleared before
    // the loop, which would otherwise add to what the file held.
    ch.affected_by.clear_all();
    for (const Affect& affect : ch.affected)
        if (!affect.deleted) affect_modify(ch, affect, true);
    settle_possessions(ch);
    return true;
}

bool add_char(Char& ch) {
    // The room is found before anything is changed, so a refused character is not yet on any list.
    Room* room = get_room_index(ch.saved_room);
    if (!room) return false;
    ch.saved_room = -1;
    enter_world(ch);
    char_to_room(ch, *room);
    return true;
}

bool add_clan(Clan&) {
    ++load_counts.clan;
    return true;
}

Event* make_event() { return new_event(); }
void release_event(Event* event) { free_event(event); }

bool fix_event(Event& event) {
    // The flag marks the event as loaded but not yet running.
    event.flags.set(EVX_LOADING);
    ++load_counts.event;
    return true;
}
bool refuse_event(Event&) { return refuse("Trying to add an event to the world on its own."); }

bool leave_out_event(const Event& event) { return !event_is_saved(event); }

bool fix_exdesc(ExDesc&) {
    ++load_counts.ed;
    return true;
}
bool refuse_exdesc(ExDesc&) { return refuse("Trying to add an extra description to the world on its own."); }

bool fix_exit(Exit& exit) {
    ++load_counts.exit;
    // The working state of the exit starts out from its stored flags.
    exit.exit_info = exit.flags;
    return true;
}
bool refuse_exit(Exit&) { return refuse("Trying to add an exit to the world on its own."); }

bool fix_gprog(GProg& prog) {
    ++load_counts.gprog;
    prog.area = area_last;
    return true;
}

bool add_gprog(GProg& prog) {
    // A bucket can hold programs of different vnums, so each is compared. The test comes before
    // linking, or the program would find itself.
    for (const GProg& other : gprog_hash[static_cast<std::size_t>(gprog_bucket(prog.vnum))])
        if (other.vnum == prog.vnum)
            return refuse(format("dbrwf_gprog(FIX): vnum %d duplicated.", prog.vnum));
    link_mprog_global(prog);
    // A program moved online into another area keeps its vnum: it gives an
    // area without a range one, but never stretches a range over other areas.
    if (area_last && (area_last->lvnum == 0 || area_last->uvnum == 0)) set_area_vnum_range(prog.vnum);
    return true;
}

bool fix_help(Help& help) {
    ++load_counts.help;
    help.area = area_last;
    // The first help with a text becomes the greeting, so the order of the helps in the files
    // matters.
    if (greeting_text.empty()) greeting_text = help.text;
    return true;
}
bool add_help(Help&) { return true; }

bool add_high(High& high) {
    highest_list.push_back(high);
    return true;
}
bool refuse_highent(HighEnt&) {
    return refuse("Trying to add a single entry of the highest table to the world.");
}

bool fix_mobile(Mobile& proto) {
    ++load_counts.mob_index;
    proto.act.set(ACT_NPC);
    proto.area = area_last;
    proto.long_descr = upper_first(proto.long_descr);
    proto.description = upper_first(proto.description);
    // The race has to be mended before the lines below use it to find the limbs.
    if (proto.race < 0) proto.race = 0;
    // A set with the low 32 bits all on, which reads as -1, stands for limbs not given, and the
    // race's own are used.
    if (static_cast<int>(proto.parts.bits() & 0xffffffffu) == -1)
        proto.parts = Flags<LimbFlag>::from_bits(static_cast<std::uint32_t>(race_body_parts(proto.race)));
    set_area_vnum_range(proto.vnum);
    if (area_last) {
        area_last->low_level = std::min(area_last->low_level, proto.level);
        area_last->high_level = std::max(area_last->high_level, proto.level);
    }
    // No warning is asked for, because a global program named here may be in a file that is read
    // later.
    resolve_progtypes(proto.mudprogs, proto.progtypes, false);
    return true;
}

bool add_mobile(Mobile& proto) {
    // The vnum is tested before linking, so that a refused prototype does not hide or replace the
    // one already there.
    if (get_mob_index(proto.vnum))
        return refuse(format("dbrwf_mob_index(FIX): vnum %d duplicated.", proto.vnum));
    link_mob_index(proto);
    load_counts.vnum_mob = std::max(load_counts.vnum_mob, proto.vnum);
    ++kill_entry(proto.level).number;
    return true;
}

bool fix_mudprog(MudProg&) {
    ++load_counts.mprog;
    return true;
}
bool refuse_mudprog(MudProg&) { return refuse("Trying to add a mudprog to the world on its own."); }
bool refuse_note(Note&) { return refuse("Notes shouldn't be added to the world in this way."); }

bool fix_object(Object& proto) {
    ++load_counts.obj_index;
    proto.area = area_last;
    // Short descriptions begin with a small letter and long ones with a capital: "A sword" is kept
    // as "a sword".
    proto.short_descr = lower_first(proto.short_descr);
    proto.long_descr = upper_first(proto.long_descr);
    resolve_progtypes(proto.mudprogs, proto.progtypes, false);
    return true;
}

bool add_object(Object& proto) {
    if (get_obj_index(proto.vnum))
        return refuse(format("dbrwf_obj_index(FIX): vnum %d duplicated.", proto.vnum));
    link_obj_index(proto);
    load_counts.vnum_obj = std::max(load_counts.vnum_obj, proto.vnum);
    set_area_vnum_range(proto.vnum);
    return true;
}

PcData* make_pcdata() { return new PcData; }
void release_pcdata(PcData* pcdata) { delete pcdata; }
bool refuse_pcdata(PcData&) { return refuse("Adding pcdata to the world on its own."); }
bool add_plane(Plane&) { return true; }
bool refuse_pose(Pose&) { return refuse("Poses shouldn't be added to the world in this way."); }

bool add_religion(Religion&) {
    ++load_counts.religion;
    return true;
}

bool fix_quest(Quest& quest) {
    // A quest under way is not resumed: its type and target are cleared, and its other fields stay
    // as they were read.
    quest.type = 0;
    quest.target = {};
    return true;
}
bool refuse_quest(Quest&) { return refuse("Quests shouldn't be added to the world in this way."); }
bool refuse_relskill(RelSkill&) { return refuse("Trying to add a religion skill to the world on its own."); }

bool fix_room(Room& room) {
    ++load_counts.room;
    room.area = area_last;
    for (Exit* exit : room.exits)
        if (exit) exit->from_room = &room;
    resolve_progtypes(room.mudprogs, room.progtypes, false);
    return true;
}

bool add_room(Room& room) {
    if (get_room_index(room.vnum)) return refuse(format("dbrwf_room(FIX): vnum %d duplicated.", room.vnum));
    link_room_index(room);
    load_counts.vnum_room = std::max(load_counts.vnum_room, room.vnum);
    set_area_vnum_range(room.vnum);
    return true;
}

bool fix_shop(Shop& shop) {
    // Neither value may cross 100, so the markup cannot fall below the markdown: a markup of 80
    // and a markdown of 130 both become 100.
    shop.markup = std::max(shop.markup, 100);
    shop.markdown = std::min(shop.markdown, 100);
    ++load_counts.shop;
    return true;
}
bool refuse_shop(Shop&) { return refuse("Trying to add a shop to the world on its own."); }

// A social goes into its bucket once its name is known.
Social* make_social() {
    Social* social = new_social("");
    // The new social stands in the bucket of the empty name and would be looked for in another one
    // once it has its real name.
    social_hash[static_cast<std::size_t>(social_bucket(""))].remove(*social);
    return social;
}

// A record read from a file joins its hash only once it is added to the
// world. One given back before that (its block failed, or its vnum is taken)
// first goes where giving it back looks for it, so that nothing is reported
// as missing from a list it never joined.
void release_social(Social* social) {
    social_hash[static_cast<std::size_t>(social_bucket(social->name))].push_front(*social);
    free_social(social);
}

void release_gprog(GProg* prog) {
    auto& bucket = gprog_hash[static_cast<std::size_t>(gprog_bucket(prog->vnum))];
    // A program that was added is already in its bucket and must not be linked a second time.
    if (!bucket.contains(*prog)) link_mprog_global(*prog);
    free_mprog_global(prog);
}

void release_mobile(Mobile* proto) {
    // The pointers are compared, not just the vnum: when another prototype holds the vnum, this
    // one still has to be linked before it can be freed.
    if (get_mob_index(proto->vnum) != proto) link_mob_index(*proto);
    free_mob_index(proto);
}

void release_object(Object* proto) {
    if (get_obj_index(proto->vnum) != proto) link_obj_index(*proto);
    free_obj_index(proto);
}

void release_room(Room* room) {
    if (get_room_index(room->vnum) != room) link_room_index(*room);
    free_room_index(room);
}

bool add_social(Social& social) {
    // The name is lowered first, because both the bucket and the place within it depend on it.
    const std::string name = lower_case(social.name);
    social.name = name;
    auto& bucket = social_hash[static_cast<std::size_t>(social_bucket(name))];
    Social* position = nullptr;
    bucket.for_each_raw([&](Social& other) {
        // Buckets are kept in the order of their names, and the first greater name marks the
        // place. With "bow" and "burp" there, "bounce" goes before "bow". An equal name goes
        // behind the one already there; without a greater name the position stays null.
        if (!position && other.name.view() > std::string_view(name)) position = &other;
    });
    bucket.insert_before(position, social);
    ++load_counts.social;
    return true;
}

SysInfo* make_sysinfo() {
    // Clears what an earlier record may have left behind if its reading failed before
    // `fix_sysinfo`.
    reboot_hour = reboot_minute = 0;
    return new SysInfo;
}
void release_sysinfo(SysInfo* record) { delete record; }

bool fix_sysinfo(SysInfo& record) {
    long long delay = reboot_hour * 3600LL + reboot_minute * 60LL;
    if (delay > 0) {
        // Delays of up to five minutes are lengthened by five: 2 minutes are 120 seconds and
        // become 420, while an hour stays at 3600. A delay of 0 leaves the reboot time alone.
        if (delay <= 300) delay += 300;
        record.reboot_time = current_time + delay;
    }
    reboot_hour = reboot_minute = 0;
    return true;
}

bool add_sysinfo(SysInfo& record) {
    sysinfo = record;
    file_format_version = sysinfo.file;
    // The world keeps a copy, so the record is deleted here; the caller must not use or release it
    // after this has succeeded.
    delete &record;
    return true;
}

bool read_area_plane(Reader& in, Area& area) { return read_named(in, area.plane, plane_list); }
bool write_area_plane(Writer& out, const Area& area) {
    out.string(area.plane->name);
    return true;
}

long long stored_area_flags(const Area& area) {
    // Only these flags go into the file; the others last no longer than the running game.
    const Flags<AreaFlag> kept{AREA_VERBOSE, AREA_DELETED, AREA_HIDDEN, AREA_SENTINEL, AREA_NO_FLOOD};
    return static_cast<long long>((area.flags & kept).bits());
}

bool read_area_order(Reader& in, Area& area) { return read_named(in, area.order, clan_list); }
bool write_area_order(Writer& out, const Area& area) {
    out.string(area.order->name);
    return true;
}

long long base_race_value(const Char& ch) { return get_base_race(ch); }
long long base_sex_value(const Char& ch) { return get_base_sex(ch); }

bool read_char_room(Reader& in, Char& ch) {
    bool error = false;
    const int vnum = in.number(error);
    if (error) return false;
    const Room* room = stored_room(vnum);
    // Only the vnum is noted, since the character is not in a room yet; it is -1 when neither the
    // room nor the temple exists.
    ch.saved_room = room ? room->vnum : -1;
    return true;
}

// In the game his place; idling in the void, the room he came from. Read
// from his file and not yet in the game, the room the file named.
bool write_char_room(Writer& out, const Char& ch) {
    if (!ch.in_room) {
        out.number(ch.saved_room);
        return true;
    }
    const Room* room = ch.in_room->vnum == vnum::limbo && ch.was_in_room ? ch.was_in_room : ch.in_room;
    out.number(room->vnum);
    return true;
}

bool char_room_not_stored(const Char& ch) { return !ch.in_room && ch.saved_room < 0; }

bool check_char_recall(Char& ch) {
    // A recall of -1 means none is set. An unknown room is reported and reset, and the character
    // is still accepted.
    if (ch.recall != -1 && !get_room_index(ch.recall)) {
        bug("Room vnum %d doesn't exist.", ch.recall);
        ch.recall = -1;
    }
    return true;
}

// With 5000 seconds played before and a login 200 seconds ago this gives 5200. The character's own
// total is not changed, so saving repeatedly does not count the time twice.
long long played_value(const Char& ch) { return ch.played + (current_time - ch.logon); }
long long perm_max_hit_value(const Char& ch) { return get_perm_max_hit(ch); }
long long stored_gold(const Char& ch) {
    // Gold laid out in an unfinished trade is still his: 100 in hand and 50 in the trade are
    // stored as 150. The sum is made in long long, so it cannot overflow before it is clipped.
    return saturate(static_cast<long long>(ch.gold) +
                    (ch.pcdata && ch.pcdata->trade ? ch.pcdata->trade->gold : 0));
}
long long stored_player_act(const Char& ch) {
    // Works on a copy, so the player stays in his battle while the file does not record it.
    CharAct act = ch.act;
    act.clear(PLR_BATTLE);
    return static_cast<long long>(act.bits());
}
long long perm_max_move_value(const Char& ch) { return get_perm_max_move(ch); }

bool write_perm_max_mana(Writer& out, const Char& ch) {
    out.text("[");
    // The numbers stand in the order of the spheres without naming them, so changing that order
    // changes what existing files mean.
    for (int sphere = 0; sphere < sphere_count; ++sphere) {
        if (sphere) out.text(", ");
        out.number(get_perm_max_mana(ch, sphere));
    }
    out.text("]");
    return true;
}
bool position_is_default(const Char& ch) {
    // A fight does not outlast the game, so fighting counts the same as standing.
    return ch.position == POS_STANDING || ch.position == POS_FIGHTING;
}
bool char_parts_is_default(const Char& ch) {
    // Compared with the limbs of the base race, not of a race he has only through an affect.
    return static_cast<int>(ch.parts.bits() & 0xffffffffu) == race_body_parts(get_base_race(ch));
}

bool read_pcdata(Reader& in, Char& ch) {
    if (!ch.pcdata) return false;
    // Reads into the data the character already has instead of making a second one.
    return read_block_into(in, record_type(ch.pcdata), *ch.pcdata);
}

bool read_clan_religion(Reader& in, Clan& clan) { return read_named(in, clan.religion, religion_list); }
bool write_clan_religion(Writer& out, const Clan& clan) {
    out.string(clan.religion->name);
    return true;
}

long long event_when_value(const Event& event) { return event_saved_when(event); }

bool write_high_entries(Writer& out, const High& high) {
    out.text("[");
    // Stops at the first empty place, so the entries must be kept without gaps; whatever followed
    // a gap would not be written.
    for (std::size_t i = 0; i < high.highent.size() && high.highent[i]; ++i) {
        if (i) out.text(", ");
        if (!write_block(out, record_type(high.highent[i]), *high.highent[i])) return false;
    }
    out.text("]");
    return true;
}

bool mobile_parts_is_default(const Mobile& proto) {
    return static_cast<int>(proto.parts.bits() & 0xffffffffu) == race_body_parts(proto.race);
}

bool read_spec_fun(Reader& in, Mobile& proto) {
    bool error = false;
    const std::string name = in.string(error);
    if (error) return false;
    proto.spec_fun = spec_by_name(name);
    return true;
}
bool write_spec_fun(Writer& out, const Mobile& proto) {
    out.string(spec_name(proto.spec_fun));
    return true;
}

bool read_pc_religion(Reader& in, PcData& pcdata) { return read_named(in, pcdata.religion, religion_list); }
bool write_pc_religion(Writer& out, const PcData& pcdata) {
    out.string(pcdata.religion->name);
    return true;
}
bool read_pc_clan(Reader& in, PcData& pcdata) { return read_named(in, pcdata.clan, clan_list); }
bool write_pc_clan(Writer& out, const PcData& pcdata) {
    out.string(pcdata.clan->name);
    return true;
}

bool write_multiclass(Writer& out, const PcData& pcdata) {
    // Slot 0 is a real class here, unlike in the skills below.
    return write_indexed(out, pcdata.multiclass, "class", 0, ", ");
}
// Slot 0 is no skill: it is never written.
bool write_skills(Writer& out, const PcData& pcdata) {
    return write_indexed(out, pcdata.skill, "skill", 1, ",\n");
}

bool write_trades(Writer& out, const Shop& shop) {
    out.text("[");
    bool first = true;
    for (const int type : shop.trade) {
        // Empty places in the shop's list are left out, so the types close up when they are read
        // back.
        if (type <= 0) continue;
        if (!first) out.text(", ");
        first = false;
        write_mapped(out, type, "type", false);
    }
    out.text("]");
    return true;
}

bool read_reboot_hour(Reader& in, SysInfo&) {
    bool error = false;
    // The value stays outside the record until `fix_sysinfo` combines it with the minute.
    reboot_hour = in.number(error);
    return !error;
}
bool read_reboot_minute(Reader& in, SysInfo&) {
    bool error = false;
    reboot_minute = in.number(error);
    return !error;
}

namespace {
// A file may give any number as a program's type (a missing one reads as -1):
// only the types of the table are triggers.
bool is_trigger_type(int type) {
    for (const FlagEntry& row : mudprogs_table)
        if (*row.name && row.value == type) return true;
    return false;
}
}  // namespace

// Collects the trigger types of a list of programs, so that the set tells which triggers are
// present without walking the list. Types are added but not taken away, so a second call, once
// more global programs are loaded, completes what the first one could not find.
void resolve_progtypes(const MudProgList& progs, Flags<ProgType>& progtypes, bool warn) {
    for (const MudProg& prog : progs) {
        if (prog.type != PROG_GLOBAL) {
            if (is_trigger_type(prog.type)) progtypes.set(prog.type);
            continue;
        }
        const GProg* global = nullptr;
        // A global entry has no trigger of its own: its argument is the vnum of a shared program,
        // whose type is used. The argument "3050" sets the type of global program 3050.
        if (is_number(prog.args)) {
            const int vnum = atoi_sat(prog.args);
            for (const GProg& candidate : gprog_hash[static_cast<std::size_t>(gprog_bucket(vnum))])
                if (candidate.vnum == vnum) global = &candidate;
        } else if (warn) {
            bug("Bad vnum for global prog (%s).", prog.args);
        }
        // The shared program's type comes from a file as well, so it is tested before it may set a
        // flag.
        if (global && is_trigger_type(global->type))
            progtypes.set(global->type);
        else if (warn)
            bug("WARNING: Global Mud Program doesn't exist yet: %s.", prog.args);
    }
}

}  // namespace stored

// Every modifier applied at the location comes off, not only polymorphing.
int get_base_race(const Char& ch) { return ch.race + affect_location_total(ch, APPLY_RACE); }
int get_base_sex(const Char& ch) { return static_cast<int>(ch.sex) + affect_location_total(ch, APPLY_SEX); }
