/*
 * Shows the grouping columns as a row of chip buttons and turns chip clicks and dropped column
 * headers into signals; it never changes the grouping itself. Whoever handles the signals has to
 * change the model and then have Rebuild called, as the chips follow the model only there. The
 * model speaks of positions while the chips and signals use indexes in TaskColumns(), so Rebuild
 * converts them first.
 */
#include "ui/views/task_grid/task_grid_group_box.h"

#include "ui/platform/display_text.h"
#include "ui/models/task_grid_view_model.h"
#include "ui/views/task_grid/task_grid_column_index.h"
#include "ui/views/task_grid/task_grid_header.h"

#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QToolButton>

namespace listora {

const char* const TaskGridGroupBox::kEmptyHint = "Drag a column header here to group by that column";

TaskGridGroupBox::TaskGridGroupBox(TaskGridViewModel& model, QWidget* parent) : QFrame(parent), m_model(model) {
    setObjectName(QStringLiteral("TaskGridGroupBox"));
    setAccessibleName(QStringLiteral("Group by box"));
    setAcceptDrops(true);
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(6, 4, 6, 4);
    m_layout->setSpacing(4);
    m_hint = new QLabel(QString::fromUtf8(kEmptyHint), this);
    m_hint->setAccessibleName(QStringLiteral("Group by hint"));
    m_hint->setForegroundRole(QPalette::PlaceholderText);
    m_layout->addWidget(m_hint);
    // The layout keeps a fixed frame that Rebuild relies on: the hint at index 0, the chips after
    // it and the stretch last, which pushes the chips to the left.
    m_layout->addStretch(1);
    Rebuild();
}

void TaskGridGroupBox::Rebuild() {
    std::vector<int> grouped;
    for (const int position : m_model.GroupingPositions()) {
        grouped.push_back(TaskColumnIndex(&m_model.Column(position)));
    }
    // The grid is laid out and read again often; the chips change only with the grouping.
    if (grouped == m_shown && m_chips.size() == static_cast<qsizetype>(grouped.size())) {
        return;
    }
    m_shown = grouped;
    for (QWidget* chip : m_chips) {
        // Out of sight and out of reach at once; deleted later, as this may run inside its own click.
        m_layout->removeWidget(chip);
        chip->hide();
        chip->deleteLater();
    }
    m_chips.clear();
    m_hint->setVisible(grouped.empty());
    int index = 0;
    for (const int logical : grouped) {
        const TaskColumnDesign& design = TaskColumns()[static_cast<std::size_t>(logical)];
        const QString caption = QString::fromUtf8(design.caption.data(), static_cast<qsizetype>(design.caption.size()));
        auto* chip = new QToolButton(this);
        chip->setObjectName(QStringLiteral("GroupChip"));
        // The arrow marks nesting: grouping by A and then B reads as "A ✕" followed by "› B ✕".
        chip->setText((index > 0 ? QStringLiteral("› ") : QString()) + LiteralCaption(caption) + QStringLiteral("  ✕"));
        chip->setAccessibleName(QStringLiteral("Remove grouping by ") + caption);
        chip->setToolTip(QStringLiteral("Remove from grouping"));
        chip->setAutoRaise(false);
        // The column's index is captured, not the chip's place, so the signal names the right
        // column whatever its rank in the grouping.
        connect(chip, &QToolButton::clicked, this, [this, logical] { Q_EMIT ungroupRequested(logical); });
        // The hint keeps layout index 0 even while hidden, so chips 0 and 1 go to 1 and 2, before
        // the stretch. This needs the old chips to be out of the layout already.
        m_layout->insertWidget(index + 1, chip);
        m_chips.append(chip);
        ++index;
    }
}

void TaskGridGroupBox::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasFormat(QString::fromLatin1(TaskGridHeader::kColumnMimeType))) {
        event->acceptProposedAction();
    }
}

void TaskGridGroupBox::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData()->hasFormat(QString::fromLatin1(TaskGridHeader::kColumnMimeType))) {
        event->acceptProposedAction();
    }
}

void TaskGridGroupBox::dropEvent(QDropEvent* event) {
    bool ok = false;
    // The payload is the index as decimal text. Accepting the drag checked only the format, so
    // text that is not a number, or an index outside TaskColumns(), is dropped here without a
    // signal.
    const int logical = event->mimeData()->data(QString::fromLatin1(TaskGridHeader::kColumnMimeType)).toInt(&ok);
    if (ok && logical >= 0 && logical < static_cast<int>(TaskColumns().size())) {
        event->acceptProposedAction();
        Q_EMIT groupRequested(logical);
    }
}

} // namespace listora
