// Planora's main window over the realistic database (arg: 100,000 or 1,000,000 tasks), each user action
// as the window gets it, until the grid is painted again: a click on a column header, grouping by
// category, a search typed in the filter bar and confirmed with Enter, and a click on a Done box. The
// time of an action is how long the window does not answer. The machine's other work shows in the
// wall-clock times; the CPU times are the window's.
// With LISTORA_BENCH_SCREEN_READER=1 a screen reader follows the grid: every notice the grid gives is taken,
// and after each action the rows in sight are read cell by cell, as a reader re-reading the table does.

// The model's headers come before any Qt header: Qt's keywords would clash with their names.
#include "database_generator.h"
#include "planora_home.h"
#include "qt_bench_main.h"

#include "ui/control/task_view_controller.h"
#include "ui/shell/main_window.h"
#include "ui/models/task_grid_view_model.h"
#include "ui/shell/command_module.h"
#include "ui/shell/core_module.h"
#include "ui/shell/reminder_module.h"
#include "ui/shell/task_module.h"
#include "ui/platform/program_folders.h"
#include "ui/views/task_grid/task_grid_accessible.h"
#include "ui/views/task_grid/task_grid_column_index.h"
#include "ui/views/task_grid/task_grid_header.h"
#include "ui/views/task_grid/task_grid_painter.h"
#include "ui/views/task_grid/task_grid_view.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

