#pragma once

#include "core/base_item.h"

#include <cstdint>
#include <string>

namespace listora {

class ITMFilterItemField;
class ITMFilterManager;
class ITMTask;

// A named, ordered list of conditions; a task passes when it passes every condition.
class ITMFilterItem : public TTMBaseItem {
public:
    virtual ITMFilterItemField* GetField(std::int32_t index) const = 0;
    virtual bool AllEnabled() const = 0;
    virtual void SetAllEnabled(bool enabled) = 0;
    virtual ITMFilterManager* GetManager() const = 0;
    // The caller sets pass to true first.
    virtual void TestTask(const ITMTask* task, bool& pass) const = 0;
    virtual bool IsEmpty() const = 0;
    virtual void RemoveFields(bool all) = 0;
    virtual std::int32_t FieldCount() const = 0;
    // Keys are compared without regard to letter case.
    virtual ITMFilterItemField* FindField(const std::string& key) const = 0;
    // None for an unknown condition class name.
    virtual ITMFilterItemField* AddField(const std::string& className, const std::string& key) = 0;
    // False for none; otherwise IsEqualUnchecked.
    virtual bool IsEqual(const ITMFilterItem* other) const = 0;
    virtual void DeleteField(const std::string& key) = 0;
    virtual void ClearField(const std::string& key) = 0;
    virtual bool IsFieldEmpty(const std::string& key) const = 0;
    virtual void Assign(const ITMFilterItem& source, bool withFixed) = 0;
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
    virtual bool IsEqualUnchecked(const ITMFilterItem& other) const = 0;
};

} // namespace listora
