#include "support/test_kernel.h"

namespace listora::test {

TestKernel::TestKernel() : clock(EncodeDate(2026, 12, 16) + EncodeTime(9, 30)) {
    context.clock = &clock;
    context.prompter = &prompter;
    context.ruleFactory = &ruleFactory;
}

void TestKernel::BeginUpdate() {
    if (m_updateCount++ == 0) {
        m_listeners.Notify(&ITMKernelListener::OnBeginUpdate);
        m_eventManager.BeginUpdate();
    }
}

void TestKernel::EndUpdate() {
    if (m_updateCount == 0)
        return;
    if (--m_updateCount == 0) {
        m_eventManager.EndUpdate();
        m_listeners.Notify(&ITMKernelListener::OnEndUpdate);
    }
}

} // namespace listora::test
