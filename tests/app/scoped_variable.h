#pragma once

#include <cstdlib>
#include <string>

namespace listora::test {

// Puts an environment variable back as it was at the end of a test.
class ScopedVariable {
public:
    explicit ScopedVariable(const char* name) : m_name(name) {
        const char* value = std::getenv(name);
        m_had = value != nullptr;
        m_value = value ? value : "";
    }
    ~ScopedVariable() {
        if (m_had)
            ::setenv(m_name, m_value.c_str(), 1);
        else
            ::unsetenv(m_name);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* m_name;
    bool m_had = false;
    std::string m_value;
};

} // namespace listora::test
