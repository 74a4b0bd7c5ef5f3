#pragma once

#include <string_view>

namespace listora {

// What a CSV reader tells its client, in file order. The text handed to FieldRead is valid only
// during the call.
class ICSVCallback {
public:
    virtual ~ICSVCallback() = default;

    // One complete field: quotes removed, doubled quotes reduced to one.
    virtual void FieldRead(std::string_view text) = 0;
    // A new record begins; comes before its first field.
    virtual void RecordStarted() = 0;
};

} // namespace listora
