/*
 * Carries filter conditions to and from the plain values a filter row edits, and words those
 * values for display. ReadFrom copies a condition into the object, the editor changes the object,
 * and WriteTo puts the result back into a condition. The date object copies field by field, while
 * the array object maps the condition's keys onto ticks in a list of entries. That list has to be
 * filled through Rebuild or Entries before ReadFrom, because ReadFrom only ticks entries already
 * there.
 */
#include "ui/models/filter_data_objects.h"

#include "filter/date_period.h"
#include "filter/filter_item_field_array.h"
#include "filter/filter_item_field_date.h"

#include <algorithm>
#include <set>

namespace listora {

std::string TTMDateFilterDataObject::Text(const LocaleFormats& locale) const {
    std::string text;
    switch (Mode) {
    case dmRelative:
        text = FilterPeriodName(Period);
        break;
    case dmCompare:
        text = FilterOperatorName(Operator) + " " + locale.FormatForDisplay(SingleDate, false);
        break;
    case dmRange:
        text = locale.FormatForDisplay(RangeFrom, false) + " - " + locale.FormatForDisplay(RangeTo, false);
        break;
    // Without a mode the text stays empty, and returning here also keeps the empty-date suffix off
    // it.
    default:
        return text;
    }
    if (ShowEmpty) {
        text += "+Empty date";
    }
    return text;
}

void TTMDateFilterDataObject::ReadFrom(const TTMFilterItemField_Date& condition) {
    Mode = condition.GetDateMode();
    RangeFrom = condition.GetRangeFrom();
    RangeTo = condition.GetRangeTo();
    SingleDate = condition.GetCompareDate();
    Period = condition.GetPeriod();
    Operator = condition.GetOperator();
    ShowEmpty = condition.GetIncludeEmpty();
}

void TTMDateFilterDataObject::WriteTo(TTMFilterItemField_Date& condition) const {
    condition.SetDateMode(static_cast<TDateMode>(Mode));
    condition.SetRangeFrom(RangeFrom);
    condition.SetRangeTo(RangeTo);
    condition.SetCompareDate(SingleDate);
    condition.SetPeriod(Period);
    condition.SetOperator(Operator);
    condition.SetIncludeEmpty(ShowEmpty);
}

std::string TTMArrayFilterDataObject::Text() const {
    std::string text;
    // all_of is true for an empty list, so without the first test a row with no entries would read
    // "All".
    const bool all = !Entries.empty() &&
                     std::all_of(Entries.begin(), Entries.end(), [](const Entry& entry) { return entry.Checked; });
    if (all) {
        text = "All";
    } else {
        for (const Entry& entry : Entries) {
            if (entry.Checked) {
                text += text.empty() ? entry.Caption : "," + entry.Caption;
            }
        }
    }
    // With A and B ticked out of three entries this gives "A,B + Doesn't show empty".
    if (EmptyChoice == 1) {
        text += text.empty() ? "Doesn't show empty" : " + Doesn't show empty";
    }
    return text;
}

bool TTMArrayFilterDataObject::HoldsSomething() const {
    return EmptyChoice == 1 ||
           std::any_of(Entries.begin(), Entries.end(), [](const Entry& entry) { return entry.Checked; });
}

void TTMArrayFilterDataObject::Rebuild(std::vector<Entry> entries) {
    // Ticks are matched by key, so they survive new captions or order; a ticked key absent from
    // the new entries loses its tick, and the incoming Checked values are overwritten.
    std::set<std::string> ticked;
    for (const Entry& entry : Entries) {
        if (entry.Checked) {
            ticked.insert(entry.Key);
        }
    }
    for (Entry& entry : entries) {
        entry.Checked = ticked.contains(entry.Key);
    }
    Entries = std::move(entries);
}

void TTMArrayFilterDataObject::UncheckAll() {
    for (Entry& entry : Entries) {
        entry.Checked = false;
    }
    EmptyChoice = 0;
}

void TTMArrayFilterDataObject::ReadFrom(const TTMFilterItemField_Array& condition) {
    EmptyChoice = condition.GetExcludeEmpty();
    for (Entry& entry : Entries) {
        entry.Checked = condition.Contains(entry.Key);
    }
}

// Entries are only added here, never removed, so keys the condition already holds are not cleared
// by unticking them.
void TTMArrayFilterDataObject::WriteTo(TTMFilterItemField_Array& condition) const {
    condition.SetExcludeEmpty(EmptyChoice);
    for (const Entry& entry : Entries) {
        if (entry.Checked) {
            condition.Add(entry.Key, entry.Caption);
        }
    }
}

} // namespace listora
