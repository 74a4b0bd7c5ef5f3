#pragma once

#include "core/task_types.h"

#include <memory>
#include <string>

namespace listora {

class ITMRecurrenceRule;
class TTMArch;

// The rules of one task, one of each kind; the list owns them.
class ITMRecurrenceRuleList {
public:
    ITMRecurrenceRuleList() = default;
    virtual ~ITMRecurrenceRuleList() = default;

    ITMRecurrenceRuleList(const ITMRecurrenceRuleList&) = delete;
    ITMRecurrenceRuleList& operator=(const ITMRecurrenceRuleList&) = delete;

    virtual void Add(std::unique_ptr<ITMRecurrenceRule> rule) = 0;
    virtual int Count() const = 0;
    virtual ITMRecurrenceRule* GetRule(int index) const = 0;
    virtual ITMRecurrenceRule* FindByKind(TRecurrenceKind kind) const = 0;
    virtual void ResetDefaults() = 0;
    virtual void AssignFrom(const ITMRecurrenceRuleList& other) = 0;
    virtual bool IsEqual(const ITMRecurrenceRuleList& other) const = 0;
    virtual void LoadFromArchive(TTMArch& archive) = 0;
    virtual void SaveToArchive(TTMArch& archive) const = 0;
    // A missing file leaves the list as it is.
    virtual void LoadFromFile(const std::string& path) = 0;
    virtual void SaveToFile(const std::string& path) const = 0;
};

} // namespace listora
