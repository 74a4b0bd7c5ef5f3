/*
 * Owns the controllers behind the task list and joins them to the kernel, the saver and the
 * window. The constructor builds the grid controller, the column layouts and the editor, and hands
 * the editor to the grid. AttachWindow later binds commands and views to them, and DetachWindow
 * takes the grid away from the column layouts again. Changes of a grid's layout come back through
 * LayoutModified, which marks the column layout for saving.
 */
#include "ui/shell/task_module.h"

#include "core/clock.h"
#include "kernel/facade.h"
#include "ui/actions/command_set.h"
#include "ui/control/column_filter_choices.h"
#include "ui/control/column_layout_controller.h"
#include "ui/control/database_saver.h"
#include "ui/control/task_edit_controller.h"
#include "ui/control/task_view_controller.h"
#include "ui/dialogs/layout_name_dialog.h"
#include "ui/dialogs/recurrence_wizard.h"
#include "ui/models/task_grid_view_model.h"
#include "ui/platform/display_text.h"
#include "ui/platform/message_box_prompter.h"
#include "ui/shell/column_layout_bindings.h"
#include "ui/shell/core_module.h"
#include "ui/shell/database_file_module.h"
#include "ui/shell/main_window.h"
#include "ui/shell/task_grid_bindings.h"
#include "ui/views/task_grid/task_grid_view.h"

#include <utility>
#include <vector>

namespace listora {

// Needs a core whose kernel already has a rule factory, as that pointer is dereferenced here. The
// core is kept by reference and must outlive this object.
TaskModule::TaskModule(CoreModule& core, DatabaseFileModule& files) : m_core(core) {
    TTMFacade& kernel = core.Kernel();
    m_grid = std::make_unique<TTMTaskViewController>(core.Signals(), core.Clock(), core.Prompter(), core.IsTeam());
    // Hears the kernel: every save (auto-save, background, shutdown) stores a changed column layout first.
    m_columnLayouts = std::make_unique<TTMColumnLayoutController>(core.Prompter());
    // Signals and layout list are connected before any view is bound; the view follows in
    // SetLayoutView.
    m_columnLayouts->SetModelSignals(&core.Signals());
    m_columnLayouts->Attach(&kernel.ColumnLayouts());

    m_editor = std::make_unique<TTMTaskEditController>(kernel, *kernel.Context().ruleFactory, core.Clock(),
                                                       core.Prompter(), core.Kind());
    m_editor->SetLayoutFolder(core.Folders().DskFolder());
    DatabaseSaver& saver = files.Saver();
    // Captures the saver itself, so the file module has to live as long as the editor can save.
    m_editor->SetSave([&saver] { saver.SaveInBackground(); });
    TaskEditorServices& services = m_editor->FormServices();
    services.modelSignals = &core.Signals();
    services.soundFolder = core.Folders().SoundFolder();
    // Looks up the player when a sound is due, so SetSoundPlayer may be called after construction;
    // until then sounds are skipped.
    services.playSound = [this](const std::string& path) {
        if (m_playSound) {
            m_playSound(path);
        }
    };
    // Fetches the rule factory anew at each opening of the wizard, which edits the caller's rules
    // and kind through the references.
    services.recurrenceEditor = [&core](QWidget* parent, ITMRecurrenceRuleList& rules, TRecurrenceKind& kind) {
        return RunRecurrenceWizard(parent, core.Clock(), *core.Kernel().Context().ruleFactory, core.Prompter(), rules,
                                   kind);
    };
    m_grid->SetEditController(m_editor.get());
}

// The order matters: the grid holds a plain pointer to the editor, so it is cleared before the
// editor is destroyed.
TaskModule::~TaskModule() {
    m_columnLayouts.reset();
    m_grid->SetEditController(nullptr);
    m_editor.reset();
    // Controllers go before the kernel they listen to.
    m_grid.reset();
}

void TaskModule::SetSoundPlayer(std::function<void(const std::string& path)> play) {
    m_playSound = std::move(play);
}

// Can serve a window without a task grid: the task commands are then bound as disabled, while the
// layout commands are bound all the same.
void TaskModule::AttachWindow(TFrmMain& window) {
    CommandSet& commands = m_core.Commands();
    m_editor->SetParentWidget(&window);
    // A null controller is what makes the binding take its disabling path.
    BindTaskGridCommands(commands, m_core.Kernel(), window, window.TaskGrid() != nullptr ? m_grid.get() : nullptr);
    m_columnLayouts->SetChooser(window.LayoutChooser());
    m_columnLayouts->SetNameAsker([&window](const std::string& proposed) { return AskLayoutName(proposed, &window); });
    BindColumnLayoutCommands(commands, *m_columnLayouts, [this] { return m_core.DatabaseOpen(); });
    ConnectGridView(window);
}

// Binds the task grid as view 0 first, then listens to its layout changes and supplies the header
// filters.
void TaskModule::ConnectGridView(TFrmMain& window) {
    TaskGridView* view = window.TaskGrid();
    if (view == nullptr) {
        return;
    }
    TaskGridViewModel& rows = m_grid->ViewModel();
    SetLayoutView(&rows, 0);
    connect(&rows, &TaskGridViewModel::layoutModified, this, &TaskModule::LayoutModified);

    TTMFacade& kernel = m_core.Kernel();
    // The hooks go straight to the kernel, not through this module. Choices are collected at each
    // call, so a list reflects the data of that moment.
    view->SetFilterHooks(
        [&kernel](ColumnId id) {
            std::vector<std::pair<QString, int>> entries;
            for (const ColumnFilterChoice& choice : ColumnFilterChoices(kernel, static_cast<int>(id))) {
                entries.emplace_back(ToDisplayText(choice.text), choice.value);
            }
            return entries;
        },
        [&kernel](ColumnId id, int value, const QString& text) {
            ApplyColumnFilterChoice(kernel, static_cast<int>(id), value, FromDisplayText(text));
        });
}

// Must run while the grid is still alive, so that no pointer to it is left in the column layouts.
void TaskModule::DetachWindow() {
    // The grid goes with the window.
    m_columnLayouts->SetView(nullptr);
}

// The layout commands depend on the bound view, so their state is refreshed at once.
void TaskModule::SetLayoutView(ColumnLayoutTarget* view, int viewNumber) {
    m_columnLayouts->BindView(view, viewNumber);
    m_core.Commands().RequestUpdate();
}

// Slot for the task grid and, through the team module, the resource grid; without an open database
// the change is not recorded.
void TaskModule::LayoutModified() {
    if (m_core.DatabaseOpen()) {
        m_columnLayouts->MarkChanged();
    }
}

} // namespace listora
