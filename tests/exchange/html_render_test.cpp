/*
 * Renders lists of tasks into whole HTML pages and compares the lines. Two tasks or more give a
 * table with a heading row and a note row below the tasks that have a note, a single task gives
 * rows of caption and value with the note after the table, and an empty list gives no output.
 * Tests pick the visible fields with ShowOnly before rendering. Render starts from an empty list
 * because RenderHtml appends, and Page puts the fixed start and end around an expected body.
 */
#include "exchange/task_to_html.h"

#include "exchange/html_test_support.h"
#include "exchange/task_field_text.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace listora::test {
namespace {

using listora::EncodeDate;
using listora::EncodeTime;
using listora::TextLines;
using listora::test::HtmlModel;
namespace field = listora::message_field;

class HtmlRenderTest : public ::testing::Test {
protected:
    TextLines Render(const std::vector<ITMTask*>& tasks, const std::string& title = "Tasks Info") {
        TextLines lines;
        html.RenderHtml(lines, tasks, title);
        return lines;
    }

    HtmlModel model;
    TTaskToHTML html{model.fields, model.kernel.context, &model.assignments};
};

// Holds the default title of Render twice, in the head and in the heading, so Page fits just those
// renderings that keep that title. The two stand at the indexes 3 and 7.
const TextLines kPageStart = {"<html>",   "<head>",  "<title>", "Tasks Info",
                              "</title>", "</head>", "<body>",  "<h3>Tasks Info</h3>"};

TextLines Page(const TextLines& body) {
    TextLines page = kPageStart;
    page.insert(page.end(), body.begin(), body.end());
    page.emplace_back("</body></html>");
    return page;
}

TEST_F(HtmlRenderTest, TableOfTwoTasksWithTheVisibleFieldsInListOrder) {
    // Chosen out of list order on purpose: the list's order decides.
    model.ShowOnly({field::kDueDate, field::kNote, field::kHyperlink, field::kPriority, field::kName});
    // The two tasks complement each other: Call has a note and a due date but no link, Mail has a
    // link but neither of the others. This covers empty cells and a missing note row.
    ITMTask* call = model.AddTask("Call");
    call->SetPriority(tpHigh);
    call->SetIsDueDate(true);
    call->SetDueDate(EncodeDate(2024, 3, 20) + EncodeTime(14, 30));
    call->SetNote({"Ask about", "the offer"});
    ITMTask* mail = model.AddTask("Mail");
    mail->SetURL("http://example.com/a");

    // The note is visible but gets no column. It fills a row of its own across the other four,
    // hence colspan 4, and its lines stay together in one entry with CRLF inside.
    const TextLines expected = Page({
        R"(<table border="1" cellpaddig="0" cellspacing="0" width="100%">)",
        "<tr>",
        "<th>",
        "Name",
        "</th>",
        "<th>",
        "Priority",
        "</th>",
        "<th>",
        "Hyperlink",
        "</th>",
        "<th>",
        "Due Date",
        "</th>",
        "</tr>",
        "<tr>",
        R"(<td align="left">)",
        "Call",
        "</td>",
        R"(<td align="center">)",
        "High",
        "</td>",
        R"(<td align="left">)",
        "&nbsp;",
        "</td>",
        R"(<td align="center">)",
        "3/20/2024",
        "</td>",
        "</tr>",
        "<tr>",
        R"(<td colspan="4">)",
        "<pre><i>Ask about\r\nthe offer\r\n</i></pre>",
        "</td>",
        "</tr>",
        "<tr>",
        R"(<td align="left">)",
        "Mail",
        "</td>",
        R"(<td align="center">)",
        "Normal",
        "</td>",
        R"(<td align="left">)",
        R"(<a href="http://example.com/a">http://example.com/a</a>)",
        "</td>",
        R"(<td align="center">)",
        "&nbsp;",
        "</td>",
        "</tr>",
        "</table>",
    });
    EXPECT_EQ(Render({call, mail}), expected);
}

TEST_F(HtmlRenderTest, SingleTaskAsCaptionAndValueRows) {
    model.ShowOnly({field::kName, field::kHyperlink, field::kNote, field::kDaysLeft});
    ITMTask* call = model.AddTask("Call");
    call->SetIsDueDate(true);
    // Midnight of 20 March is 4 days and 14 hours after the clock, yet Days Left must read 5.
    // Cutting off the fraction would give 4.
    call->SetDueDate(EncodeDate(2024, 3, 20));
    call->SetURL("http://example.com/");
    call->SetNote({"Bring the file"});

    const TextLines expected = Page({
        R"(<table border="0" cellpaddig="2" cellspacing="2">)",
        "<tr>",
        R"(<td align="right">)",
        "<b>Name:</b>",
        "</td>",
        "<td>",
        "Call",
        "</td>",
        "</tr>",
        "<tr>",
        R"(<td align="right">)",
        "<b>Hyperlink:</b>",
        "</td>",
        R"(<td align="left">)",
        R"(<a href="http://example.com/">http://example.com/</a>)",
        "</td>",
        "</tr>",
        "<tr>",
        R"(<td align="right">)",
        "<b>Days Left:</b>",
        "</td>",
        "<td>",
        "5",
        "</td>",
        "</tr>",
        "</table>",
        "<br><pre><i>Bring the file\r\n</i></pre>",
    });
    EXPECT_EQ(Render({call}), expected);
}

TEST_F(HtmlRenderTest, EmptyListRendersNothingAtAll) {
    // An entry that is already there shows both that nothing was added and that the list was not
    // cleared.
    TextLines lines = {"kept"};
    html.RenderHtml(lines, {}, "Tasks Info");
    EXPECT_EQ(lines, TextLines{"kept"});
}

TEST_F(HtmlRenderTest, PageIsAppendedAfterExistingLines) {
    model.ShowOnly({field::kName});
    TextLines lines = {"kept"};
    html.RenderHtml(lines, {model.AddTask("A")}, "T");
    // Must stop the test here, as the index below needs at least two entries.
    ASSERT_GT(lines.size(), 2u);
    EXPECT_EQ(lines.front(), "kept");
    EXPECT_EQ(lines[1], "<html>");
    EXPECT_EQ(lines.back(), "</body></html>");
}

TEST_F(HtmlRenderTest, PageTextEndsEveryLineWithCrLf) {
    // Three entries give three line ends: the empty one keeps its own, and so does the last.
    EXPECT_EQ(TTaskToHTML::PageText({"<html>", "", "</body></html>"}), "<html>\r\n\r\n</body></html>\r\n");
    EXPECT_EQ(TTaskToHTML::PageText({}), "");
}

TEST_F(HtmlRenderTest, HiddenFieldsAreLeftOut) {
    model.ShowOnly({field::kName});
    ITMTask* call = model.AddTask("Call");
    call->SetNote({"secret note"});
    call->SetURL("http://hidden.example/");
    const TextLines lines = Render({call, model.AddTask("Other")});
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("secret"), std::string::npos) << line;
        EXPECT_EQ(line.find("hidden.example"), std::string::npos) << line;
        EXPECT_EQ(line.find("Priority"), std::string::npos) << line;
        EXPECT_EQ(line.find("Normal"), std::string::npos) << line;
    }
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "<th>"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), R"(<td align="left">)"), 2);
}

