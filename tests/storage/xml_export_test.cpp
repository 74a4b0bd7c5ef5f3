/*
 * Builds a small model in memory, exports it as XML and checks the result, both as exact text and
 * as a tree parsed back by pugixml. The fixture registers its managers with one kernel, and Export
 * writes that kernel's model, keeping the text and the parsed tree in members. A node taken from
 * that tree is good only until the next Export, which parses into the same document. Tests that
 * compare raw text do so where parsing would hide a difference, such as escaping against CDATA.
 * The file tests write to a temporary folder and compare the bytes with the text of an in-memory
 * export.
 */
#include "storage/xml_export.h"

#include "core/itm_assignment.h"
#include "core/itm_category.h"
#include "core/itm_resource.h"
#include "core/itm_task.h"
#include "model/assignment_manager.h"
#include "model/category_manager.h"
#include "model/resource_manager.h"
#include "model/task_manager.h"
#include "support/temp_dir.h"
#include "support/test_kernel.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace listora::test {
namespace {

using Names = std::vector<std::string>;

// Text, CDATA and comment nodes are skipped, so the list shows child elements in document order. A
// null node has no children and gives an empty list, so a missing element shows up as a failed
// comparison and not as a crash.
Names ChildNames(const pugi::xml_node& element) {
    Names names;
    for (const pugi::xml_node& child : element.children()) {
        if (child.type() == pugi::node_element) {
            names.emplace_back(child.name());
        }
    }
    return names;
}

// The character data of an element as a reader sees it, and whether it came only from CDATA sections.
std::string TextOf(const pugi::xml_node& element, bool* allCData = nullptr) {
    std::string text;
    // An element without children starts as false, so <Name /> does not pass for CDATA, while an
    // element holding one empty CDATA section does.
    bool onlyCData = element.first_child() != nullptr;
    for (const pugi::xml_node& child : element.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            // The pieces are joined because one value may be spread over several CDATA sections:
            // "a]]" followed by ">b" gives "a]]>b".
            text += child.value();
            // One piece of ordinary text makes the answer false for good, whatever follows it.
            onlyCData = onlyCData && child.type() == pugi::node_cdata;
        }
    }
    if (allCData != nullptr) {
        *allCData = onlyCData;
    }
    return text;
}

// Reads the text and also records a failure if it was not written as CDATA. EXPECT is needed here
// because gtest's ASSERT macros return without a value and cannot be used in a function that
// returns a string.
std::string CDataOf(const pugi::xml_node& element) {
    bool allCData = false;
    std::string text = TextOf(element, &allCData);
    EXPECT_TRUE(allCData) << element.name() << " holds no CDATA section";
    return text;
}

// gtest builds a new fixture for each test, so no task, category or resource carries over from one
// test to the next.
class XmlExportTest : public ::testing::Test {
protected:
    // The kernel is handed the addresses of the fixture's own members, so every manager a test
    // fills is the one the exporter finds through the kernel.
    XmlExportTest() {
        kernel.SetTaskManager(&tasks);
        kernel.SetCategoryManager(&categories);
        kernel.SetResourceManager(&resources);
        kernel.SetAssignmentManager(&assignments);
    }

    // Exports the model and parses the written text back.
    pugi::xml_node Export(const XmlExportHeader& header = {}) {
        XmlDocument document;
        ExportDatabaseXml(kernel, document, header);
        text = document.ToText();
        // Loading replaces the previous tree, and with it every node handed out by an earlier
        // call. The text stays in a member so that a test can search the raw output after the
        // export.
        const pugi::xml_parse_result result = parsed.load_string(text.c_str());
        EXPECT_TRUE(result) << result.description() << "\n" << text;
        // If the root is missing this is a null node. Chained child() calls on it give further
        // null nodes, so the test fails in its comparisons.
        return parsed.child("TQXML");
    }

    // Runs a whole new export on each call, so a node from an earlier call must not be used after
    // the next one. The index counts Task elements from zero in document order, and an index past
    // the end gives a null node.
    pugi::xml_node ExportedTask(std::int32_t index = 0) {
        pugi::xml_node task = Export().child("Body").child("TaskManager").child("Tasks").child("Task");
        for (std::int32_t i = 0; i < index; ++i) {
            task = task.next_sibling("Task");
        }
        return task;
    }

