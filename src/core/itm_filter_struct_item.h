#pragma once

#include "core/base_item.h"

#include <string>

namespace listora {

// One field a filter can test: its key ("FStatus"), its caption and the condition class that tests it.
class ITMFilterStructItem : public TTMBaseItem {
public:
    virtual const std::string& GetKey() const = 0;
    virtual void SetKey(const std::string& key) = 0;
    virtual const std::string& GetCaption() const = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    virtual const std::string& GetFieldClass() const = 0;
    virtual void SetFieldClass(const std::string& className) = 0;
};

} // namespace listora
