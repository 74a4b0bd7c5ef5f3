#include "model/task_note.h"

#include <cstddef>

namespace listora {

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

bool SameNoteText(const TextLines& a, const TextLines& b) {
    if (a == b) {
        return true;
    }
    // Different lines can still make the same text ("x\r\ny" against "x" and "y").
    return NoteText(a) == NoteText(b);
}

} // namespace listora
