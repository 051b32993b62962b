// The traditional DES-based password hash of the system's libcrypt.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The 13-character hash, or an empty text when the library refuses the salt.
[[nodiscard]] std::string des_crypt(std::string_view password, std::string_view salt);

}  // namespace platform
