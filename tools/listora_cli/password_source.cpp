#include "password_source.h"

#include "console_prompter.h"
#include "core/ports/prompter.h"
#include "core/regular_file.h"
#include "core/text_toolkit.h"
#include "kernel/password_hash.h"

#include <cstdio>
#include <iostream>
#include <optional>

#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace listora::cli {

namespace {

constexpr const char* kInvalidPasswordMessage = "Invalid Password";
constexpr int kTerminalAttempts = 3;
// A password file holds one line; a larger file is not one.
constexpr std::size_t kLongestPasswordFile = 64 * 1024;

// The password window turns typed letters to lower case, so a password set in the program is in lower
// case; a typed one is tried as it is first, for plain passwords of older files.
bool Matches(const std::string& stored, const std::string& typed) {
    if (DatabasePasswordMatches(stored, typed)) {
        return true;
    }
    const std::string lower = LowerCaseAscii(typed);
    return lower != typed && DatabasePasswordMatches(stored, lower);
}

// Restores the terminal however the reading ends.
class EchoOff {
public:
    EchoOff() : m_active(::tcgetattr(STDIN_FILENO, &m_saved) == 0) {
        if (m_active) {
            termios quiet = m_saved;
            quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
            m_active = ::tcsetattr(STDIN_FILENO, TCSANOW, &quiet) == 0;
        }
    }
    ~EchoOff() {
        if (m_active) {
            ::tcsetattr(STDIN_FILENO, TCSANOW, &m_saved);
        }
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    termios m_saved{};
    bool m_active;
};

} // namespace

std::optional<std::string> ReadPasswordFromTerminal(const std::string& prompt) {
    std::string typed;
    bool read = false;
    {
        // Echo goes off before the prompt shows, so nothing typed after it is ever echoed.
        EchoOff echoOff;
        std::cerr << prompt << std::flush;
        read = static_cast<bool>(std::getline(std::cin, typed));
    }
    std::cerr << '\n';
    if (!read) {
        return std::nullopt;
    }
    return typed;
}

PasswordSource::PasswordSource(std::string passwordFile, Prompter& prompter)
    : m_passwordFile(std::move(passwordFile)), m_prompter(prompter) {}

PasswordCheckCallback PasswordSource::Check() {
    return [this](const std::string& stored, bool& rejected) { rejected = !Accepts(stored); };
}

std::optional<std::string> ReadPasswordFile(const std::string& path) {
    struct stat info {};
    // As ssh does for keys: a password others can read is no secret, but refusing it would break scripts.
    if (::stat(path.c_str(), &info) == 0 && (info.st_mode & 0077) != 0) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(info.st_mode & 07777));
        PrintDetail(std::string("warning: the password file \"") + path + "\" has permissions " + mode +
                    ": others can read it; make it private (chmod 600)");
    }
    const std::optional<std::string> bytes = listora::ReadRegularFile(path, kLongestPasswordFile);
    if (!bytes) {
        PrintDetail("cannot read the password file \"" + path + "\"");
        return std::nullopt;
    }
    std::string line = bytes->substr(0, bytes->find('\n'));
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return line;
}

bool PasswordSource::Accepts(const std::string& stored) {
    if (!m_passwordFile.empty()) {
        const std::optional<std::string> typed = ReadPasswordFile(m_passwordFile);
        if (!typed) {
            return false;
        }
        if (Matches(stored, *typed)) {
            return true;
        }
        m_prompter.ShowError(kInvalidPasswordMessage);
        return false;
    }
    if (::isatty(STDIN_FILENO) == 0) {
        PrintDetail("the database is protected: type its password on a terminal or give --password-file");
        return false;
    }
    for (int attempt = 0; attempt < kTerminalAttempts; ++attempt) {
        const std::optional<std::string> typed = ReadPasswordFromTerminal("Password: ");
        if (!typed) {
            return false;
        }
        if (Matches(stored, *typed)) {
            return true;
        }
        m_prompter.ShowError(kInvalidPasswordMessage);
    }
    return false;
}

} // namespace listora::cli
