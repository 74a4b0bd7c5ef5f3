#pragma once

#include "ui/platform/program_folders.h"

#include <filesystem>
#include <functional>
#include <string>

namespace listora {

// ${XDG_DATA_HOME:-~/.local/share}: where the user's own mime packages and desktop entries live.
// environment as for ProgramFolders (the process environment when empty).
std::filesystem::path UserDataHome(const ProgramFolders::Environment& environment = {});

// Starts a desktop database tool ("update-mime-database", "update-desktop-database") on a folder
// without waiting for it; a tool that is not installed is no error.
using DesktopToolRunner = std::function<void(const std::string& tool, const std::filesystem::path& folder)>;
void StartDesktopTool(const std::string& tool, const std::filesystem::path& folder);

// Tells the desktop that database files (".tqdb", application/x-tqdb) open with this program. Each of
// these is written only when it is missing or differs, atomically:
//   <dataHome>/mime/packages/listora-tqdb.xml    the shipped <share>/mime/listora-tqdb.xml, byte for byte;
//                                                 then update-mime-database <dataHome>/mime
//   <dataHome>/applications/<edition>.desktop    the shipped <share>/desktop/<edition>.desktop with the
//                                                 program's and icon's full paths (MakeDesktopEntry);
//                                                 then update-desktop-database <dataHome>/applications
// Nothing is thrown and nothing shown: returns false when a shipped file could not be read or a file
// could not be written (whatever could be done is done).
bool WriteFileAssociation(const ProgramFolders& folders, const std::string& productName,
                          const std::filesystem::path& dataHome);
// As above, with the tools started through runTool (tests record them).
bool WriteFileAssociation(const ProgramFolders& folders, const std::string& productName,
                          const std::filesystem::path& dataHome, const DesktopToolRunner& runTool);

} // namespace listora
