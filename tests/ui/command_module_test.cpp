/*
 * Starts whole editions of the program inside a temporary folder and drives them through commands,
 * widgets and the kernel. A test makes a module, starts it, which opens or creates the database,
 * and then acts on it; Shutdown writes what has to last. A second module made in the same test
 * finds the files the first one left, and that is how the tests compare one run with the next.
 * Mail goes to a local SMTP service whose inbox folder is read back.
 */
#include "ui/shell/command_module.h"

#include "app/application_prop_manager.h"
#include "app/settings.h"
#include "core/clock.h"
#include "core/itm_category.h"
#include "core/itm_assignment_manager.h"
#include "core/itm_category_manager.h"
#include "core/itm_kernel_listener.h"
#include "core/itm_resource.h"
#include "core/itm_resource_manager.h"
#include "core/itm_recurrence_rule.h"
#include "core/itm_recurrence_rule_list.h"
#include "core/itm_task.h"
#include "core/itm_task_manager.h"
#include "exchange/mail_inbox.h"
#include "kernel/column_layouts.h"
#include "kernel/facade.h"
#include "scheduling/reminder_controller.h"
#include "support/python_service.h"
#include "support/temp_dir.h"
#include "ui/actions/command_set.h"
#include "ui/actions/command_table.h"
#include "ui/models/date_time_text.h"
#include "ui/control/assignment_list_controller.h"
#include "ui/control/column_layout_controller.h"
#include "ui/control/resource_edit_controller.h"
#include "ui/control/resource_view_controller.h"
#include "ui/control/task_note_controller.h"
#include "ui/control/task_view_controller.h"
#include "ui/control/task_view_ports.h"
#include "ui/dialogs/reminder_dialog.h"
#include "ui/shell/main_window.h"
#include "ui/platform/qt_sound_player.h"
#include "ui/shell/category_module.h"
#include "ui/shell/core_module.h"
#include "ui/shell/filter_find_module.h"
#include "ui/shell/find_and_paste.h"
#include "ui/shell/note_module.h"
#include "ui/shell/reminder_module.h"
#include "ui/shell/task_module.h"
#include "ui/shell/team_module.h"
#include "ui/shell/reminder_mail_sender.h"
#include "ui/views/assignment_list_view.h"
#include "ui/views/resource_grid_view.h"
#include "ui/views/task_grid/task_grid_view.h"
#include "ui/views/rich_note_edit.h"
#include "ui/views/task_grid/task_grid_painter.h"
#include "ui/views/task_grid/task_grid_view.h"
#include "command_names.h"
#include "fake_column_layout_target.h"
#include "scoped_locale.h"
#include "widget_lookup.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDockWidget>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMouseEvent>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QTreeView>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

namespace listora::test {
namespace {

namespace fs = std::filesystem;

// The command module of one edition with every folder in a temporary one.
class CommandModuleTest : public ::testing::Test {
protected:
    // The kind chooses the edition's behaviour and the name its folders and program path, so the
    // two have to agree: 0 with "listora", 1 with "planora", 2 with "teamora". The module comes
    // back not yet started, which leaves room to change settings before Start. Two calls with the
    // same edition in one test share their files.
    std::unique_ptr<Tdm> Make(int kind, const std::string& edition = "listora") {
        const fs::path root = m_dir.Path();
        // The desktop files (file type, log-on entry) go to the temporary folder too.
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString((root / "data").string()));
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((root / "config").string()));
        const ProgramFolders folders =
            ProgramFolders::ForEdition(edition, root / "bin" / edition, [root](const char* name) {
                // The lookup holds its own copy of root, so it stays valid after Make has
                // returned. A variable it does not know gets an empty string: HOME gives root, but
                // XDG_CONFIG_HOME gives "" here even though the process environment has it.
                const std::string variable(name);
                if (variable == "XDG_DATA_HOME") {
                    return (root / "data").string();
                }
                return variable == "HOME" ? root.string() : std::string();
            });
        return std::make_unique<Tdm>(static_cast<TApplicationKind>(kind), folders);
    }

    // The environment belongs to the whole process, so without this the next test would still see
    // this test's folders.
    void TearDown() override {
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("XDG_CONFIG_HOME");
    }

    // A task in the first category whose reminder fell due a minute ago; nobody has checked it yet.
    static ITMTask* AddDueReminder(Tdm& module, const std::string& name) {
        // Needs a started module, because the task goes into the root's first child, which exists
        // only once a database is open.
        ITMTaskManager& tasks = *module.Core().Kernel().GetTaskManager();
        ITMTask* task = tasks.CreateTask();
        task->SetName(name);
        task->SetCategory(module.Core().Kernel().GetCategoryManager()->GetRoot()->GetChild(0));
        // Times count in days, so 1.0 / kMinutesPerDay is one minute. Lying in the past, the
        // moment is already due at the next check.
        const DateTime moment = SystemClock().Now() - 1.0 / kMinutesPerDay;
        task->SetIsReminder(true);
        task->SetReminderKind(rmAt);
        task->SetReminderDate(DatePart(moment));
        task->SetReminderTime(TimePart(moment));
        // Computed after all the reminder fields are set and before the task is announced, so
        // listeners meet a task whose reminder is complete.
        task->RecomputeReminder();
        tasks.NotifyTaskAdded(task);
        return task;
    }

    // An action shows the state of the last update, so the whole set is refreshed before the one
    // action is read. Without that, a change of focus, selection or clipboard just made by the
    // test could be missed.
    static bool Enabled(Tdm& module, CommandId name) {
        module.Core().Commands().UpdateAll();
        return module.Core().Commands().Action(name)->isEnabled();
    }

    TempDir m_dir;
};

