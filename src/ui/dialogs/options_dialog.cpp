/*
 * Shows the settings on tabbed pages and puts them into effect when the user confirms. Load copies
 * the settings and the database's protection into the controls before the signals are connected;
 * the Store methods copy them back in accept(), and SaveSettings then writes them. A password
 * typed meanwhile waits in m_newPassword, so "Cancel" leaves the kernel as it was. The FTP and
 * E-Mail pages are shown, and their values stored, only for the team kind. The SMTP test runs
 * beside all this on the texts as typed and reports back through signals.
 */
#include "ui/dialogs/options_dialog.h"

#include "app/application_prop_manager.h"
#include "kernel/facade.h"
#include "ui/dialogs/ftp_proxy_type_choice.h"
#include "ui/dialogs/option_controls.h"
#include "ui/dialogs/options_general_pages.h"
#include "ui/dialogs/options_smtp_page.h"
#include "ui/dialogs/options_sync_page.h"
#include "ui/dialogs/options_team_pages.h"
#include "ui/platform/display_text.h"
#include "ui/platform/message_box_prompter.h"
#include "ui/platform/smtp_worker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace listora {

namespace {

// The page shown when the dialog was last closed, for the next opening within the run.
int s_lastPage = TFrmOptions::GeneralPage;

// A test answers sooner than a real send may: the user is waiting for it.
constexpr long kSmtpTestTimeoutSeconds = 30;

// The placeholders of a one-task subject, in the order they are filled.
const char* const kTaskPlaceholders[] = {
    "%TaskName%",          "%TaskPriority%",    "%CategoryName%",   "%TaskStatus%",        "%TaskComplete%",
    "%TaskEstimatedTime%", "%TaskActualTime%",  "%TaskDueDate%",    "%TaskDueDateTime%",   "%TaskReminderTime%",
    "%TaskAssignments%",   "%TaskDateCreated%", "%TaskDateOpened%", "%TaskDateCompleted%", "%TaskDateModified%",
    "%TaskDaysLeft%",      "%TaskTimeLeft%",    "%TaskDone%",
};

// One placeholder per line, as the tool tip of the subject field shows them.
QString TaskPlaceholderHint() {
    QStringList lines;
    for (const char* placeholder : kTaskPlaceholders) {
        lines << QString::fromLatin1(placeholder);
    }
    return lines.join(QLatin1Char('\n'));
}

QString Shown(const std::string& text) {
    return ToDisplayText(text);
}

// The way back from Shown: what the user typed, as model text and untrimmed.
std::string Typed(const QLineEdit& field) {
    return FromDisplayText(field.text());
}

} // namespace