    // The parent is the root or a category made earlier, so a test builds its tree from the top
    // down and siblings in the order of the calls.
    ITMCategory* AddCategory(ITMCategory* parent, const std::string& name, std::int32_t imageIndex) {
        ITMCategory* category = parent->AddChild();
        category->SetName(name);
        category->SetImageIndex(imageIndex);
        return category;
    }

    ITMTask* AddTask(const std::string& name) {
        ITMTask* task = tasks.CreateTask();
        task->SetName(name);
        return task;
    }

    // The kernel is declared before the managers because each of them is constructed from it.
    // Members are destroyed in reverse order, so it also outlives them.
    TestKernel kernel;
    TTMTaskManager tasks{kernel, kernel.context};
    TTMCategoryManager categories{kernel, kernel.context};
    TTMResourceManager resources{kernel, kernel.context};
    TTMAssignmentManager assignments{kernel, kernel.context};
    pugi::xml_document parsed;
    std::string text;
};

// Compares the whole text, which fixes the indentation of two spaces, the form of empty elements
// and the default header of version 21 and type 0. CategoryRoot and Tasks are present even when
// empty, while the resource and assignment parts get their inner list element only once there is
// an item.
TEST_F(XmlExportTest, AnEmptyDatabaseHasEveryPartAndNoItems) {
    const pugi::xml_node root = Export();
    EXPECT_EQ(text, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                    "<TQXML>\n"
                    "  <Header>\n"
                    "    <Version>21</Version>\n"
                    "    <Type>0</Type>\n"
                    "  </Header>\n"
                    "  <Body>\n"
                    "    <CategoryManager>\n"
                    "      <CategoryRoot />\n"
                    "    </CategoryManager>\n"
                    "    <TaskManager>\n"
                    "      <Tasks />\n"
                    "    </TaskManager>\n"
                    "    <ResourceManager />\n"
                    "    <AssignmentManager />\n"
                    "  </Body>\n"
                    "</TQXML>\n");
    EXPECT_EQ(ChildNames(root), (Names{"Header", "Body"}));
}

// Uses its own kernel, on which no manager is ever set, and its own document, since Export works
// on the fixture's kernel. The inner CategoryRoot and Tasks must be there as well.
TEST_F(XmlExportTest, AKernelWithoutManagersStillGivesEveryPart) {
    TestKernel bare;
    XmlDocument document;
    ExportDatabaseXml(bare, document);
    pugi::xml_document reparsed;
    ASSERT_TRUE(reparsed.load_string(document.ToText().c_str()));
    const pugi::xml_node body = reparsed.child("TQXML").child("Body");
    EXPECT_EQ(ChildNames(body), (Names{"CategoryManager", "TaskManager", "ResourceManager", "AssignmentManager"}));
    EXPECT_TRUE(body.child("CategoryManager").child("CategoryRoot"));
    EXPECT_TRUE(body.child("TaskManager").child("Tasks"));
}

// Only the kind is masked: 0x82 is 128 + 2 and leaves 2, and 0xFF leaves 127. The version is
// written as given, as the 7 in the last case shows.
TEST_F(XmlExportTest, TheHeaderCarriesTheFormatVersionAndTheLowSevenBitsOfTheKind) {
    const struct {
        XmlExportHeader header;
        const char* version;
        const char* type;
    } cases[] = {
        {{21, 0}, "21", "0"},
        {{21, 2}, "21", "2"},
        {{21, 0x82}, "21", "2"},
        {{7, 0xFF}, "7", "127"},
    };
    for (const auto& c : cases) {
        const pugi::xml_node header = Export(c.header).child("Header");
        EXPECT_EQ(ChildNames(header), (Names{"Version", "Type"}));
        EXPECT_EQ(TextOf(header.child("Version")), c.version);
        EXPECT_EQ(TextOf(header.child("Type")), c.type);
    }
}

