/*
 * Keeps the category tree together with two hash indexes over it, by id and by name, and a cached
 * id order that is sorted again on first use after a change. EnterInIndex and RemoveFromIndex
 * change both indexes together, so a category found by name is also found by id. Loading and
 * saving walk the tree with an explicit stack and must agree field for field, since the archive
 * expresses nesting just by child counts.
 */
#include "model/category_manager.h"

#include "core/scoped_update.h"
#include "core/itm_kernel.h"
#include "core/itm_task_manager.h"
#include "io/archive_count.h"
#include "io/archive_error.h"
#include "io/tm_archive.h"

#include <algorithm>
#include <utility>

namespace listora {

namespace {

// Id, Name and ImageIndex, then the count of the record's own children.
constexpr std::uint64_t kSmallestCategoryRecord = 4 + 4 + 4 + 4;
// Files from format 21 on add the count of Expanded entries.
constexpr std::uint64_t kSmallestExpandedCategoryRecord = kSmallestCategoryRecord + 4;
constexpr std::uint64_t kExpandedEntryBytes = 4 + 1;
constexpr std::int32_t kFirstVersionWithExpanded = 21;
// Number, Name, ImageIndex.
constexpr std::uint64_t kLegacyCategoryRecord = 4 + 4 + 4;

} // namespace

TTMCategoryManager::TTMCategoryManager(ITMKernel& kernel, const listora::ModelContext& context)
    : ITMCategoryManager(kernel), m_context(context), m_root(std::make_unique<TTMCategory>(*this, nullptr)) {
    // Done in the body because m_listeners and m_changes are declared after m_root and do not
    // exist yet while the node is being constructed.
    m_root->SetImageIndex(-1);
    m_root->SetName("Root");
    EnterInIndex(*m_root);
    NotifyCategoryAdded(m_root.get());
}

// Members go in reverse order of declaration: the tree is freed while the indexes still exist, but
// after m_listeners, m_forgetCategory and m_changes, so a node's destructor must not use those
// three.
TTMCategoryManager::~TTMCategoryManager() = default;

ITMCategory* TTMCategoryManager::GetRoot() const {
    return m_root.get();
}

// The root counts too, as the constructor indexes it; a category whose id was refused does not.
std::int32_t TTMCategoryManager::GetCount() const {
    return static_cast<std::int32_t>(m_idIndex.size());
}

// index counts in id order, not tree order, and the root has a place in it.
ITMCategory* TTMCategoryManager::GetByIndex(std::int32_t index) const {
    const std::vector<TTMCategory*>& ordered = InIdOrder();
    if (index < 0 || static_cast<std::size_t>(index) >= ordered.size()) {
        return nullptr;
    }
    return ordered[static_cast<std::size_t>(index)];
}

void TTMCategoryManager::AddCategoryListener(ICategoryEventListener* listener) {
    m_listeners.Add(listener);
}

void TTMCategoryManager::RemoveCategoryListener(ICategoryEventListener* listener) {
    m_listeners.Remove(listener);
}

void TTMCategoryManager::NotifyCategoryAdded(ITMCategory* category) {
    if (category != nullptr) {
        m_listeners.Notify(&ICategoryEventListener::CategoryAdded, category, category->GetIndex());
    }
}

void TTMCategoryManager::NotifyCategoryChanged(ITMCategory* category) {
    if (category != nullptr) {
        m_listeners.Notify(&ICategoryEventListener::CategoryChanged, category, category->GetIndex());
    }
}

int TTMCategoryManager::CompareTreeOrder(const ITMCategory* a, const ITMCategory* b) const {
    std::string keyA = listora::CategorySortKey(a);
    std::string keyB = listora::CategorySortKey(b);
    // A parent's key is a prefix of its children's keys; filled up with zeros it sorts before them.
    const std::size_t length = std::max(keyA.size(), keyB.size());
    // The first top-level category has "00001" and its first child "0000100001"; the parent's key
    // becomes "0000100000" and sorts first. Positions start at 1, so the filling never equals a
    // real position.
    keyA.resize(length, '0');
    keyB.resize(length, '0');
    const int order = keyA.compare(keyB);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

ITMCategory* TTMCategoryManager::FindOrCreateByName(const std::string& name, bool& created) {
    // The first match in id order is the one with the smallest id.
    TTMCategory* found = nullptr;
    if (const auto it = m_nameIndex.find(name); it != m_nameIndex.end()) {
        for (TTMCategory* category : it->second) {
            if (found == nullptr || category->GetId() < found->GetId()) {
                found = category;
            }
        }
    }
    created = found == nullptr;
    if (created) {
        found = m_root->AddChildCategory();
        found->SetName(name);
    }
    return found;
}

ITMCategory* TTMCategoryManager::FindById(const std::string& id) const {
    const auto it = m_idIndex.find(id);
    return it != m_idIndex.end() ? it->second : nullptr;
}

std::int32_t TTMCategoryManager::IndexOfCategory(const ITMCategory* category) const {
    // Comparing addresses also turns away a category that merely shares an id with the indexed
    // one, so the search below is sure to find its entry.
    if (category == nullptr || FindById(category->GetId()) != category) {
        return -1;
    }
    const std::vector<TTMCategory*>& ordered = InIdOrder();
    const auto it =
        std::lower_bound(ordered.begin(), ordered.end(), category->GetId(),
                         [](const TTMCategory* entry, const std::string& id) { return entry->GetId() < id; });
    return static_cast<std::int32_t>(it - ordered.begin());
}

void TTMCategoryManager::CollectSubtreeIds(const ITMCategory* category, std::vector<std::string>& ids) const {
    // The ids of the descendants replace what ids held; the category's own id is not among them.
    ids.clear();
    if (category == nullptr) {
        return;
    }
    // Pre-order without recursion: each entry is a category and the next of its children to visit.
    std::vector<std::pair<const ITMCategory*, std::int32_t>> pending{{category, 0}};
    while (!pending.empty()) {
        auto& [node, next] = pending.back();
        if (next >= node->GetChildCount()) {
            pending.pop_back();
            continue;
        }
        // The child is fetched and next advanced before emplace_back, which may reallocate pending
        // and invalidate both references.
        const ITMCategory* child = node->GetChild(next++);
        ids.push_back(child->GetId());
        pending.emplace_back(child, 0);
    }
}

void TTMCategoryManager::ClearCategories() {
    listora::ScopedUpdate<ITMKernel> batch(GetKernel());
    // The later siblings move up after each deletion, so index 0 is right until none is left; the
    // root stays.
    while (m_root->GetChildCount() > 0) {
        m_root->DeleteChild(0);
    }
}

void TTMCategoryManager::MoveCategoriesTo(const std::vector<std::string>& categoryIds, const std::string& parentId) {
    auto* parent = static_cast<TTMCategory*>(FindById(parentId));
    if (parent == nullptr) {
        return;
    }
    // Unknown ids and moves that Reparent refuses are passed over. The others land at the end in
    // list order, so "b", "a" ends the children with b, a.
    for (const std::string& id : categoryIds) {
        if (auto* category = static_cast<TTMCategory*>(FindById(id))) {
            category->Reparent(parent);
        }
    }
    if (!categoryIds.empty()) {
        // One call for the whole batch, with the ids as asked for, including those that were not
        // moved.
        m_listeners.Notify(&ICategoryEventListener::CategoriesMoved, categoryIds);
    }
}

void TTMCategoryManager::LoadFromArchive(TTMArch& archive) {
    const bool withExpanded = archive.GetVersion() >= kFirstVersionWithExpanded;
    const std::uint64_t smallestRecord = withExpanded ? kSmallestExpandedCategoryRecord : kSmallestCategoryRecord;
    ClearCategories();

    struct Level {
        TTMCategory* parent;
        std::int32_t left;
    };
    // Depth first without recursion, so a damaged file that nests deeply cannot exhaust the stack.
    std::vector<Level> levels{{m_root.get(), listora::ReadRecordCount(archive, smallestRecord, "categories")}};
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.left == 0) {
            levels.pop_back();
            continue;
        }
        --level.left;
        TTMCategory* parent = level.parent;

        std::string id = archive.ReadString();
        std::string name = archive.ReadString();
        const std::int32_t imageIndex = archive.ReadInt32();
        std::map<std::int32_t, bool> expanded;
        // Older files have no count here; reading one would take bytes of the next field.
        if (withExpanded) {
            const std::int32_t entries = listora::ReadRecordCount(archive, kExpandedEntryBytes, "expanded entries");
            for (std::int32_t i = 0; i < entries; ++i) {
                const std::int32_t viewKey = archive.ReadInt32();
                expanded.insert_or_assign(viewKey, archive.ReadBool());
            }
        }

        // Made after its fields are read, so a read that throws among them leaves no half-filled
        // category.
        TTMCategory* category = parent->AddChildCategory();
        category->SetId(id);
        category->SetName(name);
        category->SetImageIndex(imageIndex);
        category->SetExpandedMap(std::move(expanded));
        // The child count follows the fields and the children come next, so the new level is
        // worked off before the next sibling: a top count of 2, then A with 1, A1 with 0 and B
        // with 0, gives A holding A1, then B.
        levels.push_back({category, listora::ReadRecordCount(archive, smallestRecord, "categories")});
    }
}

