#include "app/application_prop_manager.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/comma_text.h"
#include "app/settings.h"

namespace listora {

namespace {

bool FileExists(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

bool HasLineBreak(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
}

// The settings file holds one line per key; a single-line option that somehow holds a line break
// loses the break rather than failing the whole save.
std::string SingleLine(std::string text) {
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }), text.end());
    return text;
}

// A path is not single-line text: removing a break would name another file, so such a path is
// not kept at all.
std::string StorablePath(const std::string& path) {
    return HasLineBreak(path) ? std::string() : path;
}

} // namespace

TTMApplicationPropManager::TTMApplicationPropManager(TApplicationKind kind, std::string settingsFilePath,
                                                     std::string dataFolder, std::string secretKeyPath)
    : m_kind(kind), m_settingsFilePath(std::move(settingsFilePath)), m_dataFolder(std::move(dataFolder)),
      m_secrets(secretKeyPath.empty() ? listora::SecretBox::DefaultKeyPath() : std::move(secretKeyPath)) {}

void TTMApplicationPropManager::Raise(const ChangeEvent& event) {
    // A copy, so a handler that replaces itself is not destroyed while it runs.
    if (ChangeEvent handler = event)
        handler(*this);
}

void TTMApplicationPropManager::SetLastOpened(const std::string& path) {
    if (path == m_lastOpened)
        return;
    m_lastOpened = path;
    if (!path.empty()) {
        std::erase(m_fileHistory, path);
        m_fileHistory.insert(m_fileHistory.begin(), path);
        if (m_fileHistory.size() > static_cast<std::size_t>(kMaxFileHistory))
            m_fileHistory.resize(kMaxFileHistory);
    }
    Raise(m_onDatabaseFileChanged);
}

