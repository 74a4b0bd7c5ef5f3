/*
 * Runs the recurrence wizard over a working copy of a task's rules, so that the caller's list
 * changes only after "Finish". The pages object owns the controls' meaning; the dialog decides
 * which page comes next, when the controls are written into the working rule and whether the
 * choices pass. Data goes from the rules into the controls at the start, and back into the chosen
 * kind's rule on reaching the summary and again on "Finish". HandBack then copies the result out.
 */
#include "ui/dialogs/recurrence_wizard.h"

#include "core/clock.h"
#include "core/compare_minutes.h"
#include "core/itm_recurrence_rule.h"
#include "core/itm_recurrence_rule_factory.h"
#include "core/itm_recurrence_rule_list.h"
#include "core/ports/prompter.h"
#include "ui/models/qt_date_time.h"

#include <QApplication>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace listora {

namespace {

constexpr int kMinimumWidth = 560;
constexpr int kMinimumHeight = 460;
const QString kNextCaption = QStringLiteral("&Next >");
const QString kFinishCaption = QStringLiteral("&Finish");

QPushButton* WizardButton(const QString& caption, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setAccessibleName(name);
    return button;
}

// The page's first control that takes the focus from the keyboard.
QWidget* FirstControl(QWidget* page) {
    // The focus chain is a ring, so the walk ends at the first widget outside the page or on
    // coming round to the page itself.
    for (QWidget* widget = page->nextInFocusChain(); widget != page; widget = widget->nextInFocusChain()) {
        if (!page->isAncestorOf(widget)) {
            break;
        }
        // isVisibleTo asks whether the control would show if the page did. Plain visibility would
        // fail for the first page, which is chosen while the dialog is still hidden.
        if ((widget->focusPolicy() & Qt::TabFocus) != 0 && widget->isEnabled() && widget->isVisibleTo(page)) {
            return widget;
        }
    }
    return nullptr;
}

} // namespace

// The stack must be made before the pages object, which builds its pages into it; the order of the
// members in the class sees to that.
TFrmRecurrenceRuleEdit::TFrmRecurrenceRuleEdit(const Clock& clock, const ITMRecurrenceRuleFactory& factory,
                                               Prompter& prompter, const ITMRecurrenceRuleList& rules,
                                               TRecurrenceKind kind, QWidget* parent)
    : QDialog(parent), m_prompter(prompter), m_working(factory.CreateRuleList()), m_stack(new QStackedWidget(this)),
      m_pages(*m_stack, ToQDate(clock.Today())),
      m_previous(WizardButton(QStringLiteral("< &Previous"), QStringLiteral("Previous"), this)),
      m_next(WizardButton(kNextCaption, QStringLiteral("Next"), this)),
      m_cancel(WizardButton(QStringLiteral("Cancel"), QStringLiteral("Cancel"), this)) {
    setObjectName(QStringLiteral("FrmRecurrenceRuleEdit"));
    setWindowTitle(QStringLiteral("Rule of Recurrence Wizard"));
    setAccessibleName(windowTitle());
    setWindowIcon(QApplication::windowIcon());

    m_working->AssignFrom(rules);
    // A damaged list may lack a kind; the wizard offers every kind.
    for (int each = rkHourly; each <= rkOnce; ++each) {
        if (m_working->FindByKind(static_cast<TRecurrenceKind>(each)) == nullptr) {
            m_working->Add(factory.CreateRule(static_cast<TRecurrenceKind>(each)));
        }
    }
    // A kind the list cannot supply falls back to the one-time rule.
    m_current = m_working->FindByKind(kind);
    if (m_current == nullptr) {
        m_current = m_working->FindByKind(rkOnce);
    }

    // With autoDefault off, Enter goes on pressing "Next" even while "Previous" or "Cancel" has
    // the focus.
    m_next->setDefault(true);
    m_previous->setAutoDefault(false);
    m_cancel->setAutoDefault(false);
    connect(m_next, &QPushButton::clicked, this, &TFrmRecurrenceRuleEdit::Next);
    connect(m_previous, &QPushButton::clicked, this, &TFrmRecurrenceRuleEdit::Previous);
    connect(m_cancel, &QPushButton::clicked, this, &TFrmRecurrenceRuleEdit::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_previous);
    buttons->addWidget(m_next);
    buttons->addSpacing(m_next->sizeHint().width() / 4);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_stack, 1);
    layout->addLayout(buttons);

    // "Finish" must not make the row of buttons jump.
    m_next->setText(kFinishCaption);
    const int finishWidth = m_next->sizeHint().width();
    m_next->setText(kNextCaption);
    m_next->setMinimumWidth(std::max(finishWidth, m_next->sizeHint().width()));

    // The kind is chosen first because the page order is computed from it, and TurnTo needs that
    // order to know the last page. A one-time rule has no button of its own, so Hourly stays
    // chosen, while the start shown is that of the one-time rule.
    m_pages.ChooseKind(m_current->GetKind());
    m_pages.LoadStartAndEnd(*m_current);
    m_pages.LoadKindPages(*m_working);
    ComputeVisiblePages();
    TurnTo(kPageInterval);
    resize(sizeHint().expandedTo(QSize(kMinimumWidth, kMinimumHeight)));
}

TFrmRecurrenceRuleEdit::~TFrmRecurrenceRuleEdit() = default;

