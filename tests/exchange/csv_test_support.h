/*
 * Gives the CSV tests a small in-memory model and the text of the expected header. CsvModel
 * connects a test kernel to a task manager and a category manager, and its export and import run
 * over memory streams, so a test can fill a model, export it and import the bytes into another
 * one.
 */
#pragma once

#include "core/date_time.h"
#include "core/itm_category.h"
#include "exchange/csv_export.h"
#include "exchange/csv_import.h"
#include "model/category_manager.h"
#include "model/task.h"
#include "model/task_manager.h"
#include "io/memory_stream.h"
#include "support/test_kernel.h"
#include "support/test_time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace listora::test {

// A kernel with a real task and category manager, and the CSV round trip over memory.
class CsvModel {
public:
    // The managers already exist when this body runs, so the kernel receives pointers to finished
    // objects.
    CsvModel() {
        kernel.SetTaskManager(&tasks);
        kernel.SetCategoryManager(&categories);
    }

    ITMTask* AddTask(const std::string& name) {
        ITMTask* task = tasks.CreateTask();
        task->SetName(name);
        return task;
    }

    ITMCategory* AddCategory(const std::string& name) {
        ITMCategory* category = categories.GetRoot()->AddChild();
        category->SetName(name);
        return category;
    }

    std::string Export() {
        MemoryStream stream;
        TCSVExport exporter(&tasks, &stream, kernel.context);
        // A failed export is recorded but the bytes are still returned; ASSERT_TRUE cannot be used
        // in a function that returns a value.
        EXPECT_TRUE(exporter.Execute());
        return stream.TakeBytes();
    }

    // The result is handed back unchecked because some tests expect the import to fail.
    bool Import(const std::string& bytes) {
        MemoryStream stream(bytes.data(), bytes.size());
        TCSVImport importer(&stream, &tasks, kernel.context);
        return importer.Import();
    }

    ITMTask* Task(std::int32_t index) const { return tasks.GetTask(index); }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (std::int32_t i = 0; i < tasks.GetCount(); ++i) {
            names.push_back(tasks.GetTask(i)->GetName());
        }
        return names;
    }

    // Names of the top-level categories, in order.
    std::vector<std::string> CategoryNames() const {
        std::vector<std::string> names;
        for (std::int32_t i = 0; i < categories.GetRoot()->GetChildCount(); ++i) {
            names.push_back(categories.GetRoot()->GetChild(i)->GetName());
        }
        return names;
    }

    // The kernel must stay declared before the managers: they take references to it when
    // constructed and are destroyed before it.
    TestKernel kernel;
    TTMTaskManager tasks{kernel, kernel.context};
    TTMCategoryManager categories{kernel, kernel.context};
};

// The return at the end belongs to the header line, so a prefix comparison also proves that no
// further column follows.
inline const std::string kCsvHeader =
    "\"id\",\"name\",\"priority\",\"due_date\",\"estimated_time\",\"actual_time\",\"done\",\"category\","
    "\"reminder_datetime\",\"reminder_file\",\"complete\",\"daysLeft\",\"status\",\"reminder_msgbox\","
    "\"link_file\",\"note\",\"note_rtf\",\"date_created\",\"date_opened\",\"date_modified\",\"date_completed\"\r";

} // namespace listora::test
