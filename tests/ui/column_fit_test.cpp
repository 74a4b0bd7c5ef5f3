/*
 * Checks how a list of column needs is turned into widths for a given total, with a table of cases
 * run through one loop.
 */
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
    // In the first case the columns need 230 of 330, and the spare 100 goes to the text columns as
    // 100 to 50: 66.666 and 33.333. With 300 for a need of 330, the wrapping captions can give 60
    // and 30, so the missing 30 is taken as 20 and 10, leaving 120 and 60. With 240 they wrap
    // fully to 80 and 40, and the wide text gets the 100 left.
    const Case cases[] = {
        {"everything fits: the text columns share the rest",
         {{20, 0, 20, false}, {100, 0, 30, true}, {60, 0, 30, false}, {50, 0, 30, true}},
         330,
         {20, 166.666, 60, 83.333}},
        {"exactly fits", {{20, 0, 20, false}, {100, 0, 30, true}}, 120, {20, 100}},
        {"too wide: the widest text column gives way first",
         {{20, 0, 20, false}, {200, 0, 30, true}, {60, 0, 30, false}, {50, 0, 30, true}},
         230,
         {20, 100, 60, 50}},
        {"much too wide: the text columns end up alike",
         {{20, 0, 20, false}, {200, 0, 30, true}, {60, 0, 30, false}, {150, 0, 30, true}},
         180,
         {20, 50, 60, 50}},
        {"no room even at the least: the other columns give way",
         {{100, 0, 10, false}, {200, 0, 40, true}, {300, 0, 60, true}},
         150,
         {50, 40, 60}},
        {"a narrow text column keeps its width", {{30, 0, 30, true}, {400, 0, 40, true}}, 200, {30, 170}},
        {"no text column fits: the others give way in proportion",
         {{100, 0, 100, false}, {200, 0, 200, false}, {300, 0, 50, true}},
         200,
         {50, 100, 50}},
        {"no text columns at all, room to spare", {{100, 0, 100, false}, {50, 0, 50, false}}, 300, {200, 100}},
        {"nothing at all", {}, 300, {}},
        {"long captions wrap first, in proportion to what they can give",
         {{20, 0, 20, false}, {100, 0, 30, true}, {140, 80, 80, false}, {70, 40, 40, true}},
         300,
         {20, 100, 120, 60}},
        {"then the widest text gives way beside the wrapped captions",
         {{20, 0, 20, false}, {200, 0, 30, true}, {140, 80, 80, false}, {70, 40, 40, true}},
         240,
         {20, 100, 80, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<double> widths = FitColumns(c.needs, c.available);
        // A wrong count stops the test here, before the loop indexes both lists.
        ASSERT_EQ(widths.size(), c.widths.size());
        for (std::size_t i = 0; i < widths.size(); ++i) {
            // The tolerance covers expected thirds written with three decimals, such as 166.666.
            EXPECT_NEAR(widths[i], c.widths[i], 0.01) << "column " << i;
        }
        if (!widths.empty()) {
            // The widths together must never exceed the space, apart from rounding.
            EXPECT_LE(std::accumulate(widths.begin(), widths.end(), 0.0), c.available + 0.01);
        }
    }
}

} // namespace
} // namespace listora::test
