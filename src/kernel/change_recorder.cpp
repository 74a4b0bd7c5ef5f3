#include "kernel/change_recorder.h"

#include "filter/filter_manager.h"
#include "kernel/column_layouts.h"
#include "kernel/facade.h"
#include "core/itm_category.h"
#include "model/assignment_manager.h"
#include "model/resource_manager.h"
#include "model/task.h"
#include "model/category_manager.h"
#include "model/task_list.h"
#include "model/task_manager.h"
#include "model/task_record.h"
#include "io/memory_stream.h"
#include "io/tm_archive.h"

#include <algorithm>
#include <utility>

namespace listora {

namespace {

std::string TaskRecordBytes(const TTMTask& task) {
    MemoryStream stream;
    TTMArch archive(stream, ArchiveMode::Write);
    WriteTaskRecord(archive, task);
    return stream.TakeBytes();
}

template <typename Write> std::string BlockBytes(Write&& write) {
    MemoryStream stream;
    TTMArch archive(stream, ArchiveMode::Write);
    write(archive);
    return stream.TakeBytes();
}

// Keeps the image when the block still is what it shows; otherwise hands the old image to the step.
void Compare(std::string now, std::string& image, std::optional<std::string>& before) {
    if (now != image) {
        before = std::exchange(image, std::move(now));
    }
}

// The images of the step, without the room left over.
template <typename Image> std::vector<Image> TakeKept(std::vector<Image>& images) {
    if (images.capacity() > 2 * images.size()) {
        images.shrink_to_fit();
    }
    std::vector<Image> taken = std::move(images);
    images.clear();
    return taken;
}

} // namespace

ChangeRecorder::ChangeRecorder(TTMFacade& kernel) : m_kernel(kernel) {
    TakeImages();
}

void ChangeRecorder::TakeImages() {
    m_categoryCount = m_kernel.Categories().GetChangeCount();
    m_categories = TakeCategoryImage(m_kernel.Categories());
    m_workFilter = WorkFilterBytes();
    m_presets = PresetBytes();
    m_teamCount = TeamChangeCount();
    m_team = TeamBytes();
    m_layouts = LayoutBytes();
    m_imagesTaken += 2;
}

std::uint64_t ChangeRecorder::TeamChangeCount() const {
    // Each count only grows, so their sum moves whenever either does.
    return m_kernel.Resources().GetChangeCount() + m_kernel.Assignments().GetChangeCount();
}

void ChangeRecorder::TakeCategories(UndoStep& step) {
    const std::uint64_t count = m_kernel.Categories().GetChangeCount();
    if (count == m_categoryCount) {
        return;
    }
    m_categoryCount = count;
    ++m_imagesTaken;
    CategoryImage categories = TakeCategoryImage(m_kernel.Categories());
    if (!SameCategoryTree(categories, m_categories)) {
        step.categories = std::move(m_categories);
        step.workFilter = m_workFilter;
    }
    m_categories = std::move(categories);
}

bool ChangeRecorder::TaskIdChanged(const UndoStep& step) const {
    const TTMTaskList& tasks = m_kernel.Tasks().GetTasks();
    return std::any_of(step.tasks.begin(), step.tasks.end(), [&tasks](const TaskChange& change) {
        return change.kind == TaskChange::Kind::Changed && tasks.FindById(change.id) == nullptr;
    });
}

void ChangeRecorder::TakeTeam(UndoStep& step) {
    const std::uint64_t count = TeamChangeCount();
    if (count == m_teamCount) {
        // The block names the tasks by id: a task that took another id leaves the image behind, though the
        // assignments still hold the same task and the step has nothing to put back.
        if (m_kernel.Assignments().GetCount() > 0 && TaskIdChanged(step)) {
            ++m_imagesTaken;
            m_team = TeamBytes();
        }
        return;
    }
    m_teamCount = count;
    ++m_imagesTaken;
    Compare(TeamBytes(), m_team, step.team);
}

void ChangeRecorder::NextSerial() {
    m_serial = (m_serial + 1) & 0x3fffffffu;
    if (m_serial == 0) {
        m_serial = 1;
    }
}

void ChangeRecorder::Reset() {
    m_changes.clear();
    m_fields.clear();
    m_statuses.clear();
    m_made.clear();
    NextSerial();
    TakeImages();
}

std::string ChangeRecorder::PresetBytes() const {
    return BlockBytes([this](TTMArch& archive) { m_kernel.Filters().SavePresetsToArchive(archive); });
}

std::string ChangeRecorder::WorkFilterBytes() const {
    return BlockBytes([this](TTMArch& archive) { m_kernel.Filters().GetWorkItem()->SaveToArchive(archive); });
}

std::string ChangeRecorder::TeamBytes() const {
    return BlockBytes([this](TTMArch& archive) {
        m_kernel.Resources().SaveToArchive(archive);
        m_kernel.Assignments().SaveToArchive(archive);
    });
}

std::string ChangeRecorder::LayoutBytes() const {
    return BlockBytes([this](TTMArch& archive) { m_kernel.ColumnLayouts().SaveToArchive(archive); });
}

UndoStep ChangeRecorder::Take() {
    UndoStep step;
    step.tasks.reserve(m_changes.size());
    for (TaskChange& change : m_changes) {
        if (change.kind == TaskChange::Kind::None) {
            continue;
        }
        if (change.made != nullptr) {
            change.id = change.made->GetId();
            change.made = nullptr;
        }
        step.tasks.push_back(std::move(change));
    }
    m_changes.clear();
    m_made.clear();
    step.fields = TakeKept(m_fields);
    step.statuses = TakeKept(m_statuses);

    TakeCategories(step);
    // The work filter changes without a step of its own (choosing what to see is no change): its image
    // follows it at every step, for the step that changes the categories.
    m_workFilter = WorkFilterBytes();
    Compare(PresetBytes(), m_presets, step.presets);
    TakeTeam(step);
    Compare(LayoutBytes(), m_layouts, step.layouts);

    NextSerial();
    return step;
}

void ChangeRecorder::TaskMade(TTMTask& task) {
    task.SetJournalMark(Mark(TaskChangeScope::Whole));
    TaskChange change;
    change.kind = TaskChange::Kind::Added;
    change.made = &task;
    m_made[&task] = m_changes.size();
    m_changes.push_back(std::move(change));
}

bool ChangeRecorder::Kept(const TTMTask& task, TaskChangeScope scope) const {
    const std::uint32_t mark = task.GetJournalMark();
    return (mark >> 2) == m_serial && (mark & 3u) >= (static_cast<std::uint32_t>(scope) + 1);
}

template <typename Image> Image& ChangeRecorder::AddImage(std::vector<Image>& images, TaskChange::Kind kind) {
    if (images.empty()) {
        // Room for every task at once, so that a bulk change never moves what it kept: pages that are
        // never written cost nothing, and what is left over goes when the step closes.
        images.reserve(static_cast<std::size_t>(m_kernel.Tasks().GetCount()));
    }
    Image& image = images.emplace_back();
    const auto at = static_cast<std::uint32_t>(images.size() - 1);
    if (!m_changes.empty() && m_changes.back().kind == kind &&
        m_changes.back().fields + static_cast<std::uint32_t>(m_changes.back().to) == at) {
        ++m_changes.back().to;
        return image;
    }
    TaskChange& change = m_changes.emplace_back();
    change.kind = kind;
    change.fields = at;
    change.to = 1;
    return image;
}

void ChangeRecorder::TaskChanging(const TTMTask& task, TaskChangeScope scope) {
    if (Kept(task, scope)) {
        return;
    }
    // What was kept of the task before, if anything, is put back after this image when the step is undone:
    // between the two only what it held changed.
    task.SetJournalMark(Mark(scope));
    switch (scope) {
    case TaskChangeScope::Status: {
        // A change of status of many tasks at once reaches only a few of their fields: a copy of those is
        // all the step needs.
        TaskStatusImage& image = AddImage(m_statuses, TaskChange::Kind::Status);
        image.task = task.GetGuid();
        image.fields = task.GetStatusFields();
        return;
    }
    case TaskChangeScope::Fields: {
        // Most other changes of many tasks at once (priority, category, dates) reach only these: a copy of
        // them, without the texts and notes.
        TaskFieldsImage& image = AddImage(m_fields, TaskChange::Kind::Fields);
        image.task = task.GetGuid();
        image.fields = task.GetFields();
        if (const ITMCategory* category = task.GetCategory()) {
            image.category = category->GetGuid();
            image.hasCategory = true;
        }
        return;
    }
    case TaskChangeScope::Whole:
        break;
    }
    TaskChange change;
    change.kind = TaskChange::Kind::Changed;
    change.id = task.GetId();
    change.record = TaskRecordBytes(task);
    m_changes.push_back(std::move(change));
}

void ChangeRecorder::TaskDeleting(const TTMTask& task, std::int32_t index) {
    if (const auto made = m_made.find(&task); made != m_made.end()) {
        // Made and gone within the step: there is nothing to go back to.
        m_changes[made->second].kind = TaskChange::Kind::None;
        m_changes[made->second].made = nullptr;
        m_made.erase(made);
        return;
    }
    TaskChange change;
    change.kind = TaskChange::Kind::Deleted;
    change.record = TaskRecordBytes(task);
    change.from = index;
    m_changes.push_back(std::move(change));
}

void ChangeRecorder::TaskMoved(std::int32_t from, std::int32_t to) {
    TaskChange change;
    change.kind = TaskChange::Kind::Moved;
    change.from = from;
    change.to = to;
    m_changes.push_back(std::move(change));
}

void ChangeRecorder::TasksClearing() {
    const TTMTaskList& tasks = m_kernel.Tasks().GetTasks();
    for (std::int32_t index = tasks.Count() - 1; index >= 0; --index) {
        TaskDeleting(*tasks.Items(index), index);
    }
}

} // namespace listora
