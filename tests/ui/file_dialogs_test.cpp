/*
 * Checks the text conversion that turns pipe-separated Windows dialog filters and wildcard
 * suffixes into the forms Qt file dialogs expect.
 */
#include "ui/platform/file_dialogs.h"

#include <gtest/gtest.h>

namespace listora {
namespace {

// A pattern already in the caption is not repeated, a missing one is added, and semicolons between
// patterns become spaces. A caption without any pattern passes through as it is.
TEST(FileDialogFilterTest, WindowsFiltersBecomeQtFilters) {
    struct Case {
        const char* windows;
        const char* qt;
    };
    const Case cases[] = {
        {"Planora Database(*.tqdb)|*.tqdb", "Planora Database (*.tqdb)"},
        {"Text(*.txt)|*.txt|All files (*.*)|*.*", "Text (*.txt);;All files (*.*)"},
        {"Web page(*.htm;*.html)|*.htm;*.html", "Web page (*.htm *.html)"},
        {"CSV|*.csv", "CSV (*.csv)"},
        {"Everything", "Everything"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.windows);
        EXPECT_EQ(ToQtFileFilter(QString::fromLatin1(c.windows)), QString::fromLatin1(c.qt));
    }
}

// The four spellings, one with spaces around it, must all give the bare suffix; a null string
// stays empty.
TEST(FileDialogFilterTest, DefaultSuffixLosesItsWildcardAndDot) {
    for (const char* given : {"*.tqdb", ".tqdb", "tqdb", " *.tqdb "}) {
        SCOPED_TRACE(given);
        EXPECT_EQ(ToQtDefaultSuffix(QString::fromLatin1(given)), QStringLiteral("tqdb"));
    }
    EXPECT_EQ(ToQtDefaultSuffix(QString()), QString());
}

} // namespace
} // namespace listora