TEST_F(CommandModuleTest, FirstStartOpensANewDatabaseAndShutdownSavesEverything) {
    auto module = Make(0);
    // The single-user edition keeps to its own database: the name given here is not opened, and
    // the window title stays without a path.
    ASSERT_TRUE(module->Start("ignored.tqdb"));
    EXPECT_TRUE(module->Core().Kernel().IsOpen());
    EXPECT_EQ(module->Core().Kernel().GetCategoryManager()->GetRoot()->GetChildCount(), 1);
    EXPECT_EQ(module->MainWindow()->windowTitle(), QStringLiteral("Listora"));
    module->Shutdown();
    // The module is shut down but not destroyed, so its folders can still be asked.
    const ProgramFolders& folders = module->Core().Folders();
    EXPECT_TRUE(fs::exists(m_dir.Path() / "config" / "autostart" / "Listora.desktop")) << "AutoRun is on at first";
    // Checked only after Shutdown, so it does not matter whether a file is written at the start or
    // at the end.
    for (const fs::path& file :
         {folders.DatabasePath(), folders.SettingsFilePath(), folders.LayoutVersionPath(), folders.BarLayoutPath(),
          folders.DockLayoutPath(), folders.PlacementPath("TFrmMain")}) {
        EXPECT_TRUE(fs::exists(file)) << file;
    }
}

TEST_F(CommandModuleTest, AfterAStartTheKeysActOnTheFirstTaskWithoutAClick) {
    {
        // The block destroys the first program before the second one opens the same files.
        auto first = Make(0);
        ASSERT_TRUE(first->Start({}));
        ITMTaskManager& tasks = *first->Core().Kernel().GetTaskManager();
        // Two tasks are needed to show that the focus lands on the first one and not merely on the
        // only one.
        for (const char* name : {"Water the plants", "Call Anna"}) {
            ITMTask* task = tasks.CreateTask();
            task->SetName(name);
            task->SetCategory(first->Core().Kernel().GetCategoryManager()->GetRoot()->GetChild(0));
            tasks.NotifyTaskAdded(task);
        }
        // The tip of the day would take the keys at the next start.
        first->Core().Settings().SetShowTipsAtStartup(false);
        first->Shutdown();
    }
    auto module = Make(0);
    ASSERT_TRUE(module->Start({}));
    // Qt reports a focus widget only for an active window, so the check of the keys has to wait
    // for activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(module->MainWindow()));
    ASSERT_NE(module->Tasks().Grid().GetFocusedTask(), nullptr) << "a row is focused";
    EXPECT_EQ(module->Tasks().Grid().GetFocusedTask()->GetName(), "Water the plants");
    QWidget* keys = QApplication::focusWidget();
    EXPECT_EQ(keys, module->MainWindow()->TaskGrid()) << "the grid has the keys";
    ASSERT_NE(keys, nullptr);
    // The key goes to whichever widget really has the focus, not to the grid by name. Space ticks
    // the done box of the focused row, so task 0 turns done without a mouse click.
    QTest::keyClick(keys, Qt::Key_Space);
    EXPECT_TRUE(module->Core().Kernel().GetTaskManager()->GetTask(0)->GetDone());
    module->Shutdown();
}

// After the start-up composition every command an edition offers has its handler: one forgotten in its
// module would stand in the menus doing nothing.
TEST_F(CommandModuleTest, EveryOfferedCommandHasAHandlerInEachEdition) {
    struct Edition {
        int kind;
        const char* name;
    };
    for (const Edition& edition : {Edition{0, "listora"}, Edition{1, "planora"}, Edition{2, "teamora"}}) {
        const fs::path database = m_dir.Path() / (std::string(edition.name) + ".tqdb");
        std::ofstream(database).close();
        auto module = Make(edition.kind, edition.name);
        // The single-user edition gets an empty path, while the other two open the empty file
        // created above.
        ASSERT_TRUE(module->Start(edition.kind == 0 ? std::string() : database.string())) << edition.name;
        const CommandSet& commands = module->Core().Commands();
        int offered = 0;
        for (const CommandEntry& entry : CommandTable()) {
            // Commands an edition does not offer may lack a handler, so they are left out of the
            // check.
            if (commands.IsOffered(entry.id)) {
                ++offered;
                EXPECT_TRUE(commands.IsBound(entry.id)) << entry.name << " has no handler in " << edition.name;
            }
        }
        // Without this count an edition that offered nothing would pass, as the loop would have
        // checked nothing.
        EXPECT_GT(offered, 0);
        module->Shutdown();
    }
}

TEST_F(CommandModuleTest, CommandsFollowTheirRulesInTheSingleUserEdition) {
    auto module = Make(0);
    ASSERT_TRUE(module->Start({}));
    // New Task opens the task editor over the grid; the grid prints from the start.
    EXPECT_TRUE(Enabled(*module, CommandId::NewTask));
    EXPECT_TRUE(Enabled(*module, CommandId::Print));
    EXPECT_TRUE(Enabled(*module, CommandId::Options));
    EXPECT_TRUE(Enabled(*module, CommandId::About));
    // Saving is both disabled and hidden in this edition, so the two properties are checked
    // separately.
    EXPECT_FALSE(Enabled(*module, CommandId::SaveDatabase)) << "Listora saves by itself";
    EXPECT_FALSE(module->Core().Commands().Action(CommandId::SaveDatabase)->isVisible());
    EXPECT_EQ(module->Team(), nullptr) << "no resources to send to";

    // The same action is kept throughout, and each UpdateAll brings it in line with the setting.
    // With MinimizeByEsc off it is hidden; with it on and the window shown it is visible and
    // enabled.
    QAction* minimize = module->Core().Commands().Action(CommandId::MinimizeToTray);
    module->Core().Settings().SetMinimizeByEsc(false);
    module->Core().Commands().UpdateAll();
    EXPECT_FALSE(minimize->isVisible());
    module->Core().Settings().SetMinimizeByEsc(true);
    module->MainWindow()->show();
    module->Core().Commands().UpdateAll();
    EXPECT_TRUE(minimize->isVisible());
    EXPECT_TRUE(minimize->isEnabled());
}

TEST_F(CommandModuleTest, LookAndFeelCommandsShowAndChangeTheSetting) {
    auto module = Make(0);
    ASSERT_TRUE(module->Start({}));
    // Both directions are covered. Triggering the command writes 2 into the settings; writing 0
    // into the settings and updating moves the check mark to the Flat command and takes it off
    // UltraFlat.
    module->Core().Commands().Action(CommandId::LookAndFeelUltraFlat)->trigger();
    EXPECT_EQ(module->Core().Settings().LookAndFeel(), 2);
    module->Core().Settings().SetLookAndFeel(0);
    module->Core().Commands().UpdateAll();
    EXPECT_TRUE(module->Core().Commands().Action(CommandId::LookAndFeelFlat)->isChecked());
    EXPECT_FALSE(module->Core().Commands().Action(CommandId::LookAndFeelUltraFlat)->isChecked());
}

