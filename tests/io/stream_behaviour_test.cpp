/*
 * Checks what MemoryStream and FileStream do on reads, writes, seeks, size changes and errors. A
 * simple model applies the same long run of operations as the real stream, and the two are
 * compared after every step. The remaining tests take single cases: views that refuse changes,
 * opening modes, things that are not regular files, and devices that are full. Errors must come as
 * StreamError, and where the system's code matters it is checked as well.
 */
#include "io/file_stream.h"
#include "io/memory_stream.h"
#include "io/stream_error.h"
#include "stream_kinds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include <sys/stat.h>

namespace listora::test {
namespace {

// The plain meaning of every stream operation, against which the buffered streams are checked.
struct ModelStream {
    std::string bytes;
    // May lie beyond the end of bytes; only a later write fills the gap.
    std::uint64_t position = 0;

    std::string Read(std::size_t count) {
        std::string got;
        // The check is needed because substr throws when it starts past the end. Within the bytes,
        // substr shortens count to what is left.
        if (position < bytes.size()) {
            got = bytes.substr(position, count);
        }
        position += got.size();
        return got;
    }
    // Writing nothing changes nothing, even past the end.
    void Write(const std::string& data) {
        if (data.empty()) {
            return;
        }
        // Growing first fills any gap with zeros. With 3 bytes and the position at 5, writing 2
        // bytes grows the data to 7 and leaves zeros at 3 and 4.
        if (bytes.size() < position + data.size()) {
            bytes.resize(position + data.size(), '\0');
        }
        bytes.replace(position, data.size(), data);
        position += data.size();
    }
};

class WritableStreamTest : public testing::TestWithParam<StreamKind> {
protected:
    // Any kind other than File gets an empty MemoryStream, so a new kind needs its own branch here
    // before it joins the list of the suite.
    void SetUp() override {
        if (GetParam() == StreamKind::File) {
            m_stream = std::make_unique<FileStream>(m_folder.File("data.bin"), FileMode::ReadWriteCreate);
        } else {
            m_stream = std::make_unique<MemoryStream>();
        }
    }

    // Declared before the stream so that it is destroyed after it: the file is closed while its
    // folder object still exists.
    TempDir m_folder;
    std::unique_ptr<Stream> m_stream;
};

// A long, fixed mix of small and buffer-sized reads, writes, seeks (also past the end) and size changes.
TEST_P(WritableStreamTest, MixedOperationsMatchTheModel) {
    ModelStream model;
    Stream& stream = *m_stream;
    // A fixed seed makes a failing step number repeat on the next run.
    std::uint32_t seed = 7;
    auto next = [&seed](std::uint32_t below) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % below;
    };
    // About one size in four ranges up to just under three buffers, and the rest are 0 to 39
    // bytes. Zero is included, so empty reads and writes are tried too.
    auto size = [&next] {
        return next(4) == 0 ? static_cast<std::size_t>(next(3 * FileStream::kBufferSize)) : next(40);
    };
    char fill = 'a';
    for (int step = 0; step < 4000; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        switch (next(10)) {
        case 0:
        case 1:
        case 2:
        case 3: {
            const std::string data(size(), fill);
            // Each write uses the next letter, so bytes that land in the wrong place or come from
            // an older write show up.
            fill = fill == 'z' ? 'a' : static_cast<char>(fill + 1);
            stream.Write(data.data(), data.size());
            model.Write(data);
            break;
        }
        case 4:
        case 5:
        case 6:
        case 7: {
            const std::size_t count = size();
            std::string got(count, '?');
            // Shortened to the count the stream reports. The stream must deliver all that is
            // available, since the model never returns fewer bytes than it could.
            got.resize(stream.Read(got.data(), count));
            ASSERT_EQ(got, model.Read(count));
            break;
        }
        case 8: {
            // Reaches up to 99 bytes past the end, so that later reads find nothing and later
            // writes leave a gap.
            const std::uint64_t to = next(static_cast<std::uint32_t>(model.bytes.size()) + 100);
            stream.Seek(to);
            model.position = to;
            break;
        }
        default: {
            const std::uint64_t to = next(static_cast<std::uint32_t>(model.bytes.size()) + 100);
            // The model's position is left alone, so the stream must keep its own as well, even
            // when the new end lies before it. Added bytes must be zeros.
            stream.SetSize(to);
            model.bytes.resize(to, '\0');
            break;
        }
        }
        ASSERT_EQ(stream.Position(), model.position);
        ASSERT_EQ(stream.Size(), model.bytes.size());
        // Past the end the subtraction would wrap round to a huge unsigned number, so the expected
        // value there is 0.
        ASSERT_EQ(stream.Remaining(), model.position < model.bytes.size() ? model.bytes.size() - model.position : 0);
    }
    // Needed before the file is read by its path below, while the stream is still open and may
    // hold unwritten bytes.
    stream.Flush();
    stream.Seek(0);
    // Asks for one byte more than the model holds, so a stream with extra data at its end would
    // fail the comparison.
    std::string all(model.bytes.size() + 1, '?');
    all.resize(stream.Read(all.data(), all.size()));
    EXPECT_TRUE(all == model.bytes);
    if (GetParam() == StreamKind::File) {
        EXPECT_TRUE(ReadWholeFile(m_folder.File("data.bin")) == model.bytes);
    }
}

TEST_P(WritableStreamTest, ReadInPlaceLendsBytesOnlyWhenAllAreThere) {
    const std::string data = "0123456789";
    m_stream->Write(data.data(), data.size());
    m_stream->Seek(0);
    char first = 0;
    ASSERT_EQ(m_stream->Read(&first, 1), 1u);
    const char* bytes = m_stream->ReadInPlace(4);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::string(bytes, 4), "1234");
    EXPECT_EQ(m_stream->Position(), 5u);
    // After 1 + 4 bytes only 5 are left, so a request for 6 gets null instead of a shorter run.
    // The position stays at 5, which lets a caller fall back to an ordinary Read.
    EXPECT_EQ(m_stream->ReadInPlace(6), nullptr);
    EXPECT_EQ(m_stream->Position(), 5u);
}

