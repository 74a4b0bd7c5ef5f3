/*
 * Checks how the category tree is read from and written to archive blocks, largely by comparing
 * with bytes put together field by field. Reading follows one path: bytes go into a memory stream,
 * an archive in read mode wraps it, the version is set and the tree loads itself. The version has
 * to be set before loading because it decides whether records carry Expanded entries. Damaged
 * blocks must end in ArchiveError and still leave the tree and its id index in agreement.
 */
#include "category_test_support.h"

#include "io/archive_error.h"
#include "io/memory_stream.h"
#include "io/tm_archive.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace listora::test {
namespace {

using listora::ArchiveError;
using listora::ArchiveMode;
using listora::MemoryStream;
using listora::test::CategoryEventLog;
using listora::test::CategoryModel;

const std::string kIdA = "{11111111-1111-1111-1111-111111111111}";
const std::string kIdB = "{22222222-2222-2222-2222-222222222222}";
const std::string kIdC = "{33333333-3333-3333-3333-333333333333}";

// Builds archive bytes field by field.
class Bytes {
public:
    // Returning the object lets calls be chained in the order of the fields. The values go through
    // the same archive class that the tree uses, so a comparison checks which fields are written
    // and in what order, not how a single value is encoded.
    Bytes& Int(std::int32_t value) {
        m_archive.WriteInt32(value);
        return *this;
    }
    Bytes& Byte(std::uint8_t value) {
        m_archive.WriteByte(value);
        return *this;
    }
    Bytes& Text(const std::string& text) {
        m_archive.WriteString(text);
        return *this;
    }
    // Id, Name and ImageIndex of a category record.
    Bytes& Record(const std::string& id, const std::string& name, std::int32_t imageIndex) {
        return Text(id).Text(name).Int(imageIndex);
    }
    std::string Take() { return m_stream.TakeBytes(); }

private:
    // The stream must be declared before the archive: members are built in declaration order, and
    // the archive is given the stream when it is built.
    MemoryStream m_stream;
    TTMArch m_archive{m_stream, ArchiveMode::Write};
};

class CategoryArchiveTest : public ::testing::Test, protected CategoryModel {
protected:
    // Besides loading, this checks that the reader used up the whole block. Bytes left over would
    // mean that it had taken the record for a shorter one, and whatever follows in an archive
    // would be misread.
    void Load(const std::string& bytes, std::int32_t version) {
        MemoryStream stream(bytes);
        TTMArch archive(stream, ArchiveMode::Read);
        archive.SetVersion(version);
        categories.LoadFromArchive(archive);
        EXPECT_TRUE(stream.AtEnd());
    }

