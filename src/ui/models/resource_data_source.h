#pragma once

#include <QAbstractTableModel>

#include <array>
#include <string>
#include <string_view>

namespace listora {

class ITMResource;
class ITMResourceManager;

// One column of the resources view: its component name (the key column layouts keep), caption and id.
struct ResourceColumn {
    std::string_view name;
    std::string_view caption;
    int id;
};

// The columns of the resources view in their first order; column i of the row source has id i + 1.
const std::array<ResourceColumn, 7>& ResourceColumns();

// The resources view's rows: one per resource of the resource manager, in its order, the seven texts as
// columns (ids 1 to 7). Nothing is edited in place. The rows are counted again only by Reload(); a row
// that has gone since reads as empty, so a view never reaches a freed resource.
class TTMResourceDataSource final : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int kNameId = 1;
    static constexpr int kEMailId = 2;
    // The resource's id text, for every column.
    static constexpr int kIdRole = Qt::UserRole + 1;

    explicit TTMResourceDataSource(ITMResourceManager* resources, QObject* parent = nullptr);

    // Reads the rows again.
    void Reload();
    ITMResource* ResourceAt(int row) const;
    // The row of the resource with this id, -1 when none.
    int RowOfId(const std::string& id) const;
    // The model text of a cell (column ids 1 to 7); empty for any other.
    static std::string Value(const ITMResource& resource, int columnId);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    ITMResourceManager* m_resources;
    int m_rows = 0;
};

} // namespace listora