INSTANTIATE_TEST_SUITE_P(WritableStreams, WritableStreamTest, testing::Values(StreamKind::Memory, StreamKind::File),
                         StreamKindName);

TEST(MemoryStreamTest, StartsAtTheBeginningOfItsBytes) {
    MemoryStream stream(std::string("abc"));
    EXPECT_EQ(stream.Position(), 0u);
    EXPECT_EQ(stream.Size(), 3u);
    char got[3] = {};
    EXPECT_EQ(stream.Read(got, 3), 3u);
    EXPECT_EQ(std::string(got, 3), "abc");
}

TEST(MemoryStreamTest, ViewReadsButRefusesChanges) {
    const std::string bytes = "view";
    MemoryStream view(bytes.data(), bytes.size());
    EXPECT_TRUE(view.IsReadOnly());
    EXPECT_THROW(view.Write("x", 1), StreamError);
    EXPECT_THROW(view.SetSize(2), StreamError);
    EXPECT_EQ(view.Bytes(), "view");
    // The same address shows that the view made no copy, so the caller's bytes must outlive it.
    EXPECT_EQ(view.Bytes().data(), bytes.data());
    view.Seek(2);
    char got[4] = {};
    EXPECT_EQ(view.Read(got, 4), 2u);
    EXPECT_EQ(std::string(got, 2), "ew");
}

TEST(MemoryStreamTest, TakeBytesHandsOverAndEmpties) {
    MemoryStream stream;
    stream.Write("hello", 5);
    stream.Seek(1);
    stream.Write("EL", 2);
    EXPECT_EQ(stream.TakeBytes(), "hELlo");
    EXPECT_EQ(stream.Size(), 0u);
    EXPECT_EQ(stream.Position(), 0u);
    // The position was 3 after "EL". Had TakeBytes not set it back to 0, this write would leave
    // three zero bytes in front of "again".
    stream.Write("again", 5);
    EXPECT_EQ(stream.Bytes(), "again");
}

TEST(FileStreamTest, MissingFileIsReportedWithItsName) {
    TempDir folder;
    const auto path = folder.File("missing.dat");
    for (const FileMode mode : {FileMode::Read, FileMode::ReadWrite}) {
        try {
            FileStream stream(path, mode);
            ADD_FAILURE() << "opened a missing file";
        } catch (const StreamError& error) {
            EXPECT_EQ(error.code().value(), ENOENT);
            EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
        }
    }
    // Unlike the two modes above, this one creates the file.
    FileStream created(path, FileMode::ReadWriteCreate);
    EXPECT_TRUE(std::filesystem::exists(path));
}

