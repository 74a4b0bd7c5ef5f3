#pragma once

#include "core/guid.h"

#include <string>

// Every persistent model object and every manager: an identity and a display name.
// Items are identities, so they are never copied; concrete classes copy their fields explicitly.
class TTMBaseItem {
public:
    TTMBaseItem();
    virtual ~TTMBaseItem() = default;

    TTMBaseItem(const TTMBaseItem&) = delete;
    TTMBaseItem& operator=(const TTMBaseItem&) = delete;

    // Takes the GUID of a braced text (digits of either case). Any other text, the empty one
    // included, silently gives the item a brand-new id. Subclasses override it to keep their
    // id indexes up to date.
    virtual void SetId(const std::string& id);

    // The braced upper-case form; cached because every lookup in the model compares it.
    const std::string& GetId() const { return m_idText; }
    const listora::Guid& GetGuid() const { return m_id; }

    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }

protected:
    void AssignGuid(const listora::Guid& id);

private:
    listora::Guid m_id;
    std::string m_idText;
    std::string m_name;
};
