#pragma once

#include "ui/models/task_grid_group.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace listora {

class TTMTaskDataSource;
class TaskGridTexts;

// What a footer or group summary shows under a column.
enum class SummaryKind { None, Sum, Min, Max, Average, Count };

// The task grid's footer and group summaries: the kind under each column, the summed values of every
// ordered record (kept so that one changed task does not make every task be read again), and their
// aggregates for the footer and for each group. Columns are indexes in TaskColumns().
class TaskGridSummaries {
public:
    // At first: Count under Name, Sum under Estimated Time and Actual Time, None elsewhere.
    TaskGridSummaries();

    SummaryKind Kind(int designIndex) const { return m_kinds[static_cast<std::size_t>(designIndex)]; }
    // False when the column had that kind already.
    bool SetKind(int designIndex, SummaryKind kind);

    // Lists the columns with a summary and those among them whose values are added up, after the kinds;
    // true when the lists changed since the last time.
    bool PrepareColumns();
    // Summed values per record.
    std::size_t Stride() const { return m_summedColumns.size(); }
    // Appends the record's values of the summed columns (NaN where empty).
    void ReadValues(const TTMTaskDataSource& source, int record, std::vector<double>& values) const;
    // The summed values of the ordered records, Stride() for each, in their order.
    const std::vector<double>& Values() const { return m_values; }
    // Keeps the values read for each record (Stride() each) in the order given: order[i] is the place in
    // `values` of the i-th ordered record.
    void SetOrderedValues(const std::vector<double>& values, const std::vector<std::int32_t>& order);
    void EraseValues(int place);
    void InsertValues(int place, const std::vector<double>& values);
    // Reads the summed values of every ordered record afresh, then adds them up.
    void Compute(const TTMTaskDataSource& source, const std::vector<std::int32_t>& ordered,
                 const std::vector<TaskGridGroup>& groups);
    // Adds up the values for the footer (all rowCount records) and for each group.
    void Aggregate(std::size_t rowCount, const std::vector<TaskGridGroup>& groups);

    // Empty for a column without a summary.
    QString FooterText(int designIndex, int taskCount, const TaskGridTexts& texts) const;
    QString GroupText(int group, int designIndex, int taskCount, const TaskGridTexts& texts) const;

    // Bytes of the values and the group aggregates.
    std::size_t MemoryBytes() const;

private:
    struct Totals {
        double sum = 0;
        double min = 0;
        double max = 0;
        int count = 0; // values summed
    };

    QString Text(int designIndex, const Totals& totals, int taskCount, const TaskGridTexts& texts) const;
    // The column's place among those with a summary, -1 when it has none.
    int SummaryPlace(int designIndex) const;

    std::vector<SummaryKind> m_kinds;         // by index in TaskColumns()
    std::vector<int> m_summaryColumns;        // indexes in TaskColumns() with a summary
    std::vector<std::size_t> m_summedColumns; // entries of m_summaryColumns whose values are added up
    std::vector<double> m_values;             // 8 bytes per task and summed column
    std::vector<Totals> m_footer;             // one per entry of m_summaryColumns
    std::vector<Totals> m_groupTotals;        // group g's at g * m_summaryColumns.size()
};

} // namespace listora
