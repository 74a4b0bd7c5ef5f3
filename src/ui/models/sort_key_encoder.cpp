/*
 * Second step of the encoding: once Encode has seen the records, each column's text places are
 * exchanged for ranks.
 */
#include "ui/models/sort_key_encoder.h"

#include "ui/models/key_order.h"

namespace listora {

void SortKeyEncoder::RankTexts(std::vector<std::uint64_t>& keys) const {
    for (std::size_t column = 0; column < m_width; ++column) {
        const auto& spans = m_spans[column];
        if (spans.empty()) {
            continue;
        }
        std::vector<std::string_view> texts;
        texts.reserve(spans.size());
        for (const Span& span : spans) {
            texts.push_back(Text(span));
        }
        const std::vector<std::uint64_t> rank = listora::RankTexts(texts);
        for (std::size_t i = column; i < keys.size(); i += m_width) {
            // Places start at 1, so place 3 reads rank[2]; 0 means empty and stays below every
            // rank.
            if (keys[i] != 0) {
                keys[i] = rank[keys[i] - 1];
            }
        }
    }
}

} // namespace listora
