/*
 * Implements one node of the category tree, in which each category owns its children and knows its
 * parent and its position among its siblings. Changes of shape go through DetachChild, InsertChild
 * and RenumberChildren, which keep the positions right and move the manager's change count on. The
 * manager also holds the indexes by id and by name, so a setter takes an indexed category out
 * before changing its key and enters it again afterwards. Listeners are told by the public
 * operations, not by these helpers.
 */
#include "model/category.h"

#include "core/itm_kernel.h"
#include "core/itm_task.h"
#include "core/itm_task_manager.h"
#include "core/text_toolkit.h"
#include "model/category_manager.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>

namespace listora {

namespace {

// Counts the part of the path that is kept; a shortened path has three dots more, 38 in all.
constexpr std::size_t kLongestPath = 35;
constexpr std::size_t kSortKeyDigits = 5;

} // namespace

// Builds a text key that sorts categories in tree order, parents before their children. The third
// child of the root's first child gets "0000100003", and its parent "00001". The padding puts
// position 2 before position 10; it holds up to position 99999. The root and none give an empty
// key.
std::string CategorySortKey(const ITMCategory* category) {
    std::vector<std::int32_t> positions;
    for (const ITMCategory* c = category; c != nullptr && c->GetParent() != nullptr; c = c->GetParent()) {
        positions.push_back(c->GetIndex() + 1);
    }
    std::string key;
    key.reserve(positions.size() * kSortKeyDigits);
    for (auto it = positions.rbegin(); it != positions.rend(); ++it) {
        const std::string digits = std::to_string(*it);
        if (digits.size() < kSortKeyDigits) {
            key.append(kSortKeyDigits - digits.size(), '0');
        }
        key += digits;
    }
    return key;
}

TTMCategory::TTMCategory(TTMCategoryManager& manager, TTMCategory* parent) : m_manager(manager), m_parent(parent) {}

TTMCategory::~TTMCategory() {
    // A deep tree is freed level by level: recursion through the destructors could exhaust the stack.
    std::vector<std::unique_ptr<TTMCategory>> pending = std::move(m_children);
    m_children.clear();
    while (!pending.empty()) {
        std::unique_ptr<TTMCategory> category = std::move(pending.back());
        pending.pop_back();
        // The children move to the pending list before their parent is destroyed, so the parent's
        // own destructor finds nothing to descend into.
        for (auto& child : category->m_children) {
            pending.push_back(std::move(child));
        }
        category->m_children.clear();
    }
}

void TTMCategory::SetId(const std::string& id) {
    // Remembered up front, because the category is out of the index by the time the loop below
    // needs to know. A category that is not indexed just takes the id.
    const bool indexed = m_manager.IsIndexed(*this);
    if (indexed) {
        m_manager.RemoveFromIndex(*this);
    }
    TTMBaseItem::SetId(id);
    m_manager.m_changes.Bump();
    // An id another category holds already stays with that one (a damaged file): sharing it would make
    // deleting this category delete the other one's tasks.
    while (indexed && !m_manager.EnterInIndex(*this)) {
        TTMBaseItem::SetId(std::string());
    }
}

void TTMCategory::SetName(std::string_view name) {
    if (name == GetName()) {
        return;
    }
    const bool indexed = m_manager.IsIndexed(*this);
    if (indexed) {
        m_manager.RemoveFromNameIndex(*this);
    }
    ITMCategory::SetName(name);
    m_manager.m_changes.Bump();
    if (indexed) {
        m_manager.EnterInNameIndex(*this);
    }
}

bool TTMCategory::GetExpanded(std::int32_t viewKey) const {
    const auto it = m_expanded.find(viewKey);
    // A view with no entry counts as collapsed, and asking does not add one.
    return it != m_expanded.end() && it->second;
}

void TTMCategory::SetExpanded(std::int32_t viewKey, bool expanded) {
    m_expanded[viewKey] = expanded;
    m_manager.m_changes.Bump();
}

void TTMCategory::SetExpandedMap(std::map<std::int32_t, bool> expanded) {
    m_expanded = std::move(expanded);
    m_manager.m_changes.Bump();
}

void TTMCategory::SetImageIndex(std::int32_t imageIndex) {
    m_imageIndex = imageIndex;
    m_manager.m_changes.Bump();
}

bool TTMCategory::IsRoot() const {
    return m_manager.GetRoot() == this;
}

ITMCategory* TTMCategory::GetChild(std::int32_t index) const {
    return ChildAt(index);
}

TTMCategory* TTMCategory::ChildAt(std::int32_t index) const {
    return IsValidChildIndex(index) ? m_children[static_cast<std::size_t>(index)].get() : nullptr;
}

std::int32_t TTMCategory::GetChildCount() const {
    return static_cast<std::int32_t>(m_children.size());
}

ITMCategoryManager* TTMCategory::GetManager() const {
    return &m_manager;
}

// The root is level 0 and its direct children are level 1.
std::int32_t TTMCategory::GetLevel() const {
    std::int32_t level = 0;
    for (const TTMCategory* c = m_parent; c != nullptr; c = c->m_parent) {
        ++level;
    }
    return level;
}

// Returns the number of tasks in this category and below it, finished ones included, and stores
// only the open ones. With 5 tasks of which 2 are done, it returns 5 and stores 3. Each call walks
// all tasks.
std::int32_t TTMCategory::CountTasks() {
    const ITMTaskManager* tasks = m_manager.GetKernel().GetTaskManager();
    std::int32_t counted = 0;
    std::int32_t open = 0;
    const std::int32_t count = tasks->GetCount();
    for (std::int32_t i = 0; i < count; ++i) {
        const ITMTask* task = tasks->GetTask(i);
        const ITMCategory* category = task->GetCategory();
        // IsDescendantOf is false for the category itself, so its own tasks need the first
        // comparison.
        if (category != nullptr && (category == this || category->IsDescendantOf(this))) {
            ++counted;
            if (!task->GetDone()) {
                ++open;
            }
        }
    }
    m_openTaskCount = open;
    return counted;
}

ITMCategory* TTMCategory::AddChild() {
    return AddChildCategory();
}

TTMCategory* TTMCategory::AddChildCategory() {
    auto child = std::make_unique<TTMCategory>(m_manager, this);
    TTMCategory* added = child.get();
    // The child gets a unique id in the index before it joins the tree. Listeners are not told
    // here.
    while (!m_manager.EnterInIndex(*added)) {
        added->TTMBaseItem::SetId(std::string());
    }
    InsertChild(GetChildCount(), std::move(child));
    return added;
}

void TTMCategory::DeleteChild(std::int32_t index) {
    if (IsValidChildIndex(index)) {
        DeleteSubtree(index);
    }
}

void TTMCategory::DeleteSubtree(std::int32_t index) {
    struct Pending {
        TTMCategory* parent;
        std::int32_t index;
        bool announced;
    };
    // Each category is announced before its sub-categories go and removed after them, so observers hear
    // CategoryDeleted for the deepest first. An explicit stack keeps deep trees off the call stack.
    std::vector<Pending> pending{{this, index, false}};
    auto& listeners = m_manager.Listeners();
    while (!pending.empty()) {
        // A copy, because push_back below may move the stack's elements; the announced flag is
        // therefore set through back(). For A with children B and C, listeners hear: deleting A,
        // deleting B, deleted B, deleting C, deleted C, deleted A.
        const Pending top = pending.back();
        TTMCategory* category = top.parent->ChildAt(top.index);
        // A listener may have changed the tree since this entry was pushed, so a position that no
        // longer exists is dropped.
        if (category == nullptr) {
            pending.pop_back();
            continue;
        }
        if (!top.announced) {
            pending.back().announced = true;
            listeners.Notify(&ICategoryEventListener::CategoryDeleting, static_cast<ITMCategory*>(category), top.index);
            m_manager.ReleaseCategory(*category);
        }
        if (!category->m_children.empty()) {
            // Index 0 serves for each child in turn, since removing one moves the next into its
            // place. This entry stays on the stack and is looked at again after each child.
            pending.push_back({category, 0, false});
            continue;
        }
        m_manager.RemoveFromIndex(*category);
        // The returned owner is dropped, so the category is destroyed here. It has to be out of
        // the index by then, and the event below can carry only its former index.
        top.parent->DetachChild(top.index);
        pending.pop_back();
        listeners.Notify(&ICategoryEventListener::CategoryDeleted, top.index);
    }
}

void TTMCategory::MoveChild(std::int32_t fromIndex, std::int32_t toIndex) {
    if (!IsValidChildIndex(fromIndex) || !IsValidChildIndex(toIndex)) {
        return;
    }
    const std::int32_t low = std::min(fromIndex, toIndex);
    const std::int32_t high = std::max(fromIndex, toIndex);
    InsertChild(low, DetachChild(high));
    m_manager.Listeners().Notify(&ICategoryEventListener::CategoryMoved, static_cast<ITMCategory*>(this), fromIndex,
                                 toIndex);
}

void TTMCategory::MoveChildUp(std::int32_t index) {
    if (index > 0) {
        MoveChild(index, index - 1);
    }
}

void TTMCategory::MoveChildDown(std::int32_t index) {
    if (index < GetChildCount() - 1) {
        MoveChild(index, index + 1);
    }
}

void TTMCategory::MoveUp() {
    if (m_parent != nullptr) {
        m_parent->MoveChildUp(m_index);
    }
}

void TTMCategory::MoveDown() {
    if (m_parent != nullptr) {
        m_parent->MoveChildDown(m_index);
    }
}

bool TTMCategory::Reparent(TTMCategory* newParent) {
    // The root cannot be moved, and moving a category below itself would cut the branch off from
    // the tree as a loop.
    if (newParent == nullptr || newParent == this || newParent == m_parent || m_parent == nullptr ||
        newParent->IsDescendantOf(this)) {
        return false;
    }
    // The new parent differs from the old one, so detaching does not change the count used as the
    // insert position. The category becomes the last child, and telling listeners is left to the
    // caller.
    newParent->InsertChild(newParent->GetChildCount(), m_parent->DetachChild(m_index));
    return true;
}

void TTMCategory::Outdent() {
    if (m_parent == nullptr || m_parent->m_parent == nullptr) {
        return;
    }
    // Saved because Reparent changes m_parent, and the old parent's position is needed afterwards.
    TTMCategory* formerParent = m_parent;
    TTMCategory* grandparent = formerParent->m_parent;
    if (!Reparent(grandparent)) {
        return;
    }
    // Reparent left the category at the end, so detaching it does not shift the former parent.
    // With A and B under the grandparent and X under A, the order goes from A, B, X to A, X, B.
    grandparent->InsertChild(formerParent->m_index + 1, grandparent->DetachChild(m_index));
    m_manager.Listeners().Notify(&ICategoryEventListener::CategoryOutdented, static_cast<ITMCategory*>(this));
}

void TTMCategory::Indent() {
    if (m_parent == nullptr || m_index == 0) {
        return;
    }
    // The category becomes the last child of the sibling before it; a first child has no such
    // sibling.
    if (Reparent(m_parent->ChildAt(m_index - 1))) {
        m_manager.Listeners().Notify(&ICategoryEventListener::CategoriesMoved, std::vector<std::string>{GetId()});
    }
}

void TTMCategory::SortChildren() {
    if (m_children.empty()) {
        return;
    }
    // Only direct children are sorted. Names equal but for letter case keep their order: "b", "A",
    // "a" becomes "A", "a", "b".
    std::stable_sort(m_children.begin(), m_children.end(), [](const auto& a, const auto& b) {
        return listora::LessIgnoringCase(a->GetName(), b->GetName());
    });
    // Sorting moves the pointers but not the stored positions, so all of them are numbered again.
    RenumberChildren(0);
    m_manager.Listeners().Notify(&ICategoryEventListener::CategoryChildrenSorted, static_cast<ITMCategory*>(this));
}

// Shows the name followed by its ancestors from the top down, without the root. C below B below A
// gives "C    [ A->B ]"; a direct child of the root gives its name alone.
std::string TTMCategory::GetDisplayPath() const {
    std::vector<const TTMCategory*> ancestors;
    for (const TTMCategory* c = m_parent; c != nullptr && c->m_parent != nullptr; c = c->m_parent) {
        ancestors.push_back(c);
    }
    if (ancestors.empty()) {
        return GetName();
    }
    std::string path = ancestors.back()->GetName();
    for (auto it = std::next(ancestors.rbegin()); it != ancestors.rend(); ++it) {
        path += "->";
        path += (*it)->GetName();
    }
    if (path.size() > kLongestPath) {
        // The front is cut, so the nearest ancestors stay readable: of 40 characters the last 35
        // remain behind the dots.
        path = "..." + path.substr(path.size() - kLongestPath);
    }
    return GetName() + "    [ " + path + " ]";
}

bool TTMCategory::IsDescendantOf(const ITMCategory* category) const {
    if (category == nullptr) {
        return false;
    }
    for (const TTMCategory* c = m_parent; c != nullptr; c = c->m_parent) {
        if (c == category) {
            return true;
        }
    }
    return false;
}

std::string TTMCategory::GetSortKey() const {
    return listora::CategorySortKey(this);
}

bool TTMCategory::IsValidChildIndex(std::int32_t index) const {
    return index >= 0 && static_cast<std::size_t>(index) < m_children.size();
}

void TTMCategory::RenumberChildren(std::size_t from) {
    // Every change of the tree's shape ends here.
    m_manager.m_changes.Bump();
    // Siblings before `from` have not moved and keep their numbers.
    for (std::size_t i = from; i < m_children.size(); ++i) {
        m_children[i]->m_index = static_cast<std::int32_t>(i);
    }
}

// The index must be valid. The caller receives the whole subtree and destroys it by dropping the
// result; the manager's indexes are not touched.
std::unique_ptr<TTMCategory> TTMCategory::DetachChild(std::int32_t index) {
    const auto at = static_cast<std::size_t>(index);
    std::unique_ptr<TTMCategory> child = std::move(m_children[at]);
    m_children.erase(m_children.begin() + index);
    RenumberChildren(at);
    child->m_parent = nullptr;
    child->m_index = 0;
    return child;
}

// The index may equal the child count, which appends. The parent is set first because `child` is
// empty once it has been moved into the vector.
void TTMCategory::InsertChild(std::int32_t index, std::unique_ptr<TTMCategory> child) {
    child->m_parent = this;
    m_children.insert(m_children.begin() + index, std::move(child));
    RenumberChildren(static_cast<std::size_t>(index));
}

} // namespace listora
