// The system files: site bans, forbidden names and the next object key as
// line files; religions, clans, planes, socials, top-ten tables, buried
// objects and the poses of each class as structured files.
#pragma once

#include <string>
#include <vector>

#include "base/list.h"
#include "base/shared_string.h"

// One site ban or one forbidden name.
struct NameEntry {
    ListLink<NameEntry> link;
    SharedString name;
};
using NameList = List<NameEntry, &NameEntry::link>;
extern NameList ban_list;
extern NameList badname_list;

// The two lists share one free list of entries.
void push_name(NameList& list, std::string_view name);
void remove_name(NameList& list, NameEntry& entry);

// True when a site ban matches the end of the text, ignoring case.
[[nodiscard]] bool is_banned_site(std::string_view site);

// Whether the name is on the list of forbidden names, ignoring case.
[[nodiscard]] bool is_bad_name(std::string_view name);

bool ban_update();
void load_bans();
bool save_badnames();
void load_badnames();
bool save_unique_key();
void load_unique_key();
bool save_religions();
bool save_clans();
bool save_planes();
bool save_socials();
bool save_highest();
bool save_buried_items();
bool save_poses();
void load_poses();

// Reads one structured system file at boot. A file that fails part way keeps
// what was read before the failure and is copied to "<name>.bad", so that the
// next save, which writes only what was read, does not lose the rest for good.
void load_system_file(std::string_view path);

// Saves the changed areas and every system file, the system files waiting
// for the disk together; the paths of the files that could not be written.
[[nodiscard]] std::vector<std::string> save_system_files();
