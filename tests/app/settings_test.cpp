/*
 * Exercises TSettings on real files in a temporary folder, from stored text to typed values and
 * back. For reading, the bytes of test.dsk are planted before a TSettings is built on that path;
 * for writing, the whole file text is compared, so an unwanted change to a neighbouring line shows
 * as well. The type of the value passed in picks the conversion. A default comes back when the
 * section or key is absent or the file cannot be used, whereas present text that does not convert
 * gives zero or false. BeginUpdate and EndUpdate nest, and changes reach the disk at the outermost
 * end.
 */
#include "app/settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "app/executable_path.h"
#include "core/date_time.h"
#include "support/temp_dir.h"

namespace listora::test {
namespace {

using listora::SettingsDate;
using listora::test::TempDir;

// Satisfied when the call compiles for an lvalue of type T; the body of a requires expression is
// never run, so no file is touched.
template <typename T>
concept Writable = requires(TSettings settings, T value) {
    settings.WriteValue("S", "K", value);
};
// The settings object is const here, so this also demands that ReadValue can be called on a const
// TSettings.
template <typename T>
concept Readable = requires(const TSettings settings, T value) {
    settings.ReadValue("S", "K", value);
};

static_assert(Writable<int> && Writable<bool> && Writable<double> && Writable<std::string> && Writable<const char*> &&
              Writable<SettingsDate> && Writable<std::int64_t>);
// By the language's own rules float promotes to double, char to int, and a pointer such as void*
// converts to bool. These types must be refused at compile time, or a pointer could be stored as a
// yes/no value without notice.
static_assert(!Writable<float> && !Writable<char> && !Writable<unsigned> && !Writable<std::vector<int>> &&
              !Writable<void*>);
static_assert(Readable<int> && Readable<bool> && Readable<double> && Readable<std::string> && Readable<SettingsDate>);
static_assert(!Readable<float> && !Readable<unsigned> && !Readable<std::vector<int>>);

// The mask 07777 drops the file type bits and keeps the permission, set-id and sticky bits. A
// failed stat is recorded as a test failure but does not stop the test.
mode_t ModeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0);
    return info.st_mode & 07777;
}

// GoogleTest builds a new fixture object for each test, so tests get a folder of their own and
// cannot see one another's files.
class SettingsTest : public ::testing::Test {
protected:
    TempDir m_dir;
    // Initialised from m_dir, so it has to stay declared after it: members are constructed in the
    // order of declaration.
    std::string m_path = m_dir.File("test.dsk");

    // Reads from the disk and not through a TSettings, so it shows what has really been written,
    // for instance in the middle of a batch.
    std::string FileText() const { return TempDir::ReadFile(m_path); }
};

// ---- Reading conversions ---------------------------------------------------------------------

struct NumberCase {
    // One stored text with the result expected for each type it is read as.
    const char* stored;
    int asInteger;
    bool asBoolean;
    double asFloat;
};

// Text that is present but does not convert yields 0, false or 0.0 and not the caller's default. A
// fraction is not truncated: "1.5" read as an integer gives 0, not 1. "99999999999" exceeds a
// 32-bit int and gives 0 there, yet reads fully as a double, while "1e999" overflows even that.
// For booleans the capital Y alone counts as true among these rows, so "1", "y" and "true" are
// false.
const NumberCase kNumberCases[] = {
    {"42", 42, false, 42.0},   {"-7", -7, false, -7.0},  {"+5", 5, false, 5.0},
    {"0", 0, false, 0.0},      {"1.5", 0, false, 1.5},   {"-0.25", 0, false, -0.25},
    {"1e3", 0, false, 1000.0}, {"1,5", 0, false, 0.0},   {"12abc", 0, false, 0.0},
    {"abc", 0, false, 0.0},    {"", 0, false, 0.0},      {"99999999999", 0, false, 99999999999.0},
    {"0x10", 0, false, 0.0},   {"+-3", 0, false, 0.0},   {"nan", 0, false, 0.0},
    {"inf", 0, false, 0.0},    {"1e999", 0, false, 0.0}, {"Y", 0, true, 0.0},
    {"y", 0, false, 0.0},      {"Yes", 0, false, 0.0},   {"N", 0, false, 0.0},
    {"1", 1, false, 1.0},      {"true", 0, false, 0.0},
};

