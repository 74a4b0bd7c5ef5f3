#pragma once

namespace listora {

class ITMCategory;

class Prompter;

// Asks the user to confirm deleting the category (a second time when it has sub-categories) and, on
// Yes to every question, has its parent delete it with its sub-categories and their tasks. True when
// the category was deleted; the root, which has no parent, is never deleted and nothing is asked.
bool ConfirmAndDeleteCategory(ITMCategory& category, Prompter& prompter);

} // namespace listora
