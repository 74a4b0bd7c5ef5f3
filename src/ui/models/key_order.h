#pragma once

// Orders records by keys of 64-bit words, as the task grid sorts its rows: a radix sort, so that a
// million rows are ordered in a few passes over memory instead of twenty rounds of comparisons.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace listora {

// The positions 0..count-1 in order of their keys (width words each, at keys[position * width], the first
// word deciding first, words compared as unsigned numbers); equal keys keep the order of their positions.
std::vector<std::int32_t> OrderByKeys(const std::vector<std::uint64_t>& keys, std::size_t width, std::size_t count);

// The texts' positions in order of the texts (bytes compared as unsigned values, a text before any
// longer one it begins), equal texts in the order of their positions.
std::vector<std::uint32_t> OrderByText(const std::vector<std::string_view>& texts);

} // namespace listora
