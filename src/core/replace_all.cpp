/*
 * Builds the result in a separate string in one pass, copying the stretch before each match and
 * then the replacement; the in-place form leaves its text untouched when nothing matches.
 */
#include "core/replace_all.h"

namespace listora {

std::string ReplaceAll(std::string_view text, std::string_view pattern, std::string_view replacement) {
    if (pattern.empty())
        return std::string(text);
    std::string result;
    result.reserve(text.size());
    std::size_t from = 0;
    for (std::size_t at = text.find(pattern); at != std::string_view::npos; at = text.find(pattern, from)) {
        result.append(text.substr(from, at - from));
        result.append(replacement);
        // Matches never overlap: "aaa" with pattern "aa" gets one replacement and keeps its last
        // "a".
        from = at + pattern.size();
    }
    result.append(text.substr(from));
    return result;
}

void ReplaceAllIn(std::string& text, std::string_view pattern, std::string_view replacement) {
    if (pattern.empty() || text.find(pattern) == std::string::npos)
        return;
    text = ReplaceAll(text, pattern, replacement);
}

} // namespace listora
