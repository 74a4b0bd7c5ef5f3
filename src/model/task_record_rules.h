#pragma once

#include "core/date_time.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace listora {

class ITMRecurrenceRuleFactory;
class ITMRecurrenceRuleList;
class TArch;

// The six rules a task created at created has, in kind order, its once rule starting at onceStart.
std::unique_ptr<ITMRecurrenceRuleList> MakeDefaultRuleList(const ITMRecurrenceRuleFactory& factory, DateTime created,
                                                           DateTime onceStart);

// The bytes the rule list of a task that still has its default rules takes in a task record. From one such
// task to the next only the creation moment and the once rule's start differ, so a reader can tell such a
// list from its bytes and a writer can copy them, and neither makes a rule.
class DefaultRuleBytes {
public:
    // Learns the layout from the factory's own lists; when their bytes do not follow the two dates in
    // fixed places, Usable() is false and callers take the long way through the rules.
    explicit DefaultRuleBytes(const ITMRecurrenceRuleFactory& factory);

    bool Usable() const { return m_usable; }
    std::size_t Size() const { return m_bytes.size(); }
    // True when the Size() bytes at bytes are exactly the list MakeDefaultRuleList(created, onceStart) writes
    // (dates that are not numbers never match), and then gives the two dates.
    bool Match(const char* bytes, DateTime& created, DateTime& onceStart) const;
    void Write(TArch& archive, DateTime created, DateTime onceStart) const;

private:
    // Where the 8 bytes of one of the two dates stand, in order of offset.
    struct Place {
        std::size_t offset = 0;
        bool created = false;
    };

    std::string Fill(DateTime created, DateTime onceStart) const;
    void MakeWords();

    std::string m_bytes;
    std::vector<Place> m_places;
    // The list in words of eight bytes, with masks that leave out the dates' bytes; the last word may
    // overlap the one before it, so that no byte past the list is read.
    std::vector<std::uint64_t> m_wordBytes;
    std::vector<std::uint64_t> m_wordMasks;
    std::size_t m_lastWordOffset = 0;
    // Where each date stands first, and where it stands again.
    std::size_t m_firstCreated = 0;
    std::size_t m_firstOnceStart = 0;
    std::vector<std::size_t> m_moreCreated;
    std::vector<std::size_t> m_moreOnceStart;
    bool m_usable = false;
};

} // namespace listora
