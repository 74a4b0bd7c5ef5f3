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
#include "ui/shell/find_and_paste.h"
#include "ui/shell/reminder_mail_sender.h"
#include "ui/views/assignment_list_view.h"
#include "ui/views/resource_grid_view.h"
#include "ui/views/task_grid/task_grid_view.h"
#include "ui/views/rich_note_edit.h"
#include "ui/views/task_grid/task_grid_painter.h"
#include "ui/views/task_grid/task_grid_view.h"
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
    std::unique_ptr<Tdm> Make(int kind, const std::string& edition = "listora") {
        const fs::path root = m_dir.Path();
        // The desktop files (file type, log-on entry) go to the temporary folder too.
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString((root / "data").string()));
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((root / "config").string()));
        const ProgramFolders folders =
            ProgramFolders::ForEdition(edition, root / "bin" / edition, [root](const char* name) {
                const std::string variable(name);
                if (variable == "XDG_DATA_HOME") {
                    return (root / "data").string();
                }
                return variable == "HOME" ? root.string() : std::string();
            });
        return std::make_unique<Tdm>(kind, folders);
    }

    void TearDown() override {
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("XDG_CONFIG_HOME");
    }

    // A task in the first category whose reminder fell due a minute ago; nobody has checked it yet.
    static ITMTask* AddDueReminder(Tdm& module, const std::string& name) {
        ITMTaskManager& tasks = *module.Kernel().GetTaskManager();
        ITMTask* task = tasks.CreateTask();
        task->SetName(name);
        task->SetCategory(module.Kernel().GetCategoryManager()->GetRoot()->GetChild(0));
        const DateTime moment = SystemClock().Now() - 1.0 / kMinutesPerDay;
        task->SetIsReminder(true);
        task->SetReminderKind(rmAt);
        task->SetReminderDate(DatePart(moment));
        task->SetReminderTime(TimePart(moment));
        task->RecomputeReminder();
        tasks.NotifyTaskAdded(task);
        return task;
    }

    static bool Enabled(Tdm& module, const char* name) {
        module.Commands().UpdateAll();
        return module.Commands().Action(name)->isEnabled();
    }

    TempDir m_dir;
};

TEST_F(CommandModuleTest, FirstStartOpensANewDatabaseAndShutdownSavesEverything) {
    auto module = Make(0);
    ASSERT_TRUE(module->Start("ignored.tqdb"));
    EXPECT_TRUE(module->Kernel().IsOpen());
    EXPECT_EQ(module->Kernel().GetCategoryManager()->GetRoot()->GetChildCount(), 1);
    EXPECT_EQ(module->MainWindow()->windowTitle(), QStringLiteral("Listora"));
    module->Shutdown();
    const ProgramFolders& folders = module->Folders();
    EXPECT_TRUE(fs::exists(m_dir.Path() / "config" / "autostart" / "Listora.desktop")) << "AutoRun is on at first";
    for (const fs::path& file :
         {folders.DatabasePath(), folders.SettingsFilePath(), folders.LayoutVersionPath(), folders.BarLayoutPath(),
          folders.DockLayoutPath(), folders.PlacementPath("TFrmMain")}) {
        EXPECT_TRUE(fs::exists(file)) << file;
    }
}

TEST_F(CommandModuleTest, AfterAStartTheKeysActOnTheFirstTaskWithoutAClick) {
    {
        auto first = Make(0);
        ASSERT_TRUE(first->Start({}));
        ITMTaskManager& tasks = *first->Kernel().GetTaskManager();
        for (const char* name : {"Water the plants", "Call Anna"}) {
            ITMTask* task = tasks.CreateTask();
            task->SetName(name);
            task->SetCategory(first->Kernel().GetCategoryManager()->GetRoot()->GetChild(0));
            tasks.NotifyTaskAdded(task);
        }
        // The tip of the day would take the keys at the next start.
        first->Settings().SetShowTipsAtStartup(false);
        first->Shutdown();
    }
    auto module = Make(0);
    ASSERT_TRUE(module->Start({}));
    ASSERT_TRUE(QTest::qWaitForWindowActive(module->MainWindow()));
    ASSERT_NE(module->TaskGrid().GetFocusedTask(), nullptr) << "a row is focused";
    EXPECT_EQ(module->TaskGrid().GetFocusedTask()->GetName(), "Water the plants");
    QWidget* keys = QApplication::focusWidget();
    EXPECT_EQ(keys, module->MainWindow()->TaskGrid()) << "the grid has the keys";
    ASSERT_NE(keys, nullptr);
    QTest::keyClick(keys, Qt::Key_Space);
    EXPECT_TRUE(module->Kernel().GetTaskManager()->GetTask(0)->GetDone());
    module->Shutdown();
}

