#include "cli_fixture.h"

#include "core/clock.h"
#include "kernel/facade.h"
#include "core/itm_task.h"
#include "model/task_manager.h"
#include "support/scripted_prompter.h"

namespace listora::test {

std::vector<std::string> TaskNamesIn(const std::string& path, int applicationKind) {
    ManualClock clock{46100.0};
    ScriptedPrompter prompter;
    TTMFacade kernel(clock, prompter, {}, static_cast<TApplicationKind>(applicationKind));
    std::vector<std::string> names;
    if (!kernel.OpenFile(path) || !kernel.Load(false)) {
        return names;
    }
    for (std::int32_t i = 0; i < kernel.Tasks().GetCount(); ++i) {
        names.push_back(kernel.Tasks().GetTask(i)->GetName());
    }
    return names;
}

} // namespace listora::test