// A document accepts a single root, so the second export must drop the first content before it
// writes. The task added in between proves that the new text comes from the current model.
TEST_F(XmlExportTest, ExportingAgainReplacesTheDocument) {
    XmlDocument document;
    ExportDatabaseXml(kernel, document);
    AddTask("later");
    ExportDatabaseXml(kernel, document);
    pugi::xml_document reparsed;
    ASSERT_TRUE(reparsed.load_string(document.ToText().c_str()));
    EXPECT_EQ(ChildNames(reparsed), (Names{"TQXML"}));
    EXPECT_EQ(ChildNames(reparsed.child("TQXML")), (Names{"Header", "Body"}));
    EXPECT_EQ(ChildNames(reparsed.child("TQXML").child("Body").child("TaskManager").child("Tasks")), (Names{"Task"}));
}

// The tree is Work with Calls and Mail, Inbox below Mail, and Home beside Work. Work is checked
// through to its deepest descendant before Home, the next sibling.
TEST_F(XmlExportTest, CategoriesAreNestedDepthFirstWithSubCategoriesOnlyWhereThereAreChildren) {
    ITMCategory* work = AddCategory(categories.GetRoot(), "Work", 3);
    ITMCategory* calls = AddCategory(work, "Calls <urgent>", 4);
    ITMCategory* mail = AddCategory(work, "Mail", 5);
    ITMCategory* inbox = AddCategory(mail, "Inbox", 6);
    ITMCategory* home = AddCategory(categories.GetRoot(), "Home", 7);

    const pugi::xml_node root = Export().child("Body").child("CategoryManager").child("CategoryRoot");
    // The root category is only a container: it has no id, name or ImageIndex of its own.
    EXPECT_EQ(ChildNames(root), (Names{"SubCategories"}));
    const pugi::xml_node top = root.child("SubCategories");
    EXPECT_EQ(ChildNames(top), (Names{"Category", "Category"}));

    const pugi::xml_node workElement = top.child("Category");
    EXPECT_EQ(ChildNames(workElement), (Names{"id", "name", "ImageIndex", "SubCategories"}));
    EXPECT_EQ(TextOf(workElement.child("id")), work->GetId());
    EXPECT_EQ(CDataOf(workElement.child("name")), "Work");
    EXPECT_EQ(TextOf(workElement.child("ImageIndex")), "3");

    const pugi::xml_node callsElement = workElement.child("SubCategories").child("Category");
    // A leaf has no SubCategories element at all, not an empty one.
    EXPECT_EQ(ChildNames(callsElement), (Names{"id", "name", "ImageIndex"}));
    EXPECT_EQ(TextOf(callsElement.child("id")), calls->GetId());
    EXPECT_EQ(CDataOf(callsElement.child("name")), "Calls <urgent>");
    // A parser returns the same name for escaped text and for CDATA, so only the raw text can tell
    // which of the two was written.
    EXPECT_NE(text.find("<![CDATA[Calls <urgent>]]>"), std::string::npos);

    const pugi::xml_node mailElement = callsElement.next_sibling("Category");
    EXPECT_EQ(TextOf(mailElement.child("id")), mail->GetId());
    const pugi::xml_node inboxElement = mailElement.child("SubCategories").child("Category");
    EXPECT_EQ(TextOf(inboxElement.child("id")), inbox->GetId());
    EXPECT_EQ(TextOf(inboxElement.child("ImageIndex")), "6");
    EXPECT_FALSE(inboxElement.next_sibling());

    const pugi::xml_node homeElement = workElement.next_sibling("Category");
    EXPECT_EQ(TextOf(homeElement.child("id")), home->GetId());
    EXPECT_EQ(CDataOf(homeElement.child("name")), "Home");
    EXPECT_EQ(ChildNames(homeElement), (Names{"id", "name", "ImageIndex"}));
}

