/*
 * Builds quoted CSV fields by copying the text in runs that end at a double quote and adding a
 * second quote after each run.
 */
#include "exchange/csv_text.h"

#include <cstring>

namespace listora {

namespace {

void AppendEscaped(std::string& out, std::string_view text) {
    while (!text.empty()) {
        const void* quote = std::memchr(text.data(), '"', text.size());
        if (quote == nullptr) {
            out.append(text);
            return;
        }
        // The run includes the quote it found, so the push below doubles it: for a"b the run is 2
        // characters, out gets a"" and b is left for the next pass.
        const std::size_t run = static_cast<std::size_t>(static_cast<const char*>(quote) - text.data()) + 1;
        out.append(text.substr(0, run));
        out.push_back('"');
        text.remove_prefix(run);
    }
}

} // namespace

std::string EscapeCSVText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    AppendEscaped(out, text);
    return out;
}

std::string QuoteCSVField(std::string_view text, bool last) {
    std::string out;
    AppendCSVField(out, text, last);
    return out;
}

void AppendCSVField(std::string& out, std::string_view text, bool last) {
    out.push_back('"');
    AppendEscaped(out, text);
    out.push_back('"');
    if (!last) {
        out.push_back(',');
    }
}

} // namespace listora
