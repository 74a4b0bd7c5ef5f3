#pragma once

// Turns the task grid's order keys into 64-bit words of the same order, for OrderByKeys: a number by its
// bits, a text by its rank among its column's texts (letter case folded), empty as 0.

#include "core/text_toolkit.h"
#include "ui/models/task_data_source.h"
#include "ui/models/task_grid_keys.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace listora {

// A number as an unsigned key of the same order, above 0 (which stands for empty).
inline std::uint64_t NumberSortKey(double value) {
    if (value == 0) {
        value = 0.0; // -0 and +0 are one value
    }
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    constexpr std::uint64_t kSign = 1ull << 63;
    return (bits & kSign) != 0 ? ~bits : bits | kSign;
}

// The texts of the order keys, folded to lower case into one block, each then replaced by its rank.
class SortKeyEncoder {
public:
    // width: the keys of a record; expected: how many keys each column will have at most.
    SortKeyEncoder(std::size_t width, std::size_t expected) : m_width(width), m_expected(expected), m_spans(width) {}

    // The key as a number of the right order; a text for now as 1 + its place among its column's texts.
    // Inline: it is called for every record and sorted column.
    std::uint64_t Encode(std::size_t column, const TaskCellKey& key) {
        switch (key.kind) {
        case TaskCellKey::Kind::Number:
            return NumberSortKey(key.number);
        case TaskCellKey::Kind::Text: {
            auto& spans = m_spans[column];
            if (spans.capacity() == 0) {
                spans.reserve(m_expected);
            }
            const std::size_t offset = m_block.size();
            spans.push_back({offset, key.text.size()});
            m_block.resize(offset + key.text.size());
            std::transform(key.text.begin(), key.text.end(), m_block.begin() + static_cast<std::ptrdiff_t>(offset),
                           LowerAscii);
            return spans.size();
        }
        case TaskCellKey::Kind::Empty:
        default:
            return 0;
        }
    }

    // Replaces every text's place by 1 + its rank among its column's texts (equal texts, equal ranks).
    void RankTexts(std::vector<std::uint64_t>& keys) const;

private:
    struct Span {
        std::size_t offset;
        std::size_t length;
    };
    std::string_view Text(const Span& span) const { return {m_block.data() + span.offset, span.length}; }

    std::size_t m_width;
    std::size_t m_expected;
    std::vector<std::vector<Span>> m_spans;
    std::vector<char> m_block;
};

} // namespace listora