TEST_F(CommandModuleTest, CommandsFollowTheirRulesInTheSingleUserEdition) {
    auto module = Make(0);
    ASSERT_TRUE(module->Start({}));
    // New Task opens the task editor over the grid; the grid prints from the start.
    EXPECT_TRUE(Enabled(*module, "ActionNewTask"));
    EXPECT_TRUE(Enabled(*module, "ActionPrint"));
    EXPECT_TRUE(Enabled(*module, "ActionOptions"));
    EXPECT_TRUE(Enabled(*module, "ActionAbout"));
    EXPECT_FALSE(Enabled(*module, "ActionSaveDatabase")) << "Listora saves by itself";
    EXPECT_FALSE(module->Commands().Action("ActionSaveDatabase")->isVisible());
    EXPECT_EQ(module->ToDoLists(), nullptr) << "no resources to send to";

    QAction* minimize = module->Commands().Action("ActionMinimizeToTray");
    module->Settings().SetMinimizeByEsc(false);
    module->Commands().UpdateAll();
    EXPECT_FALSE(minimize->isVisible());
    module->Settings().SetMinimizeByEsc(true);
    module->MainWindow()->show();
    module->Commands().UpdateAll();
    EXPECT_TRUE(minimize->isVisible());
    EXPECT_TRUE(minimize->isEnabled());
}

TEST_F(CommandModuleTest, LookAndFeelCommandsShowAndChangeTheSetting) {
    auto module = Make(0);
    ASSERT_TRUE(module->Start({}));
    module->Commands().Action("ActionLookAndFeel_UltraFlat")->trigger();
    EXPECT_EQ(module->Settings().LookAndFeel(), 2);
    module->Settings().SetLookAndFeel(0);
    module->Commands().UpdateAll();
    EXPECT_TRUE(module->Commands().Action("ActionLookAndFeel_Flat")->isChecked());
    EXPECT_FALSE(module->Commands().Action("ActionLookAndFeel_UltraFlat")->isChecked());
}

TEST_F(CommandModuleTest, TheTeamEditionSwitchesBetweenItsTwoLevels) {
    // An empty file named on the command line becomes a new, empty database.
    const fs::path database = m_dir.Path() / "team.tqdb";
    std::ofstream(database).close();
    auto module = Make(2, "teamora");
    ASSERT_TRUE(module->Start(database.string()));
    EXPECT_TRUE(Enabled(*module, "ActionSaveDatabase"));
    EXPECT_TRUE(Enabled(*module, "ActionActivateResourceView"));
    EXPECT_FALSE(Enabled(*module, "ActionActivateTaskView"));
    EXPECT_NE(module->ToDoLists(), nullptr) << "the resource lists send and publish through it";
    module->Commands().Action("ActionActivateResourceView")->trigger();
    EXPECT_FALSE(module->MainWindow()->IsTaskListShown());
    EXPECT_TRUE(Enabled(*module, "ActionActivateTaskView"));
    EXPECT_EQ(module->MainWindow()->windowTitle(),
              QStringLiteral("Teamora [") + QString::fromStdString(database.string()) + QStringLiteral("] "));
}

