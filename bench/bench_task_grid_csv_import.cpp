// Import from CSV as the user runs it from the window: a file of 100,000 tasks as people's are (notes, due
// dates, categories, their own recurrence starts) chosen in the file dialog and imported into an empty
// database while the task grid is shown, until the grid has read its new rows and painted them. The save
// that follows an import is timed elsewhere (bench_save_in_background).

// The model's headers come before any Qt header: Qt's keywords would clash with their names.
#include "database_generator.h"
#include "qt_bench_main.h"

#include "core/itm_task_manager.h"
#include "exchange/csv_commands.h"
#include "ui/models/model_signals.h"
#include "ui/control/data_exchange_commands.h"
#include "ui/control/task_view_controller.h"
#include "ui/models/task_grid_view_model.h"
#include "ui/platform/file_dialogs.h"
#include "ui/views/task_grid/task_grid_view.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

namespace listora {

namespace {

namespace fs = std::filesystem;

// Answers every file dialog with the same file.
class ChosenFile final : public listora::FileDialogs {
public:
    explicit ChosenFile(const fs::path& path) : m_path(QString::fromStdString(path.string())) {}
    std::optional<QString> AskSaveFileName(const listora::FileDialogRequest&) override { return m_path; }
    std::optional<QString> AskOpenFileName(const listora::FileDialogRequest&) override { return m_path; }

private:
    QString m_path;
};

fs::path TempPath(const std::string& name) {
    return fs::temp_directory_path() / ("listora-bench-csv-import-" + std::to_string(::getpid()) + "-" + name);
}

bool g_csvWritten = false;

// The CSV file, written once per run from the realistic database by the program's own export.
const fs::path& CsvFile() {
    static const fs::path csv = [] {
        g_csvWritten = true;
        const fs::path database = TempPath("source.dat");
        const fs::path file = TempPath("tasks.csv");
        listora::bench::WriteRealisticDatabase(database);
        listora::bench::Surroundings s;
        TTMFacade kernel(s.clock, s.prompter);
        kernel.OpenFile(database);
        kernel.Load(false);
        listora::WriteCsvFile(kernel, file.string(), kernel.Context());
        kernel.CloseFile();
        fs::remove(database);
        return file;
    }();
    return csv;
}

// An empty database open in a kernel, its grid shown in a window of a usual size.
struct EmptyDatabaseOnScreen {
    listora::bench::Surroundings s;
    fs::path file = TempPath("import.dat");
    std::unique_ptr<TTMFacade> kernel;
    std::unique_ptr<listora::ModelSignals> modelSignals;
    std::unique_ptr<listora::TTMTaskViewController> controller;
    std::unique_ptr<listora::TaskGridView> view;

    EmptyDatabaseOnScreen() {
        fs::remove(file);
        kernel = std::make_unique<TTMFacade>(s.clock, s.prompter);
        kernel->OpenFile(file, true);
        modelSignals = std::make_unique<listora::ModelSignals>(*kernel);
        controller = std::make_unique<listora::TTMTaskViewController>(*modelSignals, s.clock, s.prompter, false);
        view = std::make_unique<listora::TaskGridView>(*controller);
        view->resize(1280, 760);
        view->show();
        QApplication::processEvents();
    }
    ~EmptyDatabaseOnScreen() {
        view.reset();
        controller.reset();
        modelSignals.reset();
        kernel->CloseFile();
        kernel.reset();
        std::error_code ignored;
        fs::remove(file, ignored);
    }
};

void BM_ImportCsvIntoShownGrid(benchmark::State& state) {
    ChosenFile dialogs(CsvFile());
    std::int32_t tasks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto screen = std::make_unique<EmptyDatabaseOnScreen>();
        listora::DataExchangeCommands exchange(*screen->kernel, dialogs, screen->s.prompter);
        exchange.SetParent(screen->view.get());
        QImage image(screen->view->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        state.ResumeTiming();

        exchange.ImportCsv();
        // The grid reads its rows when the import's batch ends, and paints them once the loop is idle.
        QApplication::processEvents();
        screen->view->viewport()->render(&image);

        state.PauseTiming();
        tasks = screen->kernel->GetTaskManager()->GetCount();
        if (screen->controller->ViewModel().RowCount() != tasks) {
            state.SkipWithError("the grid does not show the imported tasks");
        }
        screen.reset();
        state.ResumeTiming();
    }
    state.counters["tasks"] = tasks;
}
BENCHMARK(BM_ImportCsvIntoShownGrid)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

} // namespace listora

int main(int argc, char** argv) {
    const int result = listora::bench::RunWithQtApplication<QApplication>(argc, argv);
    if (listora::g_csvWritten) {
        std::error_code ignored;
        std::filesystem::remove(listora::CsvFile(), ignored);
    }
    return result;
}
