#pragma once

#include "core/message_field_list.h"
#include "core/date_time.h"
#include "model/task_test_support.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace listora::test {

// A model with real managers, the clock at 15 March 2024 10:00 and the default formats, and a
// message field list to choose fields from.
class HtmlModel : public TaskModel {
public:
    HtmlModel() { kernel.clock.Set(EncodeDate(2024, 3, 15) + EncodeTime(10, 0)); }

    // Only the fields with these ids stay visible (the list keeps its own order).
    void ShowOnly(std::initializer_list<int> ids) {
        for (int i = 0; i < fields.Count(); ++i) {
            TTaskColumn* column = fields.Item(i);
            bool wanted = false;
            for (int id : ids)
                wanted = wanted || column->FieldId() == id;
            column->SetVisible(wanted);
        }
    }

    TTaskColumnList fields;
};

} // namespace listora::test
