/*
 * Shows one tick box per entry of a list filter, filled by Load and read back by Store. Boxes and
 * entries are matched by position alone, so the entries must keep their order between the two
 * calls. Changes made by the user or by CheckAll reach MarkModified through the toggled signals.
 */
#include "ui/views/filter_bar/check_list_filter_editor.h"

#include "ui/models/filter_data_objects.h"
#include "ui/platform/display_text.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace listora {

namespace {
constexpr int kColumns = 2;
constexpr int kVisibleRows = 8;
} // namespace

CheckListFilterEditor::CheckListFilterEditor(QWidget* parent) : FilterPopup(QStringLiteral("List filter"), parent) {
    m_scroll = new QScrollArea(this);
    QScrollArea* scroll = m_scroll;
    scroll->setAccessibleName(QStringLiteral("Values"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_entries = new QWidget(scroll);
    m_entryGrid = new QGridLayout(m_entries);
    m_entryGrid->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(m_entries);
    Body()->addWidget(scroll, 1);

    auto* buttons = new QHBoxLayout;
    auto* checkAll = new QPushButton(QStringLiteral("Check &All"), this);
    checkAll->setAccessibleName(QStringLiteral("Check All"));
    // A push button in a dialog is auto-default, so Enter could press it; that is switched off for
    // both buttons.
    checkAll->setAutoDefault(false);
    auto* uncheckAll = new QPushButton(QStringLiteral("&Uncheck All"), this);
    uncheckAll->setAccessibleName(QStringLiteral("Uncheck All"));
    uncheckAll->setAutoDefault(false);
    buttons->addWidget(checkAll);
    buttons->addWidget(uncheckAll);
    buttons->addStretch(1);
    Body()->addLayout(buttons);
    connect(checkAll, &QPushButton::clicked, this, [this] { CheckAll(true); });
    connect(uncheckAll, &QPushButton::clicked, this, [this] { CheckAll(false); });

    m_emptyGroup = new QGroupBox(QStringLiteral("Show empty field:"), this);
    m_emptyGroup->setAccessibleName(QStringLiteral("Show empty field"));
    auto* emptyLayout = new QHBoxLayout(m_emptyGroup);
    m_showEmpty = new QRadioButton(QStringLiteral("&Yes"), m_emptyGroup);
    m_showEmpty->setAccessibleName(QStringLiteral("Show empty field: Yes"));
    m_hideEmpty = new QRadioButton(QStringLiteral("N&o"), m_emptyGroup);
    m_hideEmpty->setAccessibleName(QStringLiteral("Show empty field: No"));
    emptyLayout->addWidget(m_showEmpty);
    emptyLayout->addWidget(m_hideEmpty);
    emptyLayout->addStretch(1);
    Body()->addWidget(m_emptyGroup);
    // Watching one button is enough: the two exclude each other, so each switch between them
    // toggles this one.
    connect(m_showEmpty, &QRadioButton::toggled, this, &CheckListFilterEditor::MarkModified);
}

void CheckListFilterEditor::Load(const TTMArrayFilterDataObject& object) {
    // Deleting a box also takes it out of its parent and the grid, which leaves the cells free for
    // the new entries.
    for (QCheckBox* box : m_boxes) {
        delete box;
    }
    m_boxes.clear();
    const int count = static_cast<int>(object.Entries.size());
    // Rounded up: 5 entries give (5 + 1) / 2 = 3 rows, with entries 0 to 2 in the first column and
    // 3 and 4 in the second. Without entries rows is 0, but then the loop that divides by it does
    // not run.
    const int rows = (count + kColumns - 1) / kColumns;
    for (int i = 0; i < count; ++i) {
        const auto& entry = object.Entries[static_cast<std::size_t>(i)];
        auto* box = new QCheckBox(LiteralCaption(ToDisplayText(entry.Caption)), m_entries);
        box->setAccessibleName(ToDisplayText(entry.Caption));
        box->setChecked(entry.Checked);
        connect(box, &QCheckBox::toggled, this, &CheckListFilterEditor::MarkModified);
        // Down the first column, then the second: the order reads as the list's.
        m_entryGrid->addWidget(box, i % rows, i / rows);
        m_boxes.push_back(box);
    }
    if (count == 0) {
        auto* none = new QCheckBox(QStringLiteral("(nothing to choose from)"), m_entries);
        none->setEnabled(false);
        m_entryGrid->addWidget(none, 0, 0);
        m_boxes.push_back(none);
    }
    m_emptyGroup->setVisible(object.EmptyChoiceOffered);
    (object.EmptyChoice == 1 ? m_hideEmpty : m_showEmpty)->setChecked(true);
    // Enough height for a handful of rows; longer lists scroll.
    const int rowHeight = m_boxes.front()->sizeHint().height() + m_entryGrid->verticalSpacing();
    m_scroll->setMinimumHeight(std::min(std::max(rows, 1), kVisibleRows) * rowHeight);
    // Has to follow the setChecked calls, since setting the empty choice can fire MarkModified.
    SetModified(false);
    if (!m_boxes.empty() && m_boxes.front()->isEnabled()) {
        m_boxes.front()->setFocus();
    }
}

void CheckListFilterEditor::Store(TTMArrayFilterDataObject& object) const {
    for (std::size_t i = 0; i < object.Entries.size() && i < m_boxes.size(); ++i) {
        object.Entries[i].Checked = m_boxes[i]->isChecked();
    }
    // 1 means that tasks without a value are hidden. Where the choice is not offered, 0 is written
    // whatever the hidden buttons hold.
    object.EmptyChoice = object.EmptyChoiceOffered && m_hideEmpty->isChecked() ? 1 : 0;
}

// Goes through setChecked, so a box that really changes emits toggled and marks the editor
// modified; boxes already in the wanted state stay silent.
void CheckListFilterEditor::CheckAll(bool checked) {
    for (QCheckBox* box : m_boxes) {
        if (box->isEnabled()) {
            box->setChecked(checked);
        }
    }
}

} // namespace listora
