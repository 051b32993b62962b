// Player passwords, stored only as their traditional 13-character DES hash.
#pragma once

#include <string>
#include <string_view>

// The hash of a password with the first two characters of `salt`; a salt
// character outside the hash's alphabet (the apostrophe of O'Neil) counts as ".".
[[nodiscard]] std::string password_hash(std::string_view password, std::string_view salt);

// Whether the typed text hashes, with the stored hash as salt, to that hash.
// A stored text that is no hash matches nothing.
[[nodiscard]] bool password_matches(std::string_view typed, std::string_view stored);
