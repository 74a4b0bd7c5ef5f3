/*
 * Carries out the commands that read, list, export or import a database, and turns each outcome
 * into an exit status. Apart from the backup listing, each command opens a DatabaseSession, loads
 * the file through it and then works on the session's kernel; a failed load ends the command at
 * once. Import loads for writing, the others for reading. An import goes through a fixed order:
 * change the kernel's tasks, save, close the file, and then report success.
 */
#include "commands.h"

#include "console_prompter.h"
#include "database_session.h"
#include "exit_codes.h"

#include "kernel/column_layouts.h"
#include "core/atomic_file.h"
#include "core/clock.h"
#include "core/date_time.h"
#include "core/itm_task.h"
#include "core/xdg_folders.h"
#include "core/itm_category.h"
#include "core/ports/prompter.h"
#include "exchange/csv_commands.h"
#include "exchange/icalendar/calendar_file.h"
#include "filter/filter_manager.h"
#include "model/assignment_manager.h"
#include "model/category_manager.h"
#include "model/resource_manager.h"
#include "model/task_manager.h"
#include "kernel/backup_restore.h"
#include "storage/database_backups.h"
#include "storage/xml_export.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace listora::cli {

namespace {

// Walked with an explicit stack: a tree read from a damaged file may be deeper than the call stack.
std::int64_t CountBelow(const ITMCategory& top) {
    // The top category itself is not counted: a root holding A and B, with C below A, gives 3.
    // Each category is counted when its parent is visited, so the order in which the stack is
    // emptied does not affect the result.
    std::int64_t count = 0;
    std::vector<const ITMCategory*> pending{&top};
    while (!pending.empty()) {
        const ITMCategory* category = pending.back();
        pending.pop_back();
        for (std::int32_t i = 0; i < category->GetChildCount(); ++i) {
            if (const ITMCategory* child = category->GetChild(i)) {
                ++count;
                pending.push_back(child);
            }
        }
    }
    return count;
}

// An export tells no more than the database: it is created with the database's permission bits at most.
AtomicFileOptions ExportOptionsFor(const std::string& database) {
    struct stat info {};
    // The mask drops the file type and the special bits, so a mode of 0100640 leaves 0640. When
    // the database cannot be examined, the limit falls back to its owner alone.
    const mode_t limit = ::stat(database.c_str(), &info) == 0 ? (info.st_mode & 0777) : 0600;
    return ExportFileOptions(limit);
}

// Holds back the import's "successfully accomplished" until the database is saved; everything else
// passes straight through.
class DeferredInformation final : public Prompter {
public:
    // Keeps a reference, so the target must outlive this object.
    explicit DeferredInformation(Prompter& target) : m_target(target) {}
    bool Prompt(PromptKind kind, const std::string& text) override {
        // Held text is answered with true at once, as if it had been shown. Errors, warnings and
        // questions must not wait, since the import may depend on the answer.
        if (kind == PromptKind::Information) {
            m_held.push_back(text);
            return true;
        }
        return m_target.Prompt(kind, text);
    }
    // Shows the held texts in the order they came and empties the list, so a second call shows
    // nothing. Without a call they vanish with the object, which is how a failed save stays free
    // of a success message.
    void Release() {
        for (const std::string& text : m_held) {
            m_target.ShowInformation(text);
        }
        m_held.clear();
    }

private:
    Prompter& m_target;
    std::vector<std::string> m_held;
};

// Expects a kernel already loaded for writing. The import hands back counts instead of announcing
// success itself, so no DeferredInformation is needed: the summary is simply made after the save.
int ImportCalendar(TTMFacade& kernel, const CommandLine& line, Prompter& prompter) {
    CalendarImportCounts counts;
    try {
        counts = ImportCalendarFile(kernel, line.exchangeFile);
    } catch (const std::exception& error) {
        PrintDetail(error.what());
        PrintDetail("cannot import the tasks of \"" + line.exchangeFile + "\"; the database is unchanged");
        return kExitFailure;
    }
    // Kept apart from the import's try block because the "database is unchanged" message belongs
    // to a failure before Save was called; here just the reason is printed.
    try {
        kernel.Save();
    } catch (const std::exception& error) {
        PrintDetail(error.what());
        return kExitFailure;
    }
    kernel.CloseFile();
    prompter.ShowInformation(CalendarImportSummary(counts));
    return kExitSuccess;
}

} // namespace

int RunInfo(const CommandLine& line, Prompter& prompter, PasswordSource& passwords, std::ostream& out) {
    DatabaseSession session(prompter, passwords);
    if (!session.LoadForReading(line.database)) {
        return kExitFailure;
    }
    const TTMFacade& kernel = session.Kernel();
    // Taken from the session, not the kernel, whose kind may differ for a byte no edition writes.
    const std::uint8_t kind = session.FileApplicationKind();
    out << "Format version: " << session.FileFormatVersion() << '\n';
    // Without the cast the stream would write the 8-bit value as a character instead of a number.
    out << "Application kind: " << static_cast<int>(kind);
    // A kind above akTeam has no edition to name, so its number stands alone.
    if (kind <= akTeam) {
        out << " (" << ProductNameOf(static_cast<TApplicationKind>(kind)) << ")";
    }
    out << '\n';
    out << "Protected: " << (kernel.GetProtected() ? "yes" : "no") << '\n';
    out << "Categories: " << CountBelow(*kernel.Categories().GetRoot()) << '\n';
    out << "Tasks: " << kernel.Tasks().GetCount() << '\n';
    out << "Presets: " << kernel.Filters().PresetCount() << '\n';
    out << "Resources: " << kernel.Resources().GetCount() << '\n';
    out << "Assignments: " << kernel.Assignments().GetCount() << '\n';
    out << "Layouts: " << kernel.ColumnLayouts().GetCount() << '\n';
    return kExitSuccess;
}