// Sets every exported field to a value that can be told apart, then checks the order of the
// elements, their values and the way each is written: Name and the two notes as CDATA, the rest as
// plain text.
TEST_F(XmlExportTest, ATaskHasEveryElementInOrderWithItsValues) {
    ITMCategory* category = AddCategory(categories.GetRoot(), "Work", 0);
    ITMTask* task = AddTask("Call <Ann> & Bob");
    task->SetPriority(tpHigh);
    task->SetIsDueDate(true);
    task->SetDueDate(EncodeDateTime({2024, 3, 5, 14, 30, 0, 0}));
    task->SetCategory(category);
    // This one call also accounts for the expected Complete of 100 and the Status 5 with its text
    // "Ok", which the test never sets itself.
    task->SetDone(true);
    task->SetURL("https://example.org/?a=1&b=2");
    task->SetEstimatedTime(1.5);
    task->SetActualTime(1.0 / 24.0);
    task->SetNote({"first line", "caf\xE9"});
    task->SetNoteRTF({"{\\rtf1 x}"});
    // The dates are set last, so that nothing an earlier setter does to them can remain in the
    // exported values.
    task->SetDateCreated(EncodeDateTime({2024, 1, 2, 3, 4, 5, 0}));
    task->SetDateOpened(EncodeDateTime({2024, 1, 3, 8, 0, 0, 0}));
    task->SetDateModified(EncodeDateTime({2024, 2, 29, 23, 59, 59, 0}));
    task->SetDateCompleted(EncodeDateTime({2024, 3, 1, 12, 0, 1, 0}));

    const pugi::xml_node element = ExportedTask();
    EXPECT_EQ(ChildNames(element),
              (Names{"Id", "Name", "Priority", "PriorityStr", "DueDate", "Done", "CategoryId", "Complete", "Status",
                     "StatusStr", "DateCreated", "DateOpened", "DateModified", "DateCompleted", "URL", "EstimatedTime",
                     "ActualTime", "NotePlainText", "NoteRTFText"}));
    const struct {
        const char* element;
        std::string value;
    } texts[] = {
        {"Id", task->GetId()},
        {"Priority", "3"},
        {"PriorityStr", "High"},
        {"DueDate", "2024-03-05 14:30:00"},
        {"Done", "True"},
        {"CategoryId", category->GetId()},
        {"Complete", "100"},
        {"Status", "5"},
        {"StatusStr", "Ok"},
        {"DateCreated", "2024-01-02 03:04:05"},
        {"DateOpened", "2024-01-03 08:00:00"},
        {"DateModified", "2024-02-29 23:59:59"},
        {"DateCompleted", "2024-03-01 12:00:01"},
        {"URL", "https://example.org/?a=1&b=2"},
        {"EstimatedTime", "1.5"},
        {"ActualTime", "0.0416666666666667"},
    };
    for (const auto& t : texts) {
        // Starts as true, the value that would fail the check below, so the check passes only if
        // TextOf has really stored its answer.
        bool allCData = true;
        EXPECT_EQ(TextOf(element.child(t.element), &allCData), t.value) << t.element;
        EXPECT_FALSE(allCData) << t.element << " is text, not CDATA";
    }
    EXPECT_EQ(CDataOf(element.child("Name")), "Call <Ann> & Bob");
    // The ampersand stays bare inside CDATA but becomes &amp; in the plain text of the URL. Both
    // forms read back the same, so they are checked in the raw text.
    EXPECT_NE(text.find("<Name><![CDATA[Call <Ann> & Bob]]></Name>"), std::string::npos);
    EXPECT_NE(text.find("<URL>https://example.org/?a=1&amp;b=2</URL>"), std::string::npos);
    // "first line\r\ncaf\xE9\r\n" and "{\rtf1 x}\r\n" as stored, byte for byte.
    EXPECT_EQ(CDataOf(element.child("NotePlainText")), "Zmlyc3QgbGluZQ0KY2Fm6Q0K");
    // The 11 stored bytes make three full groups of three and a rest of two, hence 16 characters
    // ending in a single padding sign.
    EXPECT_EQ(CDataOf(element.child("NoteRTFText")), "e1xydGYxIHh9DQo=");
}

