#pragma once

#include <string>
#include <vector>

namespace listora {

class TaskGridViewModel;

// A done task's mark in plain text, where the grid draws a ticked box.
inline constexpr const char* kDoneMark = "\xE2\x9C\x93";

// The fields of each record as the grid shows them: the texts of the visible columns in view order
// (UTF-8), the Done box as kDoneMark or nothing.
std::vector<std::vector<std::string>> VisibleRowTexts(const TaskGridViewModel& model, const std::vector<int>& records);

} // namespace listora
