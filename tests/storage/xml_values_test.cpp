/*
 * Checks how single values become export text, then how the XML document puts such text together.
 * Most tests run a table of inputs with the exact text expected, including the limits and damaged
 * values. One test changes the process-wide locales through a guard object that restores them when
 * it goes out of scope. The document tests compare written text directly, and parse it back with
 * pugixml where CDATA had to be split.
 */
#include "storage/xml_document.h"
#include "core/xml_text.h"
#include "storage/xml_values.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <locale>
#include <stdexcept>
#include <string>
#include <system_error>

namespace listora::test {
namespace {

using namespace std::string_literals;

// A value counts days from 1899-12-30, with the time as the fraction. For negative values the
// fraction still counts forward within the day: -1.25 is one day back and then a quarter of a day,
// 06:00 on the 29th. Milliseconds are not written. Years 1 to 9999 are accepted, and one day
// beyond either end gives an empty text, as do NaN, infinity and huge numbers.
TEST(XmlValuesTest, DateTimesReadYearMonthDayAndTwentyFourHourTime) {
    const struct {
        DateTime value;
        const char* text;
    } cases[] = {
        {EncodeDateTime({2024, 3, 5, 14, 7, 9, 0}), "2024-03-05 14:07:09"},
        {EncodeDateTime({2024, 12, 31, 23, 59, 59, 400}), "2024-12-31 23:59:59"},
        {0.0, "1899-12-30 00:00:00"},
        {-1.25, "1899-12-29 06:00:00"},
        {EncodeDate(1, 1, 1), "0001-01-01 00:00:00"},
        {EncodeDateTime({9999, 12, 31, 23, 59, 59, 0}), "9999-12-31 23:59:59"},
        // Damaged values are no dates at all.
        {std::numeric_limits<double>::quiet_NaN(), ""},
        {std::numeric_limits<double>::infinity(), ""},
        {1e300, ""},
        {-1e300, ""},
        {EncodeDate(1, 1, 1) - 1.0, ""},
        {EncodeDate(9999, 12, 31) + 1.0, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(XmlDateTimeText(c.value), c.text) << c.value;
    }
}

// Fifteen significant digits hide binary rounding, so 0.1 + 0.2 gives 0.3. The exponent form
// starts at 1E15, where the whole part would need a sixteenth digit, and for small numbers between
// 0.0001 and 0.00001. The exponent has no plus sign and no leading zeros, and negative zero loses
// its sign.
TEST(XmlValuesTest, DecimalsUseTheGeneralFormatWithFifteenDigitsAndAPoint) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {1.5, "1.5"},
        {1.0 / 24.0, "0.0416666666666667"},
        {0.0, "0"},
        {-0.0, "0"},
        {2.0, "2"},
        {-2.25, "-2.25"},
        {0.1 + 0.2, "0.3"},
        {0.0001, "0.0001"},
        {0.00001, "1E-5"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},
        {1.5e20, "1.5E20"},
        {-2.5e-100, "-2.5E-100"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN"},
        {std::numeric_limits<double>::infinity(), "INF"},
        {-std::numeric_limits<double>::infinity(), "-INF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(XmlDecimalText(c.value), c.text) << c.text;
    }
}

struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    // The character with the value 3, not the digit: groups of three. A stream using this locale
    // would write 1234567.25 as 1.234.567,25.
    std::string do_grouping() const override { return "\3"; }
    char do_thousands_sep() const override { return '.'; }
};

// The user's locale, as the program runs with it: a comma as decimal separator in the C library (where
// such a locale is installed) and in the C++ global locale.
class CommaLocale {
public:
    // The locale takes ownership of the facet, so it is not deleted here. Setting the global
    // locale returns the previous one, which is kept for the destructor.
    CommaLocale() : m_cppLocale(std::locale::global(std::locale(std::locale::classic(), new CommaDecimals))) {
        // With a null name setlocale only asks for the current setting. The result is copied into
        // a string because later calls may overwrite the buffer it points to.
        m_cName = std::setlocale(LC_NUMERIC, nullptr);
        // The first name that is installed takes effect. If none is, the C library keeps its
        // setting and HasCComma stays false.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "nl_NL.UTF-8", "ru_RU.UTF-8"}) {
            if (std::setlocale(LC_NUMERIC, name) != nullptr) {
                m_hasCComma = true;
                break;
            }
        }
    }
    // Both settings belong to the whole process, so leaving them changed would affect the tests
    // that run afterwards.
    ~CommaLocale() {
        std::setlocale(LC_NUMERIC, m_cName.c_str());
        std::locale::global(m_cppLocale);
    }
    bool HasCComma() const { return m_hasCComma; }

private:
    std::locale m_cppLocale;
    std::string m_cName;
    bool m_hasCComma = false;
};

TEST(XmlValuesTest, DecimalsKeepTheirPointUnderALocaleWithADecimalComma) {
    const CommaLocale locale;
    // Proves that the C library really prints a comma, as otherwise the checks below could pass
    // without testing anything there. Where no such locale is installed, only the C++ locale is
    // put to the test.
    if (locale.HasCComma()) {
        char probe[16];
        std::snprintf(probe, sizeof probe, "%.1f", 1.5);
        ASSERT_STREQ(probe, "1,5") << "the comma locale is not in force";
    }
    EXPECT_EQ(XmlDecimalText(1.5), "1.5");
    EXPECT_EQ(XmlDecimalText(1234567.25), "1234567.25");
    EXPECT_EQ(XmlDecimalText(1.0 / 24.0), "0.0416666666666667");
}

// One byte left over gives two padding signs and two bytes give one. FF FE 00 and FB EF BE reach
// the last two characters of the alphabet, / and +. The s suffix keeps the zero byte, at which a
// plain literal would end.
TEST(XmlValuesTest, Base64UsesTheStandardAlphabetWithPaddingOnOneLine) {
    const struct {
        std::string bytes;
        const char* text;
    } cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xFF\xFE\x00"s, "//4A"},
        {"\xFB\xEF\xBE"s, "++++"},
        {"Line\r\n", "TGluZQ0K"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EncodeBase64(c.bytes), c.text) << c.text;
    }
    // 300 bytes are 100 groups of three, so exactly 400 characters, with no line breaks in even a
    // long text.
    const std::string encoded = EncodeBase64(std::string(300, 'x'));
    EXPECT_EQ(encoded.size(), 400u);
    EXPECT_EQ(encoded.find_first_of("\r\n"), std::string::npos);
}

