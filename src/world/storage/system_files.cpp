#include "world/storage/system_files.h"

#include "base/log.h"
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

NameList ban_list;
NameList badname_list;

namespace {

constexpr const char* ban_file = "system/ban.txt";
constexpr const char* badname_file = "system/badnames.txt";
constexpr const char* unique_key_file = "system/unique.key";

void push_name(NameList& list, std::string_view name) {
    auto* entry = new NameEntry;
    entry->name = name;
    list.push_front(*entry);
}

// A structured system file: its items in list order, each followed by a line feed.
template <typename List>
void save_items(std::string_view path, const List& list, std::string_view failure) {
    Writer out(true);
    for (const auto& record : list) {
        write_item(out, record_type(&record), record);
        out.text("\n");
    }
    out.text("\neof\n\n");
    if (!save_file(path, out)) bug("%s", failure);
}

std::string pose_path(int class_index) {
    return format("system/poses/%s", class_table[static_cast<std::size_t>(class_index)].who_name);
}

bool comes_back_by_reset(const Obj& obj) {
    if (!obj.obj_index || !obj.obj_index->extra_flags.has(EXTRA_BURIED)) return false;
    for (const Reset& reset : obj.in_room->resets)
        if (reset.command == 'O' && reset.first_arg == obj.obj_index->vnum) return true;
    return false;
}

bool is_buried_item(const Obj& obj) {
    if (!obj.in_room) return false;
    const bool corpse = obj.obj_index && obj.obj_index->vnum == vnum::pc_corpse;
    return (corpse || obj.extra_flags.has(EXTRA_BURIED)) && !comes_back_by_reset(obj);
}

}  // namespace

bool is_banned_site(std::string_view site) {
    for (const NameEntry& ban : ban_list)
        if (!str_suffix(ban.name, site)) return true;
    return false;
}

void ban_update() {
    Writer out;
    for (const NameEntry& ban : ban_list) {
        out.text("Ban\t");
        out.string(ban.name);
        out.text(";\n");
    }
    out.text("eof\n");
    if (!save_file(ban_file, out)) bug("Ban_update: open_file of BAN_FILE failed");
}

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
        if (!str_cmp(word, "eof")) return;
        if (error || str_cmp(word, "ban")) {
            bug("Unusual entry in ban file: '%s'", word);
            return;
        }
        const std::string site = in.string(error);
        if (error) return;
        push_name(ban_list, site);
        if (in.letter() != ';') {
            bug("Missing semi-colon in ban file.");
            return;
        }
    }
}

bool is_bad_name(std::string_view name) {
    for (const NameEntry& entry : badname_list)
        if (!str_cmp(entry.name, name)) return true;
    return false;
}

void save_badnames() {
    Writer out;
    for (const NameEntry& name : badname_list) {
        out.string(name.name);
        out.text("\n");
    }
    if (!save_file(badname_file, out)) bug("No bad name file.");
}

void load_badnames() {
    auto text = platform::read_file(badname_file);
    if (!text) {
        bug("No badname file.");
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

void save_unique_key() {
    Writer out;
    out.printf("%d\n", sysinfo.obj_key);
    if (!save_file(unique_key_file, out)) bug("No unique key file.");
}

void load_unique_key() {
    auto text = platform::read_file(unique_key_file);
    if (!text) {
        bug("No unique key file.");
        return;
    }
    Reader in(unique_key_file, std::move(*text) + "\n");
    bool error = false;
    const int key = in.number(error);
    if (!error) sysinfo.obj_key = std::max(key, 1);
}

void save_religions() { save_items("system/religion.txt", religion_list, "Cannot open religion file."); }
void save_clans() { save_items("system/clans.txt", clan_list, "Cannot open clan file."); }
void save_planes() { save_items("system/planes.txt", plane_list, "Cannot open planes file."); }
void save_highest() { save_items("system/highest.txt", highest_list, "Couldn't open highest file."); }

void save_socials() {
    Writer out(true);
    for (const auto& bucket : social_hash)
        for (const Social& social : bucket) {
            write_item(out, record_type(&social), social);
            out.text("\n");
        }
    out.text("\neof\n\n");
    if (!save_file("system/socials.txt", out)) bug("Cannot open social file.");
}

void save_buried_items() {
    Writer out(true);
    writing_buried = true;
    for (const Obj& obj : obj_list)
        if (is_buried_item(obj)) write_item(out, record_type(&obj), obj);
    writing_buried = false;
    out.text("\neof\n\n");
    if (!save_file("system/buried.txt", out)) log_string("Couldn't open buried items file.");
}

void save_poses() {
    for (int c = 0; c < class_count; ++c) {
        Writer out(true);
        for (const Pose& pose : pose_lists[static_cast<std::size_t>(c)])
            write_item(out, record_type(&pose), pose);
        out.text("\neof\n");
        if (!save_file(pose_path(c), out))
            bug("Bad pose table filename for class %s: %s", class_table[static_cast<std::size_t>(c)].name,
                pose_path(c));
    }
}

void load_poses() {
    const TypeRow pose_row[] = {{"Pose", nullptr}};
    for (int c = 0; c < class_count; ++c) {
        const std::string path = pose_path(c);
        auto text = platform::read_file(path);
        if (!text) {
            log_string("No pose file for the %s class.", class_table[static_cast<std::size_t>(c)].name);
            continue;
        }
        Reader in(path, std::move(*text));
        const TypeRow* type = nullptr;
        while (next_item(in, pose_row, type) == NextItem::item) {
            Pose* pose = load_item(in, record_type(static_cast<const Pose*>(nullptr)));
            if (!pose) break;
            pose_lists[static_cast<std::size_t>(c)].push_front(*pose);
        }
    }
}

void load_system_file(std::string_view path) {
    if (open_file_reading(path, stored_types()) != FileLoad::failed) return;
    const std::string bad = std::string(path) + ".bad";
    if (platform::copy_file(path, bad)) log_string("%s failed to load; it is kept as %s.", path, bad);
}

void save_system_files() {
    SaveBatch files;
    save_changed_areas();
    save_socials();
    save_buried_items();
    save_highest();
    save_unique_key();
    save_religions();
    save_clans();
    save_badnames();
    save_poses();
    save_planes();
}