TEST_F(HtmlRenderTest, NoteRowOnlyForTasksWithANote) {
    model.ShowOnly({field::kName, field::kNote});
    ITMTask* bare = model.AddTask("Bare");
    ITMTask* noted = model.AddTask("Noted");
    noted->SetNote({"x"});
    const TextLines lines = Render({bare, noted});
    EXPECT_EQ(std::count(lines.begin(), lines.end(), R"(<td colspan="1">)"), 1);
    // The name is followed by the end of its cell and the end of its row, so two steps from the
    // name reach the row's end. The next row must then be Noted's own, with its name three steps
    // further on.
    const auto bareRowEnd = std::find(lines.begin(), lines.end(), "Bare") + 2;
    ASSERT_EQ(*bareRowEnd, "</tr>");
    EXPECT_EQ(*(bareRowEnd + 1), "<tr>");
    EXPECT_EQ(*(bareRowEnd + 3), "Noted");
}

TEST_F(HtmlRenderTest, SingleTaskWithoutNoteHasNoNoteLine) {
    model.ShowOnly({field::kName, field::kNote});
    const TextLines lines = Render({model.AddTask("Bare")});
    // The page's closing line comes last, so the entry before it is the last one of the body.
    EXPECT_EQ(lines[lines.size() - 2], "</table>");
}

TEST_F(HtmlRenderTest, NoteColspanCountsEveryOtherVisibleField) {
    ITMTask* a = model.AddTask("A");
    a->SetNote({"n"});
    // ShowOnly is not called here: the list starts with the note and 21 other fields visible, and
    // both the headings and the colspan must count those 21.
    const TextLines lines = Render({a, model.AddTask("B")});
    EXPECT_EQ(std::count(lines.begin(), lines.end(), R"(<td colspan="21">)"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "<th>"), 21);
}

