#pragma once

// Databases of 100,000 tasks for the load and save benchmarks, written through the kernel as the
// program would write them.

#include "core/clock.h"
#include "core/itm_category.h"
#include "core/itm_recurrence_rule.h"
#include "core/itm_recurrence_rule_list.h"
#include "core/itm_task.h"
#include "core/ports/prompter.h"
#include "filter/filter_manager.h"
#include "kernel/facade.h"
#include "model/category_manager.h"
#include "model/task_manager.h"

#include <filesystem>
#include <string>
#include <vector>

namespace listora::bench {

inline constexpr int kTaskCount = 100'000;

struct Surroundings {
    listora::ManualClock clock{46100.0 + 9.5 / 24.0};
    listora::SilentPrompter prompter;
};

// A tree of count categories: ten at the top, the others below them.
inline std::vector<ITMCategory*> AddCategories(TTMFacade& kernel, int count) {
    std::vector<ITMCategory*> categories;
    ITMCategory* root = kernel.Categories().GetRoot();
    for (int i = 0; i < count; ++i) {
        ITMCategory* parent = i < 10 ? root : categories[static_cast<std::size_t>(i % 10)];
        ITMCategory* category = parent->AddChild();
        category->SetName("Category " + std::to_string(i));
        categories.push_back(category);
    }
    return categories;
}

// The first benchmark database: notes of about 200 bytes, every task with its six rules as a new task
// has them (one creation moment for all), some recurring, 60 categories and 20 filter presets.
inline void WriteUniformDatabase(const std::filesystem::path& file) {
    constexpr std::size_t kNoteBytes = 200;
    constexpr int kCategoryCount = 60;
    constexpr int kPresetCount = 20;
    Surroundings s;
    TTMFacade kernel(s.clock, s.prompter);
    kernel.OpenFile(file, true);
    const std::vector<ITMCategory*> categories = AddCategories(kernel, kCategoryCount);
    for (int i = 0; i < kTaskCount; ++i) {
        ITMTask* task = kernel.Tasks().CreateTask();
        task->SetName("Task number " + std::to_string(i));
        std::string line = "Note of task " + std::to_string(i) + " ";
        line.resize(kNoteBytes / 2 - 2, 'x');
        task->SetNote({line, line});
        task->SetCategory(categories[static_cast<std::size_t>(i % kCategoryCount)]);
        task->SetIsDueDate(i % 3 == 0);
        task->SetDueDate(46100.0 + i % 400);
        task->SetComplete(i % 101);
        task->SetRecurrenceKind(static_cast<TRecurrenceKind>(i % 6));
    }
    for (int i = 0; i < kPresetCount; ++i) {
        kernel.Filters().SaveAsPreset("Preset " + std::to_string(i));
    }
    kernel.Save();
}

// A database as people's databases are: tasks made over a year, each one-off task with its due date in
// its own once-rule (as the task editor stores it), a 200-byte note stored twice (plain, and the same
// text in the rich-text field, as the program stores a note without formatting), a reminder the day
// before, in 50 categories. About 900 bytes a task.
inline void WriteRealisticDatabase(const std::filesystem::path& file, int count) {
    constexpr int kCategoryCount = 50;
    constexpr listora::DateTime kMinute = 1.0 / (24.0 * 60.0);
    Surroundings s;
    const listora::DateTime now = s.clock.Now();
    TTMFacade kernel(s.clock, s.prompter);
    kernel.OpenFile(file, true);
    const std::vector<ITMCategory*> categories = AddCategories(kernel, kCategoryCount);
    for (int i = 0; i < count; ++i) {
        // Created one after the other over the past year, five minutes apart.
        s.clock.Set(now - 365.0 + i * 5 * kMinute);
        ITMTask* task = kernel.Tasks().CreateTask();
        task->SetName("Follow up on request " + std::to_string(100000 + i));
        // Two lines of 98 characters, each ended by CR LF: 200 bytes as stored.
        std::string first =
            "Call the customer about request " + std::to_string(100000 + i) + " and agree the next steps ";
        std::string second = "Notes from the last call: see the shared folder for the offer and the drawings ";
        first.resize(98, '.');
        second.resize(98, '.');
        const listora::TextLines note{first, second};
        task->SetNote(note);
        task->SetNoteRTF(note);
        task->SetCategory(categories[static_cast<std::size_t>(i % kCategoryCount)]);
        task->SetPriority(static_cast<TTaskPriority>(i % 6));
        // The editor writes the due date into the once-rule of the task.
        const listora::DateTime due = listora::DatePart(now) + (i % 400) - 100 + (8 + i % 10) / 24.0;
        task->GetRecurrenceRules()->FindByKind(rkOnce)->SetStart(due);
        task->SetDueDate(due);
        task->SetIsDueDate(true);
        task->SetIsReminder(true);
        task->SetReminderDate(listora::DatePart(due) - 1.0);
        task->SetReminderTime(9.0 / 24.0);
        task->RecomputeReminder();
        if (i % 7 == 0) {
            task->SetStatus(tsOpen);
            task->SetComplete(i % 100);
        }
        if (i % 11 == 0) {
            task->SetDone(true);
        }
    }
    s.clock.Set(now);
    kernel.Save();
}

// The realistic database of kTaskCount tasks: about 90 MB.
inline void WriteRealisticDatabase(const std::filesystem::path& file) {
    WriteRealisticDatabase(file, kTaskCount);
}

} // namespace listora::bench
