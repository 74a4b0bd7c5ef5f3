#pragma once

#include "core/clock.h"
#include "core/event_manager.h"
#include "core/itm_kernel.h"
#include "core/itm_kernel_listener.h"
#include "core/model_context.h"
#include "core/observer_list.h"
#include "scheduling/recurrence_rule_factory.h"
#include "support/scripted_prompter.h"

#include <memory>

namespace listora {
class TTMAssignmentManager;
class TTMCategoryManager;
class TTMResourceManager;
class TTMTaskManager;
} // namespace listora

namespace listora::test {

// A kernel for model tests: a settable clock, a scripted prompter, fixed formats and the real
// update batching, with whichever managers the test plugs in. Like the program's kernel it always
// answers with a manager: where the test plugs in none, an empty one of its own stands in. Saving,
// loading and the clipboard do nothing.
class TestKernel final : public ITMKernel {
public:
    TestKernel();
    ~TestKernel() override;

    ManualClock clock;
    ScriptedPrompter prompter;
    ModelContext context;
    // Every rule list of the model under test is made through this factory (context.ruleFactory).
    TTMRecurrenceRuleFactory ruleFactory{context};

    // Plugging in none puts the kernel's own empty manager back.
    void SetTaskManager(ITMTaskManager* manager);
    void SetCategoryManager(ITMCategoryManager* manager);
    void SetResourceManager(ITMResourceManager* manager);
    void SetAssignmentManager(ITMAssignmentManager* manager);
    void SetFilterManager(ITMFilterManager* manager) { m_filterManager = manager; }
    void SetFilterStruct(ITMFilterStruct* structure) { m_filterStruct = structure; }
    int UpdateCount() const { return m_updateCount; }

    TTMEventManager* GetEventManager() const override { return &m_eventManager; }
    ITMFilterManager* GetFilterManager() const override { return m_filterManager; }
    ITMFilterStruct* GetFilterStruct() const override { return m_filterStruct; }
    ITMTaskManager* GetTaskManager() const override { return m_taskManager; }
    ITMCategoryManager* GetCategoryManager() const override { return m_categoryManager; }
    ITMResourceManager* GetResourceManager() const override { return m_resourceManager; }
    ITMAssignmentManager* GetAssignmentManager() const override { return m_assignmentManager; }
    bool GetPasswordRejected() const override { return false; }
    void SetPasswordCheck(PasswordCheckCallback) override {}
    void AddListener(ITMKernelListener* listener) override { m_listeners.Add(listener); }
    void RemoveListener(ITMKernelListener* listener) override { m_listeners.Remove(listener); }
    void CopyTasksToClipboard(const std::vector<ITMTask*>&, const std::string&) override {}
    void PasteTasksFromClipboard(ITMCategory*, std::vector<ITMTask*>&) override {}
    bool CanPasteTasks() const override { return false; }
    bool IsOpen() const override { return false; }
    bool IsBusy() const override { return false; }
    bool IsIdle() const override { return m_updateCount == 0; }
    void BeginUpdate() override;
    void EndUpdate() override;
    bool Load(bool) override { return false; }
    void Save() override {}
    void ExportXML(XmlDocument*) override {}

private:
    mutable TTMEventManager m_eventManager;
    ObserverList<ITMKernelListener> m_listeners;
    // The stand-ins, made before the pointers below take them.
    std::unique_ptr<TTMTaskManager> m_ownTasks;
    std::unique_ptr<TTMCategoryManager> m_ownCategories;
    std::unique_ptr<TTMResourceManager> m_ownResources;
    std::unique_ptr<TTMAssignmentManager> m_ownAssignments;
    ITMTaskManager* m_taskManager = nullptr;
    ITMCategoryManager* m_categoryManager = nullptr;
    ITMResourceManager* m_resourceManager = nullptr;
    ITMAssignmentManager* m_assignmentManager = nullptr;
    ITMFilterManager* m_filterManager = nullptr;
    ITMFilterStruct* m_filterStruct = nullptr;
    int m_updateCount = 0;
};

} // namespace listora::test
