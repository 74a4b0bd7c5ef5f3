/*
 * Turns the kernel's categories, tasks, resources and assignments into one "TQXML" element tree.
 * Both ExportDatabaseXml and ExportDatabaseXmlToFile make the root element and hand it to
 * WriteDatabaseXml, which writes the header and then calls the four part writers on the same body
 * element. The tree is built in document order: an element gets its own fields and descendants
 * before its next sibling is added, which lets the same code feed the in-memory document and the
 * streaming file writer. Links between items are written as ids, not as nested elements.
 */
#include "storage/xml_export.h"

#include "core/itm_assignment.h"
#include "core/itm_assignment_manager.h"
#include "core/itm_category.h"
#include "core/itm_category_manager.h"
#include "core/itm_kernel.h"
#include "core/itm_resource.h"
#include "core/itm_resource_manager.h"
#include "core/itm_task.h"
#include "core/itm_task_manager.h"
#include "model/task_note.h"
#include "storage/xml_values.h"

#include <string>
#include <utility>
#include <vector>

namespace listora {

namespace {

// A missing link becomes an empty id, so the element that holds it is still added, for example
// "CategoryId" for a task without a category.
std::string IdOf(const TTMBaseItem* item) {
    return item != nullptr ? item->GetId() : std::string();
}

// Writes the category's own fields only. The new element is returned so that WriteCategoriesXml
// can add "SubCategories" below them.
XmlElement WriteCategory(const ITMCategory& category, XmlElement parent) {
    XmlElement element = parent.AddElement("Category");
    element.AddText("id", category.GetId());
    element.AddCData("name", category.GetName());
    element.AddText("ImageIndex", std::to_string(category.GetImageIndex()));
    return element;
}

// Three dates depend on the task's state and are left out when they do not apply; the other
// elements are added for every task.
void WriteTask(const ITMTask& task, XmlElement tasks) {
    XmlElement element = tasks.AddElement("Task");
    element.AddText("Id", task.GetId());
    element.AddCData("Name", task.GetName());
    // Priority and status are each written twice, as the number of the enum value and as its text.
    // Renumbering either enum would therefore change the exported files.
    element.AddText("Priority", std::to_string(static_cast<int>(task.GetPriority())));
    element.AddText("PriorityStr", task.GetPriorityText());
    // Without the flag the element is missing altogether, so "no due date" differs from a due date
    // that XmlDateTimeText turns into an empty text.
    if (task.GetIsDueDate()) {
        element.AddText("DueDate", XmlDateTimeText(task.GetDueDate()));
    }
    element.AddText("Done", task.GetDone() ? "True" : "False");
    element.AddText("CategoryId", IdOf(task.GetCategory()));
    element.AddText("Complete", std::to_string(task.GetComplete()));
    element.AddText("Status", std::to_string(static_cast<int>(task.GetStatus())));
    element.AddText("StatusStr", task.GetStatusText());
    element.AddText("DateCreated", XmlDateTimeText(task.GetDateCreated()));
    // Progress above zero is what counts as opened here: a task at 0 gets no "DateOpened", a task
    // at 25 does.
    if (task.GetComplete() > 0) {
        element.AddText("DateOpened", XmlDateTimeText(task.GetDateOpened()));
    }
    element.AddText("DateModified", XmlDateTimeText(task.GetDateModified()));
    if (task.GetDone()) {
        element.AddText("DateCompleted", XmlDateTimeText(task.GetDateCompleted()));
    }
    element.AddText("URL", task.GetURL());
    element.AddText("EstimatedTime", XmlDecimalText(task.GetEstimatedTime()));
    element.AddText("ActualTime", XmlDecimalText(task.GetActualTime()));
    // Base64 yields only letters, digits, "+", "/" and "=", so neither control characters nor a
    // "]]>" inside a note can break the CDATA section.
    element.AddBase64CData("NotePlainText", task.GetNoteText());
    element.AddBase64CData("NoteRTFText", task.GetNoteRTFText());
}

} // namespace

// The root category itself is not written, only what lies below it. Without a root, "CategoryRoot"
// stays empty.
void WriteCategoriesXml(const ITMCategoryManager& manager, XmlElement body) {
    XmlElement root = body.AddElement("CategoryManager").AddElement("CategoryRoot");
    const ITMCategory* top = manager.GetRoot();
    if (top == nullptr) {
        return;
    }
    // Walked with an explicit stack: a tree read from a damaged file may be deeper than the call stack.
    struct Level {
        // One open category on the path from the root to the place now being written.
        const ITMCategory* category;
        // Index of the child to visit next; the children before it are already written or skipped.
        std::int32_t nextChild;
        // The element that receives this category's children.
        XmlElement subCategories;
    };
    // The last level is the deepest. With A (child A1) and B under the root, the loop writes A,
    // pushes A, writes A1, pops A and then writes B, so the output is in depth-first order.
    std::vector<Level> levels;
    // "SubCategories" is added only for a category that reports children, here and for the levels
    // below, so a leaf has no such element.
    if (top->GetChildCount() > 0) {
        levels.push_back({top, 0, root.AddElement("SubCategories")});
    }
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.nextChild >= level.category->GetChildCount()) {
            levels.pop_back();
            continue;
        }
        // The index moves on before the null check, so a null child is skipped instead of being
        // fetched again forever.
        const ITMCategory* child = level.category->GetChild(level.nextChild++);
        if (child == nullptr) {
            continue;
        }
        XmlElement element = WriteCategory(*child, level.subCategories);
        if (child->GetChildCount() > 0) {
            // This may move the vector's storage and leave the reference "level" dangling, so
            // nothing after it in this pass may use "level".
            levels.push_back({child, 0, element.AddElement("SubCategories")});
        }
    }
}