// Of the root just the child count is written. The count of Expanded entries is written whatever
// the archive's version, so the block reads back correctly under version 21 or later.
void TTMCategoryManager::SaveToArchive(TTMArch& archive) const {
    archive.WriteInt32(m_root->GetChildCount());
    std::vector<std::pair<const TTMCategory*, std::int32_t>> pending{{m_root.get(), 0}};
    while (!pending.empty()) {
        auto& [node, next] = pending.back();
        if (next >= node->GetChildCount()) {
            pending.pop_back();
            continue;
        }
        const TTMCategory* category = node->ChildAt(next++);
        archive.WriteString(category->GetId());
        archive.WriteString(category->GetName());
        archive.WriteInt32(category->GetImageIndex());
        const auto& expanded = category->GetExpandedMap();
        archive.WriteInt32(static_cast<std::int32_t>(expanded.size()));
        for (const auto& [viewKey, isExpanded] : expanded) {
            archive.WriteInt32(viewKey);
            archive.WriteBool(isExpanded);
        }
        archive.WriteInt32(category->GetChildCount());
        pending.emplace_back(category, 0);
    }
}

void TTMCategoryManager::LoadLegacyFromArchive(TTMArch& archive, std::map<std::int32_t, ITMCategory*>& byNumber) {
    byNumber.clear();
    const std::int32_t count = listora::ReadRecordCount(archive, kLegacyCategoryRecord, "categories");
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t number = archive.ReadInt32();
        std::string name = archive.ReadString();
        const std::int32_t imageIndex = archive.ReadInt32();
        // Checked before a node is made; when this throws, the categories read earlier stay in the
        // tree and in byNumber.
        if (byNumber.contains(number)) {
            throw listora::ArchiveError("Category number " + std::to_string(number) + " is repeated");
        }
        TTMCategory* category = m_root->AddChildCategory();
        category->SetName(name);
        category->SetImageIndex(imageIndex);
        byNumber.emplace(number, category);
    }
}

