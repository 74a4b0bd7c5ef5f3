#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "core/application_kind.h"
#include "core/message_field_list.h"
#include "app/secret_box.h"
#include "app/settings_table.h"

// The user's options between runs, loaded from and saved to the settings file. Setting a property
// never writes the file; a property with a change event raises it once when its value really
// changes. Loading assigns the values without raising events (except the database file event of
// SetLastOpened); the owner applies the loaded values itself.
class TTMApplicationPropManager {
public:
    using ChangeEvent = std::function<void(TTMApplicationPropManager&)>;

    // Applied both when a file is opened and when a saved history is loaded, so a longer list in
    // the settings file is shortened on load.
    static constexpr int kMaxFileHistory = 10;

    // settingsFilePath: the settings file (empty: LoadSettings and SaveSettings do nothing).
    // dataFolder: where "demo.tqdb" is looked for. secretKeyPath: the key that protects the
    // passwords (empty: SecretBox::DefaultKeyPath()).
    explicit TTMApplicationPropManager(TApplicationKind kind, std::string settingsFilePath = {},
                                       std::string dataFolder = {}, std::string secretKeyPath = {});

    // The kind is given at construction and has no setter; the three tests below compare against
    // it.
    TApplicationKind ApplicationKind() const { return m_kind; }
    bool IsSingleUserKind() const { return m_kind == akSingleUser; }
    bool IsOrganizerKind() const { return m_kind == akOrganizer; }
    bool IsTeamKind() const { return m_kind == akTeam; }
    std::string ProductName() const { return listora::ProductNameOf(m_kind); }

    const std::string& SettingsFilePath() const { return m_settingsFilePath; }
    // Changes where the next load or save goes. The values in memory are not reloaded and the
    // former file is not touched; an empty path turns both operations off.
    void SetSettingsFilePath(std::string path) { m_settingsFilePath = std::move(path); }
    const std::string& DataFolder() const { return m_dataFolder; }

    // Reads every key; missing keys give their defaults.
    void LoadSettings();
    // Writes every key in one atomic replacement of the file. Throws when the file or the
    // password key cannot be written; the old file is then left as it was.
    void SaveSettings();

    // General options.
    bool MinimizeOnStartUp() const { return m_table.Bool(kMinimizeOnStartUp); }
    void SetMinimizeOnStartUp(bool value) { Change(kMinimizeOnStartUp, value); }
    bool AutoRun() const { return m_table.Bool(kAutoRun); }
    void SetAutoRun(bool value) { Change(kAutoRun, value); }
    int AutoSaveMin() const { return m_table.Int(kAutoSaveMin); }
    void SetAutoSaveMin(int value) { Change(kAutoSaveMin, value); }
    bool MinimizeByEsc() const { return m_table.Bool(kMinimizeByEsc); }
    void SetMinimizeByEsc(bool value) { Change(kMinimizeByEsc, value); }
    bool NativeStyle() const { return m_table.Bool(kNativeStyle); }
    void SetNativeStyle(bool value) { Change(kNativeStyle, value); }
    int LookAndFeel() const { return m_table.Int(kLookAndFeel); }
    void SetLookAndFeel(int value) { Change(kLookAndFeel, value); }
    bool ShowTipsAtStartup() const { return m_table.Bool(kShowTipsAtStartup); }
    void SetShowTipsAtStartup(bool value) { Change(kShowTipsAtStartup, value); }

    // View options.
    int GridRowHeight() const { return m_table.Int(kGridRowHeight); }
    void SetGridRowHeight(int value) { Change(kGridRowHeight, value); }
    bool CrossOutDone() const { return m_table.Bool(kCrossOutDone); }
    void SetCrossOutDone(bool value) { Change(kCrossOutDone, value); }
    bool NoteAsPlainText() const { return m_table.Bool(kNoteAsPlainText); }
    void SetNoteAsPlainText(bool value) { Change(kNoteAsPlainText, value); }
    int RoundEA() const { return m_table.Int(kRoundEA); }
    void SetRoundEA(int value) { Change(kRoundEA, value); }

    // SMTP.
    const std::string& SmtpHost() const { return m_table.Text(kSmtpHost); }
    void SetSmtpHost(const std::string& value) { Change(kSmtpHost, value); }
    const std::string& SmtpUser() const { return m_table.Text(kSmtpUser); }
    void SetSmtpUser(const std::string& value) { Change(kSmtpUser, value); }
    const std::string& SmtpPassword() const { return m_table.Text(kSmtpPassword); }
    void SetSmtpPassword(const std::string& value) { Change(kSmtpPassword, value); }
    const std::string& SmtpSenderEMail() const { return m_table.Text(kSmtpSenderEMail); }
    void SetSmtpSenderEMail(const std::string& value) { Change(kSmtpSenderEMail, value); }
    const std::string& SmtpSenderName() const { return m_table.Text(kSmtpSenderName); }
    void SetSmtpSenderName(const std::string& value) { Change(kSmtpSenderName, value); }
    int SmtpAuthType() const { return m_table.Int(kSmtpAuthType); }
    void SetSmtpAuthType(int value) { Change(kSmtpAuthType, value); }
    int SmtpPort() const { return m_table.Int(kSmtpPort); }
    void SetSmtpPort(int value) { Change(kSmtpPort, value); }

