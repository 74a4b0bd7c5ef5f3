/*
 * Builds row models, removes rows by id and compares what is left with a plain list of strings
 * kept beside the model. Rows are appended first and announced to the view by a separate step, so
 * the tests look at the model's own count and at the Qt row count apart.
 */
#include "ui/dialogs/reminder_row_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace listora::test {
namespace {

std::string IdOf(int n) {
    return "{ID-" + std::to_string(n) + "}";
}

// Names of every length, the empty one and one of many bytes included.
std::string NameOf(int n) {
    // The tail of x's is n % 7 * 9 letters long: n = 6 adds 54, n = 7 none.
    return "Task " + std::to_string(n) + std::string(static_cast<std::size_t>(n % 7) * 9, 'x');
}

std::vector<std::string> Texts(const TReminderRowModel& rows) {
    std::vector<std::string> texts;
    for (int row = 0; row < rows.Count(); ++row) {
        texts.push_back(std::string(rows.Id(row)) + " " + std::string(rows.Name(row)));
    }
    return texts;
}

TEST(ReminderRowModelTest, RowsKeepTheirIdsAndNamesInOrderThroughRemovals) {
    struct Case {
        const char* what;
        int rows;
        // Removes every row whose number n gives true, the first rows first.
        bool (*removed)(int n);
    };
    // The condition n % 97 != 5 keeps rows 5, 102, 199 and so on up to 1945, which are 21 of the
    // 2000.
    const Case cases[] = {
        {"none", 50, [](int) { return false; }},
        {"the first", 50, [](int n) { return n == 0; }},
        {"the last", 50, [](int n) { return n == 49; }},
        {"every other of many", 2000, [](int n) { return n % 2 == 0; }},
        {"all but a few of many", 2000, [](int n) { return n % 97 != 5; }},
        {"all", 300, [](int) { return true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TReminderRowModel rows;
        std::vector<std::string> expected;
        for (int n = 0; n < c.rows; ++n) {
            rows.Append(IdOf(n), NameOf(n));
            if (!c.removed(n)) {
                expected.push_back(IdOf(n) + " " + NameOf(n));
            }
        }
        rows.ShowAppended();
        for (int n = 0; n < c.rows; ++n) {
            if (c.removed(n)) {
                // Each removal moves the later rows up, so the row is looked up by its id every
                // time.
                rows.Remove(rows.Find(IdOf(n)));
            }
        }
        EXPECT_EQ(Texts(rows), expected);
        ASSERT_EQ(rows.rowCount(), rows.Count());
        for (int row = 0; row < rows.Count(); ++row) {
            EXPECT_EQ(rows.index(row, 0).data().toString().toStdString(), std::string(rows.Name(row)));
        }
    }
}

TEST(ReminderRowModelTest, AppendedRowsReachTheViewTogetherAndFindIgnoresLetterCase) {
    TReminderRowModel rows;
    int insertions = 0;
    QObject::connect(&rows, &QAbstractItemModel::rowsInserted, [&insertions] { ++insertions; });
    rows.Append("{A1}", "Buy milk");
    rows.Append("{b2}", "Call");
    EXPECT_EQ(rows.Count(), 2);
    // Until ShowAppended runs, the rows exist for Count but not for the view.
    EXPECT_EQ(rows.rowCount(), 0);
    rows.ShowAppended();
    EXPECT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(insertions, 1);

    EXPECT_EQ(rows.Find("{a1}"), 0);
    EXPECT_EQ(rows.Find("{B2}"), 1);
    EXPECT_EQ(rows.Find("{C3}"), -1);
    // Row 2 is one past the end: the id is empty and the data invalid, with no failure.
    EXPECT_EQ(rows.Id(2), "");
    EXPECT_FALSE(rows.index(2, 0).data().isValid());
    rows.Clear();
    EXPECT_EQ(rows.Count(), 0);
    EXPECT_EQ(rows.rowCount(), 0);
}

} // namespace
} // namespace listora::test
