/*
 * Serves the resource manager's list to Qt views as a flat, read-only table. A cell is found in
 * two steps: the column position gives an id through ResourceColumns, and Value turns that id into
 * the resource's text. The row count is a copy renewed only between the reset calls of Reload, so
 * views see a steady number, while each access to a resource is checked against the manager's
 * present count.
 */
#include "ui/models/resource_data_source.h"

#include "core/itm_resource.h"
#include "core/itm_resource_manager.h"
#include "ui/platform/display_text.h"

namespace listora {

// Built once, on the first call, and shared by all callers, so the returned reference stays valid.
const std::array<ResourceColumn, 7>& ResourceColumns() {
    static const std::array<ResourceColumn, 7> columns = {{
        {"gridResourceView_Name", "Name", 1},
        {"gridResourceView_Email", "E-Mail", 2},
        {"gridResourceView_Adress", "Address", 3},
        {"gridResourceView_Phone", "Phone", 4},
        {"gridResourceView_JobTitle", "Job Title", 5},
        {"gridResourceView_TodoFileName", "File Name", 6},
        {"gridResourceView_Department", "Department", 7},
    }};
    return columns;
}

TTMResourceDataSource::TTMResourceDataSource(ITMResourceManager* resources, QObject* parent)
    : QAbstractTableModel(parent), m_resources(resources) {
    m_rows = m_resources != nullptr ? m_resources->GetCount() : 0;
}

void TTMResourceDataSource::Reload() {
    // The count changes only between these two calls, so views drop their old indexes before they
    // see the new number.
    beginResetModel();
    m_rows = m_resources != nullptr ? m_resources->GetCount() : 0;
    endResetModel();
}

ITMResource* TTMResourceDataSource::ResourceAt(int row) const {
    // Both limits count. With 5 rows known and 3 resources left, rows 3 and 4 give null; with 6
    // resources, the sixth stays out of reach until Reload.
    if (m_resources == nullptr || row < 0 || row >= m_rows || row >= m_resources->GetCount()) {
        return nullptr;
    }
    return m_resources->GetResource(row);
}

int TTMResourceDataSource::RowOfId(const std::string& id) const {
    if (m_resources == nullptr) {
        return -1;
    }
    const int row = m_resources->IndexOfId(id);
    // A resource added since the last count has no row yet and gives -1; a negative index passes
    // through as it is.
    return row < m_rows ? row : -1;
}

std::string TTMResourceDataSource::Value(const ITMResource& resource, int columnId) {
    switch (columnId) {
    case 1:
        return resource.GetName();
    case 2:
        return resource.GetEMail();
    case 3:
        return resource.GetAddress();
    case 4:
        return resource.GetPhone();
    case 5:
        return resource.GetJobTitle();
    case 6:
        return resource.GetTodoFileName();
    case 7:
        return resource.GetDepartment();
    default:
        return {};
    }
}

int TTMResourceDataSource::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

int TTMResourceDataSource::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(ResourceColumns().size());
}

QVariant TTMResourceDataSource::data(const QModelIndex& index, int role) const {
    const ITMResource* resource = ResourceAt(index.row());
    if (resource == nullptr || index.column() < 0 || index.column() >= columnCount()) {
        return {};
    }
    // Column 3, for example, has id 4, which Value reads as the phone.
    const int id = ResourceColumns()[static_cast<std::size_t>(index.column())].id;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return ToDisplayText(Value(*resource, id));
    case kIdRole:
        return QString::fromStdString(resource->GetId());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    default:
        return {};
    }
}

QVariant TTMResourceDataSource::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) {
        return {};
    }
    const std::string_view caption = ResourceColumns()[static_cast<std::size_t>(section)].caption;
    if (role == Qt::DisplayRole) {
        // The length goes along because a string_view does not promise a closing zero.
        return QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size()));
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    }
    return {};
}

Qt::ItemFlags TTMResourceDataSource::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace listora