namespace listora {

namespace {

namespace fs = std::filesystem;
using listora::ColumnId;
using listora::TaskGridView;

bool ScreenReaderOn() {
    return qEnvironmentVariableIntValue("LISTORA_BENCH_SCREEN_READER") == 1;
}

// A reader hears a notice by asking what it is about.
void HearNotice(QAccessibleEvent* event) {
    if (QAccessibleInterface* about = event->accessibleInterface()) {
        benchmark::DoNotOptimize(about->text(QAccessible::Name));
    }
}

// Reads every cell of the rows in sight.
void ReadRowsInSight(TaskGridView& grid) {
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid.viewport());
    for (int i = 0; i < table->childCount(); ++i) {
        QAccessibleInterface* part = table->child(i);
        for (int j = 0; j < part->childCount(); ++j) {
            benchmark::DoNotOptimize(part->child(j)->text(QAccessible::Name));
        }
    }
}

void SendClick(QWidget* widget, const QPoint& at) {
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
}

// Planora started on a copy of the database in a window of a usual size, every folder of its own in a
// temporary one. One at a time.
class ShownWindow {
public:
    explicit ShownWindow(int count) : m_count(count) {
        const fs::path root = m_root;
        fs::create_directories(root);
        fs::copy_file(listora::bench::RealisticDatabaseOf(count, root / "databases"), root / "tasks.tqdb");
        const listora::ProgramFolders folders = listora::bench::PlanoraFoldersIn(root);
        m_module = std::make_unique<listora::Tdm>(akOrganizer, folders);
        if (!m_module->Start((root / "tasks.tqdb").string())) {
            std::abort();
        }
        m_module->MainWindow()->resize(1280, 900);
        m_module->MainWindow()->show();
        m_grid = m_module->MainWindow()->findChild<TaskGridView*>();
        for (QLineEdit* edit : m_module->MainWindow()->findChildren<QLineEdit*>()) {
            if (edit->placeholderText() == QStringLiteral("Press Enter to apply")) {
                m_search = edit;
            }
        }
        if (m_grid == nullptr || m_search == nullptr) {
            std::abort();
        }
        m_image = QImage(m_grid->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        if (ScreenReaderOn()) {
            listora::SetAccessibleNoticeHook(&HearNotice);
            m_grid->setFocus();
        }
        Settle();
    }
    ~ShownWindow() {
        m_module.reset();
        listora::SetAccessibleNoticeHook(nullptr);
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }

    static ShownWindow& Get(int count) {
        std::unique_ptr<ShownWindow>& shown = Shown();
        if (shown == nullptr || shown->m_count != count) {
            shown.reset();
            shown = std::make_unique<ShownWindow>(count);
        }
        return *shown;
    }

    // What the window does after an action until it waits for the user again, and the grid's new picture.
    void Settle() {
        QApplication::processEvents();
        m_grid->viewport()->render(&m_image);
        if (ScreenReaderOn()) {
            ReadRowsInSight(*m_grid);
        }
    }

    listora::Tdm& Module() { return *m_module; }
    TaskGridView& Grid() { return *m_grid; }
    listora::TaskGridViewModel& Model() { return m_module->Tasks().Grid().ViewModel(); }

    void ClickHeader(ColumnId id) {
        listora::TaskGridHeader* header = m_grid->Header();
        const int logical = listora::TaskColumnIndex(id);
        const QPoint at(header->sectionViewportPosition(logical) + header->sectionSize(logical) / 2,
                        header->height() / 2);
        SendClick(header->viewport(), at);
    }

    void Search(const QString& text) {
        m_search->setText(text);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(m_search, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(m_search, &release);
    }

    void ClickDoneBox(int row) {
        SendClick(m_grid->viewport(),
                  listora::TaskGridPainter::CheckBoxRect(m_grid->CellRect(row, ColumnId::Done)).center());
    }

    // Closes the window and removes its folders while the application still exists.
    static void Release() { Shown().reset(); }

private:
    static std::unique_ptr<ShownWindow>& Shown() {
        static std::unique_ptr<ShownWindow> shown;
        return shown;
    }

    int m_count;
    fs::path m_root = fs::temp_directory_path() / ("listora-bench-window-" + std::to_string(::getpid()));
    std::unique_ptr<listora::Tdm> m_module;
    TaskGridView* m_grid = nullptr;
    QLineEdit* m_search = nullptr;
    QImage m_image;
};

int CountOf(const benchmark::State& state) {
    return static_cast<int>(state.range(0));
}

// Each click flips the order between ascending and descending.
void BM_SortByHeaderClick(benchmark::State& state) {
    ShownWindow& window = ShownWindow::Get(CountOf(state));
    for (auto _ : state) {
        window.ClickHeader(ColumnId::Name);
        window.Settle();
    }
    state.counters["rows"] = window.Model().RowCount();
    window.Model().ClearSorting();
    window.Settle();
}

// Grouped by Category (as a header dropped on the group box does it); ungrouping again is not timed.
void BM_GroupByCategory(benchmark::State& state) {
    ShownWindow& window = ShownWindow::Get(CountOf(state));
    listora::TaskGridViewModel& model = window.Model();
    const int position = model.PositionOf(ColumnId::Category);
    for (auto _ : state) {
        model.SetColumnGroupIndex(position, 0);
        window.Settle();
        state.PauseTiming();
        state.counters["rows"] = model.RowCount();
        model.SetColumnGroupIndex(position, -1);
        window.Settle();
        state.ResumeTiming();
    }
}

// A name typed in the filter bar's Name row and Enter pressed; clearing it again is not timed.
void BM_TypeSearch(benchmark::State& state) {
    ShownWindow& window = ShownWindow::Get(CountOf(state));
    for (auto _ : state) {
        window.Search(QStringLiteral("request 1234"));
        window.Settle();
        state.PauseTiming();
        state.counters["rows"] = window.Model().RowCount();
        window.Search(QString());
        window.Settle();
        state.ResumeTiming();
    }
}

// A click on the Done box of the focused row in the middle of the grid (the first click on a row focuses it).
void BM_ClickDoneBox(benchmark::State& state) {
    ShownWindow& window = ShownWindow::Get(CountOf(state));
    const int row = window.Model().RowCount() / 2;
    window.Grid().ScrollToRow(row);
    window.Module().Tasks().Grid().FocusRowByUser(row, false, false);
    window.Settle();
    for (auto _ : state) {
        window.ClickDoneBox(row);
        window.Settle();
    }
}

constexpr int kHundredThousand = 100'000;
constexpr int kMillion = 1'000'000;

// All actions on one database, then on the next: the window is started once for each.
BENCHMARK(BM_SortByHeaderClick)->Arg(kHundredThousand)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GroupByCategory)->Arg(kHundredThousand)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TypeSearch)->Arg(kHundredThousand)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ClickDoneBox)->Arg(kHundredThousand)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SortByHeaderClick)->Arg(kMillion)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GroupByCategory)->Arg(kMillion)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TypeSearch)->Arg(kMillion)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ClickDoneBox)->Arg(kMillion)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

} // namespace listora

int main(int argc, char** argv) {
    return listora::bench::RunWithQtApplication<QApplication>(argc, argv, &listora::ShownWindow::Release);
}
