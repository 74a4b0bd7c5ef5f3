#pragma once

#include "core/base_item.h"

namespace listora {

class ITMResource;
class ITMTask;

// Links one task to one resource; either end may be none after reading a file whose ids no longer
// match. Setters store without notification.
class ITMAssignment : public TTMBaseItem {
public:
    virtual ITMResource* GetResource() const = 0;
    virtual void SetResource(ITMResource* resource) = 0;
    virtual ITMTask* GetTask() const = 0;
    virtual void SetTask(ITMTask* task) = 0;
};

} // namespace listora
