/*
 * Writes a kernel's model out as one text, so that a test compares two models as strings and a
 * failure shows the line that differs. The text follows a fixed order: the category tree, tasks,
 * filters, resources, assignments, column layouts and the protection state. Small helpers write a
 * category subtree and join the lines of a note. A separate check takes the messages a test
 * collected and accepts only a single one that reports the given file as damaged.
 */
#include "support/facade_harness.h"

#include "kernel/column_layouts.h"
#include "kernel/database_format.h"
#include "core/itm_category.h"
#include "core/itm_recurrence_rule.h"
#include "core/itm_recurrence_rule_list.h"
#include "core/itm_resource.h"
#include "core/itm_assignment.h"
#include "core/itm_task.h"
#include "filter/filter_manager.h"
#include "model/assignment_manager.h"
#include "model/category_manager.h"
#include "model/resource_manager.h"
#include "model/task_manager.h"

#include <sstream>

namespace listora::test {

namespace {

// A category is written before its children, depth first, so the order of the lines together with
// the level shows the shape of the tree. A category without children ends the recursion.
void SummarizeCategory(std::ostringstream& out, const ITMCategory& category, bool withIds) {
    out << "category " << (withIds ? category.GetId() : "") << " " << category.GetName() << " image "
        << category.GetImageIndex() << " expanded " << category.GetExpanded(0) << " level " << category.GetLevel()
        << "\n";
    for (std::int32_t i = 0; i < category.GetChildCount(); ++i) {
        SummarizeCategory(out, *category.GetChild(i), withIds);
    }
}

// Each line is closed by a bar instead of being parted from the next by one, so the number of
// lines stays visible: "a" and "b" give "a|b|", no lines give nothing, and one empty line gives
// "|".
std::string Joined(const TextLines& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "|";
    }
    return text;
}

} // namespace

