#pragma once

#include <QAbstractTableModel>

#include <string>
#include <vector>

namespace listora {

class ITMAssignmentManager;
class ITMResource;
class ITMResourceManager;

// The rows of the "Resource Assignment Bar": one per resource, sorted by display name, with a tick for
// the resources assigned to the current task (none: nothing ticked). Ticked rows are drawn bold. Rows are
// kept by resource id and looked up when read, so a resource deleted before the next Refresh reads as an
// empty row rather than a freed one.
class TTMAssignmentDataSource final : public QAbstractTableModel {
    Q_OBJECT

public:
    // Column positions, with the ids the columns are bound to.
    enum Column { ColumnExists = 0, ColumnName = 1, ColumnCount = 2 };
    static constexpr int kExistsId = 2;
    static constexpr int kNameId = 1;
    // The MIME type of dragged rows: the resources' id texts, one a line.
    static constexpr const char* kResourceIdsMimeType = "application/x-listora-resource-ids";

    TTMAssignmentDataSource(ITMResourceManager& resources, ITMAssignmentManager& assignments,
                            QObject* parent = nullptr);

    // The task whose assignments are ticked, by id; empty for none. The caller re-reads.
    void SetCurrentTaskId(std::string id) { m_currentTaskId = std::move(id); }
    const std::string& CurrentTaskId() const { return m_currentTaskId; }
    // Re-reads the resources and their order. When the rows stay the same only their ticks are told as
    // changed, so that the view keeps its scrolling and selection.
    void Refresh();

    // The resource of a row (none for a row out of range or a resource gone since the last Refresh).
    ITMResource* ResourceAt(int row) const;
    // The row of the resource with that id, -1 when it has none.
    int RowOfId(const std::string& id) const;
    bool IsExists(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDragActions() const override { return Qt::CopyAction; }

Q_SIGNALS:
    // Every Refresh, after the rows were read.
    void rowsRead();

private:
    ITMResourceManager& m_resources;
    ITMAssignmentManager& m_assignments;
    std::string m_currentTaskId;
    std::vector<std::string> m_rowIds;
};

} // namespace listora
