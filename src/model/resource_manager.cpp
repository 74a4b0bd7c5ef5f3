/*
 * Keeps the resources in two structures that have to agree: an ordered list that owns them and an
 * id map that points at them. Each resource also carries its own list position, so turning an id
 * into an index takes one map lookup. Creating, deleting and changing an id update what they
 * affect along with the change count. Loading takes the same steps, so a clashing id is settled on
 * the way in. Deleting notifies the listeners itself; creating does not, and leaves that to
 * NotifyResourceAdded.
 */
#include "model/resource_manager.h"

#include "core/scoped_update.h"
#include "core/itm_assignment_manager.h"
#include "core/itm_kernel.h"
#include "io/archive_count.h"
#include "io/tm_archive.h"

#include <utility>

namespace listora {

namespace {

// Id, Name, EMail, Address, Phone and JobTitle, each at least its length.
constexpr std::uint64_t kSmallestResourceRecord = 6 * 4;
constexpr std::int32_t kFirstVersionWithTodoFileName = 9;
constexpr std::int32_t kFirstVersionWithDepartment = 11;

} // namespace

TTMResourceManager::TTMResourceManager(ITMKernel& kernel, const listora::ModelContext& context)
    : ITMResourceManager(kernel), m_context(context) {}

TTMResourceManager::~TTMResourceManager() = default;

ITMResource* TTMResourceManager::GetResource(std::int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= m_resources.size()) {
        return nullptr;
    }
    return m_resources[static_cast<std::size_t>(index)].get();
}

std::int32_t TTMResourceManager::GetCount() const {
    return static_cast<std::int32_t>(m_resources.size());
}

void TTMResourceManager::AddResourceListener(IResourceEventListener* listener) {
    m_listeners.Add(listener);
}

void TTMResourceManager::RemoveResourceListener(IResourceEventListener* listener) {
    m_listeners.Remove(listener);
}

void TTMResourceManager::NotifyResourceAdded(ITMResource* resource) {
    if (resource != nullptr) {
        m_listeners.Notify(&IResourceEventListener::ItemAdded, resource, GetCount() - 1);
    }
}

void TTMResourceManager::NotifyResourceChanged(ITMResource* resource) {
    if (resource != nullptr) {
        m_listeners.Notify(&IResourceEventListener::ItemChanged, resource, IndexOfId(resource->GetId()));
    }
}

void TTMResourceManager::ClearResources() {
    listora::ScopedUpdate<ITMKernel> batch(GetKernel());
    while (!m_resources.empty()) {
        DeleteResource(0);
    }
}

ITMResource* TTMResourceManager::CreateResource() {
    return AppendResource();
}

TTMResource* TTMResourceManager::AppendResource() {
    auto resource = std::make_unique<TTMResource>(*this);
    TTMResource* added = resource.get();
    // An id already in the map makes try_emplace fail, and the loop then sets another until one
    // fits. The base class's SetId is used because the resource is not in the index yet.
    while (!m_byId.try_emplace(added->GetId(), added).second) {
        added->TTMBaseItem::SetId(std::string());
    }
    added->m_index = GetCount();
    m_resources.push_back(std::move(resource));
    m_changes.Bump();
    return added;
}

void TTMResourceManager::DeleteResource(std::int32_t index) {
    TTMResource* resource = static_cast<TTMResource*>(GetResource(index));
    if (resource == nullptr) {
        return;
    }
    m_listeners.Notify(&IResourceEventListener::ItemDeleting, static_cast<ITMResource*>(resource), index);
    GetKernel().GetAssignmentManager()->DeleteAssignmentsOfResource(resource);
    // Saved now because erasing the list entry destroys the resource and its m_index. The map
    // entry goes first for the same reason: its key is read from the resource.
    const auto at = static_cast<std::size_t>(resource->m_index);
    m_byId.erase(resource->GetId());
    m_resources.erase(m_resources.begin() + resource->m_index);
    m_changes.Bump();
    // The resources behind the gap move down by one: after deleting position 1 of four, those at 2
    // and 3 become 1 and 2.
    for (std::size_t i = at; i < m_resources.size(); ++i) {
        m_resources[i]->m_index = static_cast<std::int32_t>(i);
    }
    m_listeners.Notify(&IResourceEventListener::ItemDeleted, index);
}