TEST_F(CommandModuleTest, TheTeamEditionSwitchesBetweenItsTwoLevels) {
    // An empty file named on the command line becomes a new, empty database.
    const fs::path database = m_dir.Path() / "team.tqdb";
    std::ofstream(database).close();
    auto module = Make(2, "teamora");
    ASSERT_TRUE(module->Start(database.string()));
    EXPECT_TRUE(Enabled(*module, CommandId::SaveDatabase));
    EXPECT_TRUE(Enabled(*module, CommandId::ActivateResourceView));
    // The command for the level already shown is disabled. At the start that is the task level, so
    // only the way to the resources is open; after the switch the way back opens.
    EXPECT_FALSE(Enabled(*module, CommandId::ActivateTaskView));
    ASSERT_NE(module->Team(), nullptr) << "the resource lists send and publish through it";
    module->Core().Commands().Action(CommandId::ActivateResourceView)->trigger();
    EXPECT_FALSE(module->MainWindow()->IsTaskListShown());
    EXPECT_TRUE(Enabled(*module, CommandId::ActivateTaskView));
    // The title of this edition carries the database path in brackets, and the blank after the
    // closing bracket is part of the text.
    EXPECT_EQ(module->MainWindow()->windowTitle(),
              QStringLiteral("Teamora [") + QString::fromStdString(database.string()) + QStringLiteral("] "));
}

