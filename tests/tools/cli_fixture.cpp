/*
 * Reads and writes databases through the kernel itself, without the command line tool, so tests
 * can prepare files and check results independently of it. Both functions use a fixed clock and a
 * prompter without answers, so any confirmation is answered No. FileSizeLimit makes writes fail in
 * a controlled way while it is in scope.
 */
#include "cli_fixture.h"

#include "core/clock.h"
#include "kernel/facade.h"
#include "core/itm_task.h"
#include "model/task_manager.h"
#include "core/itm_category.h"
#include "model/category_manager.h"
#include "support/scripted_prompter.h"

#include <csignal>

#include <sys/resource.h>

namespace listora::test {

std::vector<std::string> TaskNamesIn(const std::string& path, int applicationKind) {
    ManualClock clock{46100.0};
    ScriptedPrompter prompter;
    TTMFacade kernel(clock, prompter, {}, static_cast<TApplicationKind>(applicationKind));
    std::vector<std::string> names;
    // The file must be opened before it can be loaded; if either fails, the empty list is the only
    // sign.
    if (!kernel.OpenFile(path) || !kernel.Load(false)) {
        return names;
    }
    for (std::int32_t i = 0; i < kernel.Tasks().GetCount(); ++i) {
        names.push_back(kernel.Tasks().GetTask(i)->GetName());
    }
    return names;
}

std::string WriteGeneratedDatabase(const TempDir& folder, const std::string& name, int taskCount, int depth) {
    const std::string path = folder.File(name);
    ManualClock clock{46100.0};
    ScriptedPrompter prompter;
    TTMFacade kernel(clock, prompter);
    if (!kernel.OpenFile(path, true)) {
        return path;
    }
    // Each new category goes under the one before: depth 3 gives Level 0, Level 1 and Level 2, and
    // all tasks land in Level 2. With depth 0 they go to the root.
    ITMCategory* category = kernel.Categories().GetRoot();
    for (int i = 0; i < depth; ++i) {
        category = category->AddChild();
        category->SetName("Level " + std::to_string(i));
    }
    for (int i = 0; i < taskCount; ++i) {
        ITMTask* task = kernel.Tasks().CreateTask();
        task->SetName("Task " + std::to_string(i));
        task->SetNote(TextLines{std::string(200, 'n')});
        task->SetCategory(category);
    }
    kernel.Save();
    kernel.CloseFile();
    return path;
}

FileSizeLimit::FileSizeLimit(unsigned long bytes) {
    // The signal's default action would end the process at the first write past the limit;
    // ignored, the write fails with EFBIG. Started programs inherit both the ignored signal and
    // the limit.
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    m_old = limit.rlim_cur;
    // Only the soft limit is lowered, so the destructor may raise it again without privileges.
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // The limit goes back before the signal handler, so no write can meet the old handler while
    // the limit still holds.
    limit.rlim_cur = m_old;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, m_oldHandler);
}

} // namespace listora::test
