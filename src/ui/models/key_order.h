#pragma once

// Orders records by keys of 64-bit words, as the task grid sorts its rows: a radix sort, so that a
// million rows are ordered in a few passes over memory instead of twenty rounds of comparisons, shared
// among a few threads when there are many rows (the window waits less than it would for one).

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace listora {

// The positions 0..count-1 in order of their keys (width words each, at keys[position * width], the first
// word deciding first, words compared as unsigned numbers); equal keys keep the order of their positions.
std::vector<std::int32_t> OrderByKeys(const std::vector<std::uint64_t>& keys, std::size_t width, std::size_t count);

// Each text's rank among the texts, from 1, equal texts of equal rank (bytes compared as unsigned values,
// a text before any longer one it begins).
std::vector<std::uint64_t> RankTexts(const std::vector<std::string_view>& texts);

} // namespace listora
