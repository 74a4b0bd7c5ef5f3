/*
 * Tests TFrmOptions with a real settings manager and kernel: what the pages show, what OK writes
 * and in which order, what Cancel leaves alone, and the captions, ranges and key letters. Fields()
 * describes the options in one table, and FieldControl, ValueOf and SetValue reach the matching
 * controls. The OptionsDialogTest fixture creates the dialog in Open() with a recording save
 * function, a scripted prompter and a scripted password question. Saves and change events go into
 * one shared trail, so their relative order can be compared. Values have to be stored before
 * Open(), and the outcome is read from the settings or the kernel after OK or Cancel.
 */
#include "ui/dialogs/options_dialog.h"

#include "app/application_prop_manager.h"
#include "kernel/password_hash.h"
#include "support/facade_harness.h"
#include "ui/dialogs/option_controls.h"
#include "ui/widget_lookup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QCompleter>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace listora::test {
namespace {

using Manager = TTMApplicationPropManager;

// One option: the property, the control that edits it, the event its change raises, and the values
// a test stores, expects to see, types and expects to find stored after OK.
struct Field {
    std::string property;
    // The accessible name, with the group or page in front where the name alone is not unique:
    // "SMTP/Host" and "Proxy server/Host" are different controls.
    QString control;
    // "none" marks an option whose change is expected to leave no event in the trail.
    std::string event;
    std::function<QVariant(const Manager&)> get;
    std::function<void(Manager&, const QVariant&)> set;
    // For most options shown equals stored and saved equals typed. FtpProxyType is the exception,
    // with stored 2, shown 1, typed 3 and saved 4, because its list counts rows differently from
    // the setting.
    QVariant stored, shown, typed, saved;
};

// The member pointers are wrapped in functions that work on QVariant, so options of different
// types fit into one table. The values at the end go to stored, shown, typed and saved in that
// order, which is why each of the two is given twice.
Field BoolField(std::string property, const char* control, std::string event, bool (Manager::*get)() const,
                void (Manager::*set)(bool), bool stored, bool typed) {
    return {std::move(property),
            QString::fromLatin1(control),
            std::move(event),
            [get](const Manager& m) { return QVariant((m.*get)()); },
            [set](Manager& m, const QVariant& v) { (m.*set)(v.toBool()); },
            stored,
            stored,
            typed,
            typed};
}

// Serves spin boxes and fixed lists alike; for a list the number is the row index.
Field IntField(std::string property, const char* control, std::string event, int (Manager::*get)() const,
               void (Manager::*set)(int), int stored, int typed) {
    return {std::move(property),
            QString::fromLatin1(control),
            std::move(event),
            [get](const Manager& m) { return QVariant((m.*get)()); },
            [set](Manager& m, const QVariant& v) { (m.*set)(v.toInt()); },
            stored,
            stored,
            typed,
            typed};
}

// The getter and setter pointers differ from the other two builders because text is passed by
// const reference. The conversion to QString makes the value comparable with what ValueOf reads
// from a text field or an editable list.
Field TextField(std::string property, const char* control, std::string event,
                const std::string& (Manager::*get)() const, void (Manager::*set)(const std::string&),
                const char* stored, const char* typed) {
    return {std::move(property),
            QString::fromLatin1(control),
            std::move(event),
            [get](const Manager& m) { return QVariant(QString::fromStdString((m.*get)())); },
            [set](Manager& m, const QVariant& v) { (m.*set)(v.toString().toStdString()); },
            QString::fromLatin1(stored),
            QString::fromLatin1(stored),
            QString::fromLatin1(typed),
            QString::fromLatin1(typed)};
}

// Every option of the pages, in the order OK writes them.
std::vector<Field> Fields() {
    // Stored methods 0 and 1 share the first row of the list, so higher methods sit one row
    // earlier than their number: stored 2 is shown as row 1, and choosing row 3 saves 4. The
    // generic builder cannot express this, so shown and saved are corrected afterwards.
    Field proxyType =
        IntField("FtpProxyType", "Proxy server/Type", "ftp", &Manager::FtpProxyType, &Manager::SetFtpProxyType, 2, 3);
    proxyType.shown = 1;
    proxyType.saved = 4;
    // The order of the rows is itself checked, since the OK test builds its expected trail by
    // walking this table. In each row the typed value leads to a saved value different from the
    // stored one; without a difference the event recorder would see no change and the expected
    // line would be missing.
    return {
        BoolField("AutoRun", "Start automatically when I log in", "general", &Manager::AutoRun, &Manager::SetAutoRun,
                  true, false),
        BoolField("MinimizeOnStartUp", "Run program minimized", "general", &Manager::MinimizeOnStartUp,
                  &Manager::SetMinimizeOnStartUp, false, true),
        BoolField("MinimizeByEsc", "Minimize to tray by the 'Esc' button", "general", &Manager::MinimizeByEsc,
                  &Manager::SetMinimizeByEsc, true, false),
        IntField("GridRowHeight", "Grid Row Height (0 - AutoHeight)", "view", &Manager::GridRowHeight,
                 &Manager::SetGridRowHeight, 30, 0),
        IntField("AutoSaveMin", "Autosave every", "general", &Manager::AutoSaveMin, &Manager::SetAutoSaveMin, 7, 15),
        TextField("BackupExtraFolder", "Also keep backups in", "view", &Manager::BackupExtraFolder,
                  &Manager::SetBackupExtraFolder, "/media/backup", "/home/anna/Sync"),
        IntField("BackupExtraCopies", "Copies kept there", "view", &Manager::BackupExtraCopies,
                 &Manager::SetBackupExtraCopies, 5, 30),
        IntField("RoundEA", "Format Estimated&Actual Time", "view", &Manager::RoundEA, &Manager::SetRoundEA, 2, 1),
        IntField("LookAndFeel", "Look and Feel", "general", &Manager::LookAndFeel, &Manager::SetLookAndFeel, 3, 0),
        BoolField("NativeStyle", "Native Style", "general", &Manager::NativeStyle, &Manager::SetNativeStyle, false,
                  true),
        TextField("SmtpHost", "SMTP/Host", "smtp", &Manager::SmtpHost, &Manager::SetSmtpHost, "mail.example.org",
                  "smtp.example.com"),
        TextField("SmtpUser", "SMTP/User", "smtp", &Manager::SmtpUser, &Manager::SetSmtpUser, "anna", "bob"),
        TextField("SmtpPassword", "SMTP/Password", "smtp", &Manager::SmtpPassword, &Manager::SetSmtpPassword,
                  "smtp-secret", "new-secret"),
        IntField("SmtpPort", "SMTP/Port", "smtp", &Manager::SmtpPort, &Manager::SetSmtpPort, 2525, 587),
        IntField("SmtpAuthType", "SMTP/Authentication", "smtp", &Manager::SmtpAuthType, &Manager::SetSmtpAuthType, 1,
                 0),
        TextField("SmtpSenderName", "Sender Name", "smtp", &Manager::SmtpSenderName, &Manager::SetSmtpSenderName,
                  "Anna Berg", "Bob Smith"),
        TextField("SmtpSenderEMail", "Sender E-Mail", "smtp", &Manager::SmtpSenderEMail, &Manager::SetSmtpSenderEMail,
                  "anna@example.org", "bob@example.com"),
        TextField("FtpHost", "FTP parameters/Host", "ftp", &Manager::FtpHost, &Manager::SetFtpHost, "ftp.example.org",
                  "files.example.com"),
        TextField("FtpUser", "FTP parameters/User", "ftp", &Manager::FtpUser, &Manager::SetFtpUser, "uploader",
                  "publisher"),
        TextField("FtpPassword", "FTP parameters/Password", "ftp", &Manager::FtpPassword, &Manager::SetFtpPassword,
                  "ftp-secret", "ftp-new"),
        TextField("FtpOutdir", "Host directory", "ftp", &Manager::FtpOutdir, &Manager::SetFtpOutdir, "/www/todo",
                  "/pub"),
        TextField("FtpHttpAddress", "HTTP address", "ftp", &Manager::FtpHttpAddress, &Manager::SetFtpHttpAddress,
                  "http://example.org/todo", "http://example.com/pub"),
        BoolField("FtpSendNotify", "Send Notification", "ftp", &Manager::FtpSendNotify, &Manager::SetFtpSendNotify,
                  true, false),
        TextField("FtpProxyHost", "Proxy server/Host", "ftp", &Manager::FtpProxyHost, &Manager::SetFtpProxyHost,
                  "proxy", "gateway"),
        TextField("FtpProxyUser", "Proxy server/User", "ftp", &Manager::FtpProxyUser, &Manager::SetFtpProxyUser, "pu",
                  "gu"),
        TextField("FtpProxyPassword", "Proxy server/Password", "ftp", &Manager::FtpProxyPassword,
                  &Manager::SetFtpProxyPassword, "proxy-secret", "gateway-secret"),
        IntField("FtpProxyPort", "Proxy server/Port", "ftp", &Manager::FtpProxyPort, &Manager::SetFtpProxyPort, 8080,
                 3129),
        BoolField("FtpProxyUsing", "Using proxy", "ftp", &Manager::FtpProxyUsing, &Manager::SetFtpProxyUsing, true,
                  false),
        proxyType,
        BoolField("CrossOutDone", "Strike out completed tasks", "view", &Manager::CrossOutDone,
                  &Manager::SetCrossOutDone, false, true),
        BoolField("NoteAsPlainText", "Show note as plain text", "view", &Manager::NoteAsPlainText,
                  &Manager::SetNoteAsPlainText, true, false),
        TextField("EMailSubjectTask", "Subject  for one task", "none", &Manager::EMailSubjectTask,
                  &Manager::SetEMailSubjectTask, "%TaskName%!", "%TaskPriority% %TaskName%"),
        TextField("EMailSubjectTaskList", "Subject for many tasks", "none", &Manager::EMailSubjectTaskList,
                  &Manager::SetEMailSubjectTaskList, "Tasks: %TaskCount%", "Task info (%TaskCount%)"),
        BoolField("AttachCSV", "Attach CSV file", "none", &Manager::AttachCSV, &Manager::SetAttachCSV, false, true),
        BoolField("CalDavUsing", "Synchronize tasks with a CalDAV server", "none", &Manager::CalDavUsing,
                  &Manager::SetCalDavUsing, true, false),
        TextField("CalDavServer", "Synchronization/Server address", "none", &Manager::CalDavServer,
                  &Manager::SetCalDavServer, "https://dav.example.org/", "http://127.0.0.1:5232/"),
        TextField("CalDavUser", "Synchronization/User name", "none", &Manager::CalDavUser, &Manager::SetCalDavUser,
                  "anna", "bob"),
        TextField("CalDavPassword", "Synchronization/Password", "none", &Manager::CalDavPassword,
                  &Manager::SetCalDavPassword, "dav-secret", "dav-new"),
        IntField("CalDavSyncMin", "Synchronize every", "none", &Manager::CalDavSyncMin, &Manager::SetCalDavSyncMin, 30,
                 5),
    };
}

// Finds the editor of an option whichever of the four control types it is, so one loop can handle
// the whole table. Other widgets that match the name are passed over. Two matching editors, or
// none, fail the test, so an ambiguous name in the table is noticed.
QWidget* FieldControl(const QWidget& dialog, const QString& name) {
    QWidget* found = nullptr;
    for (QWidget* widget : dialog.findChildren<QWidget*>()) {
        if (HasAccessibleKey(*widget, name, dialog) &&
            (qobject_cast<QCheckBox*>(widget) || qobject_cast<QSpinBox*>(widget) || qobject_cast<QComboBox*>(widget) ||
             qobject_cast<QLineEdit*>(widget))) {
            EXPECT_EQ(found, nullptr) << "two controls named " << name.toStdString();
            found = widget;
        }
    }
    EXPECT_NE(found, nullptr) << "no control named " << name.toStdString();
    return found;
}

// A check box shows a boolean, a spin edit a number, a fixed list its index, an editable list and a
// text field their text.
QVariant ValueOf(QWidget* control) {
    if (auto* box = qobject_cast<QCheckBox*>(control)) {
        return box->isChecked();
    }
    if (auto* spin = qobject_cast<QSpinBox*>(control)) {
        return spin->value();
    }
    if (auto* list = qobject_cast<QComboBox*>(control)) {
        // The kind of value has to agree with the builder in the table: TextField stores text for
        // the editable subject lists, IntField a number for the fixed ones.
        return list->isEditable() ? QVariant(list->currentText()) : QVariant(list->currentIndex());
    }
    // The last case relies on FieldControl letting through just these four types; another widget
    // would make the cast null.
    return qobject_cast<QLineEdit*>(control)->text();
}

// Counterpart of ValueOf, with the same choice between text and index for lists. A spin box clamps
// what it is given to its range, so the typed values in the table have to lie inside it, such as
// 15 for the autosave box with its range of 1 to 60.
void SetValue(QWidget* control, const QVariant& value) {
    if (auto* box = qobject_cast<QCheckBox*>(control)) {
        box->setChecked(value.toBool());
    } else if (auto* spin = qobject_cast<QSpinBox*>(control)) {
        spin->setValue(value.toInt());
    } else if (auto* list = qobject_cast<QComboBox*>(control)) {
        if (list->isEditable()) {
            list->setCurrentText(value.toString());
        } else {
            list->setCurrentIndex(value.toInt());
        }
    } else {
        qobject_cast<QLineEdit*>(control)->setText(value.toString());
    }
}

class OptionsDialogTest : public ::testing::Test {
protected:
    // The team edition is the default because it shows all the pages; tests about the other
    // editions call UseKind themselves.
    OptionsDialogTest() { UseKind(akTeam); }