// Adds GetParam to the fixture, so each row of the table runs as a separate test with its own
// temporary folder.
class StoredNumberTest : public SettingsTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(StoredNumberTest, ConvertsToTheTypeOfTheDefault) {
    const NumberCase& c = GetParam();
    m_dir.WriteFile("test.dsk", std::string("[S]\nK=") + c.stored + "\n");
    TSettings settings(m_path);
    // The defaults 77 and 77.5 appear in no row, and true differs from the expected value in each
    // row but "Y", so a default returned by mistake is noticed.
    EXPECT_EQ(settings.ReadValue("S", "K", 77), c.asInteger);
    EXPECT_EQ(settings.ReadValue("S", "K", true), c.asBoolean);
    EXPECT_EQ(settings.ReadValue("S", "K", 77.5), c.asFloat);
    // As text the value comes back exactly as stored: "+5" keeps its plus sign although it reads
    // as the number 5.
    EXPECT_EQ(settings.ReadValue("S", "K", std::string("default")), c.stored);
}

// Each case is named by its stored text, spelled with letters where it has signs.
std::string StoredTextName(const ::testing::TestParamInfo<NumberCase>& caseInfo) {
    // GoogleTest wants parameter names that are unique and made of letters, digits and
    // underscores. "-0.25" becomes Minus0Point25 and "+-3" becomes PlusMinus3.
    std::string name;
    for (const char* p = caseInfo.param.stored; *p != '\0'; ++p) {
        switch (*p) {
        case '+':
            name += "Plus";
            break;
        case '-':
            name += "Minus";
            break;
        case '.':
            name += "Point";
            break;
        case ',':
            name += "Comma";
            break;
        // Other characters pass through as they are, so a new row with, say, a blank or a slash
        // needs a case of its own above.
        default:
            name += *p;
            break;
        }
    }
    // A parameter name may not be empty, so the row with the empty text needs a stand-alone word.
    return name.empty() ? "Empty" : name;
}

INSTANTIATE_TEST_SUITE_P(Table, StoredNumberTest, ::testing::ValuesIn(kNumberCases), StoredTextName);

// The file counts days with 1 January of year 1 as day 1, while SettingsDate counts from 30
// December 1899, so the two differ by 693594. Stored 738000 becomes 738000 - 693594 = 44406, which
// is 29 July 2021. Whole numbers from 1 to 3652059 are accepted; a number outside that range, a
// fraction or a calendar-style date gives 0.0.
TEST_F(SettingsTest, ReadsDatesAsWholeDayCountsFromYearOne) {
    struct Case {
        const char* stored;
        double expected;
    };
    const Case cases[] = {
        {"693594", 0.0}, // 30 December 1899
        {"693596", listora::EncodeDate(1900, 1, 1)},
        {"1", listora::EncodeDate(1, 1, 1)},
        {"3652059", listora::EncodeDate(9999, 12, 31)},
        {"738000", listora::EncodeDate(2021, 7, 29)},
        {"0", 0.0},
        {"3652060", 0.0},
        {"-5", 0.0},
        {"2021-08-10", 0.0},
        {"738000.5", 0.0},
    };
    for (const Case& c : cases) {
        m_dir.WriteFile("test.dsk", std::string("[S]\nD=") + c.stored + "\n");
        // The default 123.0 is not among the expected values, so it would be seen if it came back
        // for refused text.
        const SettingsDate value = TSettings(m_path).ReadValue("S", "D", SettingsDate{123.0});
        EXPECT_EQ(value.value, c.expected) << c.stored;
    }
}

TEST_F(SettingsTest, AbsentKeysGiveTheDefaultUnchanged) {
    m_dir.WriteFile("test.dsk", "[S]\nOther=1\n");
    TSettings settings(m_path);
    EXPECT_EQ(settings.ReadValue("S", "K", 17), 17);
    // 2^40 does not fit into 32 bits, so a default narrowed to int on its way through would come
    // back changed.
    EXPECT_EQ(settings.ReadValue("S", "K", std::int64_t{1} << 40), std::int64_t{1} << 40);
    EXPECT_TRUE(settings.ReadValue("S", "K", true));
    EXPECT_EQ(settings.ReadValue("S", "K", 2.5), 2.5);
    // A literal default has to select the text reading, although a pointer could also convert to
    // bool.
    EXPECT_EQ(settings.ReadValue("S", "K", "text"), "text");
    EXPECT_EQ(settings.ReadValue("S", "K", SettingsDate{44000.0}).value, 44000.0);
    // The key Other does exist, but in [S]; a lookup that ignored the section would return 1 here.
    EXPECT_EQ(settings.ReadValue("Missing", "Other", 5), 5);
}

