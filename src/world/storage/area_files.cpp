/*
 * Turns areas in memory into area files, for the automatic save and for the builders' command.
 * Both go through write_area to open_area, which gathers the whole text in a Writer and hands it
 * to save_file only if every record was written. Flags on the area carry the state between calls:
 * changed or added asks for a save, deleted or finished keeps the file from being written. The
 * area list is saved after the areas, because a file has to exist before the list may name it.
 */
#include "world/storage/area_files.h"

#include <cstdio>
#include <vector>

#include "base/text.h"
#include "platform/files.h"
#include "world/output/send.h"
#include "world/records/area.h"
#include "world/records/descriptor.h"
#include "world/records/help.h"
#include "world/records/mobile.h"
#include "world/records/room.h"
#include "world/records/sysinfo.h"
#include "world/records/world.h"
#include "world/rules/trust.h"
#include "world/storage/record_schema.h"
#include "world/storage/storage_commands.h"
#include "world/upcalls.h"

namespace {

constexpr const char* area_list_file = "area/AREA.LST";

constexpr const char* asave_syntax =
    "Syntax:\n\r"
    "\t asave <vnum>    - saves a particular area\n\r"
    "\t asave list      - saves the AREA.LST file\n\r"
    "\t asave area      - saves the area being edited\n\r"
    "\t asave changed   - saves all changed zones\n\r"
    "\t asave world     - saves the world! (db dump)\n\r"
    "\t asave ^ verbose - saves in verbose mode\n\r"
    "\n\r";

bool needs_saving(const Area& area) { return area.flags.has(AREA_CHANGED) || area.flags.has(AREA_ADDED); }

bool not_written(const Area& area) { return area.flags.has(AREA_DELETED) || area.flags.has(AREA_FINISHED); }

// The verbose flag sits on the area only while its file is written. It is cleared after a failure
// too, so it cannot carry over into the next save.
bool write_area(Area& area, bool verbose) {
    if (verbose) area.flags.set(AREA_VERBOSE_SAVE);
    const bool written = open_area(area);
    area.flags.clear(AREA_VERBOSE_SAVE);
    return written;
}

// The flags that say an area needs saving are cleared only once it is written.
void mark_saved(Area& area) {
    area.flags.clear(AREA_CHANGED);
    area.flags.clear(AREA_ADDED);
}

// Writes the area, telling the builder when it fails.
bool save_for(Char* ch, Area& area, bool verbose, bool clear_changed) {
    const bool saved = write_area(area, verbose);
    // With clear_changed false the area stays marked, so a later save of changed areas writes it
    // again.
    if (saved && clear_changed) mark_saved(area);
    if (!saved && ch) ch_printf(*ch, "Could not write %s.\n\r", area_file_path(area));
    return saved;
}

void save_list_for(Char& ch) {
    if (!save_area_list()) ch_printf(ch, "Could not write %s.\n\r", area_list_file);
}

}  // namespace

std::string area_file_path(const Area& area) { return format("%s/%s", area_folder, area.file_name); }

bool save_area_list() {
    Writer out;
    // With town.are on disk and a second area whose file was never written, the text is "town.are"
    // and then "$", the word at which load_list_file stops reading.
    for (const Area& area : area_list)
        if (!area.flags.has(AREA_DELETED) && platform::file_exists(area_file_path(area)))
            out.printf("%s\n", area.file_name);
    out.text("$\n");
    if (save_file(area_list_file, out)) return true;
    log_string("Save_area_list: open_file");
    std::perror(area_list_file);
    return false;
}

bool open_area(Area& area) {
    if (not_written(area)) return true;
    Writer out(true);
    bool ok = write_item(out, record_type(&area), area);
    out.text("\n\n");
    // Helps and global programs are kept in world-wide lists, so the area's own are picked out by
    // their area pointer. The write stands left of && here and below: records after a failed one
    // are still tried, while ok stays false.
    for (const Help& help : help_list)
        if (help.area == &area) ok = write_item(out, record_type(&help), help) && ok;
    out.text("\n\n");
    for (const auto& bucket : gprog_hash)
        for (const GProg& prog : bucket)
            if (prog.area == &area) ok = write_item(out, record_type(&prog), prog) && ok;
    out.text("\n\n");
    for (const Mobile& proto : area.mob_protos) ok = write_item(out, record_type(&proto), proto) && ok;
    out.text("\n\n");
    for (const Object& proto : area.obj_protos) ok = write_item(out, record_type(&proto), proto) && ok;
    out.text("\n\n");
    for (const Room& room : area.rooms) ok = write_item(out, record_type(&room), room) && ok;
    out.text("\n\n");
    out.text("\neof\n\n");
    // save_file has not been called yet, so a record that fails leaves the area's earlier file as
    // it was.
    if (!ok) {
        bug("Could not write %s.", area_file_path(area));
        return false;
    }
    if (save_file(area_file_path(area), out)) return true;
    log_string("Open_area: open_file");
    std::perror(area_file_path(area).c_str());
    return false;
}

