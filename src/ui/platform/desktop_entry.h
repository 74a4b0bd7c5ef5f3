#pragma once

#include <filesystem>
#include <string>

namespace listora {

// The desktop entry the program installs for the user, made from the one it ships: every Exec= line
// runs the program at its full path (the line's arguments, such as %f, stay), TryExec= and Icon= name
// full paths, and an entry without a Name= gets the product's name. Everything else is kept as shipped.
std::string MakeDesktopEntry(const std::string& shipped, const std::filesystem::path& executable,
                             const std::filesystem::path& icon, const std::string& productName);

// A path as one argument of an Exec= line: quoted where the desktop entry format asks for it, with the
// escapes of both its quoting and its string values, and % doubled.
std::string DesktopExecArgument(const std::string& path);

} // namespace listora
