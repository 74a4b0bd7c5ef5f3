/*
 * Draws the filter panel and forwards the user's choices to the controller, which holds the filter
 * values. A row's tag ties together its caption, its editor and the controller calls made for it.
 * One date popup and one list popup serve all rows of their kind: OpenEditor calls BeginEdit,
 * loads the popup and drops it down, and EditorClosed stores and posts an accepted edit. ShowRows
 * and ShowPresets bring the controller's state back to the screen with signals blocked.
 */
#include "ui/views/filter_bar/filter_bar.h"

#include "ui/models/filter_data_objects.h"
#include "ui/platform/display_text.h"
#include "ui/views/filter_bar/check_list_filter_editor.h"
#include "ui/views/filter_bar/date_filter_editor.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QToolBar>
#include <QVBoxLayout>

namespace listora {

PopupValueBox::PopupValueBox(QWidget* parent) : QComboBox(parent) {
    // The only item: it carries the text shown in the closed box, and SetText rewrites it.
    addItem(QString());
    // Sizes the box by the minimum length set below and not by its text, so a long value does not
    // widen the panel.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(8);
}

void PopupValueBox::SetText(const QString& text) {
    setItemText(0, text);
    setToolTip(text);
}

// The base method is not called, so the one-item list never opens; the owner answers the signal
// with its own popup.
void PopupValueBox::showPopup() {
    Q_EMIT popupRequested();
}

FilterBar::FilterBar(FilterBarInput& controller, QWidget* parent) : QWidget(parent), m_controller(controller) {
    setObjectName(QStringLiteral("FilterBar"));
    setAccessibleName(QStringLiteral("Filters Bar"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Creates m_toolBar, so it has to run before the layout takes the toolbar.
    BuildToolBar();
    layout->addWidget(m_toolBar);
    layout->addWidget(BuildRows(), 1);
    m_dateEditor = new DateFilterEditor(this);
    m_listEditor = new CheckListFilterEditor(this);
    connect(m_dateEditor, &QDialog::finished, this, &FilterBar::EditorClosed);
    connect(m_listEditor, &QDialog::finished, this, &FilterBar::EditorClosed);
}

// Clears the grid and preset combo held by the controller, so that it does not call a bar that is
// gone. The controller is held by reference and must still be alive here.
FilterBar::~FilterBar() {
    m_controller.SetFilterGrid(nullptr);
    m_controller.SetPresetCombo(nullptr);
}

void FilterBar::BuildToolBar() {
    m_toolBar = new QToolBar(QStringLiteral("Filter"), this);
    m_toolBar->setObjectName(QStringLiteral("ToolBarFilter"));
    m_toolBar->setAccessibleName(QStringLiteral("Filter toolbar"));
    m_toolBar->setIconSize(QSize(16, 16));
    m_presetBox = new QComboBox(m_toolBar);
    m_presetBox->setObjectName(QStringLiteral("FilterPresetBox"));
    m_presetBox->setAccessibleName(QStringLiteral("Filter Presets"));
    m_presetBox->setToolTip(QStringLiteral("Filter Presets"));
    // Shown while no item is current, which is the case when ShowPresets gets -1 as the selection.
    m_presetBox->setPlaceholderText(QStringLiteral("Custom"));
    m_presetBox->setMinimumContentsLength(10);
    m_presetBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_presetBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Stays disabled until SetPresetsEnabled switches it on.
    m_presetBox->setEnabled(false);
    // activated reports the user's picks only, so a selection made by ShowPresets is not sent back
    // as a choice.
    connect(m_presetBox, &QComboBox::activated, this, [this](int index) { m_controller.ChoosePreset(index); });
    m_toolBar->addWidget(m_presetBox);
    m_saveAsMenu = new QMenu(QStringLiteral("Save Filter As"), this);
    m_saveAsMenu->setObjectName(QStringLiteral("MenuSaveFilterAs"));
}

QWidget* FilterBar::BuildRows() {
    auto* scroll = new QScrollArea(this);
    scroll->setAccessibleName(QStringLiteral("Filter conditions"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* rows = new QWidget(scroll);
    auto* grid = new QGridLayout(rows);
    grid->setColumnStretch(1, 1);
    grid->setVerticalSpacing(2);
    int line = 0;
    for (const FilterRow& row : FilterRows()) {
        const QString caption = QString::fromLatin1(row.caption);
        RowWidgets widgets;
        widgets.caption = new QLabel(caption, rows);
        widgets.caption->setAutoFillBackground(true);
        widgets.caption->setContentsMargins(4, 0, 4, 0);
        // Copied so that the handler below can capture it by value and outlive the loop.
        const int tag = row.tag;
        switch (row.editor) {
        case FilterRowEditor::Completion: {
            auto* box = new QComboBox(rows);
            for (const char* choice : CompletionChoices()) {
                box->addItem(QString::fromLatin1(choice));
            }
            connect(box, &QComboBox::activated, this, [this](int index) { m_controller.SetCompletion(index); });
            widgets.editor = box;
            break;
        }
        case FilterRowEditor::Text: {
            auto* edit = new QLineEdit(rows);
            edit->setPlaceholderText(QStringLiteral("Press Enter to apply"));
            edit->setClearButtonEnabled(true);
            // The text reaches the controller on Enter only; emptying the line with its clear
            // button needs Enter as well.
            connect(edit, &QLineEdit::returnPressed, this,
                    [this, edit] { m_controller.SetTaskName(FromDisplayText(edit->text())); });
            widgets.editor = edit;
            break;
        }
        // Both kinds get the same box; OpenEditor looks up the row again to decide which popup
        // belongs to it.
        case FilterRowEditor::Date:
        case FilterRowEditor::List: {
            auto* box = new PopupValueBox(rows);
            connect(box, &PopupValueBox::popupRequested, this, [this, tag] { OpenEditor(tag); });
            widgets.editor = box;
            break;
        }
        }
        widgets.editor->setAccessibleName(caption);
        widgets.editor->setObjectName(QStringLiteral("FilterRow%1").arg(tag));
        widgets.caption->setBuddy(widgets.editor);
        grid->addWidget(widgets.caption, line, 0);
        grid->addWidget(widgets.editor, line, 1);
        // Tags have to be unique: a second row with the same tag would replace this entry, and the
        // first row's widgets would no longer be updated.
        m_rows[tag] = widgets;
        ++line;
    }
    // The empty line after the last row takes the spare height, which keeps the rows together at
    // the top.
    grid->setRowStretch(line, 1);
    scroll->setWidget(rows);
    return scroll;
}

QWidget* FilterBar::RowEditor(int tag) const {
    const auto found = m_rows.find(tag);
    return found != m_rows.end() ? found->second.editor : nullptr;
}

QLabel* FilterBar::RowCaption(int tag) const {
    const auto found = m_rows.find(tag);
    return found != m_rows.end() ? found->second.caption : nullptr;
}

void FilterBar::SetRowVisible(int tag, bool visible) {
    const auto found = m_rows.find(tag);
    if (found != m_rows.end()) {
        found->second.caption->setVisible(visible);
        found->second.editor->setVisible(visible);
    }
}

QWidget* FilterBar::OpenPopup() const {
    if (m_dateEditor->isVisible()) {
        return m_dateEditor;
    }
    return m_listEditor->isVisible() ? m_listEditor : nullptr;
}

void FilterBar::ShowRows() {
    for (auto& [tag, widgets] : m_rows) {
        // Keeps the values set below from being reported as changes by the editor.
        const QSignalBlocker blocker(widgets.editor);
        // PopupValueBox is itself a QComboBox, so it must be tested first; otherwise date and list
        // rows would be given the completion index.
        if (auto* popup = qobject_cast<PopupValueBox*>(widgets.editor)) {
            popup->SetText(ToDisplayText(m_controller.RowText(tag)));
        } else if (auto* box = qobject_cast<QComboBox*>(widgets.editor)) {
            box->setCurrentIndex(m_controller.Completion());
        } else if (auto* edit = qobject_cast<QLineEdit*>(widgets.editor)) {
            const QString text = ToDisplayText(m_controller.TaskName());
            // Setting the text moves the cursor to the end and drops the undo history, so an
            // unchanged line is left alone.
            if (edit->text() != text) {
                edit->setText(text);
            }
        }
        // A condition in force: the caption stands out.
        const bool filtered = m_controller.RowFiltered(tag);
        QFont font = widgets.caption->font();
        font.setBold(filtered);
        widgets.caption->setFont(font);
        widgets.caption->setBackgroundRole(filtered ? QPalette::Highlight : QPalette::NoRole);
        widgets.caption->setForegroundRole(filtered ? QPalette::HighlightedText : QPalette::NoRole);
        // Tells screen readers what the bold, highlighted caption tells the eye.
        widgets.caption->setAccessibleDescription(filtered ? QStringLiteral("filtered") : QString());
    }
}

// While painting is off, changes to the rows are not drawn; switching it on again repaints the bar
// once.
void FilterBar::SetPainting(bool painting) {
    setUpdatesEnabled(painting);
}

void FilterBar::ShowPresets(const std::vector<std::string>& names, int selected) {
    const QSignalBlocker blocker(m_presetBox);
    m_presetBox->clear();
    for (const std::string& name : names) {
        m_presetBox->addItem(ToDisplayText(name));
    }
    // Comes last because clear drops the current item and the index refers to the new names.
    m_presetBox->setCurrentIndex(selected);
}

void FilterBar::SetPresetsEnabled(bool enabled) {
    m_presetBox->setEnabled(enabled);
}

void FilterBar::OpenEditor(int tag) {
    const FilterRow* row = FindFilterRow(tag);
    QWidget* anchor = RowEditor(tag);
    // Unknown tags are ignored. A second popup is refused too, because m_editingTag has room for
    // one row only.
    if (row == nullptr || anchor == nullptr || OpenPopup() != nullptr) {
        return;
    }
    // Announces the edit before the row's object is fetched for loading.
    m_controller.BeginEdit(tag);
    m_editingTag = tag;
    const bool date = row->editor == FilterRowEditor::Date;
    FilterPopup* popup = date ? static_cast<FilterPopup*>(m_dateEditor) : m_listEditor;
    if (date) {
        m_dateEditor->Load(m_controller.DateObject(tag));
    } else {
        m_listEditor->Load(m_controller.ListObject(tag));
    }
    // The popups are shared, so the size is kept under a key of its own per row: tag 3 uses
    // "PopupPosition3" in the file of its editor kind.
    if (!m_layoutFolder.empty()) {
        const char* file = date ? "DateFilterEditor.dsk" : "CheckListFilterEditor.dsk";
        popup->SetSizeStore((m_layoutFolder / file).string(), "PopupPosition" + std::to_string(tag));
    }
    popup->DropDownBelow(anchor);
}

void FilterBar::EditorClosed(int result) {
    // Taken over and reset before the controller is called, so an edit started from within PostRow
    // would keep its own tag.
    const int tag = m_editingTag;
    m_editingTag = -1;
    const FilterRow* row = FindFilterRow(tag);
    if (row == nullptr) {
        return;
    }
    // Any other result skips both Store and PostRow, so the controls' contents are dropped and the
    // next Load overwrites them.
    if (result == QDialog::Accepted) {
        if (row->editor == FilterRowEditor::Date) {
            m_dateEditor->Store(m_controller.DateObject(tag));
        } else {
            m_listEditor->Store(m_controller.ListObject(tag));
        }
        // Must follow Store, or the controller would post the row with its old values.
        m_controller.PostRow(tag);
    }
    // Focus goes back to the row whether the edit was accepted or not, so keyboard users go on
    // from where they were.
    if (QWidget* editor = RowEditor(tag)) {
        editor->setFocus(Qt::PopupFocusReason);
    }
}

} // namespace listora
