/*
 * Pins the exact bytes of the archive format and the state TTMArch keeps beside it. The
 * parameterised tests compare written bytes with fixed tables and then read those same table
 * bytes, so a mistake made alike in writing and reading cannot cancel out. They run over four
 * kinds of stream, which must all agree. The TTMArch tests use a plain MemoryStream and cover
 * mode, version, source kind and one-byte enumerations.
 */
#include "io/archive.h"
#include "io/archive_error.h"
#include "io/tm_archive.h"
#include "stream_kinds.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace listora::test {
namespace {

using namespace std::string_literals;

struct Int32Case {
    std::int32_t value;
    std::string bytes;
};

struct DoubleCase {
    double value;
    std::string bytes;
};

struct StringCase {
    std::string value;
    std::string bytes;
};

// The lowest byte comes first: 256 is 0x00000100 and so becomes 00 01 00 00. The s suffix is
// needed because a plain literal turned into a string would end at its first zero byte.
const std::vector<Int32Case> kInt32Cases = {
    {0, "\x00\x00\x00\x00"s},
    {21, "\x15\x00\x00\x00"s},
    {256, "\x00\x01\x00\x00"s},
    {0x12345678, "\x78\x56\x34\x12"s},
    {-1, "\xFF\xFF\xFF\xFF"s},
    {-2, "\xFE\xFF\xFF\xFF"s},
    {-256, "\x00\xFF\xFF\xFF"s},
    {std::numeric_limits<std::int32_t>::max(), "\xFF\xFF\xFF\x7F"s},
    {std::numeric_limits<std::int32_t>::min(), "\x00\x00\x00\x80"s},
};

// Negative zero differs from zero only in the top bit, which lands in the last byte as 80. 1.5 is
// 0x3FF8000000000000, so its two non-zero bytes come last.
const std::vector<DoubleCase> kDoubleCases = {
    {1.5, "\x00\x00\x00\x00\x00\x00\xF8\x3F"s},
    {0.0, "\x00\x00\x00\x00\x00\x00\x00\x00"s},
    {-0.0, "\x00\x00\x00\x00\x00\x00\x00\x80"s},
    {-2.0, "\x00\x00\x00\x00\x00\x00\x00\xC0"s},
    {45000.25, "\x00\x00\x00\x00\x08\xF9\xE5\x40"s},
    {1e-300, "\x59\xF3\xF8\xC2\x1F\x6E\xA5\x01"s},
    {std::numeric_limits<double>::infinity(), "\x00\x00\x00\x00\x00\x00\xF0\x7F"s},
};

// The length counts bytes, so "Line\r\n" has 6. Prefix and text are separate literals where
// needed: a hex escape takes every hex digit that follows, and "\x00A" would be the single byte
// 0A.
const std::vector<StringCase> kStringCases = {
    {"", "\x00\x00\x00\x00"s},
    {"A", "\x01\x00\x00\x00"s + "A"},
    {"Line\r\n", "\x06\x00\x00\x00"s + "Line\r\n"},
    {"a\0b"s, "\x03\x00\x00\x00"s + "a\0b"s},
    // 8-bit text stays as it is: no re-encoding, no sign trouble.
    {"\x80\x9F\xA0\xE9\xFF"s, "\x05\x00\x00\x00\x80\x9F\xA0\xE9\xFF"s},
};

class ArchiveEncodingTest : public testing::TestWithParam<StreamKind> {
protected:
    // Runs write on an archive over a stream of the current kind and returns the bytes that came
    // out.
    std::string Written(const std::function<void(TArch&)>& write) {
        return m_kinds.WriteThrough([&](Stream& stream) {
            TArch arch(stream);
            write(arch);
        });
    }

    // Reads one value with read and checks that it used up exactly the given bytes.
    template <typename Read> auto ReadAll(const std::string& bytes, Read read) {
        Stream& stream = m_kinds.ReaderOver(bytes);
        TArch arch(stream);
        auto value = read(arch);
        // Without the position check, a read that took too few bytes or too many could still
        // return the right value.
        EXPECT_EQ(stream.Position(), bytes.size());
        EXPECT_TRUE(stream.AtEnd());
        return value;
    }

