/*
 * Keeps the work filter and its presets in one vector, the work filter in front, so every preset
 * index is shifted by one on access. Applying or saving a preset copies conditions between the two
 * with Assign, and the change is posted to the kernel's event manager. BeginUpdate and EndUpdate
 * hand over to the kernel, so batches opened on the manager are kernel batches. Fixed conditions
 * are remembered apart from the work filter, which lets clearing and loading put back those that
 * got lost.
 */
#include "filter/filter_manager.h"

#include "core/clock.h"
#include "core/event_manager.h"
#include "core/itm_filter_struct.h"
#include "core/itm_filter_struct_item.h"
#include "core/itm_kernel.h"
#include "filter/filter_item_field_array.h"
#include "io/archive_count.h"
#include "filter/filter_struct.h"
#include "core/scoped_update.h"
#include "io/tm_archive.h"

namespace listora {

namespace {

const std::string kWorkItemName = "WorkItem";

// Id, Name and a condition count, all empty.
constexpr std::uint64_t kSmallestFilterBytes = 12;

} // namespace

TTMFilterManager::TTMFilterManager(ITMKernel& kernel, const listora::ModelContext& context)
    : ITMFilterManager(kernel), m_context(context) {
    // The work filter has to be the first item created: GetWorkItem takes the front of the vector
    // and preset numbering starts behind it.
    NewItem()->SetName(kWorkItemName);
}

TTMFilterManager::~TTMFilterManager() = default;

TTMFilterItem* TTMFilterManager::GetPreset(std::int32_t index) const {
    // Preset 0 sits at position 1 of m_filters.
    return IsPresetIndex(index) ? m_filters[static_cast<std::size_t>(index) + 1].get() : nullptr;
}

TTMFilterItem* TTMFilterManager::GetWorkItem() const {
    return m_filters.empty() ? nullptr : m_filters.front().get();
}

std::int32_t TTMFilterManager::SaveAsPreset(const std::string& name) {
    listora::ScopedUpdate batch(*this);
    TTMFilterItem* preset = NewItem();
    preset->SetName(name);
    // The work filter's pointer survives the growth in NewItem, since the vector moves only the
    // owning pointers and not the items.
    preset->Assign(*GetWorkItem(), false);
    Post(listora::EventKind::FilterPresetAdded, preset->GetId());
    // The new preset was appended, so its index is the last one: with two presets before, this
    // returns 2.
    return PresetCount() - 1;
}

void TTMFilterManager::ApplyPreset(std::int32_t index) {
    if (!IsPresetIndex(index)) {
        return;
    }
    listora::ScopedUpdate batch(*this);
    GetWorkItem()->Assign(*GetPreset(index), false);
    NotifyFilterChanged();
}

void TTMFilterManager::DeletePreset(std::int32_t index) {
    if (!IsPresetIndex(index)) {
        return;
    }
    listora::ScopedUpdate batch(*this);
    const auto position = m_filters.begin() + index + 1;
    // The id is read from the preset itself, so the event must be posted before the erase destroys
    // it.
    Post(listora::EventKind::FilterPresetDeleted, (*position)->GetId());
    m_filters.erase(position);
}

void TTMFilterManager::SavePreset(std::int32_t index) {
    if (!IsPresetIndex(index)) {
        return;
    }
    listora::ScopedUpdate batch(*this);
    TTMFilterItem* preset = GetPreset(index);
    preset->Assign(*GetWorkItem(), false);
    Post(listora::EventKind::FilterPresetChanged, preset->GetId());
}

void TTMFilterManager::NotifyFilterChanged() {
    Post(listora::EventKind::FilterChanged, {});
}

void TTMFilterManager::BeginUpdate() {
    GetKernel().BeginUpdate();
}

void TTMFilterManager::EndUpdate() {
    GetKernel().EndUpdate();
}

std::int32_t TTMFilterManager::PresetCount() const {
    // Without the size test an empty vector would wrap around in size() - 1 and yield -1.
    return m_filters.size() < 2 ? 0 : static_cast<std::int32_t>(m_filters.size() - 1);
}

// Appends behind all existing items and posts no event; callers that want the addition known post
// it themselves.
TTMFilterItem* TTMFilterManager::NewItem() {
    m_filters.push_back(std::make_unique<TTMFilterItem>(this));
    return m_filters.back().get();
}

void TTMFilterManager::ProvideValue(const ITMTask* task, const ITMFilterItem& filter, listora::Variant& value,
                                    const ITMFilterItemField& field) {
    // With no provider installed, value stays as the caller passed it.
    if (m_valueProvider) {
        m_valueProvider(*this, task, value, field, filter);
    }
}

void TTMFilterManager::ClearAll() {
    listora::ScopedUpdate batch(*this);
    // Counting down keeps the remaining indexes valid, because each erase removes the last preset.
    // Counting up over three presets would delete the first, then the former third, and leave the
    // second.
    for (std::int32_t index = PresetCount() - 1; index >= 0; --index) {
        DeletePreset(index);
    }
    TTMFilterItem* work = GetWorkItem();
    work->RemoveFields(false);
    for (std::int32_t i = 0; i < work->FieldCount(); ++i) {
        // Conditions that are still there after RemoveFields stay in the list and lose only their
        // values.
        work->GetField(i)->Clear();
    }
    RestoreFixedFields();
}

void TTMFilterManager::SaveToArchive(TTMArch& archive) const {
    archive.WriteString(GetId());
    archive.WriteString(GetName());
    GetWorkItem()->SaveToArchive(archive);
    archive.WriteInt32(PresetCount());
    for (std::int32_t index = 0; index < PresetCount(); ++index) {
        GetPreset(index)->SaveToArchive(archive);
    }
}

void TTMFilterManager::SavePresetsToArchive(TTMArch& archive) const {
    archive.WriteInt32(PresetCount());
    for (std::int32_t index = 0; index < PresetCount(); ++index) {
        GetPreset(index)->SaveToArchive(archive);
    }
}

void TTMFilterManager::LoadPresetsFromArchive(TTMArch& archive) {
    listora::ScopedUpdate<TTMFilterManager> batch(this);
    while (PresetCount() > 0) {
        DeletePreset(PresetCount() - 1);
    }
    // The count is checked against 12 bytes per preset, so 25 bytes left can hold at most two.
    const std::int32_t count = listora::ReadRecordCount(archive, kSmallestFilterBytes, "filter presets");
    for (std::int32_t i = 0; i < count; ++i) {
        TTMFilterItem* preset = NewItem();
        preset->LoadFromArchive(archive);
        // Posted after loading, so that the id is the one read from the archive.
        Post(listora::EventKind::FilterPresetAdded, preset->GetId());
    }
}

void TTMFilterManager::LoadWorkFilterFromArchive(TTMArch& archive) {
    listora::ScopedUpdate<TTMFilterManager> batch(this);
    GetWorkItem()->LoadFromArchive(archive);
    RestoreFixedFields();
    // Unlike LoadFromArchive, which posts no FilterChanged itself, this tells listeners about the
    // new work filter.
    NotifyFilterChanged();
}

void TTMFilterManager::LoadFromArchive(TTMArch& archive) {
    // The reads must keep the order in which SaveToArchive writes: id, name, work filter, preset
    // count, presets.
    SetId(archive.ReadString());
    SetName(archive.ReadString());
    // Old presets have to go first, since the loop below only appends.
    ClearAll();
    GetWorkItem()->LoadFromArchive(archive);
    const std::int32_t count = listora::ReadRecordCount(archive, kSmallestFilterBytes, "filter presets");
    for (std::int32_t i = 0; i < count; ++i) {
        NewItem()->LoadFromArchive(archive);
    }
    // Loading may have replaced the work filter's conditions by a set without the fixed ones.
    RestoreFixedFields();
}

TTMFilterItemField* TTMFilterManager::AddFixedField(const ITMFilterStruct& structure, const std::string& key) {
    const ITMFilterStructItem* entry = structure.FindByName(key);
    if (entry == nullptr) {
        return nullptr;
    }
    TTMFilterItemField* field = GetWorkItem()->AddField(entry->GetFieldClass(), key);
    if (field != nullptr) {
        field->SetFixed(true);
        // Recorded only once the condition exists; RestoreFixedFields needs both key and class
        // name to build it again.
        m_fixedFields.push_back({key, entry->GetFieldClass()});
    }
    return field;
}

void TTMFilterManager::RestoreFixedFields() {
    TTMFilterItem* work = GetWorkItem();
    for (const FixedField& fixed : m_fixedFields) {
        // A condition already present under the key keeps its value; only a lacking one is added.
        if (work->FindField(fixed.key) == nullptr) {
            if (TTMFilterItemField* field = work->AddField(fixed.className, fixed.key)) {
                field->SetFixed(true);
            }
        }
    }
}

void TTMFilterManager::ForgetCategory(const std::string& categoryId) {
    // The cast gives null both when the condition is absent and when it is of another class, and
    // then nothing is removed.
    auto* categories =
        dynamic_cast<TTMFilterItemField_Array*>(GetWorkItem()->FindField(std::string(listora::kCategoryFieldKey)));
    if (categories != nullptr) {
        categories->Remove(categoryId);
    }
}

std::optional<listora::DateTime> TTMFilterManager::Today() const {
    if (m_context.clock == nullptr) {
        return std::nullopt;
    }
    return m_context.clock->Today();
}

void TTMFilterManager::Post(std::uint8_t kind, const std::string& itemId) {
    GetKernel().GetEventManager()->PostEvent(kind, itemId);
}

} // namespace listora
