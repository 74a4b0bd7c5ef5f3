#include "model/task_record_rules.h"

#include "core/itm_recurrence_rule.h"
#include "core/itm_recurrence_rule_factory.h"
#include "core/itm_recurrence_rule_list.h"
#include "core/task_types.h"
#include "io/memory_stream.h"
#include "io/tm_archive.h"

#include <algorithm>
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
    MakeWords();
    // The layout holds when other dates, equal ones included, land in the same places and nowhere else.
    constexpr DateTime kChecks[][2] = {{41000.5, 47000.25}, {40000.75, 40000.75}, {0.0, -1.5}};
    for (const auto& check : kChecks) {
        const auto rules = MakeDefaultRuleList(factory, check[0], check[1]);
        if (!HasDefaultShape(*rules, check[0], check[1]) || ListBytes(*rules) != Fill(check[0], check[1])) {
            m_places.clear();
            return;
        }
    }
    // A list shorter than a word is never taken for the defaults (no factory makes one).
    m_usable = !m_wordBytes.empty();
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
    const auto load = [bytes](std::size_t offset) {
        std::uint64_t value = 0;
        std::memcpy(&value, bytes + offset, sizeof value);
        return value;
    };
    // Every byte outside the dates as the template has it, word by word; each date the same in all its
    // places.
    const std::size_t words = m_wordBytes.size() - 1;
    std::uint64_t differences = (load(m_lastWordOffset) ^ m_wordBytes[words]) & m_wordMasks[words];
    for (std::size_t i = 0; i < words; ++i) {
        differences |= (load(i * sizeof(std::uint64_t)) ^ m_wordBytes[i]) & m_wordMasks[i];
    }
    const std::uint64_t createdBits = load(m_firstCreated);
    for (const std::size_t offset : m_moreCreated) {
        differences |= load(offset) ^ createdBits;
    }
    const std::uint64_t onceStartBits = load(m_firstOnceStart);
    for (const std::size_t offset : m_moreOnceStart) {
        differences |= load(offset) ^ onceStartBits;
    }
    if (differences != 0) {
        return false;
    }
    const DateTime createdValue = DateOf(bytes + m_firstCreated);
    const DateTime onceStartValue = DateOf(bytes + m_firstOnceStart);
    // Rules that are not equal to themselves are never taken for the defaults.
    if (std::isnan(createdValue) || std::isnan(onceStartValue)) {
        return false;
    }
    created = createdValue;
    onceStart = onceStartValue;
    return true;
}

void DefaultRuleBytes::MakeWords() {
    std::string mask(m_bytes.size(), '\xFF');
    bool createdSeen = false;
    bool onceStartSeen = false;
    for (const Place& place : m_places) {
        std::memset(mask.data() + place.offset, 0, kDateBytes);
        bool& seen = place.created ? createdSeen : onceStartSeen;
        if (!seen) {
            (place.created ? m_firstCreated : m_firstOnceStart) = place.offset;
            seen = true;
        } else {
            (place.created ? m_moreCreated : m_moreOnceStart).push_back(place.offset);
        }
    }
    m_wordBytes.clear();
    m_wordMasks.clear();
    // Both dates must stand somewhere, and a list shorter than a word is never taken for the defaults.
    constexpr std::size_t kWord = sizeof(std::uint64_t);
    if (!createdSeen || !onceStartSeen || m_bytes.size() < kWord) {
        return;
    }
    const auto add = [&](std::size_t offset) {
        std::uint64_t bytes = 0;
        std::uint64_t bits = 0;
        std::memcpy(&bytes, m_bytes.data() + offset, kWord);
        std::memcpy(&bits, mask.data() + offset, kWord);
        m_wordBytes.push_back(bytes);
        m_wordMasks.push_back(bits);
    };
    for (std::size_t at = 0; at + kWord < m_bytes.size(); at += kWord) {
        add(at);
    }
    m_lastWordOffset = m_bytes.size() - kWord;
    add(m_lastWordOffset);
}

void DefaultRuleBytes::Write(TArch& archive, DateTime created, DateTime onceStart) const {
    // The list is put together in place and written in one go.
    constexpr std::size_t kInPlace = 1024;
    char inPlace[kInPlace];
    std::string onHeap;
    char* bytes = inPlace;
    if (m_bytes.size() > kInPlace) {
        onHeap.resize(m_bytes.size());
        bytes = onHeap.data();
    }
    std::memcpy(bytes, m_bytes.data(), m_bytes.size());
    const DateBytes createdBytes = BytesOf(created);
    const DateBytes onceStartBytes = BytesOf(onceStart);
    for (const Place& place : m_places) {
        std::memcpy(bytes + place.offset, (place.created ? createdBytes : onceStartBytes).data(), kDateBytes);
    }
    archive.GetStream().Write(bytes, m_bytes.size());
}

} // namespace listora
