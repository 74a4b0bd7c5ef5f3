/*
 * Writes a sample grid as an XLSX file and checks that IsWholeXmlPackage accepts its bytes but
 * rejects empty, cut and altered copies.
 */
#include "exchange/grid_export/zip_package_check.h"

#include "exchange/grid_export/grid_export.h"
#include "exchange/grid_export/grid_xlsx.h"
#include "support/sample_grid.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace listora::test {
namespace {

TEST(ZipPackageCheck, OnlyAWholePackagePasses) {
    TempDir folder;
    const std::string path = folder.File("grid.xlsx");
    WriteGridXlsx(SampleGrid(), path);
    const std::string whole = TempDir::ReadFile(path);
    ASSERT_TRUE(IsWholeXmlPackage(whole));

    EXPECT_FALSE(IsWholeXmlPackage(""));
    EXPECT_FALSE(IsWholeXmlPackage(whole.substr(0, whole.size() / 2)));
    EXPECT_FALSE(IsWholeXmlPackage(whole.substr(0, whole.size() - 1)));
    std::string damaged = whole;
    // A byte inside the first part's compressed data.
    damaged[60] = static_cast<char>(damaged[60] ^ 0x5A);
    // The length is unchanged here, so a check of size or end of file alone would not notice the
    // damage.
    EXPECT_FALSE(IsWholeXmlPackage(damaged));
}

} // namespace
} // namespace listora::test
