#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

namespace listora::test {

// A helper server written in Python (a script in tests/exchange), started for one test on 127.0.0.1.
// The script prints "PORT <n>" once it listens and exits when its standard input closes, so it
// never outlives the test process; the destructor also terminates it and waits, bounded.
class PythonService {
public:
    PythonService(const std::string& script, const std::vector<std::string>& arguments);
    ~PythonService();
    PythonService(const PythonService&) = delete;
    PythonService& operator=(const PythonService&) = delete;

    int Port() const { return m_port; }

private:
    void Stop() noexcept;

    pid_t m_pid = -1;
    int m_stdin = -1;
    int m_stdout = -1;
    int m_port = 0;
};

// A port on 127.0.0.1 that nothing listens on (bound, then released).
int UnusedLoopbackPort();

} // namespace listora::test