TEST_F(CommandModuleTest, TheResourceAssignmentBarFollowsTheGridsFocusedTaskAndLevel) {
    const fs::path database = m_dir.Path() / "team.tqdb";
    std::ofstream(database).close();
    auto module = Make(2, "teamora");
    ASSERT_TRUE(module->Start(database.string()));
    ITMResource* ann = module->Core().Kernel().GetResourceManager()->CreateResource();
    ann->SetName("Ann");
    // The resource is announced after it has its name, so the views that listen take in the
    // finished entry.
    module->Core().Kernel().GetResourceManager()->NotifyResourceAdded(ann);
    ITMTaskManager& tasks = *module->Core().Kernel().GetTaskManager();
    ITMTask* task = tasks.CreateTask();
    task->SetName("Write report");
    task->SetCategory(module->Core().Kernel().GetCategoryManager()->GetRoot()->GetChild(0));
    tasks.NotifyTaskAdded(task);
    module->Core().Kernel().GetAssignmentManager()->Assign(task, ann);
    // Selecting the task makes it the grid's focused one, which the assignment list then follows.
    // The assignment has been made before, so the list can show its tick.
    module->Tasks().Grid().SelectTasks({task}, false);

    ASSERT_NE(module->Team(), nullptr);
    TTMAssignmentListController* list = &module->Team()->AssignmentList();
    // The cast gives null if the dock holds some other widget, and the assertion then stops the
    // test before the view is used.
    auto* view = qobject_cast<AssignmentListView*>(module->MainWindow()->Panels().resourceAssignment->widget());
    ASSERT_NE(view, nullptr);
    // The list has one row for each resource, not for each assignment; the check mark is what
    // tells that Ann is assigned to the task.
    EXPECT_EQ(view->model()->rowCount(), 1);
    EXPECT_EQ(list->CurrentTask(), task);
    EXPECT_EQ(view->model()->index(0, 0).data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
    EXPECT_TRUE(Enabled(*module, CommandId::RANewResource));
    // A new resource needs only a task in the grid, but editing, deleting and sending need a
    // focused row in this list. None has the focus until FocusRow(0).
    EXPECT_FALSE(Enabled(*module, CommandId::RAEditResource));
    view->FocusRow(0);
    EXPECT_TRUE(Enabled(*module, CommandId::RAEditResource));
    EXPECT_TRUE(Enabled(*module, CommandId::RADeleteResource));
    EXPECT_TRUE(Enabled(*module, CommandId::RASendToDoListByEMail));

    // The resources level shows no task: nothing is ticked and the list's commands wait.
    module->Core().Commands().Action(CommandId::ActivateResourceView)->trigger();
    // The row for Ann stays, but without a current task there is nothing she could be assigned to,
    // so her box is clear. Going back to the task level brings the same task back.
    EXPECT_EQ(list->CurrentTask(), nullptr);
    EXPECT_EQ(view->model()->index(0, 0).data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Unchecked);
    EXPECT_FALSE(Enabled(*module, CommandId::RANewResource));
    module->Core().Commands().Action(CommandId::ActivateTaskView)->trigger();
    EXPECT_EQ(list->CurrentTask(), task);

    // The other editions have no list.
    module.reset();
    // The team module has been released first, so two programs are never alive at once in this
    // test.
    auto single = Make(0);
    ASSERT_TRUE(single->Start({}));
    EXPECT_EQ(single->Team(), nullptr);
    EXPECT_FALSE(single->Core().Commands().IsOffered(CommandId::RANewResource));
}

TEST_F(CommandModuleTest, SendTaskToResourceMailsTheSelectedTasksOfTheTeamEditionBehindAProgressDialog) {
    const fs::path inbox = m_dir.Path() / "inbox";
    fs::create_directories(inbox);
    // The service stores what it receives in the inbox folder, where ReadInbox finds it later. The
    // port is asked of the service rather than fixed in the test.
    PythonService server("smtp_server.py", {inbox.string()});
    const fs::path database = m_dir.Path() / "team.tqdb";
    std::ofstream(database).close();
    auto module = Make(2, "teamora");
    // The mail settings are in place before Start, so the whole start-up already runs with them.
    module->Core().Settings().SetSmtpHost("127.0.0.1");
    module->Core().Settings().SetSmtpPort(server.Port());
    module->Core().Settings().SetSmtpSenderEMail("office@example.org");
    ASSERT_TRUE(module->Start(database.string()));
    ITMTaskManager& tasks = *module->Core().Kernel().GetTaskManager();
    ITMResource* anna = module->Core().Kernel().GetResourceManager()->CreateResource();
    anna->SetName("Anna");
    anna->SetEMail("anna@example.org");
    std::vector<ITMTask*> chosen;
    for (const char* name : {"Write report", "Call the bank"}) {
        ITMTask* task = tasks.CreateTask();
        task->SetName(name);
        task->SetCategory(module->Core().Kernel().GetCategoryManager()->GetRoot()->GetChild(0));
        tasks.NotifyTaskAdded(task);
        // Both tasks go to the same resource. That is why a single mail is expected later,
        // although two tasks are sent.
        module->Core().Kernel().GetAssignmentManager()->Assign(task, anna);
        chosen.push_back(task);
    }
    QAction* send = module->Core().Commands().Action(CommandId::SendTaskToResource);
    // An empty selection disables the command but leaves it visible: in this edition it exists and
    // merely has nothing to send.
    module->Tasks().Grid().SelectTasks({}, false);
    EXPECT_FALSE(Enabled(*module, CommandId::SendTaskToResource));
    EXPECT_TRUE(send->isVisible());
    module->Tasks().Grid().SelectTasks(chosen, false);
    ASSERT_TRUE(Enabled(*module, CommandId::SendTaskToResource));

    // The session runs on a worker while the modal progress dialog keeps the window going; the command
    // returns once it has ended.
    const ProgressDialogWatch dialogs;
    // The watch above has to exist before the trigger, because the dialog comes and goes within
    // this call. The list compared next holds exactly one title, so a second dialog would fail the
    // test too.
    send->trigger();
    EXPECT_EQ(dialogs.shown, std::vector<std::string>{"SMTP: Sending message..."});
    EXPECT_FALSE(module->Reminders().Mail().IsSending()) << "the reminder mail's worker is not the task mail's";
    const std::vector<ReceivedMail> received = ReadInbox(inbox);
    // One recipient gives one mail for both tasks, and the number in the subject, 2, counts the
    // tasks. The size is asserted first because the lines below index into the list.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].All("rcpt"), std::vector<std::string>{"anna@example.org"});
    EXPECT_EQ(received[0].Subject(), "Tasks info(2)");
    ASSERT_FALSE(received[0].Parts().empty());
    // The first part carries the task texts; both names are searched for, as one alone would not
    // show that the whole selection went out.
    const std::string body = received[0].Parts()[0].payload;
    EXPECT_NE(body.find("Write report"), std::string::npos);
    EXPECT_NE(body.find("Call the bank"), std::string::npos);

    // On the resources level the command is not the grid's to offer.
    module->Core().Commands().Action(CommandId::ActivateResourceView)->trigger();
    EXPECT_FALSE(Enabled(*module, CommandId::SendTaskToResource));
}

TEST_F(CommandModuleTest, ADueReminderListsItsTaskInTheReminderWindow) {
    auto module = Make(0);
    ASSERT_TRUE(module->Start({}));
    const ITMTask* task = AddDueReminder(*module, "Water the plants");
    TFrmReminder& reminders = module->Reminders().Form();
    // Adding a due task does not open the window by itself. It takes the check that follows, which
    // the test calls directly instead of waiting for a timer.
    EXPECT_FALSE(reminders.IsVisible());

    module->Core().Kernel().GetTaskManager()->CheckReminders();
    EXPECT_TRUE(reminders.IsVisible());
    ASSERT_EQ(reminders.RowCount(), 1);
    EXPECT_EQ(reminders.FocusedId(), task->GetId());
    // The window and its controller each keep their own list, so both are compared: the row by the
    // task's id, the controller by the task itself.
    EXPECT_EQ(module->Reminders().Controller().GetTask(0), task);

    // Closing the window drops the reminder: the next check does not bring it back.
    reminders.close();
    // A second check is the real proof, since a reminder that was only hidden would come up again
    // here.
    module->Core().Kernel().GetTaskManager()->CheckReminders();
    EXPECT_FALSE(reminders.IsVisible());
    EXPECT_EQ(module->Reminders().Controller().Count(), 0);
    EXPECT_EQ(reminders.RowCount(), 0);
}

TEST_F(CommandModuleTest, TheGridTheReminderWindowAndTheRecurrenceSummaryShowADateTimeAlike) {
    // Set before the module is made, so that everything built at start-up sees the German formats.
    const ScopedLocale german(QLocale(QLocale::German, QLocale::Germany));
    auto module = Make(0);
    ASSERT_TRUE(module->Start({}));
    ITMTask* task = AddDueReminder(*module, "Water the plants");
    // A date and a time are added because times count in days: 17:00 is 17/24 of a day on top of
    // the whole days up to 21 December 2026.
    const DateTime due = EncodeDate(2026, 12, 21) + EncodeTime(17, 0);
    task->SetIsDueDate(true);
    task->SetDueDate(due);
    ITMRecurrenceRule* daily = task->GetRecurrenceRules()->FindByKind(rkDaily);
    // The daily rule starts at the same moment as the due date, so its summary can be compared
    // with the same text.
    daily->SetStart(due);
    // Announces the changes made directly on the task, so that the grid does not go on showing the
    // values from before.
    module->Core().Kernel().GetTaskManager()->NotifyTaskChanged(task);
    module->Core().Kernel().GetTaskManager()->CheckReminders();
    ASSERT_EQ(module->Reminders().Form().RowCount(), 1);

    const QString expected = QStringLiteral("21.12.2026 17:00");
    const QLineEdit* reminderDue = module->Reminders().Form().findChild<QLineEdit*>(QStringLiteral("eDueDateTime"));
    ASSERT_NE(reminderDue, nullptr);
    // The window fills this field only when the event loop is idle, so reading it at once could
    // find it empty.
    EXPECT_TRUE(WaitUntil([&] { return !reminderDue->text().isEmpty(); })) << "the window describes its row when idle";
    // The grid's model addresses tasks by their index in the task manager, so the id is turned
    // into that index first.
    const int record = module->Core().Kernel().GetTaskManager()->IndexOfId(task->GetId());
    EXPECT_EQ(module->Tasks().Grid().ViewModel().DisplayText(record, ColumnId::DueDateTime), expected);
    EXPECT_EQ(reminderDue->text(), expected);
    EXPECT_EQ(DateTimeDisplayText(due), expected) << "the task editor's recurrence field";
    const std::string summary = daily->Describe();
    // The summary is a longer sentence, so only the piece with the date is searched for; on
    // failure the whole text is printed.
    EXPECT_NE(summary.find("Start at 21.12.2026 17:00 and"), std::string::npos) << summary;
    // Exported texts keep their own form.
    EXPECT_EQ(task->GetDueDateText(), "12/21/2026 5:00:00 PM");
}

TEST_F(CommandModuleTest, ADueReminderPlaysItsSoundAndMailsItsAddressesWithoutWaitingForEither) {
    const fs::path inbox = m_dir.Path() / "inbox";
    fs::create_directories(inbox);
    PythonService server("smtp_server.py", {inbox.string()});
    auto module = Make(0);
    module->Core().Settings().SetSmtpHost("127.0.0.1");
    module->Core().Settings().SetSmtpPort(server.Port());
    module->Core().Settings().SetSmtpSenderEMail("listora@example.org");
    ASSERT_TRUE(module->Start({}));
    ITMTask* task = AddDueReminder(*module, "Water the plants");
    // A sound file that is not there costs the reminder nothing but its sound.
    task->SetReminderFile(m_dir.File("missing.wav"));
    task->SetReminderEMail("anna@example.org");
    task->SetNote({"Not the cactus"});
    std::vector<QString> sounds;
    // Connected before the check, because the sound starts with the reminder and its end could
    // otherwise pass unnoticed.
    QObject::connect(&module->Reminders().Sounds(), &QtSoundPlayer::soundEnded, &module->Reminders().Sounds(),
                     [&sounds](const QString& path) { sounds.push_back(path); });

    // The window is expected right after this call, while the sound and the mail may still be
    // under way. Waiting for them comes only afterwards.
    module->Core().Kernel().GetTaskManager()->CheckReminders();
    EXPECT_TRUE(module->Reminders().Form().IsVisible());
    EXPECT_EQ(module->Reminders().Form().RowCount(), 1);
    // Sound and mail end in no fixed order, so the wait asks for both: one reported sound end and
    // no mail being sent.
    ASSERT_TRUE(WaitUntil([&] { return sounds.size() == 1 && !module->Reminders().Mail().IsSending(); }, 30000));

    // The end is reported with its path even though the file does not exist, so whoever waits for
    // the signal is not left hanging.
    EXPECT_EQ(sounds[0].toStdString(), m_dir.File("missing.wav"));
    const std::vector<ReceivedMail> received = ReadInbox(inbox);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].Subject(), "Task 'Water the plants' coming soon");
    EXPECT_EQ(received[0].All("rcpt"), std::vector<std::string>{"anna@example.org"});
    ASSERT_EQ(received[0].Parts().size(), 1u);
    // The note is the whole body, and its one line arrives with the CR LF that mail uses as its
    // line end.
    EXPECT_EQ(received[0].Parts()[0].payload, "Not the cactus\r\n");
}

