#pragma once

#include "kernel/undo_step.h"
#include "model/category_image.h"
#include "model/task_journal.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace listora {

class TTMFacade;

// Gathers the changes of the step that is open: the before-image of every task at its first change (of its
// status fields, its fixed-size fields or its whole record, as far as the change reaches, and again when a
// later change reaches further), the tasks made, deleted and moved, as the task list tells them; the other
// blocks are compared with the image kept of them when the step closes. The categories and the resources
// with the assignments are compared only when their managers' change counts moved since the image was taken
// (a Teamora database may hold thousands of them); the filter presets and column layouts, whose items are
// changed where no manager sees it, always.
// So what a step holds grows with what it changed, and a task is written once per step however often it
// changes.
class ChangeRecorder final : public TaskJournal {
public:
    explicit ChangeRecorder(TTMFacade& kernel);

    // Forgets the open changes and takes the images of the small blocks anew (after a load).
    void Reset();
    // Closes the open step: its changes, with the blocks that differ from their images (the images then
    // follow the blocks). An empty step when nothing changed.
    UndoStep Take();
    // How often an image of the categories or of the resources with the assignments was taken (each costs
    // in proportion to what the block holds).
    std::size_t ImagesTaken() const { return m_imagesTaken; }

    void TaskMade(TTMTask& task) override;
    void TaskChanging(const TTMTask& task, TaskChangeScope scope) override;
    void TaskDeleting(const TTMTask& task, std::int32_t index) override;
    void TaskMoved(std::int32_t from, std::int32_t to) override;
    void TasksClearing() override;

private:
    std::string PresetBytes() const;
    std::string WorkFilterBytes() const;
    std::string TeamBytes() const;
    std::string LayoutBytes() const;
    std::uint64_t TeamChangeCount() const;
    void TakeImages();
    void TakeCategories(UndoStep& step);
    void TakeTeam(UndoStep& step);
    // Whether a task changed in the step no longer has the id it had (the assignments name their tasks).
    bool TaskIdChanged(const UndoStep& step) const;

    TTMFacade& m_kernel;
    // The mark of the open step on a task whose changes within scope are kept (a wider scope's mark also
    // covers the narrower ones; a task made in the step has the widest). The serial is never 0, so a task
    // never heard of has none of them.
    std::uint32_t Mark(TaskChangeScope scope) const {
        return (m_serial << 2) | (static_cast<std::uint32_t>(scope) + 1);
    }
    bool Kept(const TTMTask& task, TaskChangeScope scope) const;
    // Adds an image at the end of images, as one more of the run of kind that the last change holds when
    // it ends there.
    template <typename Image> Image& AddImage(std::vector<Image>& images, TaskChange::Kind kind);
    void NextSerial();

    std::uint32_t m_serial = 1;
    std::vector<TaskChange> m_changes;
    std::vector<TaskFieldsImage> m_fields;
    std::vector<TaskStatusImage> m_statuses;
    // The tasks made in the open step, and where their entries are.
    std::unordered_map<const TTMTask*, std::size_t> m_made;
    CategoryImage m_categories;
    // As the work filter was when the last step closed: it goes with a change of the categories (whose
    // deletion drops them from the category selection), never alone, since choosing what to see is no change.
    std::string m_workFilter;
    std::string m_presets;
    std::string m_team;
    std::string m_layouts;
    // The change counts of the categories and of the resources with the assignments when their images were
    // taken.
    std::uint64_t m_categoryCount = 0;
    std::uint64_t m_teamCount = 0;
    std::size_t m_imagesTaken = 0;
};

} // namespace listora
