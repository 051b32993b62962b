// The server's configuration and running counters, and the kill table.
#pragma once

#include <array>
#include <ctime>

#include "base/flags.h"
#include "base/shared_string.h"
#include "world/tables/flags.h"

struct SysInfo {
    SharedString name;
    int version = 1;
    int minor = 0;
    int build = 1;
    SharedString date;
    SharedString platform;
    std::time_t reboot_time = 0;  // 0 none
    int obj_key = 1;              // the next unique object key
    int char_id = 1;              // the next character id
    int numlock = 0;
    int saveat = 2;
    int file = 0;
    Flags<SysFlag> flags;
    SharedString dictionary;
    int pulse = 0;
    int logins = 0;
    int new_chars = 0;
    int online = 0;
    int max_online = 0;
    int levels_gained = 0;
    int char_deaths = 0;
    int mob_deaths = 0;
};

extern SysInfo sysinfo;

// Unique numbers run from 1 to 0x3fffffff and start again at 1.
inline constexpr int max_unique_number = 0x3fffffff;
[[nodiscard]] int next_char_id();
[[nodiscard]] int next_obj_key();

// Mobile prototypes and kills by level.
struct KillEntry {
    int number = 0;
    int killed = 0;
};
inline constexpr int kill_table_size = 500;
extern std::array<KillEntry, kill_table_size> kill_table;
// The row of a level, clamped into the table.
[[nodiscard]] KillEntry& kill_entry(int level);
