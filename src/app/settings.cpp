/*
 * Stores typed values as text in one profile file. Each ReadValue fetches text through Find and
 * converts it, and each WriteValue converts its value and hands it to Store, which wraps the
 * change in an update level, so a lone write is a batch of one. The nesting count, the batch copy
 * and its two flags are shared by these paths: the file is loaded when the count leaves zero and
 * written when it returns there. Every BeginUpdate must be paired with one EndUpdate or
 * AbandonUpdate.
 */
#include "app/settings.h"

#include "app/executable_path.h"
#include "core/atomic_file.h"
#include "core/regular_file.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

namespace listora {

namespace {

// A settings file this large is not one of ours; reading it whole would only cost memory.
constexpr std::size_t kMaxFileSize = 16 * 1024 * 1024;

constexpr int kFirstDayCount = 1;      // 1 January of year 1
constexpr int kLastDayCount = 3652059; // 31 December 9999

// The whole text must be a number in 64-bit range; "12 " or an empty text gives nullopt.
// std::from_chars takes a minus sign but no plus, so a plus is removed by hand, and "+-5" is
// refused because it would otherwise read as -5.
std::optional<std::int64_t> ParseInteger(std::string_view text) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-')
            return std::nullopt;
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<double> ParseFloat(std::string_view text) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-')
            return std::nullopt;
    }
    double value = 0.0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // std::from_chars also accepts words such as "inf" and "nan", hence the finite test.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string FormatFloat(double value) {
    char buffer[64];
    // Without a precision argument std::to_chars gives the shortest text that reads back as the
    // same double, whatever the locale.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

bool ReadWholeFile(const std::string& path, std::string& bytes, bool& missing) {
    std::optional<std::string> read = listora::ReadRegularFile(path, kMaxFileSize, &missing);
    if (!read) {
        return false;
    }
    bytes = std::move(*read);
    return true;
}

} // namespace

TSettings::TSettings(std::string path) : m_path(std::move(path)) {
    if (m_path.empty())
        m_path = listora::ExecutablePath() + ".ini";
}

// Turns every std::exception into the Unreadable state, so callers see a snapshot rather than an
// error.
TSettings::Snapshot TSettings::Load() const {
    Snapshot snapshot;
    try {
        std::string bytes;
        bool missing = false;
        if (ReadWholeFile(m_path, bytes, missing)) {
            snapshot.document = listora::ProfileDocument::Parse(bytes);
            snapshot.state = LoadState::Loaded;
        } else {
            // The difference matters to Store: a missing file may be created by the first write,
            // while an unreadable one must not be replaced.
            snapshot.state = missing ? LoadState::Missing : LoadState::Unreadable;
        }
    } catch (const std::exception&) {
        snapshot = Snapshot{LoadState::Unreadable, {}};
    }
    return snapshot;
}

// Inside a batch this sees values set but not yet saved. Outside one, each call loads and parses
// the whole file, so a run of reads is cheaper within a batch. The value is returned as a copy
// because the local snapshot ends with the call.
std::optional<std::string> TSettings::Find(std::string_view section, std::string_view key) const {
    if (m_updateLevel > 0) {
        const std::string* value = m_batch.document.Find(section, key);
        return value ? std::optional<std::string>(*value) : std::nullopt;
    }
    const Snapshot snapshot = Load();
    const std::string* value = snapshot.document.Find(section, key);
    return value ? std::optional<std::string>(*value) : std::nullopt;
}

std::string TSettings::ReadValue(std::string_view section, std::string_view key,
                                 const std::string& defaultValue) const {
    try {
        return Find(section, key).value_or(defaultValue);
    } catch (const std::exception&) {
        // An exception gives an empty text here, not the caller's default, which is kept for an
        // absent key.
        return {};
    }
}

std::string TSettings::ReadValue(std::string_view section, std::string_view key, const char* defaultValue) const {
    return ReadValue(section, key, std::string(defaultValue ? defaultValue : ""));
}

std::int64_t TSettings::ReadValue(std::string_view section, std::string_view key, std::int64_t defaultValue) const {
    try {
        const auto text = Find(section, key);
        if (!text)
            return defaultValue;
        // The default covers only an absent key. With a default of 5, a stored "abc" reads as 0.
        return ParseInteger(*text).value_or(0);
    } catch (const std::exception&) {
        return 0;
    }
}

int TSettings::ReadValue(std::string_view section, std::string_view key, int defaultValue) const {
    try {
        const auto text = Find(section, key);
        if (!text)
            return defaultValue;
        const auto value = ParseInteger(*text);
        // The text is parsed at 64 bits and then checked, so "3000000000" reads as 0 instead of
        // being cut down to some other int.
        if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
            return 0;
        return static_cast<int>(*value);
    } catch (const std::exception&) {
        return 0;
    }
}

bool TSettings::ReadValue(std::string_view section, std::string_view key, bool defaultValue) const {
    try {
        const auto text = Find(section, key);
        // Only an exact capital "Y" is true; "y" or "1" reads as false even when the default is
        // true.
        return text ? *text == "Y" : defaultValue;
    } catch (const std::exception&) {
        return false;
    }
}

