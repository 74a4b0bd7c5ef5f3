/*
 * Saves a printer's page size, orientation and margins to a file and restores them into a fresh
 * printer. The name passed along selects the section of the file, and unusable or absent input
 * must leave the printer's layout as it was.
 */
#include "ui/views/grid_print/page_setup_file.h"

#include "support/temp_dir.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include <gtest/gtest.h>

#include <fstream>

namespace listora::test {
namespace {

TEST(PageSetupFile, TheSetupOfOnePrintoutComesBackInTheNextRunAndLeavesTheOtherAlone) {
    TempDir folder;
    const std::filesystem::path file = folder.Path() / "print_style.dsk";
    QPrinter used;
    used.setPageSize(QPageSize(QPageSize::A5));
    used.setPageOrientation(QPageLayout::Landscape);
    // The order is left, top, right, bottom; four different values reveal any swapped sides.
    used.setPageMargins(QMarginsF(12.5, 7, 20, 3.25), QPageLayout::Millimeter);
    SavePageSetup(used, file, "TaskGrid");

    QPrinter next;
    RestorePageSetup(next, file, "TaskGrid");
    EXPECT_EQ(next.pageLayout().pageSize().id(), QPageSize::A5);
    EXPECT_EQ(next.pageLayout().orientation(), QPageLayout::Landscape);
    const QMarginsF margins = next.pageLayout().margins(QPageLayout::Millimeter);
    EXPECT_NEAR(margins.left(), 12.5, 0.01);
    EXPECT_NEAR(margins.top(), 7, 0.01);
    EXPECT_NEAR(margins.right(), 20, 0.01);
    EXPECT_NEAR(margins.bottom(), 3.25, 0.01);

    QPrinter other;
    const QPageLayout before = other.pageLayout();
    // Only "TaskGrid" was saved, so this name finds nothing to apply.
    RestorePageSetup(other, file, "CategoryTree");
    EXPECT_TRUE(other.pageLayout().isEquivalentTo(before));
}

TEST(PageSetupFile, NonsenseInTheFileLeavesThePrintersOwnSetup) {
    TempDir folder;
    const std::filesystem::path file = folder.Path() / "print_style.dsk";
    // The right and bottom margins are valid, yet they must not be applied alone. The temporary
    // stream closes at the end of the statement, so the text is on disk before it is read.
    std::ofstream(file) << "[TaskGrid]\nPageSize=99999\nOrientation=7\nMarginLeft=-5\nMarginTop=x\n"
                           "MarginRight=3\nMarginBottom=3\n";
    QPrinter printer;
    const QPageLayout before = printer.pageLayout();
    RestorePageSetup(printer, file, "TaskGrid");
    EXPECT_TRUE(printer.pageLayout().isEquivalentTo(before));

    QPrinter missing;
    RestorePageSetup(missing, folder.Path() / "none.dsk", "TaskGrid");
    // Comparing with the first printer's layout works because both printers start from the same
    // defaults.
    EXPECT_TRUE(missing.pageLayout().isEquivalentTo(before));
}

} // namespace
} // namespace listora::test
