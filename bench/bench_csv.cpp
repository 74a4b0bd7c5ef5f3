/*
 * Times CSV export and three kinds of import: into an empty database, with a separate category for
 * each record, and over the tasks the file came from. BenchKernel supplies just the task and
 * category managers, and Fill gives it the same 100,000 tasks each time. ExportAll turns such a
 * kernel into the text that two of the imports read. Each import is checked by a count of tasks or
 * categories, so one that drops or doubles records is reported as an error instead of as a time.
 */
#include "core/clock.h"
#include "core/event_manager.h"
#include "core/itm_category.h"
#include "core/itm_kernel.h"
#include "core/model_context.h"
#include "core/ports/prompter.h"
#include "exchange/csv_export.h"
#include "exchange/csv_import.h"
#include "model/category_manager.h"
#include "model/task.h"
#include "model/task_manager.h"
#include "scheduling/recurrence_rule_factory.h"
#include "io/memory_stream.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace listora {

namespace {

constexpr int kTaskCount = 100'000;
constexpr int kCategoryCount = 20;

// The kernel services the CSV code uses: the two managers and update batching.
class BenchKernel final : public ITMKernel {
public:
    // The member initialisers run before this body, so the factory and both managers are
    // constructed while these three pointers are not yet assigned.
    BenchKernel() {
        context.clock = &clock;
        context.prompter = &prompter;
        context.ruleFactory = &factory;
    }

    // A fixed time keeps the dates that Fill derives from it, and so the exported text,
    // independent of the day of the run.
    listora::ManualClock clock{listora::EncodeDate(2026, 12, 16) + listora::EncodeTime(9, 30)};
    listora::SilentPrompter prompter;
    // The order of these members matters: the factory and the managers are constructed from the
    // context, so it has to come before them, and it is destroyed after them.
    listora::ModelContext context;
    TTMRecurrenceRuleFactory factory{context};
    TTMTaskManager tasks{*this, context};
    TTMCategoryManager categories{*this, context};