// Leaving the interval page fixes the way through the wizard and reloads start and end, since each
// kind's rule has its own. On the last page there is no page to go to, so the controls are stored,
// checked and the dialog accepted. The storing must come first: one of the checks asks the rule
// itself.
void TFrmRecurrenceRuleEdit::Next() {
    const RecurrencePage page = CurrentPage();
    if (page == kPageInterval) {
        ComputeVisiblePages();
        m_pages.LoadStartAndEnd(*m_working->FindByKind(m_pages.ChosenKind()));
    }
    const auto at = std::find(m_visible.begin(), m_visible.end(), page);
    if (at != m_visible.end() && at + 1 != m_visible.end()) {
        TurnTo(*(at + 1));
        return;
    }
    StoreControls();
    if (Validate()) {
        accept();
    }
}

// Going back neither stores nor checks anything.
void TFrmRecurrenceRuleEdit::Previous() {
    const auto at = std::find(m_visible.begin(), m_visible.end(), CurrentPage());
    if (at != m_visible.end() && at != m_visible.begin()) {
        TurnTo(*(at - 1));
    }
}

RecurrencePage TFrmRecurrenceRuleEdit::CurrentPage() const {
    // The page values double as stack positions, so they must follow the order in which the pages
    // are built.
    return static_cast<RecurrencePage>(m_stack->currentIndex());
}

TRecurrenceKind TFrmRecurrenceRuleEdit::CurrentKind() const {
    return m_current->GetKind();
}

// The result is Accepted only after accept(), so a cancelled or closed wizard leaves both
// arguments alone.
bool TFrmRecurrenceRuleEdit::HandBack(ITMRecurrenceRuleList& rules, TRecurrenceKind& kind) const {
    if (result() != QDialog::Accepted) {
        return false;
    }
    rules.AssignFrom(*m_working);
    kind = m_current->GetKind();
    return true;
}

// Only one of the kind pages is on the way. They must stand in the order of the kinds, hourly
// being zero: weekly, two kinds further, is found two pages after the hourly one.
void TFrmRecurrenceRuleEdit::ComputeVisiblePages() {
    m_visible = {kPageInterval, kPageStart,
                 static_cast<RecurrencePage>(static_cast<int>(kPageHourly) + static_cast<int>(m_pages.ChosenKind())),
                 kPageEnd, kPageSummary};
}

void TFrmRecurrenceRuleEdit::TurnTo(RecurrencePage page) {
    m_stack->setCurrentIndex(page);
    const bool last = !m_visible.empty() && page == m_visible.back();
    m_previous->setEnabled(page != kPageInterval);
    m_next->setText(last ? kFinishCaption : kNextCaption);
    m_next->setAccessibleName(last ? QStringLiteral("Finish") : QStringLiteral("Next"));
    // Stored before it is described, so the summary tells what the controls say now, not what the
    // rule held earlier.
    if (page == kPageSummary) {
        StoreControls();
        m_pages.ShowSummary(*m_current);
    }
    // The keyboard starts on the page's first control; on the summary, on "Finish".
    QWidget* first = page == kPageSummary ? nullptr : FirstControl(m_stack->currentWidget());
    (first != nullptr ? first : m_next)->setFocus(Qt::OtherFocusReason);
}

// The current rule moves to the chosen kind only here. Until then CurrentKind() may differ from
// the button ticked on the interval page.
void TFrmRecurrenceRuleEdit::StoreControls() {
    m_current = m_working->FindByKind(m_pages.ChosenKind());
    m_pages.StoreStartAndEnd(*m_current);
    m_pages.StoreKindFields(*m_current);
}

// The checks run in order and the first failure ends them. They read the controls, except the
// last, which asks the current rule and so relies on StoreControls having run.
bool TFrmRecurrenceRuleEdit::Validate() {
    const DateTime startDate = m_pages.StartDate();
    const DateTime endDate = m_pages.EndDate();
    const char* const beforeStart = "You want to select 'Start Date' less than 'End On Date'.";
    if (m_pages.EndsOnDate() && endDate < startDate) {
        Refuse(kPageEnd, m_pages.EndDateBox(), beforeStart);
        return false;
    }
    // Dates count in days, so endDate + 1.0 is the midnight that ends the last day. The start plus
    // one minute must not lie beyond it: a start at 23:59 gives just that midnight and passes.
    if (m_pages.EndsOnDate() && endDate == startDate &&
        CompareMinutes(endDate + 1.0, startDate + m_pages.StartTime() + 1.0 / kMinutesPerDay) < 0) {
        Refuse(kPageEnd, m_pages.EndDateBox(), beforeStart);
        return false;
    }
    // Either box alone may be zero, as in 0 hours 30 minutes; both at zero would leave no
    // interval.
    if (m_pages.ChosenKind() == rkHourly && m_pages.Hours() <= 0 && m_pages.Minutes() <= 0) {
        Refuse(kPageHourly, m_pages.HoursBox(),
               "Invalid value. You want to input values 'Hours' or 'Minutes' more than '0'.");
        return false;
    }
    if (m_current->NeverOccurs()) {
        Refuse(kPageEnd, m_pages.EndDateBox(), "Incorrect ending date. The task will not occur.");
        return false;
    }
    return true;
}

// The control is focused last, because TurnTo puts the focus on the page's first control.
void TFrmRecurrenceRuleEdit::Refuse(RecurrencePage page, QWidget* control, const char* message) {
    m_prompter.ShowError(message);
    TurnTo(page);
    control->setFocus(Qt::OtherFocusReason);
}

bool RunRecurrenceWizard(QWidget* parent, const Clock& clock, const ITMRecurrenceRuleFactory& factory,
                         Prompter& prompter, ITMRecurrenceRuleList& rules, TRecurrenceKind& kind) {
    TFrmRecurrenceRuleEdit wizard(clock, factory, prompter, rules, kind, parent);
    wizard.exec();
    return wizard.HandBack(rules, kind);
}

} // namespace listora
