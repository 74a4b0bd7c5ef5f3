#pragma once

#include "exchange/html_test_support.h"
#include "exchange/task_to_html.h"

#include <initializer_list>
#include <string>

namespace listora::test {

// The HTML model with resources to assign tasks to.
class TeamModel : public HtmlModel {
public:
    ITMResource* AddResource(const std::string& name, const std::string& email, const std::string& todoFile = "") {
        ITMResource* resource = resources.CreateResource();
        resource->SetName(name);
        resource->SetEMail(email);
        resource->SetTodoFileName(todoFile);
        return resource;
    }

    TTMTask* AddTaskDue(const std::string& name, DateTime due, TTaskPriority priority = tpNormal) {
        TTMTask* task = AddTask(name);
        task->SetIsDueDate(true);
        task->SetDueDate(due);
        task->SetPriority(priority);
        return task;
    }

    void Assign(ITMTask* task, std::initializer_list<ITMResource*> people) {
        for (ITMResource* person : people)
            assignments.Assign(task, person);
    }

    // The page RenderHtml makes of the tasks, as a file or message body holds it.
    std::string Page(const std::vector<ITMTask*>& list, const std::string& title) {
        const TTaskToHTML renderer(fields, kernel.context, &assignments);
        TextLines lines;
        renderer.RenderHtml(lines, list, title);
        return TTaskToHTML::PageText(lines);
    }
};

} // namespace listora::test
