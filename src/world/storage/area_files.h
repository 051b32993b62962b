// Area files and the list of them: writing one area and the automatic save
// of changed areas (the builders' asave command is in storage_commands.h).
#pragma once

#include <string>
#include <string_view>

struct Area;
struct Char;

inline constexpr const char* area_folder = "area";

[[nodiscard]] std::string area_file_path(const Area& area);

// Writes area/AREA.LST: every area that is not deleted and whose file exists.
bool save_area_list();

// Writes one area's file; false when it could not be written. A deleted or
// finished area is not written and counts as saved.
bool open_area(Area& area);

// Writes every changed or added area (every area with the saveall flag),
// then the area list.
void save_changed_areas();
