#pragma once

#include <stdexcept>
#include <string>

namespace listora {

// A failed connection, log-on or transfer of the mail or FTP client; what() is the client's own
// message, shown to the user inside the error box of the operation.
class TransferError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace listora
