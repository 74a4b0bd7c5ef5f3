/*
 * Runs a task through a list of conditions and stops at the first one that fails it. The list owns
 * its conditions; the pointers it hands out are borrowed and end with the condition's removal. New
 * conditions come from the factory by class name, whether they are added, copied from another
 * filter or read from an archive. Update batches opened here or by a condition are passed on to
 * the manager, if there is one. Fixed conditions still test tasks but are left out when filters
 * are compared or asked whether they are empty.
 */
#include "filter/filter_item.h"

#include "filter/filter_item_field_factory.h"
#include "filter/filter_manager.h"
#include "io/archive_count.h"
#include "filter/filter_text.h"
#include "core/scoped_update.h"
#include "io/archive_error.h"
#include "io/tm_archive.h"

#include <algorithm>

namespace listora {

namespace {

// The shortest class name ("TTMFilterItemField_Date") behind its length, the base block (two empty
// texts and two bytes) and the shortest kind block (an empty text, or an old array's count).
constexpr std::uint64_t kSmallestConditionBytes = 4 + 23 + 10 + 4;

// Enough of a damaged class name to recognise it in a message.
std::string Excerpt(const std::string& text) {
    constexpr std::size_t kLimit = 64;
    return text.size() <= kLimit ? text : text.substr(0, kLimit) + "...";
}

} // namespace

TTMFilterItem::TTMFilterItem(TTMFilterManager* manager) : m_manager(manager) {}

TTMFilterItem::~TTMFilterItem() = default;

TTMFilterItemField* TTMFilterItem::GetField(std::int32_t index) const {
    // Also catches the -1 of IndexOfField, which is how FindField returns null for an unknown
    // name.
    if (index < 0 || index >= FieldCount()) {
        return nullptr;
    }
    return m_fields[static_cast<std::size_t>(index)].get();
}

bool TTMFilterItem::AllEnabled() const {
    // A fixed condition counts as enabled whatever its flag says, and a filter without conditions
    // gives true.
    return std::all_of(m_fields.begin(), m_fields.end(),
                       [](const auto& field) { return field->GetFixed() || field->GetEnabled(); });
}

void TTMFilterItem::SetAllEnabled(bool enabled) {
    // SetEnabled opens a batch of its own for each changed condition; this outer one holds them
    // together.
    listora::ScopedUpdate batch(*this);
    for (const auto& field : m_fields) {
        if (!field->GetFixed()) {
            field->SetEnabled(enabled);
        }
    }
}

ITMFilterManager* TTMFilterItem::GetManager() const {
    return m_manager;
}

void TTMFilterItem::TestTask(const ITMTask* task, bool& pass) const {
    for (const auto& field : m_fields) {
        // A condition's TestValue may assign pass outright, so a failure must end the loop to stay
        // a failure.
        if (!pass) {
            break;
        }
        field->TestTask(task, pass);
    }
}

bool TTMFilterItem::IsEmpty() const {
    return std::all_of(m_fields.begin(), m_fields.end(),
                       [](const auto& field) { return field->GetFixed() || field->IsEmpty(); });
}

void TTMFilterItem::RemoveFields(bool all) {
    listora::ScopedUpdate batch(*this);
    if (all) {
        m_fields.clear();
    } else {
        // Runs backwards so that an erase shifts only entries already visited. The index is signed
        // because an empty list starts at -1.
        for (auto i = static_cast<std::int32_t>(m_fields.size()) - 1; i >= 0; --i) {
            if (!m_fields[static_cast<std::size_t>(i)]->GetFixed()) {
                m_fields.erase(m_fields.begin() + i);
            }
        }
    }
    // Sent even when nothing was removed, and still inside the batch, which closes on return.
    if (m_manager != nullptr) {
        m_manager->NotifyFilterChanged();
    }
}

std::int32_t TTMFilterItem::FieldCount() const {
    return static_cast<std::int32_t>(m_fields.size());
}

std::int32_t TTMFilterItem::IndexOfField(const std::string& key) const {
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        // The first match wins. AddField accepts a name already in use, and such a later condition
        // is reached only by index.
        if (listora::SameTextIgnoringCase(m_fields[i]->GetName(), key)) {
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

TTMFilterItemField* TTMFilterItem::FindField(const std::string& key) const {
    return GetField(IndexOfField(key));
}

// An unknown class name gives null and leaves the list as it was. Growing the vector moves the
// owning pointers, not the conditions, so pointers returned earlier stay valid. No batch is opened
// and the manager is not notified here.
TTMFilterItemField* TTMFilterItem::AddField(const std::string& className, const std::string& key) {
    auto field = listora::CreateFilterItemField(className, this);
    if (!field) {
        return nullptr;
    }
    field->SetName(key);
    m_fields.push_back(std::move(field));
    return m_fields.back().get();
}

bool TTMFilterItem::IsEqual(const ITMFilterItem* other) const {
    // The cast gives null both for a null other and for another class, so other is dereferenced
    // only after it succeeds.
    return dynamic_cast<const TTMFilterItem*>(other) != nullptr && IsEqualUnchecked(*other);
}

// Conditions are matched by name, so their order doesn't matter.
bool TTMFilterItem::IsEqualUnchecked(const ITMFilterItem& other) const {
    for (const auto& field : m_fields) {
        if (field->GetFixed()) {
            continue;
        }
        const ITMFilterItemField* match = other.FindField(field->GetName());
        if (match == nullptr || !field->IsEqual(*match)) {
            return false;
        }
    }
    // The loop above can't see extra conditions in other: {A, B} against {B, A, C} gets through
    // it, and only the counts 2 and 3 tell them apart.
    std::int32_t otherCount = 0;
    for (std::int32_t i = 0; i < other.FieldCount(); ++i) {
        const ITMFilterItemField* field = other.GetField(i);
        if (field != nullptr && !field->GetFixed()) {
            ++otherCount;
        }
    }
    return otherCount == NonFixedCount();
}

std::int32_t TTMFilterItem::NonFixedCount() const {
    return static_cast<std::int32_t>(
        std::count_if(m_fields.begin(), m_fields.end(), [](const auto& field) { return !field->GetFixed(); }));
}

// Takes out a fixed condition too, and does nothing for an unknown name. Neither a batch nor a
// notification comes from here.
void TTMFilterItem::DeleteField(const std::string& key) {
    const std::int32_t index = IndexOfField(key);
    if (index >= 0) {
        m_fields.erase(m_fields.begin() + index);
    }
}

void TTMFilterItem::ClearField(const std::string& key) {
    listora::ScopedUpdate batch(*this);
    TTMFilterItemField* field = FindField(key);
    // The condition stays in the list, only emptied; one that is missing or already empty causes
    // no notification.
    if (field != nullptr && !field->IsEmpty()) {
        field->Clear();
        if (m_manager != nullptr) {
            m_manager->NotifyFilterChanged();
        }
    }
}

bool TTMFilterItem::IsFieldEmpty(const std::string& key) const {
    const TTMFilterItemField* field = FindField(key);
    return field == nullptr || field->IsEmpty();
}

void TTMFilterItem::Assign(const ITMFilterItem& source, bool withFixed) {
    // Copying a filter onto itself would first remove what it is about to copy.
    if (&source == this) {
        return;
    }
    listora::ScopedUpdate batch(*this);
    // Without withFixed this filter keeps its own fixed conditions and skips the source's: {F
    // fixed, A} assigned from {G fixed, B} becomes {F, B}, and with withFixed it becomes {G, B}.
    // Id and Name are not copied.
    RemoveFields(withFixed);
    for (std::int32_t i = 0; i < source.FieldCount(); ++i) {
        const ITMFilterItemField* field = source.GetField(i);
        if (field == nullptr || (field->GetFixed() && !withFixed)) {
            continue;
        }
        // A class the factory doesn't know is skipped here, whereas LoadFromArchive throws.
        if (TTMFilterItemField* copy = AddField(field->GetClassName(), field->GetName())) {
            copy->Assign(*field);
        }
    }
}

void TTMFilterItem::BeginUpdate() {
    if (m_manager != nullptr) {
        m_manager->BeginUpdate();
    }
}

void TTMFilterItem::EndUpdate() {
    if (m_manager != nullptr) {
        m_manager->EndUpdate();
    }
}

void TTMFilterItem::SaveToArchive(TTMArch& archive) const {
    archive.WriteString(GetId());
    archive.WriteString(GetName());
    archive.WriteInt32(FieldCount());
    for (const auto& field : m_fields) {
        // Goes ahead of the condition's own record because the reader must create the right kind
        // before it can read the rest.
        archive.WriteString(field->GetClassName());
        field->SaveToArchive(archive);
    }
}

void TTMFilterItem::LoadFromArchive(TTMArch& archive) {
    SetId(archive.ReadString());
    SetName(archive.ReadString());
    m_fields.clear();
    const std::int32_t count = listora::ReadRecordCount(archive, kSmallestConditionBytes, "filter conditions");
    for (std::int32_t i = 0; i < count; ++i) {
        // Taken before the name is read, so the message points to the start of the record.
        const std::uint64_t offset = archive.GetStream().Position();
        const std::string className = archive.ReadString();
        auto field = listora::CreateFilterItemField(className, this);
        if (!field) {
            throw listora::ArchiveError("Unknown filter condition class '" + Excerpt(className) + "' at offset " +
                                        std::to_string(offset));
        }
        // Joins the list only once fully read. If reading throws, the conditions before it remain
        // and the old ones are already gone.
        field->LoadFromArchive(archive);
        m_fields.push_back(std::move(field));
    }
}

} // namespace listora
