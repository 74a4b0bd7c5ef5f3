#pragma once

#include "exchange/grid_snapshot.h"

#include <string>

namespace listora {

class CategoryTreeModel;

// The category tree as a grid, for printing and exporting it like the task grid: every category with
// all branches expanded, parents before their children and indented under them, its task counts
// when the tree shows them, and the not-done sum of the tree's footer.
GridSnapshot CategoryTreeSnapshot(const CategoryTreeModel& model, const std::string& title);

} // namespace listora
