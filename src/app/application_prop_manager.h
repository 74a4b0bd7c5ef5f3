#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/application_kind.h"
#include "core/message_field_list.h"
#include "app/secret_box.h"

namespace listora {

// The user's options between runs, loaded from and saved to the settings file. Setting a property
// never writes the file; a property with a change event raises it once when its value really
// changes. Loading assigns the values without raising events (except the database file event of
// SetLastOpened); the owner applies the loaded values itself.
class TTMApplicationPropManager {
public:
    using ChangeEvent = std::function<void(TTMApplicationPropManager&)>;

    static constexpr int kMaxFileHistory = 10;

    // settingsFilePath: the settings file (empty: LoadSettings and SaveSettings do nothing).
    // dataFolder: where "demo.tqdb" is looked for. secretKeyPath: the key that protects the
    // passwords (empty: SecretBox::DefaultKeyPath()).
    explicit TTMApplicationPropManager(TApplicationKind kind, std::string settingsFilePath = {},
                                       std::string dataFolder = {}, std::string secretKeyPath = {});

    TApplicationKind ApplicationKind() const { return m_kind; }
    bool IsSingleUserKind() const { return m_kind == akSingleUser; }
    bool IsOrganizerKind() const { return m_kind == akOrganizer; }
    bool IsTeamKind() const { return m_kind == akTeam; }
    std::string ProductName() const { return listora::ProductNameOf(m_kind); }

    const std::string& SettingsFilePath() const { return m_settingsFilePath; }
    void SetSettingsFilePath(std::string path) { m_settingsFilePath = std::move(path); }
    const std::string& DataFolder() const { return m_dataFolder; }

    // Reads every key; missing keys give their defaults.
    void LoadSettings();
    // Writes every key in one atomic replacement of the file. Throws when the file or the
    // password key cannot be written; the old file is then left as it was.
    void SaveSettings();

    // General options.
    bool MinimizeOnStartUp() const { return m_minimizeOnStartUp; }
    void SetMinimizeOnStartUp(bool value) { Change(m_minimizeOnStartUp, value, m_onGeneralChanged); }
    bool AutoRun() const { return m_autoRun; }
    void SetAutoRun(bool value) { Change(m_autoRun, value, m_onGeneralChanged); }
    int AutoSaveMin() const { return m_autoSaveMin; }
    void SetAutoSaveMin(int value) { Change(m_autoSaveMin, value, m_onGeneralChanged); }
    bool MinimizeByEsc() const { return m_minimizeByEsc; }
    void SetMinimizeByEsc(bool value) { Change(m_minimizeByEsc, value, m_onGeneralChanged); }
    bool NativeStyle() const { return m_nativeStyle; }
    void SetNativeStyle(bool value) { Change(m_nativeStyle, value, m_onGeneralChanged); }
    int LookAndFeel() const { return m_lookAndFeel; }
    void SetLookAndFeel(int value) { Change(m_lookAndFeel, value, m_onGeneralChanged); }
    bool ShowTipsAtStartup() const { return m_showTipsAtStartup; }
    void SetShowTipsAtStartup(bool value) { m_showTipsAtStartup = value; }

    // View options.
    int GridRowHeight() const { return m_gridRowHeight; }
    void SetGridRowHeight(int value) { Change(m_gridRowHeight, value, m_onViewChanged); }
    bool CrossOutDone() const { return m_crossOutDone; }
    void SetCrossOutDone(bool value) { Change(m_crossOutDone, value, m_onViewChanged); }
    bool NoteAsPlainText() const { return m_noteAsPlainText; }
    void SetNoteAsPlainText(bool value) { Change(m_noteAsPlainText, value, m_onViewChanged); }
    int RoundEA() const { return m_roundEA; }
    void SetRoundEA(int value) { Change(m_roundEA, value, m_onViewChanged); }

