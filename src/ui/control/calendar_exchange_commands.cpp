/*
 * Puts iCalendar export and import behind menu actions. Both handlers check that the kernel is
 * open, ask for a file name, do the file work under a busy cursor and turn a thrown exception into
 * an error prompt. An import also runs the before-import hook, saves if something changed and
 * reports the counts. The bind function creates the handler object, fills in its callbacks and
 * attaches it to two pairs of actions, one pair per edition kind.
 */
#include "ui/control/calendar_exchange_commands.h"

#include "core/ports/prompter.h"
#include "exchange/icalendar/calendar_file.h"
#include "kernel/facade.h"
#include "ui/actions/command_set.h"
#include "ui/control/database_file_system.h"
#include "ui/control/data_exchange_commands.h"
#include "ui/platform/busy_cursor.h"
#include "ui/platform/file_dialogs.h"

#include <QAction>

#include <exception>
#include <optional>

namespace listora {

namespace {

std::string WithReason(const char* message, const std::exception& error) {
    return std::string(message) + "\r(" + error.what() + ")";
}

FileDialogRequest Request(const char* title, const std::string& initial) {
    FileDialogRequest request;
    request.title = QString::fromLatin1(title);
    request.filter = QString::fromLatin1(kCalendarFilter);
    request.defaultSuffix = QStringLiteral("*.ics");
    request.initialPath = database_files::ToQString(initial);
    return request;
}

} // namespace

// The kernel, dialogs and prompter are held by reference, so they must outlive this object.
CalendarExchangeCommands::CalendarExchangeCommands(TTMFacade& kernel, FileDialogs& fileDialogs, Prompter& prompter,
                                                   QObject* owner)
    : QObject(owner), m_kernel(kernel), m_fileDialogs(fileDialogs), m_prompter(prompter),
      m_folder(database_files::DefaultDocumentsFolder()) {}

bool CalendarExchangeCommands::IsAvailable() const {
    return m_kernel.IsOpen();
}

void CalendarExchangeCommands::ExportIcs() {
    if (!IsAvailable()) {
        return;
    }
    const std::optional<QString> chosen =
        m_fileDialogs.AskSaveFileName(Request(kExportTitle, m_folder + "/" + ExportFileName("ics")));
    if (!chosen) {
        return;
    }
    try {
        // Lives only inside the try block, so it is destroyed before the catch shows its error
        // prompt.
        BusyCursor busy;
        WriteCalendarFile(m_kernel, database_files::FromQString(*chosen));
    } catch (const std::exception& error) {
        m_prompter.ShowError(WithReason(kCalendarExportFailedMessage, error));
    }
}

void CalendarExchangeCommands::ImportIcs() {
    if (!IsAvailable()) {
        return;
    }
    const std::optional<QString> chosen = m_fileDialogs.AskOpenFileName(Request(kImportTitle, m_folder + "/"));
    if (!chosen) {
        return;
    }
    // Runs only once a file is chosen, so a cancelled dialog triggers no hook; it does run ahead
    // of an import that is then refused.
    if (m_beforeImport) {
        m_beforeImport();
    }
    CalendarImportCounts counts;
    try {
        BusyCursor busy;
        counts = ImportCalendarFile(m_kernel, database_files::FromQString(*chosen));
    } catch (const std::exception& error) {
        m_prompter.ShowError(WithReason(kCalendarImportRefusedMessage, error));
        return;
    }
    // With 0 added and 3 updated the save runs; with 0 and 0 it is skipped, yet the summary below
    // still appears.
    if (counts.added + counts.updated > 0 && m_save) {
        m_save();
    }
    m_prompter.ShowInformation(CalendarImportSummary(counts));
}

CalendarExchangeCommands& BindCalendarExchangeCommands(CommandSet& commands, TTMFacade& kernel,
                                                       FileDialogs& fileDialogs, Prompter& prompter, QWidget* parent,
                                                       std::function<void()> save, std::function<void()> beforeImport) {
    auto* exchange = new CalendarExchangeCommands(kernel, fileDialogs, prompter, &commands);
    exchange->SetParent(parent);
    exchange->SetSave(std::move(save));
    exchange->SetBeforeImport(std::move(beforeImport));
    const bool singleUser = commands.ApplicationKind() == 0;
    // The inner lambdas outlive this function, so they capture the pointer and flags by value.
    // Visibility is set at once and again at each state update, where enabling also needs an open
    // kernel.
    const auto bind = [&](const char* name, bool offered, void (CalendarExchangeCommands::*run)()) {
        commands.Action(name)->setVisible(offered);
        commands.Bind(
            name, [exchange, run](QAction*) { (exchange->*run)(); },
            [exchange, offered](QAction* action) {
                action->setVisible(offered);
                action->setEnabled(offered && exchange->IsAvailable());
            });
    };
    // The flags are complementary: of the four actions, one export and one import are offered.
    bind("ActionExportICalendar", !singleUser, &CalendarExchangeCommands::ExportIcs);
    bind("ActionImportICalendar", !singleUser, &CalendarExchangeCommands::ImportIcs);
    bind("ActionToolsExportICalendar", singleUser, &CalendarExchangeCommands::ExportIcs);
    bind("ActionToolsImportICalendar", singleUser, &CalendarExchangeCommands::ImportIcs);
    return *exchange;
}

} // namespace listora