TEST_F(HtmlRenderTest, OnlyTheNoteVisibleGivesEmptyRowsAndNoteRows) {
    // With no column left, the heading and task rows stay, without cells, and the colspan becomes
    // 0.
    model.ShowOnly({field::kNote});
    ITMTask* a = model.AddTask("A");
    a->SetNote({"first"});
    ITMTask* b = model.AddTask("B");
    b->SetNote({"second"});
    const TextLines expected = Page({
        R"(<table border="1" cellpaddig="0" cellspacing="0" width="100%">)",
        "<tr>",
        "</tr>",
        "<tr>",
        "</tr>",
        "<tr>",
        R"(<td colspan="0">)",
        "<pre><i>first\r\n</i></pre>",
        "</td>",
        "</tr>",
        "<tr>",
        "</tr>",
        "<tr>",
        R"(<td colspan="0">)",
        "<pre><i>second\r\n</i></pre>",
        "</td>",
        "</tr>",
        "</table>",
    });
    EXPECT_EQ(Render({a, b}), expected);
}

TEST_F(HtmlRenderTest, MarkupInNamesNotesAndLinksIsEscaped) {
    model.ShowOnly({field::kName, field::kNote, field::kHyperlink, field::kCategory});
    ITMTask* task = model.AddTask("<&");
    task->SetNote({R"(a < b && "c" > d)"});
    // The address goes into the attribute and into the link text and must be escaped in both: a
    // bare quote would end the attribute early.
    task->SetURL(R"(http://x/?a=1&b="2"><script>)");
    task->SetCategory(model.AddCategory(R"(R&D "lab")"));
    const TextLines lines = Render({task, model.AddTask("Plain")});
    const auto has = [&](const std::string& line) { return std::count(lines.begin(), lines.end(), line) == 1; };
    EXPECT_TRUE(has("&lt;&amp;"));
    EXPECT_TRUE(has("<pre><i>a &lt; b &amp;&amp; &quot;c&quot; &gt; d\r\n</i></pre>"));
    EXPECT_TRUE(has("R&amp;D &quot;lab&quot;"));
    EXPECT_TRUE(has(R"(<a href="http://x/?a=1&amp;b=&quot;2&quot;&gt;&lt;script&gt;">)"
                    R"(http://x/?a=1&amp;b=&quot;2&quot;&gt;&lt;script&gt;</a>)"));
}

TEST_F(HtmlRenderTest, TitleIsEscapedButCaptionsAreKeptAsStored) {
    model.ShowOnly({field::kDueDateTime, field::kName});
    const TextLines lines = Render({model.AddTask("A"), model.AddTask("B")}, "To Do List for 'R&D <x>'");
    EXPECT_EQ(lines[3], "To Do List for 'R&amp;D &lt;x&gt;'");
    EXPECT_EQ(lines[7], "<h3>To Do List for 'R&amp;D &lt;x&gt;'</h3>");
    // Captions are written raw, so this ampersand stays as it is, unlike the one in the title.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Due Date&Time"), 1);
}

TEST_F(HtmlRenderTest, EightBitBytesPassUnchanged) {
    model.ShowOnly({field::kName, field::kNote});
    // The blank after \xe9 also ends the escape, which takes as many hex digits as follow. The
    // bytes are not valid UTF-8, so decoding and re-encoding the text on the way to the page would
    // alter them.
    const std::string name = "Caf\xe9 \xfc\x80\xff";
    ITMTask* task = model.AddTask(name);
    task->SetNote({"\xa0\xe4"});
    const TextLines lines = Render({task});
    EXPECT_EQ(std::count(lines.begin(), lines.end(), name), 1);
    EXPECT_EQ(lines[lines.size() - 2], "<br><pre><i>\xa0\xe4\r\n</i></pre>");
}

TEST_F(HtmlRenderTest, ChangedVisibleFlagsShowInTheNextPage) {
    model.ShowOnly({field::kName});
    ITMTask* task = model.AddTask("A");
    const std::size_t before = Render({task}).size();
    model.ShowOnly({field::kName, field::kStatus});
    // A field adds one row of eight entries to a single task's page: the row start, a caption cell
    // and a value cell of three entries each, and the row end.
    EXPECT_EQ(Render({task}).size(), before + 8);
}

} // namespace
} // namespace listora::test
