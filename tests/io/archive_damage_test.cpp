/*
 * Checks how TArch fails. One fixed record is written and read back over streams that end early,
 * claim impossible string lengths or report device errors. Damaged data must surface as
 * ArchiveError, while a failure of the stream itself must pass through as StreamError with its own
 * code. The loops take their bounds from the bytes of the undamaged record, so they follow the
 * record when it changes.
 */
#include "io/archive.h"
#include "io/archive_error.h"
#include "io/memory_stream.h"
#include "io/stream_error.h"
#include "support/allocation_probe.h"
#include "stream_kinds.h"
#include "support/failing_stream.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace listora::test {
namespace {

using namespace std::string_literals;

// A record touching every primitive, with a multi-byte string and an empty one.
void WriteSampleRecord(TArch& arch) {
    arch.WriteInt32(21);
    arch.WriteDouble(1.5);
    arch.WriteByte(2);
    arch.WriteString("Caf\xE9 \xFF");
    arch.WriteString("");
    arch.WriteInt32(-7);
}

// Must mirror the order in WriteSampleRecord, because the bytes carry no field tags. The byte 2 is
// read through ReadBool, which gives true for it.
void ReadSampleRecord(TArch& arch) {
    EXPECT_EQ(arch.ReadInt32(), 21);
    EXPECT_EQ(arch.ReadDouble(), 1.5);
    EXPECT_TRUE(arch.ReadBool());
    EXPECT_EQ(arch.ReadString(), "Caf\xE9 \xFF");
    EXPECT_EQ(arch.ReadString(), "");
    EXPECT_EQ(arch.ReadInt32(), -7);
}

std::string SampleRecordBytes() {
    MemoryStream stream;
    TArch arch(stream);
    WriteSampleRecord(arch);
    return stream.TakeBytes();
}

// Encodes a length exactly as WriteInt32 does, so a test can put one in front of bytes that do not
// match it.
std::string LengthPrefix(std::int32_t length) {
    MemoryStream stream;
    TArch(stream).WriteInt32(length);
    return stream.TakeBytes();
}

class ArchiveDamageTest : public testing::TestWithParam<StreamKind> {
protected:
    StreamKinds m_kinds{GetParam()};
};

// Cuts run from 0 to 30 bytes of 31. A cut at 4 leaves the first integer whole and the double with
// nothing; a cut at 30 leaves the last integer one byte short. Fields before the cut must still
// read correctly.
TEST_P(ArchiveDamageTest, DataCutAnywhereFailsInsteadOfYieldingAValue) {
    const std::string whole = SampleRecordBytes();
    ASSERT_EQ(whole.size(), 4 + 8 + 1 + (4 + 6) + 4 + 4u);
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        SCOPED_TRACE("data cut to " + std::to_string(cut) + " bytes");
        TArch arch(m_kinds.ReaderOver(whole.substr(0, cut)));
        EXPECT_THROW(ReadSampleRecord(arch), ArchiveError);
    }
    TArch arch(m_kinds.ReaderOver(whole));
    ReadSampleRecord(arch);
    EXPECT_THROW(arch.ReadByte(), ArchiveError);
}

struct HostileLength {
    const char* name;
    std::int32_t length;
    std::string following; // the bytes after the length
};

TEST_P(ArchiveDamageTest, ImpossibleStringLengthFailsWithoutAllocating) {
    const std::vector<HostileLength> cases = {
        {"minus one", -1, "abc"},
        {"most negative", std::numeric_limits<std::int32_t>::min(), "abc"},
        {"largest", std::numeric_limits<std::int32_t>::max(), "short"},
        {"one more than remains", 6, "12345"},
        {"nothing remains", 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TArch arch(m_kinds.ReaderOver(LengthPrefix(c.length) + c.following));
        // Reset only after the reader is built, so that its own allocations do not count against
        // the string read.
        ResetLargestAllocation();
        EXPECT_THROW(arch.ReadString(), ArchiveError);
        EXPECT_LT(LargestAllocation(), 4096u);
        // The two other ways to read a string must refuse the length as well. Each gets a fresh
        // reader, since the failed read above has already used the first one. The cast to void
        // gives both branches of the conditional the same type.
        for (int form = 0; form < 2; ++form) {
            TArch again(m_kinds.ReaderOver(LengthPrefix(c.length) + c.following));
            std::string into;
            ResetLargestAllocation();
            EXPECT_THROW(form == 0 ? again.ReadString(into) : static_cast<void>(again.ReadStringView(into)),
                         ArchiveError);
            EXPECT_LT(LargestAllocation(), 4096u);
        }
    }
}

// Three bytes are too few for an integer. The final ReadByte must fail too, so the failed read
// does not leave those bytes for a smaller one.
TEST_P(ArchiveDamageTest, ReadPastTheEndKeepsFailing) {
    TArch arch(m_kinds.ReaderOver("\x01\x02\x03"s));
    EXPECT_THROW(arch.ReadInt32(), ArchiveError);
    EXPECT_THROW(arch.ReadInt32(), ArchiveError);
    EXPECT_THROW(arch.ReadDouble(), ArchiveError);
    EXPECT_THROW(arch.ReadByte(), ArchiveError);
}

INSTANTIATE_TEST_SUITE_P(AllStreams, ArchiveDamageTest,
                         testing::Values(StreamKind::Memory, StreamKind::MemoryView, StreamKind::File,
                                         StreamKind::MappedFile),
                         StreamKindName);

TEST(ArchiveWriteFailureTest, EveryWriteTheStreamRefusesReachesTheCaller) {
    const std::size_t whole = SampleRecordBytes().size();
    for (std::size_t limit = 0; limit < whole; ++limit) {
        SCOPED_TRACE("stream takes " + std::to_string(limit) + " bytes");
        FailingStream stream(limit);
        TArch arch(stream);
        try {
            WriteSampleRecord(arch);
            ADD_FAILURE() << "the write succeeded";
        } catch (const StreamError& error) {
            EXPECT_EQ(error.code().value(), ENOSPC);
        }
        // A field may be written in part: with a limit of 6, the integer takes 4 bytes and the
        // double gets 2 of its 8 before the error.
        EXPECT_EQ(stream.BytesWritten(), limit);
    }
    FailingStream roomy(whole);
    TArch arch(roomy);
    WriteSampleRecord(arch);
    EXPECT_EQ(roomy.Bytes(), SampleRecordBytes());
}

TEST(ArchiveReadFailureTest, DeviceErrorIsTheStreamsNotDamage) {
    const std::string whole = SampleRecordBytes();
    for (std::size_t limit = 0; limit < whole.size(); ++limit) {
        SCOPED_TRACE("device fails after " + std::to_string(limit) + " bytes");
        FailingStream stream(FailingStream::kNoLimit, whole);
        // The stream holds the whole record, so only the device error can stop the read. It must
        // arrive as EIO and not be taken for data that ends early.
        stream.SetReadLimit(limit);
        TArch arch(stream);
        try {
            ReadSampleRecord(arch);
            ADD_FAILURE() << "the read succeeded";
        } catch (const StreamError& error) {
            EXPECT_EQ(error.code().value(), EIO);
        }
    }
}

} // namespace
} // namespace listora::test
