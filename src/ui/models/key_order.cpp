#include "ui/models/key_order.h"

#include <algorithm>
#include <array>
#include <barrier>
#include <memory>
#include <numeric>
#include <thread>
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

// Below this many entries one thread sorts: starting others would cost more than it saves.
constexpr std::size_t kParallelFrom = std::size_t{1} << 17;
constexpr unsigned kMostThreads = 8;

// The entries' room and the same room again to sort through.
class Entries {
public:
    explicit Entries(std::size_t count) : m_count(count), m_data(new Entry[count]), m_spare(new Entry[count]) {}
    std::size_t Count() const { return m_count; }
    Entry& operator[](std::size_t i) { return m_data[i]; }
    const Entry& operator[](std::size_t i) const { return m_data[i]; }

    // A stable least-significant-digit radix sort by the keys; a digit that every key shares costs no move.
    // A large sort is shared among threads, each with its own part of the entries.
    void Sort() {
        const unsigned threads =
            m_count < kParallelFrom ? 1u : std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads);
        std::vector<std::array<std::uint32_t, kBuckets>> counts(threads);
        bool skip = false;
        auto step = [&]() noexcept {
            // Runs once all threads have counted their parts: the start of each thread's run in each bucket.
            std::array<std::uint32_t, kBuckets> totals{};
            for (const auto& count : counts) {
                for (std::size_t b = 0; b < kBuckets; ++b) {
                    totals[b] += count[b];
                }
            }
            skip = std::any_of(totals.begin(), totals.end(), [this](std::uint32_t n) { return n == m_count; });
            std::uint32_t start = 0;
            for (std::size_t b = 0; b < kBuckets; ++b) {
                for (auto& count : counts) {
                    start += std::exchange(count[b], start);
                }
            }
        };
        std::barrier counted(static_cast<std::ptrdiff_t>(threads), step);
        std::barrier moved(static_cast<std::ptrdiff_t>(threads));
        auto sortPart = [&](unsigned thread) {
            const std::size_t begin = m_count * thread / threads;
            const std::size_t end = m_count * (thread + 1) / threads;
            Entry* from = m_data.get();
            Entry* to = m_spare.get();
            for (std::size_t digit = 0; digit < kDigits; ++digit) {
                const std::size_t shift = digit * kDigitBits;
                auto& count = counts[thread];
                count.fill(0);
                for (std::size_t i = begin; i < end; ++i) {
                    ++count[(from[i].key >> shift) & (kBuckets - 1)];
                }
                counted.arrive_and_wait();
                if (!skip) {
                    for (std::size_t i = begin; i < end; ++i) {
                        to[count[(from[i].key >> shift) & (kBuckets - 1)]++] = from[i];
                    }
                    std::swap(from, to);
                }
                moved.arrive_and_wait();
            }
            if (thread == 0 && from != m_data.get()) {
                std::swap(m_data, m_spare);
            }
        };
        std::vector<std::jthread> helpers;
        for (unsigned thread = 1; thread < threads; ++thread) {
            helpers.emplace_back(sortPart, thread);
        }
        sortPart(0);
    }

private:
    std::size_t m_count;
    std::unique_ptr<Entry[]> m_data;
    std::unique_ptr<Entry[]> m_spare;
};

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
    Entries entries(count);
    for (std::size_t word = width; word-- > 0;) {
        for (std::size_t i = 0; i < count; ++i) {
            const auto position = static_cast<std::size_t>(order[i]);
            entries[i] = {keys[position * width + word], static_cast<std::uint32_t>(position)};
        }
        entries.Sort();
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
    Entries entries(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        entries[i] = {Prefix(texts[i], shared), static_cast<std::uint32_t>(i)};
    }
    entries.Sort();
    std::uint64_t rank = 0;
    for (std::size_t begin = 0; begin < entries.Count();) {
        std::size_t end = begin + 1;
        while (end < entries.Count() && entries[end].key == entries[begin].key) {
            ++end;
        }
        Entry* const first = &entries[0] + begin;
        Entry* const last = &entries[0] + end;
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
