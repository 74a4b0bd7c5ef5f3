#pragma once

#include <cerrno>
#include <string>
#include <system_error>

namespace listora {

// A stream operation the operating system (or the stream itself) refused. what() carries the
// operation, the file and the system's own error text.
class StreamError : public std::system_error {
public:
    StreamError(int errorNumber, const std::string& what)
        : std::system_error(errorNumber, std::generic_category(), what) {}
};

} // namespace listora
