#include "ui/views/grid_print/column_fit.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

namespace listora {

namespace {

double NaturalSum(const std::vector<ColumnNeed>& needs, bool wraps) {
    double sum = 0;
    for (const ColumnNeed& need : needs) {
        if (need.wraps == wraps) {
            sum += need.natural;
        }
    }
    return sum;
}

// The natural widths with the wrapping columns (or all of them) scaled alike to take `available`.
std::vector<double> Scaled(const std::vector<ColumnNeed>& needs, double available, bool onlyWrapping) {
    std::vector<double> widths;
    double total = 0;
    for (const ColumnNeed& need : needs) {
        total += !onlyWrapping || need.wraps ? need.natural : 0;
    }
    for (const ColumnNeed& need : needs) {
        const bool scales = !onlyWrapping || need.wraps;
        widths.push_back(scales && total > 0 ? need.natural * available / total : need.natural);
    }
    if (total <= 0) {
        std::fill(widths.begin(), widths.end(), needs.empty() ? 0 : available / static_cast<double>(needs.size()));
    }
    return widths;
}

double Natural(const ColumnNeed& need) {
    return std::max(need.natural, 0.0);
}

double Compact(const ColumnNeed& need) {
    return need.compact > 0 ? std::min(need.compact, Natural(need)) : Natural(need);
}

double Least(const ColumnNeed& need) {
    return std::clamp(need.least, 0.0, Natural(need));
}

// The columns at their natural widths are too wide: the widest wrapping columns give way.
std::vector<double> GiveWay(const std::vector<ColumnNeed>& needs, double available) {
    std::vector<double> widths;
    for (const ColumnNeed& need : needs) {
        widths.push_back(Natural(need));
    }
    const double total = std::accumulate(widths.begin(), widths.end(), 0.0);
    std::vector<std::size_t> wrapping;
    double narrowest = 0;
    for (std::size_t i = 0; i < needs.size(); ++i) {
        if (needs[i].wraps) {
            wrapping.push_back(i);
            narrowest += Least(needs[i]);
        }
    }
    const double fixed = total - NaturalSum(needs, true);
    const double room = available - fixed;
    if (room >= narrowest && !wrapping.empty()) {
        // The widest wrapping columns are cut down to one common width, found by bisection: no column
        // wider than it, none narrower than its least, together the room there is.
        auto widthAt = [&](double cap) {
            double sum = 0;
            for (const std::size_t i : wrapping) {
                sum += std::max(std::min(needs[i].natural, cap), Least(needs[i]));
            }
            return sum;
        };
        double low = 0;
        double high = room;
        for (int step = 0; step < 60; ++step) {
            const double middle = (low + high) / 2;
            (widthAt(middle) <= room ? low : high) = middle;
        }
        for (const std::size_t i : wrapping) {
            widths[i] = std::max(std::min(needs[i].natural, low), Least(needs[i]));
        }
        return widths;
    }
    if (available - narrowest > 0 && fixed > 0) {
        for (std::size_t i = 0; i < needs.size(); ++i) {
            widths[i] = needs[i].wraps ? Least(needs[i]) : widths[i] * (available - narrowest) / fixed;
        }
        return widths;
    }
    return Scaled(needs, available, false);
}

} // namespace

double LeastWidth(const std::vector<ColumnNeed>& needs) {
    double sum = 0;
    for (const ColumnNeed& need : needs) {
        sum += need.wraps ? std::min(Least(need), Compact(need)) : Compact(need);
    }
    return sum;
}

std::vector<double> FitColumns(const std::vector<ColumnNeed>& needs, double available) {
    double total = 0;
    double compactTotal = 0;
    for (const ColumnNeed& need : needs) {
        total += Natural(need);
        compactTotal += Compact(need);
    }
    if (total <= available) {
        // The wrapping columns take the rest of the page, in their proportions.
        const double wrapping = NaturalSum(needs, true);
        return Scaled(needs, wrapping > 0 ? wrapping + available - total : available, wrapping > 0);
    }
    if (compactTotal <= available) {
        // Each long caption gives up its share of what is missing, in proportion to what it can.
        std::vector<double> widths;
        const double missing = total - available;
        for (const ColumnNeed& need : needs) {
            widths.push_back(Natural(need) - (Natural(need) - Compact(need)) * missing / (total - compactTotal));
        }
        return widths;
    }
    std::vector<ColumnNeed> compacted = needs;
    for (ColumnNeed& need : compacted) {
        need.natural = Compact(need);
        need.least = std::min(need.least, need.natural);
    }
    return GiveWay(compacted, available);
}

} // namespace listora
