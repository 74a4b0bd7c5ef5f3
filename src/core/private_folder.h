#pragma once

#include <filesystem>
#include <string>

namespace listora {

// A folder only its user can reach: a real folder (not a link to one) that the user owns, with no access
// for the group or others.
bool IsPrivateFolder(const std::filesystem::path& folder);

// Makes the folder private: creates it (and missing parents) with mode 0700, or takes the group's and
// others' access away from an existing folder of the user's. False, with the reason in why when given,
// when it is not a folder, belongs to another user, or cannot be created or changed.
bool MakePrivateFolder(const std::filesystem::path& folder, std::string* why = nullptr);

} // namespace listora
