/*
 * Checks resources and their manager: the text fields, lookup by id and position, what deletion
 * does to assignments and listeners, and the archive format. AssignmentModel supplies the managers
 * and an event log; a test calls Listen() at the point from which events matter to it. The archive
 * tests compare what the manager writes with bytes that Strings puts together field by field, and
 * feed such bytes back under several versions or in damaged form.
 */
#include "assignment_test_support.h"

#include "model/resource_deletion.h"
#include "io/archive_error.h"
#include "io/memory_stream.h"
#include "io/tm_archive.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace listora::test {
namespace {

using listora::ArchiveError;
using listora::ArchiveMode;
using listora::MemoryStream;
using listora::test::AssignmentModel;
using Log = std::vector<std::string>;

// Upper case is the form in which SetId keeps an id, so these constants can be compared with GetId
// and passed to FindById directly.
const std::string kIdAnn = "{A0000000-0000-0000-0000-000000000001}";
const std::string kIdBob = "{B0000000-0000-0000-0000-000000000002}";

class ResourceTest : public ::testing::Test, protected AssignmentModel {};

TEST_F(ResourceTest, ANewResourceHasOnlyEmptyTexts) {
    const ITMResource* resource = resources.CreateResource();
    // The getters return references to strings held by the resource, so their addresses stay
    // usable throughout the loop.
    for (const std::string* text :
         {&resource->GetName(), &resource->GetEMail(), &resource->GetAddress(), &resource->GetPhone(),
          &resource->GetJobTitle(), &resource->GetTodoFileName(), &resource->GetDepartment()}) {
        EXPECT_EQ(*text, "");
    }
    EXPECT_EQ(resource->GetDisplayName(), "");
    EXPECT_EQ(&static_cast<const TTMResource*>(resource)->GetManager(), &resources);
}

// All setters run before the first getter, and each text contains its field's name, so a setter
// that wrote into another field would be caught. The byte \xE9 lies outside ASCII and must come
// back unchanged.
TEST_F(ResourceTest, EverySetterStoresItsOwnField) {
    using Setter = std::function<void(ITMResource&, const std::string&)>;
    using Getter = std::function<const std::string&(const ITMResource&)>;
    const struct {
        const char* field;
        Setter set;
        Getter get;
    } fields[] = {
        {"EMail", &ITMResource::SetEMail, &ITMResource::GetEMail},
        {"Address", &ITMResource::SetAddress, &ITMResource::GetAddress},
        {"Phone", &ITMResource::SetPhone, &ITMResource::GetPhone},
        {"JobTitle", &ITMResource::SetJobTitle, &ITMResource::GetJobTitle},
        {"TodoFileName", &ITMResource::SetTodoFileName, &ITMResource::GetTodoFileName},
        {"Department", &ITMResource::SetDepartment, &ITMResource::GetDepartment},
    };
    Listen();
    ITMResource* resource = resources.CreateResource();
    for (const auto& f : fields) {
        f.set(*resource, std::string(f.field) + " value\xE9");
    }
    for (const auto& f : fields) {
        EXPECT_EQ(f.get(*resource), std::string(f.field) + " value\xE9") << f.field;
    }
    EXPECT_TRUE(events.log.empty());
}

// Without a job title the name stands alone, with no empty parentheses.
TEST_F(ResourceTest, TheDisplayNameAddsTheJobTitleInParentheses) {
    ITMResource* ann = AddResource("Ann");
    EXPECT_EQ(ann->GetDisplayName(), "Ann");
    ann->SetJobTitle("Clerk");
    EXPECT_EQ(ann->GetDisplayName(), "Ann (Clerk)");
}

// Positions follow the order of creation. SetId raises letters to upper case but FindById takes
// the text as given, so Bob is not found under the lower-case id that was set. A bad position
// gives null, and an unknown id gives the index -1.
TEST_F(ResourceTest, ResourcesAreFoundByTheirExactIdAndPosition) {
    ITMResource* ann = AddResource("Ann");
    ITMResource* bob = AddResource("Bob");
    bob->SetId("{b0000000-0000-0000-0000-000000000002}");

    EXPECT_EQ(resources.GetCount(), 2);
    EXPECT_EQ(resources.GetResource(0), ann);
    EXPECT_EQ(resources.GetResource(1), bob);
    EXPECT_EQ(resources.GetResource(2), nullptr);
    EXPECT_EQ(resources.GetResource(-1), nullptr);
    EXPECT_EQ(resources.FindById(kIdBob), bob);
    EXPECT_EQ(resources.IndexOfId(kIdBob), 1);
    EXPECT_EQ(resources.IndexOfId(ann->GetId()), 0);
    EXPECT_EQ(resources.FindById("{b0000000-0000-0000-0000-000000000002}"), nullptr);
    EXPECT_EQ(resources.IndexOfId(""), -1);

    // An id that another resource holds stays with it.
    ann->SetId(kIdBob);
    EXPECT_NE(ann->GetId(), kIdBob);
    EXPECT_EQ(resources.FindById(kIdBob), bob);
    // Ann must still be found under whatever id she ends up with, so the refused id may not leave
    // her out of the lookup.
    EXPECT_EQ(resources.FindById(ann->GetId()), ann);
}

TEST_F(ResourceTest, CreatingTellsNobodyUntilTheCreatorNotifies) {
    Listen();
    // The deletion tests get resource events after Listen() alone, so this registers the same
    // listener again. Events must still be logged once, and one removal must silence them.
    resources.AddResourceListener(&events.resources);
    ITMResource* ann = AddResource("Ann");
    ITMResource* bob = AddResource("Bob");
    EXPECT_TRUE(events.log.empty());

    resources.NotifyResourceAdded(bob);
    resources.NotifyResourceChanged(ann);
    resources.RemoveResourceListener(&events.resources);
    resources.NotifyResourceChanged(bob);
    EXPECT_EQ(events.log, (Log{"R+ Bob 1", "R* Ann 0"}));
}

// The assignments start as t1>Bob at 0, t1>Ann at 1 and t2>Bob at 2. Bob's are removed from the
// back, 2 and then 0, so removing one does not shift the next. The resource is announced first and
// reported deleted last, when its assignments are gone; Ann's assignment and both tasks stay.
TEST_F(ResourceTest, DeletingAResourceDeletesItsAssignmentsFirst) {
    ITMResource* ann = AddResource("Ann");
    ITMResource* bob = AddResource("Bob");
    ITMTask* t1 = AddTask("t1");
    ITMTask* t2 = AddTask("t2");
    assignments.Assign(t1, bob);
    assignments.Assign(t1, ann);
    assignments.Assign(t2, bob);
    // Copied, because bob cannot be asked for its id after the deletion.
    const std::string bobId = bob->GetId();
    Listen();

    resources.DeleteResource(1);
    EXPECT_EQ(events.log, (Log{"R- Bob 1", "A- t2>Bob 2", "A deleted 2", "A- t1>Bob 0", "A deleted 0", "R deleted 1"}));
    EXPECT_EQ(Links(), (Log{"t1>Ann"}));
    EXPECT_EQ(resources.GetCount(), 1);
    EXPECT_EQ(resources.FindById(bobId), nullptr);
    EXPECT_EQ(tasks.GetCount(), 2);

    events.log.clear();
    // One resource is left, at position 0, so both calls miss and must do nothing.
    resources.DeleteResource(1);
    resources.DeleteResource(-1);
    EXPECT_TRUE(events.log.empty());

    // Deleting by pointer takes the assignments along too: t1>Ann was still there.
    resources.DeleteResourceItem(ann);
    EXPECT_EQ(resources.GetCount(), 0);
    EXPECT_EQ(assignments.GetCount(), 0);
}

// Both resources are reported at position 0, because Bob moves up once Ann is gone. Bob's
// assignment still goes between his two events, as in a single deletion.
TEST_F(ResourceTest, ClearResourcesDeletesFromTheFrontInOneBatch) {
    AddResource("Ann");
    AddResource("Bob");
    assignments.Assign(AddTask("t"), resources.GetResource(1));
    Listen();

    resources.ClearResources();
    EXPECT_EQ(events.log, (Log{"R- Ann 0", "R deleted 0", "R- Bob 0", "A- t>Bob 0", "A deleted 0", "R deleted 0"}));
    EXPECT_EQ(resources.GetCount(), 0);
    // Zero shows that the batch opened for the clearing has been closed again.
    EXPECT_EQ(kernel.UpdateCount(), 0);
}

// Removing R2 and then R0 leaves R1, R3, R4 and R5 at positions 0 to 3. IndexOfId is checked next
// to GetResource because both must agree after the shift.
TEST_F(ResourceTest, IndexesFollowDeletionsInTheMiddle) {
    std::vector<ITMResource*> added;
    for (int i = 0; i < 6; ++i) {
        added.push_back(AddResource("R" + std::to_string(i)));
    }
    resources.DeleteResourceItem(added[2]);
    resources.DeleteResourceItem(added[0]);
    const std::vector<ITMResource*> left{added[1], added[3], added[4], added[5]};
    for (std::int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(resources.GetResource(i), left[static_cast<std::size_t>(i)]);
        EXPECT_EQ(resources.IndexOfId(left[static_cast<std::size_t>(i)]->GetId()), i);
    }
}

// A refusal leaves the resource in place and returns false. The name goes into the question as it
// is, with the "&" unchanged. After the accepted call ann must not be used, since the resource is
// gone.
TEST_F(ResourceTest, DeletionIsConfirmedWithTheResourceName) {
    ITMResource* ann = AddResource("Ann & Co");
    assignments.Assign(AddTask("t"), ann);

    kernel.prompter.SetNextAnswer(false);
    EXPECT_FALSE(listora::ConfirmAndDeleteResource(resources, *ann, kernel.prompter));
    EXPECT_EQ(resources.GetCount(), 1);

    kernel.prompter.SetNextAnswer(true);
    EXPECT_TRUE(listora::ConfirmAndDeleteResource(resources, *ann, kernel.prompter));
    EXPECT_EQ(resources.GetCount(), 0);
    EXPECT_EQ(assignments.GetCount(), 0);
    const std::string question = "Are you sure you want to delete this resource?\r'Ann & Co'";
    EXPECT_EQ(kernel.prompter.Texts(), (Log{question, question}));
    EXPECT_EQ(kernel.prompter.Messages()[1].kind, listora::PromptKind::Confirmation);
}

// Builds archive bytes field by field.
std::string Strings(std::int32_t count, const std::vector<std::string>& texts) {
    MemoryStream stream;
    TTMArch archive(stream, ArchiveMode::Write);
    // The count is passed separately from the texts so that a test can make the two disagree.
    archive.WriteInt32(count);
    for (const std::string& text : texts) {
        archive.WriteString(text);
    }
    return stream.TakeBytes();
}

class ResourceArchiveTest : public ResourceTest {
protected:
    void Load(const std::string& bytes, std::int32_t version) {
        MemoryStream stream(bytes);
        TTMArch archive(stream, ArchiveMode::Read);
        // The version must be set before loading, because it decides how many fields are read for
        // a resource.
        archive.SetVersion(version);
        resources.LoadFromArchive(archive);
        // Bytes left over would mean that the reader took fewer fields than the record holds.
        EXPECT_TRUE(stream.AtEnd());
    }

