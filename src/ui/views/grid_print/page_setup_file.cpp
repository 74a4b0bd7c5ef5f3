/*
 * Carries a printer's paper size, orientation and margins to and from one section of a settings
 * file. Both directions go through a SettingsTable with the same keys, enums stored as their
 * numbers and margins as scaled integers. Restoring checks each number before it reaches the
 * printer, since the file may hold anything; exceptions derived from std::exception end either
 * call quietly.
 */
#include "ui/views/grid_print/page_setup_file.h"

#include "app/layout_files.h"
#include "app/settings.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include <exception>

namespace listora {

namespace {

// Margins are kept in hundredths of a millimetre: the settings file holds whole numbers.
constexpr double kHundredths = 100.0;
// 10000 hundredths, that is 100 mm, for each side.
constexpr int kLargestMarginHundredths = 100 * 100;

using File = PrintStylesFile;

} // namespace

void RestorePageSetup(QPrinter& printer, const std::filesystem::path& file, std::string_view section) {
    if (file.empty() || !std::filesystem::exists(file)) {
        return;
    }
    try {
        TSettings settings(file.string());
        SettingsTable setup(File::kTable, std::string(section));
        setup.Read(settings);
        const int sizeId = setup.Int(File::kPageSize);
        // The range is checked before the cast to the enum. Custom is refused because an id alone
        // carries no dimensions.
        if (sizeId >= 0 && sizeId < QPageSize::LastPageSize && sizeId != QPageSize::Custom) {
            printer.setPageSize(QPageSize(static_cast<QPageSize::PageSizeId>(sizeId)));
        }
        const int orientation = setup.Int(File::kOrientation);
        if (orientation == QPageLayout::Portrait || orientation == QPageLayout::Landscape) {
            printer.setPageOrientation(static_cast<QPageLayout::Orientation>(orientation));
        }
        const int margins[] = {setup.Int(File::kMarginLeft), setup.Int(File::kMarginTop), setup.Int(File::kMarginRight),
                               setup.Int(File::kMarginBottom)};
        // One margin out of range drops all four, so the printer never gets a mixture; a paper
        // size and orientation set above stay in force.
        for (const int margin : margins) {
            if (margin < 0 || margin > kLargestMarginHundredths) {
                return;
            }
        }
        // Margins come last, so that they apply to the paper and orientation already restored.
        printer.setPageMargins(QMarginsF(margins[0] / kHundredths, margins[1] / kHundredths, margins[2] / kHundredths,
                                         margins[3] / kHundredths),
                               QPageLayout::Millimeter);
    } catch (const std::exception&) {
        // The printer keeps its own setup.
    }
}

void SavePageSetup(const QPrinter& printer, const std::filesystem::path& file, std::string_view section) {
    if (file.empty()) {
        return;
    }
    const QPageLayout layout = printer.pageLayout();
    const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
    // The cast cuts off the fraction, so adding a half rounds to the nearest: 12.346 mm becomes
    // 1235.1 and is stored as 1235, not 1234.
    const auto hundredths = [](double millimetres) { return static_cast<int>(millimetres * kHundredths + 0.5); };
    try {
        SettingsTable setup(File::kTable, std::string(section));
        setup.Set(File::kPageSize, static_cast<int>(layout.pageSize().id()));
        setup.Set(File::kOrientation, static_cast<int>(layout.orientation()));
        setup.Set(File::kMarginLeft, hundredths(margins.left()));
        setup.Set(File::kMarginTop, hundredths(margins.top()));
        setup.Set(File::kMarginRight, hundredths(margins.right()));
        setup.Set(File::kMarginBottom, hundredths(margins.bottom()));
        TSettings settings(file.string());
        setup.Write(settings);
    } catch (const std::exception&) {
        // The next run starts from the printer's defaults.
    }
}

} // namespace listora
