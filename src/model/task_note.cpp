#include "model/task_note.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace listora {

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

TaskNote::~TaskNote() = default;

std::string_view TaskNote::Text() const {
    if (m_form == Form::Unknown) {
        if (IsCanonicalNoteText(Stored())) {
            m_form = Form::Canonical;
        } else {
            OwnParts().canonical = NoteText(NoteLines(Stored()));
            m_form = Form::Derived;
        }
    }
    return m_form == Form::Derived ? std::string_view(m_own->canonical) : Stored();
}

const TextLines& TaskNote::Lines() const {
    Own& own = OwnParts();
    if (!own.lines) {
        own.lines = std::make_unique<TextLines>(NoteLines(Stored()));
    }
    return *own.lines;
}

TaskNote::Own& TaskNote::OwnParts() const {
    if (!m_own) {
        m_own = std::make_unique<Own>();
    }
    return *m_own;
}

void TaskNote::SetStoredView(std::string_view bytes) {
    if (bytes.size() > UINT32_MAX) {
        SetStored(bytes);
        return;
    }
    m_own.reset();
    m_data = bytes.data();
    m_size = static_cast<std::uint32_t>(bytes.size());
    m_form = bytes.empty() ? Form::Canonical : Form::Unknown;
}

void TaskNote::SetStored(std::string_view bytes) {
    Adopt(std::string(bytes), bytes.empty() ? Form::Canonical : Form::Unknown);
}

void TaskNote::SetText(std::string text) {
    Adopt(std::move(text), Form::Canonical);
}

void TaskNote::Adopt(std::string text, Form form) {
    if (text.empty()) {
        m_own.reset();
        m_data = nullptr;
        m_size = 0;
        m_form = Form::Canonical;
        return;
    }
    Own& own = OwnParts();
    own.text = std::move(text);
    own.canonical.clear();
    own.lines.reset();
    m_data = own.text.data();
    m_size = static_cast<std::uint32_t>(own.text.size());
    m_form = form;
}

void TaskNote::SetLines(std::string text, const TextLines& lines) {
    SetText(std::move(text));
    // Lines without breaks of their own come back the same from the text, so they need not be kept.
    // Two searches for one character each: find_first_of looks up every character of the line in the set.
    const bool breakFree = std::none_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find('\n') != std::string::npos || line.find('\r') != std::string::npos;
    });
    if (!breakFree) {
        OwnParts().lines = std::make_unique<TextLines>(lines);
    }
}

} // namespace listora