TEST_F(CommandModuleTest, SnoozingInTheReminderWindowArmsTheTaskAgainAndClosesIt) {
    auto module = Make(0);
    ASSERT_TRUE(module->Start({}));
    ITMTask* task = AddDueReminder(*module, "Stretch");
    module->Core().Kernel().GetTaskManager()->CheckReminders();
    TFrmReminder& reminders = module->Reminders().Form();
    ASSERT_TRUE(reminders.IsVisible());
    ASSERT_FALSE(task->GetIsReminder()) << "firing used the alert up";

    // The radio button chooses a delay instead of a fixed moment. Unit index 1 stands for hours,
    // as the expected 2.0 / 24.0 of a day shows.
    Control<QRadioButton>(reminders, QStringLiteral("In"))->click();
    Control<QSpinBox>(reminders, QStringLiteral("Remind in"))->setValue(2);
    Control<QComboBox>(reminders, QStringLiteral("Remind in units"))->setCurrentIndex(1);
    // The exact time the window reads on the click is unknown, but it lies between before and
    // after. Clicked at 10:00, the task is due at 12:00, and both bounds shift by the same two
    // hours.
    const DateTime before = SystemClock().Now();
    Control<QPushButton>(reminders, QStringLiteral("Snooze"))->click();
    const DateTime after = SystemClock().Now();

    // Firing had cleared this flag; the snooze sets it again, and without it the new time would
    // stand on a task with no reminder.
    EXPECT_TRUE(task->GetIsReminder());
    EXPECT_GE(task->GetNextReminder(), before + 2.0 / 24.0);
    EXPECT_LE(task->GetNextReminder(), after + 2.0 / 24.0);
    EXPECT_FALSE(reminders.IsVisible());
    EXPECT_EQ(module->Reminders().Controller().Count(), 0);
    // The value 2 entered above must not greet the next reminder, so the box is back at 1.
    EXPECT_EQ(Control<QSpinBox>(reminders, QStringLiteral("Remind in"))->value(), 1) << "the window was reset";
}

TEST_F(CommandModuleTest, AReminderDueAtStartUpShowsOnceTheDatabaseIsRead) {
    std::string id;
    {
        auto first = Make(0);
        ASSERT_TRUE(first->Start({}));
        // Only the id is kept, as a string, because the task itself goes with the first program.
        // CheckReminders is not called here, so the reminder is stored still armed.
        id = AddDueReminder(*first, "Pay the rent")->GetId();
        first->Shutdown();
    }
    auto module = Make(0);
    ASSERT_TRUE(module->Start({}));
    TFrmReminder& reminders = module->Reminders().Form();
    // This test never calls CheckReminders; the check that finds the task is part of Start.
    EXPECT_TRUE(reminders.IsVisible());
    ASSERT_EQ(reminders.RowCount(), 1);
    EXPECT_EQ(reminders.RowId(0), id);
    ASSERT_EQ(module->Reminders().Controller().Count(), 1);
    EXPECT_EQ(module->Reminders().Controller().GetTask(0)->GetName(), "Pay the rent");
}

