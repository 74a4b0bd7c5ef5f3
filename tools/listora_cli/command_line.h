#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace listora::cli {

enum class Command { Help, Info, Check, Reminders, Backups, Export, Import, Sync };
enum class ExchangeFormat { None, TqXml, Csv, Ics };

struct CommandLine {
    Command command = Command::Help;
    ExchangeFormat format = ExchangeFormat::None;
    std::string database;
    // The file written by export or read by import.
    std::string exchangeFile;
    // Empty: ask on the terminal. With sync it holds the server's password, not the database's.
    std::string passwordFile;
    // sync: the calendar's (or the server's) address and the user name on the server.
    std::string url;
    std::string user;
};

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The arguments after the program name. Options may stand anywhere; "--" ends them. Throws UsageError.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

const char* UsageText();

} // namespace listora::cli
