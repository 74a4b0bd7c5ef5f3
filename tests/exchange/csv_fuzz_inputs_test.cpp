/*
 * Imports every kept fuzzer input into a fresh model and exports the result again. Seed files must
 * import completely; for the others it is enough that the import returns and leaves tasks that can
 * still be exported.
 */
#include "core/itm_category.h"
#include "core/itm_task.h"
#include "exchange/csv_export.h"
#include "exchange/csv_import.h"
#include "model/category_manager.h"
#include "model/task_manager.h"
#include "io/memory_stream.h"
#include "support/temp_dir.h"
#include "support/test_kernel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace listora::test {
namespace {

namespace fs = std::filesystem;

// The seeds the CSV fuzzer starts from (valid files) and every input it found a fault with.
std::vector<std::pair<fs::path, bool>> KeptCsvInputs() {
    const fs::path fuzz = fs::path(LISTORA_SOURCE_DIR) / "fuzz";
    std::vector<std::pair<fs::path, bool>> inputs;
    for (const char* kind : {"corpus", "regressions"}) {
        const fs::path folder = fuzz / kind / "fuzz_csv_import";
        // Either folder may be absent; the test itself checks that at least one input was found.
        if (!fs::is_directory(folder)) {
            continue;
        }
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            // Names starting with a dot are passed over, so hidden helper files are not taken for
            // inputs. The flag stored with each path is true for seeds.
            if (entry.is_regular_file() && entry.path().filename().string().front() != '.') {
                inputs.emplace_back(entry.path(), std::string(kind) == "corpus");
            }
        }
    }
    // Directory iteration has no fixed order, so sorting keeps the order of runs the same
    // everywhere.
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

TEST(CsvFuzzInputs, EveryKeptInputImportsOrStopsCleanly) {
    const auto inputs = KeptCsvInputs();
    // Without this check an empty list would let the loop below pass without testing anything.
    ASSERT_FALSE(inputs.empty()) << "the checked-in seeds are missing";
    for (const auto& [path, seed] : inputs) {
        SCOPED_TRACE(path.string());
        TestKernel kernel;
        TTMTaskManager tasks(kernel, kernel.context);
        TTMCategoryManager categories(kernel, kernel.context);
        kernel.SetTaskManager(&tasks);
        kernel.SetCategoryManager(&categories);
        // A task and a category exist beforehand, so that inputs can also meet data already in the
        // model.
        ITMTask* existing = tasks.CreateTask();
        existing->SetId("{00000000-0000-4000-8000-000000000001}");
        categories.GetRoot()->AddChild()->SetName("Work");
        const std::string bytes = TempDir::ReadFile(path.string());
        MemoryStream input(bytes.data(), bytes.size());

        const bool imported = TCSVImport(&input, &tasks, kernel.context).Import();

        if (seed) {
            EXPECT_TRUE(imported);
        }
        MemoryStream output;
        EXPECT_TRUE(TCSVExport(&tasks, &output, kernel.context).Execute());
    }
}

} // namespace
} // namespace listora::test
