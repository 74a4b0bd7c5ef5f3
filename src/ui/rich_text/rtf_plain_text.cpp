/*
 * Reduces RTF to its visible text in one forward pass over the bytes. Read handles braces and
 * plain characters and passes each backslash to ReadControl, which splits off either a single
 * symbol or a word with its number for ReadSymbol and ReadWord. They share one read position and a
 * stack with a hidden flag for each open group; output is dropped while the innermost flag is set,
 * but the input is still consumed.
 */
#include "ui/rich_text/rtf_plain_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <cstdlib>
#include <vector>

namespace listora {

namespace {

// Groups whose content is never text.
constexpr std::array<std::string_view, 12> kHiddenDestinations{
    "fonttbl", "colortbl", "stylesheet", "info",      "pict",      "header",
    "footer",  "object",   "listtable",  "themedata", "generator", "listoverridetable"};

bool IsHiddenDestination(std::string_view word) {
    for (std::string_view hidden : kHiddenDestinations) {
        if (word == hidden) {
            return true;
        }
    }
    return false;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower >= 'a' && lower <= 'f') {
        return lower - 'a' + 10;
    }
    return -1;
}

// Takes codes up to 0xFFFF, which its caller ensures by masking, so three bytes are enough: 0x20AC
// becomes E2 82 AC.
void AppendUtf8(std::string& out, unsigned long code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

class RtfReader {
public:
    explicit RtfReader(std::string_view rtf) : m_in(rtf) {}

    std::string Read() {
        while (m_pos < m_in.size()) {
            const char c = m_in[m_pos++];
            if (c == '{') {
                // A new group inherits the flag, so groups nested in a hidden one stay silent;
                // popping it brings back the outer group's visibility.
                m_hidden.push_back(Hidden());
            } else if (c == '}') {
                // A closing brace without an opening one is ignored.
                if (!m_hidden.empty()) {
                    m_hidden.pop_back();
                }
            } else if (c == '\\') {
                ReadControl();
            } else if (c != '\r' && c != '\n') {
                Emit(c);
            }
        }
        while (!m_out.empty() && (m_out.back() == '\n' || m_out.back() == ' ')) {
            m_out.pop_back();
        }
        return m_out;
    }

private:
    bool Hidden() const { return !m_hidden.empty() && m_hidden.back(); }

    // Marks only the innermost group, so text after its closing brace shows again; outside any
    // group it does nothing.
    void Hide() {
        if (!m_hidden.empty()) {
            m_hidden.back() = true;
        }
    }

    void Emit(char c) {
        if (!Hidden()) {
            m_out += c;
        }
    }

    // After a backslash; every branch moves on by at least one character or ends the input.
    void ReadControl() {
        if (m_pos >= m_in.size()) {
            return;
        }
        const char c = m_in[m_pos];
        // The cast matters: a byte above 127 could otherwise reach isalpha as a negative value,
        // which is undefined.
        if (std::isalpha(static_cast<unsigned char>(c)) == 0) {
            ++m_pos;
            ReadSymbol(c);
            return;
        }
        const std::size_t start = m_pos;
        while (m_pos < m_in.size() && std::isalpha(static_cast<unsigned char>(m_in[m_pos])) != 0) {
            ++m_pos;
        }
        const std::string_view word = m_in.substr(start, m_pos - start);
        const std::size_t numberStart = m_pos;
        if (m_pos < m_in.size() && m_in[m_pos] == '-') {
            ++m_pos;
        }
        while (m_pos < m_in.size() && std::isdigit(static_cast<unsigned char>(m_in[m_pos])) != 0) {
            ++m_pos;
        }
        const std::string digits(m_in.substr(numberStart, m_pos - numberStart));
        // A word without digits gets 0; "\fs24" gives "fs" and 24.
        const long number = std::strtol(digits.c_str(), nullptr, 10);
        // One space belongs to the control word as its delimiter; a second one is text.
        if (m_pos < m_in.size() && m_in[m_pos] == ' ') {
            ++m_pos;
        }
        ReadWord(word, number);
    }

    void ReadSymbol(char c) {
        switch (c) {
        case '\\':
        case '{':
        case '}':
            Emit(c);
            break;
        case '~':
            Emit(' ');
            break;
        case '*':
            // Hides the whole group, whatever word follows the star.
            Hide();
            break;
        case '\'':
            ReadHexByte();
            break;
        default:
            break;
        }
    }

    void ReadHexByte() {
        // A hex pair cut off by the end of input ends the reading.
        if (m_pos + 2 > m_in.size()) {
            m_pos = m_in.size();
            return;
        }
        const int high = HexValue(m_in[m_pos]);
        const int low = HexValue(m_in[m_pos + 1]);
        // Both characters are consumed even when they are not hex digits; nothing is emitted then.
        m_pos += 2;
        if (high >= 0 && low >= 0) {
            Emit(static_cast<char>(high * 16 + low));
        }
    }

    void ReadWord(std::string_view word, long number) {
        if (word == "par" || word == "line") {
            Emit('\n');
        } else if (word == "tab") {
            Emit('\t');
        } else if (word == "u") {
            // RTF writes the code as a signed 16-bit number, so -3913 stands for 61623.
            const unsigned long code = static_cast<unsigned long>(number < 0 ? number + 65536 : number) & 0xFFFF;
            if (!Hidden() && code != 0) {
                AppendUtf8(m_out, code);
            }
            SkipFallback();
        } else if (IsHiddenDestination(word)) {
            Hide();
        }
    }

    // The one plain character that stands in for a "\u" character in older readers.
    void SkipFallback() {
        // A brace is left for Read, or the group stack would lose its balance.
        if (m_pos >= m_in.size() || m_in[m_pos] == '{' || m_in[m_pos] == '}') {
            return;
        }
        if (m_in[m_pos] == '\\' && m_pos + 1 < m_in.size() && m_in[m_pos + 1] == '\'') {
            m_pos = std::min(m_in.size(), m_pos + 4);
        } else if (m_in[m_pos] != '\\') {
            ++m_pos;
        }
    }

    std::string_view m_in;
    std::size_t m_pos = 0;
    std::string m_out;
    // Per open group: whether its text is hidden.
    std::vector<bool> m_hidden;
};

} // namespace

std::string RtfToPlainText(std::string_view rtf) {
    return RtfReader(rtf).Read();
}

} // namespace listora
