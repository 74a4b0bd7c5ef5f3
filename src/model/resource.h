#pragma once

#include "core/itm_resource.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace listora {

class TTMResourceManager;

// A person tasks can be assigned to. Every text starts empty; setters only store.
class TTMResource final : public ITMResource {
public:
    explicit TTMResource(TTMResourceManager& manager) : m_manager(manager) {}

    // Keeps the manager's id index up to date.
    void SetId(const std::string& id) override;

    // Every setter tells the manager's change count.
    void SetName(std::string_view name) override;
    void SetEMail(const std::string& email) override;
    const std::string& GetEMail() const override { return m_email; }
    void SetAddress(const std::string& address) override;
    const std::string& GetAddress() const override { return m_address; }
    void SetPhone(const std::string& phone) override;
    const std::string& GetPhone() const override { return m_phone; }
    void SetJobTitle(const std::string& jobTitle) override;
    const std::string& GetJobTitle() const override { return m_jobTitle; }
    void SetTodoFileName(const std::string& fileName) override;
    const std::string& GetTodoFileName() const override { return m_todoFileName; }
    // "Name (Job title)", or the name alone without a job title.
    std::string GetDisplayName() const override;
    void SetDepartment(const std::string& department) override;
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