TEST_F(CommandModuleTest, TheResourceAssignmentBarFollowsTheGridsFocusedTaskAndLevel) {
    const fs::path database = m_dir.Path() / "team.tqdb";
    std::ofstream(database).close();
    auto module = Make(2, "teamora");
    ASSERT_TRUE(module->Start(database.string()));
    ITMResource* ann = module->Kernel().GetResourceManager()->CreateResource();
    ann->SetName("Ann");
    module->Kernel().GetResourceManager()->NotifyResourceAdded(ann);
    ITMTaskManager& tasks = *module->Kernel().GetTaskManager();
    ITMTask* task = tasks.CreateTask();
    task->SetName("Write report");
    task->SetCategory(module->Kernel().GetCategoryManager()->GetRoot()->GetChild(0));
    tasks.NotifyTaskAdded(task);
    module->Kernel().GetAssignmentManager()->Assign(task, ann);
    module->TaskGrid().SelectTasks({task}, false);

    TTMAssignmentListController* list = module->AssignmentList();
    ASSERT_NE(list, nullptr);
    auto* view = qobject_cast<AssignmentListView*>(module->MainWindow()->Panels().resourceAssignment->widget());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->model()->rowCount(), 1);
    EXPECT_EQ(list->CurrentTask(), task);
    EXPECT_EQ(view->model()->index(0, 0).data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
    EXPECT_TRUE(Enabled(*module, "ActionRANewResource"));
    EXPECT_FALSE(Enabled(*module, "ActionRAEditResource"));
    view->FocusRow(0);
    EXPECT_TRUE(Enabled(*module, "ActionRAEditResource"));
    EXPECT_TRUE(Enabled(*module, "ActionRADeleteResource"));
    EXPECT_TRUE(Enabled(*module, "ActionRASendToDoListByEMail"));

    // The resources level shows no task: nothing is ticked and the list's commands wait.
    module->Commands().Action("ActionActivateResourceView")->trigger();
    EXPECT_EQ(list->CurrentTask(), nullptr);
    EXPECT_EQ(view->model()->index(0, 0).data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Unchecked);
    EXPECT_FALSE(Enabled(*module, "ActionRANewResource"));
    module->Commands().Action("ActionActivateTaskView")->trigger();
    EXPECT_EQ(list->CurrentTask(), task);

    // The other editions have no list.
    module.reset();
    auto single = Make(0);
    ASSERT_TRUE(single->Start({}));
    EXPECT_EQ(single->AssignmentList(), nullptr);
    EXPECT_FALSE(single->Commands().IsOffered("ActionRANewResource"));
}

TEST_F(CommandModuleTest, SendTaskToResourceMailsTheSelectedTasksOfTheTeamEditionBehindAProgressDialog) {
    const fs::path inbox = m_dir.Path() / "inbox";
    fs::create_directories(inbox);
    PythonService server("smtp_server.py", {inbox.string()});
    const fs::path database = m_dir.Path() / "team.tqdb";
    std::ofstream(database).close();
    auto module = Make(2, "teamora");
    module->Settings().SetSmtpHost("127.0.0.1");
    module->Settings().SetSmtpPort(server.Port());
    module->Settings().SetSmtpSenderEMail("office@example.org");
    ASSERT_TRUE(module->Start(database.string()));
    ITMTaskManager& tasks = *module->Kernel().GetTaskManager();
    ITMResource* anna = module->Kernel().GetResourceManager()->CreateResource();
    anna->SetName("Anna");
    anna->SetEMail("anna@example.org");
    std::vector<ITMTask*> chosen;
    for (const char* name : {"Write report", "Call the bank"}) {
        ITMTask* task = tasks.CreateTask();
        task->SetName(name);
        task->SetCategory(module->Kernel().GetCategoryManager()->GetRoot()->GetChild(0));
        tasks.NotifyTaskAdded(task);
        module->Kernel().GetAssignmentManager()->Assign(task, anna);
        chosen.push_back(task);
    }
    QAction* send = module->Commands().Action("ActionSendTaskToResource");
    module->TaskGrid().SelectTasks({}, false);
    EXPECT_FALSE(Enabled(*module, "ActionSendTaskToResource"));
    EXPECT_TRUE(send->isVisible());
    module->TaskGrid().SelectTasks(chosen, false);
    ASSERT_TRUE(Enabled(*module, "ActionSendTaskToResource"));

    // The session runs on a worker while the modal progress dialog keeps the window going; the command
    // returns once it has ended.
    const ProgressDialogWatch dialogs;
    send->trigger();
    EXPECT_EQ(dialogs.shown, std::vector<std::string>{"SMTP: Sending message..."});
    EXPECT_FALSE(module->ReminderMail().IsSending()) << "the reminder mail's worker is not the task mail's";
    const std::vector<ReceivedMail> received = ReadInbox(inbox);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].All("rcpt"), std::vector<std::string>{"anna@example.org"});
    EXPECT_EQ(received[0].Subject(), "Tasks info(2)");
    ASSERT_FALSE(received[0].Parts().empty());
    const std::string body = received[0].Parts()[0].payload;
    EXPECT_NE(body.find("Write report"), std::string::npos);
    EXPECT_NE(body.find("Call the bank"), std::string::npos);

    // On the resources level the command is not the grid's to offer.
    module->Commands().Action("ActionActivateResourceView")->trigger();
    EXPECT_FALSE(Enabled(*module, "ActionSendTaskToResource"));
}