    std::string Save() {
        MemoryStream stream;
        TTMArch archive(stream, ArchiveMode::Write);
        categories.SaveToArchive(archive);
        return stream.TakeBytes();
    }
};

TEST_F(CategoryArchiveTest, WritesTheTreeDepthFirstWithExpandedEntries) {
    ITMCategory* a = Add("A");
    a->SetId(kIdA);
    a->SetImageIndex(1);
    // The entries are set in the order 1, 0 but expected as 0, 1, so they are written by ascending
    // key. The entry set to false is written too: A's record has two entries, (0, 0) and (1, 1),
    // followed by its child count of 1. The leading 2 of the block counts the top-level
    // categories, as the root has no record.
    a->SetExpanded(1, true);
    a->SetExpanded(0, false);
    ITMCategory* b = Add("A/B");
    b->SetId(kIdB);
    ITMCategory* c = Add("C");
    c->SetId(kIdC);
    c->SetImageIndex(4);

    // Each record: Id, Name, ImageIndex, the Expanded entries (key, byte), then its children.
    // clang-format off
    const std::string expected = Bytes()
                                     .Int(2)
                                     .Record(kIdA, "A", 1).Int(2).Int(0).Byte(0).Int(1).Byte(1).Int(1)
                                     .Record(kIdB, "B", 0).Int(0).Int(0)
                                     .Record(kIdC, "C", 4).Int(0).Int(0)
                                     .Take();
    // clang-format on
    EXPECT_EQ(Save(), expected);
}

TEST_F(CategoryArchiveTest, RoundTripRebuildsTheSameTree) {
    Add("A")->SetExpanded(0, true);
    Add("A/B");
    Add("A/B/C")->SetImageIndex(3);
    Add("A/D");
    Add("E")->SetExpanded(1, true);
    const std::string bytes = Save();

    CategoryModel copy;
    CategoryEventLog events(copy.categories);
    copy.categories.AddCategoryListener(&events);
    // Gives the load something to remove. Its deletion is the only thing the log shows afterwards.
    copy.Add("Old");
    MemoryStream stream(bytes);
    TTMArch archive(stream, ArchiveMode::Read);
    // Of the versions used here, 21 is the one whose records have Expanded entries; 20 and below
    // lack them.
    archive.SetVersion(21);
    copy.categories.LoadFromArchive(archive);

    EXPECT_EQ(copy.Shape(), "A(B(C) D) E");
    EXPECT_EQ(events.log, (std::vector<std::string>{"Deleting Old 0", "Deleted 0"}));
    for (const char* path : {"A", "A/B", "A/B/C", "A/D", "E"}) {
        const ITMCategory* original = At(path);
        const ITMCategory* read = copy.At(path);
        EXPECT_EQ(read->GetId(), original->GetId()) << path;
        EXPECT_EQ(copy.categories.FindById(original->GetId()), read) << path;
        EXPECT_EQ(read->GetImageIndex(), original->GetImageIndex()) << path;
        for (const std::int32_t view : {0, 1}) {
            EXPECT_EQ(read->GetExpanded(view), original->GetExpanded(view)) << path;
        }
    }
    // Five categories were read and the root counts as well.
    EXPECT_EQ(copy.categories.GetCount(), 6);
    EXPECT_EQ(copy.At("A/B/C")->GetLevel(), 3);
    EXPECT_EQ(copy.At("A/D")->GetIndex(), 1);
}

TEST_F(CategoryArchiveTest, OlderFormatsHaveNoExpandedEntries) {
    // The child count follows the image index directly. A has image 2 and one child, B has image 0
    // and none. Read as version 21, A's child count would be taken for a number of Expanded
    // entries.
    const std::string block =
        Bytes().Int(1).Text(kIdA).Text("A").Int(2).Int(1).Text(kIdB).Text("B").Int(0).Int(0).Take();
    for (const std::int32_t version : {7, 12, 20}) {
        CategoryModel model;
        MemoryStream stream(block);
        TTMArch archive(stream, ArchiveMode::Read);
        archive.SetVersion(version);
        model.categories.LoadFromArchive(archive);
        EXPECT_TRUE(stream.AtEnd()) << version;
        EXPECT_EQ(model.Shape(), "A(B)") << version;
        EXPECT_EQ(model.At("A")->GetId(), kIdA);
        EXPECT_EQ(model.At("A")->GetImageIndex(), 2);
        EXPECT_FALSE(model.At("A")->GetExpanded(0));
    }
    // Written back in the current format, each record carries an empty entry list.
    Load(block, 20);
    EXPECT_EQ(
        Save(),
        Bytes().Int(1).Text(kIdA).Text("A").Int(2).Int(0).Int(1).Text(kIdB).Text("B").Int(0).Int(0).Int(0).Take());
}

TEST_F(CategoryArchiveTest, ReadingEmptiesTheTreeAndItsTasksFirst) {
    Add("Old");
    AddTask("old task", At("Old"));
    Load(Bytes().Int(1).Text(kIdA).Text("New").Int(0).Int(0).Int(0).Take(), 21);
    EXPECT_EQ(Shape(), "New");
    // The task filed under the old category goes with it, so loading over a filled tree also
    // removes tasks.
    EXPECT_EQ(tasks.GetCount(), 0);
    EXPECT_EQ(categories.GetCount(), 2);
}

TEST_F(CategoryArchiveTest, ARepeatedIdStaysWithTheFirstCategory) {
    Load(Bytes().Int(2).Record(kIdA, "First", 0).Int(0).Int(0).Record(kIdA, "Second", 0).Int(0).Int(0).Take(), 21);
    EXPECT_EQ(Shape(), "First Second");
    EXPECT_EQ(categories.FindById(kIdA), At("First"));
    // The second category is kept under another id, not dropped. The index must know it by that
    // id, while the repeated one still leads to the first.
    EXPECT_NE(At("Second")->GetId(), kIdA);
    EXPECT_EQ(categories.FindById(At("Second")->GetId()), At("Second"));

    // Deleting the second category must not take the first one's tasks with it.
    AddTask("filed in first", At("First"));
    categories.GetRoot()->DeleteChild(1);
    EXPECT_EQ(tasks.GetCount(), 1);
}

TEST_F(CategoryArchiveTest, AnUnreadableIdGivesAFreshOne) {
    Load(Bytes().Int(1).Text("not a guid").Text("A").Int(0).Int(0).Int(0).Take(), 21);
    // A GUID in text form has 32 hexadecimal digits, 4 hyphens and 2 braces, 38 characters in all.
    EXPECT_EQ(At("A")->GetId().size(), 38u);
    EXPECT_EQ(categories.FindById(At("A")->GetId()), At("A"));
}

TEST_F(CategoryArchiveTest, DamagedBlocksRaiseTheArchiveError) {
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"negative count", Bytes().Int(-1).Take()},
        {"count beyond the data", Bytes().Int(0x7FFFFFFF).Take()},
        {"two records promised, one present", Bytes().Int(2).Text(kIdA).Text("A").Int(0).Int(0).Int(0).Take()},
        {"ends inside a name", Bytes().Int(1).Text(kIdA).Int(10).Take() + "abc"},
        {"ends before the child count", Bytes().Int(1).Text(kIdA).Text("A").Int(0).Int(0).Take()},
        {"absurd expanded count", Bytes().Int(1).Text(kIdA).Text("A").Int(0).Int(0x7FFFFFFF).Int(0).Take()},
        {"absurd child count", Bytes().Int(1).Text(kIdA).Text("A").Int(0).Int(0).Int(0x40000000).Take()},
        {"negative child count", Bytes().Int(1).Text(kIdA).Text("A").Int(0).Int(0).Int(-5).Take()},
    };
    for (const auto& c : cases) {
        CategoryModel model;
        MemoryStream stream(c.bytes);
        TTMArch archive(stream, ArchiveMode::Read);
        archive.SetVersion(21);
        // A huge count must also end in ArchiveError. Trying to reserve memory for that many
        // records could raise a different exception, which this check would not accept.
        EXPECT_THROW(model.categories.LoadFromArchive(archive), ArchiveError) << c.what;
        // Whatever was read stays consistent: every category in the tree is in the index.
        std::vector<std::string> ids;
        model.categories.CollectSubtreeIds(model.categories.GetRoot(), ids);
        // GetCount() includes the root and the collected ids do not, hence the 1. The sums differ
        // if a half-read category is in only one of the two places.
        EXPECT_EQ(static_cast<std::int32_t>(ids.size()) + 1, model.categories.GetCount()) << c.what;
    }
}

