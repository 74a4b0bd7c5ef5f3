/*
 * Gives tests of the category tree a working kernel, model and view, plus helpers that build data
 * and write trees as text. Categories and tasks are created in the kernel and announced to its
 * managers; tests then act through the tree controller and read the result back from the model.
 * The editor is replaced by a callback that logs the mode and takes the next queued answer, and
 * saving by one that also counts.
 */
#pragma once

#include "core/itm_category.h"
#include "core/itm_category_manager.h"
#include "core/itm_task.h"
#include "core/itm_task_manager.h"
#include "kernel/facade.h"
#include "model/category_manager.h"
#include "support/facade_harness.h"
#include "support/model_helpers.h"
#include "ui/control/category_edit_controller.h"
#include "ui/control/category_tree_controller.h"
#include "ui/models/category_tree_model.h"
#include "ui/views/category_tree_view.h"
#include "ui/models/model_signals.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>

namespace listora::test {

// A kernel holding an open database in a temporary folder with an empty category tree, a category tree
// controller bound to a tree view, and an edit controller whose editor answers from a script.
class CategoryTreeFixture : public ::testing::Test {
protected:
    // One scripted closing of the editor, where ok = false stands for Cancel.
    struct EditorAnswer {
        bool ok = true;
        std::string name;
        int image = 0;
    };

    void SetUp() override {
        ASSERT_TRUE(h.kernel.OpenFile(h.DatabasePath(), true));
        // Tests compare the whole tree, so it has to start empty whatever opening the file has put
        // there.
        h.kernel.Categories().ClearCategories();
        edit.SetEditor([this](TFrmBaseEdit::EditMode mode, TCategoryDataObject& data) {
            editorModes.push_back(mode);
            // With no answer queued the editor counts as cancelled and leaves the data alone. The
            // mode is logged first, so even such an opening shows in editorModes.
            if (answers.empty()) {
                return false;
            }
            const EditorAnswer answer = answers.front();
            answers.pop_front();
            // The data is filled in even for a cancelled answer, so a test can show that the
            // controller ignores it.
            data.Name = answer.name;
            data.ImageIndex = answer.image;
            return answer.ok;
        });
        edit.SetSave([this] {
            ++saves;
            h.kernel.Save();
        });
        tree.SetEditController(&edit);
        tree.SetModelSignals(&modelSignals);
        tree.SetCategoryManager(h.kernel.GetCategoryManager());
        tree.SetTreeList(&view);
    }

    // Members are destroyed in reverse order, the view before the controller, so the controller
    // lets go of the view while both still exist.
    void TearDown() override { tree.SetTreeList(nullptr); }

    // Without a kind, flat goes with akSingleUser and hierarchy with akOrganizer. A kind that is
    // passed wins, which lets a test vary the two separately.
    void Flat(bool flat, std::optional<TApplicationKind> kind = std::nullopt) {
        tree.SetFlatMode(flat);
        tree.SetApplicationKind(kind.value_or(flat ? akSingleUser : akOrganizer));
    }

    // A null parent means the root. Name and picture are set before the notification, so that
    // listeners meet a finished category.
    ITMCategory* Add(ITMCategory* parent, const std::string& name, int image = 0) {
        ITMCategory* category = (parent != nullptr ? parent : Root())->AddChild();
        category->SetName(name);
        category->SetImageIndex(image);
        h.kernel.GetCategoryManager()->NotifyCategoryAdded(category);
        return category;
    }

    ITMTask* AddTask(ITMCategory* category, const std::string& name, bool done = false) {
        ITMTaskManager& tasks = *h.kernel.GetTaskManager();
        ITMTask* task = AddNamedTask(tasks, name, category, done);
        tasks.NotifyTaskAdded(task);
        return task;
    }

    ITMCategory* Root() const { return h.kernel.GetCategoryManager()->GetRoot(); }
    CategoryTreeModel& Model() const { return tree.Model(); }

    // A failed assertion here ends only this helper; the calling test runs on with the failure
    // recorded.
    void Focus(const ITMCategory* category) {
        tree.FocusCategory(category);
        ASSERT_EQ(tree.GetFocusedCategory(), category);
    }

    // What a row shows in one column.
    std::string Cell(const ITMCategory* category, int column) const {
        return Model().IndexOf(category->GetId()).siblingAtColumn(column).data().toString().toStdString();
    }

    bool Bold(const ITMCategory* category) const {
        const QVariant font = Model().IndexOf(category->GetId()).data(Qt::FontRole);
        return font.isValid() && font.value<QFont>().bold();
    }

    // The rows as "A(A1,A2),B", to set beside the category tree written the same way.
    static std::string RowsText(const QAbstractItemModel& model, const QModelIndex& parent = {}) {
        std::string text;
        for (int row = 0; row < model.rowCount(parent); ++row) {
            const QModelIndex index = model.index(row, 0, parent);
            text += (row > 0 ? "," : "") + index.data().toString().toStdString();
            if (model.rowCount(index) > 0) {
                text += "(" + RowsText(model, index) + ")";
            }
        }
        return text;
    }

    // Reads the names from the category objects and not from the model, so a difference from
    // RowsText shows rows that lag behind. With flat set, children are left out; the recursion is
    // reached only when it is not set.
    static std::string TreeText(const ITMCategory& parent, bool flat = false) {
        std::string text;
        for (std::int32_t i = 0; i < parent.GetChildCount(); ++i) {
            const ITMCategory* child = parent.GetChild(i);
            text += (i > 0 ? "," : "") + child->GetName();
            if (!flat && child->GetChildCount() > 0) {
                text += "(" + TreeText(*child) + ")";
            }
        }
        return text;
    }

    // Has to stay the first member: the signals and both controllers below are initialised with
    // its kernel or prompter.
    FacadeHarness h;
    ModelSignals modelSignals{h.kernel};
    TTMCategoryEditController edit{h.kernel, h.prompter};
    TTMCategoryTreeController tree{h.prompter};
    CategoryTreeView view;
    std::deque<EditorAnswer> answers;
    std::vector<TFrmBaseEdit::EditMode> editorModes;
    int saves = 0;
};

} // namespace listora::test
