// Planora over the realistic database of 100,000 tasks, about nine in ten of them with a reminder that
// has come due: the time from the reminder check to the reminder window painted with every one of
// them listed, how long the program does not answer when a long absence has let them all fall due.
// Arming them again and closing the window between runs is not timed.

// The model's headers come before any Qt header: Qt's keywords would clash with their names.
#include "database_generator.h"
#include "planora_home.h"
#include "qt_bench_main.h"

#include "core/itm_task.h"
#include "core/itm_task_manager.h"
#include "kernel/facade.h"
#include "scheduling/reminder_controller.h"
#include "ui/dialogs/reminder_dialog.h"
#include "ui/shell/main_window.h"
#include "ui/shell/command_module.h"
#include "ui/shell/core_module.h"
#include "ui/shell/reminder_module.h"
#include "ui/shell/task_module.h"
#include "ui/platform/program_folders.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace listora {

namespace {

namespace fs = std::filesystem;

void BM_DueRemindersShown(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const fs::path root = fs::temp_directory_path() / ("listora-bench-reminders-" + std::to_string(::getpid()));
    fs::create_directories(root);
    fs::copy_file(listora::bench::RealisticDatabaseOf(count, root / "databases"), root / "tasks.tqdb");
    const listora::ProgramFolders folders = listora::bench::PlanoraFoldersIn(root);
    {
        listora::Tdm module(listora::akOrganizer, folders);
        if (!module.Start((root / "tasks.tqdb").string())) {
            std::abort();
        }
        module.MainWindow()->resize(1280, 900);
        module.MainWindow()->show();
        QApplication::processEvents();
        // The load has fired them already: these are the tasks to remind of again in every run.
        std::vector<ITMTask*> due;
        for (std::int32_t i = 0; i < module.Reminders().Controller().Count(); ++i) {
            due.push_back(module.Reminders().Controller().GetTask(i));
        }
        listora::TFrmReminder& window = module.Reminders().Form();
        QImage image;
        for (auto _ : state) {
            state.PauseTiming();
            window.close();
            for (ITMTask* task : due) {
                task->SetIsReminder(true);
                task->SetNextReminder(1.0);
            }
            QApplication::processEvents();
            state.ResumeTiming();

            module.Core().Kernel().GetTaskManager()->CheckReminders();
            QApplication::processEvents();
            if (image.size() != window.size()) {
                image = QImage(window.size(), QImage::Format_ARGB32_Premultiplied);
            }
            window.render(&image);
        }
        state.counters["rows"] = window.RowCount();
    }
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

BENCHMARK(BM_DueRemindersShown)->Arg(100'000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

} // namespace listora

int main(int argc, char** argv) {
    return listora::bench::RunWithQtApplication<QApplication>(argc, argv);
}
