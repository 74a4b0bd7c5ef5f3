#pragma once

#include <QObject>

#include <functional>
#include <memory>

namespace listora {

class ColumnLayoutTarget;
class CoreModule;
class DatabaseFileModule;
class TFrmMain;
class TTMColumnLayoutController;
class TTMTaskEditController;
class TTMTaskViewController;

// The tasks: the task grid's controller, the task editor and the column layouts of the grids. Binds the
// task commands (New, Edit and Delete Task, moving, priorities, due date, expanding, Show Notes, the
// column choosers), the column layout commands and the grid's header filters.
class TaskModule final : public QObject {
    Q_OBJECT

public:
    TaskModule(CoreModule& core, DatabaseFileModule& files);
    ~TaskModule() override;

    TTMTaskViewController& Grid() const { return *m_grid; }
    TTMTaskEditController& Editor() const { return *m_editor; }
    TTMColumnLayoutController& ColumnLayouts() const { return *m_columnLayouts; }

    // Plays a sound of the task editor unless one is already playing; set by the reminders.
    void SetSoundPlayer(std::function<void(const std::string& path)> play);

    // Binds the commands, the grid view of the window (when it has one) and the column layouts' chooser.
    void AttachWindow(TFrmMain& window);
    // The window's grid is going: the column layouts let go of it.
    void DetachWindow();

    // Binds the column layouts to the grid now shown (view number 0 the task grid, 1 the resource grid);
    // until a grid is bound their commands stay disabled. A grid being replaced is still alive here.
    void SetLayoutView(ColumnLayoutTarget* view, int viewNumber);
    // The grid's layout was changed by the user: the column layout is stored with the next save.
    void LayoutModified();

private:
    void ConnectGridView(TFrmMain& window);

    CoreModule& m_core;
    std::unique_ptr<TTMTaskViewController> m_grid;
    std::unique_ptr<TTMTaskEditController> m_editor;
    std::unique_ptr<TTMColumnLayoutController> m_columnLayouts;
    std::function<void(const std::string& path)> m_playSound;
};

} // namespace listora
