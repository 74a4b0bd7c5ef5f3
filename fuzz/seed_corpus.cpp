// Writes the small valid inputs the fuzzing corpora start from: sample databases of every format
// version, the clipboard payload of their tasks and their CSV export.
//   fuzz_seed_corpus CORPUS_FOLDER   (writes CORPUS_FOLDER/<target>/<name>)
#include "core/clock.h"
#include "kernel/facade.h"
#include "core/itm_task.h"
#include "core/ports/prompter.h"
#include "kernel/task_clipboard.h"
#include "exchange/csv_export.h"
#include "model/task_manager.h"
#include "io/memory_stream.h"
#include "support/database_writer.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

void WriteSeed(const fs::path& folder, const std::string& name, const std::string& bytes) {
    fs::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary) << bytes;
}

struct Loaded {
    listora::ManualClock clock{46100.0};
    listora::SilentPrompter prompter;
    TTMFacade kernel{clock, prompter, {}, akTeam};
};

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seed_corpus CORPUS_FOLDER\n");
        return 2;
    }
    const fs::path root = argv[1];
    using listora::test::SampleOptions;
    using listora::test::WriteSampleDatabase;

    for (const std::int32_t version : {1, 3, 4, 6, 7, 8, 10, 12, 13, 14, 17, 18, 19, 20, 21}) {
        WriteSeed(root / "fuzz_database", "sample_v" + std::to_string(version), WriteSampleDatabase(version));
    }
    SampleOptions protectedTeam;
    protectedTeam.applicationKind = 2;
    protectedTeam.isProtected = 1;
    protectedTeam.password = "secret";
    protectedTeam.trailing = "stale";
    WriteSeed(root / "fuzz_database", "sample_v21_team_protected", WriteSampleDatabase(21, protectedTeam));

    Loaded loaded;
    loaded.kernel.SetStream(std::make_unique<listora::MemoryStream>(WriteSampleDatabase(21)));
    if (!loaded.kernel.Load(false)) {
        std::fprintf(stderr, "fuzz_seed_corpus: the sample database does not load\n");
        return 1;
    }
    TTMTaskManager& tasks = loaded.kernel.Tasks();
    std::vector<ITMTask*> all;
    for (std::int32_t i = 0; i < tasks.GetCount(); ++i) {
        all.push_back(tasks.GetTask(i));
    }
    WriteSeed(root / "fuzz_clipboard", "sample_tasks", listora::BuildTaskClipboardPayload(tasks, all, 0));
    WriteSeed(root / "fuzz_clipboard", "sample_first_task",
              listora::BuildTaskClipboardPayload(tasks, {all.front()}, 2));

    listora::MemoryStream csv;
    TCSVExport(&tasks, &csv, loaded.kernel.Context()).Execute();
    WriteSeed(root / "fuzz_csv_import", "sample_export.csv", csv.TakeBytes());
    WriteSeed(root / "fuzz_csv_import", "names_only.csv", "\"name\"\r\n\"First\"\r\n\"Second, \"\"quoted\"\"\"\r\n");
    WriteSeed(root / "fuzz_csv_import", "id_and_category.csv",
              "\"id\",\"name\",\"category\",\"priority\"\r\n"
              "\"{00000000-0000-4000-8000-000000000001}\",\"changed\",\"Work\",\"High\"\r\n");
    return 0;
}