double TSettings::ReadValue(std::string_view section, std::string_view key, double defaultValue) const {
    try {
        const auto text = Find(section, key);
        return text ? ParseFloat(*text).value_or(0.0) : defaultValue;
    } catch (const std::exception&) {
        return 0.0;
    }
}

listora::SettingsDate TSettings::ReadValue(std::string_view section, std::string_view key,
                                           listora::SettingsDate defaultValue) const {
    try {
        const auto text = Find(section, key);
        if (!text)
            return defaultValue;
        const auto days = ParseInteger(*text);
        // The range test comes before the cast to int, so the cast cannot lose bits. A rejected
        // count gives a SettingsDate holding 0.0, not the default.
        if (!days || *days < kFirstDayCount || *days > kLastDayCount)
            return {};
        return {listora::FromDayCountFromYearOne(static_cast<int>(*days))};
    } catch (const std::exception&) {
        return {};
    }
}

void TSettings::WriteValue(std::string_view section, std::string_view key, const std::string& value) {
    Store(section, key, value);
}

void TSettings::WriteValue(std::string_view section, std::string_view key, const char* value) {
    Store(section, key, value ? value : "");
}

void TSettings::WriteValue(std::string_view section, std::string_view key, int value) {
    Store(section, key, std::to_string(value));
}

void TSettings::WriteValue(std::string_view section, std::string_view key, std::int64_t value) {
    Store(section, key, std::to_string(value));
}

void TSettings::WriteValue(std::string_view section, std::string_view key, bool value) {
    Store(section, key, value ? "Y" : "N");
}

void TSettings::WriteValue(std::string_view section, std::string_view key, double value) {
    // Infinity or NaN would be written as text that reads back as 0.
    if (!std::isfinite(value))
        throw std::invalid_argument("Settings key \"" + std::string(key) + "\": a number that is not finite");
    Store(section, key, FormatFloat(value));
}

// NaN needs its own test because both range comparisons are false for it. The upper bound is the
// start of the last day plus one, exclusive, so any time on 31 December 9999 is accepted; DatePart
// then drops the time.
void TSettings::WriteValue(std::string_view section, std::string_view key, listora::SettingsDate value) {
    if (!std::isfinite(value.value) || value.value < listora::FromDayCountFromYearOne(kFirstDayCount) ||
        value.value >= listora::FromDayCountFromYearOne(kLastDayCount) + 1.0)
        throw std::invalid_argument("Settings key \"" + std::string(key) + "\": a date outside years 1 to 9999");
    Store(section, key, std::to_string(listora::ToDayCountFromYearOne(listora::DatePart(value.value))));
}

// Within a caller's batch this only adds a nesting level, and the change waits for the outermost
// end. A rejected name or value raises, but changes made earlier in that batch are kept.
void TSettings::Store(std::string_view section, std::string_view key, std::string_view text) {
    BeginUpdate();
    try {
        if (m_batch.state == LoadState::Unreadable)
            throw std::runtime_error("Cannot read the settings file \"" + m_path +
                                     "\"; it is left as it is instead of being overwritten");
        m_batch.document.Set(section, key, text);
        // Set after the document accepts the value, so a lone write that is refused does not
        // rewrite the file.
        m_batchChanged = true;
    } catch (...) {
        // Nothing was changed, so the batch itself stays good.
        EndUpdate();
        throw;
    }
    // Kept outside the try block: EndUpdate lowers the level before it writes, so calling it again
    // after a failed write would close a level belonging to nobody.
    EndUpdate();
}

void TSettings::BeginUpdate() {
    // Inner levels keep the copy already loaded; loading again would lose the batch's unsaved
    // changes.
    if (m_updateLevel++ > 0)
        return;
    m_batch = Load();
    m_batchChanged = false;
    m_batchAbandoned = false;
}

void TSettings::EndUpdate() {
    // A call without an open batch is ignored, which keeps the level from going negative.
    if (m_updateLevel == 0)
        return;
    if (--m_updateLevel > 0)
        return;
    const bool write = m_batchChanged && !m_batchAbandoned;
    // The text is taken before the batch is cleared, and the batch is cleared before the file is
    // written. If writing throws, no batch is left open and the next call starts from the file.
    const std::string text = write ? m_batch.document.Text() : std::string();
    m_batch = Snapshot();
    m_batchChanged = false;
    m_batchAbandoned = false;
    if (write)
        listora::WriteFileAtomically(m_path, text, listora::PrivateFileOptions());
}

void TSettings::AbandonUpdate() {
    if (m_updateLevel == 0)
        return;
    // The flag lasts until the outermost level ends. Abandoning at level 2 leaves level 1 open,
    // and its EndUpdate then writes nothing, so one failed inner step discards the whole batch.
    m_batchAbandoned = true;
    EndUpdate();
}

} // namespace listora
