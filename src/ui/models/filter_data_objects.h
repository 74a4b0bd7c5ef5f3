#pragma once

#include "core/date_time.h"
#include "core/locale_formats.h"

#include <cstdint>
#include <string>
#include <vector>

class TTMFilterItemField_Array;
class TTMFilterItemField_Date;

namespace listora {

// What a date row of the filter bar holds while it is edited: the condition's fields, and whether its
// editor may offer "Show task without date".
struct TTMDateFilterDataObject {
    explicit TTMDateFilterDataObject(DateTime today = 0.0) : RangeTo(today), RangeFrom(today), SingleDate(today) {}

    std::uint8_t Mode = 0; // dmNone, dmRelative, dmCompare, dmRange
    DateTime RangeTo;
    std::uint8_t Operator = 0;
    DateTime RangeFrom;
    std::uint8_t Period = 1; // "Today"
    DateTime SingleDate;
    bool ShowEmpty = false;
    bool ShowEmptyOffered = true;

    std::string Text(const LocaleFormats& locale) const;
    void ReadFrom(const TTMFilterItemField_Date& condition);
    void WriteTo(TTMFilterItemField_Date& condition) const;
};

// What a list row (status, priority, assignments) holds while it is edited.
struct TTMArrayFilterDataObject {
    struct Entry {
        std::string Key;
        std::string Caption;
        int ImageIndex = -1;
        bool Checked = false;
    };

    std::vector<Entry> Entries;
    bool EmptyChoiceOffered = false;
    // 0: tasks without a value are shown; 1: they are hidden ("Doesn't show empty").
    std::uint8_t EmptyChoice = 0;

    std::string Text() const;
    bool HoldsSomething() const;
    // Replaces the entries, keeping the ticks of the keys that were ticked before.
    void Rebuild(std::vector<Entry> entries);
    void UncheckAll();
    void ReadFrom(const TTMFilterItemField_Array& condition);
    void WriteTo(TTMFilterItemField_Array& condition) const;
};

} // namespace listora