    // Replaces the settings manager and destroys the one before it. A dialog opened earlier was
    // built on the old manager, so the tests switch the edition before they call Open().
    void UseKind(TApplicationKind kind) {
        settings = std::make_unique<Manager>(kind, SettingsPath(), harness.folder.File("Data"),
                                             harness.folder.File("secret.key"));
    }
    std::string SettingsPath() const { return harness.folder.File("listora.dsk"); }
    // Needed by each test that expects a "save" in the trail: with no database open, OK does not
    // call for one.
    void OpenDatabase() { ASSERT_TRUE(harness.kernel.OpenFile(harness.DatabasePath(), true)); }

    std::unique_ptr<TFrmOptions> Open() {
        // The function given to the dialog both records the save and carries it out, so a test can
        // check the order in the trail and also read the resulting database file.
        auto dialog = std::make_unique<TFrmOptions>(*settings, harness.kernel, [this] {
            trail.push_back("save");
            harness.kernel.Save();
        });
        dialog->SetPrompter(harness.prompter);
        // Stands in for the new password window. It returns whatever the test has put in
        // nextPassword, where no value means that the user cancelled, and counts the calls so that
        // a test can tell when no question was asked.
        dialog->SetNewPasswordAsker([this](QWidget* parent) {
            EXPECT_NE(parent, nullptr);
            ++asked;
            return nextPassword;
        });
        return dialog;
    }

