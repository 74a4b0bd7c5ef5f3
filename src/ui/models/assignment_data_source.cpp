/*
 * Presents the resources as a two-column table and answers for each row whether it is assigned to
 * the current task. Refresh takes a sorted snapshot of resource ids into m_rowIds; the other
 * methods turn a row into an id through it and ask the managers for the rest at the time of the
 * call. Names and ticks are therefore current at each read, while the set of rows and their order
 * change only in Refresh. Setting the current task emits nothing, so a Refresh has to follow for
 * the views to repaint.
 */
#include "ui/models/assignment_data_source.h"

#include "core/itm_assignment_manager.h"
#include "core/itm_resource.h"
#include "core/itm_resource_manager.h"
#include "ui/platform/display_text.h"

#include <QFont>
#include <QMimeData>

#include <algorithm>
#include <set>

namespace listora {

TTMAssignmentDataSource::TTMAssignmentDataSource(ITMResourceManager& resources, ITMAssignmentManager& assignments,
                                                 QObject* parent)
    : QAbstractTableModel(parent), m_resources(resources), m_assignments(assignments) {}

void TTMAssignmentDataSource::Refresh() {
    struct Row {
        QString name;
        std::string id;
    };
    std::vector<Row> rows;
    const std::int32_t count = m_resources.GetCount();
    // A negative count cast to size_t would ask for a huge reservation.
    rows.reserve(static_cast<std::size_t>(std::max(0, count)));
    for (std::int32_t i = 0; i < count; ++i) {
        if (const ITMResource* resource = m_resources.GetResource(i)) {
            // The display name is fetched once here, so that the sort does not convert it again
            // for each comparison.
            rows.push_back({ToDisplayText(resource->GetDisplayName()), resource->GetId()});
        }
    }
    // Equal names keep the resource manager's order.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return QString::localeAwareCompare(a.name, b.name) < 0; });
    std::vector<std::string> ids;
    ids.reserve(rows.size());
    for (Row& row : rows) {
        ids.push_back(std::move(row.id));
    }
    // The comparison covers ids and order. If the rows were a, b and a rename now sorts them b, a,
    // the model is reset; if a rename leaves the order alone, dataChanged is enough, as it names
    // no roles and so covers the texts too.
    if (ids == m_rowIds) {
        // With no rows there is no valid index to report.
        if (!m_rowIds.empty()) {
            Q_EMIT dataChanged(index(0, 0), index(static_cast<int>(m_rowIds.size()) - 1, ColumnCount - 1));
        }
    } else {
        beginResetModel();
        m_rowIds = std::move(ids);
        endResetModel();
    }
    Q_EMIT rowsRead();
}

ITMResource* TTMAssignmentDataSource::ResourceAt(int row) const {
    if (row < 0 || row >= static_cast<int>(m_rowIds.size())) {
        return nullptr;
    }
    return m_resources.FindById(m_rowIds[static_cast<std::size_t>(row)]);
}

int TTMAssignmentDataSource::RowOfId(const std::string& id) const {
    const auto found = std::find(m_rowIds.begin(), m_rowIds.end(), id);
    return found == m_rowIds.end() ? -1 : static_cast<int>(found - m_rowIds.begin());
}

// False without a current task and for a row out of range. A row whose resource has gone is still
// looked up by its id.
bool TTMAssignmentDataSource::IsExists(int row) const {
    if (m_currentTaskId.empty() || row < 0 || row >= static_cast<int>(m_rowIds.size())) {
        return false;
    }
    return m_assignments.FindIndex(m_currentTaskId, m_rowIds[static_cast<std::size_t>(row)]) >= 0;
}

int TTMAssignmentDataSource::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rowIds.size());
}

int TTMAssignmentDataSource::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TTMAssignmentDataSource::data(const QModelIndex& index, int role) const {
    // The resource is looked up by id on each call, so a deleted one yields empty data until the
    // next Refresh.
    const ITMResource* resource = index.isValid() ? ResourceAt(index.row()) : nullptr;
    if (resource == nullptr) {
        return {};
    }
    const bool exists = IsExists(index.row());
    // Handled before the columns are told apart, so both cells of an assigned row are bold.
    if (role == Qt::FontRole && exists) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    const QString name = ToDisplayText(resource->GetDisplayName());
    if (index.column() == ColumnExists) {
        switch (role) {
        case Qt::CheckStateRole:
            // The tick is for display: flags does not include Qt::ItemIsUserCheckable, so a click
            // on it does not toggle it in a standard view.
            return exists ? Qt::Checked : Qt::Unchecked;
        case Qt::AccessibleTextRole:
            return QString(name + (exists ? QStringLiteral(", assigned") : QStringLiteral(", not assigned")));
        case Qt::ToolTipRole:
            return exists ? QStringLiteral("Assigned to the focused task") : QStringLiteral("Not assigned");
        default:
            return {};
        }
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return name;
    case Qt::AccessibleTextRole:
        return QString(name + (exists ? QStringLiteral(", assigned") : QString()));
    default:
        return {};
    }
}

Qt::ItemFlags TTMAssignmentDataSource::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren;
}

QStringList TTMAssignmentDataSource::mimeTypes() const {
    return {QString::fromLatin1(kResourceIdsMimeType)};
}

// The caller takes ownership of the returned object.
QMimeData* TTMAssignmentDataSource::mimeData(const QModelIndexList& indexes) const {
    // A view passes one index per selected cell, so a row can come twice. The set drops the
    // repeats and sorts: cells of rows 4, 4, 1, 1 give the ids of rows 1 and 4, each followed by a
    // line feed.
    std::set<int> rows;
    for (const QModelIndex& index : indexes) {
        rows.insert(index.row());
    }
    QByteArray ids;
    for (const int row : rows) {
        if (row >= 0 && row < static_cast<int>(m_rowIds.size())) {
            const std::string& id = m_rowIds[static_cast<std::size_t>(row)];
            ids.append(id.data(), static_cast<qsizetype>(id.size()));
            ids.append('\n');
        }
    }
    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(kResourceIdsMimeType), ids);
    return mime;
}

} // namespace listora
