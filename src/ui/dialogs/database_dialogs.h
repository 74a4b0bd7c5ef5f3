#pragma once

#include <optional>
#include <string>

namespace listora {

// The two questions the database commands ask in windows of their own, so that they can be answered
// from a script in tests. Paths are file-system bytes.
class DatabaseDialogs {
public:
    virtual ~DatabaseDialogs() = default;

    // "Create a new database", starting from the folder and name of proposed; the path of the new
    // database (folder + "/" + name + ".tqdb"), or nothing when cancelled.
    virtual std::optional<std::string> AskNewDatabasePath(const std::string& proposed) = 0;
    // "Enter password": true once the user typed the password that stored holds; false when cancelled.
    virtual bool AskDatabasePassword(const std::string& stored) = 0;
};

} // namespace listora
