/*
 * Imports 2000 pseudo-random texts and checks rules that must hold whatever the text was, instead
 * of exact results. Each round builds a new model with one category and one task, so a text can
 * refer to things that already exist, and no round depends on what an earlier one imported.
 */
#include "csv_test_support.h"

#include "exchange/csv_columns.h"

#include <gtest/gtest.h>

#include <random>

namespace listora::test {
namespace {

// Pieces that steer the reader into every state and the importer into every column.
std::string RandomCsv(std::mt19937& random, const std::string& existingId) {
    // The zero byte needs the count constructor, since a literal would be cut off at it.
    std::vector<std::string> pieces = {"\"",       "\"\"",
                                       ",",        "\r",
                                       "\n",       "\r\n",
                                       " ",        "x",
                                       "\xFF",     std::string(1, '\0'),
                                       "True",     "High",
                                       "Ok",       "2026-01-02 03:04:05",
                                       "1.5",      "-7",
                                       existingId, "Work",
                                       "Root",     "{0A1B2C3D-0000-4000-8000-000000000009}"};
    for (std::string_view header : kCsvColumnHeaders) {
        pieces.emplace_back(header);
    }
    // Both bounds are inclusive, hence the minus one. A length of 0 gives an empty import.
    std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
    std::uniform_int_distribution<int> length(0, 200);
    std::string csv;
    for (int n = length(random); n > 0; --n) {
        csv += pieces[pick(random)];
    }
    return csv;
}

TEST(CsvRandomInput, AnyBytesImportWithoutHarmAndTheModelStillExports) {
    // The fixed seed repeats the same texts with the same standard library, so a reported round
    // number can be run again.
    std::mt19937 random(20261216);
    for (int round = 0; round < 2000; ++round) {
        CsvModel model;
        model.AddCategory("Work");
        ITMTask* existing = model.AddTask("existing");
        const std::string csv = RandomCsv(random, existing->GetId());
        // The result is ignored because a text may well end inside a quoted field.
        model.Import(csv);
        // Updates begun by an import must also be ended when it fails.
        EXPECT_EQ(model.kernel.UpdateCount(), 0);
        const std::string exported = model.Export();
        ASSERT_EQ(exported.substr(0, kCsvHeader.size()), kCsvHeader) << "round " << round;
        for (std::int32_t i = 0; i < model.tasks.GetCount(); ++i) {
            const ITMCategory* category = model.Task(i)->GetCategory();
            ASSERT_TRUE(category == nullptr || !category->IsRoot()) << "round " << round;
        }
    }
}

} // namespace
} // namespace listora::test