    // Has to run before RecordEvents, because the setters raise the change events too and would
    // fill the trail before the dialog is opened.
    void StoreAll(const std::vector<Field>& fields) {
        for (const Field& field : fields) {
            field.set(*settings, field.stored);
        }
    }
    std::vector<QVariant> Snapshot(const std::vector<Field>& fields) const {
        std::vector<QVariant> values;
        for (const Field& field : fields) {
            values.push_back(field.get(*settings));
        }
        return values;
    }
    // Records each change event with the property whose value it brought, in order.
    void RecordEvents(const std::vector<Field>& fields) {
        // The baseline for the first event: the handlers report what differs from this snapshot.
        last = Snapshot(fields);
        // Builds one handler for each kind of event. The handler takes a copy of the table, so it
        // stays valid after the caller's vector is gone, but it uses the fixture's trail and
        // snapshot through this.
        auto recorder = [this, fields](const std::string& event) {
            return [this, fields, event](Manager&) {
                const std::vector<QVariant> now = Snapshot(fields);
                for (std::size_t i = 0; i < fields.size(); ++i) {
                    // The property is found by comparing values, not by trusting the event, so a
                    // change of AutoSaveMin gives "general:AutoSaveMin". An option without an
                    // event that was written too early would turn up under the next event and
                    // break the expected order.
                    if (now[i] != last[i]) {
                        trail.push_back(event + ":" + fields[i].property);
                    }
                }
                // Moving the snapshot forward makes sure that a change is reported once and not
                // again by later events.
                last = now;
            };
        };
        settings->SetOnGeneralChanged(recorder("general"));
        settings->SetOnViewChanged(recorder("view"));
        settings->SetOnSmtpChanged(recorder("smtp"));
        settings->SetOnFtpChanged(recorder("ftp"));
    }

    static void ClickOk(TFrmOptions& dialog) { Control<QPushButton>(dialog, QStringLiteral("OK"))->click(); }
    static void ClickCancel(TFrmOptions& dialog) { Control<QPushButton>(dialog, QStringLiteral("Cancel"))->click(); }

