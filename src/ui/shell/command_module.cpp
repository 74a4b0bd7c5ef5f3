#include "ui/shell/command_module.h"

#include "app/application_prop_manager.h"
#include "app/autostart.h"
#include "core/clock.h"
#include "core/itm_task_manager.h"
#include "kernel/facade.h"
#include "scheduling/reminder_controller.h"
#include "scheduling/reminder_dispatcher.h"
#include "storage/database_backups.h"
#include "ui/actions/command_set.h"
#include "ui/control/assignment_list_controller.h"
#include "ui/models/date_time_text.h"
#include "ui/control/category_edit_controller.h"
#include "ui/control/category_tree_controller.h"
#include "ui/control/column_layout_controller.h"
#include "ui/control/data_exchange_commands.h"
#include "ui/control/database_file_commands.h"
#include "ui/control/filter_ctrl.h"
#include "ui/control/grid_output_bindings.h"
#include "ui/control/grid_output_commands.h"
#include "ui/control/resource_edit_controller.h"
#include "ui/control/resource_view_controller.h"
#include "ui/control/task_edit_controller.h"
#include "ui/control/task_note_controller.h"
#include "ui/control/task_view_controller.h"
#include "ui/dialogs/about_dialog.h"
#include "ui/dialogs/layout_name_dialog.h"
#include "ui/dialogs/options_dialog.h"
#include "ui/dialogs/qt_database_dialogs.h"
#include "ui/dialogs/recurrence_wizard.h"
#include "ui/dialogs/reminder_dialog.h"
#include "ui/dialogs/tip_dialog.h"
#include "ui/platform/display_text.h"
#include "ui/shell/main_window.h"
#include "ui/platform/message_box_prompter.h"
#include "ui/models/category_tree_snapshot.h"
#include "ui/platform/file_association.h"
#include "ui/platform/file_dialogs.h"
#include "ui/platform/global_hot_keys.h"
#include "ui/platform/look_and_feel.h"
#include "ui/platform/qt_clipboard_port.h"
#include "ui/platform/qt_sound_player.h"
#include "ui/shell/assignment_list_bindings.h"
#include "ui/shell/category_command_bindings.h"
#include "ui/shell/column_layout_bindings.h"
#include "ui/shell/command_bindings.h"
#include "ui/control/database_saver.h"
#include "ui/shell/filter_bindings.h"
#include "ui/shell/find_and_paste.h"
#include "ui/shell/note_bindings.h"
#include "ui/shell/reminder_mail_sender.h"
#include "ui/shell/smtp_client_settings.h"
#include "ui/shell/to_do_list_transfers.h"
#include "ui/shell/undo_bindings.h"
#include "ui/views/category_tree_panel.h"

#include <QApplication>
#include <QDockWidget>
#include <QWidget>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <vector>

