// Reads arbitrary bytes as a rich-text note; what was read is written and read once more and must give the
// same text and, written again, the same RTF. Built only by the fuzzing build.
#include "ui/rich_text/rtf_reader.h"
#include "ui/rich_text/rtf_writer.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace listora {

int FuzzRtf(const std::uint8_t* data, std::size_t size) {
    QTextDocument first;
    ReadRtf(std::string_view(reinterpret_cast<const char*>(data), size), first);
    const std::string written = WriteRtf(first);
    QTextDocument second;
    ReadRtf(written, second);
    if (second.toPlainText() != first.toPlainText()) {
        std::fprintf(stderr, "fuzz_rtf: the written note reads back with other text\n");
        std::abort();
    }
    if (WriteRtf(second) != written) {
        std::fprintf(stderr, "fuzz_rtf: the note read back writes other RTF\n");
        std::abort();
    }
    return 0;
}

} // namespace listora

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Documents measure their fonts, which needs a GUI application, but never a display. It lives for the
    // whole run.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return listora::FuzzRtf(data, size);
}
