#include "io/file_bytes.h"
#include "io/file_stream.h"
#include "io/memory_stream.h"
#include "io/stream_error.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <sys/file.h>

namespace listora::test {
namespace {

std::string SampleBytes() {
    std::string bytes;
    for (int i = 0; i < 20000; ++i) {
        bytes += static_cast<char>(i * 7 % 251);
    }
    return bytes;
}

std::shared_ptr<const FileBytes> TakeFile(const std::string& path, FileBytes::Source source) {
    FileStream file(path, FileMode::Read);
    return FileBytes::Take(file.Descriptor(), path, source);
}

TEST(FileBytes, TakesTheWholeFileMappedOrRead) {
    TempDir folder;
    const std::string bytes = SampleBytes();
    const std::string path = folder.WriteFile("data", bytes);

    const auto mapped = TakeFile(path, FileBytes::Source::Mapped);
    EXPECT_TRUE(mapped->IsMapped());
    EXPECT_EQ(mapped->View(), bytes);

    const auto read = TakeFile(path, FileBytes::Source::Read);
    EXPECT_FALSE(read->IsMapped());
    EXPECT_EQ(read->View(), bytes);
}

TEST(FileBytes, AnEmptyFileGivesNoBytes) {
    TempDir folder;
    const std::string path = folder.WriteFile("empty", "");
    const auto bytes = TakeFile(path, FileBytes::Source::Mapped);
    EXPECT_EQ(bytes->Size(), 0u);
    EXPECT_TRUE(bytes->View().empty());
}

// The program saves by writing a new file and renaming it over the old one; what was taken stays as it was,
// and so it does when the file is deleted.
TEST(FileBytes, BytesStayAsTakenWhenTheFileIsReplacedOrDeleted) {
    TempDir folder;
    const std::string bytes = SampleBytes();
    const std::string path = folder.WriteFile("data", bytes);
    const auto taken = TakeFile(path, FileBytes::Source::Mapped);

    const std::string replacement = folder.WriteFile("new", std::string(bytes.size() * 2, 'x'));
    std::filesystem::rename(replacement, path);
    EXPECT_EQ(taken->View(), bytes);
    std::filesystem::remove(path);
    EXPECT_EQ(taken->View(), bytes);
}

// Pages let go are mapped again from the file when read: the bytes read as taken, mapped or read, also
// after the file was replaced by a save or deleted, and again after letting go once more.
TEST(FileBytes, PagesLetGoReadAsTaken) {
    for (const FileBytes::Source source : {FileBytes::Source::Mapped, FileBytes::Source::Read}) {
        TempDir folder;
        const std::string bytes = SampleBytes();
        const std::string path = folder.WriteFile("data", bytes);
        const auto taken = TakeFile(path, source);

        taken->LetPagesGo();
        EXPECT_EQ(taken->View(), bytes);
        std::filesystem::rename(folder.WriteFile("new", std::string(bytes.size(), 'x')), path);
        taken->LetPagesGo();
        EXPECT_EQ(taken->View(), bytes);
        std::filesystem::remove(path);
        taken->LetPagesGo();
        EXPECT_EQ(taken->View(), bytes);
    }
}

// A stream opened on a file learns its size then; what is taken later is what the file holds by then.
TEST(FileBytes, AFileCutShortAfterOpeningGivesWhatItStillHas) {
    TempDir folder;
    const std::string bytes = SampleBytes();
    const std::string path = folder.WriteFile("data", bytes);
    FileStream file(path, FileMode::Read);
    std::filesystem::resize_file(path, 1000);
    for (const auto source : {FileBytes::Source::Mapped, FileBytes::Source::Read}) {
        const auto taken = FileBytes::Take(file.Descriptor(), path, source);
        EXPECT_EQ(taken->View(), bytes.substr(0, 1000));
    }
}

// A lock taken on the file the bytes were taken through ends when that file is closed, although the
// bytes stay.
TEST(FileBytes, TheyKeepNoLockOfTheFileTheyWereTakenThrough) {
    TempDir folder;
    const std::string bytes = SampleBytes();
    const std::string path = folder.WriteFile("data", bytes);
    std::shared_ptr<const FileBytes> taken;
    {
        FileStream locked(path, FileMode::Read);
        ASSERT_EQ(::flock(locked.Descriptor(), LOCK_EX | LOCK_NB), 0);
        taken = FileBytes::Take(locked.Descriptor(), path);
        ASSERT_TRUE(taken->IsMapped());
    }
    FileStream other(path, FileMode::Read);
    EXPECT_EQ(::flock(other.Descriptor(), LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(taken->View(), bytes);
}

TEST(FileBytes, AClosedDescriptorIsAStreamErrorNamingTheFile) {
    try {
        FileBytes::Take(-1, "/nowhere/data");
        FAIL() << "no error";
    } catch (const StreamError& error) {
        EXPECT_NE(std::string(error.what()).find("/nowhere/data"), std::string::npos) << error.what();
    }
}

TEST(FileBytes, ACopyHoldsBytesOfItsOwn) {
    std::string text = "some bytes";
    const auto copy = FileBytes::Copy(text);
    text[0] = 'S';
    EXPECT_EQ(copy->View(), "some bytes");
    EXPECT_FALSE(copy->IsMapped());
    EXPECT_EQ(FileBytes::Copy("")->Size(), 0u);
}

// Only a stream over bytes it keeps alive tells readers they may keep views of what it reads in place.
TEST(FileBytes, AMemoryStreamOverThemHandsThemOnToReaders) {
    TempDir folder;
    const std::string bytes = SampleBytes();
    const std::string path = folder.WriteFile("data", bytes);
    std::shared_ptr<const FileBytes> taken = TakeFile(path, FileBytes::Source::Mapped);
    const FileBytes* raw = taken.get();
    auto stream = std::make_unique<MemoryStream>(std::move(taken));

    EXPECT_EQ(stream->Size(), bytes.size());
    const std::shared_ptr<const void> lasting = stream->LastingBytes();
    ASSERT_NE(lasting, nullptr);
    EXPECT_EQ(lasting.get(), raw);
    const char* inPlace = stream->ReadInPlace(10);
    ASSERT_NE(inPlace, nullptr);
    stream.reset();
    EXPECT_EQ(std::string(inPlace, 10), bytes.substr(0, 10)) << "the bytes outlive the stream";

    EXPECT_EQ(MemoryStream(bytes.data(), bytes.size()).LastingBytes(), nullptr);
    EXPECT_EQ(MemoryStream(bytes).LastingBytes(), nullptr);
    EXPECT_EQ(FileStream(path + "-file", FileMode::ReadWriteCreate).LastingBytes(), nullptr);
}

// Writing to such a stream (a kernel saving in place into the bytes it read) never changes the bytes
// others view: the stream copies them first, and then hands nothing on.
TEST(FileBytes, AWriteToAStreamOverThemCopiesThemFirst) {
    const std::string bytes = SampleBytes();
    std::shared_ptr<const FileBytes> taken = FileBytes::Copy(bytes);
    MemoryStream stream(taken);
    EXPECT_FALSE(stream.IsReadOnly());
    stream.Seek(5);
    stream.Write("XYZ", 3);
    EXPECT_EQ(stream.LastingBytes(), nullptr);
    EXPECT_EQ(taken->View(), bytes);
    std::string expected = bytes;
    expected.replace(5, 3, "XYZ");
    EXPECT_EQ(stream.Bytes(), expected);
    EXPECT_EQ(stream.Position(), 8u);

    MemoryStream cut(taken);
    cut.SetSize(10);
    EXPECT_EQ(cut.Bytes(), bytes.substr(0, 10));
    EXPECT_EQ(taken->View(), bytes);
    EXPECT_EQ(MemoryStream(taken).TakeBytes(), bytes);
}

} // namespace
} // namespace listora::test
