/*
 * Makes the find and paste commands and the filter controller, and joins both to the model
 * signals, the task editor and, later, the window. The constructor works without a window;
 * AttachWindow binds the commands, fills the panels and passes on the category selection. The
 * objects lent by the core and the task module must outlive this module, because the destructor
 * still unhooks from them.
 */
#include "ui/shell/filter_find_module.h"

#include "core/clock.h"
#include "kernel/facade.h"
#include "ui/actions/command_set.h"
#include "ui/control/filter_ctrl.h"
#include "ui/control/task_edit_controller.h"
#include "ui/control/task_view_controller.h"
#include "ui/platform/message_box_prompter.h"
#include "ui/platform/qt_clipboard_port.h"
#include "ui/shell/core_module.h"
#include "ui/shell/filter_bindings.h"
#include "ui/shell/find_and_paste.h"
#include "ui/shell/main_window.h"
#include "ui/shell/task_module.h"

#include <QAction>

namespace listora {

FilterFindModule::FilterFindModule(CoreModule& core, TaskModule& tasks) : m_core(core) {
    TTMFacade& kernel = core.Kernel();
    m_findAndPaste = std::make_unique<FindAndPasteCommands>(core.Signals(), core.Clipboard(), core.Prompter(),
                                                            core.Folders().PlacementPath("TFrmFind"));
    m_findAndPaste->SetTaskEditOpener(&tasks.Editor());
    m_filters = std::make_unique<TTMFilterCtrl>(core.Prompter(), core.Clock(), kernel.Context().display);
    m_filters->SetModelSignals(&core.Signals());
}

FilterFindModule::~FilterFindModule() {
    // Unhooked from the signals before it is destroyed, so that no notice of the model reaches a
    // controller half gone.
    m_filters->SetModelSignals(nullptr);
    m_filters.reset();
    // The editor belongs to TaskModule, which Tdm releases after this module.
    m_findAndPaste->SetTaskEditOpener(nullptr);
    m_findAndPaste.reset();
}

void FilterFindModule::AttachWindow(TFrmMain& window, TaskModule& tasks, CategorySelection& categories) {
    CommandSet& commands = m_core.Commands();
    // Reset Filter waits for a view of its own: present, captioned and disabled until one binds it.
    commands.Bind(CommandId::ResetFilter, {}, [](QAction* action) { action->setEnabled(false); });
    m_findAndPaste->Bind(commands, window);
    m_findAndPaste->SetCategorySelection(&categories);
    BindFilterCommands(commands, *m_filters, *window.Panels().filters, m_core.Folders().DskFolder());
    // A window may have no task grid; the search then keeps working without a grid query.
    if (window.TaskGrid() != nullptr) {
        m_findAndPaste->SetTaskGridQuery(&tasks.Grid());
    }
}

} // namespace listora