    // Declared first so that it is destroyed last: the settings manager works with files in the
    // harness folder.
    FacadeHarness harness;
    std::unique_ptr<Manager> settings;
    // Shared by saves, change events and the backup hook, in the order they happen.
    std::vector<std::string> trail;
    std::vector<QVariant> last;
    std::optional<std::string> nextPassword;
    int asked = 0;
};

TEST_F(OptionsDialogTest, LoadingShowsEveryOption) {
    const std::vector<Field> fields = Fields();
    StoreAll(fields);
    const auto dialog = Open();
    for (const Field& field : fields) {
        EXPECT_EQ(ValueOf(FieldControl(*dialog, field.control)), field.shown) << field.property;
    }
}

TEST_F(OptionsDialogTest, TheBackupFolderIsChosenBesideItsBoxAndCompletedAsTyped) {
    const auto dialog = Open();
    auto* folder = Control<QLineEdit>(*dialog, QStringLiteral("Also keep backups in"));
    ASSERT_NE(folder->completer(), nullptr);
    auto* choose = Control<QToolButton>(*dialog, QStringLiteral("Choose the backup folder"));
    // Sharing a parent widget is what puts the button beside the text box.
    EXPECT_EQ(choose->parentWidget(), folder->parentWidget());
    EXPECT_EQ(choose->toolTip(), QStringLiteral("Choose the backup folder"));
}

TEST_F(OptionsDialogTest, OkWritesEveryOptionInOrderRaisingItsEvent) {
    OpenDatabase();
    const std::vector<Field> fields = Fields();
    StoreAll(fields);
    RecordEvents(fields);
    const auto dialog = Open();
    // The typed values also switch controls off: authentication goes to 0 and the proxy check box
    // is cleared. OK is still expected to store the user, the password and the proxy fields.
    for (const Field& field : fields) {
        SetValue(FieldControl(*dialog, field.control), field.typed);
    }
    ClickOk(*dialog);

    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    for (const Field& field : fields) {
        EXPECT_EQ(field.get(*settings), field.saved) << field.property;
    }
    std::vector<std::string> expected;
    for (const Field& field : fields) {
        if (field.event != "none") {
            expected.push_back(field.event + ":" + field.property);
        }
        // The database save is expected right after RoundEA and before LookAndFeel, so the trail
        // reads "view:RoundEA", "save", "general:LookAndFeel" at this point.
        if (field.property == "RoundEA") {
            expected.push_back("save");
        }
    }
    EXPECT_EQ(trail, expected);
    // The file is read back to show that OK also wrote the settings to disk. The second line
    // looked for belongs to an option without an event, which the trail cannot show.
    const std::string saved = TempDir::ReadFile(SettingsPath());
    EXPECT_NE(saved.find("AutoSaveMin=15\n"), std::string::npos);
    EXPECT_NE(saved.find("EMailSubjectTask=%TaskPriority% %TaskName%\n"), std::string::npos);
}

TEST_F(OptionsDialogTest, CancelChangesNothing) {
    OpenDatabase();
    const std::vector<Field> fields = Fields();
    StoreAll(fields);
    const std::vector<QVariant> before = Snapshot(fields);
    RecordEvents(fields);
    const auto dialog = Open();
    for (const Field& field : fields) {
        SetValue(FieldControl(*dialog, field.control), field.typed);
    }
    // A new password is given as well, so the test covers the protection state that the dialog
    // holds until OK and not just the options in the table.
    nextPassword = "secret";
    Control<QCheckBox>(*dialog, QStringLiteral("Password protection"))->click();
    // If the question had not been asked, the kernel checks below would pass without proving
    // anything.
    ASSERT_EQ(asked, 1);
    ClickCancel(*dialog);

    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(Snapshot(fields), before);
    EXPECT_TRUE(trail.empty());
    EXPECT_FALSE(harness.kernel.GetProtected());
    EXPECT_EQ(harness.kernel.GetPassword(), "");
    EXPECT_FALSE(std::filesystem::exists(SettingsPath()));
}

TEST_F(OptionsDialogTest, CancelKeepsTheProtectionAndPasswordOfTheKernel) {
    harness.kernel.SetProtected(true);
    harness.kernel.SetPassword("old");
    // Read back instead of compared with "old", so the check holds for whatever form the kernel
    // keeps the password in.
    const std::string stored = harness.kernel.GetPassword();
    const auto dialog = Open();
    nextPassword = "new";
    // The password is changed first, because the button is disabled as soon as protection is
    // unchecked.
    Control<QPushButton>(*dialog, QStringLiteral("Change Password..."))->click();
    Control<QCheckBox>(*dialog, QStringLiteral("Password protection"))->click();
    ClickCancel(*dialog);
    EXPECT_TRUE(harness.kernel.GetProtected());
    EXPECT_EQ(harness.kernel.GetPassword(), stored);
}

TEST_F(OptionsDialogTest, ProxyTypeListMapsToTheStoredLoginMethod) {
    struct Case {
        int stored;
        int shown;
        int chosen;
        int storedAfterOk;
    };
    // A stored method is shown at row 0 when it is 0 or 1, and otherwise at its number minus one.
    // On OK row 0 stores 0 and a later row stores its index plus one. So stored 1 comes back as 0
    // even when the list is left on the same row, while 6 is shown at row 5 and stays 6.
    const Case cases[] = {
        {0, 0, 1, 2}, {1, 0, 0, 0}, {2, 1, 1, 2}, {3, 2, 2, 3}, {6, 5, 5, 6}, {4, 3, 4, 5},
    };
    for (const Case& c : cases) {
        settings->SetFtpProxyType(c.stored);
        const auto dialog = Open();
        auto* list = Control<QComboBox>(*dialog, QStringLiteral("Proxy server/Type"));
        EXPECT_EQ(list->currentIndex(), c.shown) << "stored " << c.stored;
        list->setCurrentIndex(c.chosen);
        ClickOk(*dialog);
        EXPECT_EQ(settings->FtpProxyType(), c.storedAfterOk) << "chosen " << c.chosen;

        // A second dialog reads the saved value, which shows that both directions of the mapping
        // agree: row 1 saves 2, and 2 is shown at row 1 again.
        const auto reopened = Open();
        EXPECT_EQ(Control<QComboBox>(*reopened, QStringLiteral("Proxy server/Type"))->currentIndex(),
                  c.storedAfterOk < 1 ? 0 : c.storedAfterOk - 1);
    }
}

TEST_F(OptionsDialogTest, AuthenticationNoneDisablesUserAndPasswordButKeepsThem) {
    settings->SetSmtpAuthType(0);
    settings->SetSmtpUser("anna");
    settings->SetSmtpPassword("smtp-secret");
    const auto dialog = Open();
    auto* authentication = Control<QComboBox>(*dialog, QStringLiteral("SMTP/Authentication"));
    auto* user = Control<QLineEdit>(*dialog, QStringLiteral("SMTP/User"));
    auto* password = Control<QLineEdit>(*dialog, QStringLiteral("SMTP/Password"));
    EXPECT_FALSE(user->isEnabled());
    EXPECT_FALSE(password->isEnabled());
    EXPECT_EQ(user->text(), QStringLiteral("anna"));
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);

