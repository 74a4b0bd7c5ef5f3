#pragma once

#include "core/application_kind.h"
#include "ui/control/base_ctrl.h"
#include "ui/control/task_view_ports.h"
#include "ui/dialogs/category_picker_control.h"
#include "ui/views/category_tree_view.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace listora {

class ITMCategory;
class ITMCategoryManager;
class ITMTask;
class ITMTaskManager;
class TTMFilterItemField_Array;

class CategoryTreeModel;
class Prompter;
class TTMCategoryEditController;

// Drives a category tree: shows the categories with their task counts, keeps the tree in step with the
// category manager's notices, the tasks' notices and the category filter, and carries the category
// commands. In the main window the tree filters the task grid and takes tasks dragged from it; in picker
// mode (a drop-down of the task editor) choosing a category picks it.
class TTMCategoryTreeController final : public TTMBaseCtrl,
                                        public CategoryTreeInput,
                                        public CategorySelection,
                                        public CategoryPickerControl {
    Q_OBJECT

public:
    static constexpr const char* kTaskIdsMimeType = "application/x-listora-task-ids";

    explicit TTMCategoryTreeController(Prompter& prompter, QObject* owner = nullptr);
    ~TTMCategoryTreeController() override;

    // The kernel is the controller's own (TTMBaseCtrl); the task editor sets it through its picker. The
    // tree hears the categories and tasks through these signals while it has a category manager.
    void SetModelSignals(ModelSignals* modelSignals) override;
    void SetCategoryManager(ITMCategoryManager* manager) override;
    ITMCategoryManager* GetCategoryManager() const { return m_categoryManager; }
    // Binds the tree (none: unbinds) and rebuilds it.
    void SetTreeList(CategoryTreeView* tree) override;
    CategoryTreeView* TreeList() const { return m_tree; }
    CategoryTreeModel& Model() const { return *m_model; }
    // Flat: only the root's children, no hierarchy commands, no category drags (the single-user edition).
    void SetFlatMode(bool flat) override;
    bool GetFlatMode() const { return m_flatMode; }
    // 0 single user, 1 organizer, 2 team.
    void SetApplicationKind(TApplicationKind kind) override { m_applicationKind = kind; }
    void SetEditController(TTMCategoryEditController* controller) { m_editController = controller; }
    // The task grid: the selected tasks of a drop that does not name them, and the view a drop comes from.
    void SetTaskGrid(TaskGridQuery* query, QWidget* taskView = nullptr);

    // Picker mode: the drop-down edit holding the tree; OnPick runs when a category is chosen.
    void SetPickerEdit(QWidget* edit) override;
    bool IsPicker() const { return m_pickerEdit != nullptr; }
    void SetDropDownOpen(bool open) override { m_dropDownOpen = open; }
    void SetOnPick(std::function<void()> onPick) override { m_onPick = std::move(onPick); }

    ITMCategory* GetFocusedCategory() const override;
    ITMCategory* FocusedCategory() const override { return GetFocusedCategory(); }
    void FocusCategory(const ITMCategory* category) override;

    void RebuildTree();
    void RefreshCounts();
    bool CountsPending() const { return m_countsPending; }

    // The category commands: each Can* is its enabled rule, and executing a command that may not run does
    // nothing.
    bool Allowed() const;
    bool CanAddCategory() const;
    void AddCategory();
    bool CanAddSubCategory() const;
    void AddSubCategory();
    bool CanEditCategory() const;
    void EditCategory();
    bool CanDeleteCategory() const;
    void DeleteCategory();
    bool CanMoveUp() const;
    void MoveUp();
    bool CanMoveDown() const;
    void MoveDown();
    bool CanIndent() const;
    void Indent();
    bool CanOutdent() const;
    void Outdent();
    bool CanSortCategories() const;
    void SortCategories();
    bool CanExpandAll() const;
    bool CanCollapseAll() const;
    void ExpandAll();
    void CollapseAll();
    bool CanSetFilterByCategory() const;
    bool CanSetFilterByParentOnly() const;
    // With addToFilter (Ctrl held) the category joins, or leaves, a filter of several categories; without,
    // the category becomes the whole filter, or the filter is cleared when it was already in it.
    void SetFilterByCategory(bool parentOnly, bool addToFilter);
    // The caption of the set-filter command for the focused category, and whether it shows ticked.
    QString SetFilterCaption() const;
    bool IsFocusedFiltered() const;
    bool CanClearCategoryFilter() const;
    void ClearCategoryFilter();
    // Whether the category filter holds the category.
    bool IsFiltered(const std::string& categoryId) const;

    // Dropping: task ids (one per line) move the tasks into the category; category ids (not flat) move
    // the categories under it.
    bool TreeAcceptsDrop(const QMimeData& data, const QObject* source) const override;
    void TreeDropped(const QMimeData& data, const QObject* source, const QModelIndex& target) override;
    void TreeActivated() override;

    void OnBeforeSave(Stream* stream) override;
    void OnAfterLoad(Stream* stream, bool sameVersion) override;
    void OnBeginUpdate() override;
    void OnEndUpdate() override;

    // The model's notices, connected from the model signals.
    void TaskAdded(ITMTask* task, std::int32_t index);
    void TaskDeleted(std::int32_t index);
    void TaskDeleting(ITMTask* task, std::int32_t index);
    void TaskChanged(ITMTask* task, std::int32_t index);
    void TaskMoved(std::int32_t fromIndex, std::int32_t toIndex);
    void TasksCleared();
    void CategoryAdded(ITMCategory* category, std::int32_t index);
    void CategoryDeleted(std::int32_t index);
    void CategoryDeleting(ITMCategory* category, std::int32_t index);
    void CategoryChanged(ITMCategory* category, std::int32_t index);
    void CategoryMoved(ITMCategory* parent, std::int32_t fromIndex, std::int32_t toIndex);
    void CategoryChildrenSorted(ITMCategory* parent);
    void CategoriesMoved(const std::vector<std::string>& categoryIds);
    void CategoryOutdented(ITMCategory* category);

protected:
    void KernelChanged() override;

private:
    // The expansion flag of this kind of view: 0 the main window's tree, 1 the editors' drop-down.
    int ViewKey() const { return IsPicker() ? 1 : 0; }
    bool KernelIdle() const;
    bool DatabaseOpen() const;
    ITMTaskManager* TaskManager() const;
    TTMFilterItemField_Array* CategoryFilter() const;
    // Connects the model's notices while there are signals and a category manager.
    void ConnectNotices();
    void ApplyExpansion();
    // Runs the change on the focused category when the command may run, and keeps that category focused.
    void ChangeFocused(bool may, void (ITMCategory::*change)());
    void ApplyFlatMode();
    std::vector<std::string> DroppedTaskIds(const QMimeData& data, const QObject* source) const;
    bool IsFromTaskView(const QObject* source) const;
    bool IsFromTree(const QObject* source) const;

    Prompter& m_prompter;
    ITMCategoryManager* m_categoryManager = nullptr;
    std::vector<QMetaObject::Connection> m_notices;
    std::unique_ptr<CategoryTreeModel> m_model;
    QPointer<CategoryTreeView> m_tree;
    bool m_flatMode = false;
    TApplicationKind m_applicationKind = akSingleUser;
    TTMCategoryEditController* m_editController = nullptr;
    TaskGridQuery* m_taskGrid = nullptr;
    QPointer<QWidget> m_taskView;
    QPointer<QWidget> m_pickerEdit;
    bool m_dropDownOpen = false;
    std::function<void()> m_onPick;
    bool m_countsPending = false;
};

// The picker of a task editor's category drop-down.
std::unique_ptr<CategoryPickerControl> MakeCategoryPicker(Prompter& prompter);

} // namespace listora
