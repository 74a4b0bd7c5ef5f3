/*
 * Writes the whole database as one iCalendar text and merges such a text back into a kernel.
 * Categories and resources travel as X properties of the calendar, with their ids, parents and
 * images in X parameters; tasks travel as VTODO components. On import the categories and resources
 * of all calendars are read before the first task is applied. Those whose id the kernel already
 * knows are left as they are, while tasks are added or updated and counted.
 */
#include "exchange/icalendar/calendar_file.h"

#include "core/text_toolkit.h"
#include "core/itm_category.h"
#include "core/itm_category_manager.h"
#include "core/itm_kernel.h"
#include "core/itm_resource.h"
#include "core/itm_resource_manager.h"
#include "core/itm_task.h"
#include "core/itm_task_manager.h"
#include "core/scoped_update.h"
#include "exchange/icalendar/ical_values.h"
#include "exchange/icalendar/vtodo_names.h"
#include "exchange/icalendar/vtodo_reader.h"
#include "exchange/icalendar/vtodo_writer.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace listora {

namespace {

// Writing and reading share these names, and XParameter compares them exactly. With a changed id
// name, categories and resources in files already written would read as having no id and be
// skipped.
constexpr const char* kIdParameter = "X-LISTORA-ID";
constexpr const char* kParentParameter = "X-LISTORA-PARENT";
constexpr const char* kImageParameter = "X-LISTORA-IMAGE";

// The property takes ownership of the parameter, so the caller has nothing to free.
void AddXParameter(icalproperty* property, const char* name, const std::string& value) {
    icalparameter* parameter = icalparameter_new_x(value.c_str());
    icalparameter_set_xname(parameter, name);
    icalproperty_add_parameter(property, parameter);
}

// Gives an empty string when the parameter is absent, which callers treat like an empty value. The
// walk uses the property's own iterator, so it does not disturb a caller's walk over the
// properties of the calendar.
std::string XParameter(icalproperty* property, const char* name) {
    for (icalparameter* p = icalproperty_get_first_parameter(property, ICAL_X_PARAMETER); p != nullptr;
         p = icalproperty_get_next_parameter(property, ICAL_X_PARAMETER)) {
        if (icalparameter_get_xname(p) != nullptr && std::strcmp(icalparameter_get_xname(p), name) == 0 &&
            icalparameter_get_xvalue(p) != nullptr)
            return icalparameter_get_xvalue(p);
    }
    return {};
}

// The caller owns the result until it is added to a component, which then frees it.
icalproperty* NewX(const char* name, const std::string& value) {
    icalproperty* property = icalproperty_new_x(value.c_str());
    icalproperty_set_x_name(property, name);
    return property;
}

// The tree in order, parents before children; walked with a stack, as a damaged tree may be deep.
void AddCategories(icalcomponent* calendar, const ITMCategory& root) {
    // Children are pushed last to first so that they are popped in their own order. For a root
    // with A (holding A1) and B the output is A, A1, B. The root itself is not written.
    std::vector<const ITMCategory*> pending;
    for (std::int32_t i = root.GetChildCount() - 1; i >= 0; --i)
        pending.push_back(root.GetChild(i));
    while (!pending.empty()) {
        const ITMCategory* category = pending.back();
        pending.pop_back();
        icalproperty* property = NewX(ical_names::kCategory, EncodeBytes(category->GetName()));
        AddXParameter(property, kIdParameter, category->GetId());
        // A top-level category gets no parent parameter; ReadCategories puts a category without a
        // known parent under the root.
        if (category->GetParent() != nullptr && !category->GetParent()->IsRoot())
            AddXParameter(property, kParentParameter, category->GetParent()->GetId());
        AddXParameter(property, kImageParameter, std::to_string(category->GetImageIndex()));
        icalcomponent_add_property(calendar, property);
        for (std::int32_t i = category->GetChildCount() - 1; i >= 0; --i)
            pending.push_back(category->GetChild(i));
    }
}

void AddResources(icalcomponent* calendar, const ITMResourceManager& resources) {
    for (std::int32_t i = 0; i < resources.GetCount(); ++i) {
        const ITMResource& r = *resources.GetResource(i);
        std::string value;
        for (const std::string* field :
             {&r.GetName(), &r.GetDepartment(), &r.GetEMail(), &r.GetAddress(), &r.GetPhone(), &r.GetJobTitle()}) {
            // The comma depends on the field's position, not on the text so far: with an empty
            // name the value must still start with a comma, or the department would be read as the
            // name. Comparing addresses tells the name from another field with equal text.
            if (!value.empty() || field != &r.GetName())
                value += ',';
            value += EncodeBytes(*field);
        }
        icalproperty* property = NewX(ical_names::kResource, value);
        AddXParameter(property, kIdParameter, r.GetId());
        icalcomponent_add_property(calendar, property);
    }
}

// A single pass: a parent has to come before its children, as AddCategories writes them, because a
// child whose parent is not found yet goes under the root.
void ReadCategories(ITMKernel& kernel, icalcomponent* calendar) {
    ITMCategoryManager& categories = *kernel.GetCategoryManager();
    for (icalproperty* p = icalcomponent_get_first_property(calendar, ICAL_X_PROPERTY); p != nullptr;
         p = icalcomponent_get_next_property(calendar, ICAL_X_PROPERTY)) {
        if (icalproperty_get_x_name(p) == nullptr ||
            std::strcmp(icalproperty_get_x_name(p), ical_names::kCategory) != 0)
            continue;
        const std::string id = XParameter(p, kIdParameter);
        std::string name;
        // All reasons to skip are checked before AddChild, so a refused property leaves no
        // half-filled category in the tree.
        if (id.empty() || categories.FindById(id) != nullptr || icalproperty_get_x(p) == nullptr ||
            !DecodeBytes(icalproperty_get_x(p), name))
            continue;
        ITMCategory* parent = categories.FindById(XParameter(p, kParentParameter));
        ITMCategory* category = (parent != nullptr ? parent : categories.GetRoot())->AddChild();
        category->SetId(id);
        category->SetName(name);
        double image = 0;
        // A missing or unreadable image number leaves the new category's own default.
        if (ReadNumber(XParameter(p, kImageParameter), image))
            category->SetImageIndex(static_cast<std::int32_t>(image));
        // Announced last, when id, name and image are set, so listeners see the finished category.
        categories.NotifyCategoryAdded(category);
    }
}

void ReadResources(ITMKernel& kernel, icalcomponent* calendar) {
    ITMResourceManager& resources = *kernel.GetResourceManager();
    for (icalproperty* p = icalcomponent_get_first_property(calendar, ICAL_X_PROPERTY); p != nullptr;
         p = icalcomponent_get_next_property(calendar, ICAL_X_PROPERTY)) {
        if (icalproperty_get_x_name(p) == nullptr ||
            std::strcmp(icalproperty_get_x_name(p), ical_names::kResource) != 0)
            continue;
        const std::string id = XParameter(p, kIdParameter);
        if (id.empty() || resources.FindById(id) != nullptr || icalproperty_get_x(p) == nullptr)
            continue;
        // Splitting comes before decoding, so a separator is told from text by the encoding alone.
        // The order of the six parts must match the list in AddResources.
        const std::vector<std::string> parts = SplitText(icalproperty_get_x(p), ',');
        std::vector<std::string> fields(parts.size());
        bool readable = parts.size() == 6;
        // Stops at the first part that does not decode; the resource is then skipped as a whole.
        for (std::size_t i = 0; readable && i < parts.size(); ++i)
            readable = DecodeBytes(parts[i], fields[i]);
        if (!readable)
            continue;
        ITMResource* resource = resources.CreateResource();
        resource->SetId(id);
        resource->SetName(fields[0]);
        resource->SetDepartment(fields[1]);
        resource->SetEMail(fields[2]);
        resource->SetAddress(fields[3]);
        resource->SetPhone(fields[4]);
        resource->SetJobTitle(fields[5]);
        resources.NotifyResourceAdded(resource);
    }
}

} // namespace

