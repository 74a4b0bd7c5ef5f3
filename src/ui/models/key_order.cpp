#include "ui/models/key_order.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <utility>

namespace listora {

namespace {

// Eleven bits a digit: six passes at most, and the counts of all of them fit in the cache.
constexpr int kDigitBits = 11;
constexpr std::size_t kDigits = (64 + kDigitBits - 1) / kDigitBits;
constexpr std::size_t kBuckets = std::size_t{1} << kDigitBits;

struct Entry {
    std::uint64_t key;
    std::uint32_t position;
};

// A stable least-significant-digit radix sort of the entries by their keys; digits that every key shares
// cost no pass.
void RadixSort(std::vector<Entry>& entries, std::vector<Entry>& spare) {
    std::vector<std::array<std::uint32_t, kBuckets>> counts(kDigits);
    for (auto& count : counts) {
        count.fill(0);
    }
    for (const Entry& entry : entries) {
        for (std::size_t digit = 0; digit < kDigits; ++digit) {
            ++counts[digit][(entry.key >> (digit * kDigitBits)) & (kBuckets - 1)];
        }
    }
    spare.resize(entries.size());
    for (std::size_t digit = 0; digit < kDigits; ++digit) {
        auto& count = counts[digit];
        if (std::any_of(count.begin(), count.end(), [&entries](std::uint32_t n) { return n == entries.size(); })) {
            continue;
        }
        std::uint32_t start = 0;
        for (std::uint32_t& n : count) {
            start += std::exchange(n, start);
        }
        for (const Entry& entry : entries) {
            spare[count[(entry.key >> (digit * kDigitBits)) & (kBuckets - 1)]++] = entry;
        }
        entries.swap(spare);
    }
}

// Up to eight bytes of the text from offset on, the first the most significant, zeros past its end.
std::uint64_t Prefix(std::string_view text, std::size_t offset) {
    std::uint64_t prefix = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        const std::size_t at = offset + i;
        prefix = (prefix << 8) | (at < text.size() ? static_cast<unsigned char>(text[at]) : 0u);
    }
    return prefix;
}

} // namespace

std::vector<std::int32_t> OrderByKeys(const std::vector<std::uint64_t>& keys, std::size_t width, std::size_t count) {
    std::vector<std::int32_t> order(count);
    std::iota(order.begin(), order.end(), 0);
    if (width == 0 || count < 2) {
        return order;
    }
    // The last word first: each later pass is stable, so the first word decides and equal ones keep the
    // order of the pass before.
    std::vector<Entry> entries(count);
    std::vector<Entry> spare;
    for (std::size_t word = width; word-- > 0;) {
        for (std::size_t i = 0; i < count; ++i) {
            const auto position = static_cast<std::size_t>(order[i]);
            entries[i] = {keys[position * width + word], static_cast<std::uint32_t>(position)};
        }
        RadixSort(entries, spare);
        for (std::size_t i = 0; i < count; ++i) {
            order[i] = static_cast<std::int32_t>(entries[i].position);
        }
    }
    return order;
}

std::vector<std::uint64_t> RankTexts(const std::vector<std::string_view>& texts) {
    std::vector<std::uint64_t> ranks(texts.size());
    if (texts.empty()) {
        return ranks;
    }
    // Texts often begin alike ("Call ...", "Follow up on request ..."): the eight bytes after what all of
    // them share order most of them; only texts equal in those bytes are compared whole.
    std::size_t shared = texts.front().size();
    for (const std::string_view text : texts) {
        const std::size_t length = std::min(shared, text.size());
        shared = static_cast<std::size_t>(
            std::mismatch(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length), texts.front().begin())
                .first -
            text.begin());
        if (shared == 0) {
            break;
        }
    }
    std::vector<Entry> entries(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        entries[i] = {Prefix(texts[i], shared), static_cast<std::uint32_t>(i)};
    }
    std::vector<Entry> spare;
    RadixSort(entries, spare);
    std::uint64_t rank = 0;
    for (std::size_t begin = 0; begin < entries.size();) {
        std::size_t end = begin + 1;
        while (end < entries.size() && entries[end].key == entries[begin].key) {
            ++end;
        }
        const auto first = entries.begin() + static_cast<std::ptrdiff_t>(begin);
        const auto last = entries.begin() + static_cast<std::ptrdiff_t>(end);
        if (end - begin > 1) {
            std::sort(first, last,
                      [&texts](const Entry& a, const Entry& b) { return texts[a.position] < texts[b.position]; });
        }
        // Different first bytes make different texts; only a run of equal ones is compared.
        for (auto entry = first; entry != last; ++entry) {
            if (entry == first || texts[entry->position] != texts[(entry - 1)->position]) {
                ++rank;
            }
            ranks[entry->position] = rank;
        }
        begin = end;
    }
    return ranks;
}

} // namespace listora