bool TTMCategoryManager::EnterInIndex(TTMCategory& category) {
    // A refused category enters neither index, so it cannot be found by name either.
    if (!m_idIndex.try_emplace(category.GetId(), &category).second) {
        return false;
    }
    EnterInNameIndex(category);
    m_idOrderValid = false;
    return true;
}

void TTMCategoryManager::RemoveFromIndex(const TTMCategory& category) {
    const auto it = m_idIndex.find(category.GetId());
    // A category whose id was refused must not remove the entry of the one that holds it. Id and
    // name are looked up as they are now, so this has to run before either is changed.
    if (it != m_idIndex.end() && it->second == &category) {
        m_idIndex.erase(it);
        RemoveFromNameIndex(category);
        m_idOrderValid = false;
    }
}

void TTMCategoryManager::EnterInNameIndex(TTMCategory& category) {
    m_nameIndex[category.GetName()].push_back(&category);
}

void TTMCategoryManager::RemoveFromNameIndex(const TTMCategory& category) {
    // Looks under the current name, so a rename must call this before the name changes and
    // EnterInNameIndex after it.
    const auto it = m_nameIndex.find(category.GetName());
    if (it == m_nameIndex.end()) {
        return;
    }
    std::vector<TTMCategory*>& named = it->second;
    named.erase(std::remove(named.begin(), named.end(), &category), named.end());
    if (named.empty()) {
        m_nameIndex.erase(it);
    }
}

bool TTMCategoryManager::IsIndexed(const TTMCategory& category) const {
    return FindById(category.GetId()) == &category;
}

// Even a const call may rebuild the cache in place, so calls from several threads need a lock, and
// the returned reference must not be kept across a change of the tree.
const std::vector<TTMCategory*>& TTMCategoryManager::InIdOrder() const {
    if (!m_idOrderValid) {
        m_idOrder.clear();
        m_idOrder.reserve(m_idIndex.size());
        for (const auto& entry : m_idIndex) {
            m_idOrder.push_back(entry.second);
        }
        std::sort(m_idOrder.begin(), m_idOrder.end(),
                  [](const TTMCategory* a, const TTMCategory* b) { return a->GetId() < b->GetId(); });
        m_idOrderValid = true;
    }
    return m_idOrder;
}

// Needs the category's id, so it runs while the node is still alive; the indexes are not touched
// here. The forgetter is optional, and calling an empty one would throw std::bad_function_call.
void TTMCategoryManager::ReleaseCategory(const TTMCategory& category) {
    GetKernel().GetTaskManager()->DeleteTasksOfCategory(category.GetId());
    if (m_forgetCategory) {
        m_forgetCategory(category.GetId());
    }
}

} // namespace listora
