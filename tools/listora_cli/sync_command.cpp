/*
 * Runs one synchronisation from the command line: it obtains the server's password, loads the
 * database and the saved sync state, lets the calendar exchange change both in memory, then writes
 * them back. The steps before the exchange return early on failure, with nothing saved. A failure
 * during the exchange is held as text until the partial work is stored and the file closed, and
 * only then reported.
 */
#include "sync_command.h"

#include "console_prompter.h"
#include "database_session.h"
#include "exit_codes.h"
#include "password_source.h"

#include "core/xdg_folders.h"
#include "exchange/caldav/calendar_sync.h"

#include <exception>
#include <filesystem>
#include <optional>
#include <string>

#include <unistd.h>

namespace listora::cli {

namespace {

// The edition comes from the loaded file, not from the program; kinds other than the first two
// share the last folder.
const char* EditionFolder(std::uint8_t applicationKind) {
    switch (applicationKind) {
    case akSingleUser:
        return "listora";
    case akOrganizer:
        return "planora";
    default:
        return "teamora";
    }
}

// Nothing means no password could be had and ends the run; an empty first line in the file still
// counts as a password.
std::optional<std::string> ServerPassword(const CommandLine& line) {
    if (!line.passwordFile.empty()) {
        return ReadPasswordFile(line.passwordFile);
    }
    if (::isatty(STDIN_FILENO) == 0) {
        PrintDetail("give the server's password with --password-file, or type it on a terminal");
        return std::nullopt;
    }
    return ReadPasswordFromTerminal("Password of " + line.user + " at " + line.url + ": ");
}

} // namespace

int RunSync(const CommandLine& line, Prompter& prompter, PasswordSource& databasePasswords, std::ostream& out) {
    const std::optional<std::string> password = ServerPassword(line);
    if (!password) {
        return kExitFailure;
    }
    DatabaseSession session(prompter, databasePasswords);
    if (!session.LoadForWriting(line.database)) {
        return kExitFailure;
    }
    const std::filesystem::path folder =
        XdgBaseFolder("XDG_STATE_HOME", ".local/state") / EditionFolder(session.FileApplicationKind()) / "sync";
    const std::filesystem::path statePath = SyncStatePath(folder, line.database);
    SyncState state;
    try {
        state = SyncState::Load(statePath);
    } catch (const std::exception& error) {
        PrintDetail(error.what());
        return kExitFailure;
    }
    SyncOptions options;
    options.url = line.url;
    options.http.user = line.user;
    options.http.password = *password;
    // The calendar is named after the file without folder and last extension: "plans/work.db"
    // gives "work".
    options.calendarName = std::filesystem::path(line.database).stem().string();
    TTMFacade& kernel = session.Kernel();
    // A copy, because the exchange changes state in place and the comparison below needs the old
    // value.
    const SyncState before = state;
    std::string result;
    std::string failure;
    try {
        result = SynchronizeCalendar(kernel, options, state, nullptr);
    } catch (const std::exception& error) {
        failure = error.what();
    }
    // Whatever was done is kept, the database first: the state must never claim more than it holds. Every
    // change to the tasks comes with one to the state, so a failure that changed no state changed nothing.
    if (failure.empty() || !(state == before)) {
        try {
            kernel.Save();
            // Skipped when saving the database throws, so the previous state file stays as it was.
            state.Save(statePath);
        } catch (const std::exception& error) {
            PrintDetail(error.what());
            return kExitFailure;
        }
    }
    kernel.CloseFile();
    if (!failure.empty()) {
        PrintDetail("the synchronisation with " + line.url + " failed: " + failure +
                    " What was done is saved; the next sync completes it.");
        return kExitFailure;
    }
    out << result << '\n';
    return kExitSuccess;
}

} // namespace listora::cli
