/*
 * Replays saved fuzzer inputs through the kernel, one test for database files and one for
 * clipboard payloads. KeptInputsOf collects the files of a target and marks those from the corpus
 * as seeds; each test then builds a fresh kernel per file, so no input sees state left by another.
 * A seed has to load or paste something, while a regression may also be refused or paste nothing.
 * The file path goes into the trace, so a failure names its input.
 */
#include "core/ports/clipboard_port.h"
#include "core/clock.h"
#include "kernel/database_format.h"
#include "kernel/facade.h"
#include "core/itm_category.h"
#include "core/itm_task.h"
#include "model/category_manager.h"
#include "io/memory_stream.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace listora::test {
namespace {

namespace fs = std::filesystem;

struct KeptInput {
    fs::path path;
    // A checked-in seed is a valid input; a regression only has to be survived.
    bool seed = false;
};

// The seeds the fuzzers start from and every input they found a fault with, replayed through the
// program's own readers on each test run.
std::vector<KeptInput> KeptInputsOf(const std::string& target) {
    const fs::path fuzz = fs::path(LISTORA_SOURCE_DIR) / "fuzz";
    std::vector<KeptInput> inputs;
    for (const char* kind : {"corpus", "regressions"}) {
        const fs::path folder = fuzz / kind / target;
        // A target may lack either folder, and directory_iterator would throw on a missing one. If
        // both are missing the list comes back empty, which the callers assert against.
        if (!fs::is_directory(folder)) {
            continue;
        }
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            // Dot files are left out, as they are not inputs.
            if (entry.is_regular_file() && entry.path().filename().string().front() != '.') {
                inputs.push_back({entry.path(), std::string(kind) == "corpus"});
            }
        }
    }
    // Directory iteration has no specified order; sorting by path makes runs replay the inputs in
    // the same order everywhere.
    std::sort(inputs.begin(), inputs.end(), [](const KeptInput& a, const KeptInput& b) { return a.path < b.path; });
    return inputs;
}

class BytesClipboard final : public ClipboardPort {
public:
    explicit BytesClipboard(std::string bytes) : m_bytes(std::move(bytes)) {}
    bool HasFormat(std::string_view format) const override { return format == kTaskClipboardFormat; }
    // The format is ignored: the same bytes answer any request, and HasFormat alone limits what is
    // offered.
    std::string GetData(std::string_view) const override { return m_bytes; }
    void SetData(std::string_view, std::string bytes) override { m_bytes = std::move(bytes); }
    void SetDataAndText(std::string_view format, std::string bytes, std::string) override {
        SetData(format, std::move(bytes));
    }

private:
    std::string m_bytes;
};

TEST(FuzzInputs, EveryKeptDatabaseIsReadOrRefusedCleanly) {
    const std::vector<KeptInput> inputs = KeptInputsOf("fuzz_database");
    ASSERT_FALSE(inputs.empty()) << "the checked-in seeds are missing";
    for (const KeptInput& input : inputs) {
        SCOPED_TRACE(input.path.string());
        ManualClock clock{46100.0};
        ScriptedPrompter prompter;
        TTMFacade kernel(clock, prompter, {}, akTeam);
        // Leaves rejected false whatever password is passed in.
        kernel.SetPasswordCheck([](const std::string&, bool& rejected) { rejected = false; });
        kernel.SetStream(std::make_unique<MemoryStream>(TempDir::ReadFile(input.path.string())));

        const bool loaded = kernel.Load(false);

        if (input.seed) {
            EXPECT_TRUE(loaded);
        }
        // A loaded database is also written back, so whatever the reader accepted must survive the
        // writer. Any other outcome, including a load that succeeds but leaves nothing open, must
        // have shown a text starting with the read error message.
        if (loaded && kernel.IsOpen()) {
            kernel.Save();
        } else {
            EXPECT_NE(std::find_if(prompter.Texts().begin(), prompter.Texts().end(),
                                   [](const std::string& text) { return text.starts_with(kReadErrorMessage); }),
                      prompter.Texts().end());
        }
    }
}

TEST(FuzzInputs, EveryKeptClipboardPayloadPastesOrPastesNothing) {
    const std::vector<KeptInput> inputs = KeptInputsOf("fuzz_clipboard");
    ASSERT_FALSE(inputs.empty()) << "the checked-in seeds are missing";
    for (const KeptInput& input : inputs) {
        SCOPED_TRACE(input.path.string());
        ManualClock clock{46100.0};
        ScriptedPrompter prompter;
        TTMFacade kernel(clock, prompter, {}, akTeam);
        BytesClipboard clipboard(TempDir::ReadFile(input.path.string()));
        kernel.SetClipboard(&clipboard);
        kernel.SetStream(std::make_unique<MemoryStream>());
        ITMCategory* category = kernel.Categories().GetRoot()->GetChild(0);

        std::vector<ITMTask*> pasted;
        kernel.PasteTasksFromClipboard(category, pasted);

        if (input.seed) {
            EXPECT_FALSE(pasted.empty());
        }
        // For a regression that pastes nothing the loop has no work; tasks that do arrive must sit
        // in the category they were pasted into.
        for (ITMTask* task : pasted) {
            EXPECT_EQ(task->GetCategory(), category);
        }
    }
}

} // namespace
} // namespace listora::test
