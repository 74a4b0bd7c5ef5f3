/*
 * Runs the pdftotext tool on a PDF, collects its standard output and cuts it at the form feeds
 * between pages.
 */
#include "pdf_text.h"

#include "support/sample_grid.h"

#include <cstdio>

namespace listora::test {

std::vector<std::string> PdfPages(const std::string& path) {
    const std::string text = [&path] {
        std::string output;
        FILE* pipe = ::popen(("pdftotext -layout '" + path + "' -").c_str(), "r");
        if (pipe == nullptr) {
            return output;
        }
        char buffer[4096];
        // A count of zero, at the end of the output, stops the loop.
        while (const std::size_t count = std::fread(buffer, 1, sizeof buffer, pipe)) {
            output.append(buffer, count);
        }
        ::pclose(pipe);
        return output;
    }();
    std::vector<std::string> pages = SplitText(text, '\f');
    // pdftotext ends the last page with a form feed too.
    if (!pages.empty() && pages.back().find_first_not_of(" \n") == std::string::npos) {
        // Removes one piece at most, so a blank last page stays in the result.
        pages.pop_back();
    }
    return pages;
}

} // namespace listora::test
