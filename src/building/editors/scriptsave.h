// Scriptsave: an area written out as the editor commands that build it again,
// optionally moved to another range of vnums.
#pragma once

#include <string>
#include <string_view>

struct Area;
struct Char;

enum class ScriptDialect { verdane = 1, kelmira = 2 };

// The script of the area, every vnum but the recall room moved by `shift`.
[[nodiscard]] std::string area_script(const Area& area, ScriptDialect dialect, int shift);

void do_scriptsave(Char& ch, std::string_view argument);
