/*
 * Builds a fresh world folder on disk: write_bench_world copies the data tree, has write_area
 * print the generated area into it, then rewrites the area list to name that file. The copy comes
 * first because both writes go into its area folder.
 */
#include "bench_world.h"

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

void write_area(std::ostream& out, int rooms) {
    // Inclusive: 5 rooms from 100000 end at 100004.
    const int last = bench_first_vnum + rooms - 1;
    out << "Area { Name \"The Long Corridor\"; Plane \"Vael\"; LVnum " << bench_first_vnum << "; UVnum "
        << last << "; };\n";
    out << "Mobile { Vnum " << bench_mobile_vnum
        << "; Name \"moth pale\"; Short \"a pale moth\"; Long \"A pale moth flutters about.\\n\";"
           " Level 3; Act (npc); };\n";
    out << "Object { Vnum " << bench_object_vnum
        << "; Name \"bead\"; Short \"a bead\"; Long \"A bead lies here.\";"
           " Level 1; Weight 1; Type (trash); Wear (take); Values [0, 0, 0, 0]; };\n";
    out << "Object { Vnum " << bench_bag_vnum
        << "; Name \"bag\"; Short \"a bag\"; Long \"A bag lies here.\";"
           " Level 1; Weight 1; Type (container); Wear (take); Values [2000000000, 0, 0, 0]; };\n";
    for (int vnum = bench_first_vnum; vnum <= last; ++vnum) {
        out << "Room { Vnum " << vnum
            << "; Name \"A stretch of corridor\"; Desc \"Bare stone walls run on.\\n\";"
            << " Flags (indoors); Sector (inside); Exit [";
        // The first room has no west exit and the last no east, so the comma is set only once an
        // east exit is written; a single room gets an empty list.
        const char* comma = "";
        if (vnum < last) {
            out << " @(<dir> east) { ToRoom " << vnum + 1 << "; }";
            comma = ",";
        }
        if (vnum > bench_first_vnum) out << comma << " @(<dir> west) { ToRoom " << vnum - 1 << "; }";
        out << " ];";
        // Odd offsets only: of 5 rooms, 100001 and 100003 get the reset.
        if ((vnum - bench_first_vnum) % 2 == 1) out << " Resets { M " << bench_mobile_vnum << " 1000000; };";
        out << " };\n";
    }
    out << "eof\n";
}

}  // namespace

// Whatever the folder held before is deleted.
void write_bench_world(const std::string& folder, int rooms) {
    fs::remove_all(folder);
    fs::copy(fs::path(VERDANE_SOURCE_DIR) / "data", folder, fs::copy_options::recursive);
    std::ofstream area(fs::path(folder) / "area" / "corridor.are");
    write_area(area, rooms);
    std::ifstream list_in(fs::path(folder) / "area" / "AREA.LST");
    std::string list, line;
    // The "$" line is dropped here and written again after the new name, so it stays last.
    while (std::getline(list_in, line))
        if (line != "$") list += line + "\n";
    // Opening truncates the list, so it must have been read whole by now.
    std::ofstream(fs::path(folder) / "area" / "AREA.LST") << list << "corridor.are\n$\n";
}
