// Find Task(s) as the user sees it, at 100,000 and 1,000,000 tasks of the realistic database
// (bench/database_generator.h): the search and the "Search result" list filled with what it found, from
// the command to the list shown.

// The model's headers come before any Qt header: Qt's keywords would clash with their names.
#include "database_generator.h"
#include "qt_bench_main.h"

#include "ui/models/model_signals.h"
#include "ui/control/search_result_controller.h"
#include "ui/control/task_view_ports.h"
#include "ui/views/search_result_list.h"

#include <QApplication>
#include <QDockWidget>
#include <QListView>
#include <QMainWindow>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

namespace listora {

namespace {

using listora::bench::Surroundings;

std::filesystem::path DatabaseFor(int taskCount) {
    const char* kept = std::getenv("LISTORA_BENCH_DATABASES");
    const std::filesystem::path folder = kept != nullptr ? std::filesystem::path(kept)
                                                         : std::filesystem::temp_directory_path() /
                                                               ("listora-bench-result-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path file =
        folder /
        (taskCount == listora::bench::kTaskCount ? "realistic.dat" : "realistic-" + std::to_string(taskCount) + ".dat");
    if (kept == nullptr || !std::filesystem::exists(file)) {
        listora::bench::WriteRealisticDatabase(file, taskCount);
    }
    return file;
}

// Every task shown, none focused.
class AllShown final : public listora::TaskGridQuery {
public:
    ITMTask* FocusedTask() const override { return nullptr; }
    bool IsTaskVisible(const ITMTask*) const override { return true; }
    std::vector<ITMTask*> SelectedTasks() const override { return {}; }
    void SelectTasks(const std::vector<ITMTask*>&, bool) override {}
};

struct Window {
    Surroundings s;
    TTMFacade kernel{s.clock, s.prompter};
    listora::ModelSignals modelSignals{kernel};
    AllShown grid;
    QMainWindow window;
    QDockWidget* panel = new QDockWidget(QStringLiteral("Search result"), &window);
    QListView* list = listora::CreateSearchResultList(*panel);
    listora::TTMSearchResultController controller{s.prompter};
    listora::TFindTaskParam wanted;

    explicit Window(int taskCount) {
        kernel.OpenFile(DatabaseFor(taskCount));
        kernel.Load(false);
        window.addDockWidget(Qt::BottomDockWidgetArea, panel);
        controller.SetModelSignals(&modelSignals);
        controller.SetTaskGridQuery(&grid);
        controller.SetPanel(panel);
        controller.SetResultList(list);
        controller.SetFindDialog([this](listora::TFindTaskParam& param) {
            param = wanted;
            return true;
        });
        window.resize(1000, 700);
        window.show();
        QApplication::processEvents();
    }
};

Window& WindowFor(int taskCount) {
    static std::unique_ptr<Window> window;
    static int loadedCount = 0;
    if (window == nullptr || loadedCount != taskCount) {
        window.reset();
        window = std::make_unique<Window>(taskCount);
        loadedCount = taskCount;
    }
    return *window;
}

// Arg 0: the task count; arg 1: 0 one task's name, 1 a word of every note (every task found). The time is
// until every found task is listed; "stall_ms" is the longest the window did not answer (the command
// itself, or one later step of the listing).
void BM_FindAndListTasks(benchmark::State& state) {
    Window& window = WindowFor(static_cast<int>(state.range(0)));
    window.wanted = {};
    if (state.range(1) == 0) {
        window.wanted.text = "request " + std::to_string(100000 + state.range(0) / 2);
    } else {
        window.wanted.text = "drawings";
        window.wanted.inNote = true;
    }
    double stall = 0;
    const auto timed = [&stall](const auto& step) {
        const auto start = std::chrono::steady_clock::now();
        step();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        stall = std::max(stall, took.count());
    };
    for (auto _ : state) {
        timed([&window] { window.controller.FindTasks(); });
        // Each pass of the event loop is what the window does between two of the user's events.
        while (static_cast<std::size_t>(window.list->model()->rowCount()) < window.controller.Found().size()) {
            timed([] { QApplication::processEvents(); });
        }
        timed([] { QApplication::processEvents(); });
    }
    state.counters["found"] = static_cast<double>(window.controller.Found().size());
    state.counters["stall_ms"] = stall;
}
BENCHMARK(BM_FindAndListTasks)
    ->ArgsProduct({{100'000, 1'000'000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

} // namespace listora

int main(int argc, char** argv) {
    return listora::bench::RunWithQtApplication<QApplication>(argc, argv);
}