// Valid UTF-8 stays as it is, and bytes that do not form it are read as Windows-1252, so the
// cut-off E2 82 becomes two characters. Characters that XML cannot hold, such as 01, 00 and
// U+FFFE, become U+FFFD. Tab, CR and LF are allowed and kept. The literals are split after \x01
// because a following b would be read as part of the hex number.
TEST(XmlTextTest, ModelTextBecomesUtf8ThatXmlCanHold) {
    const struct {
        std::string bytes;
        std::string utf8;
    } cases[] = {
        {"plain <&> text", "plain <&> text"},
        {"tab\tcr\rlf\n", "tab\tcr\rlf\n"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},                                         // UTF-8 stays
        {"caf\xE9", "caf\xC3\xA9"},                                             // a Windows-1252 byte
        {"\x80 \x9F", "\xE2\x82\xAC \xC5\xB8"},                                 // euro sign, Y with diaeresis
        {"\x81", "\xC2\x81"},                                                   // undefined in Windows-1252
        {"\xC0\xAF", "\xC3\x80\xC2\xAF"},                                       // an overlong form is not UTF-8
        {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},                       // nor is a surrogate
        {"\xF0\x9F\x99\x82", "\xF0\x9F\x99\x82"},                               // four bytes
        {"\xE2\x82", "\xC3\xA2\xE2\x80\x9A"},                                   // a sequence cut short
        {"a\x01"s + "b\x00"s + "c", "a\xEF\xBF\xBD"s + "b\xEF\xBF\xBD"s + "c"}, // no XML character
        {"\xEF\xBF\xBE\xEF\xBF\xBF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ModelTextToXmlUtf8(c.bytes), c.utf8) << c.bytes;
    }
}

// The concatenated character data of an element's children, as a reader sees it.
std::string TextOf(const pugi::xml_node& element) {
    std::string text;
    for (const pugi::xml_node& child : element.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            text += child.value();
        }
    }
    return text;
}

