// Every command word of the game: its handler, the lowest position and trust
// that may use it, and how its lines are logged. Row order decides
// abbreviations: the first row that a typed word begins wins.
#pragma once

#include <span>
#include <string_view>

#include "world/tables/flags.h"

struct Char;

using CommandHandler = void (*)(Char& ch, std::string_view argument);

enum class LogMode : int { normal = 0, always = 1, never = 2 };

struct Command {
    const char* name = "";
    CommandHandler handler = nullptr;
    int position = POS_DEAD;
    int level = 0;
    LogMode log = LogMode::normal;
};

// The rows without the empty row that ends the table in lists.
extern const std::span<const Command> cmd_table;

// The first row whose name the word begins, sharing its first character,
// at a level the trust reaches; none when no row matches.
[[nodiscard]] const Command* find_command(std::string_view word, int trust);
