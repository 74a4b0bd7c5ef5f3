#pragma once

#include "scheduling/recurrence_text.h"

#include <QWidget>

#include <cstdint>

class QLabel;
class QListWidget;

namespace listora {

// A list of names to tick, standing for the bits of a recurrence rule's set: item n is bit n + 1. Below it a line tells
// what the ticks mean, naming the ticked items, or the list's "every" text when none or all are ticked, since an empty
// choice means every item.
class TRecurrenceCheckList final : public QWidget {
    Q_OBJECT

public:
    // accessibleName names the list for screen readers; everyText is shown when nothing is ticked.
    TRecurrenceCheckList(RuleNames table, const QString& accessibleName, const QString& everyText,
                         QWidget* parent = nullptr);

    // Ticks the items whose bits are set; an empty set ticks every item.
    void SetBits(std::uint32_t bits);
    // The ticked items' bits; with nothing ticked, every item's bit (a rule never keeps an empty set).
    std::uint32_t Bits() const;

    bool IsTicked(int item) const;
    void SetTicked(int item, bool ticked);
    // The line below the list.
    QString ChoiceText() const;
    QListWidget* List() const { return m_list; }

private:
    void UpdateChoiceText();

    QString m_everyText;
    QListWidget* m_list;
    QLabel* m_choice;
};

} // namespace listora
