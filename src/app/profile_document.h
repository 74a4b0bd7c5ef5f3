#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace listora {

// The text of a sectioned profile file ("[Section]" lines followed by "key=value" lines), kept
// line by line so that saving changes only the keys that were set: comments, unknown sections
// and keys, damaged lines and their order all survive. Section and key names match without
// regard to ASCII case; values are bytes. Keys before the first section, lines without "=" and
// lines starting with ";" or "#" belong to no key. When a key appears twice the first one counts.
class ProfileDocument {
public:
    ProfileDocument() = default;

    static ProfileDocument Parse(std::string_view text);
    std::string Text() const;

    // The value of the key, or nullptr when the section or key is absent.
    const std::string* Find(std::string_view section, std::string_view key) const;

    // Changes the key's first occurrence, or adds it at the end of its section, or adds the
    // section at the end of the file. Throws std::invalid_argument for a name or value the file
    // layout cannot carry (line breaks, "=" in a key, "]" in a section, empty names).
    void Set(std::string_view section, std::string_view key, std::string_view value);

private:
    enum class LineKind { Other, Section, Key };
    struct Line {
        std::string text;
        LineKind kind = LineKind::Other;
        std::string name;
        std::string value;
    };

    static Line ParseLine(std::string text);

    std::vector<Line> m_lines;
    bool m_crlf = false;
};

} // namespace listora
