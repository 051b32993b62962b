// The skill table: every skill, spell and language by its number.
#pragma once

#include <string_view>

// The first skill whose name begins with `name`, ignoring case; -1 for none.
[[nodiscard]] int skill_lookup(std::string_view name);
