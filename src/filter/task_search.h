#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace listora {

class ITMTask;
class ITMTaskManager;

// Which tasks a search looks at.
enum TFindScope : std::uint8_t {
    fsAllTasks = 0,
    fsDoneTasks = 1,
    fsUndoneTasks = 2,
    // Only the tasks the task grid shows through its filtering.
    fsFilteredTasks = 3,
};

// What the find dialog hands to the search: the text (model text), the scope and whether the plain
// notes are searched too.
struct TFindTaskParam {
    std::string text;
    std::uint8_t scope = fsAllTasks;
    bool inNote = false;
};

// Whether the task grid shows a task (for fsFilteredTasks).
using TaskShown = std::function<bool(const ITMTask*)>;

// The tasks in scope whose name, or with inNote whose plain note, contains the text, in list order.
// Only the ASCII letters are compared without regard to case; every other character must match as it
// is. Text is compared as it reads: bytes that are not UTF-8 count as their Windows-1252 characters.
// A scope number outside the four looks at every task; fsFilteredTasks without a shown test looks at
// none.
std::vector<ITMTask*> SearchTasks(const ITMTaskManager& tasks, const TFindTaskParam& param, const TaskShown& shown);

} // namespace listora
