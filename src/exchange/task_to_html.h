#pragma once

#include "core/task_types.h"
#include "exchange/task_field_text.h"

#include <string>
#include <string_view>
#include <vector>

namespace listora {

class ITMAssignmentManager;
class ITMTask;
class TTaskColumn;
class TTaskColumnList;

struct ModelContext;

// Renders one task or a list of tasks as a complete HTML page showing the visible fields of a
// message field list, in that list's order. The page is a list of lines; PageText makes the one
// text a message body or a file needs.
class TTaskToHTML {
public:
    // Neither the field list, the context nor the assignment manager is owned; all must outlive
    // the renderer. Field list changes (visible flags) show in the next page rendered.
    TTaskToHTML(const TTaskColumnList& fields, const listora::ModelContext& context,
                ITMAssignmentManager* assignments = nullptr);

    // Appends the page for `tasks` to `lines`: the single-task layout for one task, a table for
    // more, nothing at all for none. The title is escaped.
    void RenderHtml(listora::TextLines& lines, const std::vector<ITMTask*>& tasks, std::string_view title) const;

    // Every line followed by CR LF.
    static std::string PageText(const listora::TextLines& lines);

    // The task's URL as a link, or "&nbsp;" when it has none.
    static std::string HyperlinkHtml(const ITMTask& task);

    // The escaped value line of one field (the link for the hyperlink field).
    std::string ValueHtml(ITMTask& task, int fieldId) const;

private:
    void RenderTable(listora::TextLines& lines, const std::vector<ITMTask*>& tasks) const;
    void RenderSingleTask(listora::TextLines& lines, ITMTask& task) const;

    const TTaskColumnList& m_fields;
    listora::TaskFieldText m_text;
};

} // namespace listora
