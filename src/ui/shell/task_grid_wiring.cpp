// How the task grid meets the parts around it: the category tree, find, the column layouts, printing and
// exporting, and the header filter drop-downs.
#include "ui/shell/command_module.h"

#include "app/application_prop_manager.h"
#include "kernel/facade.h"
#include "ui/actions/command_set.h"
#include "ui/control/category_tree_controller.h"
#include "ui/control/column_filter_choices.h"
#include "ui/control/column_layout_controller.h"
#include "ui/control/grid_output_commands.h"
#include "ui/control/task_view_controller.h"
#include "ui/platform/display_text.h"
#include "ui/shell/main_window.h"
#include "ui/models/task_grid_view_model.h"
#include "ui/shell/find_and_paste.h"
#include "ui/views/task_grid/task_grid_view.h"

namespace listora {

// Does nothing for a window without a task grid. With one, the grid controller, the find helper
// and the grid output are used unchecked, so they must exist before this is called.
void Tdm::ConnectTaskGrid() {
    TaskGridView* view = m_window->TaskGrid();
    if (view == nullptr) {
        return;
    }
    TTMTaskViewController& grid = *m_taskGrid;
    grid.SetCategorySelection(m_categoryTree.get());
    SetTaskGridQuery(&grid, view);
    m_findAndPaste->SetTaskGridQuery(&grid);

    TaskGridViewModel& rows = grid.ViewModel();
    // Runs at each request for a snapshot, so the output follows the Show Notes state of that
    // moment; the note previews are handed over only while notes are shown.
    m_gridOutput->SetSnapshotProvider([&rows, view, settings = m_settings.get()] {
        if (!view->ShowNotes()) {
            return rows.Snapshot(settings->ProductName());
        }
        return rows.Snapshot(settings->ProductName(),
                             [view](int record) { return view->NotePreview(record).toStdString(); });
    });

    SetLayoutView(&rows, 0);
    connect(&rows, &TaskGridViewModel::layoutModified, this, [this] {
        // Layout signals that arrive while no database is open are ignored: there is nothing the
        // change could be stored in.
        if (m_kernel->IsOpen()) {
            m_columnLayouts->MarkChanged();
        }
    });

    // The first hook lists a column's choices from the kernel afresh at each call; the second
    // receives the chosen value together with its text, converted back from display form.
    view->SetFilterHooks(
        [this](ColumnId id) {
            std::vector<std::pair<QString, int>> entries;
            for (const ColumnFilterChoice& choice : ColumnFilterChoices(*m_kernel, static_cast<int>(id))) {
                entries.emplace_back(ToDisplayText(choice.text), choice.value);
            }
            return entries;
        },
        [this](ColumnId id, int value, const QString& text) {
            ApplyColumnFilterChoice(*m_kernel, static_cast<int>(id), value, FromDisplayText(text));
        });
}

} // namespace listora
