#include "scheduling/recurrence_rule_list.h"

#include "core/atomic_file.h"
#include "core/itm_recurrence_rule.h"
#include "core/itm_recurrence_rule_factory.h"
#include "core/regular_file.h"
#include "core/task_types.h"
#include "io/archive_error.h"
#include "io/memory_stream.h"
#include "io/tm_archive.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace listora {

namespace {

// A list keeps one rule of each kind; further rules in a record are read and dropped.
constexpr int kKeptRules = listora::kRecurrenceKindCount;
// The smallest rule in a record: its kind and the common block.
constexpr std::uint64_t kSmallestRuleBytes = 4 + 24;
constexpr std::int32_t kFileVersion = 1;
// Six rules take a few hundred bytes; a file far larger is not a rule list.
constexpr std::size_t kLongestFile = 1024 * 1024;

} // namespace

void TTMRecurrenceRuleList::Add(std::unique_ptr<ITMRecurrenceRule> rule) {
    if (rule)
        m_rules.push_back(std::move(rule));
}

ITMRecurrenceRule* TTMRecurrenceRuleList::GetRule(int index) const {
    if (index < 0 || index >= Count())
        return nullptr;
    return m_rules[static_cast<std::size_t>(index)].get();
}

// When a kind occurs more than once, the first rule of that kind is returned. The list keeps
// ownership of it.
ITMRecurrenceRule* TTMRecurrenceRuleList::FindByKind(TRecurrenceKind kind) const {
    for (const auto& rule : m_rules) {
        if (rule->GetKind() == kind)
            return rule.get();
    }
    return nullptr;
}

// Walks the enum as consecutive integers, so the kinds from rkHourly to rkOnce must stay without
// gaps. Pointers obtained earlier from GetRule or FindByKind are invalid afterwards.
void TTMRecurrenceRuleList::ResetDefaults() {
    m_rules.clear();
    m_rules.reserve(kKeptRules);
    for (int kind = rkHourly; kind <= rkOnce; ++kind)
        m_rules.push_back(m_factory->CreateRule(static_cast<TRecurrenceKind>(kind)));
}

// Copying a list onto itself returns at once, which keeps its rule objects and the pointers to
// them alive. Otherwise each rule is made anew through this list's factory, so the two lists share
// no rules.
void TTMRecurrenceRuleList::AssignFrom(const ITMRecurrenceRuleList& other) {
    if (&other == this)
        return;
    std::vector<std::unique_ptr<ITMRecurrenceRule>> rules;
    rules.reserve(static_cast<std::size_t>(other.Count()));
    for (int i = 0; i < other.Count(); ++i) {
        const ITMRecurrenceRule* source = other.GetRule(i);
        auto rule = m_factory->CreateRule(source->GetKind());
        rule->Assign(*source);
        rules.push_back(std::move(rule));
    }
    m_rules = std::move(rules);
}

// Rules are paired by kind and not by position: with one rule of each kind, daily then weekly
// equals weekly then daily if the fields agree.
bool TTMRecurrenceRuleList::IsEqual(const ITMRecurrenceRuleList& other) const {
    if (Count() != other.Count())
        return false;
    for (int i = 0; i < other.Count(); ++i) {
        const ITMRecurrenceRule* theirs = other.GetRule(i);
        const ITMRecurrenceRule* ours = FindByKind(theirs->GetKind());
        if (!ours || !ours->IsEqual(*theirs))
            return false;
    }
    return true;
}

void TTMRecurrenceRuleList::LoadFromArchive(TTMArch& archive) {
    const std::uint64_t offset = archive.GetStream().Position();
    // The limit is found by dividing, so a huge count cannot overflow a product. With 100 bytes
    // left after the count, 100 / 28 allows 3 rules and a count of 4 is refused.
    const std::int32_t count = archive.ReadInt32();
    // Reading trusts nothing: a count whose rules could not fit in what remains is a damaged file.
    if (count < 0 || static_cast<std::uint64_t>(count) > archive.GetStream().Remaining() / kSmallestRuleBytes)
        throw listora::ArchiveError("Impossible number of recurrence rules (" + std::to_string(count) + ") at offset " +
                                    std::to_string(offset));
    std::vector<std::unique_ptr<ITMRecurrenceRule>> rules;
    rules.reserve(static_cast<std::size_t>(std::min(count, kKeptRules)));
    for (std::int32_t i = 0; i < count; ++i) {
        const std::uint64_t kindOffset = archive.GetStream().Position();
        const std::int32_t kind = archive.ReadInt32();
        // Without a class for the kind the record's length is unknown, so nothing after it can be read.
        if (kind < rkHourly || kind > rkOnce)
            throw listora::ArchiveError("Unknown recurrence rule kind " + std::to_string(kind) + " at offset " +
                                        std::to_string(kindOffset));
        auto rule = m_factory->CreateRule(static_cast<TRecurrenceKind>(kind));
        // A surplus rule must be read in full too, because the next record begins where this one
        // ends.
        rule->LoadFromArchive(archive);
        if (i < kKeptRules)
            rules.push_back(std::move(rule));
    }
    m_rules = std::move(rules);
}

void TTMRecurrenceRuleList::SaveToArchive(TTMArch& archive) const {
    archive.WriteInt32(Count());
    // The kind goes first because the loader needs it to choose the class that reads the rest.
    for (const auto& rule : m_rules) {
        archive.WriteInt32(rule->GetKind());
        rule->SaveToArchive(archive);
    }
}

void TTMRecurrenceRuleList::LoadFromFile(const std::string& path) {
    bool missing = false;
    const std::optional<std::string> bytes = listora::ReadRegularFile(path, kLongestFile, &missing);
    if (missing)
        return;
    if (!bytes)
        throw std::runtime_error("Cannot read the recurrence rules of \"" + path + "\"");
    listora::MemoryStream stream(bytes->data(), bytes->size());
    TTMArch archive(stream, listora::ArchiveMode::Read);
    archive.ReadInt32(); // the file's version, which does not change the layout
    LoadFromArchive(archive);
}

void TTMRecurrenceRuleList::SaveToFile(const std::string& path) const {
    listora::MemoryStream stream;
    TTMArch archive(stream, listora::ArchiveMode::Write);
    archive.WriteInt32(kFileVersion);
    SaveToArchive(archive);
    listora::WriteFileAtomically(path, stream.Bytes(), listora::PrivateFileOptions());
}

} // namespace listora