    authentication->setCurrentIndex(1);
    EXPECT_TRUE(user->isEnabled());
    EXPECT_TRUE(password->isEnabled());
    authentication->setCurrentIndex(0);
    EXPECT_FALSE(user->isEnabled());

    // The two fields are disabled at this point, yet OK has to write their text. A dialog that
    // skipped disabled fields or cleared them would lose the login when authentication is switched
    // off for a while.
    ClickOk(*dialog);
    EXPECT_EQ(settings->SmtpAuthType(), 0);
    EXPECT_EQ(settings->SmtpUser(), "anna");
    EXPECT_EQ(settings->SmtpPassword(), "smtp-secret");
}

TEST_F(OptionsDialogTest, ProxyAndNotificationCheckBoxesEnableTheirControls) {
    const auto dialog = Open();
    auto* usingProxy = Control<QCheckBox>(*dialog, QStringLiteral("Using proxy"));
    auto* sendNotify = Control<QCheckBox>(*dialog, QStringLiteral("Send Notification"));
    const QString proxyControls[] = {QStringLiteral("Proxy server/Host"), QStringLiteral("Proxy server/Port"),
                                     QStringLiteral("Proxy server/User"), QStringLiteral("Proxy server/Password"),
                                     QStringLiteral("Proxy server/Type")};
    // setChecked signals only a real change, and the box may already be in the first state. Going
    // on, off and on again makes sure that both transitions happen.
    for (const bool on : {true, false, true}) {
        usingProxy->setChecked(on);
        // The second check box gets the opposite value, so a control tied to the wrong box is
        // noticed.
        sendNotify->setChecked(!on);
        for (const QString& name : proxyControls) {
            EXPECT_EQ(FieldControl(*dialog, name)->isEnabled(), on) << name.toStdString();
        }
        EXPECT_EQ(FieldControl(*dialog, QStringLiteral("HTTP address"))->isEnabled(), !on);
    }
}

TEST_F(OptionsDialogTest, CheckingProtectionAsksForAPasswordAndCancellingUnchecksIt) {
    const auto dialog = Open();
    auto* protection = Control<QCheckBox>(*dialog, QStringLiteral("Password protection"));
    auto* change = Control<QPushButton>(*dialog, QStringLiteral("Change Password..."));
    EXPECT_FALSE(protection->isChecked());
    EXPECT_FALSE(change->isEnabled());

    // No value means that the question is cancelled, after which the click has to leave the box
    // unchecked and the button disabled.
    nextPassword.reset();
    protection->click();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(protection->isChecked());
    EXPECT_FALSE(change->isEnabled());

    // A second try with an answer shows that the cancelled one left the check box usable.
    nextPassword = "secret";
    protection->click();
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(protection->isChecked());
    EXPECT_TRUE(change->isEnabled());

    // The password being edited is no longer empty: unchecking and checking again asks nothing.
    protection->click();
    protection->click();
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(protection->isChecked());
}

TEST_F(OptionsDialogTest, ADatabaseWithAPasswordIsProtectedAgainWithoutAsking) {
    // A password is set but protection is not, as after protection was switched off earlier.
    // Because the password is not empty, checking the box has nothing to ask.
    harness.kernel.SetPassword("old");
    const auto dialog = Open();
    Control<QCheckBox>(*dialog, QStringLiteral("Password protection"))->click();
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(Control<QPushButton>(*dialog, QStringLiteral("Change Password..."))->isEnabled());
}

TEST_F(OptionsDialogTest, OkWithProtectionSavesTheDatabaseWithTheHashOfTheNewPassword) {
    OpenDatabase();
    const auto dialog = Open();
    nextPassword = "secret";
    Control<QCheckBox>(*dialog, QStringLiteral("Password protection"))->click();
    ClickOk(*dialog);

    // The trail holds exactly one entry, so turning protection on does not lead to a second save.
    EXPECT_EQ(trail, std::vector<std::string>{"save"});
    EXPECT_TRUE(harness.kernel.GetProtected());
    EXPECT_TRUE(IsHashedPassword(harness.kernel.GetPassword()));
    EXPECT_TRUE(DatabasePasswordMatches(harness.kernel.GetPassword(), "secret"));
    EXPECT_FALSE(DatabasePasswordMatches(harness.kernel.GetPassword(), "other"));
    // The file is searched for the plain password itself, which must not turn up in it.
    EXPECT_EQ(TempDir::ReadFile(harness.DatabasePath()).find("secret"), std::string::npos);
}

TEST_F(OptionsDialogTest, AProtectionOrPasswordChangeIsBackedUpBeforeItAndNothingElseIs) {
    OpenDatabase();
    // Both runs use the same database: the first OK changes nothing about protection, the second
    // turns it on.
    for (const bool change : {false, true}) {
        SCOPED_TRACE(change);
        trail.clear();
        const auto dialog = Open();
        // The hook looks at the kernel at the moment it is called. The expected entry "backup",
        // and not the one for a protected file, proves that it ran before protection was applied;
        // its place ahead of "save" proves that the file had not been rewritten yet.
        dialog->SetBeforePasswordChange(
            [this] { trail.push_back(harness.kernel.GetProtected() ? "backup of a protected file" : "backup"); });
        if (change) {
            nextPassword = "secret";
            Control<QCheckBox>(*dialog, QStringLiteral("Password protection"))->click();
        }
        ClickOk(*dialog);
        EXPECT_EQ(trail, change ? (std::vector<std::string>{"backup", "save"}) : std::vector<std::string>{"save"});
    }
}

