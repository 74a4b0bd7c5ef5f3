/*
 * Passes a task when its value, or at least one element of an array value, is among the accepted
 * keys. The keys sit in a sorted map with their captions, and a separate flag decides about tasks
 * without a value. Setters open a batch only for a real change, while AssignFields relies on the
 * one opened by the base Assign.
 */
#include "filter/filter_item_field_array.h"

#include "io/archive_count.h"
#include "filter/variant_conversion.h"
#include "io/tm_archive.h"

#include <algorithm>

namespace listora {

namespace {

// The format version from which an array condition stores ExcludeEmpty.
constexpr std::int32_t kExcludeEmptyVersion = 20;
// An entry is at least two empty texts.
constexpr std::uint64_t kSmallestEntryBytes = 8;

} // namespace

// Written to archives in front of the record and used to create the condition on reading, so
// changing the text would make stored filters unreadable.
const std::string TTMFilterItemField_Array::kClassName = "TTMFilterItemField_Array";

void TTMFilterItemField_Array::Clear() {
    listora::ScopedUpdate batch(*this);
    m_values.clear();
    // IsEmpty looks at this flag as well, so clearing the keys alone could leave the condition
    // active.
    m_excludeEmpty = 0;
}

void TTMFilterItemField_Array::Add(const std::string& key, const std::string& caption) {
    const auto it = m_values.find(key);
    if (it != m_values.end() && it->second == caption) {
        return;
    }
    listora::ScopedUpdate batch(*this);
    m_values.insert_or_assign(key, caption);
}

void TTMFilterItemField_Array::Remove(const std::string& key) {
    const auto it = m_values.find(key);
    if (it == m_values.end()) {
        return;
    }
    listora::ScopedUpdate batch(*this);
    m_values.erase(it);
}

void TTMFilterItemField_Array::TestValue(const ITMTask* task, bool& pass) const {
    const listora::Variant value = GetValue(task);
    if (listora::IsNull(value)) {
        // Only the value 1 excludes; otherwise a task without a value passes, whatever keys are
        // listed.
        pass = m_excludeEmpty != 1;
    } else if (const auto* elements = std::get_if<listora::VariantArray>(&value)) {
        // Elements {2, 5} pass for the key 5. An array without elements fails as soon as there are
        // keys.
        pass = m_values.empty() || std::any_of(elements->begin(), elements->end(),
                                               [this](const std::string& element) { return Contains(element); });
    } else {
        pass = Contains(listora::VariantToText(value, Locale()));
    }
}

bool TTMFilterItemField_Array::IsEqualFields(const TTMFilterItemField& other) const {
    const auto& o = static_cast<const TTMFilterItemField_Array&>(other);
    // Captions count too: the same key with another caption makes the conditions unequal.
    return m_excludeEmpty == o.m_excludeEmpty && m_values == o.m_values;
}

void TTMFilterItemField_Array::AssignFields(const TTMFilterItemField& source) {
    const auto& s = static_cast<const TTMFilterItemField_Array&>(source);
    m_values = s.m_values;
    m_excludeEmpty = s.m_excludeEmpty;
}

void TTMFilterItemField_Array::SaveFields(TTMArch& archive) const {
    archive.WriteInt32(m_excludeEmpty);
    archive.WriteInt32(static_cast<std::int32_t>(m_values.size()));
    for (const auto& [key, caption] : m_values) {
        archive.WriteString(key);
        archive.WriteString(caption);
    }
}

void TTMFilterItemField_Array::LoadFields(TTMArch& archive) {
    m_excludeEmpty = 0;
    // Older records begin directly with the count, so reading the flag from version 19 would
    // swallow it.
    if (archive.GetVersion() >= kExcludeEmptyVersion) {
        m_excludeEmpty = static_cast<std::uint8_t>(archive.ReadInt32());
    }
    m_values.clear();
    const std::int32_t count = listora::ReadRecordCount(archive, kSmallestEntryBytes, "filter values");
    for (std::int32_t i = 0; i < count; ++i) {
        std::string key = archive.ReadString();
        std::string caption = archive.ReadString();
        // If a key occurs twice in the record, the last caption wins.
        m_values.insert_or_assign(std::move(key), std::move(caption));
    }
}

} // namespace listora
