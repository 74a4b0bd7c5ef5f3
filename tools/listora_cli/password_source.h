#pragma once

#include "core/itm_kernel.h"

#include <optional>
#include <string>

namespace listora {
class Prompter;
}

namespace listora::cli {

// Gives the password of a protected database: the first line of a password file, or typed on the
// terminal without echo. It is asked for only when the database is protected, and never printed.
class PasswordSource {
public:
    // An empty passwordFile means the terminal.
    PasswordSource(std::string passwordFile, Prompter& prompter);

    // The check the kernel runs while loading a protected database.
    PasswordCheckCallback Check();

private:
    bool Accepts(const std::string& stored);

    std::string m_passwordFile;
    Prompter& m_prompter;
};

// The first line of a password file (a warning when others may read it); nothing, with the reason
// printed, when it cannot be read.
std::optional<std::string> ReadPasswordFile(const std::string& path);
// A line typed on the terminal after the prompt, without echo; nothing at the end of the input.
std::optional<std::string> ReadPasswordFromTerminal(const std::string& prompt);

} // namespace listora::cli
