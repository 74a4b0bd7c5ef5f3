/*
 * Connects the output of the task grid and the exchange of database data to the saver, the dialogs
 * and the window. The constructor sets up what needs no window, including the save and backup
 * hooks of the data exchange. AttachWindow binds the commands and installs a provider that takes a
 * fresh snapshot of the grid at each call; DetachWindow removes it again.
 */
#include "ui/shell/exchange_module.h"

#include "app/application_prop_manager.h"
#include "kernel/facade.h"
#include "ui/control/data_exchange_commands.h"
#include "ui/control/database_saver.h"
#include "ui/control/grid_output_bindings.h"
#include "ui/control/grid_output_commands.h"
#include "ui/control/task_view_controller.h"
#include "ui/models/task_grid_view_model.h"
#include "ui/platform/file_dialogs.h"
#include "ui/platform/message_box_prompter.h"
#include "ui/shell/core_module.h"
#include "ui/shell/database_file_module.h"
#include "ui/shell/main_window.h"
#include "ui/shell/task_module.h"
#include "ui/views/task_grid/task_grid_view.h"

namespace listora {

ExchangeModule::ExchangeModule(CoreModule& core, DatabaseFileModule& files) : m_core(core) {
    m_gridOutput = std::make_unique<GridOutputCommands>(files.FileDialogs(), core.Prompter(),
                                                        [&core] { return core.DatabaseOpen(); });
    m_gridOutput->SetPageSetupFile(core.Folders().DskFolder() / "print_style.dsk", "TaskGrid");
    m_dataExchange = std::make_unique<DataExchangeCommands>(core.Kernel(), files.FileDialogs(), core.Prompter());
    DatabaseSaver& saver = files.Saver();
    // Both hooks keep a reference to the saver of DatabaseFileModule, which must therefore outlive
    // this module; Tdm releases the modules in that order.
    m_dataExchange->SetSave([&saver] { saver.SaveInBackground(); });
    m_dataExchange->SetBeforeImport([&saver] { saver.BackUpNow(); });
}

ExchangeModule::~ExchangeModule() = default;

void ExchangeModule::AttachWindow(TFrmMain& window, TaskModule& tasks) {
    m_gridOutput->SetParent(&window);
    m_dataExchange->SetParent(&window);
    BindGridOutputCommands(m_core.Commands(), *m_gridOutput);
    BindDataExchangeCommands(m_core.Commands(), *m_dataExchange);
    TaskGridView* view = window.TaskGrid();
    // Without a task grid the commands stay bound, but no snapshot provider is set.
    if (view == nullptr) {
        return;
    }
    TaskGridViewModel& rows = tasks.Grid().ViewModel();
    // ShowNotes is asked at each call, so the output follows what the grid shows at that moment:
    // with notes shown, each record also gets its preview text from the view.
    m_gridOutput->SetSnapshotProvider([&rows, view, settings = &m_core.Settings()] {
        if (!view->ShowNotes()) {
            return rows.Snapshot(settings->ProductName());
        }
        return rows.Snapshot(settings->ProductName(),
                             [view](int record) { return view->NotePreview(record).toStdString(); });
    });
}

void ExchangeModule::DetachWindow() {
    // The provider holds a plain pointer to the window's grid view, so it must be dropped before
    // the window is destroyed.
    m_gridOutput->SetSnapshotProvider({});
}

} // namespace listora