TEST_F(CommandModuleTest, AColumnLayoutChangedInTheGridIsKeptByTheDatabaseAcrossRuns) {
    const std::vector<std::string> columns = {"colName", "colPriority", "colStatus", "colDueDate", "colDone"};
    // Declared before the module that is given its address, so the fake grid outlives it.
    FakeColumnLayoutTarget grid(columns);
    std::string arranged;
    {
        auto first = Make(0);
        ASSERT_TRUE(first->Start({}));
        // Puts the fake in the place of the real grid for view 0, the task view, so the
        // arrangement can be set and read as plain values.
        first->Tasks().SetLayoutView(&grid, 0);
        EXPECT_TRUE(Enabled(*first, CommandId::SaveColumnLayoutAs));
        // The default layout is the current one and cannot be deleted, while saving it under
        // another name is allowed.
        EXPECT_FALSE(Enabled(*first, CommandId::DeleteCurrentLayout));
        QComboBox* chooser = Control<QComboBox>(*first->MainWindow(), QStringLiteral("Column layout"));
        ASSERT_NE(chooser, nullptr);
        EXPECT_TRUE(chooser->isEnabled());
        EXPECT_EQ(chooser->currentText(), QStringLiteral("Default Task View Layout"));
        grid.MoveColumn(4, 0);
        grid.SetColumnWidth(2, 250);
        // The fake's change callback is not connected in this test, so the controller has to be
        // told by hand. Without this call Shutdown would have no sign that the layout differs from
        // the stored one.
        first->Tasks().ColumnLayouts().MarkChanged();
        arranged = grid.Arrangement();
        first->Shutdown();
    }
    FakeColumnLayoutTarget fresh(columns);
    auto module = Make(0);
    ASSERT_TRUE(module->Start({}));
    // The fresh grid starts with the untouched columns, so an equal arrangement can only have come
    // from the database. The first grid is not bound to this program.
    module->Tasks().SetLayoutView(&fresh, 0);
    EXPECT_EQ(fresh.Arrangement(), arranged);
}

TEST_F(CommandModuleTest, TheNotePanelEditsTheFocusedTasksNoteAndAnEditLeftUnappliedIsKeptAtShutdown) {
    {
        auto first = Make(0);
        ASSERT_TRUE(first->Start({}));
        ITMTaskManager& tasks = *first->Core().Kernel().GetTaskManager();
        ITMTask* task = tasks.CreateTask();
        task->SetName("Call Anna");
        task->SetCategory(first->Core().Kernel().GetCategoryManager()->GetRoot()->GetChild(0));
        tasks.NotifyTaskAdded(task);
        // The note panel follows the focused task; its text box is enabled only because a task has
        // the focus now.
        first->Tasks().Grid().SetFocusedTask(task);
        TRichNoteEdit* editor = first->Notes().Notes().GetEditor();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(first->MainWindow()->Panels().note->widget(), editor);
        ASSERT_TRUE(editor->TextEdit()->isEnabled());
        EXPECT_TRUE(Enabled(*first, CommandId::PrintNote));
        // This puts the text into the editor only. PostDataToTask turning enabled shows that the
        // edit is still waiting to be applied to the task.
        editor->TextEdit()->insertPlainText(QStringLiteral("Bring the invoice"));
        EXPECT_TRUE(Enabled(*first, CommandId::PostDataToTask));
        // No command applies the edit before this, so Shutdown has to take it over into the task
        // before it writes the database.
        first->Shutdown();
    }
    auto module = Make(0);
    ASSERT_TRUE(module->Start({}));
    ASSERT_EQ(module->Core().Kernel().GetTaskManager()->GetCount(), 1);
    // The note is compared as lines of text, so the formatting the editor may keep plays no part.
    EXPECT_EQ(module->Core().Kernel().GetTaskManager()->GetTask(0)->GetNote(), TextLines{"Bring the invoice"});
    EXPECT_TRUE(Enabled(*module, CommandId::PrintNote)); // its task is focused from the start
}

// Counts the database writes the kernel begins (a background save builds its bytes first).
struct SaveCounter final : ITMKernelListener {
    int saves = 0;
    // Counting at the start of a save catches a write even if it has not finished when the test
    // looks.
    void OnBeforeSave(Stream*) override { ++saves; }
    void OnAfterSave(Stream*) override {}
    void OnAfterLoad(Stream*, bool) override {}
    void OnBeginUpdate() override {}
    void OnEndUpdate() override {}
};

TEST_F(CommandModuleTest, AClickOnADoneBoxIsWrittenWithTheNextSaveNotAtOnce) {
    {
        auto first = Make(0);
        ASSERT_TRUE(first->Start({}));
        ITMTaskManager& tasks = *first->Core().Kernel().GetTaskManager();
        ITMTask* task = tasks.CreateTask();
        task->SetName("Water the plants");
        task->SetCategory(first->Core().Kernel().GetCategoryManager()->GetRoot()->GetChild(0));
        tasks.NotifyTaskAdded(task);
        first->Shutdown();
    }
    {
        auto module = Make(0);
        ASSERT_TRUE(module->Start({}));
        // The counter is registered after Start, so only saves from here on count. It is destroyed
        // before the module, being declared later, and therefore has to be taken off the kernel at
        // the end of the block.
        SaveCounter counter;
        module->Core().Kernel().AddListener(&counter);
        module->MainWindow()->show();
        auto* grid = module->MainWindow()->findChild<TaskGridView*>();
        ASSERT_NE(grid, nullptr);
        module->Tasks().Grid().FocusRowByUser(0, false, false);
        // The box is worked out from the painter's own geometry, so the click hits what is drawn
        // even if widths or margins change.
        const QPoint box = TaskGridPainter::CheckBoxRect(grid->CellRect(0, ColumnId::Done)).center();
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // Qt describes the buttons held after the event: the left one during the press, none
            // at the release.
            const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
            QMouseEvent event(type, QPointF(box), grid->viewport()->mapToGlobal(QPointF(box)), Qt::LeftButton, held,
                              Qt::NoModifier);
            // Mouse events go to the viewport, because a scroll area receives them there and not
            // on its frame.
            QApplication::sendEvent(grid->viewport(), &event);
        }
        // Lets queued work run first; a save that the click had merely posted would otherwise be
        // counted too late to fail the next check.
        QApplication::processEvents();
        ASSERT_TRUE(module->Core().Kernel().GetTaskManager()->GetTask(0)->GetDone());
        EXPECT_EQ(counter.saves, 0) << "the click leaves the writing to auto-save and shutdown";
        module->Shutdown();
        // Exactly one write: the shutdown saves the changed task, and nothing saves it twice.
        EXPECT_EQ(counter.saves, 1);
        module->Core().Kernel().RemoveListener(&counter);
    }
    // A third program reads the file, so the tick is proved to be stored and not just kept in
    // memory.
    auto again = Make(0);
    ASSERT_TRUE(again->Start({}));
    ASSERT_EQ(again->Core().Kernel().GetTaskManager()->GetCount(), 1);
    EXPECT_TRUE(again->Core().Kernel().GetTaskManager()->GetTask(0)->GetDone());
}