    StreamKinds m_kinds{GetParam()};
};

TEST_P(ArchiveEncodingTest, Int32IsFourBytesLittleEndianTwosComplement) {
    for (const auto& c : kInt32Cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Hex(Written([&](TArch& a) { a.WriteInt32(c.value); })), Hex(c.bytes));
        EXPECT_EQ(ReadAll(c.bytes, [](TArch& a) { return a.ReadInt32(); }), c.value);
    }
}

TEST_P(ArchiveEncodingTest, DoubleIsEightBytesLittleEndianBinary64) {
    for (const auto& c : kDoubleCases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Hex(Written([&](TArch& a) { a.WriteDouble(c.value); })), Hex(c.bytes));
        const double read = ReadAll(c.bytes, [](TArch& a) { return a.ReadDouble(); });
        // Compares bits because 0.0 == -0.0 holds, and a lost sign would go unnoticed.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(read), std::bit_cast<std::uint64_t>(c.value));
    }
}

// A NaN is not equal even to itself, so it cannot go in the table above with a comparison by
// value. The low half carries a payload that must survive in both directions.
TEST_P(ArchiveEncodingTest, NaNKeepsItsBits) {
    const auto bits = std::uint64_t{0x7FF8'0000'DEAD'BEEF};
    const std::string bytes = Written([&](TArch& a) { a.WriteDouble(std::bit_cast<double>(bits)); });
    EXPECT_EQ(Hex(bytes), "EF BE AD DE 00 00 F8 7F");
    EXPECT_EQ(std::bit_cast<std::uint64_t>(ReadAll(bytes, [](TArch& a) { return a.ReadDouble(); })), bits);
}

TEST_P(ArchiveEncodingTest, StringIsLengthThenBytesUnchanged) {
    for (const auto& c : kStringCases) {
        SCOPED_TRACE(Hex(c.value));
        EXPECT_EQ(Hex(Written([&](TArch& a) { a.WriteString(c.value); })), Hex(c.bytes));
        EXPECT_EQ(Hex(ReadAll(c.bytes, [](TArch& a) { return a.ReadString(); })), Hex(c.value));
    }
}

TEST_P(ArchiveEncodingTest, EveryByteValueSurvivesInBytesAndStrings) {
    std::string all;
    for (int i = 0; i < 256; ++i) {
        all += static_cast<char>(i);
    }
    const std::string bytes = Written([&](TArch& a) {
        a.WriteString(all);
        for (const char c : all) {
            // Where char is signed, the byte FF is held as -1; the cast turns it back into 255
            // before it is written.
            a.WriteByte(static_cast<std::uint8_t>(c));
        }
    });
    ASSERT_EQ(bytes.size(), 4 + 256 + 256u);
    EXPECT_EQ(bytes.substr(4, 256), all);
    // The single bytes start at 260, after the 4-byte length and the 256 bytes of the string.
    EXPECT_EQ(bytes.substr(260), all);
    Stream& stream = m_kinds.ReaderOver(bytes);
    TArch arch(stream);
    EXPECT_EQ(arch.ReadString(), all);
    for (int i = 0; i < 256; ++i) {
        // The comparison is with an int, so bytes from 128 up must come back as positive numbers.
        EXPECT_EQ(arch.ReadByte(), i);
    }
}

// Reading is more lenient than writing: any byte but 0 gives true, yet WriteBool writes only 01 or
// 00.
TEST_P(ArchiveEncodingTest, AnyNonZeroByteReadsAsTrue) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"\x00"s, false}, {"\x01"s, true}, {"\x02"s, true}, {"\x80"s, true}, {"\xFF"s, true}};
    for (const auto& [bytes, expected] : cases) {
        SCOPED_TRACE(Hex(bytes));
        EXPECT_EQ(ReadAll(bytes, [](TArch& a) { return a.ReadBool(); }), expected);
    }
    EXPECT_EQ(Hex(Written([](TArch& a) {
                  a.WriteBool(true);
                  a.WriteBool(false);
              })),
              "01 00");
}

