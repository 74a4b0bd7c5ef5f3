/*
 * Exercises the table that maps typed rows to keys of a settings file, using a small table with
 * one row of each form. The tests follow a table's life: its rows are checked on construction, it
 * holds initial values, Read replaces them from the file or with defaults, Set changes them by
 * type, and Write puts them back. Secrets pass through a box, and derived rows get their text from
 * a callback at the time of writing.
 */
#include "app/settings_table.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/secret_box.h"
#include "app/settings.h"
#include "support/temp_dir.h"

namespace {

using listora::SecretBox;
using listora::SettingDirective;
using listora::SettingForm;
using listora::SettingsTable;
using listora::SettingValue;
using listora::test::TempDir;

// Each value is both the id in a row and its position in kRows, so the two must be changed
// together; a table with ids out of order is refused.
enum Row : std::size_t { kFlag, kCount, kName, kPassword, kList };

// Flag has a separate initial value, false, against its default of true, which lets a test tell an
// unread table from a read one. List belongs to the first section but comes last, so writing has
// to return to a section it has already left.
const std::vector<SettingDirective> kRows = {
    {kFlag, "First", "Flag", SettingForm::Boolean, true, false, 1},
    {kCount, "First", "Count", SettingForm::Integer, 7},
    {kName, "Second", "Name", SettingForm::Line, std::string("none")},
    {kPassword, "Second", "Password", SettingForm::Secret, std::string()},
    {kList, "First", "List", SettingForm::Derived, std::string("a,b")},
};

class SettingsTableTest : public ::testing::Test {
protected:
    TempDir m_dir;
    TSettings m_file{m_dir.File("test.dsk")};
    SecretBox m_secrets{m_dir.File("secret.key")};

