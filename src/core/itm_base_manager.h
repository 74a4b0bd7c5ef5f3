#pragma once

#include "core/base_item.h"

namespace listora {

class ITMKernel;

// Base of every manager: knows the kernel it belongs to (not owned), which outlives it and whose
// getters always return its managers. Its own Id and Name are unused.
class ITMBaseManager : public TTMBaseItem {
public:
    explicit ITMBaseManager(ITMKernel& kernel) : m_kernel(kernel) {}

    ITMKernel& GetKernel() const { return m_kernel; }

private:
    ITMKernel& m_kernel;
};

} // namespace listora
