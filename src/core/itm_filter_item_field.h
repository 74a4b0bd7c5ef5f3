#pragma once

#include "core/base_item.h"
#include "core/variant.h"

#include <string>

namespace listora {

class ITMFilterItem;
class ITMTask;
class TTMArch;

// One condition of a filter: tests the task attribute named by the condition's Name (a field key
// of the filter structure).
class ITMFilterItemField : public TTMBaseItem {
public:
    virtual bool GetEnabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    // A fixed condition belongs to the work filter only: presets neither take nor overwrite it.
    virtual bool GetFixed() const = 0;
    // The condition's kind as stored with it ("TTMFilterItemField_Date", …); copying a filter makes
    // each copy by this name.
    virtual const std::string& GetClassName() const = 0;
    virtual bool IsEmpty() const = 0;
    virtual void Clear() = 0;
    virtual ITMFilterItem* GetOwnerItem() const = 0;
    virtual bool IsEqual(const ITMFilterItemField& other) const = 0;
    virtual void Assign(const ITMFilterItemField& source) = 0;
    virtual void SaveToArchive(TTMArch& archive) const = 0;
    virtual void LoadFromArchive(TTMArch& archive) = 0;
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
    // Leaves pass alone when disabled, already failed or empty; otherwise TestValue decides.
    virtual void TestTask(const ITMTask* task, bool& pass) const = 0;
    virtual void TestValue(const ITMTask* task, bool& pass) const = 0;
    virtual listora::Variant GetValue(const ITMTask* task) const = 0;
};

} // namespace listora
