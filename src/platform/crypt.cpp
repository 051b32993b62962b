/*
 * Hashes a password through crypt_r, with a work area made for each call.
 */
#include "platform/crypt.h"

#include <crypt.h>

#include <cstring>
#include <memory>

namespace platform {

std::string des_crypt(std::string_view password, std::string_view salt) {
    auto data = std::make_unique<crypt_data>();
    std::memset(data.get(), 0, sizeof(crypt_data));
    const std::string key(password);
    const std::string setting(salt.substr(0, 2));
    const char* hash = crypt_r(key.c_str(), setting.c_str(), data.get());
    // libcrypt may report failure as null or as a text starting with '*', so both are tested.
    if (!hash || hash[0] == '*' || std::strlen(hash) != 13) return {};
    return hash;
}

}  // namespace platform
