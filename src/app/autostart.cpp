/*
 * Turns the AutoRun option into a desktop entry file that the session reads at log-on, and removes
 * that file when the option is off. ApplyAutoRun builds the wanted text, compares it with the
 * entry on disk and writes only when they differ. The default folder comes from the environment,
 * then from the user database. Nothing is kept in memory between calls, so the file itself is the
 * only record.
 */
#include "app/autostart.h"

#include "core/atomic_file.h"
#include "core/regular_file.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include <pwd.h>
#include <unistd.h>

namespace listora {

namespace {

// A log-in entry is a few lines; anything larger in its place is not ours.
constexpr std::size_t kLongestEntry = 64 * 1024;

// The user database is asked only when HOME is unset or empty; the last fallback is relative to
// the working directory.
std::string ConfigFolder() {
    // Relative values are to be ignored.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/')
        return xdg;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.config";
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir)
        return std::string(entry->pw_dir) + "/.config";
    return ".config";
}

// Escapes of a desktop entry string value.
std::string EscapeValue(const std::string& text) {
    std::string result;
    for (char c : text) {
        switch (c) {
        case '\\':
            result += "\\\\";
            break;
        case '\n':
            result += "\\n";
            break;
        case '\r':
            result += "\\r";
            break;
        case '\t':
            result += "\\t";
            break;
        default:
            result += c;
        }
    }
    return result;
}

// One argument of an Exec line: always quoted, with the characters that stay special inside
// quotes escaped, and "%" doubled so it is not taken for a field code.
std::string QuoteExecArgument(const std::string& argument) {
    std::string result = "\"";
    for (char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            result += '\\';
        result += c;
        if (c == '%')
            result += '%';
    }
    return result + "\"";
}

// Leaves text untouched when it returns false.
bool ReadFile(const std::filesystem::path& path, std::string& text) {
    std::optional<std::string> read = listora::ReadRegularFile(path, kLongestEntry);
    if (!read)
        return false;
    text = std::move(*read);
    return true;
}

} // namespace

std::string DefaultAutostartFolder() {
    return ConfigFolder() + "/autostart";
}

// The Exec path is escaped twice, argument quoting first, because a reader undoes the value
// escapes before it splits the line. For /opt/a$b the quoting gives "/opt/a\$b" and the file holds
// "/opt/a\\$b".
std::string AutostartEntryText(const std::string& productName, const std::string& executablePath) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=" +
           EscapeValue(productName) +
           "\n"
           "Exec=" +
           EscapeValue(QuoteExecArgument(executablePath)) +
           "\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}

bool ApplyAutoRun(bool autoRun, const std::string& productName, const std::string& executablePath,
                  const std::string& autostartFolder) {
    try {
        const std::filesystem::path entry = std::filesystem::path(autostartFolder) / (productName + ".desktop");
        std::error_code error;
        if (!autoRun) {
            // A missing entry sets no error, so switching off twice still returns true.
            std::filesystem::remove(entry, error);
            return !error;
        }
        const std::string text = AutostartEntryText(productName, executablePath);
        std::string current;
        // An entry that already matches is not rewritten; a moved executable changes the text and
        // so causes a new write.
        if (ReadFile(entry, current) && current == text)
            return true;
        std::filesystem::create_directories(autostartFolder, error);
        if (error)
            return false;
        WriteFileAtomically(entry.string(), text);
        return true;
    } catch (const std::exception&) {
        // A std::exception thrown above, from the write included, becomes a false result.
        return false;
    }
}

} // namespace listora