void TTMResourceManager::DeleteResourceItem(ITMResource* resource) {
    if (resource != nullptr) {
        DeleteResource(IndexOfId(resource->GetId()));
    }
}

ITMResource* TTMResourceManager::FindById(const std::string& id) const {
    const auto it = m_byId.find(id);
    return it != m_byId.end() ? it->second : nullptr;
}

std::int32_t TTMResourceManager::IndexOfId(const std::string& id) const {
    const auto it = m_byId.find(id);
    return it != m_byId.end() ? it->second->m_index : -1;
}

void TTMResourceManager::ChangeId(TTMResource& resource, const std::string& id) {
    const bool listed = resource.m_index >= 0;
    // The old id is the key, so the entry has to go before the id changes. This also lets a
    // resource be given its own id again without clashing with itself.
    if (listed) {
        m_byId.erase(resource.GetId());
    }
    resource.TTMBaseItem::SetId(id);
    m_changes.Bump();
    // Two resources under one id would share their assignments: deleting one would delete the other's.
    while (listed && !m_byId.try_emplace(resource.GetId(), &resource).second) {
        resource.TTMBaseItem::SetId(std::string());
    }
}

void TTMResourceManager::LoadFromArchive(TTMArch& archive) {
    const std::int32_t version = archive.GetVersion();
    const bool withTodoFileName = version >= kFirstVersionWithTodoFileName;
    const bool withDepartment = version >= kFirstVersionWithDepartment;
    // Each string takes at least 4 bytes, so a record is at least 24 bytes before version 9, 28 in
    // versions 9 and 10, and 32 from version 11 on.
    const std::uint64_t smallestRecord =
        kSmallestResourceRecord + (withTodoFileName ? 4 : 0) + (withDepartment ? 4 : 0);
    const std::int32_t count = listora::ReadRecordCount(archive, smallestRecord, "resources");
    for (std::int32_t i = 0; i < count; ++i) {
        // The whole record is read before a resource is made, so a read that throws leaves no
        // half-filled one in the list.
        std::string id = archive.ReadString();
        std::string name = archive.ReadString();
        std::string email = archive.ReadString();
        std::string address = archive.ReadString();
        std::string phone = archive.ReadString();
        std::string jobTitle = archive.ReadString();
        std::string todoFileName = withTodoFileName ? archive.ReadString() : std::string();
        std::string department = withDepartment ? archive.ReadString() : std::string();

        TTMResource* resource = AppendResource();
        // Set once the resource is listed, so that the manager checks the id against those already
        // held.
        resource->SetId(id);
        resource->SetName(name);
        resource->SetEMail(email);
        resource->SetAddress(address);
        resource->SetPhone(phone);
        resource->SetJobTitle(jobTitle);
        resource->SetTodoFileName(todoFileName);
        resource->SetDepartment(department);
    }
}

// Writes all eight strings in the order LoadFromArchive reads them, with no version check, so the
// block reads back only as version 11 or later.
void TTMResourceManager::SaveToArchive(TTMArch& archive) const {
    archive.WriteInt32(GetCount());
    for (const auto& resource : m_resources) {
        archive.WriteString(resource->GetId());
        archive.WriteString(resource->GetName());
        archive.WriteString(resource->GetEMail());
        archive.WriteString(resource->GetAddress());
        archive.WriteString(resource->GetPhone());
        archive.WriteString(resource->GetJobTitle());
        archive.WriteString(resource->GetTodoFileName());
        archive.WriteString(resource->GetDepartment());
    }
}

} // namespace listora
