#pragma once

#include "core/guid.h"

#include <string>
#include <string_view>

namespace listora {

// Every persistent model object and every manager: an identity and a display name.
// Items are identities, so they are never copied; concrete classes copy their fields explicitly.
class TTMBaseItem {
public:
    // A brand-new id.
    TTMBaseItem();
    explicit TTMBaseItem(const listora::Guid& id);
    virtual ~TTMBaseItem() = default;

    TTMBaseItem(const TTMBaseItem&) = delete;
    TTMBaseItem& operator=(const TTMBaseItem&) = delete;

    // Takes the GUID of a braced text (digits of either case). Any other text, the empty one
    // included, silently gives the item a brand-new id. Subclasses override it to keep their
    // id indexes up to date.
    virtual void SetId(const std::string& id);

    // The braced upper-case form of GetGuid(); made when first asked for, then kept, because every lookup
    // by text in the model compares it (most of the items read from a database are never asked).
    const std::string& GetId() const {
        if (m_idText.empty()) {
            m_idText = m_id.ToString();
        }
        return m_idText;
    }
    const listora::Guid& GetGuid() const { return m_id; }

    const std::string& GetName() const { return m_name; }
    // Subclasses whose manager finds them by name override it to keep that index up to date.
    virtual void SetName(std::string_view name) { m_name.assign(name); }

protected:
    void AssignGuid(const listora::Guid& id);

private:
    listora::Guid m_id;
    mutable std::string m_idText;
    std::string m_name;
};

} // namespace listora
