/*
 * Holds the server's one configuration record and the kill table. Ids and keys come from counters
 * in that record, and a counter outside 1 to the maximum restarts at 1.
 */
#include "world/records/sysinfo.h"

#include <algorithm>

SysInfo sysinfo;
std::array<KillEntry, kill_table_size> kill_table{};

namespace {
int take_unique(int& counter) {
    if (counter < 1 || counter > max_unique_number) counter = 1;
    const int number = counter;
    counter = number == max_unique_number ? 1 : number + 1;
    return number;
}
}  // namespace

int next_char_id() { return take_unique(sysinfo.char_id); }
int next_obj_key() { return take_unique(sysinfo.obj_key); }

KillEntry& kill_entry(int level) { return kill_table[std::clamp(level, 0, kill_table_size - 1)]; }
