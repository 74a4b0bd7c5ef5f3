/*
 * Measures how fast records of strings, bytes, doubles and integers pass through TArch, to and
 * from memory and files. WriteRecords lays out about 100 MB of them and ReadRecords takes them
 * back in the same field order, so the two have to change together. Data() encodes one sample on
 * first use and keeps its record count, which both read benchmarks need. Each benchmark times
 * whole passes and reports the bytes processed.
 */
#include "io/archive.h"
#include "io/file_stream.h"
#include "io/memory_stream.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace listora {

namespace {

using listora::FileMode;
using listora::FileStream;
using listora::MemoryStream;

// 104,857,600 bytes. The size is tested between records, so the last record may carry the stream a
// little past it.
constexpr std::size_t kTargetBytes = 100u * 1024u * 1024u;

// Field mix of a task-like record: ids, names, numbers, date-times and flags.
struct SampleTexts {
    // 38 characters each: at i = 7 the repeated letter is 'B' (7 % 6 = 1) and the twelve digits
    // end in 007.
    std::vector<std::string> ids;
    // 10 to 32 bytes each, the tail being i % 23 bytes outside ASCII; name 23 is as short as name
    // 0.
    std::vector<std::string> names;

    SampleTexts() {
        for (int i = 0; i < 1024; ++i) {
            std::string id = "{";
            id.append(8, static_cast<char>('A' + i % 6));
            id.append("-1234-5678-9ABC-").append(std::to_string(100000000000 + i)).append("}");
            ids.push_back(std::move(id));
            std::string name = "Task name ";
            name.append(static_cast<std::size_t>(i % 23), '\xE9');
            names.push_back(std::move(name));
        }
    }
};

const SampleTexts& Texts() {
    static const SampleTexts texts;
    return texts;
}

// Writes records until the target size is reached; returns how many.
std::int64_t WriteRecords(listora::Stream& stream) {
    const SampleTexts& texts = Texts();
    TArch arch(stream);
    std::int64_t records = 0;
    // A stream already at the target gets no record and the result is 0, so a caller that reuses a
    // stream has to rewind it first.
    while (stream.Position() < kTargetBytes) {
        const auto i = static_cast<std::size_t>(records) % texts.ids.size();
        arch.WriteString(texts.ids[i]);
        arch.WriteString(texts.names[i]);
        arch.WriteByte(static_cast<std::uint8_t>(records % 6));
        // ReadRecords takes this byte back with ReadBool, as true.
        arch.WriteByte(1);
        arch.WriteDouble(45000.0 + static_cast<double>(records) / 1440.0);
        arch.WriteInt32(static_cast<std::int32_t>(records % 101));
        arch.WriteDouble(0.125);
        arch.WriteString("");
        arch.WriteInt32(static_cast<std::int32_t>(records));
        ++records;
    }
    return records;
}

// Needs the stream at the first record and the count that WriteRecords returned, since no end mark
// is written. Every field goes into the checksum, which gives the reads a result the compiler has
// to keep.
std::uint64_t ReadRecords(listora::Stream& stream, std::int64_t records) {
    TArch arch(stream);
    std::uint64_t checksum = 0;
    for (std::int64_t r = 0; r < records; ++r) {
        checksum += arch.ReadString().size();
        checksum += arch.ReadString().size();
        checksum += arch.ReadByte();
        checksum += arch.ReadBool() ? 1 : 0;
        checksum += static_cast<std::uint64_t>(arch.ReadDouble());
        checksum += static_cast<std::uint64_t>(arch.ReadInt32());
        // 0.125 * 8 is exactly 1; without the factor the cast would cut the value to 0.
        checksum += static_cast<std::uint64_t>(arch.ReadDouble() * 8);
        checksum += arch.ReadString().size();
        checksum += static_cast<std::uint64_t>(arch.ReadInt32());
    }
    return checksum;
}

// The bytes and their record count belong together: a larger count would make ReadRecords run past
// the end.
struct SampleData {
    std::string bytes;
    std::int64_t records = 0;

    SampleData() {
        MemoryStream stream;
        records = WriteRecords(stream);
        bytes = stream.TakeBytes();
    }
};

const SampleData& Data() {
    static const SampleData data;
    return data;
}

// Owns a temporary file holding the sample bytes for as long as the object lives. The process id
// in the name keeps simultaneous runs apart.
class SampleFile {
public:
    SampleFile() : m_path(std::filesystem::temp_directory_path() / ("listora-bench-" + std::to_string(::getpid()))) {
        FileStream stream(m_path, FileMode::Truncate);
        stream.Write(Data().bytes.data(), Data().bytes.size());
        stream.Close();
    }
    ~SampleFile() { std::filesystem::remove(m_path); }
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

void BM_ArchiveWriteMemory(benchmark::State& state) {
    MemoryStream stream;
    WriteRecords(stream); // grow the buffer once: the loop measures the encoding, not reallocation
    for (auto _ : state) {
        // Without the rewind the position would still be at the target, and every timed pass would
        // write nothing.
        stream.Seek(0);
        benchmark::DoNotOptimize(WriteRecords(stream));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(stream.Size()));
}
BENCHMARK(BM_ArchiveWriteMemory)->Unit(benchmark::kMillisecond);

void BM_ArchiveWriteFreshMemory(benchmark::State& state) {
    std::int64_t bytes = 0;
    for (auto _ : state) {
        MemoryStream stream;
        benchmark::DoNotOptimize(WriteRecords(stream));
        // Taken inside the loop because the stream is gone when the iteration ends.
        bytes = static_cast<std::int64_t>(stream.Size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * bytes);
}
BENCHMARK(BM_ArchiveWriteFreshMemory)->Unit(benchmark::kMillisecond);

void BM_ArchiveReadMemory(benchmark::State& state) {
    const SampleData& data = Data();
    MemoryStream stream(data.bytes.data(), data.bytes.size());
    for (auto _ : state) {
        stream.Seek(0);
        benchmark::DoNotOptimize(ReadRecords(stream, data.records));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(data.bytes.size()));
}
BENCHMARK(BM_ArchiveReadMemory)->Unit(benchmark::kMillisecond);

void BM_ArchiveReadFile(benchmark::State& state) {
    const SampleData& data = Data();
    const SampleFile file;
    for (auto _ : state) {
        // Opened anew for each pass, which starts the reading at the first byte and makes opening
        // part of the time.
        FileStream stream(file.Path(), FileMode::Read);
        benchmark::DoNotOptimize(ReadRecords(stream, data.records));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(data.bytes.size()));
}
BENCHMARK(BM_ArchiveReadFile)->Unit(benchmark::kMillisecond);

void BM_ArchiveWriteFile(benchmark::State& state) {
    const auto path = std::filesystem::temp_directory_path() / ("listora-bench-write-" + std::to_string(::getpid()));
    std::int64_t bytes = 0;
    for (auto _ : state) {
        // Truncating starts each pass from an empty file; closing it is timed too.
        FileStream stream(path, FileMode::Truncate);
        benchmark::DoNotOptimize(WriteRecords(stream));
        stream.Close();
        bytes = static_cast<std::int64_t>(stream.Size());
    }
    std::filesystem::remove(path);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * bytes);
}
BENCHMARK(BM_ArchiveWriteFile)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace listora
