/*
 * Runs Find Task(s) through the search result controller and Paste New Task(s) through the
 * clipboard exchange, both on the kernel behind the model signals. The constructor prepares the
 * search, and Bind adds the window's panel, the result list and the two commands. Whether an
 * action is enabled is worked out anew at each update, from the kernel, the clipboard and the
 * window.
 */
#include "ui/shell/find_and_paste.h"

#include "core/itm_kernel.h"
#include "core/itm_task_manager.h"
#include "core/ports/clipboard_port.h"
#include "exchange/task_clipboard_commands.h"
#include "ui/actions/command_set.h"
#include "ui/control/task_view_ports.h"
#include "ui/dialogs/find_dialog.h"
#include "ui/models/model_signals.h"
#include "ui/shell/main_window.h"
#include "ui/views/search_result_list.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>

namespace listora {

FindAndPasteCommands::FindAndPasteCommands(ModelSignals& modelSignals, ClipboardPort& clipboard, Prompter& prompter,
                                           std::filesystem::path findStateFile)
    : m_kernel(modelSignals.Kernel()), m_clipboard(clipboard), m_prompter(prompter),
      m_findStateFile(std::move(findStateFile)), m_searchResults(prompter) {
    m_searchResults.SetModelSignals(&modelSignals);
    // The dialog parent is read when the dialog opens, so Bind can set it after construction.
    m_searchResults.SetFindDialog(
        [this](TFindTaskParam& param) { return ShowFindDialog(m_findStateFile, param, m_dialogParent); });
}

FindAndPasteCommands::~FindAndPasteCommands() {
    m_searchResults.SetModelSignals(nullptr);
}

void FindAndPasteCommands::SetTaskGridQuery(TaskGridQuery* grid) {
    m_searchResults.SetTaskGridQuery(grid);
}

void FindAndPasteCommands::PasteNewTasks() {
    // With no category selection set, or none focused, a null category is passed on.
    ITMCategory* category = m_categories != nullptr ? m_categories->FocusedCategory() : nullptr;
    // The namespace is needed: the method of the same name hides the free function.
    listora::PasteNewTasks(m_kernel, m_clipboard, category, m_prompter);
}

void FindAndPasteCommands::Bind(CommandSet& commands, TFrmMain& window) {
    m_dialogParent = &window;
    QDockWidget* panel = window.Panels().search;
    m_searchResults.SetPanel(panel);
    // The list is created on the panel, so the window must already have its search panel when Bind
    // is called.
    m_searchResults.SetResultList(CreateSearchResultList(*panel));

    ITMKernel& kernel = m_kernel;
    commands.Bind(
        CommandId::FindTasks, [this](QAction*) { m_searchResults.FindTasks(); },
        [this, &kernel](QAction* action) { action->setEnabled(kernel.IsOpen() && m_searchResults.CanFind()); });
    // The update below may still run after the window is destroyed. QPointer turns null by then,
    // where a plain pointer would dangle.
    const QPointer<TFrmMain> shown(&window);
    commands.Bind(
        CommandId::PasteFromClipboard, [this](QAction*) { PasteNewTasks(); },
        [this, &kernel, shown](QAction* action) {
            // The order matters: the null test stands before IsTaskListShown, so a vanished window
            // just disables the action.
            action->setEnabled(kernel.IsOpen() && m_clipboard.HasText() && shown != nullptr &&
                               shown->IsTaskListShown());
        });
    // What another program puts on the clipboard changes what can be pasted.
    QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, &commands, &CommandSet::RequestUpdate);
}

} // namespace listora