    // SMTP.
    const std::string& SmtpHost() const { return m_smtpHost; }
    void SetSmtpHost(const std::string& value) { Change(m_smtpHost, value, m_onSmtpChanged); }
    const std::string& SmtpUser() const { return m_smtpUser; }
    void SetSmtpUser(const std::string& value) { Change(m_smtpUser, value, m_onSmtpChanged); }
    const std::string& SmtpPassword() const { return m_smtpPassword; }
    void SetSmtpPassword(const std::string& value) { Change(m_smtpPassword, value, m_onSmtpChanged); }
    const std::string& SmtpSenderEMail() const { return m_smtpSenderEMail; }
    void SetSmtpSenderEMail(const std::string& value) { Change(m_smtpSenderEMail, value, m_onSmtpChanged); }
    const std::string& SmtpSenderName() const { return m_smtpSenderName; }
    void SetSmtpSenderName(const std::string& value) { Change(m_smtpSenderName, value, m_onSmtpChanged); }
    int SmtpAuthType() const { return m_smtpAuthType; }
    void SetSmtpAuthType(int value) { Change(m_smtpAuthType, value, m_onSmtpChanged); }
    int SmtpPort() const { return m_smtpPort; }
    void SetSmtpPort(int value) { Change(m_smtpPort, value, m_onSmtpChanged); }

    // FTP.
    const std::string& FtpHost() const { return m_ftpHost; }
    void SetFtpHost(const std::string& value) { Change(m_ftpHost, value, m_onFtpChanged); }
    const std::string& FtpUser() const { return m_ftpUser; }
    void SetFtpUser(const std::string& value) { Change(m_ftpUser, value, m_onFtpChanged); }
    const std::string& FtpPassword() const { return m_ftpPassword; }
    void SetFtpPassword(const std::string& value) { Change(m_ftpPassword, value, m_onFtpChanged); }
    const std::string& FtpOutdir() const { return m_ftpOutdir; }
    void SetFtpOutdir(const std::string& value) { Change(m_ftpOutdir, value, m_onFtpChanged); }
    const std::string& FtpHttpAddress() const { return m_ftpHttpAddress; }
    void SetFtpHttpAddress(const std::string& value) { Change(m_ftpHttpAddress, value, m_onFtpChanged); }
    bool FtpSendNotify() const { return m_ftpSendNotify; }
    void SetFtpSendNotify(bool value) { Change(m_ftpSendNotify, value, m_onFtpChanged); }
    bool FtpProxyUsing() const { return m_ftpProxyUsing; }
    void SetFtpProxyUsing(bool value) { Change(m_ftpProxyUsing, value, m_onFtpChanged); }
    const std::string& FtpProxyHost() const { return m_ftpProxyHost; }
    void SetFtpProxyHost(const std::string& value) { Change(m_ftpProxyHost, value, m_onFtpChanged); }
    const std::string& FtpProxyUser() const { return m_ftpProxyUser; }
    void SetFtpProxyUser(const std::string& value) { Change(m_ftpProxyUser, value, m_onFtpChanged); }
    const std::string& FtpProxyPassword() const { return m_ftpProxyPassword; }
    void SetFtpProxyPassword(const std::string& value) { Change(m_ftpProxyPassword, value, m_onFtpChanged); }
    int FtpProxyPort() const { return m_ftpProxyPort; }
    void SetFtpProxyPort(int value) { Change(m_ftpProxyPort, value, m_onFtpChanged); }
    int FtpProxyType() const { return m_ftpProxyType; }
    void SetFtpProxyType(int value) { Change(m_ftpProxyType, value, m_onFtpChanged); }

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
    const std::string& EMailSubjectTask() const { return m_eMailSubjectTask; }
    void SetEMailSubjectTask(const std::string& value) { m_eMailSubjectTask = value; }
    const std::string& EMailSubjectTaskList() const { return m_eMailSubjectTaskList; }
    void SetEMailSubjectTaskList(const std::string& value) { m_eMailSubjectTaskList = value; }
    bool AttachCSV() const { return m_attachCSV; }
    void SetAttachCSV(bool value) { m_attachCSV = value; }

