/*
 * Builds the wizard's nine pages and moves values between their controls and the recurrence rules.
 * Loading fills the pages of all kinds at once, while storing writes only the rule it is given
 * and, for a weekly rule, only the fields its mode uses. One method, UpdateEnabling, derives every
 * enabled state from the radio buttons and is called after each load and on each toggle. The class
 * does not judge the choices; it offers plain readings of the controls for the dialog to check.
 */
#include "ui/dialogs/recurrence_wizard_pages.h"

#include "core/itm_recurrence_rule.h"
#include "core/itm_recurrence_rule_list.h"
#include "scheduling/recurrence_rule_annually.h"
#include "scheduling/recurrence_rule_daily.h"
#include "scheduling/recurrence_rule_hourly.h"
#include "scheduling/recurrence_rule_monthly.h"
#include "scheduling/recurrence_rule_weekly.h"
#include "ui/dialogs/recurrence_check_list.h"
#include "ui/platform/display_text.h"
#include "ui/models/qt_date_time.h"
#include "ui/views/date_time_box.h"

#include <QDateEdit>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <array>

namespace listora {

namespace {

// Indexed by the kind's value, so the order must match the kinds. rkOnce is the size and has no
// caption: the wizard offers only repeating kinds.
constexpr std::array<const char*, rkOnce> kKindCaptions{"&Hourly", "&Daily", "&Weekly", "&Monthly", "&Annually"};

// A page with its title on top; the caller fills the returned layout.
QVBoxLayout* AddPage(QStackedWidget& stack, const QString& title) {
    auto* page = new QWidget(&stack);
    page->setAccessibleName(title);
    auto* heading = new QLabel(title, page);
    QFont font = heading->font();
    font.setBold(true);
    // A 10 point font becomes 12 point.
    font.setPointSizeF(font.pointSizeF() * 1.2);
    heading->setFont(font);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(heading);
    layout->addSpacing(heading->fontMetrics().height() / 2);
    // The stack numbers pages in the order they are added, so the order of the build calls sets
    // each page's index.
    stack.addWidget(page);
    return layout;
}

// Takes up the spare height below the controls, so it must come after the last of them. The pages
// whose lists or text should grow do without it.
void EndPage(QVBoxLayout* layout) {
    layout->addStretch(1);
}

QSpinBox* NumberBox(int minimum, int maximum, const QString& accessibleName, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setRange(minimum, maximum);
    box->setAccessibleName(accessibleName);
    // Large numbers are shown with the locale's separator, such as 1,000, which the width below
    // has to allow for.
    box->setGroupSeparatorShown(true);
    // Wide enough for the largest number the box takes.
    box->setMinimumWidth(box->sizeHint().width());
    return box;
}

QRadioButton* Choice(const QString& caption, QWidget* parent) {
    auto* choice = new QRadioButton(caption, parent);
    // The access key mark is removed for screen readers: "&Hourly" is read as "Hourly".
    choice->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
    return choice;
}

// The buddy is what makes the caption's access key move the focus to the control.
QLabel* Caption(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

TDateBox* DateBox(const QString& accessibleName, QWidget* parent) {
    auto* box = new TDateBox(parent);
    box->setAccessibleName(accessibleName);
    box->setCalendarPopup(true);
    return box;
}

// "Every:" [number] unit, on one line.
QHBoxLayout* EveryRow(const QString& caption, QSpinBox* box, const QString& unit, QWidget* parent) {
    auto* row = new QHBoxLayout;
    row->addWidget(Caption(caption, box, parent));
    row->addWidget(box);
    row->addWidget(new QLabel(unit, parent));
    row->addStretch(1);
    return row;
}

// Gives null when the list lacks the kind or its rule is of another class; the callers then leave
// that page's controls as they are.
template <typename Rule> const Rule* RuleOf(const ITMRecurrenceRuleList& rules, TRecurrenceKind kind) {
    return dynamic_cast<const Rule*>(rules.FindByKind(kind));
}

} // namespace

// The build order must equal the order of the page values, since the dialog uses those as stack
// indexes. UpdateEnabling comes last because it touches controls of both the weekly and the end
// page. The signal handlers keep this object's address, so it must not be copied or moved.
TRecurrenceWizardPages::TRecurrenceWizardPages(QStackedWidget& stack, const QDate& today) {
    BuildIntervalPage(stack);
    BuildStartPage(stack, today);
    BuildHourlyPage(stack);
    BuildDailyPage(stack);
    BuildWeeklyPage(stack);
    BuildMonthlyPage(stack);
    BuildAnnuallyPage(stack);
    BuildEndPage(stack);
    BuildSummaryPage(stack);
    UpdateEnabling();
}

void TRecurrenceWizardPages::BuildIntervalPage(QStackedWidget& stack) {
    QVBoxLayout* layout = AddPage(stack, QStringLiteral("Time Interval"));
    QWidget* page = layout->parentWidget();
    layout->addWidget(new QLabel(QStringLiteral("Enter time interval by:"), page));
    for (int kind = rkHourly; kind < rkOnce; ++kind) {
        m_kinds[kind] = Choice(QString::fromLatin1(kKindCaptions[static_cast<std::size_t>(kind)]), page);
        layout->addWidget(m_kinds[kind]);
    }
    // One button is ticked from the start, so ChosenKind() has an answer before any rule is
    // loaded.
    m_kinds[rkHourly]->setChecked(true);
    EndPage(layout);
}

void TRecurrenceWizardPages::BuildStartPage(QStackedWidget& stack, const QDate& today) {
    QVBoxLayout* layout = AddPage(stack, QStringLiteral("Start Date"));
    QWidget* page = layout->parentWidget();
    TDateBox* startDate = DateBox(QStringLiteral("Start date"), page);
    m_startDate = startDate;
    m_startDate->setDateRange(today.addDays(-RecurrenceLimits::kStartDays),
                              today.addDays(RecurrenceLimits::kStartDays));
    m_startTime = new TTimeBox(page);
    m_startTime->setAccessibleName(QStringLiteral("Start time"));
    // Tied together only after both boxes exist.
    startDate->SetTimeBox(m_startTime);
    auto* grid = new QGridLayout;
    grid->addWidget(Caption(QStringLiteral("Start &date:"), m_startDate, page), 0, 0);
    grid->addWidget(m_startDate, 0, 1);
    grid->addWidget(Caption(QStringLiteral("Start &time:"), m_startTime, page), 1, 0);
    grid->addWidget(m_startTime, 1, 1);
    grid->setColumnStretch(2, 1);
    layout->addLayout(grid);
    EndPage(layout);
}

void TRecurrenceWizardPages::BuildHourlyPage(QStackedWidget& stack) {
    QVBoxLayout* layout = AddPage(stack, QStringLiteral("Hourly"));
    QWidget* page = layout->parentWidget();
    // Hours and minutes start at 0, unlike the other intervals, so that either may be used alone.
    // The dialog refuses both at zero.
    m_hours = NumberBox(0, RecurrenceLimits::kMaxHours, QStringLiteral("Hours"), page);
    m_minutes = NumberBox(0, RecurrenceLimits::kMaxMinutes, QStringLiteral("Minutes"), page);
    auto* row = EveryRow(QStringLiteral("&Every:"), m_hours, QStringLiteral("Hour(s)"), page);
    // The place before the last item keeps the stretch at the end of the row. Four items put the
    // minutes box at 3; now there are five, so its caption goes to 4.
    row->insertWidget(row->count() - 1, m_minutes);
    row->insertWidget(row->count() - 1, Caption(QStringLiteral("M&inute(s)"), m_minutes, page));
    layout->addLayout(row);
    EndPage(layout);
}

void TRecurrenceWizardPages::BuildDailyPage(QStackedWidget& stack) {
    QVBoxLayout* layout = AddPage(stack, QStringLiteral("Daily"));
    QWidget* page = layout->parentWidget();
    // With 1 as the least value, an interval of zero days cannot be entered and needs no check.
    m_days = NumberBox(1, RecurrenceLimits::kMaxDays, QStringLiteral("Days"), page);
    layout->addLayout(EveryRow(QStringLiteral("&Every:"), m_days, QStringLiteral("Day(s)"), page));
    EndPage(layout);
}

void TRecurrenceWizardPages::BuildWeeklyPage(QStackedWidget& stack) {
    QVBoxLayout* layout = AddPage(stack, QStringLiteral("Weekly"));
    QWidget* page = layout->parentWidget();
    // The four mode buttons share the page as parent, which makes them exclude one another.
    m_everyWeeks = Choice(QStringLiteral("&Every"), page);
    m_weeks = NumberBox(1, RecurrenceLimits::kMaxWeeks, QStringLiteral("Weeks"), page);
    m_evenWeeks = Choice(QStringLiteral("Every e&ven week of the year"), page);
    m_oddWeeks = Choice(QStringLiteral("Every o&dd week of the year"), page);
    m_weeksOfMonth = Choice(QStringLiteral("Wee&k of the Month"), page);
    m_weekList = new TRecurrenceCheckList(RuleNames::WeeksOfMonth, QStringLiteral("Weeks of the Month"),
                                          QStringLiteral("Every Week"), page);
    m_weekMonths = new TRecurrenceCheckList(RuleNames::Months, QStringLiteral("Months of Week of the Month"),
                                            QStringLiteral("Every Month"), page);
    m_weekDays = new TRecurrenceCheckList(RuleNames::WeekDays, QStringLiteral("Days of Week"),
                                          QStringLiteral("Every day"), page);
    // Ticked before the signals are connected: UpdateEnabling also uses the end page's controls,
    // which are not built yet.
    m_everyWeeks->setChecked(true);

    auto* every = new QHBoxLayout;
    every->addWidget(m_everyWeeks);
    every->addWidget(m_weeks);
    every->addWidget(new QLabel(QStringLiteral("Week(s)"), page));
    every->addStretch(1);
    layout->addLayout(every);
    layout->addWidget(m_evenWeeks);
    layout->addWidget(m_oddWeeks);
    layout->addWidget(m_weeksOfMonth);

    auto* lists = new QGridLayout;
    lists->addWidget(new QLabel(QStringLiteral("Weeks:"), page), 0, 0);
    lists->addWidget(m_weekList, 1, 0);
    lists->addWidget(new QLabel(QStringLiteral("Months:"), page), 0, 1);
    lists->addWidget(m_weekMonths, 1, 1);
    lists->addWidget(Caption(QStringLiteral("Day(s) of &Week"), m_weekDays, page), 0, 2);
    lists->addWidget(m_weekDays, 1, 2);
    // The extra height goes to the row of lists, not to their headings.
    lists->setRowStretch(1, 1);
    layout->addLayout(lists, 1);

    // A change of mode fires twice, for the button switched off and the one switched on. That does
    // no harm, as UpdateEnabling only reads the present state.
    for (QRadioButton* mode : {m_everyWeeks, m_evenWeeks, m_oddWeeks, m_weeksOfMonth}) {
        QObject::connect(mode, &QRadioButton::toggled, page, [this] { UpdateEnabling(); });
    }
}

void TRecurrenceWizardPages::BuildMonthlyPage(QStackedWidget& stack) {
    QVBoxLayout* layout = AddPage(stack, QStringLiteral("Monthly"));
    QWidget* page = layout->parentWidget();
    m_dayOfMonth = NumberBox(1, RecurrenceLimits::kMaxDayOfMonth, QStringLiteral("Day of the month"), page);
    m_months =
        new TRecurrenceCheckList(RuleNames::Months, QStringLiteral("Months"), QStringLiteral("Every Month"), page);
    auto* grid = new QGridLayout;
    grid->addWidget(Caption(QStringLiteral("&Day of the month"), m_dayOfMonth, page), 0, 0);
    grid->addWidget(m_dayOfMonth, 0, 1, Qt::AlignLeft);
    // Aligned to the top, so that the caption stands beside the first months and not halfway down
    // the list.
    grid->addWidget(Caption(QStringLiteral("&Every:"), m_months, page), 1, 0, Qt::AlignTop);
    grid->addWidget(m_months, 1, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(1, 1);
    layout->addLayout(grid, 1);
}

void TRecurrenceWizardPages::BuildAnnuallyPage(QStackedWidget& stack) {
    QVBoxLayout* layout = AddPage(stack, QStringLiteral("Annually"));
    QWidget* page = layout->parentWidget();
    m_years = NumberBox(1, RecurrenceLimits::kMaxYears, QStringLiteral("Years"), page);
    layout->addLayout(EveryRow(QStringLiteral("&Every:"), m_years, QStringLiteral("Year(s)"), page));
    EndPage(layout);
}

void TRecurrenceWizardPages::BuildEndPage(QStackedWidget& stack) {
    QVBoxLayout* layout = AddPage(stack, QStringLiteral("End of Recurrence"));
    QWidget* page = layout->parentWidget();
    // The group box is the parent of the three end buttons, so they exclude one another apart from
    // any other buttons.
    auto* group = new QGroupBox(QStringLiteral("End of recurrence"), page);
    m_noEnd = Choice(QStringLiteral("Doesn't &end"), group);
    m_endAfter = Choice(QStringLiteral("End &after"), group);
    m_occurrences = NumberBox(1, RecurrenceLimits::kMaxOccurrences, QStringLiteral("Occurrences"), group);
    m_endOn = Choice(QStringLiteral("End &on"), group);
    m_endDate = DateBox(QStringLiteral("End date"), group);
    // Ticked before the connections below, as on the weekly page, so no handler runs before the
    // constructor's own call.
    m_noEnd->setChecked(true);
    auto* grid = new QGridLayout(group);
    grid->addWidget(m_noEnd, 0, 0);
    grid->addWidget(m_endAfter, 1, 0);
    grid->addWidget(m_occurrences, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("occurrences"), group), 1, 2);
    grid->addWidget(m_endOn, 2, 0);
    grid->addWidget(m_endDate, 2, 1);
    // The empty fourth column takes the spare width and keeps the controls together at the left.
    grid->setColumnStretch(3, 1);
    layout->addWidget(group);
    for (QRadioButton* end : {m_noEnd, m_endAfter, m_endOn}) {
        QObject::connect(end, &QRadioButton::toggled, page, [this] { UpdateEnabling(); });
    }
    EndPage(layout);
}

void TRecurrenceWizardPages::BuildSummaryPage(QStackedWidget& stack) {
    QVBoxLayout* layout = AddPage(stack, QStringLiteral("Summary"));
    m_summary = new QPlainTextEdit(layout->parentWidget());
    m_summary->setAccessibleName(QStringLiteral("Summary"));
    m_summary->setReadOnly(true);
    layout->addWidget(m_summary, 1);
}

// Never answers rkOnce, even when the wizard was opened on a one-time rule; Hourly also serves if
// no button is ticked.
TRecurrenceKind TRecurrenceWizardPages::ChosenKind() const {
    for (int kind = rkHourly; kind < rkOnce; ++kind) {
        if (m_kinds[kind]->isChecked()) {
            return static_cast<TRecurrenceKind>(kind);
        }
    }
    return rkHourly;
}

// rkOnce and values outside the kinds are ignored, and the button ticked before stays.
void TRecurrenceWizardPages::ChooseKind(TRecurrenceKind kind) {
    if (kind >= rkHourly && kind < rkOnce) {
        m_kinds[kind]->setChecked(true);
    }
}

// A one-time rule has no range, so only its start is loaded and the end page keeps what it shows.
void TRecurrenceWizardPages::LoadStartAndEnd(const ITMRecurrenceRule& rule) {
    m_startDate->setDate(ToQDate(DatePart(rule.GetStart())));
    m_startTime->setTime(ToQTime(rule.GetStart()));
    if (rule.GetKind() != rkOnce) {
        // Exactly one of the three calls passes true. Clearing the ticked button of an exclusive
        // group has no effect; it is ticking the right one that clears it.
        m_noEnd->setChecked(rule.GetRangeKind() == reNoEnd);
        m_endAfter->setChecked(rule.GetRangeKind() == reAfterCount);
        m_endOn->setChecked(rule.GetRangeKind() == reOnDate);
        m_occurrences->setValue(rule.GetOccurrenceCount());
        // The stored end is the last minute of its day, and DatePart cuts it back to the day: day
        // 100 is stored as about 100.9993 and comes back as 100.
        m_endDate->setDate(ToQDate(DatePart(rule.GetEndDate())));
    }
    // Needed although the toggles call it too: when the loaded choice is the one already ticked,
    // no signal comes.
    UpdateEnabling();
}

// A date is a whole number of days and a time a fraction of one, so their sum is the moment: day
// 100 at 18:00 is 100.75.
void TRecurrenceWizardPages::StoreStartAndEnd(ITMRecurrenceRule& rule) const {
    rule.SetStart(StartDate() + StartTime());
    if (rule.GetKind() == rkOnce) {
        return;
    }
    if (m_endAfter->isChecked()) {
        // Only the value belonging to the chosen end is written; a count or end date from an
        // earlier choice stays in the rule.
        rule.SetRangeKind(reAfterCount);
        rule.SetOccurrenceCount(m_occurrences->value());
    } else if (m_endOn->isChecked()) {
        rule.SetRangeKind(reOnDate);
        // The whole chosen day belongs to the range.
        rule.SetEndDate(EndDate() + 1.0 - 1.0 / kMinutesPerDay);
    } else {
        rule.SetRangeKind(reNoEnd);
    }
}

// All kinds are loaded, not just the chosen one, so switching the interval shows that rule's own
// values without another load.
void TRecurrenceWizardPages::LoadKindPages(const ITMRecurrenceRuleList& rules) {
    if (const auto* hourly = RuleOf<TTMRecurrenceRuleHourly>(rules, rkHourly)) {
        m_hours->setValue(hourly->GetHours());
        m_minutes->setValue(hourly->GetMinutes());
    }
    if (const auto* daily = RuleOf<TTMRecurrenceRuleDaily>(rules, rkDaily)) {
        m_days->setValue(daily->GetDays());
    }
    if (const auto* weekly = RuleOf<TTMRecurrenceRuleWeekly>(rules, rkWeekly)) {
        // Works like the end buttons: the call with true also clears the mode ticked before.
        m_everyWeeks->setChecked(weekly->GetWeekMode() == wmEveryNWeeks);
        m_evenWeeks->setChecked(weekly->GetWeekMode() == wmEvenWeeks);
        m_oddWeeks->setChecked(weekly->GetWeekMode() == wmOddWeeks);
        m_weeksOfMonth->setChecked(weekly->GetWeekMode() == wmWeeksOfMonth);
        m_weeks->setValue(weekly->GetEveryWeeks());
        // An empty set in the rule comes up with every item ticked, in this list and the two
        // below.
        m_weekList->SetBits(weekly->GetWeeksOfMonth());
        m_weekMonths->SetBits(weekly->GetMonths());
        m_weekDays->SetBits(weekly->GetWeekDays());
    }
    if (const auto* monthly = RuleOf<TTMRecurrenceRuleMonthly>(rules, rkMonthly)) {
        m_dayOfMonth->setValue(monthly->GetDayOfMonth());
        m_months->SetBits(monthly->GetMonths());
    }
    if (const auto* annually = RuleOf<TTMRecurrenceRuleAnnually>(rules, rkAnnually)) {
        m_years->setValue(annually->GetEveryYears());
    }
    UpdateEnabling();
}

// The rule's class decides which controls are read, not the ticked kind, so the caller must pass
// the rule of the chosen kind. A class not named here, such as a one-time rule's, is left
// unchanged.
void TRecurrenceWizardPages::StoreKindFields(ITMRecurrenceRule& rule) const {
    if (auto* hourly = dynamic_cast<TTMRecurrenceRuleHourly*>(&rule)) {
        hourly->SetHours(m_hours->value());
        hourly->SetMinutes(m_minutes->value());
    } else if (auto* daily = dynamic_cast<TTMRecurrenceRuleDaily*>(&rule)) {
        daily->SetDays(m_days->value());
    } else if (auto* weekly = dynamic_cast<TTMRecurrenceRuleWeekly*>(&rule)) {
        if (m_everyWeeks->isChecked()) {
            // Each mode writes only its own fields. Choosing even weeks, for example, leaves the
            // week count, weeks and months in the rule as they were.
            weekly->SetEveryWeeks(m_weeks->value());
            weekly->SetWeekMode(wmEveryNWeeks);
        } else if (m_evenWeeks->isChecked()) {
            weekly->SetWeekMode(wmEvenWeeks);
        } else if (m_oddWeeks->isChecked()) {
            weekly->SetWeekMode(wmOddWeeks);
        } else {
            weekly->SetWeekMode(wmWeeksOfMonth);
            // The narrowing casts lose nothing as long as the highest item's bit fits: item n is
            // bit n + 1, so twelve months end at bit 12 and give at most 8190.
            weekly->SetWeeksOfMonth(static_cast<std::uint8_t>(m_weekList->Bits()));
            weekly->SetMonths(static_cast<std::uint16_t>(m_weekMonths->Bits()));
        }
        // Outside the branches, because the days of the week count in every mode.
        weekly->SetWeekDays(static_cast<std::uint8_t>(m_weekDays->Bits()));
    } else if (auto* monthly = dynamic_cast<TTMRecurrenceRuleMonthly*>(&rule)) {
        monthly->SetDayOfMonth(m_dayOfMonth->value());
        monthly->SetMonths(static_cast<std::uint16_t>(m_months->Bits()));
    } else if (auto* annually = dynamic_cast<TTMRecurrenceRuleAnnually*>(&rule)) {
        annually->SetEveryYears(m_years->value());
    }
}

void TRecurrenceWizardPages::ShowSummary(const ITMRecurrenceRule& rule) {
    // Carriage returns in the description become line feeds, which the text box shows as line
    // breaks.
    m_summary->setPlainText(ToDisplayText(rule.Describe()).replace(QLatin1Char('\r'), QLatin1Char('\n')));
}

// The week count belongs to "Every", the week and month lists to "Week of the Month"; even and odd
// weeks use neither. The days of the week are not touched, as every mode uses them. Disabled
// controls keep their values.
void TRecurrenceWizardPages::UpdateEnabling() {
    m_weeks->setEnabled(m_everyWeeks->isChecked());
    m_weekList->setEnabled(m_weeksOfMonth->isChecked());
    m_weekMonths->setEnabled(m_weeksOfMonth->isChecked());
    m_occurrences->setEnabled(m_endAfter->isChecked());
    m_endDate->setEnabled(m_endOn->isChecked());
}

// A whole day without the time; add StartTime() for the full moment.
DateTime TRecurrenceWizardPages::StartDate() const {
    return FromQDate(m_startDate->date());
}

DateTime TRecurrenceWizardPages::StartTime() const {
    return FromQTime(m_startTime->time());
}

bool TRecurrenceWizardPages::EndsOnDate() const {
    return m_endOn->isChecked();
}

// Gives the box's day even when another end is chosen, so ask EndsOnDate() first.
DateTime TRecurrenceWizardPages::EndDate() const {
    return FromQDate(m_endDate->date());
}

// Like Minutes(), the number in the box whatever the interval; it matters only when the hourly
// kind is chosen.
int TRecurrenceWizardPages::Hours() const {
    return m_hours->value();
}

int TRecurrenceWizardPages::Minutes() const {
    return m_minutes->value();
}

} // namespace listora
