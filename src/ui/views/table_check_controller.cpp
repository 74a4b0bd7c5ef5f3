/*
 * Connects a table view to the controller's own data source and filters the view's key presses and
 * its viewport's double clicks. Space goes to the data source as a check-state write; Enter, Esc
 * and double clicks act only while a drop-down is open. The view is held weakly, so it may be
 * destroyed before the controller.
 */
#include "ui/views/table_check_controller.h"

#include "ui/models/table_check_data.h"
#include "ui/models/table_check_data_source.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>

namespace listora {

namespace {

constexpr int kTickColumnWidth = 24;

} // namespace

TTableCheckController::TTableCheckController(QObject* parent)
    : QObject(parent), m_source(std::make_unique<TTableCheckDataSource>()) {}

TTableCheckController::~TTableCheckController() {
    // This runs before m_source is destroyed, so a view that outlives the controller lets go of
    // the model while it still exists.
    if (m_view) {
        m_view->removeEventFilter(this);
        m_view->viewport()->removeEventFilter(this);
        m_view->setModel(nullptr);
    }
}

void TTableCheckController::SetData(TTableCheckData* data) {
    m_data = data;
    m_source->SetData(data);
}

void TTableCheckController::SetOnChanged(std::function<void()> changed) {
    m_source->SetOnChanged(std::move(changed));
}

void TTableCheckController::SetTableView(QTableView* view, int columnCount) {
    if (m_view) {
        m_view->removeEventFilter(this);
        m_view->viewport()->removeEventFilter(this);
    }
    m_view = view;
    m_filteredView = view;
    m_filteredViewport = view != nullptr ? view->viewport() : nullptr;
    m_source->SetColumnCount(columnCount);
    if (view == nullptr) {
        return;
    }
    view->setModel(m_source.get());
    // The header has no section 0 until the model is set, so this must follow setModel.
    view->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    view->setColumnWidth(0, kTickColumnWidth);
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
}

bool TTableCheckController::ToggleFocusedRow() {
    if (m_view == nullptr || m_data == nullptr || !m_view->currentIndex().isValid()) {
        return false;
    }
    // The tick is in column 0, whichever cell of the row is current.
    const QModelIndex tick = m_source->index(m_view->currentIndex().row(), 0);
    const bool checked = m_data->IsChecked(tick.row());
    return m_source->setData(tick, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

bool TTableCheckController::AcceptKey() {
    if (!DropDownOpen()) {
        return false;
    }
    m_dropDown->CloseUp();
    // The callback runs after CloseUp has returned.
    if (m_onAccept) {
        m_onAccept();
    }
    return true;
}

bool TTableCheckController::CancelKey() {
    if (!DropDownOpen()) {
        return false;
    }
    m_dropDown->CloseUp();
    return true;
}

bool TTableCheckController::DoubleClicked() {
    return AcceptKey();
}

bool TTableCheckController::eventFilter(QObject* watched, QEvent* event) {
    // Compared as plain objects: the filter also sees the view's last events while it is being destroyed,
    // when it is no longer a table view.
    if (watched == nullptr) {
        // A null object would match a filter pointer that was cleared when its widget died.
        return false;
    }
    if (watched == m_filteredView && event->type() == QEvent::KeyPress) {
        const auto* keyEvent = static_cast<QKeyEvent*>(event);
        const int key = keyEvent->key();
        if (key == Qt::Key_Space && keyEvent->modifiers() == Qt::NoModifier) {
            return ToggleFocusedRow();
        }
        // Unlike Space, these count with any modifiers; a false result leaves the key to the view.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            return AcceptKey();
        }
        if (key == Qt::Key_Escape) {
            return CancelKey();
        }
    } else if (watched == m_filteredViewport && event->type() == QEvent::MouseButtonDblClick) {
        return DoubleClicked();
    }
    return false;
}

} // namespace listora