// The pages are made without a parent and get one as addTab() takes them in. The order of the
// steps matters: tabs first, then Load(), then the connections.
TFrmOptions::TFrmOptions(TTMApplicationPropManager& settings, TTMFacade& kernel, std::function<void()> saveDatabase,
                         QWidget* parent)
    : QDialog(parent), m_settings(settings), m_kernel(kernel), m_saveDatabase(std::move(saveDatabase)),
      m_ownPrompter(std::make_unique<MessageBoxPrompter>(this)), m_prompter(m_ownPrompter.get()),
      m_pages(new QTabWidget(this)), m_general(new OptionsGeneralPage), m_appearance(new OptionsAppearancePage),
      m_tasksList(new OptionsTasksListPage), m_smtp(new OptionsSmtpPage), m_ftp(new OptionsFtpPage),
      m_eMail(new OptionsEMailPage), m_sync(new OptionsSyncPage), m_smtpTester(new SmtpWorker(this)) {
    setObjectName(QStringLiteral("FrmOptions"));
    setWindowTitle(QStringLiteral("Options"));
    // m_prompter is read when the question is asked, so a prompter set later through SetPrompter
    // is used here too.
    m_askNewPassword = [this](QWidget* parentWindow) { return AskNewPassword(parentWindow, *m_prompter); };

    m_pages->setAccessibleName(QStringLiteral("Option pages"));
    // Every page title stays in view: the dialog is as wide as its tabs.
    m_pages->setUsesScrollButtons(false);
    // The order of these calls gives each page its index, and FtpPage, EMailPage and s_lastPage
    // are used as such indexes. A page moved here must be moved in the page constants as well.
    m_pages->addTab(m_general, QStringLiteral("General"));
    m_pages->addTab(m_appearance, QStringLiteral("Appearance"));
    m_pages->addTab(m_tasksList, QStringLiteral("Tasks List"));
    m_pages->addTab(m_smtp, QStringLiteral("SMTP"));
    m_pages->addTab(m_ftp, QStringLiteral("FTP"));
    m_pages->addTab(m_eMail, QStringLiteral("E-Mail"));
    m_pages->addTab(m_sync, QStringLiteral("Synchronization"));
    const bool team = m_settings.IsTeamKind();
    // A hidden page is also disabled, so that Ctrl+Tab steps over it as over its tab.
    for (const int page : {FtpPage, EMailPage}) {
        m_pages->setTabVisible(page, team);
        m_pages->setTabEnabled(page, team);
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setAccessibleName(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setAccessibleName(QStringLiteral("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TFrmOptions::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TFrmOptions::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addWidget(buttons);

    // Loaded before the connections below: ticking the protection box from the stored state would
    // otherwise run its handler, which may ask for a new password.
    Load();

    connect(m_general->passwordProtection, &QCheckBox::toggled, this,
            [this](bool checked) { OnPasswordProtectionToggled(checked); });
    connect(m_general->changePassword, &QPushButton::clicked, this, [this] { OnChangePassword(); });
    connect(m_smtp->test, &QPushButton::clicked, this, [this] { OnTestSmtp(); });
    connect(m_smtpTester, &SmtpWorker::StatusReported, this,
            [this](const QString& text) { m_smtp->status->setText(text); });
    connect(m_smtpTester, &SmtpWorker::Finished, this,
            [this](bool succeeded, const QString& error) { OnSmtpTestFinished(succeeded, error); });

    // The remembered page may be hidden now, if the kind of the application has changed since; the
    // dialog then stays on the page it opened with.
    if (m_pages->isTabVisible(s_lastPage)) {
        m_pages->setCurrentIndex(s_lastPage);
    }
}

// Defined in this source file because deleting what the unique_ptr holds needs the complete type,
// which the includes here supply.
TFrmOptions::~TFrmOptions() = default;

// Replaces the question for both ways to a new password: ticking the protection box and the change
// button.
void TFrmOptions::SetNewPasswordAsker(NewPasswordAsker asker) {
    m_askNewPassword = std::move(asker);
}

// Only the address is kept, so the prompter must live as long as the dialog uses it.
void TFrmOptions::SetPrompter(Prompter& prompter) {
    m_prompter = &prompter;
}

bool TFrmOptions::IsSmtpTestRunning() const {
    return m_smtpTester->IsRunning();
}

// Fills the controls from the settings, except the protection box, which shows the kernel's state.
// It relies on the handlers not being connected yet.
void TFrmOptions::Load() {
    const TTMApplicationPropManager& s = m_settings;
    m_general->autoRun->setChecked(s.AutoRun());
    m_general->minimizeOnStartUp->setChecked(s.MinimizeOnStartUp());
    m_general->passwordProtection->setChecked(m_kernel.GetProtected());
    // Set by hand, as the handler that normally keeps the button in step is not connected yet.
    m_general->changePassword->setEnabled(m_general->passwordProtection->isChecked());
    m_general->autoSaveMin->setValue(s.AutoSaveMin());
    m_general->minimizeByEsc->setChecked(s.MinimizeByEsc());
    m_general->backupExtraFolder->setText(QString::fromStdString(s.BackupExtraFolder()));
    m_general->backupExtraCopies->setValue(s.BackupExtraCopies());

    // An index the list does not have leaves it with no entry shown. StoreAppearance then falls
    // back to the stored value, so an unknown one survives "OK".
    m_appearance->lookAndFeel->setCurrentIndex(s.LookAndFeel());
    m_appearance->nativeStyle->setChecked(s.NativeStyle());

    m_tasksList->gridRowHeight->setValue(s.GridRowHeight());
    m_tasksList->crossOutDone->setChecked(s.CrossOutDone());
    m_tasksList->noteAsPlainText->setChecked(s.NoteAsPlainText());
    m_tasksList->roundEA->setCurrentIndex(s.RoundEA());

    m_smtp->host->setText(Shown(s.SmtpHost()));
    m_smtp->authentication->setCurrentIndex(s.SmtpAuthType());
    m_smtp->user->setText(Shown(s.SmtpUser()));
    m_smtp->password->setText(Shown(s.SmtpPassword()));
    m_smtp->port->setValue(s.SmtpPort());
    m_smtp->senderName->setText(Shown(s.SmtpSenderName()));
    m_smtp->senderEMail->setText(Shown(s.SmtpSenderEMail()));
    m_smtp->UpdateEnabled();

    m_ftp->host->setText(Shown(s.FtpHost()));
    m_ftp->user->setText(Shown(s.FtpUser()));
    m_ftp->password->setText(Shown(s.FtpPassword()));
    m_ftp->outdir->setText(Shown(s.FtpOutdir()));
    m_ftp->proxyUsing->setChecked(s.FtpProxyUsing());
    m_ftp->proxyHost->setText(Shown(s.FtpProxyHost()));
    m_ftp->proxyPort->setValue(s.FtpProxyPort());
    m_ftp->proxyUser->setText(Shown(s.FtpProxyUser()));
    m_ftp->proxyPassword->setText(Shown(s.FtpProxyPassword()));
    // The list index is not the stored number, so loading and storing both go through a
    // conversion; StoreFtp has the other half.
    m_ftp->proxyType->setCurrentIndex(FtpProxyTypeChoice(s.FtpProxyType()));
    m_ftp->sendNotify->setChecked(s.FtpSendNotify());
    m_ftp->httpAddress->setText(Shown(s.FtpHttpAddress()));
    m_ftp->UpdateEnabled();

    m_sync->Load(s);

    // StoreEMail has the same condition. The two must stay alike, or fields that were never filled
    // would overwrite the stored subjects.
    if (m_settings.IsTeamKind()) {
        LoadTeamPages();
    }
}

void TFrmOptions::LoadTeamPages() {
    m_eMail->subjectTask->setCurrentText(Shown(m_settings.EMailSubjectTask()));
    m_eMail->subjectTaskList->setCurrentText(Shown(m_settings.EMailSubjectTaskList()));
    m_eMail->attachCSV->setChecked(m_settings.AttachCSV());
    m_eMail->subjectTask->setToolTip(TaskPlaceholderHint());
    m_eMail->subjectTaskList->setToolTip(QStringLiteral("%TaskCount%"));

    QListWidget& list = *m_eMail->fields;
    // Emptied first, so that loading again does not double the rows.
    list.clear();
    const TTaskColumnList& fields = m_settings.MessageFieldList();
    // Row i stands for field i, and StoreEMail counts on that. Sorting or moving the rows would
    // put the check marks on the wrong fields.
    for (int i = 0; i < fields.Count(); ++i) {
        auto* item = new QListWidgetItem(Shown(fields.Item(i)->Caption()), &list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(fields.Item(i)->Visible() ? Qt::Checked : Qt::Unchecked);
    }
    // Two columns, each as wide as the longest caption, half the fields in each.
    int widest = 0;
    for (int i = 0; i < list.count(); ++i) {
        widest = std::max(widest, list.fontMetrics().horizontalAdvance(list.item(i)->text()));
    }
    const int indicator = list.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &list);
    // Room for the caption, the check mark and three average characters of space: with a widest
    // caption of 120, a mark of 16 and characters of 7 the cell is 157 wide. An empty list has no
    // row to measure, so the font's height stands in.
    const QSize cell(widest + indicator + 3 * list.fontMetrics().averageCharWidth(),
                     list.count() > 0 ? list.sizeHintForRow(0) : list.fontMetrics().height());
    list.setGridSize(cell);
    // Rounded up, so an odd count still fits: 17 fields need 9 rows, as 18 do.
    const int rows = (fields.Count() + 1) / 2;
    // The frame on both sides and two pixels more. With a frame of 1 that is 4, and two cells of
    // 157 make the list 318 wide.
    const int frame = 2 * list.frameWidth() + 2;
    list.setFixedSize(2 * cell.width() + frame, rows * cell.height() + frame);
}

// A password typed in this dialog counts before the kernel's, which does not know of it until
// accept().
bool TFrmOptions::EditedPasswordIsEmpty() const {
    return m_newPassword ? m_newPassword->empty() : m_kernel.GetPassword().empty();
}

// Protection needs a password, so ticking the box asks for one when there is none yet. A password
// already typed here, or one the kernel holds, is enough and nothing is asked.
void TFrmOptions::OnPasswordProtectionToggled(bool checked) {
    if (checked && EditedPasswordIsEmpty()) {
        if (std::optional<std::string> password = m_askNewPassword(this)) {
            m_newPassword = std::move(password);
        } else {
            // Clearing the box fires toggled again and enters this method a second time with
            // checked false. That inner call skips the question, so it ends there.
            m_general->passwordProtection->setChecked(false);
        }
    }
    m_general->changePassword->setEnabled(m_general->passwordProtection->isChecked());
}

// Cancelling the question keeps a password typed earlier in this dialog. The new one reaches the
// kernel only through StoreProtection.
void TFrmOptions::OnChangePassword() {
    if (std::optional<std::string> password = m_askNewPassword(this)) {
        m_newPassword = std::move(password);
    }
}

// The Store methods change the settings in memory, and SaveSettings writes them once at the end,
// so it must come after all of them. The dialog closes last, which lets an error message appear
// while it is still open.
void TFrmOptions::accept() {
    StoreGeneral();
    StoreProtection();
    StoreAppearance();
    StoreSmtp();
    StoreFtp();
    StoreView();
    StoreEMail();
    m_sync->Store(m_settings);
    SaveSettings();
    QDialog::accept();
}

void TFrmOptions::StoreGeneral() {
    m_settings.SetAutoRun(m_general->autoRun->isChecked());
    m_settings.SetMinimizeOnStartUp(m_general->minimizeOnStartUp->isChecked());
    m_settings.SetMinimizeByEsc(m_general->minimizeByEsc->isChecked());
    // The row height is edited on the Tasks List page but stored here with the general values;
    // StoreView does not touch it.
    m_settings.SetGridRowHeight(m_tasksList->gridRowHeight->value());
    m_settings.SetAutoSaveMin(m_general->autoSaveMin->value());
    // A folder name is the file system's, not model text.
    m_settings.SetBackupExtraFolder(m_general->backupExtraFolder->text().trimmed().toStdString());
    m_settings.SetBackupExtraCopies(m_general->backupExtraCopies->value());
    // Without a chosen entry the stored value is written back unchanged.
    m_settings.SetRoundEA(ChosenIndexOr(*m_tasksList->roundEA, m_settings.RoundEA()));
}

// Applies the box and the typed password to the kernel and then saves an open database. A password
// typed before the box was cleared again is still set.
void TFrmOptions::StoreProtection() {
    const bool protect = m_general->passwordProtection->isChecked();
    // The hook has to run while the kernel still holds the old protection and password. It is
    // called only for an open database and only if one of the two is about to change.
    if ((m_newPassword || protect != m_kernel.GetProtected()) && m_kernel.IsOpen() && m_beforePasswordChange) {
        m_beforePasswordChange();
    }
    m_kernel.SetProtected(protect);
    // Only a password typed here is hashed anew; otherwise the stored form stays as it is.
    if (m_newPassword) {
        m_kernel.SetPassword(*m_newPassword);
    }
    // The save runs at each "OK" with an open database, also when neither protection nor password
    // has changed.
    if (m_kernel.IsOpen() && m_saveDatabase) {
        // The save reports its own failures; the file then keeps its old protection until the next save.
        try {
            m_saveDatabase();
        } catch (const std::exception&) {
        }
    }
}

void TFrmOptions::StoreAppearance() {
    m_settings.SetLookAndFeel(ChosenIndexOr(*m_appearance->lookAndFeel, m_settings.LookAndFeel()));
    m_settings.SetNativeStyle(m_appearance->nativeStyle->isChecked());
}

void TFrmOptions::StoreSmtp() {
    m_settings.SetSmtpHost(Typed(*m_smtp->host));
    m_settings.SetSmtpUser(Typed(*m_smtp->user));
    m_settings.SetSmtpPassword(Typed(*m_smtp->password));
    m_settings.SetSmtpPort(m_smtp->port->value());
    // Falls back to the stored kind when the list shows no entry, where the test in OnTestSmtp
    // takes 0.
    m_settings.SetSmtpAuthType(ChosenIndexOr(*m_smtp->authentication, m_settings.SmtpAuthType()));
    m_settings.SetSmtpSenderName(Typed(*m_smtp->senderName));
    m_settings.SetSmtpSenderEMail(Typed(*m_smtp->senderEMail));
}

void TFrmOptions::StoreFtp() {
    // Without the FTP page nothing can have been edited, and the page's ranges must not alter the
    // stored values.
    if (!m_settings.IsTeamKind()) {
        return;
    }
    m_settings.SetFtpHost(Typed(*m_ftp->host));
    m_settings.SetFtpUser(Typed(*m_ftp->user));
    m_settings.SetFtpPassword(Typed(*m_ftp->password));
    m_settings.SetFtpOutdir(Typed(*m_ftp->outdir));
    m_settings.SetFtpHttpAddress(Typed(*m_ftp->httpAddress));
    m_settings.SetFtpSendNotify(m_ftp->sendNotify->isChecked());
    m_settings.SetFtpProxyHost(Typed(*m_ftp->proxyHost));
    m_settings.SetFtpProxyUser(Typed(*m_ftp->proxyUser));
    m_settings.SetFtpProxyPassword(Typed(*m_ftp->proxyPassword));
    m_settings.SetFtpProxyPort(m_ftp->proxyPort->value());
    m_settings.SetFtpProxyUsing(m_ftp->proxyUsing->isChecked());
    m_settings.SetFtpProxyType(StoredFtpProxyType(m_ftp->proxyType->currentIndex()));
}

void TFrmOptions::StoreView() {
    m_settings.SetCrossOutDone(m_tasksList->crossOutDone->isChecked());
    m_settings.SetNoteAsPlainText(m_tasksList->noteAsPlainText->isChecked());
}

void TFrmOptions::StoreEMail() {
    if (!m_settings.IsTeamKind()) {
        return;
    }
    // A reference into the settings, so the check marks below take effect there directly.
    TTaskColumnList& fields = m_settings.MessageFieldList();
    const QListWidget& list = *m_eMail->fields;
    for (int i = 0; i < list.count(); ++i) {
        if (TTaskColumn* field = fields.Item(i)) {
            field->SetVisible(list.item(i)->checkState() == Qt::Checked);
        }
    }
    m_settings.SetEMailSubjectTask(FromDisplayText(m_eMail->subjectTask->currentText()));
    m_settings.SetEMailSubjectTaskList(FromDisplayText(m_eMail->subjectTaskList->currentText()));
    m_settings.SetAttachCSV(m_eMail->attachCSV->isChecked());
}

// The exception stops here, so accept() goes on and closes the dialog even when the file could not
// be written.
void TFrmOptions::SaveSettings() {
    try {
        m_settings.SaveSettings();
    } catch (const std::exception& error) {
        // The options are in effect for this run; the user learns that they were not kept.
        m_prompter->ShowError("Error while saving settings.\r" + std::string(error.what()));
    }
}

// Reached by "OK" and "Cancel" alike, so the page is remembered either way. The variable is shared
// by all dialogs of this run and is not written to the settings.
void TFrmOptions::done(int result) {
    s_lastPage = m_pages->currentIndex();
    QDialog::done(result);
}

// Builds the settings and the message from the fields as they stand, without storing anything. The
// user can so try values before "OK" and still drop them with "Cancel".
void TFrmOptions::OnTestSmtp() {
    SmtpSettings settings;
    settings.host = Typed(*m_smtp->host);
    settings.port = m_smtp->port->value();
    // Only entry 1 gives 1; entry 0 and a list with no entry (-1) both give 0.
    settings.authType = m_smtp->authentication->currentIndex() == 1 ? 1 : 0;
    settings.user = Typed(*m_smtp->user);
    settings.password = Typed(*m_smtp->password);
    settings.senderName = Typed(*m_smtp->senderName);
    settings.senderEMail = Typed(*m_smtp->senderEMail);
    settings.timeoutSeconds = kSmtpTestTimeoutSeconds;

    MailMessage message;
    message.senderName = settings.senderName;
    message.senderAddress = settings.senderEMail;
    // The sender's own address as the one blind copy: no visible recipient.
    message.toHeader = "undisclosed-recipients:;";
    message.recipients = {settings.senderEMail};
    message.subject = "Subject";
    message.body = "Test Message";

    // Clears the result of the test before, so that it is not taken for the new one.
    m_smtp->status->clear();
    m_smtpTester->Start(settings, {message});
    // Asks the worker instead of simply disabling the button: if Start() leaves nothing running,
    // the button stays usable.
    m_smtp->test->setEnabled(!m_smtpTester->IsRunning());
}

// The final result replaces the last progress text, and the button that OnTestSmtp disabled is
// released after success and failure alike.
void TFrmOptions::OnSmtpTestFinished(bool succeeded, const QString& error) {
    m_smtp->status->setText(succeeded ? QStringLiteral("OK") : error);
    m_smtp->test->setEnabled(true);
}

} // namespace listora
