// The undo history as the user meets it, in Planora's main window over the realistic database of 100,000
// tasks: every task selected (Ctrl+A in the grid) and its status changed from the Change Status menu, with
// the history recording (1) or paused (0), and Edit › Undo of that change; each until the grid is painted
// again. The difference between the two runs of the change is what recording costs the user.

// The model's headers come before any Qt header: Qt's keywords would clash with their names.
#include "database_generator.h"
#include "planora_home.h"
#include "qt_bench_main.h"

#include "kernel/undo_history.h"
#include "ui/actions/command_id.h"
#include "ui/actions/command_set.h"
#include "ui/shell/command_module.h"
#include "ui/shell/core_module.h"
#include "ui/shell/main_window.h"
#include "ui/platform/program_folders.h"
#include "ui/views/task_grid/task_grid_view.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

namespace listora {

namespace {

namespace fs = std::filesystem;

// Planora started on the realistic database in a window of a usual size, every folder of its own in a
// temporary one.
class UndoWindow {
public:
    UndoWindow() {
        fs::create_directories(m_root);
        const fs::path root = m_root;
        listora::bench::WriteRealisticDatabase(root / "tasks.tqdb");
        const listora::ProgramFolders folders = listora::bench::PlanoraFoldersIn(root);
        m_module = std::make_unique<Tdm>(akOrganizer, folders);
        if (!m_module->Start((root / "tasks.tqdb").string())) {
            std::abort();
        }
        m_module->MainWindow()->resize(1280, 900);
        m_module->MainWindow()->show();
        m_grid = m_module->MainWindow()->findChild<TaskGridView*>();
        m_statusMenu = m_module->MainWindow()->findChild<QMenu*>(QStringLiteral("MenuChangeStatus"));
        if (m_grid == nullptr || m_statusMenu == nullptr) {
            std::abort();
        }
        m_image = QImage(m_grid->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        m_grid->setFocus();
        Settle();
    }
    ~UndoWindow() {
        m_module.reset();
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }

    static UndoWindow& Get() {
        if (Shown() == nullptr) {
            Shown() = std::make_unique<UndoWindow>();
        }
        return *Shown();
    }
    static void Release() { Shown().reset(); }

    TTMFacade& Kernel() { return m_module->Core().Kernel(); }
    UndoHistory& History() { return Kernel().History(); }

    // What the window does after an action until it waits for the user again, and the grid's new picture.
    void Settle() {
        QApplication::processEvents();
        m_grid->viewport()->render(&m_image);
    }

    // Ctrl+A in the grid, then the other of two statuses chosen from the Change Status menu, so that every
    // round changes every task.
    void SelectAllAndChangeStatus() {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
        QApplication::sendEvent(m_grid, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::ControlModifier);
        QApplication::sendEvent(m_grid, &release);
        const TTaskStatus status = Kernel().Tasks().GetTask(0)->GetStatus() == tsWaiting ? tsOpen : tsWaiting;
        Q_EMIT m_statusMenu->aboutToShow();
        // The menu lists the statuses in their order.
        m_statusMenu->actions().at(status - tsCreated)->trigger();
    }

    // The Edit menu's Undo, as enabled by the idle pass that Settle ran.
    void Undo() {
        QAction* undo = m_module->Core().Commands().Action(CommandId::Undo);
        if (undo == nullptr || !undo->isEnabled()) {
            std::abort();
        }
        undo->trigger();
    }

private:
    static std::unique_ptr<UndoWindow>& Shown() {
        static std::unique_ptr<UndoWindow> shown;
        return shown;
    }

    fs::path m_root = fs::temp_directory_path() / ("listora-bench-undo-" + std::to_string(::getpid()));
    std::unique_ptr<Tdm> m_module;
    TaskGridView* m_grid = nullptr;
    QMenu* m_statusMenu = nullptr;
    QImage m_image;
};

void BM_WindowBulkStatusChange(benchmark::State& state) {
    UndoWindow& window = UndoWindow::Get();
    std::unique_ptr<UndoHistory::ScopedPause> pause;
    if (state.range(0) == 0) {
        pause = std::make_unique<UndoHistory::ScopedPause>(window.History());
    }
    std::size_t stepBytes = 0;
    for (auto _ : state) {
        window.SelectAllAndChangeStatus();
        window.Settle();
        state.PauseTiming();
        stepBytes = window.History().Size();
        window.History().Clear();
        state.ResumeTiming();
    }
    state.counters["step_MB"] = static_cast<double>(stepBytes) / 1e6;
}

// Edit › Undo of the change, until the grid shows the statuses it had.
void BM_WindowUndoBulkStatusChange(benchmark::State& state) {
    UndoWindow& window = UndoWindow::Get();
    for (auto _ : state) {
        state.PauseTiming();
        window.History().Clear();
        window.SelectAllAndChangeStatus();
        window.Settle();
        if (!window.History().CanUndo()) {
            std::abort();
        }
        state.ResumeTiming();
        window.Undo();
        window.Settle();
    }
}

BENCHMARK(BM_WindowBulkStatusChange)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WindowUndoBulkStatusChange)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

} // namespace listora

int main(int argc, char** argv) {
    return listora::bench::RunWithQtApplication<QApplication>(argc, argv, &listora::UndoWindow::Release);
}
