#pragma once

#include "ui/dialogs/new_password_dialog.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QTabWidget;

namespace listora {

class TTMApplicationPropManager;
class TTMFacade;

class OptionsAppearancePage;
class OptionsEMailPage;
class OptionsSyncPage;
class OptionsFtpPage;
class OptionsGeneralPage;
class OptionsSmtpPage;
class OptionsSyncPage;
class OptionsTasksListPage;
class Prompter;
class SmtpWorker;

// "Options": edits the settings and the database's password protection. Every control is loaded
// when the dialog is made; OK writes everything back (each setter raising its change event),
// applies the protection to the kernel, saves the database and the settings; Cancel changes
// nothing. The FTP and E-Mail pages exist only in the team edition. The page shown last is shown
// again the next time within the run.
class TFrmOptions : public QDialog {
    Q_OBJECT

public:
    enum Page { GeneralPage, AppearancePage, TasksListPage, SmtpPage, FtpPage, EMailPage, SyncPage };

    // saveDatabase writes the open database (called on OK while the kernel has a file).
    TFrmOptions(TTMApplicationPropManager& settings, TTMFacade& kernel, std::function<void()> saveDatabase,
                QWidget* parent = nullptr);
    ~TFrmOptions() override;

    // Where the new password comes from; by default the "Create a new password" window.
    void SetNewPasswordAsker(NewPasswordAsker asker);
    // Where messages go; by default message boxes over this dialog.
    void SetPrompter(Prompter& prompter);
    // Runs on OK before the database's protection or password changes (a backup of the file as it is).
    void SetBeforePasswordChange(std::function<void()> before) { m_beforePasswordChange = std::move(before); }

    // True while the SMTP test message is being sent.
    bool IsSmtpTestRunning() const;
    OptionsSyncPage& SyncOptionsPage() { return *m_sync; }

    void accept() override;
    void done(int result) override;

private:
    void Load();
    void LoadTeamPages();
    void StoreGeneral();
    void StoreProtection();
    void StoreAppearance();
    void StoreSmtp();
    void StoreFtp();
    void StoreView();
    void StoreEMail();
    void SaveSettings();

    bool EditedPasswordIsEmpty() const;
    void OnPasswordProtectionToggled(bool checked);
    void OnChangePassword();
    void OnTestSmtp();
    void OnSmtpTestFinished(bool succeeded, const QString& error);

    TTMApplicationPropManager& m_settings;
    TTMFacade& m_kernel;
    std::function<void()> m_saveDatabase;
    std::function<void()> m_beforePasswordChange;
    std::unique_ptr<Prompter> m_ownPrompter;
    Prompter* m_prompter;
    NewPasswordAsker m_askNewPassword;
    // The new password typed in this dialog; none keeps the kernel's stored one.
    std::optional<std::string> m_newPassword;

    QTabWidget* m_pages;
    OptionsGeneralPage* m_general;
    OptionsAppearancePage* m_appearance;
    OptionsTasksListPage* m_tasksList;
    OptionsSmtpPage* m_smtp;
    OptionsFtpPage* m_ftp;
    OptionsEMailPage* m_eMail;
    OptionsSyncPage* m_sync;
    SmtpWorker* m_smtpTester;
};

} // namespace listora
