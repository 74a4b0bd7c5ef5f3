#pragma once

#include <string>
#include <vector>

namespace listora {

class ITMTask;

class TaskFieldText;

// Fills the placeholders of a message subject template ("%TaskName%", "%TaskDueDate%", …,
// "%TaskCount%") in place. With no task given and a list of exactly one, that task is used.
// The task placeholders are filled one after the other, each over the whole text so far but never
// over the text it has just put in; then "%TaskCount%" becomes the size of the list when there is
// one. Placeholders that do not apply stay as they are.
void ExpandTemplate(std::string& text, ITMTask* task, const std::vector<ITMTask*>* tasks, const TaskFieldText& fields);

} // namespace listora
