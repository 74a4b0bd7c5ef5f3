/*
 * Holds profile text as a list of classified lines, so that an edit touches only the line it
 * concerns. Parse splits the text and has ParseLine keep each line's raw text beside its decoded
 * name and value. Find matches on the decoded parts, while Text joins only the raw ones. Code that
 * changes a value must therefore update both, as Set does.
 */
#include "app/profile_document.h"

#include "core/text_toolkit.h"

#include <stdexcept>

namespace listora {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool IsQuote(char c) {
    return c == '"' || c == '\'';
}

// Profile files trim the blanks around a value and drop one pair of enclosing quotes.
std::string Unquote(std::string_view value) {
    value = Trim(value);
    // The size test keeps a lone quote character from counting as both ends. Blanks inside the
    // quotes survive, because nothing is trimmed after the pair is removed.
    if (value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

// The inverse of Unquote: a value that would lose blanks or quotes on reading is wrapped in quotes.
std::string Quote(std::string_view value) {
    // For example 'x' with its own quotes is stored as "'x'", and Unquote then removes just the
    // outer pair. A value with a quote at one end only needs no wrapping.
    const bool needsQuotes =
        !value.empty() && (IsBlank(value.front()) || IsBlank(value.back()) ||
                           (value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front()));
    return needsQuotes ? "\"" + std::string(value) + "\"" : std::string(value);
}

bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// Accepts only names that ParseLine would read back unchanged: it trims the name and ends it at
// the first "]".
void CheckSection(std::string_view section) {
    if (section.empty() || Trim(section) != section || HasLineBreak(section) ||
        section.find(']') != std::string_view::npos)
        throw std::invalid_argument("Invalid settings section name \"" + std::string(section) + "\"");
}

// A key starting with "[", ";" or "#" would be parsed as a header or a comment, and one holding
// "=" would be split too early.
void CheckKey(std::string_view key) {
    if (key.empty() || Trim(key) != key || HasLineBreak(key) || key.find('=') != std::string_view::npos ||
        key.front() == '[' || key.front() == ';' || key.front() == '#')
        throw std::invalid_argument("Invalid settings key name \"" + std::string(key) + "\"");
}

} // namespace

ProfileDocument::Line ProfileDocument::ParseLine(std::string text) {
    Line line;
    // This view points into text, so text may be moved into the line only after name and value
    // have been copied out.
    const std::string_view content = Trim(text);
    // A line that opens with "[" is never tried as a key: without a closing bracket it stays
    // Other, even if it holds "=".
    if (!content.empty() && content.front() == '[') {
        const auto close = content.find(']');
        if (close != std::string_view::npos) {
            line.kind = LineKind::Section;
            line.name = std::string(Trim(content.substr(1, close - 1)));
        }
    } else if (!content.empty() && content.front() != ';' && content.front() != '#') {
        // The first "=" splits the line, so a=b=c gives the name a and the value b=c.
        const auto equals = content.find('=');
        if (equals != std::string_view::npos && !Trim(content.substr(0, equals)).empty()) {
            line.kind = LineKind::Key;
            line.name = std::string(Trim(content.substr(0, equals)));
            line.value = Unquote(content.substr(equals + 1));
        }
    }
    line.text = std::move(text);
    return line;
}

ProfileDocument ProfileDocument::Parse(std::string_view text) {
    ProfileDocument document;
    bool inSection = false;
    while (!text.empty()) {
        auto end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!raw.empty() && raw.back() == '\r') {
            raw.remove_suffix(1);
            // The first line alone decides the line ending that Text later writes after every
            // line.
            if (document.m_lines.empty())
                document.m_crlf = true;
        }
        Line line = ParseLine(std::string(raw));
        // Keys ahead of the first header are demoted to Other, which keeps their text but hides
        // them from lookups.
        if (line.kind == LineKind::Section)
            inSection = true;
        else if (line.kind == LineKind::Key && !inSection)
            line.kind = LineKind::Other;
        document.m_lines.push_back(std::move(line));
    }
    return document;
}

std::string ProfileDocument::Text() const {
    const char* newline = m_crlf ? "\r\n" : "\n";
    std::string text;
    for (const Line& line : m_lines) {
        text += line.text;
        text += newline;
    }
    return text;
}

// The scan runs on past the end of a matching section, so a section that appears twice is searched
// in both places. The returned pointer refers into m_lines and must not be used after a later Set,
// which may move or change the lines.
const std::string* ProfileDocument::Find(std::string_view section, std::string_view key) const {
    bool inSection = false;
    for (const Line& line : m_lines) {
        if (line.kind == LineKind::Section)
            inSection = SameTextIgnoringCase(line.name, section);
        else if (inSection && line.kind == LineKind::Key && SameTextIgnoringCase(line.name, key))
            return &line.value;
    }
    return nullptr;
}

// All names and the value are checked before the first change, so a rejected call leaves the
// document as it was.
void ProfileDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
    CheckSection(section);
    CheckKey(key);
    if (HasLineBreak(value))
        throw std::invalid_argument("The value of settings key \"" + std::string(key) + "\" holds a line break");

    bool inSection = false;
    bool inFirstSection = false;
    bool sectionFound = false;
    // Tracks where a new key would go. With [A], x=1, a blank line and [B] at indexes 0 to 3,
    // adding y to A moves this to 1 at the header and to 2 after x=1, so y lands before the blank
    // line.
    std::size_t insertAt = m_lines.size();
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        Line& line = m_lines[i];
        if (line.kind == LineKind::Section) {
            inSection = SameTextIgnoringCase(line.name, section);
            inFirstSection = inSection && !sectionFound;
            if (inFirstSection) {
                sectionFound = true;
                insertAt = i + 1;
            }
        } else if (inSection && line.kind == LineKind::Key) {
            if (SameTextIgnoringCase(line.name, key)) {
                line.value = std::string(value);
                // The name keeps the spelling found in the file, not the caller's, but blanks
                // around "=" are dropped.
                line.text = line.name + "=" + Quote(value);
                return;
            }
            if (inFirstSection)
                insertAt = i + 1;
        }
    }
    // A new key goes after the last key of the section's first occurrence, ahead of any blank
    // lines or comments that separate it from the next section.
    Line line;
    line.kind = LineKind::Key;
    line.name = std::string(key);
    line.value = std::string(value);
    line.text = line.name + "=" + Quote(value);
    if (!sectionFound) {
        Line header;
        header.kind = LineKind::Section;
        header.name = std::string(section);
        header.text = "[" + header.name + "]";
        m_lines.push_back(std::move(header));
        m_lines.push_back(std::move(line));
        return;
    }
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(insertAt), std::move(line));
}

} // namespace listora
