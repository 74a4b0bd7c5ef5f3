// Feeds arbitrary bytes to the CSV importer over a small model, then exports the result. Built
// only by the fuzzing build (clang -fsanitize=fuzzer), with tests/ on the include path.
#include "core/itm_category.h"
#include "core/itm_task.h"
#include "exchange/csv_export.h"
#include "exchange/csv_import.h"
#include "model/category_manager.h"
#include "model/task_manager.h"
#include "io/memory_stream.h"
#include "support/test_kernel.h"

#include <cstddef>
#include <cstdint>

namespace listora {

int FuzzCsvImport(const std::uint8_t* data, std::size_t size) {
    test::TestKernel kernel;
    TTMTaskManager tasks(kernel, kernel.context);
    TTMCategoryManager categories(kernel, kernel.context);
    kernel.SetTaskManager(&tasks);
    kernel.SetCategoryManager(&categories);

    // Something for "id" and "category" values to find.
    ITMTask* existing = tasks.CreateTask();
    existing->SetId("{00000000-0000-4000-8000-000000000001}");
    existing->SetName("existing");
    ITMCategory* work = categories.GetRoot()->AddChild();
    work->SetName("Work");

    MemoryStream input(data, size);
    TCSVImport importer(&input, &tasks, kernel.context);
    importer.Import();

    MemoryStream output;
    TCSVExport(&tasks, &output, kernel.context).Execute();
    return 0;
}

} // namespace listora

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return listora::FuzzCsvImport(data, size);
}
