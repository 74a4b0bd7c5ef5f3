/*
 * Turns the program's arguments into one checked CommandLine, or throws UsageError with the
 * reason. A first pass sorts them into options and positional words without knowing the command
 * yet, so options may stand before or after it. The checks that depend on the command come
 * afterwards: how many files it takes and which options it needs or refuses.
 */
#include "command_line.h"

#include <cstddef>
#include <string_view>

namespace listora::cli {

namespace {

// The match is exact and case-sensitive, so "Info" is refused. Command::Help has no word here: the
// parser yields it for -h or --help, while "help" as a command throws.
Command CommandNamed(std::string_view name) {
    if (name == "info") {
        return Command::Info;
    }
    if (name == "check") {
        return Command::Check;
    }
    if (name == "reminders") {
        return Command::Reminders;
    }
    if (name == "backups") {
        return Command::Backups;
    }
    if (name == "export") {
        return Command::Export;
    }
    if (name == "import") {
        return Command::Import;
    }
    if (name == "sync") {
        return Command::Sync;
    }
    throw UsageError("unknown command \"" + std::string(name) + "\"");
}

// Never yields ExchangeFormat::None, which lets ParseCommandLine read None as "no --format given".
// An empty name, as from "--format=", throws like any unknown one.
ExchangeFormat FormatNamed(std::string_view name) {
    if (name == "tqxml") {
        return ExchangeFormat::TqXml;
    }
    if (name == "csv") {
        return ExchangeFormat::Csv;
    }
    if (name == "ics") {
        return ExchangeFormat::Ics;
    }
    throw UsageError("unknown format \"" + std::string(name) + "\"");
}

// "--name value" or "--name=value"; true when arguments[index] is the option, index then on its value.
bool TakeOptionValue(const std::vector<std::string>& arguments, std::size_t& index, std::string_view name,
                     std::string& value) {
    const std::string_view argument = arguments[index];
    // The separate form takes the next argument whatever it looks like: "--user --format" makes
    // "--format" the user name. Moving index onto the value keeps the caller's loop from reading
    // it again as an argument of its own.
    if (argument == name) {
        if (index + 1 >= arguments.size()) {
            throw UsageError(std::string(name) + " needs a value");
        }
        value = arguments[++index];
        return true;
    }
    // The '=' right after the name tells the option from a longer word with the same start: in
    // "--formats=csv" the character at index 8 is 's', so this is not "--format". Later '=' signs
    // belong to the value: "--url=a=b" gives "a=b", and "--url=" gives an empty value.
    if (argument.size() > name.size() && argument.starts_with(name) && argument[name.size()] == '=') {
        value = std::string(argument.substr(name.size() + 1));
        return true;
    }
    return false;
}

} // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    std::vector<std::string> positional;
    std::string format;
    bool formatGiven = false;
    bool help = false;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // An empty argument and a lone "-" count as positional. Once "--" has been seen everything
        // does, so a file named "-a.db" can still be given.
        if (optionsEnded || argument.empty() || argument[0] != '-' || argument == "-") {
            positional.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "-h" || argument == "--help") {
            help = true;
        } else if (TakeOptionValue(arguments, i, "--format", format)) {
            // The name is looked up after the loop; the flag records that the option was there
            // even if its value is empty. When an option is repeated, the last value wins.
            formatGiven = true;
        } else if (TakeOptionValue(arguments, i, "--url", line.url)) {
            if (line.url.empty()) {
                throw UsageError("--url needs an address");
            }
        } else if (TakeOptionValue(arguments, i, "--user", line.user)) {
        } else if (TakeOptionValue(arguments, i, "--password-file", line.passwordFile)) {
            if (line.passwordFile.empty()) {
                throw UsageError("--password-file needs a file name");
            }
        } else {
            throw UsageError("unknown option \"" + argument + "\"");
        }
    }
    // Tested after the loop, so an unknown option still throws beside --help, but a missing
    // command or a wrong number of files does not matter. The fresh CommandLine has Command::Help
    // by default and drops whatever was collected.
    if (help) {
        return CommandLine{};
    }
    if (positional.empty()) {
        throw UsageError("no command given");
    }
    line.command = CommandNamed(positional.front());
    // With the command word gone only files remain: "export a.db b.csv" leaves "a.db" at index 0
    // and "b.csv" at index 1.
    positional.erase(positional.begin());
    if (formatGiven) {
        line.format = FormatNamed(format);
    }

    const bool exchanges = line.command == Command::Export || line.command == Command::Import;
    const std::size_t wanted = exchanges ? 2 : 1;
    // The exact count is what makes positional[0], and positional[1] for export and import, valid
    // further down.
    if (positional.size() != wanted) {
        throw UsageError(exchanges ? "give the database and the exchange file" : "give one database file");
    }
    line.database = positional[0];
    const bool syncs = line.command == Command::Sync;
    if (syncs && line.url.empty()) {
        throw UsageError("sync needs --url");
    }
    // --password-file is not tested here because it also serves commands that open a protected
    // database.
    if (!syncs && (!line.url.empty() || !line.user.empty())) {
        throw UsageError("--url and --user belong to sync");
    }
    if (!exchanges) {
        if (formatGiven) {
            throw UsageError("--format belongs to export and import");
        }
        return line;
    }
    line.exchangeFile = positional[1];
    if (line.format == ExchangeFormat::None) {
        throw UsageError("--format is required");
    }
    // RunImport treats every format other than Ics as CSV, so it relies on TqXml being refused
    // here.
    if (line.command == Command::Import && line.format == ExchangeFormat::TqXml) {
        throw UsageError("only csv and ics can be imported");
    }
    return line;
}

const char* UsageText() {
    return "Usage: listora-cli [--password-file FILE] COMMAND ...\n"
           "\n"
           "  info FILE                          format version, application kind and what the database holds\n"
           "  check FILE                         exit status 0 when the whole database can be read\n"
           "  reminders FILE                     the reminders still to come: when each is due, and its task\n"
           "  backups FILE                       the copies the programs keep of the database, newest first, with\n"
           "                                     their dates, sizes and task counts\n"
           "  export --format tqxml FILE OUT     the whole database as a TQXML document\n"
           "  export --format csv FILE OUT       every task as CSV\n"
           "  export --format ics FILE OUT       every task as an iCalendar (VTODO) file\n"
           "  import --format csv FILE IN        add the tasks of a CSV file and save the database\n"
           "  import --format ics FILE IN        add or update the tasks of an iCalendar file and save\n"
           "  sync FILE --url URL --user NAME    synchronise the tasks with a CalDAV calendar and save the database\n"
           "\n"
           "A protected database asks for its password on the terminal; --password-file FILE takes the\n"
           "first line of FILE instead. With sync, --password-file gives the server's password (else it is\n"
           "asked for on the terminal); URL is the calendar's address, or the server's, where the first\n"
           "calendar that takes tasks is used (one named after the database is made when there is none).\n"
           "Exit status: 0 done (with sync: both sides agree), 1 the database could not be read or written,\n"
           "or the server could not be synchronised, 2 wrong usage.\n";
}

} // namespace listora::cli