TEST_F(OptionsDialogTest, OkWithoutANewPasswordKeepsTheStoredHash) {
    OpenDatabase();
    harness.kernel.SetProtected(true);
    harness.kernel.SetPassword("old");
    // The stored string itself is compared after OK, which is stricter than asking whether "old"
    // still matches it.
    const std::string stored = harness.kernel.GetPassword();
    const auto dialog = Open();
    ClickOk(*dialog);
    EXPECT_EQ(harness.kernel.GetPassword(), stored);
    EXPECT_TRUE(harness.kernel.GetProtected());
    EXPECT_EQ(asked, 0);
}

TEST_F(OptionsDialogTest, ChangePasswordReplacesThePasswordOnOk) {
    harness.kernel.SetProtected(true);
    harness.kernel.SetPassword("old");
    const auto dialog = Open();
    // The first press is answered with a cancel and the second with "newer". Both questions are
    // counted, and the cancelled one must not keep the later answer from taking effect.
    nextPassword.reset();
    Control<QPushButton>(*dialog, QStringLiteral("Change Password..."))->click();
    nextPassword = "newer";
    Control<QPushButton>(*dialog, QStringLiteral("Change Password..."))->click();
    ClickOk(*dialog);
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(DatabasePasswordMatches(harness.kernel.GetPassword(), "newer"));
    // Without an open database nothing is saved.
    EXPECT_TRUE(trail.empty());
}

TEST_F(OptionsDialogTest, UncheckingProtectionKeepsThePasswordForLater) {
    harness.kernel.SetProtected(true);
    harness.kernel.SetPassword("old");
    const auto dialog = Open();
    Control<QCheckBox>(*dialog, QStringLiteral("Password protection"))->click();
    EXPECT_FALSE(Control<QPushButton>(*dialog, QStringLiteral("Change Password..."))->isEnabled());
    ClickOk(*dialog);
    // OK clears the protection flag and leaves the password in the kernel. That is the state from
    // which protection can be switched on again without a question.
    EXPECT_FALSE(harness.kernel.GetProtected());
    EXPECT_TRUE(DatabasePasswordMatches(harness.kernel.GetPassword(), "old"));
}

TEST_F(OptionsDialogTest, OnlyTheTeamEditionShowsTheFtpAndEMailPages) {
    struct Case {
        TApplicationKind kind;
        bool teamPages;
    };
    for (const Case c : {Case{akSingleUser, false}, Case{akOrganizer, false}, Case{akTeam, true}}) {
        UseKind(c.kind);
        const auto dialog = Open();
        auto* pages = Control<QTabWidget>(*dialog, QStringLiteral("Option pages"));
        // The count is 7 in all editions: a page the edition does not offer is hidden, not
        // removed, so the page constants stay valid as tab indexes.
        ASSERT_EQ(pages->count(), 7);
        const QString titles[] = {
            QStringLiteral("General"),        QStringLiteral("Appearance"), QStringLiteral("Tasks List"),
            QStringLiteral("SMTP"),           QStringLiteral("FTP"),        QStringLiteral("E-Mail"),
            QStringLiteral("Synchronization")};
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(pages->tabText(i), titles[i]);
            const bool teamPage = i == TFrmOptions::FtpPage || i == TFrmOptions::EMailPage;
            // Pages outside the team pair have to be visible in each edition, and the FTP and
            // E-Mail pages just for akTeam.
            EXPECT_EQ(pages->isTabVisible(i), !teamPage || c.teamPages) << c.kind << " page " << i;
        }
        // Ctrl+Tab from the SMTP page goes to the next page the edition shows.
        pages->setCurrentIndex(TFrmOptions::SmtpPage);
        // The key goes to the page widget, as if focus were inside the page. With FTP and E-Mail
        // hidden, the next page after SMTP is Synchronization, three tabs further on.
        QTest::keyClick(pages->currentWidget(), Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(pages->currentIndex(), c.teamPages ? TFrmOptions::FtpPage : TFrmOptions::SyncPage) << c.kind;
    }
}

TEST_F(OptionsDialogTest, HiddenTeamPagesWriteTheirValuesBackUnchanged) {
    for (const TApplicationKind kind : {akSingleUser, akOrganizer}) {
        UseKind(kind);
        std::vector<Field> fields = Fields();
        StoreAll(fields);
        // Values the pages could not show as they are.
        settings->SetFtpProxyType(1);
        // The proxy port box starts at 1, so it cannot hold 0, and method 1 would come back from
        // the list as 0. Both can survive OK only if a hidden page writes back the stored values
        // and not what its controls show.
        settings->SetFtpProxyPort(0);
        settings->MessageFieldList().SetVisibleFlags("0101");
        const auto dialog = Open();
        ClickOk(*dialog);
        for (const Field& field : fields) {
            if (field.event == "ftp" || field.event == "none") {
                // These two were overwritten after StoreAll, so the table no longer holds their
                // values; they are checked separately below.
                if (field.property != "FtpProxyType" && field.property != "FtpProxyPort") {
                    EXPECT_EQ(field.get(*settings), field.stored) << field.property;
                }
            }
        }
        EXPECT_EQ(settings->FtpProxyType(), 1);
        EXPECT_EQ(settings->FtpProxyPort(), 0);
        // Four flags were given for 22 fields. The other 18 count as visible, so the text read
        // back is "0101" followed by 18 ones.
        EXPECT_EQ(settings->MessageFieldList().VisibleFlagsText(), "0101" + std::string(18, '1'));
    }
}

TEST_F(OptionsDialogTest, TheEMailPageListsTheMessageFieldsAndStoresTheirChecks) {
    settings->MessageFieldList().SetVisibleFlags("110");
    const auto dialog = Open();
    auto* list =
        Control<QListWidget>(*dialog, QStringLiteral("Fields of the task to be included in the notify message"));
    // A reference to the live list, so the loop compares each row with the settings the dialog was
    // opened on.
    const TTaskColumnList& fields = settings->MessageFieldList();
    ASSERT_EQ(list->count(), fields.Count());
    for (int i = 0; i < list->count(); ++i) {
        EXPECT_EQ(list->item(i)->text().toStdString(), fields.Item(i)->Caption());
        EXPECT_EQ(list->item(i)->checkState() == Qt::Checked, fields.Item(i)->Visible()) << i;
    }
    // The flags start as "110" with the remaining fields visible. Clearing 0, setting 2 and
    // clearing 21 gives "011", then 18 ones for fields 3 to 20, then "0" for the last of the 22.
    list->item(0)->setCheckState(Qt::Unchecked);
    list->item(2)->setCheckState(Qt::Checked);
    list->item(21)->setCheckState(Qt::Unchecked);
    ClickOk(*dialog);
    EXPECT_EQ(settings->MessageFieldList().VisibleFlagsText(), "011" + std::string(18, '1') + "0");
}

