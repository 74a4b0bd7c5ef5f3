#pragma once

#include "core/itm_filter_item_field.h"
#include "core/scoped_update.h"

#include <optional>
#include <string>

namespace listora {

class TTMFilterItem;

struct LocaleFormats;

// The part every condition kind shares: the key it tests (its Name), the owner filter, Enabled and
// Fixed, the base block of its record, and the way it reaches the kernel (update batches) and the
// value provider through the owner filter and its manager.
class TTMFilterItemField : public ITMFilterItemField {
public:
    explicit TTMFilterItemField(TTMFilterItem* owner) : m_owner(owner) {}

    bool GetEnabled() const override { return m_enabled; }
    void SetEnabled(bool enabled) override;
    bool GetFixed() const override { return m_fixed; }
    // No update batch: only the kernel marks a condition fixed, while it builds the work filter.
    void SetFixed(bool fixed) { m_fixed = fixed; }

    ITMFilterItem* GetOwnerItem() const override;
    TTMFilterItem* GetOwner() const { return m_owner; }

    bool IsEqual(const ITMFilterItemField& other) const override;
    void Assign(const ITMFilterItemField& source) override;
    void SaveToArchive(TTMArch& archive) const override;
    void LoadFromArchive(TTMArch& archive) override;
    void BeginUpdate() override;
    void EndUpdate() override;
    void TestTask(const ITMTask* task, bool& pass) const override;
    listora::Variant GetValue(const ITMTask* task) const override;

protected:
    // other and source are of this condition's own kind.
    virtual bool IsEqualFields(const TTMFilterItemField& other) const = 0;
    virtual void AssignFields(const TTMFilterItemField& source) = 0;
    virtual void SaveFields(TTMArch& archive) const = 0;
    virtual void LoadFields(TTMArch& archive) = 0;

    // Today from the kernel's clock; none when the condition is not in a managed filter.
    std::optional<listora::DateTime> Today() const;
    // The user's formats for converting values to text; none outside a managed filter.
    const listora::LocaleFormats* Locale() const;

    // The setters' common step: nothing when unchanged, else store inside one update batch.
    template <class Field, class Value> void Change(Field& field, const Value& value);

private:
    bool IsSameKind(const ITMFilterItemField& other) const;

    TTMFilterItem* m_owner;
    bool m_enabled = true;
    bool m_fixed = false;
};

template <class Field, class Value> void TTMFilterItemField::Change(Field& field, const Value& value) {
    if (field == value) {
        return;
    }
    listora::ScopedUpdate batch(*this);
    field = value;
}

} // namespace listora