std::string DatabaseCalendarText(ITMKernel& kernel) {
    IcalComponentPtr calendar = NewCalendar();
    AddCategories(calendar.get(), *kernel.GetCategoryManager()->GetRoot());
    AddResources(calendar.get(), *kernel.GetResourceManager());
    // The _r form returns a buffer that belongs to the caller, so it is freed once the text is
    // copied.
    char* head = icalcomponent_as_ical_string_r(calendar.get());
    std::string text(head != nullptr ? head : "");
    icalmemory_free_buffer(head);
    // The closing line is cut off, the tasks are appended as text and the line is put back at the
    // end. This way only one task's component exists at a time instead of a tree of all tasks.
    static constexpr std::string_view kEnd = "END:VCALENDAR\r\n";
    if (text.size() >= kEnd.size())
        text.resize(text.size() - kEnd.size());
    const ITMTaskManager& tasks = *kernel.GetTaskManager();
    // 2048 bytes a task is only an estimate to save reallocations; longer tasks still fit, as the
    // string grows.
    text.reserve(text.size() + static_cast<std::size_t>(tasks.GetCount()) * 2048);
    for (std::int32_t i = 0; i < tasks.GetCount(); ++i) {
        IcalComponentPtr todo = WriteVTodo(kernel, *tasks.GetTask(i));
        char* part = icalcomponent_as_ical_string_r(todo.get());
        text += part;
        icalmemory_free_buffer(part);
    }
    text += kEnd;
    return text;
}

void WriteCalendarFile(ITMKernel& kernel, const std::string& path, AtomicFileOptions options) {
    // The text is complete before the file is opened, so a failure while building it does not
    // touch the path.
    const std::string text = DatabaseCalendarText(kernel);
    AtomicFile file(path, options);
    file.Write(text);
    file.Commit();
}

CalendarImportCounts ImportCalendarText(ITMKernel& kernel, std::string_view text) {
    const ParsedCalendar parsed = ParseCalendarText(text);
    // A parse error is thrown before the kernel is changed.
    if (!parsed.error.empty())
        throw std::runtime_error(parsed.error);
    CalendarImportCounts counts;
    // Lives until the function returns or throws, so categories, resources and tasks fall into one
    // update.
    ScopedUpdate<ITMKernel> batch(kernel);
    for (icalcomponent* calendar : parsed.calendars) {
        ReadCategories(kernel, calendar);
        ReadResources(kernel, calendar);
    }
    for (const ParsedCalendar::Todo& todo : parsed.todos) {
        // Reset for each task: one that ApplyVTodo does not mark as added counts as updated.
        bool added = false;
        ApplyVTodo(kernel, todo, added);
        ++(added ? counts.added : counts.updated);
    }
    return counts;
}

CalendarImportCounts ImportCalendarFile(ITMKernel& kernel, const std::string& path) {
    // Binary mode hands the line ends to the parser as they stand in the file.
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::system_error(errno, std::generic_category(), "cannot open \"" + path + "\"");
    std::ostringstream bytes;
    bytes << file.rdbuf();
    if (file.bad())
        throw std::system_error(errno, std::generic_category(), "cannot read \"" + path + "\"");
    return ImportCalendarText(kernel, bytes.str());
}

// Counts of 3 and 2 read "3 tasks added, 2 updated."
std::string CalendarImportSummary(const CalendarImportCounts& counts) {
    return std::to_string(counts.added) + " tasks added, " + std::to_string(counts.updated) + " updated.";
}

} // namespace listora
