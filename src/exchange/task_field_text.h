#pragma once

#include <string>

namespace listora {

class ITMAssignmentManager;
class ITMTask;

struct ModelContext;

// Field ids of the message field list.
namespace message_field {
inline constexpr int kId = 0;
inline constexpr int kName = 1;
inline constexpr int kNote = 2;
inline constexpr int kPriority = 3;
inline constexpr int kDueDateTime = 4;
inline constexpr int kDone = 5;
inline constexpr int kCategory = 6;
inline constexpr int kComplete = 11;
inline constexpr int kTimeLeft = 12;
inline constexpr int kStatus = 13;
inline constexpr int kHyperlink = 14;
inline constexpr int kDateCreated = 15;
inline constexpr int kDateOpened = 16;
inline constexpr int kDateCompleted = 17;
inline constexpr int kDateModified = 18;
inline constexpr int kResources = 19;
inline constexpr int kDepartments = 20;
inline constexpr int kState = 21;
inline constexpr int kDueDate = 22;
inline constexpr int kDaysLeft = 23;
inline constexpr int kEstimatedTime = 24;
inline constexpr int kActualTime = 25;
} // namespace message_field

// The plain texts of a task's fields as messages and to-do lists show them. Dates use the
// context's locale; durations follow its RoundEA form through the task's own texts. Resource
// texts come from the assignment manager when there is one (it brings a stale cache up to date
// first), else from the task's cached texts.
class TaskFieldText {
public:
    explicit TaskFieldText(const ModelContext& context, ITMAssignmentManager* assignments = nullptr)
        : m_context(context), m_assignments(assignments) {}

    // The text of field `fieldId`; an id the list does not know reads as empty. The note
    // reads as its lines, each followed by CR LF; the hyperlink as the URL as stored.
    std::string Text(ITMTask& task, int fieldId) const;

    // "Complete" or "Uncomplete".
    static std::string DoneText(const ITMTask& task);
    // The due date in the short date format; empty for a task without a due date.
    std::string DueDateText(const ITMTask& task) const;
    std::string CategoryName(const ITMTask& task) const;
    std::string ResourcesText(ITMTask& task) const;
    std::string DepartmentsText(ITMTask& task) const;

private:
    const ModelContext& m_context;
    ITMAssignmentManager* m_assignments;
};

} // namespace listora
