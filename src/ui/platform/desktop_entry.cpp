/*
 * Adapts the text of a shipped desktop entry to the place the program runs from. The text is split
 * into lines, the program and icon paths are replaced wherever their keys occur, and the lines are
 * joined again in their old order. The main group also gets a name if it has none.
 */
#include "ui/platform/desktop_entry.h"

#include <string_view>
#include <vector>

namespace listora {

namespace {

constexpr std::string_view kMainGroup = "[Desktop Entry]";
constexpr std::string_view kReservedInExec = " \t\n\"'\\><~|&;$*?#()`";

// The escapes every string value takes.
std::string EscapeValue(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        if (c == '\\') {
            escaped += "\\\\";
        } else if (c == '\n') {
            escaped += "\\n";
        } else if (c == '\t') {
            escaped += "\\t";
        } else if (c == '\r') {
            escaped += "\\r";
        } else {
            escaped += c;
        }
    }
    return escaped;
}

// Where the program's name ends in an Exec= value: after its closing quote, or at the first space.
std::size_t EndOfProgram(std::string_view value) {
    if (!value.empty() && value.front() == '"') {
        // A backslash skips the character after it, so an escaped quote does not end the name. For
        // "/a b/x" %U the closing quote is at 7 and the result is 8, leaving the space and %U as
        // arguments.
        for (std::size_t i = 1; i < value.size(); ++i) {
            if (value[i] == '\\') {
                ++i;
            } else if (value[i] == '"') {
                return i + 1;
            }
        }
        // With no closing quote the whole value counts as the program, and no arguments are left.
        return value.size();
    }
    const std::size_t space = value.find_first_of(" \t");
    return space == std::string_view::npos ? value.size() : space;
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // A newline at the very end adds no empty line; blank lines in between are kept.
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

} // namespace

std::string DesktopExecArgument(const std::string& path) {
    std::string argument;
    const bool quoted = path.find_first_of(kReservedInExec) != std::string::npos;
    if (quoted) {
        argument += '"';
    }
    for (const char c : path) {
        if (quoted && (c == '"' || c == '`' || c == '$' || c == '\\')) {
            argument += '\\';
        }
        // A percent sign starts a field code in Exec, so a literal one is doubled, quoted or not.
        argument += c == '%' ? std::string("%%") : std::string(1, c);
    }
    if (quoted) {
        argument += '"';
    }
    // The second layer of escaping, which must follow the quoting: /a$b becomes "/a\$b" above and
    // "/a\\$b" here.
    return EscapeValue(argument);
}

std::string MakeDesktopEntry(const std::string& shipped, const std::filesystem::path& executable,
                             const std::filesystem::path& icon, const std::string& productName) {
    std::vector<std::string> lines = SplitLines(shipped);
    bool inMainGroup = false;
    bool hasName = false;
    // Stays at the line count when there is no main group, and then no name is inserted.
    std::size_t mainGroupLine = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string& line = lines[i];
        if (StartsWith(line, "[")) {
            inMainGroup = line == kMainGroup;
            if (inMainGroup) {
                mainGroupLine = i;
            }
        } else if (StartsWith(line, "Exec=")) {
            // Applies in every group, so action entries are redirected too, each keeping its own
            // arguments. The view points into the line, which is safe to use because the new text
            // is complete before it is assigned.
            const std::string_view value = std::string_view(line).substr(5);
            line = "Exec=" + DesktopExecArgument(executable.string()) + std::string(value.substr(EndOfProgram(value)));
        } else if (StartsWith(line, "TryExec=")) {
            line = "TryExec=" + EscapeValue(executable.string());
        } else if (StartsWith(line, "Icon=")) {
            line = "Icon=" + EscapeValue(icon.string());
        } else if (inMainGroup && StartsWith(line, "Name=")) {
            hasName = true;
        }
    }
    // Only a plain Name= counts; a translated Name[de]= does not.
    if (!hasName && mainGroupLine < lines.size()) {
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(mainGroupLine) + 1,
                     "Name=" + EscapeValue(productName));
    }
    std::string entry;
    for (const std::string& line : lines) {
        entry += line;
        entry += '\n';
    }
    return entry;
}

} // namespace listora
