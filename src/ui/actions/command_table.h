#pragma once

#include "ui/actions/command_id.h"

#include <span>

namespace listora {

// One command of the program as the user meets it: in menus, on toolbars, in the tray menu and by its
// keys. Menus and toolbars are built from the ids; the feature modules give each its handlers.
struct CommandEntry {
    CommandId id;
    const char* name;      // "ActionNewTask": the action's object name
    const char* caption;   // menu text; "&" marks the mnemonic
    const char* hint;      // tool tip and status-bar text
    const char* shortcut;  // portable key sequence text, or empty
    int minimumKind = 0;   // hidden and disabled in editions below this kind
    const char* icon = ""; // command icon name, or empty
    int group = 0;         // commands of one non-zero group are exclusive when checked
    bool autoCheck = false;
    int tag = 0;
    bool hidden = false; // hidden in every edition (reached from elsewhere, or a holder)
};

// Every command, in the order of the ids.
std::span<const CommandEntry> CommandTable();
const CommandEntry& CommandEntryOf(CommandId id);

} // namespace listora