    std::string FileText() const { return TempDir::ReadFile(m_file.Path()); }
    // Any row but the list gets a question mark, which would show up in the file if the callback
    // were used for a row that holds its own value.
    void Write(const SettingsTable& table, const std::string& listText = "x y") {
        table.Write(m_file, &m_secrets, [&](std::size_t row) { return row == kList ? listText : std::string("?"); });
    }
};

TEST_F(SettingsTableTest, BadTablesAreRefused) {
    struct Case {
        const char* what;
        std::vector<SettingDirective> rows;
    };
    const Case cases[] = {
        {"rows out of order", {{1, "S", "A", SettingForm::Integer, 0}, {0, "S", "B", SettingForm::Integer, 0}}},
        {"a key twice, whatever its case",
         {{0, "S", "Key", SettingForm::Integer, 0}, {1, "s", "KEY", SettingForm::Boolean, false}}},
        {"a default of another type", {{0, "S", "A", SettingForm::Integer, false}}},
        {"text for a flag", {{0, "S", "A", SettingForm::Boolean, std::string("Y")}}},
        {"an initial value of another type", {{0, "S", "A", SettingForm::Line, std::string(), 3}}},
    };
    for (const Case& c : cases)
        EXPECT_THROW(SettingsTable{c.rows}, std::logic_error) << c.what;
    // Keys need to be unique only within their section.
    const std::vector<SettingDirective> sameKeyInTwoSections = {{0, "S", "Host", SettingForm::Line, std::string()},
                                                                {1, "T", "Host", SettingForm::Line, std::string()}};
    EXPECT_NO_THROW(SettingsTable{sameKeyInTwoSections});
}

TEST_F(SettingsTableTest, InitialValuesHoldUntilTheFileIsReadThenDefaults) {
    SettingsTable table(kRows);
    EXPECT_FALSE(table.Bool(kFlag)); // initial
    EXPECT_EQ(table.Int(kCount), 7);
    EXPECT_EQ(table.Text(kName), "none");

    // The same key name in another section must not count as a match, or Flag would become false
    // below.
    m_file.WriteValue("Other", "Flag", false);
    table.Read(m_file, &m_secrets);
    EXPECT_TRUE(table.Bool(kFlag)); // default: the key is absent
    EXPECT_EQ(table.Int(kCount), 7);
    EXPECT_EQ(table.Text(kName), "none");
    EXPECT_EQ(table.Text(kPassword), "");
    EXPECT_EQ(table.Text(kList), "a,b");
}

TEST_F(SettingsTableTest, SetReportsAChangeAndRefusesAnotherType) {
    SettingsTable table(kRows);
    EXPECT_TRUE(table.Set(kCount, 8));
    // Setting the value already held reports no change, so a caller can tell whether anything
    // needs saving.
    EXPECT_FALSE(table.Set(kCount, 8));
    EXPECT_TRUE(table.Set(kName, std::string("n")));
    EXPECT_THROW(table.Set(kCount, std::string("8")), std::logic_error);
    // An integer is not converted to a flag. The checks below show that a refused call leaves the
    // held value alone.
    EXPECT_THROW(table.Set(kFlag, 1), std::logic_error);
    EXPECT_EQ(table.Int(kCount), 8);
    EXPECT_FALSE(table.Bool(kFlag));
}

TEST_F(SettingsTableTest, OneLoopWritesEveryRowInTableOrderAndReadsItBack) {
    SettingsTable table(kRows);
    table.Set(kFlag, true);
    table.Set(kCount, -12);
    // Line breaks are dropped on writing, as a line value has to fit on one line; it reads back as
    // "twolines".
    table.Set(kName, std::string("two\r\nlines"));
    table.Set(kPassword, std::string("hunter2"));
    Write(table, "\"x y\",z");

    const std::string text = FileText();
    const std::string prefix = "[First]\nFlag=Y\nCount=-12\nList=\"x y\",z\n[Second]\nName=twolines\nPassword=" +
                               std::string(SecretBox::kProtectedPrefix);
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // file begins with the prefix.
    EXPECT_EQ(text.rfind(prefix, 0), 0u) << text;
    EXPECT_EQ(text.find("hunter2"), std::string::npos);

    SettingsTable loaded(kRows);
    loaded.Read(m_file, &m_secrets);
    EXPECT_TRUE(loaded.Bool(kFlag));
    EXPECT_EQ(loaded.Int(kCount), -12);
    EXPECT_EQ(loaded.Text(kName), "twolines");
    EXPECT_EQ(loaded.Text(kPassword), "hunter2");
    EXPECT_EQ(loaded.Text(kList), "\"x y\",z");
}

TEST_F(SettingsTableTest, StoredTextConvertsByForm) {
    // Every key here is present, so no default may step in. The lower-case y gives false although
    // Flag defaults to true, and 12abc gives 0, neither 12 nor the default 7. Key names match in
    // either case.
    m_dir.WriteFile("test.dsk", "[First]\nflag=y\nCOUNT=12abc\nList=\n[Second]\nName=\nPassword=plain old\n");
    SettingsTable table(kRows);
    table.Read(m_file, &m_secrets);
    EXPECT_FALSE(table.Bool(kFlag)); // only "Y" is true
    EXPECT_EQ(table.Int(kCount), 0);
    EXPECT_EQ(table.Text(kName), ""); // present but empty is not absent
    EXPECT_EQ(table.Text(kPassword), "plain old");
    EXPECT_EQ(table.Text(kList), "");
}

TEST_F(SettingsTableTest, AbsentKeysMayKeepTheHeldValues) {
    m_dir.WriteFile("test.dsk", "[Size of a]\nCount=40\n");
    const std::vector<SettingDirective> rows = {{0, "", "Count", SettingForm::Integer, 0},
                                                {1, "", "Flag", SettingForm::Boolean, false}};
    // The rows leave their section blank and take the one given to the table. The first section
    // exists, so Count becomes 40; the second does not, so the 25 set beforehand stays.
    for (const char* section : {"Size of a", "Size of b"}) {
        SettingsTable table(rows, section);
        table.Set(0, 25);
        table.Set(1, true);
        table.Read(m_file, nullptr, SettingsTable::Absent::KeepValue);
        EXPECT_EQ(table.Int(0), std::string(section) == "Size of a" ? 40 : 25) << section;
        EXPECT_TRUE(table.Bool(1)) << section;
        // Without KeepValue, a missing key goes back to its default, here dropping the flag that
        // the first read had kept.
        table.Read(m_file);
        EXPECT_FALSE(table.Bool(1)) << section;
    }
}

TEST_F(SettingsTableTest, ChosenRowsAloneAreWrittenAndTheRestOfTheFileKept) {
    m_dir.WriteFile("test.dsk", "[First]\nCount=3\nOther=kept\n");
    SettingsTable table(kRows);
    table.Read(m_file, &m_secrets);
    table.Set(kName, std::string("chosen"));
    // No box and no callback are needed because the one chosen row is neither secret nor derived.
    // Count and the unknown key Other stay as they were.
    table.Write(m_file, nullptr, {}, {kName});
    EXPECT_EQ(FileText(), "[First]\nCount=3\nOther=kept\n[Second]\nName=chosen\n");
    // A secret without a box is a mistake of the caller's, and writes nothing.
    EXPECT_THROW(table.Write(m_file, nullptr, {}, {kCount, kPassword}), std::logic_error);
    EXPECT_EQ(FileText(), "[First]\nCount=3\nOther=kept\n[Second]\nName=chosen\n");
}

} // namespace
