#pragma once

#include "core/category_event_listener.h"
#include "core/itm_task.h"
#include "model/category_manager.h"
#include "model/task_manager.h"
#include "support/test_kernel.h"
#include "support/model_helpers.h"

#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace listora::test {

// Writes every observer call of a category manager into one log, naming categories by their names.
class CategoryEventLog final : public ICategoryEventListener {
public:
    explicit CategoryEventLog(const ITMCategoryManager& manager) : m_manager(manager) {}

    std::vector<std::string> log;

    void CategoryAdded(ITMCategory* category, std::int32_t index) override { Write("Added", category, index); }
    void CategoryDeleted(std::int32_t index) override { log.push_back("Deleted " + std::to_string(index)); }
    void CategoryDeleting(ITMCategory* category, std::int32_t index) override { Write("Deleting", category, index); }
    void CategoryChanged(ITMCategory* category, std::int32_t index) override { Write("Changed", category, index); }
    void CategoryMoved(ITMCategory* parent, std::int32_t from, std::int32_t to) override {
        log.push_back("Moved " + parent->GetName() + " " + std::to_string(from) + " " + std::to_string(to));
    }
    void CategoryChildrenSorted(ITMCategory* parent) override { log.push_back("Sorted " + parent->GetName()); }
    void CategoriesMoved(const std::vector<std::string>& ids) override {
        std::string line = "CategoriesMoved";
        for (const std::string& id : ids) {
            const ITMCategory* category = m_manager.FindById(id);
            line += " " + (category != nullptr ? category->GetName() : id);
        }
        log.push_back(line);
    }
    void CategoryOutdented(ITMCategory* category) override { log.push_back("Outdented " + category->GetName()); }

private:
    void Write(const char* what, const ITMCategory* category, std::int32_t index) {
        log.push_back(std::string(what) + " " + category->GetName() + " " + std::to_string(index));
    }

    const ITMCategoryManager& m_manager;
};

// A kernel with stub tasks and a real category manager, with helpers that build and show trees.
class CategoryModel {
public:
    CategoryModel() {
        kernel.SetTaskManager(&tasks);
        kernel.SetCategoryManager(&categories);
    }

    // A task of the real task manager, filed in the category (or none).
    ITMTask* AddTask(const std::string& name, ITMCategory* category = nullptr, bool done = false) {
        return AddNamedTask(tasks, name, category, done);
    }

    std::vector<std::string> TaskNames() const { return TaskNamesOf(tasks); }

    // Adds a category below the one at the slash-separated path of names ("A/B" adds B below A, which
    // must exist); "C" adds a top-level category.
    ITMCategory* Add(const std::string& path) {
        const auto slash = path.rfind('/');
        ITMCategory* parent = slash == std::string::npos ? categories.GetRoot() : At(path.substr(0, slash));
        ITMCategory* category = parent->AddChild();
        category->SetName(slash == std::string::npos ? path : path.substr(slash + 1));
        return category;
    }

    // The category at a slash-separated path of names.
    ITMCategory* At(const std::string& path) const {
        ITMCategory* category = categories.GetRoot();
        std::istringstream names(path);
        std::string name;
        while (std::getline(names, name, '/')) {
            ITMCategory* found = nullptr;
            for (std::int32_t i = 0; i < category->GetChildCount() && found == nullptr; ++i) {
                if (category->GetChild(i)->GetName() == name) {
                    found = category->GetChild(i);
                }
            }
            if (found == nullptr) {
                throw std::runtime_error("no category " + path);
            }
            category = found;
        }
        return category;
    }

    // The tree below a category as nested names: "A(B C(D)) E".
    static std::string Shape(const ITMCategory* category) {
        std::string shape;
        for (std::int32_t i = 0; i < category->GetChildCount(); ++i) {
            const ITMCategory* child = category->GetChild(i);
            if (i > 0) {
                shape += " ";
            }
            shape += child->GetName();
            if (child->GetChildCount() > 0) {
                shape += "(" + Shape(child) + ")";
            }
        }
        return shape;
    }
    std::string Shape() const { return Shape(categories.GetRoot()); }

    TestKernel kernel;
    TTMTaskManager tasks{kernel, kernel.context};
    TTMCategoryManager categories{kernel, kernel.context};
};

} // namespace listora::test