// The task indexes in the table follow the order of the AddTask calls. Open status alone does not
// bring out DateOpened: the task at 0 percent lacks it, and the one at 50 percent has it.
TEST_F(XmlExportTest, DueOpenedAndCompletedDatesAppearOnlyWhenTheyApply) {
    AddTask("plain");
    ITMTask* openAtZero = AddTask("open at zero");
    openAtZero->SetStatus(tsOpen);
    openAtZero->SetComplete(0);
    ITMTask* halfDone = AddTask("half done");
    halfDone->SetComplete(50);
    ITMTask* due = AddTask("due");
    // Only the flag is set, not a date, which shows that the flag decides whether DueDate is
    // written.
    due->SetIsDueDate(true);
    const struct {
        std::int32_t index;
        bool dueDate;
        bool dateOpened;
        bool dateCompleted;
    } cases[] = {
        {0, false, false, false},
        {1, false, false, false},
        {2, false, true, false},
        {3, true, false, false},
    };
    for (const auto& c : cases) {
        const pugi::xml_node element = ExportedTask(c.index);
        // Has to stop the test, because a null node has no children and would satisfy every case
        // that expects an element to be absent.
        ASSERT_TRUE(element) << c.index;
        EXPECT_EQ(static_cast<bool>(element.child("DueDate")), c.dueDate) << c.index;
        EXPECT_EQ(static_cast<bool>(element.child("DateOpened")), c.dateOpened) << c.index;
        EXPECT_EQ(static_cast<bool>(element.child("DateCompleted")), c.dateCompleted) << c.index;
        EXPECT_EQ(TextOf(element.child("Done")), "False") << c.index;
    }
    EXPECT_EQ(TextOf(ExportedTask(1).child("Status")), "1");
    EXPECT_EQ(TextOf(ExportedTask(1).child("StatusStr")), "Open");
}

// An unset value keeps its element: an empty CategoryId, a plain 0 for the times, and for the
// notes an explicit empty CDATA section, which the raw text confirms.
TEST_F(XmlExportTest, ATaskWithoutCategoryNoteOrTimesHasEmptyValues) {
    AddTask("bare");
    const pugi::xml_node element = ExportedTask();
    EXPECT_EQ(TextOf(element.child("CategoryId")), "");
    EXPECT_EQ(TextOf(element.child("EstimatedTime")), "0");
    EXPECT_EQ(TextOf(element.child("ActualTime")), "0");
    EXPECT_EQ(CDataOf(element.child("NotePlainText")), "");
    EXPECT_NE(text.find("<NotePlainText><![CDATA[]]></NotePlainText>"), std::string::npos);
    EXPECT_NE(text.find("<NoteRTFText><![CDATA[]]></NoteRTFText>"), std::string::npos);
}

TEST_F(XmlExportTest, TasksFollowTheTaskManagersOrder) {
    AddTask("one");
    AddTask("two");
    AddTask("three");
    // Moves the task at index 2 to index 0, turning one, two, three into three, one, two, so the
    // export cannot pass by following the order of creation.
    tasks.MoveTask(2, 0);
    const pugi::xml_node list = Export().child("Body").child("TaskManager").child("Tasks");
    Names names;
    for (const pugi::xml_node& task : list.children("Task")) {
        names.push_back(CDataOf(task.child("Name")));
    }
    EXPECT_EQ(names, (Names{"three", "one", "two"}));
}

// The sequence ]]> would end a CDATA section early, so it is cut after the two brackets: "a]]>b"
// becomes one section with "a]]" and a second with ">b". Nothing is lost, since a reader joins the
// sections again.
TEST_F(XmlExportTest, TextsHoldingTheCDataEndAreSplitAndReadBackTheSame) {
    AddTask("a]]>b");
    ITMResource* resource = resources.CreateResource();
    resource->SetName("]]>");
    // Two end sequences in a row need a cut in each of them.
    resource->SetPhone("x]]>]]>y");
    // Brackets alone need no cut. Followed by the section's own end they give ]]]]>, in which the
    // first full end sequence starts at the third bracket, so both are read as data.
    resource->SetAddress("]]");
    const pugi::xml_node body = Export().child("Body");
    EXPECT_EQ(CDataOf(body.child("TaskManager").child("Tasks").child("Task").child("Name")), "a]]>b");
    const pugi::xml_node element = body.child("ResourceManager").child("Resources").child("Resource");
    EXPECT_EQ(CDataOf(element.child("name")), "]]>");
    EXPECT_EQ(CDataOf(element.child("Phone")), "x]]>]]>y");
    EXPECT_EQ(CDataOf(element.child("Address")), "]]");
    EXPECT_NE(text.find("<Name><![CDATA[a]]]]><![CDATA[>b]]></Name>"), std::string::npos);
}

