/*
 * Loads and saves the files under system/, from bans and bad names to socials, poses and buried
 * objects. Bans, bad names and the unique key have small formats read and written by hand here,
 * while the others are written item by item through their record types. A saver builds its whole
 * text in a Writer, hands it to save_file, and on failure logs the line for that path and returns
 * false. save_system_files runs savers inside one SaveBatch and then logs the failures that show
 * up only when the batch ends. Ban and bad name entries share one pool, so they are added with
 * push_name and removed with remove_name.
 */
#include "world/storage/system_files.h"

#include <cstdio>

#include "base/log.h"
#include "base/pool.h"
#include "base/text.h"
#include "platform/files.h"
#include "world/records/clan.h"
#include "world/records/high.h"
#include "world/records/plane.h"
#include "world/records/religion.h"
#include "world/records/room.h"
#include "world/records/social.h"
#include "world/records/sysinfo.h"
#include "world/records/world.h"
#include "world/storage/area_files.h"
#include "world/storage/record_schema.h"
#include "world/tables/classes.h"
#include "world/vnums.h"

namespace {
// Before the lists, so that it is still there when they are emptied at exit.
Pool<NameEntry> name_entries;
}  // namespace

NameList ban_list;
NameList badname_list;

// New entries go to the front, so after a load the list runs in the reverse order of the file.
void push_name(NameList& list, std::string_view name) {
    NameEntry* entry = name_entries.make();
    entry->name = name;
    list.push_front(*entry);
}

// The entry must be in the given list. It is unlinked before the pool takes it back, and the
// reference must not be used afterwards.
void remove_name(NameList& list, NameEntry& entry) {
    list.remove(entry);
    name_entries.release(&entry);
}

namespace {

constexpr const char* ban_file = "system/ban.txt";
constexpr const char* badname_file = "system/badnames.txt";
constexpr const char* unique_key_file = "system/unique.key";

// A system file and the line its saver logs when the file is not written.
struct SavedFile {
    const char* path;
    const char* failure;
};
// Each path must be the same text its saver passes to save_file, or log_save_failure finds no line
// for it. Pose files are missing here because their names come from the class table.
constexpr SavedFile saved_files[] = {
    {"system/religion.txt", "Cannot open religion file."},
    {"system/clans.txt", "Cannot open clan file."},
    {"system/planes.txt", "Cannot open planes file."},
    {"system/socials.txt", "Cannot open social file."},
    {"system/highest.txt", "Couldn't open highest file."},
    {"system/buried.txt", "Couldn't open buried items file."},
    {ban_file, "Ban_update: open_file of BAN_FILE failed"},
    {badname_file, "No bad name file."},
    {unique_key_file, "No unique key file."},
};

std::string pose_path(int class_index) {
    return format("system/poses/%s", class_table[static_cast<std::size_t>(class_index)].who_name);
}

void log_pose_failure(int class_index) {
    log_string("Bad pose table filename for class %s: %s",
               class_table[static_cast<std::size_t>(class_index)].name, pose_path(class_index));
}

// The line a saver logs for its file when the file is not written.
void log_save_failure(std::string_view path) {
    // The first match logs and returns; a path that is neither listed nor a pose file logs
    // nothing.
    for (const SavedFile& file : saved_files)
        if (path == file.path) return log_string("%s", file.failure);
    for (int c = 0; c < class_count; ++c)
        if (path == pose_path(c)) return log_pose_failure(c);
}

// A structured system file: its items in list order, each followed by a line feed.
template <typename List>
bool save_items(std::string_view path, const List& list) {
    Writer out(true);
    for (const auto& record : list) {
        write_item(out, record_type(&record), record);
        out.text("\n");
    }
    out.text("\neof\n\n");
    if (save_file(path, out)) return true;
    log_save_failure(path);
    return false;
}

// Needs an object with a room, which is_buried_item checks first. An object that an 'O' reset of
// its own room names, and whose prototype is buried, is left to that reset and not stored.
bool comes_back_by_reset(const Obj& obj) {
    if (!obj.obj_index || !obj.obj_index->extra_flags.has(EXTRA_BURIED)) return false;
    for (const Reset& reset : obj.in_room->resets)
        if (reset.command == 'O' && reset.first_arg == obj.obj_index->vnum) return true;
    return false;
}

bool is_buried_item(const Obj& obj) {
    if (!obj.in_room) return false;
    // A player's corpse counts even without the buried flag, provided it lies directly in a room.
    // What it contains is written along with it by write_contents.
    const bool corpse = obj.obj_index && obj.obj_index->vnum == vnum::pc_corpse;
    return (corpse || obj.extra_flags.has(EXTRA_BURIED)) && !comes_back_by_reset(obj);
}

}  // namespace

