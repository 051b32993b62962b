// The system files: bans, forbidden names, the unique key and the structured
// files of socials, clans, religions and the like.
#pragma once

#include <string_view>

// Whether the name is on the list of forbidden names, ignoring case.
[[nodiscard]] bool is_bad_name(std::string_view name);