    // Code run against this kernel has to do without events, filters, resources and assignments,
    // as their getters return null.
    TTMEventManager* GetEventManager() const override { return nullptr; }
    ITMFilterManager* GetFilterManager() const override { return nullptr; }
    ITMFilterStruct* GetFilterStruct() const override { return nullptr; }
    // The interface hands out a mutable manager from a const getter. The cast is valid because no
    // BenchKernel here is itself a const object.
    ITMTaskManager* GetTaskManager() const override { return const_cast<TTMTaskManager*>(&tasks); }
    ITMCategoryManager* GetCategoryManager() const override { return const_cast<TTMCategoryManager*>(&categories); }
    ITMResourceManager* GetResourceManager() const override { return nullptr; }
    ITMAssignmentManager* GetAssignmentManager() const override { return nullptr; }
    bool GetPasswordRejected() const override { return false; }
    void SetPasswordCheck(listora::PasswordCheckCallback) override {}
    void AddListener(ITMKernelListener*) override {}
    void RemoveListener(ITMKernelListener*) override {}
    void CopyTasksToClipboard(const std::vector<ITMTask*>&, const std::string&) override {}
    void PasteTasksFromClipboard(ITMCategory*, std::vector<ITMTask*>&) override {}
    bool CanPasteTasks() const override { return false; }
    bool IsOpen() const override { return true; }
    bool IsBusy() const override { return false; }
    bool IsIdle() const override { return m_updates == 0; }
    void BeginUpdate() override { ++m_updates; }
    void EndUpdate() override { --m_updates; }
    bool Load(bool) override { return false; }
    void Save() override {}
    void ExportXML(listora::XmlDocument*) override {}

private:
    // Depth of nested updates: after two BeginUpdate calls the kernel is idle again only after two
    // EndUpdate calls.
    int m_updates = 0;
};

// Tasks as a user keeps them: a name, a category, most with a due date, some with a note and a
// reminder, some done.
void Fill(BenchKernel& kernel) {
    // Kept in creation order, so that a task can pick its category by index.
    std::vector<ITMCategory*> categories;
    for (int i = 0; i < kCategoryCount; ++i) {
        ITMCategory* category = kernel.categories.GetRoot()->AddChild();
        category->SetName("Category " + std::to_string(i));
        categories.push_back(category);
    }
    const listora::DateTime today = kernel.clock.Today();
    // The differing divisors mix the optional fields. Task 30 goes into category 10 with a due
    // date at today + 30.5, a note and a reminder at today + 1, but is not done, as 30 % 7 is 2.
    for (int i = 0; i < kTaskCount; ++i) {
        ITMTask* task = kernel.tasks.CreateTask();
        // The comma and the quotes make the export quote and escape each name, and the import undo
        // it.
        task->SetName("Task number " + std::to_string(i) + ", with \"quotes\"");
        task->SetCategory(categories[static_cast<std::size_t>(i % kCategoryCount)]);
        task->SetPriority(static_cast<TTaskPriority>(i % 6));
        // Three tasks in four, 75,000 in all, get a due date; the 0.5 puts it at noon.
        if (i % 4 != 0) {
            task->SetIsDueDate(true);
            task->SetDueDate(today + i % 90 + 0.5);
        }
        // Zero to sixteen hours, as fractions of a day.
        task->SetEstimatedTime((i % 17) / 24.0);
        if (i % 3 == 0) {
            task->SetNote({"First line of the note of task " + std::to_string(i), "Second line"});
        }
        if (i % 10 == 0) {
            task->SetIsReminder(true);
            task->SetReminderDate(today + 1 + i % 30);
        }
        if (i % 7 == 0) {
            task->SetDone(true);
        }
    }
}

std::string ExportAll(BenchKernel& kernel) {
    listora::MemoryStream stream;
    TCSVExport(&kernel.tasks, &stream, kernel.context).Execute();
    return stream.TakeBytes();
}

void BM_ExportCsv(benchmark::State& state) {
    BenchKernel kernel;
    Fill(kernel);
    std::size_t bytes = 0;
    for (auto _ : state) {
        // A new stream for each pass, so the growth of its buffer is part of the time.
        listora::MemoryStream stream;
        TCSVExport exporter(&kernel.tasks, &stream, kernel.context);
        exporter.Execute();
        bytes = static_cast<std::size_t>(stream.Size());
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["file_MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
    state.SetItemsProcessed(state.iterations() * kTaskCount);
}
BENCHMARK(BM_ExportCsv)->Unit(benchmark::kMillisecond);

// Into an empty database: every record makes a task and finds its category.
void BM_ImportCsv(benchmark::State& state) {
    std::string csv;
    {
        // The inner block frees the source database before the timed loop; only its text stays in
        // memory.
        BenchKernel source;
        Fill(source);
        csv = ExportAll(source);
    }
    for (auto _ : state) {
        state.PauseTiming();
        // Each pass needs an empty database, since a second import into the same one would meet
        // the tasks of the first. Building and releasing it happen with the timer paused.
        auto kernel = std::make_unique<BenchKernel>();
        listora::MemoryStream stream(csv.data(), csv.size());
        state.ResumeTiming();
        TCSVImport importer(&stream, &kernel->tasks, kernel->context);
        if (!importer.Import() || kernel->tasks.GetCount() != kTaskCount) {
            state.SkipWithError("import failed");
        }
        state.PauseTiming();
        kernel.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kTaskCount);
}
BENCHMARK(BM_ImportCsv)->Unit(benchmark::kMillisecond);

// Every record names a category of its own, as a file from a program that files each task apart does.
void BM_ImportCsvDistinctCategories(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    // Written by hand with the two columns this case needs; a lone carriage return ends each
    // record.
    std::string csv = "\"name\",\"category\"\r";
    for (int i = 0; i < count; ++i) {
        csv += "\"Task " + std::to_string(i) + "\",\"Category " + std::to_string(i) + "\"\r";
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto kernel = std::make_unique<BenchKernel>();
        listora::MemoryStream stream(csv.data(), csv.size());
        state.ResumeTiming();
        TCSVImport importer(&stream, &kernel->tasks, kernel->context);
        // Expects one category more than the file names: 10,001 for 10,000 records. A repeated or
        // lost category would change the count.
        if (!importer.Import() || kernel->categories.GetCount() != count + 1) {
            state.SkipWithError("import failed");
        }
        state.PauseTiming();
        kernel.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
// Two sizes a factor of ten apart: if the items per second drop at the larger one, the cost of a
// record grows with the number of categories.
BENCHMARK(BM_ImportCsvDistinctCategories)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// The same file over the database it came from: every record updates its task by id.
void BM_ImportCsvUpdates(benchmark::State& state) {
    // One kernel serves all passes, because an update leaves the same tasks behind for the next
    // one.
    BenchKernel kernel;
    Fill(kernel);
    const std::string csv = ExportAll(kernel);
    for (auto _ : state) {
        listora::MemoryStream stream(csv.data(), csv.size());
        TCSVImport importer(&stream, &kernel.tasks, kernel.context);
        // Records whose ids were not matched would be added as new tasks and raise the count above
        // 100,000.
        if (!importer.Import() || kernel.tasks.GetCount() != kTaskCount) {
            state.SkipWithError("import failed");
        }
    }
    state.SetItemsProcessed(state.iterations() * kTaskCount);
}
BENCHMARK(BM_ImportCsvUpdates)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace listora