namespace listora {

namespace {

constexpr int kMinuteMs = 60000;
constexpr int kMsPerMinute = 60000;

enum HotKey { kHotKeyNewTask = 1, kHotKeyHide, kHotKeyRestore };

} // namespace

Tdm::Tdm(int applicationKind, ProgramFolders folders, QObject* parent)
    : QObject(parent), m_kind(applicationKind), m_folders(std::move(folders)) {
    const auto kind = static_cast<TApplicationKind>(applicationKind);
    // The folders first: the settings, the logs and the database live in them.
    m_folders.CreateFolders();
    m_settings = std::make_unique<TTMApplicationPropManager>(kind, m_folders.SettingsFilePath().string(),
                                                             m_folders.DataFolder().string());
    m_settings->LoadSettings();
    m_settings->SetOnGeneralChanged([this](TTMApplicationPropManager&) { ApplyGeneralOptions(); });
    m_settings->SetOnDatabaseFileChanged([this](TTMApplicationPropManager&) {
        if (m_window) {
            m_window->UpdateCaption();
        }
    });

    WriteFileAssociation(m_folders, m_settings->ProductName(), UserDataHome());

    m_prompter = std::make_unique<MessageBoxPrompter>();
    m_clock = std::make_unique<SystemClock>();
    m_kernel = std::make_unique<TTMFacade>(*m_clock, *m_prompter, LocaleFormats{}, kind);
    m_kernel->Context().display = DisplayLocaleFormats();
    m_clipboard = std::make_unique<QtClipboardPort>();
    m_kernel->SetClipboard(m_clipboard.get());
    m_findAndPaste = std::make_unique<FindAndPasteCommands>(*m_kernel, *m_clipboard, *m_prompter,
                                                            m_folders.PlacementPath("TFrmFind"));
    m_taskGrid = std::make_unique<TTMTaskViewController>(*m_kernel, *m_clock, *m_prompter, kind == akTeam);
    // The reminder window waits hidden for the whole run; it has no parent so that it shows while the
    // main window is away in the notification area.
    m_reminderForm = std::make_unique<TFrmReminder>(*m_clock, *m_prompter, m_folders.PlacementPath("TFrmReminder"));
    m_reminders = std::make_unique<TTMReminderController>(*m_reminderForm, m_kernel->Context());
    m_reminders->SetTaskManager(m_kernel->GetTaskManager());
    m_sounds = std::make_unique<QtSoundPlayer>();
    m_reminderMail = std::make_unique<ReminderMailSender>(*m_prompter, nullptr);
    m_reminderMail->Configure(SmtpClientSettings(*m_settings, m_folders.SmtpLogPath()));
    m_settings->SetOnSmtpChanged([this](TTMApplicationPropManager& options) {
        m_reminderMail->Configure(SmtpClientSettings(options, m_folders.SmtpLogPath()));
    });
    if (kind == akTeam) {
        TransferPlaces places;
        places.smtpLog = m_folders.SmtpLogPath();
        places.ftpLog = m_folders.FtpLogPath();
        places.tempFolder = std::filesystem::temp_directory_path();
        m_toDoLists = std::make_unique<ToDoListTransferCommands>(*m_kernel, m_kernel->Context(), *m_prompter,
                                                                 *m_settings, places);
        m_taskGrid->SetSendToResources(
            [this](const std::vector<ITMTask*>& selected) { m_toDoLists->SendTasksToAssignedResources(selected); });
    }
    if (kind == akTeam) {
        // The assignment list follows the grid's focused task from the start.
        m_assignmentList = std::make_unique<TTMAssignmentListController>(
            *m_kernel->GetResourceManager(), *m_kernel->GetAssignmentManager(), *m_prompter, true);
        m_assignmentList->SetTaskGrid(m_taskGrid.get(), nullptr);
        m_taskGrid->AddFocusListener(m_assignmentList.get());
    }
    m_commands = std::make_unique<CommandSet>(applicationKind);
    m_filterCtrl = std::make_unique<TTMFilterCtrl>(*m_prompter, *m_clock, m_kernel->Context().display);
    m_filterCtrl->SetKernel(m_kernel.get());
    m_saver = std::make_unique<DatabaseSaver>(*m_kernel, *m_prompter, nullptr);
    // Yesterday's database, and the days before, to go back to.
    ApplyBackupOptions();
    // A kernel listener: every save (auto-save, background, shutdown) stores a changed column layout first.
    m_columnLayouts = std::make_unique<TTMColumnLayoutController>(*m_prompter);
    m_columnLayouts->SetKernel(m_kernel.get());
    m_columnLayouts->Attach(&m_kernel->ColumnLayouts());
    m_fileDialogs = std::make_unique<QtFileDialogs>();
    m_databaseDialogs = std::make_unique<QtDatabaseDialogs>(*m_prompter);
    m_databaseCommands = std::make_unique<DatabaseFileCommands>(*m_kernel, *m_settings, m_folders, *m_prompter,
                                                                *m_fileDialogs, *m_databaseDialogs, *m_saver);
    m_kernel->SetPasswordCheck(m_databaseCommands->PasswordPromptCallback());
    m_gridOutput = std::make_unique<GridOutputCommands>(*m_fileDialogs, *m_prompter,
                                                        [this] { return m_kernel && m_kernel->IsOpen(); });
    CreateCategoryControllers();
    m_notes = std::make_unique<TTMTaskNoteController>(*m_kernel, *m_prompter);
    m_notes->SetTaskManager(m_kernel->GetTaskManager());
    m_reminders->SetNoteSaveOffer([this] { m_notes->OfferSave(); });
    m_databaseCommands->SetOnLeavingDatabase([this] { m_notes->FocusedTaskChanged(nullptr); });
    m_databaseCommands->SetOnApplyNote([this] {
        if (m_notes->CanApply()) {
            m_notes->ApplyNote();
        }
    });
    m_categoryOutput = std::make_unique<GridOutputCommands>(*m_fileDialogs, *m_prompter,
                                                            [this] { return m_kernel && m_kernel->IsOpen(); });
    const std::filesystem::path printStyles = m_folders.DskFolder() / "print_style.dsk";
    m_gridOutput->SetPageSetupFile(printStyles, "TaskGrid");
    m_categoryOutput->SetPageSetupFile(printStyles, "CategoryTree");
    m_categoryOutput->SetExportName("categories");
    m_categoryOutput->SetSnapshotProvider(
        [this] { return CategoryTreeSnapshot(m_categoryTree->Model(), m_settings->ProductName()); });
    CreateTaskEditController();
    CreateResourceControllers();
    m_dataExchange = std::make_unique<DataExchangeCommands>(*m_kernel, *m_fileDialogs, *m_prompter);
    m_dataExchange->SetSave([this] { m_saver->SaveInBackground(); });
    m_dataExchange->SetBeforeImport([this] { m_saver->BackUpNow(); });
    m_reminders->SetSaveNow([this] { m_saver->SaveInBackground(); });
    m_settings->SetOnViewChanged([this](TTMApplicationPropManager&) {
        if (m_window) {
            m_window->ApplyViewOptions();
        }
    });
    m_databaseCommands->SetOnCaptionChanged([this] {
        if (m_window) {
            m_window->UpdateCaption();
        }
    });

    m_minuteTimer.setInterval(kMinuteMs);
    connect(&m_minuteTimer, &QTimer::timeout, this, &Tdm::MinuteTick);
    m_minuteTimer.start();
    connect(&m_autoSaveTimer, &QTimer::timeout, this, &Tdm::AutoSaveTick);
}

Tdm::~Tdm() {
    Shutdown();
    m_autoSaveTimer.stop();
    m_minuteTimer.stop();
    // The kernel goes last; the window and everything that listens to it first.
    ReleaseMainWindow();
    m_reminders->SetNoteSaveOffer({});
    m_databaseCommands->SetOnLeavingDatabase({});
    m_databaseCommands->SetOnApplyNote({});
    m_notes.reset();
    if (m_assignmentList) {
        m_taskGrid->RemoveFocusListener(m_assignmentList.get());
        m_assignmentList.reset();
    }
    m_resourceView.reset();
    m_resourceEdit.reset();
    m_columnLayouts.reset();
    m_categoryTree.reset();
    m_categoryEdit.reset();
    m_findAndPaste->SetTaskEditOpener(nullptr);
    m_taskGrid->SetEditController(nullptr);
    m_taskEdit.reset();
    m_databaseCommands.reset();
    m_saver.reset();
    if (m_kernel) {
        m_kernel->CloseFile();
    }
    m_filterCtrl->SetKernel(nullptr);
    m_filterCtrl.reset();
    m_commands.reset();
    m_findAndPaste.reset();
    m_reminders.reset();
    m_reminderForm.reset();
    // Controllers go before the kernel they listen to.
    m_taskGrid.reset();
    m_toDoLists.reset();
    m_kernel->SetClipboard(nullptr);
    m_kernel.reset();
}

bool Tdm::Start(const std::string& commandLinePath) {
    // Style, auto-save interval and log-on entry before any window, the new-database one included.
    ApplyGeneralOptions();
    if (!m_databaseCommands->OpenAtStartUp(commandLinePath)) {
        return false;
    }
    CreateMainWindow();
    // Reading the database runs the password check; a rejected password ends the program unseen.
    if (!m_databaseCommands->LoadAtStartUp()) {
        ReleaseMainWindow();
        return false;
    }
    m_window->UpdateCaption();
    m_window->RestoreLayout();
    m_commands->UpdateAll();
    RegisterHotKeys();
    if (m_settings->MinimizeOnStartUp()) {
        m_window->MinimizeToTray();
    } else {
        m_window->show();
    }
    return true;
}

void Tdm::CreateMainWindow() {
    TFrmMain::Services services;
    services.commands = m_commands.get();
    services.kernel = m_kernel.get();
    services.settings = m_settings.get();
    services.folders = &m_folders;
    services.productName = ToDisplayText(m_settings->ProductName());
    services.caption = [this] { return Caption(); };
    services.openRecentFile = [this](const std::string& path) { m_databaseCommands->OpenDatabaseFile(path); };
    services.taskGrid = m_taskGrid.get();
    services.resourceView = m_resourceView.get();
    services.clock = m_clock.get();
    m_window = std::make_unique<TFrmMain>(services);
    m_prompter->SetParent(m_window.get());
    m_fileDialogs->SetParent(m_window.get());
    m_gridOutput->SetParent(m_window.get());
    m_categoryOutput->SetParent(m_window.get());
    m_dataExchange->SetParent(m_window.get());
    m_databaseDialogs->SetParent(m_window.get());
    m_saver->SetStatusSink(m_window.get());
    m_reminderMail->SetStatusSink(m_window.get());
    if (m_toDoLists) {
        m_toDoLists->SetParent(m_window.get());
        m_toDoLists->SetStatusSink(m_window.get());
    }
    connect(m_window.get(), &TFrmMain::closing, this, &Tdm::quitRequested);
    connect(m_window.get(), &TFrmMain::firstActivation, this, [this] {
        if (m_settings->ShowTipsAtStartup()) {
            ShowTipOfTheDay();
        }
    });
    // Waiting reminders stay in front of the main window whenever it comes up.
    connect(m_window.get(), &TFrmMain::shown, this, [this] { m_reminders->BringToFront(); });
    connect(m_window.get(), &TFrmMain::taskListShownChanged, m_commands.get(), &CommandSet::RequestUpdate);

    // Due reminders reach the user from the first reading of the database on.
    ReminderDispatcher::Parts reminderParts;
    reminderParts.controller = m_reminders.get();
    reminderParts.sound = m_sounds.get();
    reminderParts.mailer = m_reminderMail.get();
    reminderParts.presence = m_window.get();
    reminderParts.startedHidden = m_settings->MinimizeOnStartUp();
    m_reminderDispatcher = std::make_unique<ReminderDispatcher>(reminderParts);
    m_kernel->GetTaskManager()->SetReminderListener(m_reminderDispatcher.get());
    connect(m_window.get(), &TFrmMain::databaseLoaded, this,
            [this] { m_reminders->SetTaskManager(m_kernel->GetTaskManager()); });
    BindCommands(CommandContext{*m_commands, *m_kernel, *m_settings, m_folders, *m_window, *m_databaseCommands,
                                m_taskGrid.get(),
                                [this] {
                                    TFrmOptions options(
                                        *m_settings, *m_kernel, [this] { m_saver->SaveAndWait(); }, m_window.get());
                                    options.SetBeforePasswordChange([this] { m_saver->BackUpNow(); });
                                    options.exec();
                                    ApplyBackupOptions();
                                },
                                [this] { ShowTipOfTheDay(); },
                                [this] {
                                    TFrmAbout about(*m_settings, m_folders.UserGuidePath(), m_window.get());
                                    about.exec();
                                }});
    m_columnLayouts->SetChooser(m_window->LayoutChooser());
    m_columnLayouts->SetNameAsker(
        [this](const std::string& proposed) { return AskLayoutName(proposed, m_window.get()); });
    BindColumnLayoutCommands(*m_commands, *m_columnLayouts, [this] { return m_kernel->IsOpen(); });
    m_findAndPaste->Bind(*m_commands, *m_window);
    BindGridOutputCommands(*m_commands, *m_gridOutput);
    BindCategoryOutputCommands(*m_commands, *m_categoryOutput);
    BindDataExchangeCommands(*m_commands, *m_dataExchange);
    BindCategoryTree();
    m_findAndPaste->SetCategorySelection(m_categoryTree.get());
    BindFilterCommands(*m_commands, *m_filterCtrl, *m_window->Panels().filters, m_folders.DskFolder());
    ConnectTaskGrid();
    BindNotes();
    BindResourceView();
    BindAssignmentList();
    BindUndoCommands(*m_commands, *m_kernel, *m_window, *m_saver, *m_prompter);
}

void Tdm::ApplyBackupOptions() {
    m_saver->SetBackups(std::make_shared<DatabaseBackups>(
        DatabaseBackups::RootIn(m_folders.DataFolder()), *m_clock,
        ExtraBackupFolder{m_settings->BackupExtraFolder(), m_settings->BackupExtraCopies()}));
}

void Tdm::BindAssignmentList() {
    QDockWidget* panel = m_window->Panels().resourceAssignment;
    if (m_assignmentList == nullptr || panel == nullptr) {
        return;
    }
    BindAssignmentPanel(*m_commands, *m_assignmentList, *panel, m_taskGrid.get(), m_window->TaskGrid(),
                        [this] { return m_kernel->IsOpen(); });
    // The resources level shows no task: nothing is ticked while it is up.
    connect(m_window.get(), &TFrmMain::taskListShownChanged, this,
            [this] { m_assignmentList->FocusedTaskChanged(m_taskGrid->GetFocusedTask()); });
}

void Tdm::BindNotes() {
    TTMTaskViewController* grid = m_window->TaskGrid() != nullptr ? m_taskGrid.get() : nullptr;
    BindNotePanel(
        *m_commands, *m_notes, *m_window->Panels().note, grid, [this] { return m_kernel->IsOpen(); }, *m_prompter);
}

void Tdm::CreateCategoryControllers() {
    m_categoryEdit = std::make_unique<TTMCategoryEditController>(*m_kernel, *m_prompter);
    m_categoryEdit->SetPlacementFile(m_folders.PlacementPath("TFrmCategory"));
    m_categoryEdit->SetSave([this] { m_saver->SaveInBackground(); });
    m_categoryTree = std::make_unique<TTMCategoryTreeController>(*m_prompter);
    m_categoryTree->SetApplicationKind(m_kind);
    m_categoryTree->SetFlatMode(m_kind == akSingleUser);
    m_categoryTree->SetEditController(m_categoryEdit.get());
    m_categoryTree->SetKernel(m_kernel.get());
    m_categoryTree->SetCategoryManager(m_kernel->GetCategoryManager());
}

void Tdm::CreateTaskEditController() {
    m_taskEdit = std::make_unique<TTMTaskEditController>(*m_kernel, *m_kernel->Context().ruleFactory, *m_clock,
                                                         *m_prompter, m_kind);
    m_taskEdit->SetLayoutFolder(m_folders.DskFolder());
    m_taskEdit->SetSave([this] { m_saver->SaveInBackground(); });
    TaskEditorServices& services = m_taskEdit->FormServices();
    services.soundFolder = m_folders.SoundFolder();
    services.playSound = [this](const std::string& path) {
        if (m_sounds->Pending() == 0) {
            m_sounds->Play(path);
        }
    };
    services.recurrenceEditor = [this](QWidget* parent, ITMRecurrenceRuleList& rules, TRecurrenceKind& kind) {
        return RunRecurrenceWizard(parent, *m_clock, *m_kernel->Context().ruleFactory, *m_prompter, rules, kind);
    };
    m_taskGrid->SetEditController(m_taskEdit.get());
    m_findAndPaste->SetTaskEditOpener(m_taskEdit.get());
    m_taskEdit->SetOfferNoteSave([this] { m_notes->OfferSave(); });
    // "Edit" in the reminder window opens the task in the editor.
    m_reminders->SetTaskEditor([this](ITMTask* task) { m_taskEdit->EditTask(task); });
}

void Tdm::BindCategoryTree() {
    m_categoryEdit->SetParentWidget(m_window.get());
    m_taskEdit->SetParentWidget(m_window.get());
    m_categoryTree->SetTreeList(
        InstallCategoryPanel(*m_window->Panels().categories, *m_commands, m_categoryTree->Model()));
    BindCategoryCommands(*m_commands, *m_categoryTree);
}

CategorySelection& Tdm::CategoryTreeSelection() const {
    return *m_categoryTree;
}

void Tdm::SetTaskGridQuery(TaskGridQuery* query, QWidget* taskView) {
    m_categoryTree->SetTaskGrid(query, taskView);
}

void Tdm::ReleaseMainWindow() {
    if (m_kernel) {
        m_kernel->GetTaskManager()->SetReminderListener(nullptr);
    }
    m_reminderDispatcher.reset();
    if (m_columnLayouts) {
        // The grid goes with the window.
        m_columnLayouts->SetView(nullptr);
    }
    // The grid's snapshot comes from the window's views.
    if (m_gridOutput) {
        m_gridOutput->SetSnapshotProvider({});
    }
    if (m_categoryTree) {
        m_categoryTree->SetTaskGrid(m_taskGrid.get(), nullptr);
    }
    // The note editor goes with the window's panel.
    if (m_notes) {
        UnbindNoteFromGrid(*m_notes, *m_taskGrid);
        m_notes->SetNoteEdit(nullptr);
    }
    if (m_assignmentList) {
        UnbindAssignmentPanel(*m_assignmentList, m_taskGrid.get());
    }
    // Nothing may report to the window once it is gone.
    m_saver->SetStatusSink(nullptr);
    m_reminderMail->SetStatusSink(nullptr);
    if (m_toDoLists) {
        m_toDoLists->SetParent(nullptr);
        m_toDoLists->SetStatusSink(nullptr);
    }
    m_window.reset();
}

void Tdm::SetLayoutView(ColumnLayoutTarget* view, int viewNumber) {
    m_columnLayouts->BindView(view, viewNumber);
    m_commands->RequestUpdate();
}

QString Tdm::Caption() const {
    return ToDisplayText(m_databaseCommands->WindowCaption(m_settings->ProductName()));
}

void Tdm::ShowTipOfTheDay() {
    if (m_tip == nullptr) {
        // The window deletes itself when it closes.
        m_tip = new TFrmTip(m_folders.TipsPath(), *m_settings, m_window.get());
    }
    m_tip->Show();
}

void Tdm::RegisterHotKeys() {
    m_hotKeys = std::make_unique<GlobalHotKeys>();
    const Qt::KeyboardModifiers modifiers = Qt::ControlModifier | Qt::AltModifier;
    m_hotKeys->Register(kHotKeyNewTask, Qt::Key_A, modifiers);
    m_hotKeys->Register(kHotKeyHide, Qt::Key_H, modifiers);
    m_hotKeys->Register(kHotKeyRestore, Qt::Key_S, modifiers);
    connect(m_hotKeys.get(), &GlobalHotKeys::activated, this, [this](int id) {
        switch (id) {
        case kHotKeyNewTask:
            m_window->NewTaskFromAnywhere();
            break;
        case kHotKeyHide:
            m_window->MinimizeToTray();
            break;
        case kHotKeyRestore:
            m_window->RestoreFromTray();
            break;
        default:
            break;
        }
    });
}

void Tdm::ApplyGeneralOptions() {
    m_autoSaveTimer.start(std::max(1, m_settings->AutoSaveMin()) * kMsPerMinute);
    ApplyLookAndFeel(m_settings->LookAndFeel(), m_settings->NativeStyle());
    ApplyAutoRun(m_settings->AutoRun(), m_settings->ProductName(), m_folders.ExecutablePath().string());
    m_commands->RequestUpdate();
}

void Tdm::AutoSaveTick() {
    // Only while the user works in the main window: never under a dialog or an editor.
    m_databaseCommands->AutoSave(m_window != nullptr && m_window->isActiveWindow() &&
                                 QApplication::activeModalWidget() == nullptr);
}

void Tdm::MinuteTick() {
    try {
        m_kernel->GetTaskManager()->CheckReminders();
    } catch (const std::exception&) {
        // The next minute checks again.
    }
}

ToDoListTransfers* Tdm::ToDoLists() const {
    return m_toDoLists.get();
}

void Tdm::ShowStatusText(const QString& text) {
    if (m_window) {
        m_window->ShowStatusText(text);
    }
}

void Tdm::Activate() {
    if (m_window) {
        m_window->RestoreFromTray();
        m_reminders->BringToFront();
    }
}

void Tdm::Shutdown() {
    if (m_shutDown || m_window == nullptr) {
        return;
    }
    m_shutDown = true;
    m_minuteTimer.stop();
    m_autoSaveTimer.stop();
    WriteEverything(true);
    m_hotKeys.reset();
    m_window->hide();
    m_reminderForm->hide();
}

void Tdm::CommitData() {
    if (m_shutDown || m_window == nullptr) {
        return;
    }
    // The session may end the program without another word: no question, nothing waits for the user.
    WriteEverything(false);
}

void Tdm::WriteEverything(bool reportFailure) {
    m_window->SaveLayout();
    // A note being edited is kept, as Save Database keeps it.
    if (m_notes->CanApply()) {
        m_notes->ApplyNote();
    }
    try {
        m_saver->SaveAndWait();
    } catch (const std::exception& error) {
        // The old file is whole; the user learns that this run's changes could not be written.
        if (reportFailure) {
            m_prompter->ShowError(error.what());
        }
    }
    try {
        m_settings->SaveSettings();
    } catch (const std::exception&) {
        // Settings that cannot be written keep last run's values.
    }
}

} // namespace listora
