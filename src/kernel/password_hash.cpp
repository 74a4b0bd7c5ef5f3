#include "kernel/password_hash.h"

#include <sodium.h>

#include <stdexcept>
#include <string>

namespace listora {

namespace {

constexpr std::string_view kHashPrefix = "$argon2id$";

void EnsureSodium() {
    if (sodium_init() < 0) {
        throw std::runtime_error("The password hashing library cannot start");
    }
}

} // namespace

bool IsHashedPassword(std::string_view stored) {
    return stored.size() < crypto_pwhash_STRBYTES && stored.substr(0, kHashPrefix.size()) == kHashPrefix;
}

std::string HashDatabasePassword(std::string_view plain) {
    if (plain.empty()) {
        return {};
    }
    EnsureSodium();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(hash, plain.data(), plain.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0) {
        throw std::runtime_error("Not enough memory to protect the database password");
    }
    return std::string(hash);
}

std::string StoredPasswordForm(std::string_view stored) {
    return IsHashedPassword(stored) ? std::string(stored) : HashDatabasePassword(stored);
}

bool DatabasePasswordMatches(std::string_view stored, std::string_view typed) {
    if (!IsHashedPassword(stored)) {
        // Constant time is pointless for a text that sits in the same file in the clear.
        return stored == typed;
    }
    EnsureSodium();
    // The hash string must be NUL-terminated for the library.
    const std::string hash(stored);
    // The cost parameters come from the file: a hash that does not carry the ones this program
    // writes could make the check take gigabytes and minutes, so it never matches.
    if (crypto_pwhash_str_needs_rehash(hash.c_str(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                       crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        return false;
    }
    return crypto_pwhash_str_verify(hash.c_str(), typed.data(), typed.size()) == 0;
}

} // namespace listora
