/*
 * Brings the server from empty memory to a running world in one fixed sequence, run by boot_world.
 * The system record comes first because its flags steer the later output, then the system files,
 * then the areas in list order, then the checks and links that need all of them, and last the
 * resets and the remaining files. The global booting marks the loading phase, and load_counts
 * gathers the reset levels of one area file at a time. A missing system record, a missing area
 * list or an area file that fails to load ends the process.
 */
#include "world/storage/boot.h"

#include <cstdio>
#include <cstdlib>

#include "base/log.h"
#include "base/random.h"
#include "base/text.h"
#include "platform/files.h"
#include "world/records/area.h"
#include "world/records/mobile.h"
#include "world/records/plane.h"
#include "world/records/room.h"
#include "world/records/sysinfo.h"
#include "world/records/world.h"
#include "world/rules/carrying.h"
#include "world/rules/events.h"
#include "world/rules/placement.h"
#include "world/rules/resets.h"
#include "world/storage/record_callbacks.h"
#include "world/storage/record_schema.h"
#include "world/storage/system_files.h"
#include "world/tables/skills.h"
#include "world/upcalls.h"

SharedString default_prompt;

namespace {

// Adds no newline, so the progress dots of successive area files stay on one line.
void boot_log(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stderr); }

[[noreturn]] void stop_boot() { std::exit(1); }

// The same assignment the tests make, so that what they check is what boots.
void assign_skill_numbers() {
    assign_gsns();
    assign_event_types();
}

void load_system_record() {
    log_string("Loading system global information.");
    bool found = false;
    // The table has a single row, so SysInfo is the one record type offered to the reader here. A
    // missing file, another item or a record that was not added all leave found false.
    const TypeRow only_sysinfo[] = {type_row<SysInfo>("SysInfo")};
    if (auto text = platform::read_file("SYSINFO.TXT")) {
        Reader in("SYSINFO.TXT", std::move(*text));
        const TypeRow* type = nullptr;
        found = next_item(in, only_sysinfo, type) == NextItem::item && type->load(in) == ItemLoad::added;
    }
    if (!found) {
        bug("The system record SYSINFO.TXT is missing or holds no SysInfo; the server cannot run without it.");
        stop_boot();
    }
}

// Every area lies on a plane: the one named "unfinished" is made when the
// plane file has none.
void ensure_unfinished_plane() {
    for (const Plane& plane : plane_list)
        if (!str_cmp(plane.name, "unfinished")) return;
    Plane* plane = new_plane();
    plane->name = "unfinished";
    plane->minimum = 1000;
    log_string("No plane \"unfinished\" in system/planes.txt: made one.");
}

// The average level of the area just read, from its "M" resets.
void close_area_file(Area* before) {
    // A file that added no area leaves area_last equal to before, and the previous area keeps its
    // average. The division drops the fraction: three mobiles of levels 10, 11 and 14 give 35 / 3
    // = 11. No mobiles gives 0 rather than a division by zero.
    if (area_last && area_last != before) {
        area_last->ave_level = load_counts.reset_mobiles
                                   ? static_cast<int>(load_counts.reset_levels / load_counts.reset_mobiles)
                                   : 0;
    }
    // Cleared even when no area was added, so that the next file's average starts from nothing.
    load_counts.reset_mobiles = 0;
    load_counts.reset_levels = 0;
}

void report_area_file(std::string_view file) {
    if (!sysinfo.flags.has(SYS_VERBOSE)) return boot_log(".");
    if (!area_last) return boot_log(format("(%s)\n", file));
    boot_log(format("%-14s: Vnums: %5d - %-5d\n", area_last->file_name, area_last->lvnum, area_last->uvnum));
}

void load_list_file(std::string_view folder, std::string_view list_name) {
    const std::string list_path = std::string(folder) + std::string(list_name);
    auto list = platform::read_file(list_path);
    if (!list) {
        std::perror(list_path.c_str());
        stop_boot();
    }
    Reader words(list_path, std::move(*list));
    for (;;) {
        bool error = false;
        const std::string word = words.word(error);
        if (error || word.starts_with("$")) return;
        // Taken before the load, since close_area_file compares it with area_last to see whether
        // the file brought an area.
        Area* before = area_last;
        bool loaded;
        // An entry "-test.are" is read from standard input, with "test.are" as the name given to
        // the reader.
        if (word.starts_with("-")) {
            auto text = platform::read_file("/dev/stdin");
            Reader in(word.substr(1), text ? std::move(*text) : std::string());
            loaded = load_file_stream(in, stored_types());
        } else {
            loaded = open_file_reading(std::string(folder) + word, stored_types()) == FileLoad::loaded;
        }
        close_area_file(before);
        if (!loaded) stop_boot();
        report_area_file(word);
    }
}

// What can only be checked once every area is read: token rooms name rooms
// of later files, and programs refer to global programs stored anywhere.
void check_after_areas() {
    for (Area& area : area_list) {
        if (area.tokenroom != -1 && !get_room_index(area.tokenroom)) {
            bug("Room vnum %d doesn't exist.", area.tokenroom);
            // -1 stands for no token room, so the bad number is dropped and the boot goes on.
            area.tokenroom = -1;
        }
        for (Mobile& proto : area.mob_protos) {
            stored::resolve_progtypes(proto.mudprogs, proto.progtypes, true);
            note_command_programs(proto);
        }
        for (Object& proto : area.obj_protos) {
            stored::resolve_progtypes(proto.mudprogs, proto.progtypes, true);
            note_floor_programs(proto);
        }
        for (Room& room : area.rooms) stored::resolve_progtypes(room.mudprogs, room.progtypes, true);
    }
}

}  // namespace

void boot_world() {
    boot_log("-------------------------------[ Boot Log ]--------------------------------\n");
    init_string_space();
    // While this is set, find_word in mapping.cpp also accepts flag words that builders may not
    // set. It has to stay set until the last area file is read, or such words would be skipped.
    booting = true;
    set_string_hash_active(true);
    init_mm(current_time);
    assign_skill_numbers();

    load_system_record();
    load_unique_key();
    for (const char* file :
         {"system/religion.txt", "system/clans.txt", "system/planes.txt", "system/socials.txt"})
        load_system_file(file);
    // Needs planes.txt loaded, or the plane would be made although the file has one.
    ensure_unfinished_plane();

    boot_log(format("%s :: Reading in area files", time_string(current_time)));
    // Verbose output gives each area its own line, so the heading is closed first; otherwise the
    // dots follow the heading and the newline comes after the last one.
    if (sysinfo.flags.has(SYS_VERBOSE)) boot_log(":\n");
    load_list_file("area/", "AREA.LST");
    if (!sysinfo.flags.has(SYS_VERBOSE)) boot_log("\n");
    check_after_areas();

    log_string("Fixing exits");
    // Waits until the rooms of every area are in memory, as an exit may lead into an area read
    // later.
    fix_exits();
    place_religion_tokens();
    // From here on, mask and vector fields take only settable words, which also holds for the
    // system files loaded below.
    booting = false;
    default_prompt = "<%h/%Hhp %m/%Mma %v/%Vmv %xtnl> ";
    free_string_hash();
    set_string_hash_active(false);

    log_string("System Boot finished: Reseting areas");
    init_area_economy();
    boot_area_resets();
    init_supermob();
    load_notes();
    save_all_boards();
    load_bans();
    auction_reset();
    load_system_file("system/highest.txt");
    load_system_file("system/buried.txt");
    load_badnames();
    load_poses();
    load_counts.reset_mobiles = 0;
    load_counts.reset_levels = 0;
}
