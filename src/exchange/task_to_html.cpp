/*
 * Builds an HTML page from tasks as a list of text lines. RenderHtml writes the head, the title
 * and the closing tags, and hands the body to RenderSingleTask for one task or to RenderTable for
 * more. Both walk the visible columns through ForEachVisible, take each value from ValueHtml and
 * hold the note back until the other fields are written. The field list is read anew for each
 * page.
 */
#include "exchange/task_to_html.h"

#include "core/message_field_list.h"
#include "core/itm_task.h"
#include "exchange/html_escape.h"
#include "model/task_note.h"

namespace listora {

namespace {

using listora::ColumnAlignment;
using listora::TextLines;
namespace field = listora::message_field;

// A value outside the three cases also drops out of the switch and gives "left".
const char* AlignmentText(ColumnAlignment alignment) {
    switch (alignment) {
    case ColumnAlignment::Right:
        return "right";
    case ColumnAlignment::Center:
        return "center";
    case ColumnAlignment::Left:
        break;
    }
    return "left";
}

std::string CellOpening(ColumnAlignment alignment) {
    return std::string("<td align=\"") + AlignmentText(alignment) + "\">";
}

// The pre element keeps the note's line breaks and runs of spaces. Only the note is escaped,
// before the tags are put around it.
std::string NoteHtml(std::string_view note) {
    return "<pre><i>" + listora::HtmlEscape(note) + "</i></pre>";
}

// Calls `visit` for every visible entry of the list, in order.
template <typename Visit> void ForEachVisible(const TTaskColumnList& fields, Visit visit) {
    // Null and hidden entries are skipped here for every caller, so the heading row and the value
    // rows of a table are built from the same columns.
    for (int i = 0; i < fields.Count(); ++i) {
        const TTaskColumn* column = fields.Item(i);
        if (column != nullptr && column->Visible())
            visit(*column);
    }
}

} // namespace

TTaskToHTML::TTaskToHTML(const TTaskColumnList& fields, const listora::ModelContext& context,
                         ITMAssignmentManager* assignments)
    : m_fields(fields), m_text(context, assignments) {}

// The task pointers must not be null, as the layouts dereference them unchecked. Lines already in
// the list stay in front of the page.
void TTaskToHTML::RenderHtml(TextLines& lines, const std::vector<ITMTask*>& tasks, std::string_view title) const {
    if (tasks.empty())
        return;
    // The title usually carries a resource's name, which may hold markup characters of its own.
    const std::string escapedTitle = listora::EscapeHtmlText(title);
    lines.insert(lines.end(), {"<html>", "<head>", "<title>", escapedTitle, "</title>", "</head>", "<body>",
                               "<h3>" + escapedTitle + "</h3>"});
    if (tasks.size() == 1)
        RenderSingleTask(lines, *tasks.front());
    else
        RenderTable(lines, tasks);
    lines.emplace_back("</body></html>");
}

std::string TTaskToHTML::PageText(const TextLines& lines) {
    return listora::NoteText(lines);
}

std::string TTaskToHTML::HyperlinkHtml(const ITMTask& task) {
    const std::string& url = task.GetURL();
    if (url.empty())
        return "&nbsp;";
    // Escaped in the attribute and the text alike: a quote in a stored link must not end the
    // attribute; browsers read the entities back, so the link itself is unchanged.
    const std::string link = listora::EscapeHtmlText(url);
    return "<a href=\"" + link + "\">" + link + "</a>";
}

// The hyperlink is handled first because its value is markup with the URL already escaped; passing
// it through HtmlEscape would show the tags as text.
std::string TTaskToHTML::ValueHtml(ITMTask& task, int fieldId) const {
    if (fieldId == field::kHyperlink)
        return HyperlinkHtml(task);
    return listora::HtmlEscape(m_text.Text(task, fieldId));
}

void TTaskToHTML::RenderTable(TextLines& lines, const std::vector<ITMTask*>& tasks) const {
    lines.emplace_back(R"(<table border="1" cellpaddig="0" cellspacing="0" width="100%">)");
    lines.emplace_back("<tr>");
    ForEachVisible(m_fields, [&](const TTaskColumn& column) {
        // The note gets no heading because it has no cell in the task's row. The value loop below
        // must leave out the same field, or values would stand under the wrong headings.
        if (column.FieldId() != field::kNote)
            lines.insert(lines.end(), {"<th>", column.Caption(), "</th>"});
    });
    lines.emplace_back("</tr>");

    for (ITMTask* task : tasks) {
        lines.emplace_back("<tr>");
        // Counted for each task so that the note row can span the whole table: with name, due date
        // and note visible, the count is 2 and the note cell gets colspan="2".
        int cellCount = 0;
        bool noteWanted = false;
        ForEachVisible(m_fields, [&](const TTaskColumn& column) {
            if (column.FieldId() == field::kNote) {
                noteWanted = true;
                return;
            }
            ++cellCount;
            lines.insert(lines.end(), {CellOpening(column.Alignment()), ValueHtml(*task, column.FieldId()), "</td>"});
        });
        lines.emplace_back("</tr>");
        const std::string_view note = task->GetNoteText();
        // The note follows as a row of its own, after the task's row is closed. A task with an
        // empty note adds no such row.
        if (noteWanted && !note.empty()) {
            lines.insert(lines.end(), {"<tr>", "<td colspan=\"" + std::to_string(cellCount) + "\">", NoteHtml(note),
                                       "</td>", "</tr>"});
        }
    }
    lines.emplace_back("</table>");
}

void TTaskToHTML::RenderSingleTask(TextLines& lines, ITMTask& task) const {
    lines.emplace_back(R"(<table border="0" cellpaddig="2" cellspacing="2">)");
    bool noteWanted = false;
    ForEachVisible(m_fields, [&](const TTaskColumn& column) {
        // Wherever the note stands in the field list, it is only remembered here and written below
        // the closed table.
        if (column.FieldId() == field::kNote) {
            noteWanted = true;
            return;
        }
        // Only the link follows its column's alignment in this layout; other values use a plain
        // cell, while the captions are all right-aligned.
        const std::string valueCell =
            column.FieldId() == field::kHyperlink ? CellOpening(column.Alignment()) : std::string("<td>");
        lines.insert(lines.end(), {"<tr>", CellOpening(ColumnAlignment::Right), "<b>" + column.Caption() + ":</b>",
                                   "</td>", valueCell, ValueHtml(task, column.FieldId()), "</td>", "</tr>"});
    });
    lines.emplace_back("</table>");
    const std::string_view note = task.GetNoteText();
    if (noteWanted && !note.empty())
        lines.push_back("<br>" + NoteHtml(note));
}

} // namespace listora
