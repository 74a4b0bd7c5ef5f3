#pragma once

#include <string>
#include <string_view>

namespace listora {

// The database password is kept as a libsodium argon2id hash string ("$argon2id$v=19$m=…"), salted
// and not reversible. Files of earlier programs hold the password in plain text; such a value is
// still accepted and is replaced by its hash at the next save.

// True when stored is a hash string rather than a plain password of an older file.
bool IsHashedPassword(std::string_view stored);

// The hash string of plain; an empty password stays empty. Throws std::runtime_error when the
// hashing library cannot run (out of memory).
std::string HashDatabasePassword(std::string_view plain);

// The stored form to write: a hash string stays as it is, a plain password is hashed.
std::string StoredPasswordForm(std::string_view stored);

// True when typed is the password that stored holds: checked against the hash, or compared
// exactly with a plain password of an older file. An empty stored password matches only an empty
// typed one.
bool DatabasePasswordMatches(std::string_view stored, std::string_view typed);

} // namespace listora
