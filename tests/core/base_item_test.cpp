/*
 * Checks the ids of items and the Guid type beneath them. A new item draws a random version 4
 * Guid, and GetId is its braced, upper-case text. SetId parses the text it is given and, if that
 * fails, draws a new id instead of keeping the old one or reporting an error. The remaining tests
 * tie the text to the byte order and look for repeated ids, within one thread and across several.
 */
#include "core/base_item.h"

#include <gtest/gtest.h>

#include <array>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace listora::test {
namespace {

using listora::Guid;

// Braced, upper-case, version 4, RFC 4122 variant.
const std::regex kFreshIdPattern(R"(\{[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}\})");

// Adds nothing of its own, so what the tests observe is the behaviour of TTMBaseItem.
class Item : public TTMBaseItem {};

TEST(BaseItemTest, NewItemHasFreshVersion4IdAndEmptyName) {
    Item item;
    EXPECT_TRUE(std::regex_match(item.GetId(), kFreshIdPattern)) << item.GetId();
    EXPECT_EQ(item.GetId(), item.GetGuid().ToString());
    EXPECT_EQ(item.GetName(), "");
}

struct SetIdCase {
    const char* label;
    // A std::string and not a plain pointer, because one case contains a zero byte at which a C
    // string would end.
    std::string text;
    const char* keptAs; // nullptr: the text is refused and the item gets a brand-new id
};

// Letter case is accepted freely but kept as upper case, and the version digit is not checked, so
// an id with a 1 in that place is kept. A valid text has 38 characters: 32 digits, 4 hyphens and 2
// braces. Several refused texts have that length too, such as the one with the zero byte, so
// counting characters is not enough to reject them.
const SetIdCase kSetIdCases[] = {
    {"upper case", "{0123ABCD-4567-89EF-0123-456789ABCDEF}", "{0123ABCD-4567-89EF-0123-456789ABCDEF}"},
    {"lower case", "{0123abcd-4567-89ef-0123-456789abcdef}", "{0123ABCD-4567-89EF-0123-456789ABCDEF}"},
    {"mixed case", "{aBcDeF01-2345-6789-AbCd-Ef0123456789}", "{ABCDEF01-2345-6789-ABCD-EF0123456789}"},
    {"not version 4", "{00000000-0000-1000-0000-000000000000}", "{00000000-0000-1000-0000-000000000000}"},
    {"empty", "", nullptr},
    {"no braces", "0123ABCD-4567-89EF-0123-456789ABCDEF", nullptr},
    {"no closing brace", "{0123ABCD-4567-89EF-0123-456789ABCDEF", nullptr},
    {"parentheses", "(0123ABCD-4567-89EF-0123-456789ABCDEF)", nullptr},
    {"wrong group lengths", "{0123ABC-D4567-89EF-0123-456789ABCDEF}", nullptr},
    {"hyphen replaced", "{0123ABCD-4567-89EF-0123+456789ABCDEF}", nullptr},
    {"no hyphens", "{0123ABCD456789EF0123456789ABCDEF}", nullptr},
    {"non-hex digit", "{0123ABCD-4567-89EG-0123-456789ABCDEF}", nullptr},
    {"short", "{0123ABCD-4567-89EF-0123-456789ABCDE}", nullptr},
    {"extra digit", "{0123ABCD-4567-89EF-0123-456789ABCDEF0}", nullptr},
    {"trailing blank", "{0123ABCD-4567-89EF-0123-456789ABCDEF} ", nullptr},
    {"leading blank", " {0123ABCD-4567-89EF-0123-456789ABCDEF}", nullptr},
    {"embedded zero byte", std::string("{0123ABCD-4567-89EF-0123-456789ABCD\0F}", 38), nullptr},
};

TEST(BaseItemTest, SetIdKeepsBracedGuidsAndReplacesAnythingElseWithFreshId) {
    for (const SetIdCase& c : kSetIdCases) {
        SCOPED_TRACE(c.label);
        Item item;
        const std::string before = item.GetId();
        item.SetId(c.text);
        if (c.keptAs != nullptr) {
            EXPECT_EQ(item.GetId(), c.keptAs);
        } else {
            EXPECT_TRUE(std::regex_match(item.GetId(), kFreshIdPattern)) << item.GetId();
            // Refused text does not leave the old id in place: callers must expect the item's
            // identity to change.
            EXPECT_NE(item.GetId(), before);
        }
        EXPECT_EQ(item.GetId(), item.GetGuid().ToString());
    }
}

TEST(BaseItemTest, SetIdWithItsOwnIdKeepsIt) {
    Item item;
    const std::string before = item.GetId();
    // The text an item gives out must be accepted again as it is, or passing it back would
    // silently replace the id.
    item.SetId(item.GetId());
    EXPECT_EQ(item.GetId(), before);
}

TEST(GuidTest, BytesFollowTheOrderOfTheText) {
    const auto guid = Guid::Parse("{00112233-4455-6677-8899-aabbccddeeff}");
    ASSERT_TRUE(guid.has_value());
    // The bytes stand in the order in which the text is read. The Windows GUID structure differs
    // on little-endian machines, where the first group would lie in memory as 33 22 11 00.
    const Guid::Bytes expected{0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                               0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};
    EXPECT_EQ(guid->GetBytes(), expected);
    EXPECT_EQ(guid->ToString(), "{00112233-4455-6677-8899-AABBCCDDEEFF}");
    EXPECT_TRUE(Guid().IsNil());
    EXPECT_EQ(Guid().ToString(), "{00000000-0000-0000-0000-000000000000}");
}

TEST(GuidTest, RandomGuidsAreDistinctAndEveryFreeBitVaries) {
    constexpr int kCount = 20000;
    std::set<Guid> seen;
    // Collects each bit that was 1 in at least one id, while anyZero collects those that were 0. A
    // bit that can vary ends up set in both.
    Guid::Bytes anyOne{};
    Guid::Bytes anyZero{};
    for (int i = 0; i < kCount; ++i) {
        const Guid guid = Guid::NewRandom();
        seen.insert(guid);
        for (std::size_t b = 0; b < Guid::kByteCount; ++b) {
            anyOne[b] |= guid.GetBytes()[b];
            // The complement is computed as an int, so it is cut back to one byte before it is
            // merged.
            anyZero[b] |= static_cast<std::uint8_t>(~guid.GetBytes()[b]);
        }
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kCount));
    for (std::size_t b = 0; b < Guid::kByteCount; ++b) {
        SCOPED_TRACE(b);
        // Byte 6 carries the version (high nibble 0100), byte 8 the variant (high bits 10).
        const std::uint8_t fixedOnes = b == 6 ? 0x40 : b == 8 ? 0x80 : 0x00;
        // In byte 6 the bits 0xB0 are always 0 and 0x40 is always 1, so anyOne must come to 0x4F
        // and anyZero to 0xBF. In byte 8 they must come to 0xBF and 0x7F. With 20000 draws, a free
        // bit that never changes by chance is practically impossible.
        const std::uint8_t fixedZeros = b == 6 ? 0xB0 : b == 8 ? 0x40 : 0x00;
        EXPECT_EQ(anyOne[b], static_cast<std::uint8_t>(~fixedZeros));
        EXPECT_EQ(anyZero[b], static_cast<std::uint8_t>(~fixedOnes));
    }
}

TEST(GuidTest, ThreadsDrawDifferentIds) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 2000;
    // Each thread appends to its own vector, so no lock is needed, and the vectors are read only
    // after all threads have been joined.
    std::array<std::vector<Guid>, kThreads> drawn;
    std::vector<std::thread> threads;
    for (auto& ids : drawn) {
        threads.emplace_back([&ids] {
            for (int i = 0; i < kPerThread; ++i) {
                ids.push_back(Guid::NewRandom());
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    std::set<Guid> all;
    for (const auto& ids : drawn) {
        all.insert(ids.begin(), ids.end());
    }
    // The set drops duplicates, so a single id drawn twice, for example by generators seeded alike
    // in two threads, makes it smaller than 8000.
    EXPECT_EQ(all.size(), static_cast<std::size_t>(kThreads * kPerThread));
}

TEST(BaseItemTest, ItemsCreatedOneAfterAnotherNeverShareAnId) {
    // The vector constructs each of its items separately and does not copy a first one, so 5000
    // ids are really drawn.
    std::vector<Item> items(5000);
    std::set<std::string> ids;
    for (const Item& item : items) {
        ids.insert(item.GetId());
    }
    EXPECT_EQ(ids.size(), items.size());
}

} // namespace
} // namespace listora::test
