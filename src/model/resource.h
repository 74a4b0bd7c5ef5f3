#pragma once

#include "core/itm_resource.h"

#include <cstdint>
#include <string>

namespace listora {

class TTMResourceManager;

// A person tasks can be assigned to. Every text starts empty; setters only store.
class TTMResource final : public ITMResource {
public:
    explicit TTMResource(TTMResourceManager& manager) : m_manager(manager) {}

    // Keeps the manager's id index up to date.
    void SetId(const std::string& id) override;

    void SetEMail(const std::string& email) override { m_email = email; }
    const std::string& GetEMail() const override { return m_email; }
    void SetAddress(const std::string& address) override { m_address = address; }
    const std::string& GetAddress() const override { return m_address; }
    void SetPhone(const std::string& phone) override { m_phone = phone; }
    const std::string& GetPhone() const override { return m_phone; }
    void SetJobTitle(const std::string& jobTitle) override { m_jobTitle = jobTitle; }
    const std::string& GetJobTitle() const override { return m_jobTitle; }
    void SetTodoFileName(const std::string& fileName) override { m_todoFileName = fileName; }
    const std::string& GetTodoFileName() const override { return m_todoFileName; }
    // "Name (Job title)", or the name alone without a job title.
    std::string GetDisplayName() const override;
    void SetDepartment(const std::string& department) override { m_department = department; }
    const std::string& GetDepartment() const override { return m_department; }

    TTMResourceManager& GetManager() const { return m_manager; }

private:
    friend class TTMResourceManager;

    TTMResourceManager& m_manager;
    std::int32_t m_index = -1; // position in the manager's list, -1 while not listed
    std::string m_email;
    std::string m_address;
    std::string m_phone;
    std::string m_jobTitle;
    std::string m_todoFileName;
    std::string m_department;
};

} // namespace listora
