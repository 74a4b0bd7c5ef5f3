#pragma once

#include "support/python_service.h"
#include "support/temp_dir.h"

#include <memory>
#include <string>
#include <vector>

namespace listora::test {

// A real Radicale server on 127.0.0.1 for one test, with a throw-away storage folder and one user
// (kUser, kPassword). Stop and Start end and restart it on the same port over the same storage, as a
// server that went away in the middle of a synchronisation and came back.
class RadicaleServer {
public:
    static constexpr const char* kUser = "alice";
    static constexpr const char* kPassword = "secret";

    explicit RadicaleServer(const TempDir& folder);
    void Stop() { m_service.reset(); }
    void Start();
    bool Running() const { return m_service != nullptr; }

    // http://127.0.0.1:PORT/
    std::string Url() const;
    // The address of the user's calendar named segment: Url() + "alice/" + segment + "/".
    std::string CalendarUrl(const std::string& segment) const;

private:
    std::string m_storage;
    int m_port = 0;
    std::unique_ptr<PythonService> m_service;
};

// The lines of a text.
std::vector<std::string> Lines(const std::string& text);

// Runs caldav_peer.py (python3-caldav, a second client) on a calendar; returns what it printed. Fails the
// test when it exits with an error.
std::string RunPeer(const std::string& calendarUrl, const std::vector<std::string>& arguments);

} // namespace listora::test
