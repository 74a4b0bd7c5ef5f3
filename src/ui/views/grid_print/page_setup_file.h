#pragma once

#include <filesystem>
#include <string_view>

class QPrinter;

namespace listora {

// The page setup a printout was last made with (orientation, paper, margins), kept between runs in the
// print styles file, one section per printout. A file that cannot be read or written, or a value that
// makes no sense, leaves the printer's own setup: a page setup is not worth a message.
void RestorePageSetup(QPrinter& printer, const std::filesystem::path& file, std::string_view section);
void SavePageSetup(const QPrinter& printer, const std::filesystem::path& file, std::string_view section);

} // namespace listora