// The first name is not valid UTF-8 and is read as Windows-1252: E9 becomes C3 A9 and 80 becomes
// the euro sign, E2 82 AC. The second is valid UTF-8 already and must not be converted once more.
TEST_F(XmlExportTest, ModelTextIsWrittenAsUtf8) {
    AddTask("caf\xE9 \x80");
    AddTask("caf\xC3\xA9");
    EXPECT_EQ(CDataOf(ExportedTask(0).child("Name")), "caf\xC3\xA9 \xE2\x82\xAC");
    EXPECT_EQ(CDataOf(ExportedTask(1).child("Name")), "caf\xC3\xA9");
}

TEST_F(XmlExportTest, ResourcesAndAssignmentsListTheirFieldsInOrder) {
    ITMTask* task = AddTask("task");
    ITMResource* ann = resources.CreateResource();
    ann->SetName("Ann & Co");
    ann->SetDepartment("Sales");
    ann->SetEMail("ann@example.org");
    ann->SetAddress("1 Road <North>");
    ann->SetPhone("+1 555");
    ann->SetJobTitle("Chief");
    ITMResource* bob = resources.CreateResource();
    bob->SetName("Bob");
    ITMAssignment* annOnTask = assignments.Assign(task, ann);
    // Made directly and given a task but no resource, to show that a half-filled assignment is
    // still exported, with an empty ResourceId.
    ITMAssignment* dangling = assignments.CreateAssignment();
    dangling->SetTask(task);

    const pugi::xml_node body = Export().child("Body");
    const pugi::xml_node list = body.child("ResourceManager");
    EXPECT_EQ(ChildNames(list), (Names{"Resources"}));
    EXPECT_EQ(ChildNames(list.child("Resources")), (Names{"Resource", "Resource"}));
    const pugi::xml_node first = list.child("Resources").child("Resource");
    // XML names are case-sensitive, and the spelling differs between the parts: resources and
    // categories have id and name, tasks have Id and Name.
    EXPECT_EQ(ChildNames(first), (Names{"id", "name", "Department", "EMail", "Address", "Phone", "Jobtitle"}));
    EXPECT_EQ(TextOf(first.child("id")), ann->GetId());
    const struct {
        const char* element;
        const char* value;
    } fields[] = {{"name", "Ann & Co"},          {"Department", "Sales"}, {"EMail", "ann@example.org"},
                  {"Address", "1 Road <North>"}, {"Phone", "+1 555"},     {"Jobtitle", "Chief"}};
    for (const auto& f : fields) {
        EXPECT_EQ(CDataOf(first.child(f.element)), f.value) << f.element;
    }
    const pugi::xml_node second = first.next_sibling("Resource");
    EXPECT_EQ(TextOf(second.child("id")), bob->GetId());
    // A field that was never set is still written as an empty CDATA section, or CDataOf would
    // report a failure.
    EXPECT_EQ(CDataOf(second.child("Department")), "");

    const pugi::xml_node links = body.child("AssignmentManager");
    EXPECT_EQ(ChildNames(links), (Names{"Assignments"}));
    EXPECT_EQ(ChildNames(links.child("Assignments")), (Names{"Assignment", "Assignment"}));
    const pugi::xml_node link = links.child("Assignments").child("Assignment");
    EXPECT_EQ(ChildNames(link), (Names{"id", "ResourceId", "TaskId"}));
    EXPECT_EQ(TextOf(link.child("id")), annOnTask->GetId());
    EXPECT_EQ(TextOf(link.child("ResourceId")), ann->GetId());
    EXPECT_EQ(TextOf(link.child("TaskId")), task->GetId());
    const pugi::xml_node loose = link.next_sibling("Assignment");
    EXPECT_EQ(TextOf(loose.child("id")), dangling->GetId());
    EXPECT_EQ(TextOf(loose.child("ResourceId")), "");
    EXPECT_EQ(TextOf(loose.child("TaskId")), task->GetId());
}