TEST_F(CategoryArchiveTest, LegacyCategoriesAreAddedBelowTheRootUnderTheirNumbers) {
    Add("My Tasks");
    // An old record is a number, a name and an image index: 7, Home, 3 and then 2, Work, 1. It has
    // neither an id nor children.
    MemoryStream stream(Bytes().Int(2).Int(7).Text("Home").Int(3).Int(2).Text("Work").Int(1).Take());
    TTMArch archive(stream, ArchiveMode::Read);
    archive.SetVersion(4);
    // The entry put in beforehand must be gone after the call, so the map holds only the numbers
    // of this block.
    std::map<std::int32_t, ITMCategory*> byNumber{{99, nullptr}};

    categories.LoadLegacyFromArchive(archive, byNumber);
    // Unlike LoadFromArchive, this call keeps the existing tree and adds the categories after what
    // is there, in file order.
    EXPECT_EQ(Shape(), "My Tasks Home Work");
    EXPECT_EQ(byNumber, (std::map<std::int32_t, ITMCategory*>{{7, At("Home")}, {2, At("Work")}}));
    EXPECT_EQ(At("Home")->GetImageIndex(), 3);
    EXPECT_TRUE(stream.AtEnd());
}

TEST_F(CategoryArchiveTest, ARepeatedLegacyNumberIsADamagedFile) {
    MemoryStream stream(Bytes().Int(2).Int(7).Text("Home").Int(3).Int(7).Text("Work").Int(1).Take());
    TTMArch archive(stream, ArchiveMode::Read);
    archive.SetVersion(6);
    std::map<std::int32_t, ITMCategory*> byNumber;
    EXPECT_THROW(categories.LoadLegacyFromArchive(archive, byNumber), ArchiveError);

    // A count of a million with no record behind it must be refused in the old format as well.
    MemoryStream absurd(Bytes().Int(1000000).Take());
    TTMArch absurdArchive(absurd, ArchiveMode::Read);
    EXPECT_THROW(categories.LoadLegacyFromArchive(absurdArchive, byNumber), ArchiveError);
}

} // namespace
} // namespace listora::test