// The integer starts at offset 1 and the double at offset 11 (1 + 4 + 4 + 2), neither aligned to
// its size. Padding would shift the bytes and break the 19-byte layout.
TEST_P(ArchiveEncodingTest, FieldsFollowEachOtherWithoutPadding) {
    const std::string bytes = Written([](TArch& a) {
        a.WriteByte(7);
        a.WriteInt32(21);
        a.WriteString("ab");
        a.WriteDouble(1.5);
    });
    EXPECT_EQ(Hex(bytes), "07 15 00 00 00 02 00 00 00 61 62 00 00 00 00 00 00 F8 3F");
}

INSTANTIATE_TEST_SUITE_P(AllStreams, ArchiveEncodingTest,
                         testing::Values(StreamKind::Memory, StreamKind::MemoryView, StreamKind::File,
                                         StreamKind::MappedFile),
                         StreamKindName);

enum class Shade : std::uint8_t { Light = 0, Dark = 5, Darkest = 255 };
// Its int base allows values that do not fit one byte; Negative and Large lie just outside 0 to
// 255 on either side.
enum class WideNumber : int { Small = 3, Negative = -1, Large = 256 };

TEST(TTMArchTest, StartsReadingWithUnknownVersionAndKindZero) {
    MemoryStream stream;
    const TTMArch arch(stream);
    EXPECT_EQ(arch.GetMode(), ArchiveMode::Read);
    EXPECT_EQ(arch.GetVersion(), -1);
    EXPECT_EQ(arch.GetSourceKind(), 0);
    EXPECT_EQ(&arch.GetStream(), &stream);
}

// A version set before SetMode is lost, so callers must choose the mode first and set the version
// afterwards. The source kind is kept across both changes.
TEST(TTMArchTest, SetModeForgetsTheVersion) {
    MemoryStream stream;
    TTMArch arch(stream);
    arch.SetVersion(21);
    arch.SetSourceKind(2);
    arch.SetMode(ArchiveMode::Write);
    EXPECT_TRUE(arch.IsWriting());
    EXPECT_EQ(arch.GetVersion(), -1);
    arch.SetVersion(19);
    arch.SetMode(ArchiveMode::Read);
    EXPECT_TRUE(arch.IsReading());
    EXPECT_EQ(arch.GetVersion(), -1);
    EXPECT_EQ(arch.GetSourceKind(), 2);

    const TTMArch writer(stream, ArchiveMode::Write);
    EXPECT_EQ(writer.GetMode(), ArchiveMode::Write);
    EXPECT_EQ(writer.GetVersion(), -1);
}

TEST(TTMArchTest, EnumerationsTakeOneByte) {
    MemoryStream stream;
    TTMArch writer(stream, ArchiveMode::Write);
    writer.WriteEnum(Shade::Dark);
    writer.WriteEnum(Shade::Darkest);
    writer.WriteEnum(WideNumber::Small);
    EXPECT_EQ(Hex(stream.Bytes()), "05 FF 03");

    // Writer and reader share one stream, which stands after the third byte when writing ends.
    stream.Seek(0);
    TTMArch reader(stream);
    EXPECT_EQ(reader.ReadEnum<Shade>(), Shade::Dark);
    EXPECT_EQ(reader.ReadEnum<Shade>(), Shade::Darkest);
    EXPECT_EQ(reader.ReadEnum<WideNumber>(), WideNumber::Small);
}

// Cut to a byte, -1 would become 255 and 256 would become 0, both of which read back as other
// values. The refusal must also come before anything reaches the stream, hence the size of 0.
TEST(TTMArchTest, EnumerationOutsideAByteIsRefusedNotCut) {
    for (const WideNumber value : {WideNumber::Negative, WideNumber::Large}) {
        MemoryStream stream;
        TTMArch writer(stream, ArchiveMode::Write);
        EXPECT_THROW(writer.WriteEnum(value), ArchiveError);
        EXPECT_EQ(stream.Size(), 0u);
    }
}

} // namespace
} // namespace listora::test
