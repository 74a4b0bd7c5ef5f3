/*
 * Holds the program's settings in a table of typed rows and moves them between that table and the
 * settings file. Loading fills the table and then hands three rows, the last opened file, the file
 * history and the visible columns, to members that keep their live values; saving collects those
 * values again through StoredText. In between, Change stores a single new value and tells the
 * listeners of that row's group. With an empty settings path, both loading and saving do nothing.
 */
#include "app/application_prop_manager.h"

#include <filesystem>
#include <system_error>

#include "app/comma_text.h"
#include "app/settings.h"

namespace {

// The error_code overload makes an unreadable or malformed path count as missing instead of
// throwing. A directory does not count as a file either.
bool FileExists(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

// A lone CR or a lone LF is enough; the pair is not required.
bool HasLineBreak(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
}

// A path is not single-line text: removing a break would name another file, so such a path is
// not kept at all.
std::string StorablePath(const std::string& path) {
    return HasLineBreak(path) ? std::string() : path;
}

using listora::SettingForm;
using Directive = listora::SettingDirective;

constexpr SettingForm kBoolean = SettingForm::Boolean;
constexpr SettingForm kInteger = SettingForm::Integer;
constexpr SettingForm kLine = SettingForm::Line;
constexpr SettingForm kSecret = SettingForm::Secret;
// For rows whose current value lives outside the table. Each such row needs its own case in
// StoredText, or saving would write the table's older text.
constexpr SettingForm kDerived = SettingForm::Derived;

// Builds the std::string explicitly, so a row's default does not depend on how SettingValue would
// convert a bare character pointer.
listora::SettingValue Text(const char* text) {
    return std::string(text);
}

} // namespace

// Every key of the settings file, once. The order is the order of a freshly written file.
const std::array<Directive, TTMApplicationPropManager::kRowCount> TTMApplicationPropManager::kSettingsFile = {{
    {kMinimizeByEsc, "Options", "MinimizeByEsc", kBoolean, false, {}, kGeneral},
    {kMinimizeOnStartUp, "Options", "MinimizeOnStartUp", kBoolean, false, {}, kGeneral},
    {kAutoRun, "Options", "AutoRun", kBoolean, true, false, kGeneral},
    {kGridRowHeight, "Options", "GridRowHeight", kInteger, 22, {}, kView},
    {kAutoSaveMin, "Options", "AutoSaveMin", kInteger, 2, 3, kGeneral},
    {kShowTipsAtStartup, "Options", "ShowTipsAtStartup", kBoolean, true},
    {kNativeStyle, "Options", "NativeStyle", kBoolean, true, {}, kGeneral},
    {kRoundEA, "Options", "RoundEA", kInteger, 1, 0, kView},
    {kLookAndFeel, "Options", "LookAndFeel", kInteger, 2, {}, kGeneral},
    {kSmtpHost, "Options_SMTP", "Host", kLine, Text(""), {}, kSmtp},
    {kSmtpUser, "Options_SMTP", "User", kLine, Text(""), {}, kSmtp},
    {kSmtpPassword, "Options_SMTP", "Password", kSecret, Text(""), {}, kSmtp},
    {kSmtpSenderName, "Options_SMTP", "SenderName", kLine, Text(""), {}, kSmtp},
    {kSmtpSenderEMail, "Options_SMTP", "SenderEMail", kLine, Text(""), {}, kSmtp},
    {kSmtpAuthType, "Options_SMTP", "Type", kInteger, 1, 0, kSmtp},
    {kSmtpPort, "Options_SMTP", "Port", kInteger, 25, {}, kSmtp},
    {kFtpHost, "Options_FTP", "Host", kLine, Text(""), {}, kFtp},
    {kFtpUser, "Options_FTP", "User", kLine, Text(""), {}, kFtp},
    {kFtpPassword, "Options_FTP", "Password", kSecret, Text(""), {}, kFtp},
    {kFtpOutdir, "Options_FTP", "Outdir", kLine, Text(""), {}, kFtp},
    {kFtpHttpAddress, "Options_FTP", "HTTPAdress", kLine, Text(""), {}, kFtp},
    {kFtpSendNotify, "Options_FTP", "SendNotify", kBoolean, true, {}, kFtp},
    {kFtpProxyHost, "Options_FTPProxy", "Host", kLine, Text(""), {}, kFtp},
    {kFtpProxyUser, "Options_FTPProxy", "User", kLine, Text(""), {}, kFtp},
    {kFtpProxyPassword, "Options_FTPProxy", "Password", kSecret, Text(""), {}, kFtp},
    {kFtpProxyPort, "Options_FTPProxy", "Port", kInteger, 3128, {}, kFtp},
    {kFtpProxyType, "Options_FTPProxy", "Type", kInteger, 0, {}, kFtp},
    {kFtpProxyUsing, "Options_FTPProxy", "Using", kBoolean, false, {}, kFtp},
    {kCrossOutDone, "Options", "CrossOutDone", kBoolean, true, {}, kView},
    {kNoteAsPlainText, "Options", "NoteAsPlainText", kBoolean, true, {}, kView},
    // The database file rows are kept by the manager (LastOpened, FileHistory) and the field list.
    {kLastOpened, "DatabaseFile", "LastOpened", kDerived, Text("")},
    {kFileHistory, "DatabaseFile", "FileHistory", kDerived, Text("")},
    {kTaskColumnListVisible, "TaskColumnListVisible", "TaskColumnListVisible", kDerived, Text("")},
    {kEMailSubjectTask, "EMail", "EMailSubjectTask", kLine, Text("%TaskName%, %TaskDueDate%")},
    {kEMailSubjectTaskList, "EMail", "EMailSubjectTaskList", kLine, Text("Tasks info(%TaskCount%)")},
    {kAttachCSV, "EMail", "AttachCSV", kBoolean, true},
    {kHomePage, "Options", "HomePage", kLine, Text(kDefaultHomePage)},
    {kBackupExtraFolder, "Options_Backup", "ExtraFolder", kLine, Text("")},
    {kBackupExtraCopies, "Options_Backup", "ExtraCopies", kInteger, 14},
    {kCalDavUsing, "Options_CalDAV", "Using", kBoolean, false},
    {kCalDavServer, "Options_CalDAV", "Server", kLine, Text("")},
    {kCalDavUser, "Options_CalDAV", "User", kLine, Text("")},
    {kCalDavPassword, "Options_CalDAV", "Password", kSecret, Text("")},
    {kCalDavCalendar, "Options_CalDAV", "Calendar", kLine, Text("")},
    {kCalDavSyncMin, "Options_CalDAV", "SyncMin", kInteger, 15},
}};

// An empty secretKeyPath selects the default key path. The table starts from the rows of
// kSettingsFile, and the settings file is not read until LoadSettings is called.
TTMApplicationPropManager::TTMApplicationPropManager(TApplicationKind kind, std::string settingsFilePath,
                                                     std::string dataFolder, std::string secretKeyPath)
    : m_kind(kind), m_settingsFilePath(std::move(settingsFilePath)), m_dataFolder(std::move(dataFolder)),
      m_secrets(secretKeyPath.empty() ? listora::SecretBox::DefaultKeyPath() : std::move(secretKeyPath)),
      m_table(kSettingsFile) {}

// The value is in the table before the event is raised, so a handler already reads the new one.
// When Set returns false no event follows. For example, a new kSmtpPort raises m_onSmtpChanged,
// because its row carries kSmtp.
void TTMApplicationPropManager::Change(Row row, listora::SettingValue value) {
    if (!m_table.Set(row, std::move(value)))
        return;
    switch (m_table.Directive(row).event) {
    case kGeneral:
        Raise(m_onGeneralChanged);
        break;
    case kView:
        Raise(m_onViewChanged);
        break;
    case kSmtp:
        Raise(m_onSmtpChanged);
        break;
    case kFtp:
        Raise(m_onFtpChanged);
        break;
    // Rows listed without a group, such as kCalDavServer or kAttachCSV, are stored without raising
    // an event.
    default:
        break;
    }
}

// The handler runs before the caller continues; an event with no handler set is skipped.
void TTMApplicationPropManager::Raise(const ChangeEvent& event) {
    // A copy, so a handler that replaces itself is not destroyed while it runs.
    if (ChangeEvent handler = event)
        handler(*this);
}

// Moves the path to the front of the history: with A, B, C stored, opening B gives B, A, C. An
// empty path clears the last opened file but leaves the history alone, and still raises the event.
// Setting the current path again does nothing.
void TTMApplicationPropManager::SetLastOpened(const std::string& path) {
    if (path == m_lastOpened)
        return;
    m_lastOpened = path;
    if (!path.empty()) {
        // Erasing before inserting keeps the path from appearing twice; the cut below then drops
        // entries from the old end.
        std::erase(m_fileHistory, path);
        m_fileHistory.insert(m_fileHistory.begin(), path);
        if (m_fileHistory.size() > static_cast<std::size_t>(kMaxFileHistory))
            m_fileHistory.resize(kMaxFileHistory);
    }
    Raise(m_onDatabaseFileChanged);
}

// Replaces the whole history with the stored one. Missing files go before the list is cut to
// kMaxFileHistory, so they do not take places from files that still exist.
void TTMApplicationPropManager::LoadFileHistory(const std::string& commaText) {
    m_fileHistory = listora::SplitCommaText(commaText);
    // Runs from the back, so an erase shifts only entries already checked. With three entries i is
    // 2, 1, 0; with none the body never runs, although the index is unsigned.
    for (auto i = m_fileHistory.size(); i-- > 0;) {
        if (!FileExists(m_fileHistory[i]))
            m_fileHistory.erase(m_fileHistory.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (m_fileHistory.size() > static_cast<std::size_t>(kMaxFileHistory))
        m_fileHistory.resize(kMaxFileHistory);
    // The last opened file is the fallback entry, taken without checking that it exists.
    if (m_fileHistory.empty() && !m_lastOpened.empty())
        m_fileHistory.push_back(m_lastOpened);
}

void TTMApplicationPropManager::LoadSettings() {
    if (m_settingsFilePath.empty())
        return;
    TSettings settings(m_settingsFilePath);
    m_table.Read(settings, &m_secrets);

    // Must come before LoadFileHistory, which falls back on m_lastOpened. The entry this call puts
    // into the history is overwritten when the stored history is loaded.
    SetLastOpened(m_table.Text(kLastOpened));
    // Without a last opened file, demo.tqdb in the data folder is taken, provided it exists;
    // otherwise the path stays empty.
    if (m_lastOpened.empty() && !m_dataFolder.empty()) {
        const std::string demo = (std::filesystem::path(m_dataFolder) / "demo.tqdb").string();
        if (FileExists(demo))
            SetLastOpened(demo);
    }
    LoadFileHistory(m_table.Text(kFileHistory));
    m_messageFieldList.SetVisibleFlags(m_table.Text(kTaskColumnListVisible));
    // Set is called on the table directly, so no change event is raised. The replaced address
    // reaches the file with the next SaveSettings.
    if (HomePage() == kStandInHomePage)
        m_table.Set(kHomePage, Text(kDefaultHomePage));
}

// Gives the text to save for a row. The three rows kept elsewhere are built from their live
// members, since SetLastOpened does not update the table.
std::string TTMApplicationPropManager::StoredText(std::size_t row) const {
    switch (row) {
    case kLastOpened:
        return StorablePath(m_lastOpened);
    case kFileHistory: {
        std::vector<std::string> history;
        for (const std::string& path : m_fileHistory) {
            // A path with a line break is left out alone; the others keep their order.
            if (!StorablePath(path).empty())
                history.push_back(path);
        }
        return listora::JoinCommaText(history);
    }
    case kTaskColumnListVisible:
        return m_messageFieldList.VisibleFlagsText();
    default:
        return m_table.Text(row);
    }
}

void TTMApplicationPropManager::SaveSettings() {
    if (m_settingsFilePath.empty())
        return;
    TSettings settings(m_settingsFilePath);
    // Write asks StoredText for row texts through the callback, and gets the same secret box that
    // Read used.
    m_table.Write(settings, &m_secrets, [this](std::size_t row) { return StoredText(row); });
}
