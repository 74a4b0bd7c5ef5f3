/*
 * Sets up a model context with a fixed clock and test doubles, builds an empty manager of each of
 * four kinds on it, and lets tests swap in their own. The getters answer with the current
 * pointers, while the own managers stay alive as fallbacks. Nested updates are counted so that
 * listeners and the event manager see only the outermost pair.
 */
#include "support/test_kernel.h"

#include "model/assignment_manager.h"
#include "model/category_manager.h"
#include "model/resource_manager.h"
#include "model/task_manager.h"

namespace listora::test {

TestKernel::TestKernel() : clock(EncodeDate(2026, 12, 16) + EncodeTime(9, 30)) {
    // The context is filled before the managers are made, since each constructor is given it.
    context.clock = &clock;
    context.prompter = &prompter;
    context.ruleFactory = &ruleFactory;
    m_ownTasks = std::make_unique<TTMTaskManager>(*this, context);
    m_ownCategories = std::make_unique<TTMCategoryManager>(*this, context);
    m_ownResources = std::make_unique<TTMResourceManager>(*this, context);
    m_ownAssignments = std::make_unique<TTMAssignmentManager>(*this, context);
    m_taskManager = m_ownTasks.get();
    m_categoryManager = m_ownCategories.get();
    m_resourceManager = m_ownResources.get();
    m_assignmentManager = m_ownAssignments.get();
}

TestKernel::~TestKernel() = default;

void TestKernel::SetTaskManager(ITMTaskManager* manager) {
    // The manager passed in is not owned; the test must keep it alive while it is plugged in.
    m_taskManager = manager != nullptr ? manager : m_ownTasks.get();
}

void TestKernel::SetCategoryManager(ITMCategoryManager* manager) {
    m_categoryManager = manager != nullptr ? manager : m_ownCategories.get();
}

void TestKernel::SetResourceManager(ITMResourceManager* manager) {
    m_resourceManager = manager != nullptr ? manager : m_ownResources.get();
}

void TestKernel::SetAssignmentManager(ITMAssignmentManager* manager) {
    m_assignmentManager = manager != nullptr ? manager : m_ownAssignments.get();
}

void TestKernel::BeginUpdate() {
    // Two nested begins and two ends notify once each, at counts 0 to 1 and 1 to 0.
    if (m_updateCount++ == 0) {
        m_listeners.Notify(&ITMKernelListener::OnBeginUpdate);
        m_eventManager.BeginUpdate();
    }
}

void TestKernel::EndUpdate() {
    // An end without a begin is ignored, so the count never goes below zero.
    if (m_updateCount == 0)
        return;
    if (--m_updateCount == 0) {
        // The reverse of the beginning: the event manager ends its batch before the listeners hear
        // of the end.
        m_eventManager.EndUpdate();
        m_listeners.Notify(&ITMKernelListener::OnEndUpdate);
    }
}

} // namespace listora::test
