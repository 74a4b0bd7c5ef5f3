#pragma once

#include "ui/actions/command_id.h"
#include "ui/actions/command_table.h"

#include <ostream>

namespace listora {

// A command shows by its text name in test messages.
inline std::ostream& operator<<(std::ostream& out, CommandId id) {
    return out << CommandEntryOf(id).name;
}

} // namespace listora