TEST_F(CommandModuleTest, ADueReminderListsItsTaskInTheReminderWindow) {
    auto module = Make(0);
    ASSERT_TRUE(module->Start({}));
    const ITMTask* task = AddDueReminder(*module, "Water the plants");
    TFrmReminder& reminders = module->ReminderForm();
    EXPECT_FALSE(reminders.IsVisible());

    module->Kernel().GetTaskManager()->CheckReminders();
    EXPECT_TRUE(reminders.IsVisible());
    ASSERT_EQ(reminders.RowCount(), 1);
    EXPECT_EQ(reminders.FocusedId(), task->GetId());
    EXPECT_EQ(module->Reminders().GetTask(0), task);

    // Closing the window drops the reminder: the next check does not bring it back.
    reminders.close();
    module->Kernel().GetTaskManager()->CheckReminders();
    EXPECT_FALSE(reminders.IsVisible());
    EXPECT_EQ(module->Reminders().Count(), 0);
    EXPECT_EQ(reminders.RowCount(), 0);
}

TEST_F(CommandModuleTest, TheGridTheReminderWindowAndTheRecurrenceSummaryShowADateTimeAlike) {
    const ScopedLocale german(QLocale(QLocale::German, QLocale::Germany));
    auto module = Make(0);
    ASSERT_TRUE(module->Start({}));
    ITMTask* task = AddDueReminder(*module, "Water the plants");
    const DateTime due = EncodeDate(2026, 12, 21) + EncodeTime(17, 0);
    task->SetIsDueDate(true);
    task->SetDueDate(due);
    ITMRecurrenceRule* daily = task->GetRecurrenceRules()->FindByKind(rkDaily);
    daily->SetStart(due);
    module->Kernel().GetTaskManager()->NotifyTaskChanged(task);
    module->Kernel().GetTaskManager()->CheckReminders();
    ASSERT_EQ(module->ReminderForm().RowCount(), 1);

    const QString expected = QStringLiteral("21.12.2026 17:00");
    const QLineEdit* reminderDue = module->ReminderForm().findChild<QLineEdit*>(QStringLiteral("eDueDateTime"));
    ASSERT_NE(reminderDue, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return !reminderDue->text().isEmpty(); })) << "the window describes its row when idle";
    const int record = module->Kernel().GetTaskManager()->IndexOfId(task->GetId());
    EXPECT_EQ(module->TaskGrid().ViewModel().DisplayText(record, ColumnId::DueDateTime), expected);
    EXPECT_EQ(reminderDue->text(), expected);
    EXPECT_EQ(DateTimeDisplayText(due), expected) << "the task editor's recurrence field";
    const std::string summary = daily->Describe();
    EXPECT_NE(summary.find("Start at 21.12.2026 17:00 and"), std::string::npos) << summary;
    // Exported texts keep their own form.
    EXPECT_EQ(task->GetDueDateText(), "12/21/2026 5:00:00 PM");
}

