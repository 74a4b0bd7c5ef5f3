#pragma once

#include <cstdint>

namespace listora {

// One group of the task grid's rows: a run of the ordered records with equal keys in the grouping columns
// down to its level, within its parent's run.
struct TaskGridGroup {
    int level = 0;
    int parent = -1; // index in the list of groups
    int begin = 0;   // range of the ordered records
    int end = 0;
    int firstRecord = -1; // a record of the group, for its texts
    bool expanded = false;
    std::uint64_t path = 0; // names the group across rebuilds
};

} // namespace listora