int RunCheck(const CommandLine& line, Prompter& prompter, PasswordSource& passwords, std::ostream& out) {
    DatabaseSession session(prompter, passwords);
    // Loading is the check itself: nothing further is examined apart from the empty file below.
    if (!session.LoadForReading(line.database)) {
        return kExitFailure;
    }
    // The program takes an empty file for a new database; a check must not pass a database cut to nothing.
    if (session.FileWasEmpty()) {
        PrintDetail("\"" + line.database + "\": empty file: no database");
        return kExitFailure;
    }
    out << line.database << ": OK\n";
    return kExitSuccess;
}

int RunReminders(const CommandLine& line, Prompter& prompter, PasswordSource& passwords, std::ostream& out) {
    DatabaseSession session(prompter, passwords);
    if (!session.LoadForReading(line.database)) {
        return kExitFailure;
    }
    const ITMTaskManager& tasks = session.Kernel().Tasks();
    for (std::int32_t i = 0; i < tasks.GetCount(); ++i) {
        const ITMTask* task = tasks.GetTask(i);
        // Both tests must hold: a task flagged as a reminder whose next moment is 0.0 gets no
        // line.
        if (task->GetIsReminder() && task->GetNextReminder() > 0.0) {
            out << ToIsoText(task->GetNextReminder()) << '\t' << task->GetName() << '\n';
        }
    }
    return kExitSuccess;
}

int RunBackups(const CommandLine& line, std::ostream& out) {
    // Where the programs keep their data.
    const std::filesystem::path data = XdgBaseFolder("XDG_DATA_HOME", ".local/share");
    // No session is opened here, so no password is asked for and the database need not exist; its
    // path serves to find the copies.
    const SystemClock clock;
    std::vector<DatabaseBackup> copies;
    // Each edition has its own folder, and the same database may have copies in several of them,
    // so the lists are joined before sorting.
    for (const char* edition : {"listora", "planora", "teamora"}) {
        const std::vector<DatabaseBackup> found =
            DatabaseBackups(DatabaseBackups::RootIn(data / edition), clock).List(line.database);
        copies.insert(copies.end(), found.begin(), found.end());
    }
    // Sorted by time across all editions, latest first; copies made at the same moment keep the
    // folder order of the loop above. With no copies nothing is printed and the command still
    // succeeds.
    std::stable_sort(copies.begin(), copies.end(),
                     [](const DatabaseBackup& a, const DatabaseBackup& b) { return a.made > b.made; });
    for (const DatabaseBackup& copy : copies) {
        // The number of tasks tells the copies apart at a glance; "-" for one that cannot be read.
        const std::optional<std::int32_t> tasks = CountDatabaseTasks(copy.file);
        // The parentheses are needed because << binds tighter than ?:.
        out << ToIsoText(copy.made) << '\t' << copy.size << '\t' << (tasks ? std::to_string(*tasks) : "-") << '\t'
            << copy.file.string() << '\n';
    }
    return kExitSuccess;
}

int RunExport(const CommandLine& line, Prompter& prompter, PasswordSource& passwords) {
    DatabaseSession session(prompter, passwords);
    if (!session.LoadForReading(line.database)) {
        return kExitFailure;
    }
    TTMFacade& kernel = session.Kernel();
    // Worked out from the database's path before writing, and passed to whichever of the three
    // writers runs.
    const AtomicFileOptions options = ExportOptionsFor(line.database);
    try {
        if (line.format == ExchangeFormat::Csv) {
            WriteCsvFile(kernel, line.exchangeFile, kernel.Context(), options);
        } else if (line.format == ExchangeFormat::Ics) {
            WriteCalendarFile(kernel, line.exchangeFile, options);
        } else {
            // What is left is TQXML, as ParseCommandLine refuses an export without a format. The
            // header takes its version from the kernel but its kind from the file, because a file
            // of unknown kind is loaded as the team edition's.
            XmlExportHeader header;
            header.formatVersion = kernel.GetFormatVersion();
            header.applicationKind = session.FileApplicationKind();
            ExportDatabaseXmlToFile(kernel, line.exchangeFile, header, options);
        }
    } catch (const std::exception& error) {
        PrintDetail(error.what());
        return kExitFailure;
    }
    return kExitSuccess;
}

int RunImport(const CommandLine& line, Prompter& prompter, PasswordSource& passwords) {
    DatabaseSession session(prompter, passwords);
    if (!session.LoadForWriting(line.database)) {
        return kExitFailure;
    }
    TTMFacade& kernel = session.Kernel();
    // The calendar import saves, closes and reports by itself, so its status is returned as it is.
    if (line.format == ExchangeFormat::Ics) {
        return ImportCalendar(kernel, line, prompter);
    }
    DeferredInformation deferred(prompter);
    // The prompter is replaced in a local context, which points at deferred and must not be used
    // after it is gone.
    ModelContext context = kernel.Context();
    context.prompter = &deferred;
    // This import reports failure by returning false. Returning before Save leaves the file as it
    // was, and any held message is dropped.
    if (!ImportCsvFile(kernel, line.exchangeFile, context)) {
        PrintDetail("cannot import the tasks of \"" + line.exchangeFile + "\"; the database is unchanged");
        return kExitFailure;
    }
    try {
        kernel.Save();
    } catch (const std::exception& error) {
        PrintDetail(error.what());
        return kExitFailure;
    }
    kernel.CloseFile();
    // Comes last, so the user reads of success once the tasks are saved and the file is closed.
    deferred.Release();
    return kExitSuccess;
}

} // namespace listora::cli