// The comparison answers false on a match, hence the negation. A ban covers every site that ends
// in its text, so one on "net" also catches longer names ending in "net".
bool is_banned_site(std::string_view site) {
    for (const NameEntry& ban : ban_list)
        if (!str_suffix(ban.name, site)) return true;
    return false;
}

bool ban_update() {
    Writer out;
    for (const NameEntry& ban : ban_list) {
        out.text("Ban\t");
        out.string(ban.name);
        out.text(";\n");
    }
    // load_bans ends quietly only on this word; without it the load would log an unusual entry.
    out.text("eof\n");
    if (save_file(ban_file, out)) return true;
    log_save_failure(ban_file);
    return false;
}

// A missing file is not reported and adds no bans. A malformed entry ends the load, but the bans
// read before it stay in force.
void load_bans() {
    auto text = platform::read_file(ban_file);
    if (!text) return;
    Reader in(ban_file, std::move(*text));
    for (;;) {
        bool error = false;
        in.skip_comments();
        if (in.at_end()) {
            bug("Unusual entry in ban file: '%s'", "");
            return;
        }
        const std::string word = in.word(error);
        // Checked before the error flag, so a closing eof is accepted even if reading it raised an
        // error.
        if (!str_cmp(word, "eof")) return;
        if (error || str_cmp(word, "ban")) {
            bug("Unusual entry in ban file: '%s'", word);
            return;
        }
        const std::string site = in.string(error);
        if (error) return;
        // Added before the semicolon is checked, so a ban that lacks one still counts although
        // reading stops there.
        push_name(ban_list, site);
        if (in.letter() != ';') {
            bug("Missing semi-colon in ban file.");
            return;
        }
    }
}

// The whole name has to match, unlike a ban, which needs only the end of the site.
bool is_bad_name(std::string_view name) {
    for (const NameEntry& entry : badname_list)
        if (!str_cmp(entry.name, name)) return true;
    return false;
}

bool save_badnames() {
    Writer out;
    // No eof word follows the names, as load_badnames simply reads until the text runs out.
    for (const NameEntry& name : badname_list) {
        out.string(name.name);
        out.text("\n");
    }
    if (save_file(badname_file, out)) return true;
    log_save_failure(badname_file);
    return false;
}

void load_badnames() {
    auto text = platform::read_file(badname_file);
    if (!text) {
        log_string("No badname file.");
        return;
    }
    Reader in(badname_file, std::move(*text));
    for (;;) {
        in.skip_comments();
        if (in.at_end()) return;
        bool error = false;
        const std::string name = in.string(error);
        if (error) return;
        push_name(badname_list, name);
    }
}

bool save_unique_key() {
    Writer out;
    out.printf("%d\n", sysinfo.obj_key);
    if (save_file(unique_key_file, out)) return true;
    log_save_failure(unique_key_file);
    return false;
}

void load_unique_key() {
    auto text = platform::read_file(unique_key_file);
    if (!text) {
        log_string("No unique key file.");
        return;
    }
    // The extra line feed makes sure something follows the number even if the file ends on its
    // last digit.
    Reader in(unique_key_file, std::move(*text) + "\n");
    bool error = false;
    const int key = in.number(error);
    // A key of 0 or less becomes 1; an unreadable one leaves the counter as it was.
    if (!error) sysinfo.obj_key = std::max(key, 1);
}

