#pragma once

#include "core/itm_recurrence_rule_list.h"

#include <memory>
#include <vector>

namespace listora {

class ITMRecurrenceRuleFactory;

// A task's rules, made through the one factory. Lists written by the program hold one rule of each kind
// in kind order; nothing here relies on that.
class TTMRecurrenceRuleList final : public ITMRecurrenceRuleList {
public:
    explicit TTMRecurrenceRuleList(const ITMRecurrenceRuleFactory& factory) : m_factory(&factory) {}

    void Add(std::unique_ptr<ITMRecurrenceRule> rule) override;
    int Count() const override { return static_cast<int>(m_rules.size()); }
    // Null for an index outside the list.
    ITMRecurrenceRule* GetRule(int index) const override;
    ITMRecurrenceRule* FindByKind(TRecurrenceKind kind) const override;
    void ResetDefaults() override;
    void AssignFrom(const ITMRecurrenceRuleList& other) override;
    bool IsEqual(const ITMRecurrenceRuleList& other) const override;
    // Keeps at most the first six rules read. A kind outside rkHourly..rkOnce, whose record length is
    // unknown, or a damaged count throws listora::ArchiveError; the list is then unchanged.
    void LoadFromArchive(TTMArch& archive) override;
    void SaveToArchive(TTMArch& archive) const override;
    void LoadFromFile(const std::string& path) override;
    // Replaces the file whole or not at all.
    void SaveToFile(const std::string& path) const override;

    void Clear() { m_rules.clear(); }

private:
    const ITMRecurrenceRuleFactory* m_factory;
    std::vector<std::unique_ptr<ITMRecurrenceRule>> m_rules;
};

} // namespace listora
