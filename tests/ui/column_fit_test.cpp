#include "ui/views/grid_print/column_fit.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

namespace listora::test {
namespace {

TEST(ColumnFit, NarrowColumnsStayWholeAndTheWidestTextsGiveWay) {
    struct Case {
        std::string what;
        std::vector<ColumnNeed> needs;
        double available;
        std::vector<double> widths;
    };
    const Case cases[] = {
        {"everything fits: the text columns share the rest",
         {{20, 20, false}, {100, 30, true}, {60, 30, false}, {50, 30, true}},
         330,
         {20, 166.666, 60, 83.333}},
        {"exactly fits", {{20, 20, false}, {100, 30, true}}, 120, {20, 100}},
        {"too wide: the widest text column gives way first",
         {{20, 20, false}, {200, 30, true}, {60, 30, false}, {50, 30, true}},
         230,
         {20, 100, 60, 50}},
        {"much too wide: the text columns end up alike",
         {{20, 20, false}, {200, 30, true}, {60, 30, false}, {150, 30, true}},
         180,
         {20, 50, 60, 50}},
        {"no room even at the least: the other columns give way", {{100, 10, false}, {200, 40, true}, {300, 60, true}}, 150, {50, 40, 60}},
        {"a narrow text column keeps its width", {{30, 30, true}, {400, 40, true}}, 200, {30, 170}},
        {"no text column fits: the others give way in proportion",
         {{100, 100, false}, {200, 200, false}, {300, 50, true}},
         200,
         {50, 100, 50}},
        {"no text columns at all, room to spare", {{100, 100, false}, {50, 50, false}}, 300, {200, 100}},
        {"nothing at all", {}, 300, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<double> widths = FitColumns(c.needs, c.available);
        ASSERT_EQ(widths.size(), c.widths.size());
        for (std::size_t i = 0; i < widths.size(); ++i) {
            EXPECT_NEAR(widths[i], c.widths[i], 0.01) << "column " << i;
        }
        if (!widths.empty()) {
            EXPECT_LE(std::accumulate(widths.begin(), widths.end(), 0.0), c.available + 0.01);
        }
    }
}

} // namespace
} // namespace listora::test