std::string SummarizeModel(const TTMFacade& kernel, bool withIds) {
    // Blanks the id but leaves the spaces around it to the caller, so a line keeps its layout with
    // and without ids.
    auto id = [withIds](const std::string& text) { return withIds ? text : std::string(); };
    std::ostringstream out;
    // Seventeen significant digits tell any two different doubles apart. With the stream's usual
    // six, 46100.39583 would be written as 46100.4 and a changed time of day could go unnoticed.
    out.precision(17);
    // The root gets no line of its own; the walk starts at its children. It is used without a null
    // test, so the category manager must have a root.
    const ITMCategory* root = kernel.Categories().GetRoot();
    for (std::int32_t i = 0; i < root->GetChildCount(); ++i) {
        SummarizeCategory(out, *root->GetChild(i), withIds);
    }
    const TTMTaskManager& tasks = kernel.Tasks();
    for (std::int32_t i = 0; i < tasks.GetCount(); ++i) {
        const ITMTask& t = *tasks.GetTask(i);
        // The casts to int write enumerated values as numbers. A task without a category writes
        // "-", which stays different from a filed task even when ids are blanked. The line is left
        // open here because the recurrence rules may still follow on it.
        out << "task " << id(t.GetId()) << " " << t.GetName() << " note " << Joined(t.GetNote()) << " rtf "
            << Joined(t.GetNoteRTF().empty() ? t.GetNote() : t.GetNoteRTF()) << " priority " << int(t.GetPriority())
            << " due " << t.GetIsDueDate() << " " << t.GetDueDate() << " done " << t.GetDone() << " category "
            << (t.GetCategory() != nullptr ? id(t.GetCategory()->GetId()) : "-") << " reminder " << t.GetIsReminder()
            << " " << t.GetReminderDate() << " " << t.GetReminderTime() << " " << t.GetReminderFile() << " "
            << t.GetReminderEMail() << " " << t.GetReminderMsgBox() << " kind " << int(t.GetReminderKind()) << " "
            << t.GetRemindRelativeValue() << " " << int(t.GetRemindRelativeKind()) << " next " << t.GetNextReminder()
            << " complete " << t.GetComplete() << " status " << int(t.GetStatus()) << " dates " << t.GetDateCreated()
            << " " << t.GetDateOpened() << " " << t.GetDateCompleted() << " " << t.GetDateModified() << " url "
            << t.GetURL() << " recurrence " << int(t.GetRecurrenceKind()) << " " << int(t.GetLastRecurrenceKind())
            << " times " << t.GetEstimatedTime() << " " << t.GetActualTime();
        // Rules are appended before the line end, so a task stays on one line however many it has.
        // A missing list and an empty one give the same text.
        if (const ITMRecurrenceRuleList* rules = t.GetRecurrenceRules()) {
            for (int r = 0; r < rules->Count(); ++r) {
                out << " rule " << int(rules->GetRule(r)->GetKind()) << " " << rules->GetRule(r)->GetStart();
            }
        }
        out << "\n";
    }
    const TTMFilterManager& filters = kernel.Filters();
    // Filters are written by name and number of fields; what a field holds is not part of the
    // text.
    out << "filters " << id(filters.GetId()) << " " << filters.GetName() << " work "
        << filters.GetWorkItem()->FieldCount() << " presets " << filters.PresetCount() << "\n";
    for (std::int32_t i = 0; i < filters.PresetCount(); ++i) {
        out << "preset " << filters.GetPreset(i)->GetName() << " " << filters.GetPreset(i)->FieldCount() << "\n";
    }
    const TTMResourceManager& resources = kernel.Resources();
    for (std::int32_t i = 0; i < resources.GetCount(); ++i) {
        const ITMResource& r = *resources.GetResource(i);
        out << "resource " << r.GetId() << " " << r.GetName() << " " << r.GetEMail() << " " << r.GetAddress() << " "
            << r.GetPhone() << " " << r.GetJobTitle() << " " << r.GetTodoFileName() << " " << r.GetDepartment() << "\n";
    }
    const TTMAssignmentManager& assignments = kernel.Assignments();
    for (std::int32_t i = 0; i < assignments.GetCount(); ++i) {
        const ITMAssignment& a = *assignments.GetAssignment(i);
        // The "-" keeps the place of a missing resource or task, and the null test must come
        // before the id is read.
        out << "assignment " << a.GetId() << " " << (a.GetResource() ? a.GetResource()->GetId() : "-") << " "
            << (a.GetTask() ? a.GetTask()->GetId() : "-") << "\n";
    }
    const TSTColumnListList& layouts = kernel.ColumnLayouts();
    for (std::int32_t i = 0; i < layouts.GetCount(); ++i) {
        const TSTColumnList& layout = *layouts.GetLayout(i);
        out << "layout " << layout.GetLayoutName() << " view " << layout.GetViewNumber() << " columns "
            << layout.GetColumnCount() << " sort " << Joined(layout.GetSortOrders()) << "\n";
    }
    out << "protected " << kernel.GetProtected() << "\n";
    return out.str();
}

::testing::AssertionResult IsDamagedFileMessage(const std::vector<std::string>& texts, const std::string& path) {
    // The text must begin with the read error, a carriage return, the path and the opening
    // bracket, and must end with the closing one. What stands between the brackets is left open,
    // so a test does not depend on the wording of the exact damage.
    const std::string start = std::string(kReadErrorMessage) + "\r" + path + ": the file is damaged (";
    if (texts.size() == 1 && texts.front().starts_with(start) && texts.front().ends_with(")")) {
        return ::testing::AssertionSuccess();
    }
    // Square brackets show where each message ends, so two messages a and b read "[a] [b]" and an
    // empty one is still seen.
    std::string shown;
    for (const std::string& text : texts) {
        shown += "[" + text + "] ";
    }
    return ::testing::AssertionFailure() << "messages " << shown << "instead of one starting \"" << start << "\"";
}

} // namespace listora::test