// An element given an empty text is written just like one that never had content, as None and
// Empty show. Markup characters are escaped in text but left alone in CDATA.
TEST(XmlDocumentTest, WritesTheDeclarationAndIndentsNestedElements) {
    XmlDocument document;
    XmlElement root = document.AddRoot("Root");
    root.AddElement("Empty");
    XmlElement inner = root.AddElement("Outer");
    inner.AddText("Value", "1 < 2 & 3");
    inner.AddCData("Name", "<b>");
    inner.AddText("None", "");
    EXPECT_EQ(document.ToText(), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                 "<Root>\n"
                                 "  <Empty />\n"
                                 "  <Outer>\n"
                                 "    <Value>1 &lt; 2 &amp; 3</Value>\n"
                                 "    <Name><![CDATA[<b>]]></Name>\n"
                                 "    <None />\n"
                                 "  </Outer>\n"
                                 "</Root>\n");
    EXPECT_EQ(inner.Name(), "Outer");
}

// XML allows one root element, so a second is refused until Clear has removed the first. The final
// text shows that nothing of the old root remains.
TEST(XmlDocumentTest, OnlyOneRootAndClearStartsOver) {
    XmlDocument document;
    document.AddRoot("First");
    EXPECT_THROW(document.AddRoot("Second"), std::logic_error);
    document.Clear();
    document.AddRoot("Second");
    EXPECT_EQ(document.ToText(), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Second />\n");
}

TEST(XmlDocumentTest, CDataHoldingItsEndSequenceIsSplitAndReadsBackTheSame) {
    // In "x]]]>y" the first bracket is plain data and the end sequence starts at the second. "]]"
    // and "]]>>" test brackets at the end of the text and a spare > after the sequence.
    const std::string texts[] = {"a]]>b", "]]>", "]]>]]>", "x]]]>y", "]]", "]]>>", "", "plain"};
    for (const std::string& text : texts) {
        XmlDocument document;
        document.AddRoot("Root").AddCData("Name", text);
        const std::string written = document.ToText();
        pugi::xml_document parsed;
        ASSERT_TRUE(parsed.load_string(written.c_str())) << written;
        const pugi::xml_node name = parsed.child("Root").child("Name");
        EXPECT_EQ(TextOf(name), text) << written;
        // Every piece must be CDATA: escaping the > as ordinary text between two sections would
        // read back the same but is not accepted.
        for (const pugi::xml_node& child : name.children()) {
            EXPECT_EQ(child.type(), pugi::node_cdata) << written;
        }
    }
    XmlDocument document;
    document.AddRoot("Root").AddCData("Name", "a]]>b");
    EXPECT_NE(document.ToText().find("<Name><![CDATA[a]]]]><![CDATA[>b]]></Name>"), std::string::npos);
}

// The file must hold exactly what ToText returns, with nothing left of the old content and the E9
// byte turned into UTF-8. A folder that does not exist is reported as a system_error.
TEST(XmlDocumentTest, SavingReplacesTheFileAndAFailureIsReported) {
    const TempDir folder;
    const std::string path = folder.WriteFile("export.tqxml", "old content");
    XmlDocument document;
    document.AddRoot("Root").AddText("Name", "caf\xE9");
    document.SaveToFile(path);
    EXPECT_EQ(TempDir::ReadFile(path), document.ToText());
    EXPECT_NE(TempDir::ReadFile(path).find("caf\xC3\xA9"), std::string::npos);
    EXPECT_THROW(document.SaveToFile(folder.File("missing/export.tqxml")), std::system_error);
}

} // namespace
} // namespace listora::test