TEST_F(CommandModuleTest, ADueReminderPlaysItsSoundAndMailsItsAddressesWithoutWaitingForEither) {
    const fs::path inbox = m_dir.Path() / "inbox";
    fs::create_directories(inbox);
    PythonService server("smtp_server.py", {inbox.string()});
    auto module = Make(0);
    module->Settings().SetSmtpHost("127.0.0.1");
    module->Settings().SetSmtpPort(server.Port());
    module->Settings().SetSmtpSenderEMail("listora@example.org");
    ASSERT_TRUE(module->Start({}));
    ITMTask* task = AddDueReminder(*module, "Water the plants");
    // A sound file that is not there costs the reminder nothing but its sound.
    task->SetReminderFile(m_dir.File("missing.wav"));
    task->SetReminderEMail("anna@example.org");
    task->SetNote({"Not the cactus"});
    std::vector<QString> sounds;
    QObject::connect(&module->Sounds(), &QtSoundPlayer::soundEnded, &module->Sounds(),
                     [&sounds](const QString& path) { sounds.push_back(path); });

    module->Kernel().GetTaskManager()->CheckReminders();
    EXPECT_TRUE(module->ReminderForm().IsVisible());
    EXPECT_EQ(module->ReminderForm().RowCount(), 1);
    ASSERT_TRUE(WaitUntil([&] { return sounds.size() == 1 && !module->ReminderMail().IsSending(); }, 30000));

    EXPECT_EQ(sounds[0].toStdString(), m_dir.File("missing.wav"));
    const std::vector<ReceivedMail> received = ReadInbox(inbox);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].Subject(), "Task 'Water the plants' coming soon");
    EXPECT_EQ(received[0].All("rcpt"), std::vector<std::string>{"anna@example.org"});
    ASSERT_EQ(received[0].Parts().size(), 1u);
    EXPECT_EQ(received[0].Parts()[0].payload, "Not the cactus\r\n");
}

TEST_F(CommandModuleTest, SnoozingInTheReminderWindowArmsTheTaskAgainAndClosesIt) {
    auto module = Make(0);
    ASSERT_TRUE(module->Start({}));
    ITMTask* task = AddDueReminder(*module, "Stretch");
    module->Kernel().GetTaskManager()->CheckReminders();
    TFrmReminder& reminders = module->ReminderForm();
    ASSERT_TRUE(reminders.IsVisible());
    ASSERT_FALSE(task->GetIsReminder()) << "firing used the alert up";

    Control<QRadioButton>(reminders, QStringLiteral("In"))->click();
    Control<QSpinBox>(reminders, QStringLiteral("Remind in"))->setValue(2);
    Control<QComboBox>(reminders, QStringLiteral("Remind in units"))->setCurrentIndex(1);
    const DateTime before = SystemClock().Now();
    Control<QPushButton>(reminders, QStringLiteral("Snooze"))->click();
    const DateTime after = SystemClock().Now();

    EXPECT_TRUE(task->GetIsReminder());
    EXPECT_GE(task->GetNextReminder(), before + 2.0 / 24.0);
    EXPECT_LE(task->GetNextReminder(), after + 2.0 / 24.0);
    EXPECT_FALSE(reminders.IsVisible());
    EXPECT_EQ(module->Reminders().Count(), 0);
    EXPECT_EQ(Control<QSpinBox>(reminders, QStringLiteral("Remind in"))->value(), 1) << "the window was reset";
}

TEST_F(CommandModuleTest, AReminderDueAtStartUpShowsOnceTheDatabaseIsRead) {
    std::string id;
    {
        auto first = Make(0);
        ASSERT_TRUE(first->Start({}));
        id = AddDueReminder(*first, "Pay the rent")->GetId();
        first->Shutdown();
    }
    auto module = Make(0);
    ASSERT_TRUE(module->Start({}));
    TFrmReminder& reminders = module->ReminderForm();
    EXPECT_TRUE(reminders.IsVisible());
    ASSERT_EQ(reminders.RowCount(), 1);
    EXPECT_EQ(reminders.RowId(0), id);
    ASSERT_EQ(module->Reminders().Count(), 1);
    EXPECT_EQ(module->Reminders().GetTask(0)->GetName(), "Pay the rent");
}

TEST_F(CommandModuleTest, AColumnLayoutChangedInTheGridIsKeptByTheDatabaseAcrossRuns) {
    const std::vector<std::string> columns = {"colName", "colPriority", "colStatus", "colDueDate", "colDone"};
    FakeColumnLayoutTarget grid(columns);
    std::string arranged;
    {
        auto first = Make(0);
        ASSERT_TRUE(first->Start({}));
        first->SetLayoutView(&grid, 0);
        EXPECT_TRUE(Enabled(*first, "ActionSaveColumnLayoutAs"));
        EXPECT_FALSE(Enabled(*first, "ActionDeleteCurrentLayout"));
        QComboBox* chooser = Control<QComboBox>(*first->MainWindow(), QStringLiteral("Column layout"));
        ASSERT_NE(chooser, nullptr);
        EXPECT_TRUE(chooser->isEnabled());
        EXPECT_EQ(chooser->currentText(), QStringLiteral("Default Task View Layout"));
        grid.MoveColumn(4, 0);
        grid.SetColumnWidth(2, 250);
        first->ColumnLayouts().MarkChanged();
        arranged = grid.Arrangement();
        first->Shutdown();
    }
    FakeColumnLayoutTarget fresh(columns);
    auto module = Make(0);
    ASSERT_TRUE(module->Start({}));
    module->SetLayoutView(&fresh, 0);
    EXPECT_EQ(fresh.Arrangement(), arranged);
}

