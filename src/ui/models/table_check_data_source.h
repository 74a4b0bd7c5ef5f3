#pragma once

#include <QAbstractTableModel>

#include <QStringList>

#include <functional>

namespace listora {

class TTableCheckData;

// Shows a check table in a table view: one row per row, column i shows cell i, column 0 as a tick (ticked
// exactly when the cell is "true"), the others as texts. A tick the user sets, or a text cell the user
// writes where that is allowed, is stored in the data, marks the source modified and is told to OnChanged.
class TTableCheckDataSource final : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit TTableCheckDataSource(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    TTableCheckData* Data() const { return m_data; }
    // None shows no rows. The view re-reads.
    void SetData(TTableCheckData* data);
    void SetColumnCount(int count);
    void SetTextEditable(bool editable) { m_textEditable = editable; }
    // The column captions a header shows; none by default.
    void SetHeaders(QStringList headers) { m_headers = std::move(headers); }
    void SetOnChanged(std::function<void()> changed) { m_onChanged = std::move(changed); }
    bool Modified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }
    // The data changed behind the source's back: the view re-reads every row.
    void Reload();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void Changed(const QModelIndex& index);

    TTableCheckData* m_data = nullptr;
    int m_columns = 1;
    QStringList m_headers;
    bool m_textEditable = false;
    bool m_modified = false;
    std::function<void()> m_onChanged;
};

} // namespace listora
