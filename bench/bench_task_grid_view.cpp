// The task grid as the user sees it over a database as people's are (100,000 tasks with notes, due dates,
// categories and their own recurrence starts): the Done box of one task clicked and the grid repainted,
// and one screen scrolled and repainted. Painting goes into an image, as the screen would get it.

// The model's headers come before any Qt header: Qt's keywords would clash with their names.
#include "run_folder.h"
#include "database_generator.h"
#include "qt_bench_main.h"

#include "core/itm_task.h"
#include "core/itm_task_manager.h"
#include "model/task_note.h"
#include "ui/models/model_signals.h"
#include "ui/control/task_view_controller.h"
#include "ui/models/task_grid_view_model.h"
#include "ui/views/task_grid/task_grid_view.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

namespace listora {

namespace {

using listora::ColumnId;
using listora::SortOrder;
using listora::TaskGridView;
using listora::TTMTaskViewController;

// The realistic database loaded as the program loads it, its grid's controller and the grid in a window of
// a usual size; once per run.
struct ShownGrid {
    listora::bench::Surroundings s;
    std::filesystem::path file = listora::bench::RunFolder() / "grid-view.dat";
    std::unique_ptr<TTMFacade> kernel;
    std::unique_ptr<listora::ModelSignals> modelSignals;
    std::unique_ptr<TTMTaskViewController> controller;
    std::unique_ptr<TaskGridView> view;
    QImage image;

    ShownGrid() {
        listora::bench::WriteRealisticDatabase(file);
        kernel = std::make_unique<TTMFacade>(s.clock, s.prompter);
        kernel->OpenFile(file);
        kernel->Load(false);
        modelSignals = std::make_unique<listora::ModelSignals>(*kernel);
        controller = std::make_unique<TTMTaskViewController>(*modelSignals, s.clock, s.prompter, false);
        view = std::make_unique<TaskGridView>(*controller);
        view->resize(1280, 760);
        view->show();
        image = QImage(view->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    }
    ~ShownGrid() {
        view.reset();
        controller.reset();
        modelSignals.reset();
        kernel.reset();
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
    }

    static ShownGrid& Get() {
        std::unique_ptr<ShownGrid>& shown = Shown();
        if (shown == nullptr) {
            shown = std::make_unique<ShownGrid>();
        }
        return *shown;
    }
    // Closes the grid while the application still exists.
    static void Release() { Shown().reset(); }

    static std::unique_ptr<ShownGrid>& Shown() {
        static std::unique_ptr<ShownGrid> shown;
        return shown;
    }

    void Paint() { view->viewport()->render(&image); }

    // Arg 0: the task list's order; 1: sorted by Due Date&Time.
    void Arrange(int arrangement) {
        listora::TaskGridViewModel& model = controller->ViewModel();
        if (arrangement == 1) {
            model.SortBy(model.PositionOf(ColumnId::DueDateTime), SortOrder::Ascending, false);
        } else {
            model.ClearSorting();
        }
        controller->Refresh();
    }
};

void BM_ToggleDoneAndRepaint(benchmark::State& state) {
    ShownGrid& grid = ShownGrid::Get();
    grid.Arrange(static_cast<int>(state.range(0)));
    const int row = grid.controller->ViewModel().RowCount() / 2;
    grid.controller->FocusRowByUser(row, false, false);
    grid.view->ScrollToRow(row);
    grid.Paint();
    for (auto _ : state) {
        grid.controller->ToggleDone();
        grid.Paint();
    }
    state.counters["rows"] = grid.controller->ViewModel().RowCount();
}
BENCHMARK(BM_ToggleDoneAndRepaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ScrollOneScreenAndRepaint(benchmark::State& state) {
    ShownGrid& grid = ShownGrid::Get();
    grid.Arrange(static_cast<int>(state.range(0)));
    QScrollBar* bar = grid.view->verticalScrollBar();
    bar->setValue(0);
    int direction = 1;
    for (auto _ : state) {
        int next = bar->value() + direction * bar->pageStep();
        if (next > bar->maximum() || next < 0) {
            direction = -direction;
            next = bar->value() + direction * bar->pageStep();
        }
        bar->setValue(next);
        grid.Paint();
    }
    state.counters["rows_per_screen"] =
        static_cast<double>(grid.view->viewport()->height()) / grid.view->RowRect(0).height();
}
BENCHMARK(BM_ScrollOneScreenAndRepaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A screen of tasks whose notes are WordPad documents (Arg: their size in bytes), their previews shown with their
// formatting: each row lays out the start of its note once and draws it from then on.
void BM_RepaintRichNotePreviews(benchmark::State& state) {
    ShownGrid& grid = ShownGrid::Get();
    grid.Arrange(0);
    std::string rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}}"
                      "{\\colortbl ;\\red255\\green0\\blue0;}\\viewkind4\\uc1\\pard\\f0\\fs22 ";
    while (rtf.size() < static_cast<std::size_t>(state.range(0))) {
        rtf += "Call \\b Ann\\b0  about the \\i offer\\i0 , then \\cf1 send\\cf0  the drawings\\'e9.\\par\r\n";
    }
    rtf += "}";
    ITMTaskManager& tasks = *grid.kernel->GetTaskManager();
    for (std::int32_t i = 0; i < std::min<std::int32_t>(tasks.GetCount(), 200); ++i) {
        tasks.GetTask(i)->SetNoteRTF(NoteLines(rtf));
    }
    grid.view->SetNoteAsPlainText(false);
    grid.view->SetShowNotes(true);
    grid.view->verticalScrollBar()->setValue(0);
    for (auto _ : state) {
        grid.Paint();
    }
    state.counters["rows_per_screen"] =
        static_cast<double>(grid.view->viewport()->height()) / grid.view->RowRect(0).height();
    grid.view->SetShowNotes(false);
}
BENCHMARK(BM_RepaintRichNotePreviews)->Arg(6000)->Arg(200000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

} // namespace listora

int main(int argc, char** argv) {
    return listora::bench::RunWithQtApplication<QApplication>(argc, argv, &listora::ShownGrid::Release);
}
