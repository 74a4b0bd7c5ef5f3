/*
 * Builds the sample database as a string of bytes, one field after another, for a requested format
 * version. WriteSampleDatabase picks between two layouts, the older one for versions below 7, and
 * both rest on FieldWriter, which appends numbers in little-endian order and text with its length
 * in front. Within a layout, fields that came with a later version are guarded by a test of the
 * version number. The output has no tags or padding, so the order of the calls is the format: one
 * field moved or left out shifts everything after it.
 */
#include "support/database_writer.h"

#include <bit>

namespace listora::test {

// Takes the bytes from the value by shifting, so the result does not depend on the machine's byte
// order. 300 is written as 2C 01 00 00 and -1 as four FF bytes.
FieldWriter& FieldWriter::Int32(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        m_bytes.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
    }
    return *this;
}

FieldWriter& FieldWriter::Byte(std::uint8_t value) {
    m_bytes.push_back(static_cast<char>(value));
    return *this;
}

// Writes the bit pattern of the double, lowest byte first: 1.0 becomes six zero bytes, then F0 and
// 3F.
FieldWriter& FieldWriter::Double(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i) {
        m_bytes.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
    }
    return *this;
}

// The length counts bytes, not characters, and no terminator follows. "a" is written as 01 00 00
// 00 61, and an empty text as four zero bytes.
FieldWriter& FieldWriter::Text(std::string_view text) {
    Int32(static_cast<std::int32_t>(text.size()));
    m_bytes.append(text);
    return *this;
}