TEST_F(OptionsDialogTest, TheSubjectListsOfferPresetsAndNameThePlaceholders) {
    const auto dialog = Open();
    auto* one = Control<QComboBox>(*dialog, QStringLiteral("Subject  for one task"));
    auto* many = Control<QComboBox>(*dialog, QStringLiteral("Subject for many tasks"));
    const QStringList presets = {
        QStringLiteral("%TaskName% Due:%TaskDueDate%"),        QStringLiteral("%TaskDueDate% %TaskName%"),
        QStringLiteral("Task: %TaskName%,Due: %TaskDueDate%"), QStringLiteral("%TaskPriority% %TaskName%"),
        QStringLiteral("%TaskName%(%TaskPriority%)"),          QStringLiteral("%TaskName%(%TaskStatus%)")};
    ASSERT_EQ(one->count(), presets.size());
    // The order is compared too, since the presets are offered in a fixed sequence.
    for (int i = 0; i < one->count(); ++i) {
        EXPECT_EQ(one->itemText(i), presets[i]);
    }
    ASSERT_EQ(many->count(), 1);
    EXPECT_EQ(many->itemText(0), QStringLiteral("Task info (%TaskCount%)"));
    EXPECT_TRUE(one->isEditable());
    EXPECT_TRUE(many->isEditable());
    // The hint lists one placeholder per line. The single subject has 18 of them, while the
    // subject for many tasks offers just the count.
    const QStringList hint = one->toolTip().split(QLatin1Char('\n'));
    ASSERT_EQ(hint.size(), 18);
    EXPECT_EQ(hint.front(), QStringLiteral("%TaskName%"));
    EXPECT_EQ(hint[2], QStringLiteral("%CategoryName%"));
    EXPECT_EQ(hint.back(), QStringLiteral("%TaskDone%"));
    EXPECT_EQ(many->toolTip(), QStringLiteral("%TaskCount%"));
}

TEST_F(OptionsDialogTest, ListsAndSpinEditsOfferTheirChoicesAndRanges) {
    const auto dialog = Open();
    struct ListCase {
        const char* control;
        QStringList items;
    };
    const ListCase lists[] = {
        {"Look and Feel",
         {QStringLiteral("Flat"), QStringLiteral("Standard"), QStringLiteral("Ultra Flat"),
          QStringLiteral("Office2003")}},
        {"Format Estimated&Actual Time",
         {QStringLiteral("Default"), QStringLiteral("In Hours"), QStringLiteral("In Days")}},
        {"SMTP/Authentication", {QStringLiteral("None"), QStringLiteral("Login")}},
    };
    for (const ListCase& c : lists) {
        auto* list = Control<QComboBox>(*dialog, QString::fromLatin1(c.control));
        QStringList items;
        for (int i = 0; i < list->count(); ++i) {
            items << list->itemText(i);
        }
        EXPECT_EQ(items, c.items) << c.control;
    }
    // Six rows are enough for the stored methods 0 to 6, because 0 and 1 share the first row.
    EXPECT_EQ(Control<QComboBox>(*dialog, QStringLiteral("Proxy server/Type"))->count(), 6);

    struct RangeCase {
        const char* control;
        int minimum, maximum;
    };
    // The numbers in Fields() have to stay inside these ranges, or the spin boxes would clamp them
    // and the load and OK tests would fail. The proxy port starts at 1, unlike the SMTP port,
    // which can show 0.
    const RangeCase ranges[] = {{"Autosave every", 1, 60},
                                {"Grid Row Height (0 - AutoHeight)", 0, 40},
                                {"SMTP/Port", 0, 99999},
                                {"Proxy server/Port", 1, 9999},
                                {"Synchronize every", 1, 1440}};
    for (const RangeCase& c : ranges) {
        auto* spin = Control<QSpinBox>(*dialog, QString::fromLatin1(c.control));
        EXPECT_EQ(spin->minimum(), c.minimum) << c.control;
        EXPECT_EQ(spin->maximum(), c.maximum) << c.control;
    }
}

TEST_F(OptionsDialogTest, CaptionsReadAsTheProgramShowsThem) {
    const auto dialog = Open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Options"));
    QStringList labels;
    for (const QLabel* label : dialog->findChildren<QLabel*>()) {
        // The mnemonic mark is taken out so that captions compare as they are read; the ampersand
        // in "Format Estimated&Actual Time:" is part of the text and has to remain.
        labels << WithoutMnemonic(label->text());
    }
    // Whole strings are compared, so the trailing spaces count: "min " and "min" are two separate
    // labels, and "Autosave every  " ends with two spaces.
    for (const char* caption : {"Autosave every  ",
                                "min ",
                                "Look and Feel:",
                                "Grid Row Height (0 - AutoHeight):",
                                "Format Estimated&Actual Time:",
                                "Host:",
                                "Authentication:",
                                "User:",
                                "Password:",
                                "Port:",
                                "(Default: 25)",
                                "Sender Name:",
                                "Sender E-Mail:",
                                "Host directory:",
                                "Type:",
                                "HTTP address:",
                                "Fields of the task to be included in the notify message:",
                                "Subject  for one task:",
                                "Subject for many tasks:",
                                "Server address:",
                                "User name:",
                                "Calendar:",
                                "Synchronize every",
                                "min"}) {
        EXPECT_TRUE(labels.contains(QString::fromLatin1(caption))) << caption;
    }
    EXPECT_EQ(WithoutMnemonic(Control<QPushButton>(*dialog, QStringLiteral("Test..."))->text()),
              QStringLiteral("Test..."));
    EXPECT_EQ(WithoutMnemonic(Control<QCheckBox>(*dialog, QStringLiteral("Password protection"))->text()),
              QStringLiteral("Password protection"));
}