// Opening a pipe for reading normally waits for a writer, and /dev/zero never ends, so the
// constructor must refuse both rather than hang. The tests below open /dev/full with Truncate, so
// this refusal does not extend to that mode.
TEST(FileStreamTest, APipeOrADeviceIsNotReadAsAFile) {
    TempDir folder;
    const auto pipe = folder.File("tasks.csv");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& path : {pipe, std::string("/dev/zero")}) {
        for (const FileMode mode : {FileMode::Read, FileMode::ReadWrite}) {
            SCOPED_TRACE(path);
            try {
                FileStream stream(path, mode);
                ADD_FAILURE() << "opened what is not a file";
            } catch (const StreamError& error) {
                EXPECT_EQ(error.code().value(), EINVAL);
                EXPECT_NE(std::string(error.what()).find("not a regular file"), std::string::npos) << error.what();
            }
        }
    }
}

TEST(FileStreamTest, TruncateEmptiesAnExistingFile) {
    TempDir folder;
    const auto path = folder.File("old.dat");
    WriteWholeFile(path, "old contents");
    FileStream stream(path, FileMode::Truncate);
    EXPECT_EQ(stream.Size(), 0u);
    stream.Write("new", 3);
    // Closes first, so that the buffered bytes are in the file when it is read by name.
    stream.Close();
    EXPECT_EQ(ReadWholeFile(path), "new");
}

TEST(FileStreamTest, DestructorWritesWhatIsBuffered) {
    TempDir folder;
    const auto path = folder.File("kept.dat");
    {
        FileStream stream(path, FileMode::Truncate);
        stream.Write("kept", 4);
    }
    EXPECT_EQ(ReadWholeFile(path), "kept");
}

TEST(FileStreamTest, OperationsTheFileCannotTakeAreErrors) {
    TempDir folder;
    const auto path = folder.File("some.dat");
    WriteWholeFile(path, "some");

    FileStream reader(path, FileMode::Read);
    EXPECT_THROW(reader.Write("x", 1), StreamError);
    EXPECT_THROW(reader.SetSize(0), StreamError);

    // Truncate opens for writing only, so reading from this stream is an error.
    FileStream writer(path, FileMode::Truncate);
    char c = 0;
    EXPECT_THROW(writer.Read(&c, 1), StreamError);

    writer.Close();
    EXPECT_THROW(writer.Write("x", 1), StreamError);
    EXPECT_THROW(writer.Seek(0), StreamError);
}

// Linux lets a folder be opened for reading, so a successful open is not enough: the constructor
// itself must report EISDIR.
TEST(FileStreamTest, FolderIsNotAFile) {
    TempDir folder;
    try {
        FileStream stream(folder.Path(), FileMode::Read);
        ADD_FAILURE() << "opened a folder";
    } catch (const StreamError& error) {
        EXPECT_EQ(error.code().value(), EISDIR);
    }
}

TEST(FileStreamTest, UnwritableLocationsAreRefused) {
    TempDir folder;
    // A missing parent folder, a name /proc will not create, and a folder in place of a file. None
    // depends on permission bits, which root would bypass.
    const std::filesystem::path paths[] = {
        folder.Path() / "no such folder" / "file.dat",
        "/proc/listora-cannot-create.dat",
        folder.Path(),
    };
    for (const auto& path : paths) {
        SCOPED_TRACE(path.string());
        EXPECT_THROW(FileStream(path, FileMode::Truncate), StreamError);
    }
}

TEST(FileStreamTest, FullDeviceFailsTheFlushWithTheSystemText) {
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full here";
    }
    FileStream stream("/dev/full", FileMode::Truncate);
    stream.Write("small", 5); // fits the buffer, so the device has not been asked yet
    try {
        stream.Flush();
        ADD_FAILURE() << "flushing to a full device succeeded";
    } catch (const StreamError& error) {
        EXPECT_EQ(error.code().value(), ENOSPC);
        EXPECT_NE(std::string(error.what()).find("No space left on device"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("/dev/full"), std::string::npos) << error.what();
    }
    // The five bytes could not be written, so Close reports the failure too, but it must still
    // leave the stream closed.
    EXPECT_THROW(stream.Close(), StreamError);
    EXPECT_FALSE(stream.IsOpen());
}

TEST(FileStreamTest, FullDeviceFailsALargeWriteAtOnce) {
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full here";
    }
    FileStream stream("/dev/full", FileMode::Truncate);
    // One byte more than the buffer holds, so Write has to go to the device and the error comes
    // from Write itself, not from a later Flush.
    const std::string large(FileStream::kBufferSize + 1, 'x');
    EXPECT_THROW(stream.Write(large.data(), large.size()), StreamError);
}

} // namespace
} // namespace listora::test