TEST_F(CommandModuleTest, FindAndPasteNewTasksWorkOnTheSearchPanelAndTheSystemClipboard) {
    // Stands in for the category tree and names the category that new tasks go to. It is declared
    // before the module, so it is still there when the module is destroyed.
    struct FirstCategory final : CategorySelection {
        ITMCategory* category = nullptr;
        ITMCategory* FocusedCategory() const override { return category; }
    } tree;
    auto module = Make(0);
    ASSERT_TRUE(module->Start({}));
    const QDockWidget* panel = module->MainWindow()->Panels().search;
    ASSERT_NE(qobject_cast<QListView*>(panel->widget()), nullptr);
    EXPECT_EQ(panel->widget()->accessibleName(), QStringLiteral("Found tasks"));
    EXPECT_TRUE(Enabled(*module, CommandId::FindTasks)) << "the grid is there to search";

    // The clipboard is shared beyond this test, so whatever was left on it is cleared before the
    // command is expected to be disabled.
    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(Enabled(*module, CommandId::PasteFromClipboard));
    // Three lines with an empty one in the middle: the empty line makes no task, which is why two
    // are expected below.
    QGuiApplication::clipboard()->setText(QStringLiteral("Water the plants\n\nFeed the cat"));
    EXPECT_TRUE(Enabled(*module, CommandId::PasteFromClipboard));
    // The category can be looked up only after Start, once the kernel has its database.
    tree.category = module->Core().Kernel().GetCategoryManager()->GetRoot()->GetChild(0);
    module->Filters().FindAndPaste().SetCategorySelection(&tree);
    module->Core().Commands().Action(CommandId::PasteFromClipboard)->trigger();
    ITMTaskManager& tasks = *module->Core().Kernel().GetTaskManager();
    ASSERT_EQ(tasks.GetCount(), 2);
    EXPECT_EQ(tasks.GetTask(1)->GetName(), "Feed the cat");
    EXPECT_EQ(tasks.GetTask(1)->GetCategory(), tree.category);

    // Whole tasks go onto the system clipboard under the program's own type.
    module->Core().Kernel().CopyTasksToClipboard({tasks.GetTask(0)});
    EXPECT_TRUE(
        QGuiApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("application/x-orvane-to-do-line-data")));
    EXPECT_TRUE(module->Core().Kernel().CanPasteTasks());
    EXPECT_FALSE(Enabled(*module, CommandId::PasteFromClipboard)) << "no text";
    module->Filters().FindAndPaste().SetCategorySelection(nullptr);
}

TEST_F(CommandModuleTest, TheCategoriesBarShowsTheCategoryTreeWithItsCommandsInEachEdition) {
    // Runs the single-user edition and the organizer, which differ in whether categories may have
    // children.
    for (const int kind : {0, 1}) {
        auto module = Make(kind, kind == 0 ? "listora" : "planora");
        // An empty file named on the command line becomes a new, empty database.
        const fs::path database = m_dir.Path() / "kind.tqdb";
        std::ofstream(database).close();
        ASSERT_TRUE(module->Start(kind == 0 ? std::string() : database.string()));
        // The tree is looked up by its object name inside the dock, so renaming the widget breaks
        // this test.
        auto* tree = module->MainWindow()->Panels().categories->findChild<QTreeView*>(QStringLiteral("CategoryTree"));
        ASSERT_NE(tree, nullptr);
        EXPECT_EQ(tree->accessibleName(), QStringLiteral("Categories"));
        ASSERT_EQ(tree->model()->rowCount(), 1);
        EXPECT_EQ(tree->model()->index(0, 0).data().toString(), QStringLiteral("My Tasks"));
        // A category has the focus right after the start, without a click; the three commands
        // checked below depend on it.
        ASSERT_NE(module->Categories().Selection().FocusedCategory(), nullptr);
        EXPECT_EQ(module->Categories().Selection().FocusedCategory()->GetName(), "My Tasks");
        EXPECT_TRUE(Enabled(*module, CommandId::AddCategory));
        EXPECT_TRUE(Enabled(*module, CommandId::EditCategory));
        EXPECT_TRUE(Enabled(*module, CommandId::SetFilterByCategory));
        // The command's text names the focused category and is refreshed with the other states, so
        // it is read after the calls to Enabled.
        EXPECT_EQ(module->Core().Commands().Action(CommandId::SetFilterByCategory)->text(),
                  QStringLiteral("Set Filter by 'My Tasks'"));
        // Subcategories belong to the organizer here: the command is hidden for kind 0 and visible
        // for kind 1.
        EXPECT_EQ(module->Core().Commands().Action(CommandId::AddSubCategory)->isVisible(), kind != 0);
        module->Shutdown();
    }
}