void TTMApplicationPropManager::LoadFileHistory(const std::string& commaText) {
    m_fileHistory = listora::SplitCommaText(commaText);
    for (auto i = m_fileHistory.size(); i-- > 0;) {
        if (!FileExists(m_fileHistory[i]))
            m_fileHistory.erase(m_fileHistory.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (m_fileHistory.size() > static_cast<std::size_t>(kMaxFileHistory))
        m_fileHistory.resize(kMaxFileHistory);
    if (m_fileHistory.empty() && !m_lastOpened.empty())
        m_fileHistory.push_back(m_lastOpened);
}

void TTMApplicationPropManager::LoadSettings() {
    if (m_settingsFilePath.empty())
        return;
    TSettings settings(m_settingsFilePath);
    // One reading of the file for all keys.
    settings.BeginUpdate();
    const std::string none;

    m_minimizeOnStartUp = settings.ReadValue("Options", "MinimizeOnStartUp", false);
    m_autoRun = settings.ReadValue("Options", "AutoRun", true);
    m_autoSaveMin = settings.ReadValue("Options", "AutoSaveMin", 2);
    m_showTipsAtStartup = settings.ReadValue("Options", "ShowTipsAtStartup", true);
    m_minimizeByEsc = settings.ReadValue("Options", "MinimizeByEsc", false);

    m_smtpHost = settings.ReadValue("Options_SMTP", "Host", none);
    m_smtpUser = settings.ReadValue("Options_SMTP", "User", none);
    m_smtpPassword = m_secrets.Unprotect(settings.ReadValue("Options_SMTP", "Password", none));
    m_smtpSenderEMail = settings.ReadValue("Options_SMTP", "SenderEMail", none);
    m_smtpSenderName = settings.ReadValue("Options_SMTP", "SenderName", none);
    m_smtpAuthType = settings.ReadValue("Options_SMTP", "Type", 1);
    m_smtpPort = settings.ReadValue("Options_SMTP", "Port", 25);

    m_ftpHost = settings.ReadValue("Options_FTP", "Host", none);
    m_ftpUser = settings.ReadValue("Options_FTP", "User", none);
    m_ftpPassword = m_secrets.Unprotect(settings.ReadValue("Options_FTP", "Password", none));
    m_ftpOutdir = settings.ReadValue("Options_FTP", "Outdir", none);
    m_ftpHttpAddress = settings.ReadValue("Options_FTP", "HTTPAdress", none);
    m_ftpSendNotify = settings.ReadValue("Options_FTP", "SendNotify", true);

    m_ftpProxyUsing = settings.ReadValue("Options_FTPProxy", "Using", false);
    m_ftpProxyHost = settings.ReadValue("Options_FTPProxy", "Host", none);
    m_ftpProxyUser = settings.ReadValue("Options_FTPProxy", "User", none);
    m_ftpProxyPassword = m_secrets.Unprotect(settings.ReadValue("Options_FTPProxy", "Password", none));
    m_ftpProxyPort = settings.ReadValue("Options_FTPProxy", "Port", 3128);
    m_ftpProxyType = settings.ReadValue("Options_FTPProxy", "Type", 0);

    m_gridRowHeight = settings.ReadValue("Options", "GridRowHeight", 22);
    m_crossOutDone = settings.ReadValue("Options", "CrossOutDone", true);
    m_noteAsPlainText = settings.ReadValue("Options", "NoteAsPlainText", true);
    m_nativeStyle = settings.ReadValue("Options", "NativeStyle", true);
    m_lookAndFeel = settings.ReadValue("Options", "LookAndFeel", 2);
    m_roundEA = settings.ReadValue("Options", "RoundEA", 1);

    SetLastOpened(settings.ReadValue("DatabaseFile", "LastOpened", none));
    if (m_lastOpened.empty() && !m_dataFolder.empty()) {
        const std::string demo = (std::filesystem::path(m_dataFolder) / "demo.tqdb").string();
        if (FileExists(demo))
            SetLastOpened(demo);
    }
    LoadFileHistory(settings.ReadValue("DatabaseFile", "FileHistory", none));

    m_messageFieldList.SetVisibleFlags(settings.ReadValue("TaskColumnListVisible", "TaskColumnListVisible", none));

    m_eMailSubjectTask = settings.ReadValue("EMail", "EMailSubjectTask", "%TaskName%, %TaskDueDate%");
    m_eMailSubjectTaskList = settings.ReadValue("EMail", "EMailSubjectTaskList", "Tasks info(%TaskCount%)");
    m_attachCSV = settings.ReadValue("EMail", "AttachCSV", true);

    m_homePage = settings.ReadValue("Options", "HomePage", std::string(kDefaultHomePage));
    if (m_homePage == kStandInHomePage) {
        m_homePage = kDefaultHomePage;
    }
    settings.EndUpdate();
}

void TTMApplicationPropManager::SaveSettings() {
    if (m_settingsFilePath.empty())
        return;
    // Protected first: a key that cannot be made stops the save before anything is written.
    const std::string smtpPassword = m_secrets.Protect(m_smtpPassword);
    const std::string ftpPassword = m_secrets.Protect(m_ftpPassword);
    const std::string ftpProxyPassword = m_secrets.Protect(m_ftpProxyPassword);

    std::vector<std::string> history;
    for (const std::string& path : m_fileHistory) {
        if (!StorablePath(path).empty())
            history.push_back(path);
    }

    TSettings settings(m_settingsFilePath);
    settings.BeginUpdate();
    try {
        settings.WriteValue("Options", "MinimizeByEsc", m_minimizeByEsc);
        settings.WriteValue("Options", "MinimizeOnStartUp", m_minimizeOnStartUp);
        settings.WriteValue("Options", "AutoRun", m_autoRun);
        settings.WriteValue("Options", "GridRowHeight", m_gridRowHeight);
        settings.WriteValue("Options", "AutoSaveMin", m_autoSaveMin);
        settings.WriteValue("Options", "ShowTipsAtStartup", m_showTipsAtStartup);
        settings.WriteValue("Options", "NativeStyle", m_nativeStyle);
        settings.WriteValue("Options", "RoundEA", m_roundEA);
        settings.WriteValue("Options", "LookAndFeel", m_lookAndFeel);

        settings.WriteValue("Options_SMTP", "Host", SingleLine(m_smtpHost));
        settings.WriteValue("Options_SMTP", "User", SingleLine(m_smtpUser));
        settings.WriteValue("Options_SMTP", "Password", smtpPassword);
        settings.WriteValue("Options_SMTP", "SenderName", SingleLine(m_smtpSenderName));
        settings.WriteValue("Options_SMTP", "SenderEMail", SingleLine(m_smtpSenderEMail));
        settings.WriteValue("Options_SMTP", "Type", m_smtpAuthType);
        settings.WriteValue("Options_SMTP", "Port", m_smtpPort);

        settings.WriteValue("Options_FTP", "Host", SingleLine(m_ftpHost));
        settings.WriteValue("Options_FTP", "User", SingleLine(m_ftpUser));
        settings.WriteValue("Options_FTP", "Password", ftpPassword);
        settings.WriteValue("Options_FTP", "Outdir", SingleLine(m_ftpOutdir));
        settings.WriteValue("Options_FTP", "HTTPAdress", SingleLine(m_ftpHttpAddress));
        settings.WriteValue("Options_FTP", "SendNotify", m_ftpSendNotify);

        settings.WriteValue("Options_FTPProxy", "Host", SingleLine(m_ftpProxyHost));
        settings.WriteValue("Options_FTPProxy", "User", SingleLine(m_ftpProxyUser));
        settings.WriteValue("Options_FTPProxy", "Password", ftpProxyPassword);
        settings.WriteValue("Options_FTPProxy", "Port", m_ftpProxyPort);
        settings.WriteValue("Options_FTPProxy", "Type", m_ftpProxyType);
        settings.WriteValue("Options_FTPProxy", "Using", m_ftpProxyUsing);

        settings.WriteValue("Options", "CrossOutDone", m_crossOutDone);
        settings.WriteValue("Options", "NoteAsPlainText", m_noteAsPlainText);

        settings.WriteValue("DatabaseFile", "LastOpened", StorablePath(m_lastOpened));
        settings.WriteValue("DatabaseFile", "FileHistory", listora::JoinCommaText(history));

        settings.WriteValue("TaskColumnListVisible", "TaskColumnListVisible", m_messageFieldList.VisibleFlagsText());

        settings.WriteValue("EMail", "EMailSubjectTask", SingleLine(m_eMailSubjectTask));
        settings.WriteValue("EMail", "EMailSubjectTaskList", SingleLine(m_eMailSubjectTaskList));
        settings.WriteValue("EMail", "AttachCSV", m_attachCSV);

        settings.WriteValue("Options", "HomePage", SingleLine(m_homePage));
    } catch (...) {
        settings.AbandonUpdate();
        throw;
    }
    settings.EndUpdate();
}

} // namespace listora