TEST_F(SettingsTest, TextIsReadAsStoredBytes) {
    // These bytes are not valid UTF-8, so any recoding would alter them. The second equals sign
    // belongs to the value, because the first one on the line ends the key.
    const std::string bytes = "caf\xE9 \x80\xFF=x";
    m_dir.WriteFile("test.dsk", "[S]\nK=" + bytes + "\n");
    EXPECT_EQ(TSettings(m_path).ReadValue("S", "K", ""), bytes);
}

// ---- Damaged and unusual files ---------------------------------------------------------------

TEST_F(SettingsTest, ReadsThroughGarbageDuplicatesCaseAndLineEnds) {
    // The carriage returns must not end up in the values, and the last line has no line end at
    // all. Blanks around keys, values and section names are trimmed, so "[ Other ]" is found as
    // Other, while the blank inside "Spaced Key" stays.
    m_dir.WriteFile("test.dsk", "Orphan=before any section\r\n"
                                "garbage without equals\r\n"
                                "\x01\x02\xFE binary\r\n"
                                "[Options]\r\n"
                                "AutoSaveMin=5\r\n"
                                "AutoSaveMin=9\r\n"
                                "  Spaced Key  =  spaced value  \r\n"
                                "; Comment=3\r\n"
                                "=no key\r\n"
                                "[ Other ]\r\n"
                                "Flag=Y\r\n"
                                "[Unknown]\r\n"
                                "AutoSaveMin=11\r\n"
                                "[broken\r\n"
                                "Last=1");
    TSettings settings(m_path);
    struct Query {
        const char* section;
        const char* key;
        const char* expected;
    };
    const Query queries[] = {
        {"Options", "AutoSaveMin", "5"}, // the first of two wins
        {"OPTIONS", "autosavemin", "5"}, // names match without regard to case
        {"Options", "Spaced Key", "spaced value"},
        {"Options", "; Comment", "<none>"},
        {"Other", "Flag", "Y"},
        {"other", "FLAG", "Y"},
        {"Unknown", "AutoSaveMin", "11"},
        {"Options", "Orphan", "<none>"},
        {"Options", "garbage without equals", "<none>"},
        {"Unknown", "Last", "1"}, // "[broken" is not a section header
    };
    for (const Query& q : queries)
        EXPECT_EQ(settings.ReadValue(q.section, q.key, "<none>"), q.expected) << q.section << "/" << q.key;
    EXPECT_EQ(settings.ReadValue("Options", "AutoSaveMin", 2), 5);
}