bool save_religions() { return save_items("system/religion.txt", religion_list); }
bool save_clans() { return save_items("system/clans.txt", clan_list); }
bool save_planes() { return save_items("system/planes.txt", plane_list); }
bool save_highest() { return save_items("system/highest.txt", highest_list); }

bool save_socials() {
    Writer out(true);
    // Socials sit in hash buckets and not in one list, so save_items cannot take them, and the
    // file follows bucket order.
    for (const auto& bucket : social_hash)
        for (const Social& social : bucket) {
            write_item(out, record_type(&social), social);
            out.text("\n");
        }
    out.text("\neof\n\n");
    if (save_file("system/socials.txt", out)) return true;
    log_save_failure("system/socials.txt");
    return false;
}

bool save_buried_items() {
    Writer out(true);
    // Lets obj_room_not_stored pass the room number through. It has to be cleared after the loop,
    // or objects in later saves would be written with their rooms too.
    writing_buried = true;
    for (const Obj& obj : obj_list)
        if (is_buried_item(obj)) write_item(out, record_type(&obj), obj);
    writing_buried = false;
    out.text("\neof\n\n");
    if (save_file("system/buried.txt", out)) return true;
    log_save_failure("system/buried.txt");
    return false;
}

// One failing class does not stop the others; the result is false if at least one file was not
// written.
bool save_poses() {
    bool saved = true;
    for (int c = 0; c < class_count; ++c) {
        Writer out(true);
        for (const Pose& pose : pose_lists[static_cast<std::size_t>(c)])
            write_item(out, record_type(&pose), pose);
        out.text("\neof\n");
        if (save_file(pose_path(c), out)) continue;
        log_pose_failure(c);
        saved = false;
    }
    return saved;
}

void load_poses() {
    const TypeRow pose_row[] = {{"Pose", nullptr}};
    for (int c = 0; c < class_count; ++c) {
        const std::string path = pose_path(c);
        auto text = platform::read_file(path);
        // A class without a file is logged and skipped, and the remaining classes still load.
        if (!text) {
            std::perror(path.c_str());
            log_string("No pose file for the %s class.", class_table[static_cast<std::size_t>(c)].name);
            continue;
        }
        Reader in(path, std::move(*text));
        const TypeRow* type = nullptr;
        while (next_item(in, pose_row, type) == NextItem::item) {
            Pose* pose = load_item(in, record_type(static_cast<const Pose*>(nullptr)));
            // A pose that fails to load ends this class's file, but those already read are kept.
            if (!pose) break;
            pose_lists[static_cast<std::size_t>(c)].push_front(*pose);
        }
    }
}

void load_system_file(std::string_view path) {
    if (open_file_reading(path, stored_types()) != FileLoad::failed) return;
    const std::string bad = std::string(path) + ".bad";
    // Later saves write to the same path, so the copy preserves the file as it was when loading
    // failed. The message appears only if the copy was made.
    if (platform::copy_file(path, bad)) log_string("%s failed to load; it is kept as %s.", path, bad);
}

// Returns the paths that were not written, so an empty result means that no failure was recorded.
std::vector<std::string> save_system_files() {
    // Every file that fails is named by the batch, whether it failed at once
    // or on its way to the disk, so the savers' own answers are not needed here.
    SaveBatch files;
    save_changed_areas();
    (void)save_socials();
    (void)save_buried_items();
    (void)save_highest();
    (void)save_unique_key();
    (void)save_religions();
    (void)save_clans();
    (void)save_badnames();
    (void)save_poses();
    (void)save_planes();
    // A file that fails only when the batch reaches the disk has not been
    // reported by its saver, which saw it written.
    const std::size_t failed_at_once = files.failures().size();
    // Must run before the list is returned, as it can still add failures.
    files.end();
    // With two failures before the end and three after it, only the third is logged here, since
    // the first two were already known. A path log_save_failure does not recognise is still
    // returned.
    for (std::size_t i = failed_at_once; i < files.failures().size(); ++i)
        log_save_failure(files.failures()[i]);
    return files.failures();
}
