/*
 * Shows the names of a rule table as a tick list and converts between ticks and the rule's bit
 * set. Any change of a tick, by the user or by SetBits, reaches the text line through itemChanged.
 * Bits() and that line treat no ticks and all ticks alike, so the text agrees with what is stored.
 */
#include "ui/dialogs/recurrence_check_list.h"

#include <QLabel>
#include <QListWidget>
#include <QStringList>
#include <QVBoxLayout>

namespace listora {

TRecurrenceCheckList::TRecurrenceCheckList(RuleNames table, const QString& accessibleName, const QString& everyText,
                                           QWidget* parent)
    : QWidget(parent), m_everyText(everyText), m_list(new QListWidget(this)), m_choice(new QLabel(this)) {
    for (int bit = 1; bit <= RuleItemCount(table); ++bit) {
        const std::string_view name = RuleItemName(table, bit);
        // The length is passed along because a string_view need not end in a zero.
        auto* item = new QListWidgetItem(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())), m_list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    m_list->setAccessibleName(accessibleName);
    m_list->setUniformItemSizes(true);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Every item in sight: the lists are short, and a scroll bar would hide a tick.
    const int rows = m_list->count();
    m_list->setMinimumHeight(m_list->sizeHintForRow(0) * rows + 2 * m_list->frameWidth());
    m_list->setMinimumWidth(m_list->sizeHintForColumn(0) + 2 * m_list->frameWidth() + 8);
    m_choice->setAccessibleName(accessibleName + QStringLiteral(" chosen"));
    m_choice->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_choice);
    setFocusProxy(m_list);

    connect(m_list, &QListWidget::itemChanged, this, [this] { UpdateChoiceText(); });
    UpdateChoiceText();
}

// The first pass looks only at bits that have an item. Bits 1 and 3 (value 10) tick items 0 and 2;
// a value of 1 holds only bit 0, which no item has, so it counts as empty and ticks all.
void TRecurrenceCheckList::SetBits(std::uint32_t bits) {
    bool anySet = false;
    for (int item = 0; item < m_list->count(); ++item) {
        anySet = anySet || (bits & (1U << (item + 1))) != 0;
    }
    for (int item = 0; item < m_list->count(); ++item) {
        SetTicked(item, !anySet || (bits & (1U << (item + 1))) != 0);
    }
}

// With five items, ticking all or none gives 2 + 4 + 8 + 16 + 32 = 62; ticking only the first
// gives 2.
std::uint32_t TRecurrenceCheckList::Bits() const {
    std::uint32_t ticked = 0;
    std::uint32_t every = 0;
    for (int item = 0; item < m_list->count(); ++item) {
        const std::uint32_t bit = 1U << (item + 1);
        every |= bit;
        if (IsTicked(item)) {
            ticked |= bit;
        }
    }
    return ticked != 0 ? ticked : every;
}

// The item must be a row of the list, from 0 to the count less one; there is no check here or in
// SetTicked.
bool TRecurrenceCheckList::IsTicked(int item) const {
    return m_list->item(item)->checkState() == Qt::Checked;
}

void TRecurrenceCheckList::SetTicked(int item, bool ticked) {
    m_list->item(item)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

QString TRecurrenceCheckList::ChoiceText() const {
    return m_choice->text();
}

void TRecurrenceCheckList::UpdateChoiceText() {
    QStringList ticked;
    for (int item = 0; item < m_list->count(); ++item) {
        if (IsTicked(item)) {
            ticked.append(m_list->item(item)->text());
        }
    }
    const bool every = ticked.isEmpty() || ticked.size() == m_list->count();
    m_choice->setText(every ? m_everyText : ticked.join(QStringLiteral(", ")));
}

} // namespace listora