    // FTP.
    const std::string& FtpHost() const { return m_table.Text(kFtpHost); }
    void SetFtpHost(const std::string& value) { Change(kFtpHost, value); }
    const std::string& FtpUser() const { return m_table.Text(kFtpUser); }
    void SetFtpUser(const std::string& value) { Change(kFtpUser, value); }
    const std::string& FtpPassword() const { return m_table.Text(kFtpPassword); }
    void SetFtpPassword(const std::string& value) { Change(kFtpPassword, value); }
    const std::string& FtpOutdir() const { return m_table.Text(kFtpOutdir); }
    void SetFtpOutdir(const std::string& value) { Change(kFtpOutdir, value); }
    const std::string& FtpHttpAddress() const { return m_table.Text(kFtpHttpAddress); }
    void SetFtpHttpAddress(const std::string& value) { Change(kFtpHttpAddress, value); }
    bool FtpSendNotify() const { return m_table.Bool(kFtpSendNotify); }
    void SetFtpSendNotify(bool value) { Change(kFtpSendNotify, value); }
    bool FtpProxyUsing() const { return m_table.Bool(kFtpProxyUsing); }
    void SetFtpProxyUsing(bool value) { Change(kFtpProxyUsing, value); }
    const std::string& FtpProxyHost() const { return m_table.Text(kFtpProxyHost); }
    void SetFtpProxyHost(const std::string& value) { Change(kFtpProxyHost, value); }
    const std::string& FtpProxyUser() const { return m_table.Text(kFtpProxyUser); }
    void SetFtpProxyUser(const std::string& value) { Change(kFtpProxyUser, value); }
    const std::string& FtpProxyPassword() const { return m_table.Text(kFtpProxyPassword); }
    void SetFtpProxyPassword(const std::string& value) { Change(kFtpProxyPassword, value); }
    int FtpProxyPort() const { return m_table.Int(kFtpProxyPort); }
    void SetFtpProxyPort(int value) { Change(kFtpProxyPort, value); }
    int FtpProxyType() const { return m_table.Int(kFtpProxyType); }
    void SetFtpProxyType(int value) { Change(kFtpProxyType, value); }

    // Backups: besides the copies kept beside the data, an optional second folder (empty: none)
    // that keeps the newest BackupExtraCopies copies.
    const std::string& BackupExtraFolder() const { return m_table.Text(kBackupExtraFolder); }
    void SetBackupExtraFolder(const std::string& value) { Change(kBackupExtraFolder, value); }
    int BackupExtraCopies() const { return m_table.Int(kBackupExtraCopies); }
    void SetBackupExtraCopies(int value) { Change(kBackupExtraCopies, value); }

    // Calendar synchronization with a CalDAV server.
    bool CalDavUsing() const { return m_table.Bool(kCalDavUsing); }
    void SetCalDavUsing(bool value) { Change(kCalDavUsing, value); }
    const std::string& CalDavServer() const { return m_table.Text(kCalDavServer); }
    void SetCalDavServer(const std::string& value) { Change(kCalDavServer, value); }
    const std::string& CalDavUser() const { return m_table.Text(kCalDavUser); }
    void SetCalDavUser(const std::string& value) { Change(kCalDavUser, value); }
    const std::string& CalDavPassword() const { return m_table.Text(kCalDavPassword); }
    void SetCalDavPassword(const std::string& value) { Change(kCalDavPassword, value); }
    const std::string& CalDavCalendar() const { return m_table.Text(kCalDavCalendar); }
    void SetCalDavCalendar(const std::string& value) { Change(kCalDavCalendar, value); }
    int CalDavSyncMin() const { return m_table.Int(kCalDavSyncMin); }
    void SetCalDavSyncMin(int value) { Change(kCalDavSyncMin, value); }

    // Database file.
    const std::string& LastOpened() const { return m_lastOpened; }
    // Makes `path` the current database file and the most recent history entry (at most
    // kMaxFileHistory are kept), then raises OnDatabaseFileChanged. The same path again does
    // nothing; an empty path clears LastOpened without entering the history.
    void SetLastOpened(const std::string& path);
    // Most recent first.
    const std::vector<std::string>& FileHistory() const { return m_fileHistory; }

