/*
 * Asks the model once for its visible columns, then for each record's text in each of them, so
 * every row has one field per visible column.
 */
#include "ui/models/task_rows_text.h"

#include "ui/models/task_grid_view_model.h"

namespace listora {

std::vector<std::vector<std::string>> VisibleRowTexts(const TaskGridViewModel& model, const std::vector<int>& records) {
    std::vector<const TaskColumnDesign*> columns;
    for (const int position : model.VisiblePositions()) {
        columns.push_back(&model.Column(position));
    }
    std::vector<std::vector<std::string>> rows;
    rows.reserve(records.size());
    for (const int record : records) {
        std::vector<std::string> fields;
        fields.reserve(columns.size());
        for (const TaskColumnDesign* column : columns) {
            // The box's column has its field filled from IsDone; an open task still adds an empty
            // one, which keeps the later fields under their columns.
            if (column->shape == ColumnShape::CheckBox) {
                fields.emplace_back(model.IsDone(record) ? kDoneMark : "");
            } else {
                fields.push_back(model.DisplayText(record, column->id).toStdString());
            }
        }
        rows.push_back(std::move(fields));
    }
    return rows;
}

} // namespace listora
