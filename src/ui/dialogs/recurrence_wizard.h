#pragma once

#include "core/task_types.h"
#include "ui/dialogs/recurrence_wizard_pages.h"

#include <QDialog>

#include <memory>
#include <vector>

class QPushButton;
class QStackedWidget;

namespace listora {

class ITMRecurrenceRule;
class ITMRecurrenceRuleFactory;
class ITMRecurrenceRuleList;

class Clock;
class Prompter;

// "Rule of Recurrence Wizard": edits a copy of a task's recurrence rules one page at a time (interval,
// start, the interval's own page, end, summary) and checks the choices on "Finish". Only the rule of the
// chosen interval is written, with its start and end; the other rules keep what they held.
//
// Tests build it directly and drive it with Next and Previous; RunRecurrenceWizard shows it modally.
class TFrmRecurrenceRuleEdit final : public QDialog {
    Q_OBJECT

public:
    // Works on a copy of rules (made through the factory; a kind the list lacks is added with its defaults)
    // with the rule of kind as the current one. The clock gives today for the start date's limits; the
    // prompter shows the validation messages. All outlive the wizard.
    TFrmRecurrenceRuleEdit(const Clock& clock, const ITMRecurrenceRuleFactory& factory, Prompter& prompter,
                           const ITMRecurrenceRuleList& rules, TRecurrenceKind kind, QWidget* parent = nullptr);
    ~TFrmRecurrenceRuleEdit() override;

    // "Next >", or "Finish" on the last page shown: checks the choices and closes accepted when they pass.
    void Next();
    // "< Previous"; nothing on the first page.
    void Previous();

    RecurrencePage CurrentPage() const;
    // The pages the buttons step through, in order.
    const std::vector<RecurrencePage>& VisiblePages() const { return m_visible; }
    const ITMRecurrenceRuleList& WorkingList() const { return *m_working; }
    // The kind of the rule last stored from the pages (at first, the kind the wizard was opened with).
    TRecurrenceKind CurrentKind() const;
    TRecurrenceWizardPages& Pages() { return m_pages; }
    QPushButton* NextButton() const { return m_next; }
    QPushButton* PreviousButton() const { return m_previous; }
    QPushButton* CancelButton() const { return m_cancel; }

    // After "Finish": replaces rules with the edited copy, sets kind to the chosen interval and returns
    // true. Otherwise changes nothing and returns false.
    bool HandBack(ITMRecurrenceRuleList& rules, TRecurrenceKind& kind) const;

private:
    void ComputeVisiblePages();
    void TurnTo(RecurrencePage page);
    void StoreControls();
    // Shows the first failing check's message, turns to its page and focuses its control.
    bool Validate();
    void Refuse(RecurrencePage page, QWidget* control, const char* message);

    Prompter& m_prompter;
    std::unique_ptr<ITMRecurrenceRuleList> m_working;
    ITMRecurrenceRule* m_current = nullptr;
    QStackedWidget* m_stack;
    TRecurrenceWizardPages m_pages;
    std::vector<RecurrencePage> m_visible;
    QPushButton* m_previous;
    QPushButton* m_next;
    QPushButton* m_cancel;
};

// Lets the user edit a task's recurrence in the wizard, shown modally over parent. On "Finish" rules
// becomes the edited list, kind the chosen interval, and the answer is true; on "Cancel" or when the
// window is closed nothing changes and the answer is false. The task editor binds clock, factory and
// prompter and calls it as a function of (parent, rules, kind).
bool RunRecurrenceWizard(QWidget* parent, const Clock& clock, const ITMRecurrenceRuleFactory& factory,
                         Prompter& prompter, ITMRecurrenceRuleList& rules, TRecurrenceKind& kind);

} // namespace listora