    // E-mail messages.
    TTaskColumnList& MessageFieldList() { return m_messageFieldList; }
    const TTaskColumnList& MessageFieldList() const { return m_messageFieldList; }
    const std::string& EMailSubjectTask() const { return m_table.Text(kEMailSubjectTask); }
    void SetEMailSubjectTask(const std::string& value) { Change(kEMailSubjectTask, value); }
    const std::string& EMailSubjectTaskList() const { return m_table.Text(kEMailSubjectTaskList); }
    void SetEMailSubjectTaskList(const std::string& value) { Change(kEMailSubjectTaskList, value); }
    bool AttachCSV() const { return m_table.Bool(kAttachCSV); }
    void SetAttachCSV(bool value) { Change(kAttachCSV, value); }

    // The product's web site, opened by the Home page command and shown in the About box; empty while the
    // product has none (those show the user guide then). Settings written earlier may hold the stand-in
    // address that served before; it reads as none.
    static constexpr const char* kDefaultHomePage = "";
    static constexpr const char* kStandInHomePage = "https://listora.example.org/";
    const std::string& HomePage() const { return m_table.Text(kHomePage); }
    void SetHomePage(const std::string& value) { Change(kHomePage, value); }

    // Change events: one subscriber each.
    void SetOnGeneralChanged(ChangeEvent handler) { m_onGeneralChanged = std::move(handler); }
    // Replaces the former handler. Passing an empty function unsubscribes, as Raise skips it.
    void SetOnViewChanged(ChangeEvent handler) { m_onViewChanged = std::move(handler); }
    void SetOnSmtpChanged(ChangeEvent handler) { m_onSmtpChanged = std::move(handler); }
    void SetOnFtpChanged(ChangeEvent handler) { m_onFtpChanged = std::move(handler); }
    void SetOnDatabaseFileChanged(ChangeEvent handler) { m_onDatabaseFileChanged = std::move(handler); }
    // Give access to the current handler, so that code about to replace it can copy it first and
    // call it from its own.
    const ChangeEvent& OnGeneralChanged() const { return m_onGeneralChanged; }
    const ChangeEvent& OnViewChanged() const { return m_onViewChanged; }
    const ChangeEvent& OnSmtpChanged() const { return m_onSmtpChanged; }
    const ChangeEvent& OnFtpChanged() const { return m_onFtpChanged; }
    const ChangeEvent& OnDatabaseFileChanged() const { return m_onDatabaseFileChanged; }

private:
    // The rows of the settings file, in the order of its table (application_prop_manager.cpp).
    enum Row : std::size_t {
        kMinimizeByEsc,
        kMinimizeOnStartUp,
        kAutoRun,
        kGridRowHeight,
        kAutoSaveMin,
        kShowTipsAtStartup,
        kNativeStyle,
        kRoundEA,
        kLookAndFeel,
        kSmtpHost,
        kSmtpUser,
        kSmtpPassword,
        kSmtpSenderName,
        kSmtpSenderEMail,
        kSmtpAuthType,
        kSmtpPort,
        kFtpHost,
        kFtpUser,
        kFtpPassword,
        kFtpOutdir,
        kFtpHttpAddress,
        kFtpSendNotify,
        kFtpProxyHost,
        kFtpProxyUser,
        kFtpProxyPassword,
        kFtpProxyPort,
        kFtpProxyType,
        kFtpProxyUsing,
        kCrossOutDone,
        kNoteAsPlainText,
        kLastOpened,
        kFileHistory,
        kTaskColumnListVisible,
        kEMailSubjectTask,
        kEMailSubjectTaskList,
        kAttachCSV,
        kHomePage,
        kBackupExtraFolder,
        kBackupExtraCopies,
        kCalDavUsing,
        kCalDavServer,
        kCalDavUser,
        kCalDavPassword,
        kCalDavCalendar,
        kCalDavSyncMin,
        kRowCount
    };
    // The change event a row raises (the table's event numbers).
    enum Event : int { kNoEvent, kGeneral, kView, kSmtp, kFtp };
    static const std::array<listora::SettingDirective, kRowCount> kSettingsFile;

    void Change(Row row, listora::SettingValue value);
    void Raise(const ChangeEvent& event);
    void LoadFileHistory(const std::string& commaText);
    std::string StoredText(std::size_t row) const;

    TApplicationKind m_kind;
    std::string m_settingsFilePath;
    std::string m_dataFolder;
    listora::SecretBox m_secrets;
    listora::SettingsTable m_table;

    std::string m_lastOpened;
    std::vector<std::string> m_fileHistory;
    TTaskColumnList m_messageFieldList;

    // Empty until a subscriber is set. One handler each, so a second subscriber displaces the
    // first.
    ChangeEvent m_onGeneralChanged;
    ChangeEvent m_onViewChanged;
    ChangeEvent m_onSmtpChanged;
    ChangeEvent m_onFtpChanged;
    ChangeEvent m_onDatabaseFileChanged;
};