TEST_F(CommandModuleTest, TheNotePanelEditsTheFocusedTasksNoteAndAnEditLeftUnappliedIsKeptAtShutdown) {
    {
        auto first = Make(0);
        ASSERT_TRUE(first->Start({}));
        ITMTaskManager& tasks = *first->Kernel().GetTaskManager();
        ITMTask* task = tasks.CreateTask();
        task->SetName("Call Anna");
        task->SetCategory(first->Kernel().GetCategoryManager()->GetRoot()->GetChild(0));
        tasks.NotifyTaskAdded(task);
        first->TaskGrid().SetFocusedTask(task);
        TRichNoteEdit* editor = first->Notes().GetEditor();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(first->MainWindow()->Panels().note->widget(), editor);
        ASSERT_TRUE(editor->TextEdit()->isEnabled());
        EXPECT_TRUE(Enabled(*first, "ActionPrintNote"));
        editor->TextEdit()->insertPlainText(QStringLiteral("Bring the invoice"));
        EXPECT_TRUE(Enabled(*first, "ActionPostDataToTask"));
        first->Shutdown();
    }
    auto module = Make(0);
    ASSERT_TRUE(module->Start({}));
    ASSERT_EQ(module->Kernel().GetTaskManager()->GetCount(), 1);
    EXPECT_EQ(module->Kernel().GetTaskManager()->GetTask(0)->GetNote(), TextLines{"Bring the invoice"});
    EXPECT_TRUE(Enabled(*module, "ActionPrintNote")); // its task is focused from the start
}

// Counts the database writes the kernel begins (a background save builds its bytes first).
struct SaveCounter final : ITMKernelListener {
    int saves = 0;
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
        ITMTaskManager& tasks = *first->Kernel().GetTaskManager();
        ITMTask* task = tasks.CreateTask();
        task->SetName("Water the plants");
        task->SetCategory(first->Kernel().GetCategoryManager()->GetRoot()->GetChild(0));
        tasks.NotifyTaskAdded(task);
        first->Shutdown();
    }
    {
        auto module = Make(0);
        ASSERT_TRUE(module->Start({}));
        SaveCounter counter;
        module->Kernel().AddListener(&counter);
        module->MainWindow()->show();
        auto* grid = module->MainWindow()->findChild<TaskGridView*>();
        ASSERT_NE(grid, nullptr);
        module->TaskGrid().FocusRowByUser(0, false, false);
        const QPoint box = TaskGridPainter::CheckBoxRect(grid->CellRect(0, ColumnId::Done)).center();
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
            QMouseEvent event(type, QPointF(box), grid->viewport()->mapToGlobal(QPointF(box)), Qt::LeftButton, held,
                              Qt::NoModifier);
            QApplication::sendEvent(grid->viewport(), &event);
        }
        QApplication::processEvents();
        ASSERT_TRUE(module->Kernel().GetTaskManager()->GetTask(0)->GetDone());
        EXPECT_EQ(counter.saves, 0) << "the click leaves the writing to auto-save and shutdown";
        module->Shutdown();
        EXPECT_EQ(counter.saves, 1);
        module->Kernel().RemoveListener(&counter);
    }
    auto again = Make(0);
    ASSERT_TRUE(again->Start({}));
    ASSERT_EQ(again->Kernel().GetTaskManager()->GetCount(), 1);
    EXPECT_TRUE(again->Kernel().GetTaskManager()->GetTask(0)->GetDone());
}

