#pragma once

#include <string>
#include <vector>

namespace listora::test {

// The text of each page of a PDF, as pdftotext reads it.
std::vector<std::string> PdfPages(const std::string& path);

} // namespace listora::test