void save_changed_areas() {
    log_string("ASave: automatic save of areas.");
    send_to_all_char("&bA gentle breeze comes from the east.&n\n\r");
    // Held for the length of the save and cleared at the end; a return added in between would
    // leave it set.
    sysinfo.flags.set(SYS_NOCPULIMIT);
    const bool all = sysinfo.flags.has(SYS_SAVEALL);
    // The list names only areas whose files exist, so the areas are in place
    // before it is written.
    std::vector<Area*> written;
    // Inside the batch a true from write_area is not the last word: each path is checked with
    // failed() after end(), and only then are the flags cleared. An area that failed keeps them,
    // so the next automatic save tries it again.
    SaveBatch areas;
    for (Area& area : area_list)
        if ((all || needs_saving(area)) && write_area(area, false)) written.push_back(&area);
    areas.end();
    for (Area* area : written)
        if (!areas.failed(area_file_path(*area))) mark_saved(*area);
    (void)save_area_list();
    sysinfo.flags.clear(SYS_NOCPULIMIT);
    send_to_all_char("&bAfter the breeze all seems calm.&n\n\r");
}

// The grant is the controlling player's; the builder's rights and the replies
// go through the body his connection plays, so a switched immortal hears them.
void do_asave(Char& ch, std::string_view argument) {
    Char* original = get_original_char(ch);
    if (!authorized(original, "asave")) return;
    Args args(argument);
    const std::string what = args.word();
    const bool verbose = !str_cmp(trim_blanks(args.rest()), "verbose");
    if (what.empty()) return send_to_char(asave_syntax, ch);

    if (is_number(what)) {
        const int number = atoi_sat(what);
        Area* area = nullptr;
        // The loop runs to the end of the list, so if two areas share a vnum the later one is
        // taken.
        for (Area& candidate : area_list)
            if (candidate.vnum == number) area = &candidate;
        if (!area) return send_to_char("That area does not exist.\n\r", ch);
        if (!is_builder(ch, area)) return send_to_char("You are not a builder for this area.\n\r", ch);
        // open_area returns true for such an area without writing it, so without this test the
        // builder would not hear that nothing was saved.
        if (not_written(*area)) {
            send_to_char("Check the area flags for this area first.\n\r", ch);
            return send_to_char("It may be tagged for deletion of be finished.\n\r", ch);
        }
        save_for(&ch, *area, verbose, false);
        return save_list_for(ch);
    }
    if (what == "world") {
        log_string("ASave: %s saving the world.", original->name);
        sysinfo.flags.set(SYS_NOCPULIMIT);
        bool all_saved = true;
        // save_for stands left of &&, so one failed area does not stop the rest. Areas the
        // character may not build are passed over and do not count as failures.
        for (Area& area : area_list)
            if (is_builder(ch, &area)) all_saved = save_for(&ch, area, verbose, true) && all_saved;
        save_list_for(ch);
        sysinfo.flags.clear(SYS_NOCPULIMIT);
        if (all_saved) send_to_char("You saved the world.\n\r", ch);
        return;
    }
    if (what == "changed") {
        sysinfo.flags.set(SYS_NOCPULIMIT);
        send_to_char("Saved zones:\n\r", ch);
        bool any = false;
        for (Area& area : area_list) {
            if (!is_builder(ch, &area) || !needs_saving(area)) continue;
            any = true;
            save_for(&ch, area, verbose, true);
            // mark_saved clears only the changed and added flags, so the deleted and finished ones
            // can still be read for the tags.
            ch_printf(ch, "%24s&n - '%s'%s%s\n\r", area.name, area.file_name,
                      area.flags.has(AREA_DELETED) ? " [deleted]" : "",
                      area.flags.has(AREA_FINISHED) ? " [finished]" : "");
        }
        if (!any) send_to_char("None.\n\r", ch);
        save_list_for(ch);
        sysinfo.flags.clear(SYS_NOCPULIMIT);
        return;
    }
    if (what == "list") return save_list_for(ch);
    if (what == "area") {
        Area* area = get_editing_area(ch);
        if (!area || !is_builder(ch, area))
            return send_to_char("You are not a builder for this area.\n\r", ch);
        if (not_written(*area)) {
            send_to_char("Check the area flags for this area first.\n\r", ch);
            return send_to_char("It may be tagged for deletion or be finished.\n\r", ch);
        }
        if (save_for(&ch, *area, verbose, true)) send_to_char("Area saved.\n\r", ch);
        return save_list_for(ch);
    }
    // The words above are compared whole: "asave wor" ends here with the syntax instead of saving
    // the world.
    send_to_char(asave_syntax, ch);
}
