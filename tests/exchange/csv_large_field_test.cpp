#include "csv_test_support.h"

#include "support/allocation_probe.h"

#include <gtest/gtest.h>

namespace listora::test {
namespace {

constexpr std::size_t kFieldBytes = 100 * 1024 * 1024;

// A field as long as the file: the reader holds it once, never a doubled buffer for it.
TEST(CsvLargeField, AHundredMegabyteFieldCostsNoMoreThanItsOwnSize) {
    std::string csv = "\"name\"\r\"";
    csv.append(kFieldBytes, 'x');
    csv += "\"\r";
    CsvModel model;
    ResetLargestAllocation();
    ASSERT_TRUE(model.Import(csv));
    EXPECT_LE(LargestAllocation(), kFieldBytes + 16);
    ASSERT_EQ(model.tasks.GetCount(), 1);
    EXPECT_EQ(model.Task(0)->GetName().size(), kFieldBytes);
}

TEST(CsvLargeField, AnUnterminatedHundredMegabyteFieldIsReportedAndDropped) {
    std::string csv = "\"name\"\r\"a\"\r\"";
    csv.append(kFieldBytes, 'y');
    CsvModel model;
    ResetLargestAllocation();
    EXPECT_FALSE(model.Import(csv));
    EXPECT_LE(LargestAllocation(), kFieldBytes + 16);
    EXPECT_EQ(model.Names(), (std::vector<std::string>{"a", ""}));
}

} // namespace
} // namespace listora::test
