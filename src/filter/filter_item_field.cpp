/*
 * Holds what the condition kinds have in common and leaves their own data to the virtual ...Fields
 * methods and TestValue. A test goes from TestTask to the kind's TestValue, which gets the task's
 * value through GetValue, the owner filter and its manager. Without an owner or manager, batches
 * do nothing and value, clock and locale come back unset.
 */
#include "filter/filter_item_field.h"

#include "filter/filter_item.h"
#include "filter/filter_manager.h"
#include "filter/filter_text.h"
#include "io/tm_archive.h"

#include <typeinfo>

namespace listora {

void TTMFilterItemField::SetEnabled(bool enabled) {
    Change(m_enabled, enabled);
}

ITMFilterItem* TTMFilterItemField::GetOwnerItem() const {
    return m_owner;
}

bool TTMFilterItemField::IsSameKind(const ITMFilterItemField& other) const {
    // Compares the exact dynamic classes; the static_casts in IsEqual, Assign and the kinds' own
    // methods rely on it.
    return typeid(*this) == typeid(other);
}

bool TTMFilterItemField::IsEqual(const ITMFilterItemField& other) const {
    // The kind is checked first because the cast is valid only after that. Enabled and Fixed don't
    // take part.
    return IsSameKind(other) && listora::SameTextIgnoringCase(GetName(), other.GetName()) &&
           IsEqualFields(static_cast<const TTMFilterItemField&>(other));
}

void TTMFilterItemField::Assign(const ITMFilterItemField& source) {
    if (&source == this) {
        return;
    }
    listora::ScopedUpdate batch(*this);
    m_enabled = source.GetEnabled();
    m_fixed = source.GetFixed();
    SetName(source.GetName());
    // A source of another kind still passes on its flags and name, while this condition's own data
    // stays.
    if (IsSameKind(source)) {
        AssignFields(static_cast<const TTMFilterItemField&>(source));
    }
}

void TTMFilterItemField::SaveToArchive(TTMArch& archive) const {
    archive.WriteString(GetId());
    archive.WriteString(GetName());
    archive.WriteBool(m_enabled);
    archive.WriteBool(m_fixed);
    SaveFields(archive);
}

void TTMFilterItemField::LoadFromArchive(TTMArch& archive) {
    // Must read in the order SaveToArchive writes; the class name in front has already been
    // consumed by the filter.
    SetId(archive.ReadString());
    SetName(archive.ReadString());
    m_enabled = archive.ReadBool();
    m_fixed = archive.ReadBool();
    LoadFields(archive);
}

void TTMFilterItemField::BeginUpdate() {
    if (m_owner != nullptr) {
        m_owner->BeginUpdate();
    }
}

void TTMFilterItemField::EndUpdate() {
    if (m_owner != nullptr) {
        m_owner->EndUpdate();
    }
}

void TTMFilterItemField::TestTask(const ITMTask* task, bool& pass) const {
    // Leaves pass untouched, so a disabled or empty condition lets the task through and asks for
    // no value.
    if (!m_enabled || !pass || IsEmpty()) {
        return;
    }
    TestValue(task, pass);
}

listora::Variant TTMFilterItemField::GetValue(const ITMTask* task) const {
    listora::Variant value;
    if (m_owner != nullptr) {
        if (TTMFilterManager* manager = m_owner->GetFilterManager()) {
            manager->ProvideValue(task, *m_owner, value, *this);
        }
    }
    return value;
}

std::optional<listora::DateTime> TTMFilterItemField::Today() const {
    if (m_owner != nullptr) {
        if (const TTMFilterManager* manager = m_owner->GetFilterManager()) {
            return manager->Today();
        }
    }
    // A relative date condition fails a task that has a date when it gets no today.
    return std::nullopt;
}

const listora::LocaleFormats* TTMFilterItemField::Locale() const {
    if (m_owner != nullptr) {
        if (const TTMFilterManager* manager = m_owner->GetFilterManager()) {
            // Points into the manager's context, not to a copy.
            return &manager->GetContext().locale;
        }
    }
    return nullptr;
}

} // namespace listora
