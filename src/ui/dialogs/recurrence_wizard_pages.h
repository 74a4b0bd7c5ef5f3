#pragma once

#include "core/date_time.h"
#include "core/task_types.h"

#include <QDate>

#include <cstdint>

class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTimeEdit;

namespace listora {

class ITMRecurrenceRule;
class ITMRecurrenceRuleList;

class TRecurrenceCheckList;

// The wizard's pages, in the order the stack holds them.
enum RecurrencePage : std::uint8_t {
    kPageInterval = 0,
    kPageStart,
    kPageHourly,
    kPageDaily,
    kPageWeekly,
    kPageMonthly,
    kPageAnnually,
    kPageEnd,
    kPageSummary,
    kRecurrencePageCount
};

// The limits of the number boxes. Hours stop at the largest count a rule can hold.
struct RecurrenceLimits {
    static constexpr int kMaxHours = 2147483647;
    static constexpr int kMaxMinutes = 100000000;
    static constexpr int kMaxDays = 1000000;
    static constexpr int kMaxWeeks = 1000000;
    static constexpr int kMaxDayOfMonth = 31;
    static constexpr int kMaxYears = 1000000;
    static constexpr int kMaxOccurrences = 100000;
    // The start date lies within this many days of today.
    static constexpr int kStartDays = 3650;
};

// The nine pages of the recurrence wizard and their controls, and how the controls read from and write
// to the rules. Which pages are shown and in which order the wizard decides.
class TRecurrenceWizardPages final {
public:
    // Builds the pages into the stack; the start date box is limited around today.
    TRecurrenceWizardPages(QStackedWidget& stack, const QDate& today);

    // The interval chosen on the first page (never rkOnce).
    TRecurrenceKind ChosenKind() const;
    // rkOnce chooses nothing and leaves the choice as it is.
    void ChooseKind(TRecurrenceKind kind);

    // The start date and time, and unless the rule is a one-off, the end of the recurrence.
    void LoadStartAndEnd(const ITMRecurrenceRule& rule);
    void StoreStartAndEnd(ITMRecurrenceRule& rule) const;
    // Fills every kind's page from that kind's rule of the list.
    void LoadKindPages(const ITMRecurrenceRuleList& rules);
    // The fields of the rule's own kind page; fields of the other weekly modes stay as they were.
    void StoreKindFields(ITMRecurrenceRule& rule) const;
    void ShowSummary(const ITMRecurrenceRule& rule);

    // Enables the week count, the week-of-month lists, the occurrence count and the end date by the
    // choices they belong to.
    void UpdateEnabling();

    DateTime StartDate() const;
    DateTime StartTime() const;
    bool EndsOnDate() const;
    DateTime EndDate() const;
    int Hours() const;
    int Minutes() const;

    QSpinBox* HoursBox() const { return m_hours; }
    QDateEdit* EndDateBox() const { return m_endDate; }

private:
    void BuildIntervalPage(QStackedWidget& stack);
    void BuildStartPage(QStackedWidget& stack, const QDate& today);
    void BuildHourlyPage(QStackedWidget& stack);
    void BuildDailyPage(QStackedWidget& stack);
    void BuildWeeklyPage(QStackedWidget& stack);
    void BuildMonthlyPage(QStackedWidget& stack);
    void BuildAnnuallyPage(QStackedWidget& stack);
    void BuildEndPage(QStackedWidget& stack);
    void BuildSummaryPage(QStackedWidget& stack);

    QRadioButton* m_kinds[rkOnce] = {};
    QDateEdit* m_startDate = nullptr;
    QTimeEdit* m_startTime = nullptr;
    QSpinBox* m_hours = nullptr;
    QSpinBox* m_minutes = nullptr;
    QSpinBox* m_days = nullptr;
    QRadioButton* m_everyWeeks = nullptr;
    QSpinBox* m_weeks = nullptr;
    QRadioButton* m_evenWeeks = nullptr;
    QRadioButton* m_oddWeeks = nullptr;
    QRadioButton* m_weeksOfMonth = nullptr;
    TRecurrenceCheckList* m_weekList = nullptr;
    TRecurrenceCheckList* m_weekMonths = nullptr;
    TRecurrenceCheckList* m_weekDays = nullptr;
    QSpinBox* m_dayOfMonth = nullptr;
    TRecurrenceCheckList* m_months = nullptr;
    QSpinBox* m_years = nullptr;
    QRadioButton* m_noEnd = nullptr;
    QRadioButton* m_endAfter = nullptr;
    QSpinBox* m_occurrences = nullptr;
    QRadioButton* m_endOn = nullptr;
    QDateEdit* m_endDate = nullptr;
    QPlainTextEdit* m_summary = nullptr;
};

} // namespace listora
