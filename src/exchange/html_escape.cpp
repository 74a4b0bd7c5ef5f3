#include "exchange/html_escape.h"

namespace listora {

// One pass gives the same text as replacing "&" first and then the others: the entities put in
// for ">", "<" and the quote are never looked at again.
std::string EscapeHtmlText(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            result += "&amp;";
            break;
        case '>':
            result += "&gt;";
            break;
        case '<':
            result += "&lt;";
            break;
        case '"':
            result += "&quot;";
            break;
        default:
            result += c;
        }
    }
    return result;
}

std::string HtmlEscape(std::string_view text) {
    if (text.empty())
        return "&nbsp;";
    return EscapeHtmlText(text);
}

} // namespace listora
