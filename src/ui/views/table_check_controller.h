#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class QTableView;

namespace listora {

class TTableCheckData;
class TTableCheckDataSource;

// The drop-down edit a check table may be shown in (the reminder e-mail box's resource list): the
// controller only needs to know whether it is open and to close it.
class CheckTableDropDown {
public:
    virtual ~CheckTableDropDown() = default;

    virtual bool IsDroppedDown() const = 0;
    virtual void CloseUp() = 0;
};

// Binds a check table to a table view: the view shows the data through the controller's own data source;
// Space ticks and unticks the focused row; in a drop-down, Enter or a double click closes it and accepts, Esc closes it
// without accepting.
class TTableCheckController final : public QObject {
    Q_OBJECT

public:
    explicit TTableCheckController(QObject* parent = nullptr);
    ~TTableCheckController() override;

    TTableCheckData* Data() const { return m_data; }
    TTableCheckDataSource& DataSource() const { return *m_source; }
    QTableView* TableView() const { return m_view; }

    // The controller's and its data source's data; the view re-reads. Not owned.
    void SetData(TTableCheckData* data);
    // The view takes the data source with columnCount columns (column 0 the tick, the others texts), and
    // its double clicks and keys come here.
    void SetTableView(QTableView* view, int columnCount);
    // None: Enter, double click and Esc do nothing here.
    void SetDropDown(CheckTableDropDown* dropDown) { m_dropDown = dropDown; }
    // A tick or a text the user wrote was stored.
    void SetOnChanged(std::function<void()> changed);
    // The drop-down was closed with Enter or a double click.
    void SetOnAccept(std::function<void()> accept) { m_onAccept = std::move(accept); }

    // Space: the focused row's tick flips, whichever of its cells is focused.
    bool ToggleFocusedRow();
    // What the view's Enter, double click and Esc do; true when the controller used it.
    bool AcceptKey();
    bool CancelKey();
    bool DoubleClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool DropDownOpen() const { return m_dropDown != nullptr && m_dropDown->IsDroppedDown(); }

    std::unique_ptr<TTableCheckDataSource> m_source;
    TTableCheckData* m_data = nullptr;
    QPointer<QTableView> m_view;
    // The objects the filter watches.
    QPointer<QObject> m_filteredView;
    QPointer<QObject> m_filteredViewport;
    CheckTableDropDown* m_dropDown = nullptr;
    std::function<void()> m_onAccept;
};

} // namespace listora