TEST_F(OptionsDialogTest, EveryControlHasItsOwnAccessibleNameWhereItIs) {
    const auto dialog = Open();
    // A screen reader tells the page and the group a control is in: within them, names are unique.
    std::multiset<QString> names;
    for (QWidget* widget : dialog->findChildren<QWidget*>()) {
        // Decides what a user would call a control. The line edit inside a combo box or spin box
        // is left out, because it is a part of the outer control, whose name is the one that
        // counts.
        const bool control = qobject_cast<QAbstractButton*>(widget) || qobject_cast<QComboBox*>(widget) ||
                             qobject_cast<QSpinBox*>(widget) || qobject_cast<QListWidget*>(widget) ||
                             qobject_cast<QTabWidget*>(widget) ||
                             (qobject_cast<QLineEdit*>(widget) && !qobject_cast<QComboBox*>(widget->parent()) &&
                              !qobject_cast<QSpinBox*>(widget->parent()));
        // The tab bar and the buttons inside it are created by Qt and not by the dialog, so they
        // are not asked for a name.
        if (!control || widget->inherits("QTabBar") || widget->parent()->inherits("QTabBar")) {
            continue;
        }
        EXPECT_FALSE(widget->accessibleName().isEmpty()) << widget->metaObject()->className();
        // The key is the path of page and group followed by the name. A name such as Password may
        // therefore occur in several groups, but not twice in the same one.
        names.insert(ContextOf(*widget, *dialog).join(QStringLiteral("/")) + QStringLiteral("/") +
                     widget->accessibleName());
    }
    for (const QString& name : names) {
        EXPECT_EQ(names.count(name), 1u) << name.toStdString();
    }
}

// The letter after a single "&", lower case; none when the caption has no mnemonic.
QChar Mnemonic(const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            if (caption[i + 1] != QLatin1Char('&')) {
                return caption[i + 1].toLower();
            }
            // Steps over the second ampersand of a pair; otherwise it would be taken as the mark
            // for the letter after it.
            ++i;
        }
    }
    return {};
}

TEST_F(OptionsDialogTest, MnemonicsOfAPageAndTheButtonsDoNotClash) {
    const auto dialog = Open();
    auto* pages = Control<QTabWidget>(*dialog, QStringLiteral("Option pages"));
    // OK and Cancel stay reachable from each page, so their letters are part of each page's set.
    // Two different pages may use the same letter, because they are not shown together.
    std::vector<QChar> buttons;
    for (const char* name : {"OK", "Cancel"}) {
        if (const QChar key = Mnemonic(Control<QPushButton>(*dialog, QString::fromLatin1(name))->text());
            !key.isNull()) {
            buttons.push_back(key);
        }
    }
    for (int page = 0; page < pages->count(); ++page) {
        std::multiset<QChar> keys(buttons.begin(), buttons.end());
        for (const QLabel* label : pages->widget(page)->findChildren<QLabel*>()) {
            if (const QChar key = Mnemonic(label->text()); !key.isNull()) {
                // A label passes its shortcut on to its buddy, so a mnemonic on a label without
                // one would do nothing.
                EXPECT_NE(label->buddy(), nullptr) << label->text().toStdString();
                keys.insert(key);
            }
        }
        // Check boxes are abstract buttons too, so their letters are counted along with those of
        // the push buttons.
        for (const QAbstractButton* button : pages->widget(page)->findChildren<QAbstractButton*>()) {
            if (const QChar key = Mnemonic(button->text()); !key.isNull()) {
                keys.insert(key);
            }
        }
        for (const QChar key : keys) {
            EXPECT_EQ(keys.count(key), 1u) << "page " << page << " key " << QString(key).toStdString();
        }
    }
}

// Opens three dialogs one after the other and shows that the last page is remembered from one
// object to the next, after Cancel as well as after OK.
TEST_F(OptionsDialogTest, ThePageShownLastOpensAgain) {
    {
        const auto dialog = Open();
        Control<QTabWidget>(*dialog, QStringLiteral("Option pages"))->setCurrentIndex(TFrmOptions::SmtpPage);
        ClickCancel(*dialog);
    }
    {
        const auto dialog = Open();
        auto* pages = Control<QTabWidget>(*dialog, QStringLiteral("Option pages"));
        EXPECT_EQ(pages->currentIndex(), TFrmOptions::SmtpPage);
        pages->setCurrentIndex(TFrmOptions::FtpPage);
        ClickOk(*dialog);
    }
    {
        const auto dialog = Open();
        EXPECT_EQ(Control<QTabWidget>(*dialog, QStringLiteral("Option pages"))->currentIndex(), TFrmOptions::FtpPage);
        // Leaves the first page as the one shown last, so a page remembered beyond this test
        // cannot change where a later dialog opens.
        Control<QTabWidget>(*dialog, QStringLiteral("Option pages"))->setCurrentIndex(TFrmOptions::GeneralPage);
        ClickCancel(*dialog);
    }
}

TEST_F(OptionsDialogTest, AFailedSettingsSaveIsReported) {
    // A directory in the place of the settings file makes writing the file fail.
    std::filesystem::create_directory(SettingsPath());
    const auto dialog = Open();
    ClickOk(*dialog);
    ASSERT_EQ(harness.prompter.Messages().size(), 1u);
    EXPECT_EQ(harness.prompter.Messages()[0].kind, PromptKind::Error);
    // rfind with start position 0 finds the text only at the very beginning, so this is a prefix
    // check and the rest of the message stays open.
    EXPECT_EQ(harness.prompter.Messages()[0].text.rfind("Error while saving settings.", 0), 0u);
    // The failure is reported but does not hold the dialog open: it still ends as accepted.
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

} // namespace
} // namespace listora::test