namespace {

using namespace sample;

// Writes one category without its children; the caller must follow it with the number of children
// and then the children themselves.
void WriteCategory(FieldWriter& w, std::int32_t v, const char* id, const char* name, std::int32_t image,
                   bool expanded) {
    w.Text(id).Text(name).Int32(image);
    if (v >= 21) {
        if (expanded) {
            w.Int32(1).Int32(0).Byte(1);
        } else {
            w.Int32(0);
        }
    }
}

// The part that every rule kind starts with, after its kind number. The last field is a date 30
// days after the start.
void WriteRuleCommon(FieldWriter& w, double start) {
    w.Double(start).Int32(0).Int32(10).Double(start + 30);
}

// Six rules in kind order; only the once rule matters to the sample task.
void WriteRules(FieldWriter& w) {
    w.Int32(6);
    w.Int32(0); // hourly
    WriteRuleCommon(w, kCreated);
    w.Int32(2).Int32(30);
    w.Int32(1); // daily
    WriteRuleCommon(w, kCreated);
    w.Int32(3);
    w.Int32(2); // weekly
    WriteRuleCommon(w, kCreated);
    w.Int32(0).Int32(1);
    // Writes 24 single bytes in groups of 12, 7 and 5, with only the first byte of the group of
    // seven set.
    for (int i = 0; i < 12 + 7 + 5; ++i) {
        w.Byte(i == 12 ? 1 : 0);
    }
    w.Int32(3); // monthly
    WriteRuleCommon(w, kCreated);
    w.Int32(15);
    for (int i = 0; i < 12; ++i) {
        w.Byte(1);
    }
    w.Int32(4); // annually
    WriteRuleCommon(w, kCreated);
    w.Int32(1);
    w.Int32(5); // once
    WriteRuleCommon(w, kDueDate);
}

// Holds what differs between the two sample tasks; the shared dates come from the constants. The
// rules flag also decides whether the report text and the estimates are filled in. Both tasks are
// initialised by position, so a change of order here must be made there too.
struct TaskFields {
    const char* id;
    const char* name;
    const char* note;
    std::uint8_t priority;
    std::uint8_t isDueDate;
    std::uint8_t done;
    const char* categoryId;
    std::uint8_t isReminder;
    const char* reminderFile;
    const char* reminderEMail;
    std::uint8_t reminderMsgBox;
    std::int32_t complete;
    std::uint8_t status;
    double completed;
    const char* url;
    bool rules;
};

// Later versions only add fields at the end, so the tests of the version must stay in rising
// order. Version 16, for example, ends with the due date written for 14. The reminder date and
// time are written even for a task without a reminder.
void WriteTask(FieldWriter& w, std::int32_t v, const TaskFields& t) {
    w.Text(t.id).Text(t.name).Text(t.note);
    w.Byte(t.priority).Byte(t.isDueDate).Double(kDueDate).Byte(t.done).Text(t.categoryId);
    w.Byte(t.isReminder).Double(kReminderDate).Double(kReminderTime).Text(t.reminderFile).Text(t.reminderEMail);
    w.Byte(t.reminderMsgBox).Int32(t.complete).Byte(t.status);
    w.Double(kCreated).Double(kOpened).Double(t.completed).Double(kModified).Text(t.url);
    if (v >= 12) {
        if (t.rules) {
            WriteRules(w);
        } else {
            w.Int32(0);
        }
        w.Int32(5).Int32(5); // once, last once
    }
    if (v >= 13) {
        w.Int32(0).Int32(15).Int32(1).Double(kDueDate).Double(0.0);
    }
    if (v >= 14) {
        w.Double(kDueDate);
    }
    if (v >= 17) {
        w.Text(t.rules ? "{\\rtf1 report}\r\n" : "");
    }
    if (v >= 18) {
        w.Double(t.rules ? 0.5 : 0.0).Double(t.rules ? 0.25 : 0.0);
    }
}

void WriteArrayCondition(FieldWriter& w, std::int32_t v) {
    w.Text("TTMFilterItemField_Array");
    w.Text("{ABABABAB-ABAB-ABAB-ABAB-ABABABABABAB}").Text("FCategory").Byte(1).Byte(1);
    // From version 20 a number stands between the flags and the list of values. The string
    // condition in WriteFilterBlock has no such field.
    if (v >= 20) {
        w.Int32(0);
    }
    w.Int32(1).Text(kWorkId).Text("Work");
}

void WriteFilterBlock(FieldWriter& w, std::int32_t v) {
    w.Text(kFilterManagerId).Text("Filters");
    // The closing number is the count of conditions that follow, one here and two for the preset
    // "Report", and must match the calls below it.
    w.Text("{CDCDCDCD-CDCD-CDCD-CDCD-CDCDCDCDCDCD}").Text("WorkItem").Int32(1);
    WriteArrayCondition(w, v);
    w.Int32(1);
    w.Text("{EFEFEFEF-EFEF-EFEF-EFEF-EFEFEFEFEFEF}").Text("Report").Int32(2);
    WriteArrayCondition(w, v);
    w.Text("TTMFilterItemField_String");
    w.Text("{12121212-1212-1212-1212-121212121212}").Text("FTaskName").Byte(1).Byte(0).Text("report");
}

std::string WriteCurrent(std::int32_t v, const SampleOptions& options) {
    FieldWriter w;
    w.Int32(v).Byte(options.applicationKind).Byte(options.isProtected).Text(options.password);

    // Categories are written depth first: two at the top, then Work with its one child Calls,
    // which has none, then Home with none.
    w.Int32(2);
    WriteCategory(w, v, kWorkId, "Work", 2, true);
    w.Int32(1);
    WriteCategory(w, v, kCallsId, "Calls", 3, false);
    w.Int32(0);
    WriteCategory(w, v, kHomeId, "Home", 4, false);
    w.Int32(0);

    w.Int32(2);
    WriteTask(w, v,
              {kReportId, "Write report", "line one\r\nline two\r\n", 3, 1, 0, kCallsId, 1, "bell.wav",
               "ann@example.org", 1, 40, 1, 0.0, "https://example.org/report", true});
    WriteTask(w, v,
              {kMilkId, "Buy milk", "", 1, 0, 1, kUnknownCategoryId, 0, "", "", 0, 100, 5, kCompleted, "", false});

    // The old filter record and the filter block take the same place in the file, so a version has
    // one or the other.
    if (v < 19) {
        w.Byte(1).Double(kDueDate).Byte(0).Int32(2).Text("a").Text("b");
    } else {
        WriteFilterBlock(w, v);
    }
    if (v >= 8) {
        w.Int32(1).Text(kResourceId).Text("Ann").Text("ann@example.org").Text("1 Main St").Text("555-0100");
        w.Text("Editor");
        // These two fields lie inside the resource record, before the assignments, and so cannot
        // be moved to the end of the block.
        if (v >= 9) {
            w.Text("ann.html");
        }
        if (v >= 11) {
            w.Text("Sales");
        }
        w.Int32(1).Text(kAssignmentId).Text("").Text(kResourceId).Text(kReportId);
    }
    if (v >= 10) {
        w.Int32(1).Text("Mine").Int32(0).Int32(2);
        w.Text("colName").Byte(1).Int32(120).Int32(-1);
        w.Text("colDue").Byte(0).Int32(80).Int32(0);
        w.Text("1=2\r\n");
        w.Text("Mine").Text("");
    }
    return w.Take();
}

// Writes the layout of versions below 7, where categories are flat and known by number instead of
// id. The application kind is not written at all, and the protection flag and password only from
// version 4.
std::string WriteLegacy(std::int32_t v, const SampleOptions& options) {
    FieldWriter w;
    w.Int32(v);
    if (v >= 4) {
        w.Byte(options.isProtected).Text(options.password);
    }
    w.Int32(0);
    // Two categories, each as number, name and image: 7 is Work with image 2, and 9 is Home with
    // image 4. Tasks refer to the numbers, so 99 below matches no category.
    w.Int32(2).Int32(7).Text("Work").Int32(2).Int32(9).Text("Home").Int32(4);
    w.Int32(2);
    struct Legacy {
        const char* name;
        const char* note;
        std::uint8_t priority;
        std::uint8_t done;
        std::int32_t category;
        std::int32_t complete;
        const char* email;
        std::uint8_t msgBox;
    };
    for (const Legacy& t : {Legacy{"Write report", "line one\r\n", 2, 0, 7, 40, "ann@example.org", 0},
                            Legacy{"Buy milk", "", 0, 1, 99, 100, "", 1}}) {
        w.Int32(0).Text(t.name).Text(t.note).Byte(t.priority).Byte(1).Double(kDueDate).Byte(t.done).Int32(t.category);
        w.Byte(1).Double(kReminderDate).Double(kReminderTime).Text("bell.wav");
        if (v >= 3) {
            w.Int32(t.complete);
        }
        if (v >= 5) {
            w.Text(t.email);
        }
        if (v >= 6) {
            w.Byte(t.msgBox);
        }
    }
    return w.Take();
}

} // namespace

// The version is not checked against a range: 22 would give the layout of 21 with 22 in its first
// field. The trailing bytes are added unchanged after the last block.
std::string WriteSampleDatabase(std::int32_t version, const SampleOptions& options) {
    std::string bytes = version >= 7 ? WriteCurrent(version, options) : WriteLegacy(version, options);
    return bytes + options.trailing;
}

} // namespace listora::test
