#include "model/task_note.h"

#include <algorithm>
#include <cstddef>

namespace listora {

namespace {

// The stored form: every LF ends a CR LF, there are no other CRs, and a text that is not empty ends with
// a CR LF.
bool IsCanonicalNoteText(std::string_view text) {
    if (text.empty()) {
        return true;
    }
    if (!text.ends_with("\r\n")) {
        return false;
    }
    std::size_t lineFeeds = 0;
    for (std::size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1)) {
        if (at == 0 || text[at - 1] != '\r') {
            return false;
        }
        ++lineFeeds;
    }
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\r')) == lineFeeds;
}

} // namespace

std::string NoteText(const TextLines& lines) {
    std::size_t size = 0;
    for (const std::string& line : lines) {
        size += line.size() + 2;
    }
    std::string text;
    text.reserve(size);
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

TextLines NoteLines(std::string_view text) {
    TextLines lines;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = at;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n') {
            ++end;
        }
        lines.emplace_back(text.substr(at, end - at));
        at = end;
        if (at < text.size() && text[at] == '\r') {
            ++at;
        }
        if (at < text.size() && text[at] == '\n') {
            ++at;
        }
    }
    return lines;
}

std::string CanonicalNoteText(std::string text) {
    if (IsCanonicalNoteText(text)) {
        return text;
    }
    return NoteText(NoteLines(text));
}

bool SameNoteText(const TextLines& a, const TextLines& b) {
    if (a == b) {
        return true;
    }
    // Different lines can still make the same text ("x\r\ny" against "x" and "y").
    return NoteText(a) == NoteText(b);
}

} // namespace listora
