#include "ui/views/grid_print/page_setup_file.h"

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
constexpr int kLargestMarginHundredths = 100 * 100;

} // namespace

void RestorePageSetup(QPrinter& printer, const std::filesystem::path& file, std::string_view section) {
    if (file.empty() || !std::filesystem::exists(file)) {
        return;
    }
    try {
        const TSettings settings(file.string());
        const int sizeId = settings.ReadValue(section, "PageSize", -1);
        if (sizeId >= 0 && sizeId < QPageSize::LastPageSize && sizeId != QPageSize::Custom) {
            printer.setPageSize(QPageSize(static_cast<QPageSize::PageSizeId>(sizeId)));
        }
        const int orientation = settings.ReadValue(section, "Orientation", -1);
        if (orientation == QPageLayout::Portrait || orientation == QPageLayout::Landscape) {
            printer.setPageOrientation(static_cast<QPageLayout::Orientation>(orientation));
        }
        const int margins[] = {
            settings.ReadValue(section, "MarginLeft", -1), settings.ReadValue(section, "MarginTop", -1),
            settings.ReadValue(section, "MarginRight", -1), settings.ReadValue(section, "MarginBottom", -1)};
        for (const int margin : margins) {
            if (margin < 0 || margin > kLargestMarginHundredths) {
                return;
            }
        }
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
    const auto hundredths = [](double millimetres) { return static_cast<int>(millimetres * kHundredths + 0.5); };
    try {
        TSettings settings(file.string());
        settings.BeginUpdate();
        settings.WriteValue(section, "PageSize", static_cast<int>(layout.pageSize().id()));
        settings.WriteValue(section, "Orientation", static_cast<int>(layout.orientation()));
        settings.WriteValue(section, "MarginLeft", hundredths(margins.left()));
        settings.WriteValue(section, "MarginTop", hundredths(margins.top()));
        settings.WriteValue(section, "MarginRight", hundredths(margins.right()));
        settings.WriteValue(section, "MarginBottom", hundredths(margins.bottom()));
        settings.EndUpdate();
    } catch (const std::exception&) {
        // The next run starts from the printer's defaults.
    }
}

} // namespace listora