TEST_F(XmlExportTest, ExportingToAFileReplacesItWhole) {
    const TempDir folder;
    const std::string path = folder.WriteFile("tasks.tqxml", "stale");
    AddTask("saved");
    ExportDatabaseXmlToFile(kernel, path);
    // Read before the calls below, so it can serve twice: against the in-memory text, and to show
    // that the failed export leaves this file as it was.
    const std::string written = TempDir::ReadFile(path);
    // Called only to fill the text member from the same, unchanged model.
    Export();
    EXPECT_EQ(written, text);
    // The folder does not exist, and the export reports that instead of creating it.
    EXPECT_THROW(ExportDatabaseXmlToFile(kernel, folder.File("no/such/folder.tqxml")), std::system_error);
    EXPECT_EQ(TempDir::ReadFile(path), written);
}

// The file is written as a stream, never built as a tree; it must read exactly as the tree's text.
TEST_F(XmlExportTest, TheStreamedFileIsTheDocumentsText) {
    // The model gathers the inputs most likely to make the two writers differ: quotes, markup
    // characters, empty names, CDATA end sequences, a tab, a control byte and a byte that is not
    // UTF-8.
    ITMCategory* work = AddCategory(categories.GetRoot(), "Work & <play>", 2);
    ITMCategory* calls = AddCategory(work, "", 3);
    AddCategory(calls, "deep]]>er", 4);
    AddCategory(categories.GetRoot(), "Home \"sweet\" 'home'", 5);
    ITMTask* task = AddTask("a]]>b]]>c");
    task->SetCategory(calls);
    task->SetURL("http://x/?a=1&b=<2>");
    task->SetNote({"line one\twith tab", std::string("bell\x07 and caf\xE9")});
    task->SetDone(true);
    AddTask("");
    ITMResource* ann = resources.CreateResource();
    ann->SetName("Ann");
    assignments.Assign(task, ann);
    const TempDir folder;
    const std::string path = folder.File("all.tqxml");
    XmlExportHeader header;
    header.formatVersion = 21;
    header.applicationKind = 2;

    ExportDatabaseXmlToFile(kernel, path, header);

    // Needs the same header as the file. With the default one the Type would be 0 and not 2, and
    // the texts would differ.
    Export(header);
    EXPECT_EQ(TempDir::ReadFile(path), text);
}

TEST_F(XmlExportTest, AVeryDeepTreeIsIndentedOnlySoFar) {
    // Each category lies in a SubCategories element of its own, so this depth gives about 6000
    // levels of elements. At two spaces a level the mean indentation would be some 6000 bytes, on
    // about seven lines for each of the 3000 categories.
    constexpr int kDepth = 3000;
    ITMCategory* parent = categories.GetRoot();
    for (int i = 0; i < kDepth; ++i) {
        parent = AddCategory(parent, "c", 1);
    }
    const TempDir folder;
    const std::string path = folder.File("deep.tqxml");

    ExportDatabaseXmlToFile(kernel, path);

    // Indenting every level would take some 120 MB (its square); bounded, about a kilobyte a level.
    EXPECT_LT(std::filesystem::file_size(path), 2000U * kDepth);
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(path.c_str()));
    int depth = 0;
    // Each pass goes one category down. The last one has no SubCategories, so the assignment in
    // the condition gives a null node and ends the loop. Counting every level shows that limiting
    // the indentation does not limit the nesting.
    for (pugi::xml_node level = document.select_node("/TQXML/Body/CategoryManager/CategoryRoot").node();
         (level = level.child("SubCategories").child("Category"));) {
        ++depth;
    }
    EXPECT_EQ(depth, kDepth);
}

// Opening the path for writing would follow the link and overwrite the file it points to. The
// export has to put a new file in the link's place, so the target keeps its content and the path
// is no longer a link.
TEST_F(XmlExportTest, AnExportReplacesALinkAtItsPathInsteadOfWritingThroughIt) {
    const TempDir folder;
    const std::string elsewhere = folder.WriteFile("elsewhere.txt", "precious");
    const std::string path = folder.File("out.tqxml");
    std::filesystem::create_symlink(elsewhere, path);

    ExportDatabaseXmlToFile(kernel, path);

    EXPECT_EQ(TempDir::ReadFile(elsewhere), "precious");
    EXPECT_FALSE(std::filesystem::is_symlink(path));
    pugi::xml_document document;
    EXPECT_TRUE(document.load_file(path.c_str()));
}

} // namespace
} // namespace listora::test
