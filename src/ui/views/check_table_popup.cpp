/*
 * Shows a table in a popup frame, sized by its rows and placed against an anchor widget. The rows
 * are counted each time DropDownUnder runs, so the model has to be set before that call.
 */
#include "ui/views/check_table_popup.h"

#include <QHeaderView>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace listora {

CheckTablePopup::CheckTablePopup(const QString& accessibleName, QWidget* parent)
    : QFrame(parent, Qt::Popup), m_table(new QTableView(this)) {
    setFrameShape(QFrame::StyledPanel);
    setAccessibleName(accessibleName);
    m_table->setAccessibleName(accessibleName);
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->hide();
    // DropDownUnder multiplies this row height by the row count to get the popup's height.
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setShowGrid(false);
    m_table->setWordWrap(false);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setTabKeyNavigation(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(m_table);
}

void CheckTablePopup::DropDownUnder(QWidget* anchor) {
    const int rows = m_table->model() != nullptr ? m_table->model()->rowCount() : 0;
    const int rowHeight = m_table->verticalHeader()->defaultSectionSize();
    // One to ten rows tall; further rows scroll, and an empty table or one without a model still
    // gets one row. With rows of 20 pixels, 3 rows give 64 and 25 rows give 204.
    const int height = std::clamp(rows, 1, 10) * rowHeight + 4;
    const int width = std::max(anchor->width(), m_table->fontMetrics().averageCharWidth() * 48);
    resize(width, height);
    QPoint at = anchor->mapToGlobal(QPoint(0, anchor->height()));
    // Above the box when it would leave the screen below it.
    if (const QScreen* screen = anchor->screen(); screen != nullptr && at.y() + height > screen->geometry().bottom()) {
        at.setY(anchor->mapToGlobal(QPoint(0, 0)).y() - height);
    }
    move(at);
    show();
    m_table->setFocus(Qt::PopupFocusReason);
    // A row still current from an earlier opening is kept; otherwise the first row is chosen, at
    // column 1.
    if (rows > 0 && !m_table->currentIndex().isValid()) {
        m_table->setCurrentIndex(m_table->model()->index(0, 1));
    }
}

} // namespace listora
