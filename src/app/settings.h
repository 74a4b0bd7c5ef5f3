#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/profile_document.h"
#include "core/date_time.h"

namespace listora {

// A date kept in a settings file: written as its whole day count from 1 January of year 1,
// read back as a date-time with no time of day.
struct SettingsDate {
    DateTime value = 0.0;
};

// Reads and writes one sectioned profile file. Reading never fails: a missing, unreadable or
// damaged file, an absent key or a value that does not convert gives the default or an empty
// value. Writing replaces the whole file atomically and raises on failure.
//
// Outside an update batch every call reads the file afresh and every WriteValue writes it. Inside
// a batch (BeginUpdate/EndUpdate, nestable) reads and writes work on one copy read at the outermost
// BeginUpdate, and the outermost EndUpdate writes the file once when something was written.
class TSettings {
public:
    // An empty path means the executable's path with the extension ".ini". Nothing is read here.
    explicit TSettings(std::string path = {});

    const std::string& Path() const { return m_path; }

    std::string ReadValue(std::string_view section, std::string_view key, const std::string& defaultValue) const;
    std::string ReadValue(std::string_view section, std::string_view key, const char* defaultValue) const;
    int ReadValue(std::string_view section, std::string_view key, int defaultValue) const;
    std::int64_t ReadValue(std::string_view section, std::string_view key, std::int64_t defaultValue) const;
    bool ReadValue(std::string_view section, std::string_view key, bool defaultValue) const;
    double ReadValue(std::string_view section, std::string_view key, double defaultValue) const;
    listora::SettingsDate ReadValue(std::string_view section, std::string_view key,
                                    listora::SettingsDate defaultValue) const;
    // Any other type is refused when compiling.
    template <typename T> void ReadValue(std::string_view, std::string_view, const T&) const = delete;

    // Throws std::invalid_argument for names or values the file cannot carry (line breaks, a
    // non-finite number, a date outside years 1 to 9999) and std::runtime_error or
    // std::system_error when the file cannot be written.
    void WriteValue(std::string_view section, std::string_view key, const std::string& value);
    void WriteValue(std::string_view section, std::string_view key, const char* value);
    void WriteValue(std::string_view section, std::string_view key, int value);
    void WriteValue(std::string_view section, std::string_view key, std::int64_t value);
    void WriteValue(std::string_view section, std::string_view key, bool value);
    void WriteValue(std::string_view section, std::string_view key, double value);
    void WriteValue(std::string_view section, std::string_view key, listora::SettingsDate value);
    template <typename T> void WriteValue(std::string_view, std::string_view, const T&) = delete;

    void BeginUpdate();
    // Writes the file when this ends the outermost batch and something was written in it.
    void EndUpdate();
    // Ends a batch level after a failure: the outermost end then discards the batch's changes.
    void AbandonUpdate();
    bool IsUpdating() const { return m_updateLevel > 0; }

private:
    enum class LoadState { Missing, Loaded, Unreadable };
    struct Snapshot {
        LoadState state = LoadState::Missing;
        listora::ProfileDocument document;
    };

    Snapshot Load() const;
    std::optional<std::string> Find(std::string_view section, std::string_view key) const;
    void Store(std::string_view section, std::string_view key, std::string_view text);

    std::string m_path;
    int m_updateLevel = 0;
    bool m_batchChanged = false;
    bool m_batchAbandoned = false;
    Snapshot m_batch;
};

} // namespace listora
