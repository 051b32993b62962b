/*
 * Makes and checks salted password hashes; a check hashes the typed text again with the stored
 * hash as its salt.
 */
#include "world/storage/password.h"

#include "platform/crypt.h"

namespace {

constexpr std::size_t hash_length = 13;

bool in_alphabet(char c) {
    return c == '.' || c == '/' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

std::string password_hash(std::string_view password, std::string_view salt) {
    std::string mended = "..";
    // Positions the salt does not fill keep their ".": "O'" gives "O.", "a" gives "a.".
    for (std::size_t i = 0; i < 2 && i < salt.size(); ++i) mended[i] = in_alphabet(salt[i]) ? salt[i] : '.';
    return platform::des_crypt(password, mended);
}

bool password_matches(std::string_view typed, std::string_view stored) {
    if (stored.size() != hash_length) return false;
    return password_hash(typed, stored) == stored;
}