TEST_F(CommandModuleTest, FindAndPasteNewTasksWorkOnTheSearchPanelAndTheSystemClipboard) {
    struct FirstCategory final : CategorySelection {
        ITMCategory* category = nullptr;
        ITMCategory* FocusedCategory() const override { return category; }
    } tree;
    auto module = Make(0);
    ASSERT_TRUE(module->Start({}));
    const QDockWidget* panel = module->MainWindow()->Panels().search;
    ASSERT_NE(qobject_cast<QListView*>(panel->widget()), nullptr);
    EXPECT_EQ(panel->widget()->accessibleName(), QStringLiteral("Found tasks"));
    EXPECT_TRUE(Enabled(*module, "ActionFindTasks")) << "the grid is there to search";

    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(Enabled(*module, "ActionPasteFromClipboard"));
    QGuiApplication::clipboard()->setText(QStringLiteral("Water the plants\n\nFeed the cat"));
    EXPECT_TRUE(Enabled(*module, "ActionPasteFromClipboard"));
    tree.category = module->Kernel().GetCategoryManager()->GetRoot()->GetChild(0);
    module->FindAndPaste().SetCategorySelection(&tree);
    module->Commands().Action("ActionPasteFromClipboard")->trigger();
    ITMTaskManager& tasks = *module->Kernel().GetTaskManager();
    ASSERT_EQ(tasks.GetCount(), 2);
    EXPECT_EQ(tasks.GetTask(1)->GetName(), "Feed the cat");
    EXPECT_EQ(tasks.GetTask(1)->GetCategory(), tree.category);

    // Whole tasks go onto the system clipboard under the program's own type.
    module->Kernel().CopyTasksToClipboard({tasks.GetTask(0)});
    EXPECT_TRUE(
        QGuiApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("application/x-orvane-to-do-line-data")));
    EXPECT_TRUE(module->Kernel().CanPasteTasks());
    EXPECT_FALSE(Enabled(*module, "ActionPasteFromClipboard")) << "no text";
    module->FindAndPaste().SetCategorySelection(nullptr);
}

TEST_F(CommandModuleTest, TheCategoriesBarShowsTheCategoryTreeWithItsCommandsInEachEdition) {
    for (const int kind : {0, 1}) {
        auto module = Make(kind, kind == 0 ? "listora" : "planora");
        // An empty file named on the command line becomes a new, empty database.
        const fs::path database = m_dir.Path() / "kind.tqdb";
        std::ofstream(database).close();
        ASSERT_TRUE(module->Start(kind == 0 ? std::string() : database.string()));
        auto* tree = module->MainWindow()->Panels().categories->findChild<QTreeView*>(QStringLiteral("CategoryTree"));
        ASSERT_NE(tree, nullptr);
        EXPECT_EQ(tree->accessibleName(), QStringLiteral("Categories"));
        ASSERT_EQ(tree->model()->rowCount(), 1);
        EXPECT_EQ(tree->model()->index(0, 0).data().toString(), QStringLiteral("My Tasks"));
        ASSERT_NE(module->CategoryTreeSelection().FocusedCategory(), nullptr);
        EXPECT_EQ(module->CategoryTreeSelection().FocusedCategory()->GetName(), "My Tasks");
        EXPECT_TRUE(Enabled(*module, "ActionAddCategory"));
        EXPECT_TRUE(Enabled(*module, "ActionEditCategory"));
        EXPECT_TRUE(Enabled(*module, "ActionSetFilterByCategory"));
        EXPECT_EQ(module->Commands().Action("ActionSetFilterByCategory")->text(),
                  QStringLiteral("Set Filter by 'My Tasks'"));
        EXPECT_EQ(module->Commands().Action("ActionAddSubCategory")->isVisible(), kind != 0);
        module->Shutdown();
    }
}