    std::string Save() {
        MemoryStream stream;
        TTMArch archive(stream, ArchiveMode::Write);
        resources.SaveToArchive(archive);
        return stream.TakeBytes();
    }
};

// After the count come eight strings per resource: id, name, e-mail, address, phone, job title,
// to-do file name and department. Fields are told apart by position alone, so empty ones are
// written as well: Bob fills eight strings, six of them empty.
TEST_F(ResourceArchiveTest, WritesEveryFieldOfEveryResource) {
    ITMResource* ann = AddResource("Ann", "Sales");
    ann->SetId(kIdAnn);
    ann->SetEMail("ann@example.org");
    ann->SetAddress("1 Road");
    ann->SetPhone("555");
    ann->SetJobTitle("Clerk");
    ann->SetTodoFileName("ann_todo");
    AddResource("Bob")->SetId(kIdBob);

    EXPECT_EQ(Save(), Strings(2, {kIdAnn, "Ann", "ann@example.org", "1 Road", "555", "Clerk", "ann_todo", "Sales",
                                  kIdBob, "Bob", "", "", "", "", "", ""}));
}

// The count is written even for an empty list; a block without one is an error to the reader, as
// the damaged "empty" case shows.
TEST_F(ResourceArchiveTest, NoResourcesWriteACountOfZero) {
    EXPECT_EQ(Save(), Strings(0, {}));
}

// Six strings are common to all versions here. Version 9 adds the to-do file name and version 11
// the department, so the pairs 8 and 9, and 10 and 11, sit on either side of a change. Fields that
// a version lacks stay empty.
TEST_F(ResourceArchiveTest, EachFormatReadsTheFieldsItHas) {
    const std::vector<std::string> common{kIdAnn, "Ann", "a@x", "Road", "555", "Clerk"};
    const struct {
        std::int32_t version;
        std::vector<std::string> extra;
        const char* todoFileName;
        const char* department;
    } cases[] = {
        {8, {}, "", ""},
        {9, {"ann_todo"}, "ann_todo", ""},
        {10, {"ann_todo"}, "ann_todo", ""},
        {11, {"ann_todo", "Sales"}, "ann_todo", "Sales"},
        {21, {"ann_todo", "Sales"}, "ann_todo", "Sales"},
    };
    for (const auto& c : cases) {
        // With a new model for each case the id is free, so the loaded resource keeps kIdAnn and
        // is the only one.
        AssignmentModel model;
        std::vector<std::string> record = common;
        record.insert(record.end(), c.extra.begin(), c.extra.end());
        MemoryStream stream(Strings(1, record));
        TTMArch archive(stream, ArchiveMode::Read);
        archive.SetVersion(c.version);
        model.resources.LoadFromArchive(archive);
        // Catches a reader that stops too early, such as one that takes six strings of a version
        // 11 record and leaves two behind.
        EXPECT_TRUE(stream.AtEnd()) << c.version;
        ASSERT_EQ(model.resources.GetCount(), 1) << c.version;
        const ITMResource* ann = model.resources.GetResource(0);
        EXPECT_EQ(ann->GetId(), kIdAnn);
        EXPECT_EQ(ann->GetName(), "Ann");
        EXPECT_EQ(ann->GetEMail(), "a@x");
        EXPECT_EQ(ann->GetAddress(), "Road");
        EXPECT_EQ(ann->GetPhone(), "555");
        EXPECT_EQ(ann->GetJobTitle(), "Clerk");
        EXPECT_EQ(ann->GetTodoFileName(), c.todoFileName) << c.version;
        EXPECT_EQ(ann->GetDepartment(), c.department) << c.version;
    }
}

// The saved block holds both resources, so loading it into the same manager gives 2 + 2 = 4, and
// position 3 is the copy of Ann. Loading sends no events, just as creating does not.
TEST_F(ResourceArchiveTest, ReadingAddsToTheResourcesHeldAndRoundTrips) {
    AddResource("Already here");
    Listen();
    ITMResource* ann = AddResource("Ann", "Sales");
    ann->SetJobTitle("Clerk");
    const std::string bytes = Save();

    Load(bytes, 21);
    EXPECT_EQ(resources.GetCount(), 4);
    // The ids were taken already, so the copies get their own.
    EXPECT_EQ(resources.FindById(ann->GetId()), ann);
    EXPECT_NE(resources.GetResource(3)->GetId(), ann->GetId());
    EXPECT_EQ(resources.GetResource(3)->GetDisplayName(), "Ann (Clerk)");
    EXPECT_EQ(resources.GetResource(3)->GetDepartment(), "Sales");
    EXPECT_TRUE(events.log.empty());

    // In an empty model the ids are free and are kept, which is what lets the second archive match
    // the first byte for byte.
    AssignmentModel fresh;
    MemoryStream stream(bytes);
    TTMArch archive(stream, ArchiveMode::Read);
    archive.SetVersion(21);
    fresh.resources.LoadFromArchive(archive);
    MemoryStream again;
    TTMArch writer(again, ArchiveMode::Write);
    fresh.resources.SaveToArchive(writer);
    EXPECT_EQ(again.TakeBytes(), bytes);
}

// The block with a count of 3 holds one full record of eight strings and just the id of a second.
// The short record has six of the eight strings that version 21 reads. 0x7FFFFFFF is the largest
// count that fits and must end in ArchiveError, not in another exception such as a failed
// allocation.
TEST_F(ResourceArchiveTest, DamagedBlocksRaiseTheArchiveError) {
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"negative count", Strings(-1, {})},
        {"absurd count", Strings(0x7FFFFFFF, {})},
        {"count beyond the records", Strings(3, {kIdAnn, "Ann", "", "", "", "", "", "", kIdBob})},
        {"record cut short", Strings(1, {kIdAnn, "Ann", "", "", "", ""})},
    };
    for (const auto& c : cases) {
        // The model is destroyed right after the failed load, so a block that was read in part
        // must leave the manager in a state that can still be torn down.
        AssignmentModel model;
        MemoryStream stream(c.bytes);
        TTMArch archive(stream, ArchiveMode::Read);
        archive.SetVersion(21);
        EXPECT_THROW(model.resources.LoadFromArchive(archive), ArchiveError) << c.what;
    }
}

} // namespace
} // namespace listora::test
