#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace listora::test {

// Little-endian field writer of the test side: builds database files byte by byte from the format
// tables, independently of the program's own writers.
class FieldWriter {
public:
    FieldWriter& Int32(std::int32_t value);
    FieldWriter& Byte(std::uint8_t value);
    FieldWriter& Double(double value);
    FieldWriter& Text(std::string_view text);

    const std::string& Bytes() const { return m_bytes; }
    std::string Take() { return std::move(m_bytes); }

private:
    std::string m_bytes;
};

// The sample database that WriteSampleDatabase writes in any format, and what it holds.
namespace sample {
inline constexpr const char* kWorkId = "{11111111-1111-1111-1111-111111111111}";
inline constexpr const char* kCallsId = "{22222222-2222-2222-2222-222222222222}";
inline constexpr const char* kHomeId = "{33333333-3333-3333-3333-333333333333}";
inline constexpr const char* kReportId = "{44444444-4444-4444-4444-444444444444}";
inline constexpr const char* kMilkId = "{55555555-5555-5555-5555-555555555555}";
inline constexpr const char* kResourceId = "{66666666-6666-6666-6666-666666666666}";
inline constexpr const char* kAssignmentId = "{77777777-7777-7777-7777-777777777777}";
inline constexpr const char* kFilterManagerId = "{88888888-8888-8888-8888-888888888888}";
inline constexpr const char* kUnknownCategoryId = "{99999999-9999-9999-9999-999999999999}";

// 2026-03-02 14:30, 2026-01-05 08:00 and other fixed instants.
inline constexpr double kDueDate = 46083.0 + 14.5 / 24.0;
inline constexpr double kCreated = 46027.0 + 8.0 / 24.0;
inline constexpr double kOpened = 46028.0 + 9.0 / 24.0;
inline constexpr double kCompleted = 46030.0 + 10.0 / 24.0;
inline constexpr double kModified = 46031.0 + 11.0 / 24.0;
inline constexpr double kReminderDate = 46083.0;
inline constexpr double kReminderTime = 9.0 / 24.0;
} // namespace sample

struct SampleOptions {
    std::uint8_t applicationKind = 0;
    std::uint8_t isProtected = 0;
    std::string password;
    // Stale bytes after the last block, as files of earlier programs may carry.
    std::string trailing;
};

// The sample database in format version (1 to 21), exactly as a program of that format wrote it:
//   formats 7+: categories Work (image 2, child Calls image 3) and Home (image 4); tasks "Write report"
//   (in Calls, priority High, due, reminder, Complete 40, Open, a once rule starting at the due date,
//   estimate 0.5 and actual 0.25 days) and "Buy milk" (done, Ok, Complete 100, filed under an id no
//   category has); a legacy filter record (before 19) or a filter block with a work filter on Work and
//   one preset "Report" (19+); the resource "Ann" assigned to "Write report" (8+); a layout "Mine"
//   (10+).
//   formats 1 to 6: categories Work (number 7) and Home (number 9); "Write report" (old priority 2, in
//   Work, Complete 40 from 3) and "Buy milk" (old priority 0, under number 99, Complete 100 from 3).
std::string WriteSampleDatabase(std::int32_t version, const SampleOptions& options = {});

} // namespace listora::test
