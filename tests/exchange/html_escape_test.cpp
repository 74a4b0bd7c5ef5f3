/*
 * Checks both escaping functions against one table of inputs, then the single case where they
 * differ: empty text.
 */
#include "exchange/html_escape.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using listora::EscapeHtmlText;
using listora::HtmlEscape;

TEST(HtmlEscapeTest, MarkupCharactersBecomeEntitiesEachOnce) {
    // Replaced text is not escaped again: "<&" gives "&lt;&amp;". The entry with an embedded NUL
    // passes its length, since a plain literal would end at the NUL.
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"<&", "&lt;&amp;"},
        {"&lt;", "&amp;lt;"},
        {"a > b", "a &gt; b"},
        {R"("quoted")", "&quot;quoted&quot;"},
        {"&&", "&amp;&amp;"},
        {"'single' stays", "'single' stays"},
        {"plain", "plain"},
        {"&nbsp;", "&amp;nbsp;"},
        {"\xe9\x80\xff<", "\xe9\x80\xff&lt;"},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(HtmlEscape(c.in), c.out);
        EXPECT_EQ(EscapeHtmlText(c.in), c.out);
    }
}

TEST(HtmlEscapeTest, EmptyTextIsANonBreakingSpaceOnlyForCells) {
    EXPECT_EQ(HtmlEscape(""), "&nbsp;");
    EXPECT_EQ(EscapeHtmlText(""), "");
}

} // namespace