    // The product's web site, opened by the Home page command and shown in the About box; empty while the
    // product has none (those show the user guide then). Settings written earlier may hold the stand-in
    // address that served before; it reads as none.
    static constexpr const char* kDefaultHomePage = "";
    static constexpr const char* kStandInHomePage = "https://listora.example.org/";
    const std::string& HomePage() const { return m_homePage; }
    void SetHomePage(const std::string& value) { m_homePage = value; }

    // Change events: one subscriber each.
    void SetOnGeneralChanged(ChangeEvent handler) { m_onGeneralChanged = std::move(handler); }
    void SetOnViewChanged(ChangeEvent handler) { m_onViewChanged = std::move(handler); }
    void SetOnSmtpChanged(ChangeEvent handler) { m_onSmtpChanged = std::move(handler); }
    void SetOnFtpChanged(ChangeEvent handler) { m_onFtpChanged = std::move(handler); }
    void SetOnDatabaseFileChanged(ChangeEvent handler) { m_onDatabaseFileChanged = std::move(handler); }
    const ChangeEvent& OnGeneralChanged() const { return m_onGeneralChanged; }
    const ChangeEvent& OnViewChanged() const { return m_onViewChanged; }
    const ChangeEvent& OnSmtpChanged() const { return m_onSmtpChanged; }
    const ChangeEvent& OnFtpChanged() const { return m_onFtpChanged; }
    const ChangeEvent& OnDatabaseFileChanged() const { return m_onDatabaseFileChanged; }

private:
    template <typename T> void Change(T& field, const T& value, const ChangeEvent& event) {
        if (field == value)
            return;
        field = value;
        Raise(event);
    }
    void Raise(const ChangeEvent& event);
    void LoadFileHistory(const std::string& commaText);

    TApplicationKind m_kind;
    std::string m_settingsFilePath;
    std::string m_dataFolder;
    listora::SecretBox m_secrets;

    bool m_minimizeOnStartUp = false;
    bool m_autoRun = false;
    int m_autoSaveMin = 3;
    bool m_showTipsAtStartup = true;
    bool m_minimizeByEsc = false;
    bool m_nativeStyle = true;
    int m_lookAndFeel = 2;

    int m_gridRowHeight = 22;
    bool m_crossOutDone = true;
    bool m_noteAsPlainText = true;
    int m_roundEA = 0;

    std::string m_smtpHost;
    std::string m_smtpUser;
    std::string m_smtpPassword;
    std::string m_smtpSenderEMail;
    std::string m_smtpSenderName;
    int m_smtpAuthType = 0;
    int m_smtpPort = 25;

    std::string m_ftpHost;
    std::string m_ftpUser;
    std::string m_ftpPassword;
    std::string m_ftpOutdir;
    std::string m_ftpHttpAddress;
    bool m_ftpSendNotify = true;
    bool m_ftpProxyUsing = false;
    std::string m_ftpProxyHost;
    std::string m_ftpProxyUser;
    std::string m_ftpProxyPassword;
    int m_ftpProxyPort = 3128;
    int m_ftpProxyType = 0;

    std::string m_lastOpened;
    std::vector<std::string> m_fileHistory;

    TTaskColumnList m_messageFieldList;
    std::string m_eMailSubjectTask = "%TaskName%, %TaskDueDate%";
    std::string m_eMailSubjectTaskList = "Tasks info(%TaskCount%)";
    bool m_attachCSV = true;

    std::string m_homePage = kDefaultHomePage;

    ChangeEvent m_onGeneralChanged;
    ChangeEvent m_onViewChanged;
    ChangeEvent m_onSmtpChanged;
    ChangeEvent m_onFtpChanged;
    ChangeEvent m_onDatabaseFileChanged;
};

} // namespace listora
