#pragma once

#include <string_view>

namespace listora {

// True when a ZIP package holds every part whole: its directory is found and each part inflates to the
// size the directory records, and each XML part ends with the closing tag of its root element. A
// spreadsheet library that writes its parts through temporary files and does not check those writes
// (a full temporary folder) gives a package that passes the library yet holds a part cut short.
bool IsWholeXmlPackage(std::string_view zip);

} // namespace listora
