#include "ui/models/key_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace listora::test {
namespace {

// Ranks as a comparison gives them: 1 + the number of smaller distinct texts.
std::vector<std::uint64_t> ComparedRanks(const std::vector<std::string_view>& texts) {
    std::vector<std::string_view> distinct = texts;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    std::vector<std::uint64_t> ranks;
    for (const std::string_view text : texts) {
        ranks.push_back(1 + static_cast<std::uint64_t>(std::lower_bound(distinct.begin(), distinct.end(), text) -
                                                       distinct.begin()));
    }
    return ranks;
}

TEST(KeyOrder, TextsAreRankedInTheOrderOfTheirBytesAndEqualOnesShareARank) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"only"},
        {"b", "a", "b", "a"},
        {"", "a", "", "ab", "a"},                                // empty first, a text before its longer ones
        {"request 10", "request 9", "request 100", "request 1"}, // all begin alike
        {"same prefix zz", "same prefix z", "same prefix zzzzzzzzzzb", "same prefix zzzzzzzzzza",
         "same prefix zzzzzzzzzza"}, // equal past the eight bytes compared first
        {std::string("a\0b", 3), std::string("a\0", 2), "a", std::string("a\0a", 3)}, // zero bytes inside
        {"\xe4pfel", "apfel", "\xc3\xa4pfel", "zebra", "\x80"},                       // bytes above 127 after ASCII
    };
    for (const std::vector<std::string>& strings : cases) {
        const std::vector<std::string_view> texts(strings.begin(), strings.end());
        EXPECT_EQ(RankTexts(texts), ComparedRanks(texts)) << (strings.empty() ? "(none)" : strings.front());
    }
}

TEST(KeyOrder, KeysOfSeveralWordsOrderByTheFirstWordFirstAndEqualOnesKeepTheirPlaces) {
    struct Case {
        std::size_t width;
        std::vector<std::uint64_t> keys;
    };
    const Case cases[] = {
        {1, {}},
        {1, {5, 3, 5, 1, 3}},
        {1, {~0ull, 0, 1ull << 63, (1ull << 63) - 1, 256, 255}}, // every byte of the word matters
        {2, {1, 9, 0, 7, 1, 2, 0, 7}},                           // equal first words: the second decides
        {3, {2, 0, 1, 2, 0, 0, 1, 5, 5, 2, 0, 1}},               // fully equal keys keep their order
        {0, {}},                                                 // no sort column: positions as they are
    };
    for (const Case& c : cases) {
        const std::size_t count = c.width == 0 ? 4 : c.keys.size() / c.width;
        std::vector<std::int32_t> expected(count);
        std::iota(expected.begin(), expected.end(), 0);
        std::stable_sort(expected.begin(), expected.end(), [&c](std::int32_t a, std::int32_t b) {
            const auto x = c.keys.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(a) * c.width);
            const auto y = c.keys.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(b) * c.width);
            return std::lexicographical_compare(x, x + static_cast<std::ptrdiff_t>(c.width), y,
                                                y + static_cast<std::ptrdiff_t>(c.width));
        });
        EXPECT_EQ(OrderByKeys(c.keys, c.width, count), expected) << "width " << c.width << ", " << count << " keys";
    }
}

TEST(KeyOrder, ALargeSortSharedAmongThreadsGivesTheOrderOfOneThread) {
    // Enough keys for the sort to be shared; few distinct values, so that equal keys must keep their order
    // across the parts the threads sort.
    constexpr std::size_t kCount = 300'000;
    std::vector<std::uint64_t> keys(kCount * 2);
    std::vector<std::string> strings(kCount);
    std::uint64_t state = 88172645463325252ull;
    for (std::size_t i = 0; i < kCount; ++i) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        keys[i * 2] = state % 1000 << 40;
        keys[i * 2 + 1] = state % 7;
        strings[i] = "Follow up on request " + std::to_string(state % 5000);
    }
    std::vector<std::int32_t> expected(kCount);
    std::iota(expected.begin(), expected.end(), 0);
    std::stable_sort(expected.begin(), expected.end(), [&keys](std::int32_t a, std::int32_t b) {
        const auto x = static_cast<std::size_t>(a) * 2;
        const auto y = static_cast<std::size_t>(b) * 2;
        return std::tie(keys[x], keys[x + 1]) < std::tie(keys[y], keys[y + 1]);
    });
    EXPECT_EQ(OrderByKeys(keys, 2, kCount), expected);
    const std::vector<std::string_view> texts(strings.begin(), strings.end());
    EXPECT_EQ(RankTexts(texts), ComparedRanks(texts));
}

} // namespace
} // namespace listora::test