TEST_F(CommandModuleTest, OnlyTheTeamEditionHasTheResourcesLevelAndItsCommandsFollowTheFocusedRow) {
    const char* const commands[] = {"ActionNewResource",  "ActionEditResource",     "ActionDeleteResource",
                                    "ActionSendToDoList", "ActionPutToDoListToFTP", "ActionResourceColumns"};
    for (const int kind : {0, 1}) {
        auto module = Make(kind, kind == 0 ? "listora" : "planora");
        const fs::path database = m_dir.Path() / "kind.tqdb";
        std::ofstream(database).close();
        ASSERT_TRUE(module->Start(kind == 0 ? std::string() : database.string()));
        EXPECT_EQ(module->ResourceView(), nullptr);
        EXPECT_EQ(module->ResourceEditor(), nullptr);
        EXPECT_EQ(module->MainWindow()->Grid()->count(), 1) << "no Resources level in edition " << kind;
        module->Commands().UpdateAll();
        for (const char* name : commands) {
            EXPECT_FALSE(module->Commands().Action(name)->isVisible()) << name << " in edition " << kind;
        }
        module->Shutdown();
    }

    const fs::path database = m_dir.Path() / "team.tqdb";
    std::ofstream(database).close();
    auto module = Make(2, "teamora");
    ASSERT_TRUE(module->Start(database.string()));
    ASSERT_NE(module->ResourceView(), nullptr);
    ResourceGridView* view = module->MainWindow()->ResourceGrid();
    ASSERT_NE(view, nullptr);
    module->ResourceEditor()->SetEditor([](TFrmBaseEdit::EditMode, TResourceDataObject& data) {
        data.Name = "Ann";
        data.EMail = "ann@example.org";
        return true;
    });
    EXPECT_FALSE(Enabled(*module, "ActionNewResource")) << "the task level is shown";
    module->Commands().Action("ActionActivateResourceView")->trigger();
    EXPECT_EQ(module->MainWindow()->Grid()->currentWidget(), view);
    EXPECT_TRUE(Enabled(*module, "ActionResourceColumns"));
    EXPECT_FALSE(Enabled(*module, "ActionEditResource"));
    ASSERT_TRUE(Enabled(*module, "ActionNewResource"));
    module->Commands().Action("ActionNewResource")->trigger();
    ASSERT_EQ(module->Kernel().GetResourceManager()->GetCount(), 1);
    EXPECT_EQ(view->Table()->model()->rowCount(), 1);
    EXPECT_TRUE(Enabled(*module, "ActionEditResource")) << "the new resource is focused";
    EXPECT_TRUE(Enabled(*module, "ActionSendToDoList"));
    // The resource grid's layouts are view 1 while its level is shown.
    EXPECT_EQ(module->Kernel().ColumnLayouts().LayoutCount(1), 1);
    module->Commands().Action("ActionActivateTaskView")->trigger();
    EXPECT_FALSE(Enabled(*module, "ActionEditResource"));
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
    ASSERT_TRUE(module->Start({}));
    EXPECT_FALSE(Enabled(*module, "ActionUndo"));
    EXPECT_EQ(module->Commands().Action("ActionUndo")->text(), QStringLiteral("&Undo"));

    QGuiApplication::clipboard()->setText(QStringLiteral("Water the plants\n\nFeed the cat"));
    tree.category = module->Kernel().GetCategoryManager()->GetRoot()->GetChild(0);
    module->FindAndPaste().SetCategorySelection(&tree);
    ASSERT_TRUE(Enabled(*module, "ActionPasteFromClipboard"));
    module->Commands().Action("ActionPasteFromClipboard")->trigger();
    ITMTaskManager& tasks = *module->Kernel().GetTaskManager();
    ASSERT_EQ(tasks.GetCount(), 2);

    ASSERT_TRUE(Enabled(*module, "ActionUndo"));
    EXPECT_EQ(module->Commands().Action("ActionUndo")->text(), QStringLiteral("&Undo Paste New Task(s)"));
    module->Commands().Action("ActionUndo")->trigger();
    EXPECT_EQ(tasks.GetCount(), 0) << "both pasted tasks are one step";
    ASSERT_TRUE(Enabled(*module, "ActionRedo"));
    EXPECT_EQ(module->Commands().Action("ActionRedo")->text(), QStringLiteral("&Redo Paste New Task(s)"));
    const QList<QKeySequence> keys = module->Commands().Action("ActionRedo")->shortcuts();
    EXPECT_TRUE(keys.contains(QKeySequence(QStringLiteral("Ctrl+Y"))));
    EXPECT_TRUE(keys.contains(QKeySequence(QStringLiteral("Ctrl+Shift+Z"))));
    EXPECT_EQ(module->Commands().Action("ActionUndo")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
    module->Commands().Action("ActionRedo")->trigger();
    EXPECT_EQ(tasks.GetCount(), 2);
    EXPECT_FALSE(Enabled(*module, "ActionRedo"));
    module->FindAndPaste().SetCategorySelection(nullptr);
}

} // namespace
} // namespace listora::test
