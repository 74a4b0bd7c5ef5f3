#pragma once

#include <cstdint>

namespace listora {

// A count that moves on with every change of what holds it: a reader that kept the value it last saw knows,
// without comparing anything, that nothing changed since.
class ChangeCount {
public:
    std::uint64_t Get() const { return m_count; }
    void Bump() { ++m_count; }

private:
    std::uint64_t m_count = 0;
};

} // namespace listora