TEST_F(CommandModuleTest, OnlyTheTeamEditionHasTheResourcesLevelAndItsCommandsFollowTheFocusedRow) {
    // The commands of the resources level; both editions without a team have to hide all six.
    const CommandId commands[] = {CommandId::NewResource,  CommandId::EditResource,     CommandId::DeleteResource,
                                  CommandId::SendToDoList, CommandId::PutToDoListToFTP, CommandId::ResourceColumns};
    for (const int kind : {0, 1}) {
        auto module = Make(kind, kind == 0 ? "listora" : "planora");
        const fs::path database = m_dir.Path() / "kind.tqdb";
        std::ofstream(database).close();
        ASSERT_TRUE(module->Start(kind == 0 ? std::string() : database.string()));
        EXPECT_EQ(module->Team(), nullptr) << "no resources view nor editor";
        // The stack holds one page, the task level. A second page would be the resources.
        EXPECT_EQ(module->MainWindow()->Grid()->count(), 1) << "no Resources level in edition " << kind;
        // Visibility is read directly from the actions below, so they are brought up to date once
        // before the loop.
        module->Core().Commands().UpdateAll();
        for (const CommandId name : commands) {
            EXPECT_FALSE(module->Core().Commands().Action(name)->isVisible()) << name << " in edition " << kind;
        }
        module->Shutdown();
    }

    const fs::path database = m_dir.Path() / "team.tqdb";
    std::ofstream(database).close();
    auto module = Make(2, "teamora");
    ASSERT_TRUE(module->Start(database.string()));
    ASSERT_NE(module->Team(), nullptr);
    ResourceGridView* view = module->MainWindow()->ResourceGrid();
    ASSERT_NE(view, nullptr);
    // Replaces the modal editor, which would wait for a user. The function fills in the data and
    // returns true as if the dialog had been accepted, so the new resource is created as Ann.
    module->Team()->ResourceEditor().SetEditor([](TFrmBaseEdit::EditMode, TResourceDataObject& data) {
        data.Name = "Ann";
        data.EMail = "ann@example.org";
        return true;
    });
    EXPECT_FALSE(Enabled(*module, CommandId::NewResource)) << "the task level is shown";
    module->Core().Commands().Action(CommandId::ActivateResourceView)->trigger();
    EXPECT_EQ(module->MainWindow()->Grid()->currentWidget(), view);
    EXPECT_TRUE(Enabled(*module, CommandId::ResourceColumns));
    // No resource exists yet, so no row can have the focus, and there is nothing to edit even
    // though the level is shown.
    EXPECT_FALSE(Enabled(*module, CommandId::EditResource));
    ASSERT_TRUE(Enabled(*module, CommandId::NewResource));
    module->Core().Commands().Action(CommandId::NewResource)->trigger();
    // Compared in the kernel and in the table's model, so the resource is both stored and shown.
    // The command also focuses the new row, which enables the two commands checked next.
    ASSERT_EQ(module->Core().Kernel().GetResourceManager()->GetCount(), 1);
    EXPECT_EQ(view->Table()->model()->rowCount(), 1);
    EXPECT_TRUE(Enabled(*module, CommandId::EditResource)) << "the new resource is focused";
    EXPECT_TRUE(Enabled(*module, CommandId::SendToDoList));
    // The resource grid's layouts are view 1 while its level is shown.
    EXPECT_EQ(module->Core().Kernel().ColumnLayouts().LayoutCount(1), 1);
    module->Core().Commands().Action(CommandId::ActivateTaskView)->trigger();
    // The row keeps its resource, but its commands depend on the level shown and go off with it.
    EXPECT_FALSE(Enabled(*module, CommandId::EditResource));
    module->Shutdown();
}

} // namespace
} // namespace listora::test

namespace listora::test {
namespace {

TEST_F(CommandModuleTest, EditUndoAndRedoTakeBackACommandAsOneNamedStep) {
    struct FirstCategory final : CategorySelection {
        ITMCategory* category = nullptr;
        ITMCategory* FocusedCategory() const override { return category; }
    } tree;
    auto module = Make(0);
    // The tip of the day would take the keys.
    module->Core().Settings().SetShowTipsAtStartup(false);
    ASSERT_TRUE(module->Start({}));
    // Setting up the new database is not something to undo: the command starts disabled and its
    // text names no step.
    EXPECT_FALSE(Enabled(*module, CommandId::Undo));
    EXPECT_EQ(module->Core().Commands().Action(CommandId::Undo)->text(), QStringLiteral("&Undo"));

    QGuiApplication::clipboard()->setText(QStringLiteral("Water the plants\n\nFeed the cat"));
    tree.category = module->Core().Kernel().GetCategoryManager()->GetRoot()->GetChild(0);
    module->Filters().FindAndPaste().SetCategorySelection(&tree);
    ASSERT_TRUE(Enabled(*module, CommandId::PasteFromClipboard));
    module->Core().Commands().Action(CommandId::PasteFromClipboard)->trigger();
    ITMTaskManager& tasks = *module->Core().Kernel().GetTaskManager();
    ASSERT_EQ(tasks.GetCount(), 2);

    ASSERT_TRUE(Enabled(*module, CommandId::Undo));
    // The step carries the name of the command that made it, and the same name moves on to Redo
    // once it is undone.
    EXPECT_EQ(module->Core().Commands().Action(CommandId::Undo)->text(), QStringLiteral("&Undo Paste New Task(s)"));
    module->Core().Commands().Action(CommandId::Undo)->trigger();
    EXPECT_EQ(tasks.GetCount(), 0) << "both pasted tasks are one step";
    ASSERT_TRUE(Enabled(*module, CommandId::Redo));
    EXPECT_EQ(module->Core().Commands().Action(CommandId::Redo)->text(), QStringLiteral("&Redo Paste New Task(s)"));
    // Redo answers to two key combinations, so the whole list is asked and not just the first
    // shortcut.
    const QList<QKeySequence> keys = module->Core().Commands().Action(CommandId::Redo)->shortcuts();
    EXPECT_TRUE(keys.contains(QKeySequence(QStringLiteral("Ctrl+Y"))));
    EXPECT_TRUE(keys.contains(QKeySequence(QStringLiteral("Ctrl+Shift+Z"))));
    EXPECT_EQ(module->Core().Commands().Action(CommandId::Undo)->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
    module->Core().Commands().Action(CommandId::Redo)->trigger();
    EXPECT_EQ(tasks.GetCount(), 2);
    // Redoing the only step leaves nothing further to redo, while Undo is available again for the
    // key test below.
    EXPECT_FALSE(Enabled(*module, CommandId::Redo));

    // Ctrl+Z: the window's undo, but a text box that has the focus keeps it for its own text.
    TFrmMain* window = module->MainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // A child added to a window already on screen stays hidden until it is shown, and a hidden
    // widget cannot take the focus.
    auto* box = new QLineEdit(window);
    box->show();
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("abc"));
    // The window's Undo is enabled at this point, so the text box wins although the command could
    // have acted. A disabled command would make the check worthless.
    ASSERT_TRUE(Enabled(*module, CommandId::Undo));
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    // The typed "abc" is gone while both tasks remain, so the key press was spent on the text
    // alone.
    EXPECT_EQ(box->text(), QString());
    EXPECT_EQ(tasks.GetCount(), 2) << "the text box took Ctrl+Z";
    delete box;
    // Deleting the box can leave no widget with the focus, and keyClick needs one to send to; the
    // window itself then takes the keys.
    QWidget* focus = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : window;
    QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(tasks.GetCount(), 0) << "Ctrl+Z outside a text box undoes the step";
    module->Filters().FindAndPaste().SetCategorySelection(nullptr);
}

} // namespace
} // namespace listora::test
