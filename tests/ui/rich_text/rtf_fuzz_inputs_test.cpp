/*
 * Puts the stored fuzzer inputs through a read, write and read again, so that an input which once
 * caused trouble is tried on every run. It compares the text of both documents and the RTF written
 * from each.
 */
#include "ui/rich_text/rtf_reader.h"
#include "ui/rich_text/rtf_writer.h"

#include "support/temp_dir.h"

#include <QTextDocument>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace listora::test {
namespace {

namespace fs = std::filesystem;

// The seeds the RTF fuzzer starts from and every input it found a fault with.
std::vector<fs::path> KeptInputs() {
    std::vector<fs::path> inputs;
    for (const char* kind : {"corpus", "regressions"}) {
        const fs::path folder = fs::path(LISTORA_SOURCE_DIR) / "fuzz" / kind / "fuzz_rtf";
        if (!fs::is_directory(folder)) {
            // A missing folder is passed over, as there may be no regressions yet.
            continue;
        }
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            // Names starting with a dot are housekeeping files and not inputs.
            if (entry.is_regular_file() && entry.path().filename().string().front() != '.') {
                inputs.push_back(entry.path());
            }
        }
    }
    // Directory order is unspecified; sorting keeps runs comparable.
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

TEST(RtfFuzzInputsTest, EveryKeptInputReadsWritesAndReadsBackTheSame) {
    const std::vector<fs::path> inputs = KeptInputs();
    // With no inputs the loop would check nothing and the test would pass.
    ASSERT_FALSE(inputs.empty()) << "the checked-in seeds are missing";
    for (const fs::path& input : inputs) {
        SCOPED_TRACE(input.string());
        const std::string bytes = TempDir::ReadFile(input.string());
        QTextDocument first;
        ReadRtf(bytes, first);
        const std::string written = WriteRtf(first);
        QTextDocument second;
        ReadRtf(written, second);

        EXPECT_EQ(second.toPlainText(), first.toPlainText());
        // Writing what was read back must give identical bytes, which also catches lost formatting
        // that the text comparison misses.
        EXPECT_EQ(WriteRtf(second), written);
    }
}

} // namespace
} // namespace listora::test