// "Tasks" is added even when there are no tasks, unlike the inner lists of resources and
// assignments.
void WriteTasksXml(const ITMTaskManager& manager, XmlElement body) {
    XmlElement tasks = body.AddElement("TaskManager").AddElement("Tasks");
    for (std::int32_t i = 0; i < manager.GetCount(); ++i) {
        if (const ITMTask* task = manager.GetTask(i)) {
            WriteTask(*task, tasks);
        }
    }
}

void WriteResourcesXml(const ITMResourceManager& manager, XmlElement body) {
    XmlElement part = body.AddElement("ResourceManager");
    // With no resources the part stays an empty "ResourceManager" without a "Resources" list, the
    // same shape WriteDatabaseXml gives when the manager is missing.
    if (manager.GetCount() == 0) {
        return;
    }
    XmlElement resources = part.AddElement("Resources");
    for (std::int32_t i = 0; i < manager.GetCount(); ++i) {
        const ITMResource* resource = manager.GetResource(i);
        if (resource == nullptr) {
            continue;
        }
        XmlElement element = resources.AddElement("Resource");
        element.AddText("id", resource->GetId());
        element.AddCData("name", resource->GetName());
        element.AddCData("Department", resource->GetDepartment());
        element.AddCData("EMail", resource->GetEMail());
        element.AddCData("Address", resource->GetAddress());
        element.AddCData("Phone", resource->GetPhone());
        element.AddCData("Jobtitle", resource->GetJobTitle());
    }
}

// Each assignment joins a resource and a task by their ids. As with resources, an empty manager
// leaves only the outer element.
void WriteAssignmentsXml(const ITMAssignmentManager& manager, XmlElement body) {
    XmlElement part = body.AddElement("AssignmentManager");
    if (manager.GetCount() == 0) {
        return;
    }
    XmlElement assignments = part.AddElement("Assignments");
    for (std::int32_t i = 0; i < manager.GetCount(); ++i) {
        const ITMAssignment* assignment = manager.GetAssignment(i);
        if (assignment == nullptr) {
            continue;
        }
        XmlElement element = assignments.AddElement("Assignment");
        element.AddText("id", assignment->GetId());
        // A link that is null is written as an empty id; the assignment itself is kept.
        element.AddText("ResourceId", IdOf(assignment->GetResource()));
        element.AddText("TaskId", IdOf(assignment->GetTask()));
    }
}

namespace {

// The part order is fixed here: categories, tasks, resources, assignments. Categories and
// resources thus come before the tasks and assignments that refer to them by id, except that tasks
// precede resources, which they do not mention.
void WriteDatabaseXml(const ITMKernel& kernel, XmlElement root, const XmlExportHeader& header) {
    XmlElement head = root.AddElement("Header");
    head.AddText("Version", std::to_string(header.formatVersion));
    // The mask drops the top bit: a kind of 0x82 (130) is written as 2.
    head.AddText("Type", std::to_string(header.applicationKind & 0x7F));

    XmlElement body = root.AddElement("Body");
    if (const ITMCategoryManager* categories = kernel.GetCategoryManager()) {
        WriteCategoriesXml(*categories, body);
    } else {
        // Repeats by hand the shape WriteCategoriesXml leaves when there is no root category; the
        // other fallbacks below do the same for their parts. Change both places together.
        body.AddElement("CategoryManager").AddElement("CategoryRoot");
    }
    if (const ITMTaskManager* tasks = kernel.GetTaskManager()) {
        WriteTasksXml(*tasks, body);
    } else {
        body.AddElement("TaskManager").AddElement("Tasks");
    }
    if (const ITMResourceManager* resources = kernel.GetResourceManager()) {
        WriteResourcesXml(*resources, body);
    } else {
        body.AddElement("ResourceManager");
    }
    if (const ITMAssignmentManager* assignments = kernel.GetAssignmentManager()) {
        WriteAssignmentsXml(*assignments, body);
    } else {
        body.AddElement("AssignmentManager");
    }
}

} // namespace

void ExportDatabaseXml(const ITMKernel& kernel, XmlDocument& document, const XmlExportHeader& header) {
    // Cleared first, so a document that is used again holds only the new export.
    document.Clear();
    WriteDatabaseXml(kernel, document.AddRoot("TQXML"), header);
}

void ExportDatabaseXmlToFile(const ITMKernel& kernel, const std::string& path, const XmlExportHeader& header,
                             AtomicFileOptions options) {
    XmlStreamWriter writer(path, options);
    WriteDatabaseXml(kernel, writer.AddRoot("TQXML"), header);
    // Comes last, once the whole tree is written. An exception thrown while writing leaves the
    // function before this call.
    writer.Finish();
}

} // namespace listora
