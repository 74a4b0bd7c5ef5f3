/*
 * Shows a TTableCheckData as a Qt table, with column 0 as a check box and the others as text. No
 * cell is cached: every read goes to the table behind m_data, and without one there are no rows.
 * Edits arrive through setData, which writes to that table and then has Changed mark and announce
 * them.
 */
#include "ui/models/table_check_data_source.h"

#include "ui/platform/display_text.h"
#include "ui/models/table_check_data.h"

#include <algorithm>

namespace listora {

void TTableCheckDataSource::SetData(TTableCheckData* data) {
    beginResetModel();
    m_data = data;
    endResetModel();
}

void TTableCheckDataSource::SetColumnCount(int count) {
    beginResetModel();
    // At least 1, so the tick column always remains.
    m_columns = std::max(1, count);
    endResetModel();
}

// Cells are read live, so an empty reset is enough to make views ask again after the table was
// changed directly.
void TTableCheckDataSource::Reload() {
    beginResetModel();
    endResetModel();
}

int TTableCheckDataSource::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || m_data == nullptr ? 0 : m_data->RowCount();
}

int TTableCheckDataSource::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_columns;
}

QVariant TTableCheckDataSource::data(const QModelIndex& index, int role) const {
    if (m_data == nullptr || !index.isValid()) {
        return {};
    }
    if (index.column() == 0) {
        const bool checked = m_data->IsChecked(index.row());
        switch (role) {
        case Qt::CheckStateRole:
            return checked ? Qt::Checked : Qt::Unchecked;
        case Qt::AccessibleTextRole:
            // The tick speaks with the row's first text, so a screen reader says what is ticked.
            return QString(ToDisplayText(m_data->GetCell(index.row(), 1)) +
                           (checked ? QStringLiteral(", ticked") : QStringLiteral(", not ticked")));
        default:
            // No display text here, or the stored "true" or "false" would appear beside the box.
            return {};
        }
    }
    if (role == Qt::DisplayRole || role == Qt::EditRole || role == Qt::ToolTipRole) {
        return ToDisplayText(m_data->GetCell(index.row(), index.column()));
    }
    return {};
}

bool TTableCheckDataSource::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Asks flags() itself, so a direct call cannot write a text column while texts are not
    // editable.
    if (m_data == nullptr || !index.isValid() || !(flags(index) & (Qt::ItemIsUserCheckable | Qt::ItemIsEditable))) {
        return false;
    }
    if (index.column() == 0 && role == Qt::CheckStateRole) {
        // Only a full tick counts; a partial one is stored as unticked.
        m_data->SetChecked(index.row(), value.value<Qt::CheckState>() == Qt::Checked);
    } else if (index.column() > 0 && role == Qt::EditRole) {
        m_data->SetCell(index.row(), index.column(), FromDisplayText(value.toString()));
    } else {
        return false;
    }
    Changed(index);
    return true;
}

// The mark is set first, so slots and the callback already find it; views are told before the
// callback runs. Writing an unchanged text marks the table too.
void TTableCheckDataSource::Changed(const QModelIndex& index) {
    m_modified = true;
    Q_EMIT dataChanged(index, index);
    if (m_onChanged) {
        m_onChanged();
    }
}

QVariant TTableCheckDataSource::headerData(int section, Qt::Orientation orientation, int role) const {
    // There may be fewer headers than columns; the rest get no text from here.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_headers.size()) {
        return m_headers.at(section);
    }
    return {};
}

Qt::ItemFlags TTableCheckDataSource::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (index.column() == 0) {
        flags |= Qt::ItemIsUserCheckable;
    } else if (m_textEditable) {
        flags |= Qt::ItemIsEditable;
    }
    return flags;
}

} // namespace listora
