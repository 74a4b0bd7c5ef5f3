#pragma once

namespace listora {

class ITMTask;

// The task manager's one reminder observer.
class IReminderListener {
public:
    virtual ~IReminderListener() = default;

    // At the end of every reminder check.
    virtual void RemindersChecked() = 0;
    // During a check, once for each task whose reminder fell due.
    virtual void ReminderDue(ITMTask* task) = 0;
};

} // namespace listora
