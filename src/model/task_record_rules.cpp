#include "model/task_record_rules.h"

#include "core/itm_recurrence_rule.h"
#include "core/itm_recurrence_rule_factory.h"
#include "core/itm_recurrence_rule_list.h"
#include "core/task_types.h"
#include "io/memory_stream.h"
#include "io/tm_archive.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace listora {

namespace {

constexpr std::size_t kDateBytes = 8;
using DateBytes = std::array<char, kDateBytes>;

// As the archive writes a double.
DateBytes BytesOf(DateTime value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    DateBytes bytes{};
    for (std::size_t i = 0; i < kDateBytes; ++i) {
        bytes[i] = static_cast<char>(static_cast<unsigned char>(bits >> (8 * i)));
    }
    return bytes;
}

DateTime DateOf(const char* bytes) {
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < kDateBytes; ++i) {
        bits |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
    }
    return std::bit_cast<DateTime>(bits);
}

std::string ListBytes(const ITMRecurrenceRuleList& rules) {
    MemoryStream stream;
    TTMArch archive(stream, ArchiveMode::Write);
    rules.SaveToArchive(archive);
    return stream.TakeBytes();
}

// Only a list in kind order is one that a task gives up for its two dates.
bool HasDefaultShape(const ITMRecurrenceRuleList& rules, DateTime created, DateTime onceStart) {
    if (rules.Count() != kRecurrenceKindCount) {
        return false;
    }
    for (int i = 0; i < rules.Count(); ++i) {
        if (rules.GetRule(i)->GetKind() != static_cast<TRecurrenceKind>(i)) {
            return false;
        }
    }
    return rules.GetRule(0)->GetStart() == created && rules.FindByKind(rkOnce)->GetStart() == onceStart;
}

} // namespace

std::unique_ptr<ITMRecurrenceRuleList> MakeDefaultRuleList(const ITMRecurrenceRuleFactory& factory, DateTime created,
                                                           DateTime onceStart) {
    auto rules = factory.CreateRuleList();
    rules->ResetDefaults();
    // The factory dates its rules now; these are the rules the task has had since its creation.
    for (int i = 0; i < rules->Count(); ++i) {
        ITMRecurrenceRule* rule = rules->GetRule(i);
        rule->SetStart(rule->GetKind() == rkOnce ? onceStart : created);
        rule->SetEndDate(created);
    }
    return rules;
}

DefaultRuleBytes::DefaultRuleBytes(const ITMRecurrenceRuleFactory& factory) {
    // Two dates whose bytes occur nowhere else in a list.
    constexpr DateTime kCreated = 45678.123456789;
    constexpr DateTime kOnceStart = 51234.987654321;
    const auto sample = MakeDefaultRuleList(factory, kCreated, kOnceStart);
    if (!HasDefaultShape(*sample, kCreated, kOnceStart)) {
        return;
    }
    m_bytes = ListBytes(*sample);
    const DateBytes created = BytesOf(kCreated);
    const DateBytes onceStart = BytesOf(kOnceStart);
    for (std::size_t at = 0; at + kDateBytes <= m_bytes.size();) {
        if (std::memcmp(m_bytes.data() + at, created.data(), kDateBytes) == 0) {
            m_places.push_back({at, true});
            at += kDateBytes;
        } else if (std::memcmp(m_bytes.data() + at, onceStart.data(), kDateBytes) == 0) {
            m_places.push_back({at, false});
            at += kDateBytes;
        } else {
            ++at;
        }
    }
    // The layout holds when other dates, equal ones included, land in the same places and nowhere else.
    constexpr DateTime kChecks[][2] = {{41000.5, 47000.25}, {40000.75, 40000.75}, {0.0, -1.5}};
    for (const auto& check : kChecks) {
        const auto rules = MakeDefaultRuleList(factory, check[0], check[1]);
        if (!HasDefaultShape(*rules, check[0], check[1]) || ListBytes(*rules) != Fill(check[0], check[1])) {
            m_places.clear();
            return;
        }
    }
    m_usable = true;
}

std::string DefaultRuleBytes::Fill(DateTime created, DateTime onceStart) const {
    std::string bytes = m_bytes;
    const DateBytes createdBytes = BytesOf(created);
    const DateBytes onceStartBytes = BytesOf(onceStart);
    for (const Place& place : m_places) {
        const DateBytes& date = place.created ? createdBytes : onceStartBytes;
        std::memcpy(bytes.data() + place.offset, date.data(), kDateBytes);
    }
    return bytes;
}

bool DefaultRuleBytes::Match(const char* bytes, DateTime& created, DateTime& onceStart) const {
    if (!m_usable) {
        return false;
    }
    const char* createdBytes = nullptr;
    const char* onceStartBytes = nullptr;
    std::size_t at = 0;
    for (const Place& place : m_places) {
        if (std::memcmp(bytes + at, m_bytes.data() + at, place.offset - at) != 0) {
            return false;
        }
        const char*& first = place.created ? createdBytes : onceStartBytes;
        if (first == nullptr) {
            first = bytes + place.offset;
        } else if (std::memcmp(bytes + place.offset, first, kDateBytes) != 0) {
            return false;
        }
        at = place.offset + kDateBytes;
    }
    if (std::memcmp(bytes + at, m_bytes.data() + at, m_bytes.size() - at) != 0) {
        return false;
    }
    const DateTime createdValue = createdBytes != nullptr ? DateOf(createdBytes) : 0.0;
    const DateTime onceStartValue = onceStartBytes != nullptr ? DateOf(onceStartBytes) : 0.0;
    // Rules that are not equal to themselves are never taken for the defaults.
    if (createdBytes == nullptr || onceStartBytes == nullptr || std::isnan(createdValue) ||
        std::isnan(onceStartValue)) {
        return false;
    }
    created = createdValue;
    onceStart = onceStartValue;
    return true;
}

void DefaultRuleBytes::Write(TArch& archive, DateTime created, DateTime onceStart) const {
    Stream& stream = archive.GetStream();
    std::size_t at = 0;
    for (const Place& place : m_places) {
        if (place.offset > at) {
            stream.Write(m_bytes.data() + at, place.offset - at);
        }
        archive.WriteDouble(place.created ? created : onceStart);
        at = place.offset + kDateBytes;
    }
    if (m_bytes.size() > at) {
        stream.Write(m_bytes.data() + at, m_bytes.size() - at);
    }
}

} // namespace listora