TEST_F(SettingsTest, UnusableFilesGiveDefaults) {
    struct Case {
        const char* name;
        // Puts something unusable at the given path; an empty function marks the case whose path
        // is replaced in the loop below.
        std::function<void(const TempDir&, const std::string&)> make;
    };
    // Opening a pipe for reading normally waits for a writer, so a reader that did not look at the
    // kind of file first could hang on that case. The binary text passes its length of 4, since a
    // plain literal would end at its first zero byte.
    const Case cases[] = {
        {"missing", [](const TempDir&, const std::string&) {}},
        {"folder", [](const TempDir&, const std::string& path) { std::filesystem::create_directory(path); }},
        {"pipe", [](const TempDir&, const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
        {"binary",
         [](const TempDir& dir, const std::string&) { dir.WriteFile("test.dsk", std::string("\0\0\xFF[", 4)); }},
        {"empty", [](const TempDir& dir, const std::string&) { dir.WriteFile("test.dsk", ""); }},
        {"parent is a file", nullptr},
    };
    for (const Case& c : cases) {
        // Each case gets a new folder, because the cases leave different kinds of entries under
        // the same name.
        TempDir dir;
        std::string path = dir.File("test.dsk");
        if (c.make)
            c.make(dir, path);
        else
            path = dir.WriteFile("plain", "x") + "/test.dsk";
        // Nothing expects an exception here: constructing on an unusable path and reading from it
        // must both go through quietly.
        TSettings settings(path);
        EXPECT_EQ(settings.ReadValue("Options", "AutoSaveMin", 2), 2) << c.name;
        EXPECT_TRUE(settings.ReadValue("Options", "AutoRun", true)) << c.name;
        EXPECT_EQ(settings.ReadValue("Options", "Name", "d"), "d") << c.name;
    }
}

TEST_F(SettingsTest, AFileWithoutReadPermissionGivesDefaultsAndIsKept) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    m_dir.WriteFile("test.dsk", "[Options]\nAutoSaveMin=9\n");
    std::filesystem::permissions(m_path, std::filesystem::perms::none);
    TSettings settings(m_path);
    EXPECT_EQ(settings.ReadValue("Options", "AutoSaveMin", 2), 2);
    // What could not be read is not overwritten either.
    EXPECT_THROW(settings.WriteValue("Options", "AutoSaveMin", 3), std::runtime_error);
    // The read permission has to come back before FileText can open the file for the comparison.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_read);
    EXPECT_EQ(FileText(), "[Options]\nAutoSaveMin=9\n");
}

TEST_F(SettingsTest, AnEmptyPathMeansTheExecutableWithIni) {
    EXPECT_EQ(TSettings().Path(), listora::ExecutablePath() + ".ini");
    // With an empty executable path the comparison above could hold as ".ini" on both sides, so
    // the path is checked separately.
    EXPECT_FALSE(listora::ExecutablePath().empty());
}

// ---- Writing ---------------------------------------------------------------------------------

TEST_F(SettingsTest, WritesEachTypeInItsTextForm) {
    struct Case {
        const char* name;
        std::function<void(TSettings&)> write;
        const char* expected;
    };
    // The float 0.1 must appear in its short form and not with all the digits of its binary value,
    // and -2.0 loses its decimal point. The date is 2.75 in memory; the time of day is dropped and
    // 2 + 693594 = 693596 is stored. The literal must be written as text and not, by pointer
    // conversion, as Y.
    const Case cases[] = {
        {"int", [](TSettings& s) { s.WriteValue("S", "K", 42); }, "42"},
        {"negative int", [](TSettings& s) { s.WriteValue("S", "K", -7); }, "-7"},
        {"int64", [](TSettings& s) { s.WriteValue("S", "K", std::int64_t{1} << 40); }, "1099511627776"},
        {"true", [](TSettings& s) { s.WriteValue("S", "K", true); }, "Y"},
        {"false", [](TSettings& s) { s.WriteValue("S", "K", false); }, "N"},
        {"float", [](TSettings& s) { s.WriteValue("S", "K", 1.5); }, "1.5"},
        {"tenth", [](TSettings& s) { s.WriteValue("S", "K", 0.1); }, "0.1"},
        {"whole float", [](TSettings& s) { s.WriteValue("S", "K", -2.0); }, "-2"},
        {"large float", [](TSettings& s) { s.WriteValue("S", "K", 1234567.25); }, "1234567.25"},
        {"date", [](TSettings& s) { s.WriteValue("S", "K", SettingsDate{listora::EncodeDate(1900, 1, 1) + 0.75}); },
         "693596"},
        {"text", [](TSettings& s) { s.WriteValue("S", "K", std::string("a=b;c")); }, "a=b;c"},
        {"literal", [](TSettings& s) { s.WriteValue("S", "K", "plain"); }, "plain"},
        {"empty", [](TSettings& s) { s.WriteValue("S", "K", ""); }, ""},
    };
    // All cases write the same key of the same file: the first creates it and the later ones
    // replace the value, so the file stays at two lines.
    for (const Case& c : cases) {
        TSettings settings(m_path);
        c.write(settings);
        EXPECT_EQ(FileText(), std::string("[S]\nK=") + c.expected + "\n") << c.name;
    }
}

TEST_F(SettingsTest, WrittenValuesReadBackUnchanged) {
    TSettings settings(m_path);
    // Reading trims the blanks around a plain value, so a written text with outer blanks has to be
    // stored in a form that protects them, and texts that contain quotes themselves must survive
    // that form too. The length 8 keeps the zero byte and what follows it.
    const std::vector<std::string> texts = {
        "  leading and trailing  ",  "\"quoted\"", "'single'", "\"", "x\"", "", "tab\tinside",
        std::string("nul\0byte", 8), "\xE9\xFF"};
    for (const std::string& text : texts) {
        settings.WriteValue("S", "K", text);
        EXPECT_EQ(settings.ReadValue("S", "K", "default"), text);
    }
    // The comparison is exact, without a tolerance, so the stored text needs enough digits to
    // restore the same double.
    const double numbers[] = {0.1, -1e-300, 123456789.125, 1e20, -0.0};
    for (double number : numbers) {
        settings.WriteValue("S", "F", number);
        EXPECT_EQ(settings.ReadValue("S", "F", 0.5), number);
    }
    // Written as a difference because 2147483648 does not fit into an int; the plain negated
    // literal would have a wider type and select another overload.
    settings.WriteValue("S", "I", -2147483647 - 1);
    EXPECT_EQ(settings.ReadValue("S", "I", 0), -2147483647 - 1);
}

// A line break would split the entry, an equals sign would end the key early, and a bracket would
// close the section header early. NaN and infinity have no text that reads back as a number. The
// dates fall outside the stored range: -700000 + 693594 = -6406 is below 1, and 3000000 + 693594 =
// 3693594 is above 3652059.
TEST_F(SettingsTest, ValuesTheFileCannotCarryAreRefusedAndTheFileKept) {
    m_dir.WriteFile("test.dsk", "[S]\nK=old\n");
    TSettings settings(m_path);
    EXPECT_THROW(settings.WriteValue("S", "K", "two\nlines"), std::invalid_argument);
    EXPECT_THROW(settings.WriteValue("S", "K", "cr\r"), std::invalid_argument);
    EXPECT_THROW(settings.WriteValue("S", "K=", 1), std::invalid_argument);
    EXPECT_THROW(settings.WriteValue("S", "", 1), std::invalid_argument);
    EXPECT_THROW(settings.WriteValue("S]", "K", 1), std::invalid_argument);
    EXPECT_THROW(settings.WriteValue("S", "K", std::nan("")), std::invalid_argument);
    EXPECT_THROW(settings.WriteValue("S", "K", HUGE_VAL), std::invalid_argument);
    EXPECT_THROW(settings.WriteValue("S", "K", SettingsDate{-700000.0}), std::invalid_argument);
    EXPECT_THROW(settings.WriteValue("S", "K", SettingsDate{3000000.0}), std::invalid_argument);
    EXPECT_EQ(FileText(), "[S]\nK=old\n");
    // A refused write must not leave a batch open, or later writes would be held back and not
    // reach the file.
    EXPECT_FALSE(settings.IsUpdating());
}

TEST_F(SettingsTest, WritingKeepsEverythingElseOfTheFile) {
    m_dir.WriteFile("test.dsk", "; written by hand\n"
                                "[Options]\n"
                                "Unknown=keep me\n"
                                "autosavemin=5\n"
                                "AutoSaveMin=9\n"
                                "\n"
                                "[Foreign]\n"
                                "Key=value\n"
                                "junk line\n");
    TSettings settings(m_path);
    settings.WriteValue("OPTIONS", "AutoSaveMin", 7); // the first occurrence, keeping its spelling
    settings.WriteValue("Options", "NewKey", true);   // after the section's last key
    settings.WriteValue("Fresh", "A", "b");           // a new section at the end
    // NewKey goes before the blank line, so the gap between the sections stays where it was. The
    // second AutoSaveMin is left at 9; since reading takes the first of two, the new 7 is what
    // counts.
    EXPECT_EQ(FileText(), "; written by hand\n"
                          "[Options]\n"
                          "Unknown=keep me\n"
                          "autosavemin=7\n"
                          "AutoSaveMin=9\n"
                          "NewKey=Y\n"
                          "\n"
                          "[Foreign]\n"
                          "Key=value\n"
                          "junk line\n"
                          "[Fresh]\n"
                          "A=b\n");
}

TEST_F(SettingsTest, WritingKeepsWindowsLineEnds) {
    m_dir.WriteFile("test.dsk", "[S]\r\nA=1\r\n");
    TSettings(m_path).WriteValue("S", "B", 2);
    // The added line takes its line end from the file, so the file does not end up with a mixture.
    EXPECT_EQ(FileText(), "[S]\r\nA=1\r\nB=2\r\n");
}

TEST_F(SettingsTest, ABatchWritesTheFileOnceAtItsOutermostEnd) {
    m_dir.WriteFile("test.dsk", "[S]\nA=0\n");
    TSettings settings(m_path);
    settings.BeginUpdate();
    settings.WriteValue("S", "A", 1);
    settings.BeginUpdate();
    settings.WriteValue("S", "B", 2);
    // Closes the inner level only. The file checked next must still hold A=0, without B.
    settings.EndUpdate();
    EXPECT_EQ(FileText(), "[S]\nA=0\n");
    EXPECT_EQ(settings.ReadValue("S", "B", 0), 2); // reads inside the batch see its writes
    settings.EndUpdate();
    EXPECT_EQ(FileText(), "[S]\nA=1\nB=2\n");
    EXPECT_FALSE(settings.IsUpdating());
}

TEST_F(SettingsTest, AnAbandonedBatchWritesNothing) {
    m_dir.WriteFile("test.dsk", "[S]\nA=0\n");
    TSettings settings(m_path);
    // Abandoning the inner level condemns the whole batch: A=1 was written at the outer level,
    // before the inner one began, and still the outer EndUpdate saves nothing. AbandonUpdate takes
    // the place of the inner EndUpdate, so two begins are matched by one abandon and one end.
    settings.BeginUpdate();
    settings.WriteValue("S", "A", 1);
    settings.BeginUpdate();
    settings.AbandonUpdate();
    settings.EndUpdate();
    EXPECT_EQ(FileText(), "[S]\nA=0\n");
    // The next write starts afresh from the file.
    settings.WriteValue("S", "B", 2);
    // B reached the disk at once, so no level was left open, and A=0 shows that the discarded A=1
    // did not survive in memory.
    EXPECT_EQ(FileText(), "[S]\nA=0\nB=2\n");
}

// Reading must not record the default it returns, and closing a batch without changes must not
// create the file.
TEST_F(SettingsTest, ABatchWithoutWritesLeavesTheFileAlone) {
    TSettings settings(m_path);
    settings.BeginUpdate();
    EXPECT_EQ(settings.ReadValue("S", "A", 3), 3);
    settings.EndUpdate();
    EXPECT_FALSE(std::filesystem::exists(m_path));
}

TEST_F(SettingsTest, AFailedWriteRaisesWithThePath) {
    // The parent of this path is an ordinary file, so nothing can be created below it, not even by
    // root.
    const std::string path = m_dir.WriteFile("plain", "x") + "/test.dsk";
    TSettings settings(path);
    // A try block and not EXPECT_THROW, because the message has to be searched for the path.
    try {
        settings.WriteValue("S", "K", 1);
        FAIL() << "no exception";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
    }
    EXPECT_FALSE(settings.IsUpdating());
}

TEST_F(SettingsTest, AFolderInPlaceOfTheFileIsNeitherReadNorReplaced) {
    std::filesystem::create_directory(m_path);
    // The inner file proves afterwards that the folder is still the same one and was not emptied
    // or replaced.
    m_dir.WriteFile("test.dsk/inside", "data");
    TSettings settings(m_path);
    EXPECT_THROW(settings.WriteValue("S", "K", 1), std::exception);
    EXPECT_EQ(TempDir::ReadFile(m_path + "/inside"), "data");
}

TEST_F(SettingsTest, WritingLeavesTheFileToItsUserAndKeepsAStricterMode) {
    // The settings hold the encrypted mail password: others lose their access, a stricter mode stays.
    const struct {
        mode_t before;
        // The result is the old mode limited to 0600: 0640 & 0600 = 0600, and 0400 & 0600 = 0400,
        // so a read-only file does not gain write permission although its contents change.
        mode_t after;
    } cases[] = {{0640, 0600}, {0644, 0600}, {0600, 0600}, {0400, 0400}};
    for (const auto& c : cases) {
        // The trace prints the mode in decimal, so 0640 appears as 416.
        SCOPED_TRACE(c.before);
        m_dir.WriteFile("test.dsk", "[S]\nA=0\n");
        ::chmod(m_path.c_str(), c.before);
        TSettings(m_path).WriteValue("S", "A", 1);
        EXPECT_EQ(ModeOf(m_path), c.after);
        EXPECT_EQ(FileText(), "[S]\nA=1\n");
    }
    std::filesystem::remove(m_path);
    // With this mask an ordinarily created file would get 0644, so the 0600 expected below must
    // come from the settings code. The mask belongs to the whole process and is put back right
    // after the write.
    const mode_t saved = ::umask(022);
    TSettings(m_path).WriteValue("S", "A", 1);
    ::umask(saved);
    EXPECT_EQ(ModeOf(m_path), 0600u) << "a new settings file";
}

} // namespace
} // namespace listora::test
