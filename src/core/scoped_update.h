#pragma once

#include <exception>

namespace listora {

// Holds an update batch open for one scope on anything with BeginUpdate/EndUpdate (the kernel, the
// filter manager, a filter, a condition); a null target means no batch. The batch is closed however
// the scope ends; when the scope is already left by an exception, an error from closing the batch is
// dropped so the first one is the one reported.
template <class Target> class ScopedUpdate {
public:
    explicit ScopedUpdate(Target& target) : ScopedUpdate(&target) {}
    explicit ScopedUpdate(Target* target) : m_target(target), m_exceptions(std::uncaught_exceptions()) {
        if (m_target != nullptr)
            m_target->BeginUpdate();
    }
    ~ScopedUpdate() noexcept(false) {
        if (m_target == nullptr)
            return;
        if (std::uncaught_exceptions() > m_exceptions) {
            try {
                m_target->EndUpdate();
            } catch (...) {
            }
        } else {
            m_target->EndUpdate();
        }
    }

    ScopedUpdate(const ScopedUpdate&) = delete;
    ScopedUpdate& operator=(const ScopedUpdate&) = delete;

private:
    Target* m_target;
    int m_exceptions;
};

} // namespace listora
