/*
 * Abstract contact record owned by a resource manager: concrete classes keep the values, and since
 * the setters are silent, callers announce a finished change through
 * ITMResourceManager::NotifyResourceChanged.
 */
#pragma once

#include "core/base_item.h"

#include <string>

namespace listora {

// A person tasks can be assigned to. Setters store without notification.
class ITMResource : public TTMBaseItem {
public:
    virtual void SetEMail(const std::string& email) = 0;
    virtual const std::string& GetEMail() const = 0;
    virtual void SetAddress(const std::string& address) = 0;
    virtual const std::string& GetAddress() const = 0;
    virtual void SetPhone(const std::string& phone) = 0;
    virtual const std::string& GetPhone() const = 0;
    virtual void SetJobTitle(const std::string& jobTitle) = 0;
    virtual const std::string& GetJobTitle() const = 0;
    virtual void SetTodoFileName(const std::string& fileName) = 0;
    virtual const std::string& GetTodoFileName() const = 0;
    // Returned by value and without a setter, unlike the other getters here: the caller gets its
    // own string, not a reference into the resource.
    virtual std::string GetDisplayName() const = 0;
    virtual void SetDepartment(const std::string& department) = 0;
    virtual const std::string& GetDepartment() const = 0;
};

} // namespace listora
