// Reading and writing a long rich-text note: about 200 KB of RTF as WordPad writes it, with runs of styles
// and colours, bullet lists and Cyrillic paragraphs in code page 1251.
#include "ui/rich_text/rtf_reader.h"
#include "ui/rich_text/rtf_writer.h"

#include "qt_bench_main.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <string>

namespace listora {
namespace {

// The loop below tests this size before it adds a paragraph, so the finished note runs past it by
// less than one pass and the closing brace.
constexpr std::size_t kNoteBytes = 200 * 1024;

std::string RealisticNote() {
    std::string rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1033{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}"
        "{\\f1\\fnil\\fcharset2 Symbol;}{\\f2\\fswiss\\fcharset204 Arial;}}\r\n"
        "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green77\\blue187;}\r\n"
        "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n";
    // The counter picks the kind of text: 4, 9 and 14 give bullets, 6, 13 and 20 Cyrillic, the
    // others Latin, centred when divisible by 3. 34 fits both tests and becomes bullets, because
    // that test comes first.
    for (int paragraph = 0; rtf.size() < kNoteBytes; ++paragraph) {
        const std::string number = std::to_string(paragraph);
        if (paragraph % 5 == 4) {
            // One pass adds three list paragraphs. Only the first sets the indents, since RTF
            // keeps paragraph properties until the next \pard.
            rtf += "\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\fi-360\\li720"
                   "\\f0\\fs22 Call the supplier about order " +
                   number +
                   "\\par\r\n"
                   "{\\pntext\\f1\\'B7\\tab}Check the \\b invoice\\b0  and the delivery note\\par\r\n"
                   "{\\pntext\\f1\\'B7\\tab}Send the \\cf1 signed\\cf0  copy back\\par\r\n";
        } else if (paragraph % 7 == 6) {
            // \f2 is declared with charset 204, so the escaped bytes after it are read in code
            // page 1251 and not in the header's 1252. \f0 must follow before any Latin escape.
            rtf += "\\pard\\sa200\\sl276\\slmult1\\f2\\fs20\\'cf\\'f0\\'ee\\'e2\\'e5\\'f0\\'e8\\'f2\\'fc "
                   "\\'f1\\'f7\\'e5\\'f2 "
                   "\\'e8 \\'ee\\'f2\\'ef\\'f0\\'e0\\'e2\\'e8\\'f2\\'fc \\'ee\\'f2\\'f7\\'b8\\'f2 " +
                   number + "\\f0\\par\r\n";
        } else {
            rtf += "\\pard\\sa200\\sl276\\slmult1" + std::string(paragraph % 3 == 0 ? "\\qc" : "") +
                   "\\f0\\fs22 Meeting notes " + number +
                   ": \\b agreed\\b0  to move the \\i review\\i0  to "
                   "Thursday; \\ul everyone\\ulnone  brings the figures, \\cf2 Anna\\cf0  books the room "
                   "and sends the agenda caf\\'e9 \\u8364? 120.\\par\r\n";
        }
    }
    rtf += "}\r\n";
    return rtf;
}

void BM_ReadRtfNote(benchmark::State& state) {
    const std::string rtf = RealisticNote();
    QTextDocument document;
    for (auto _ : state) {
        // The RTF and the document are made before the loop, so building them is not timed.
        ReadRtf(rtf, document);
        benchmark::DoNotOptimize(document.blockCount());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * rtf.size()));
}
BENCHMARK(BM_ReadRtfNote)->Unit(benchmark::kMillisecond)->UseRealTime();

// The note's text alone, as the grid's preview and the reminder window show it: the whole note (0), or its first
// characters from the start of the RTF only, as the grid reads it for each row it paints.
void BM_RtfPlainText(benchmark::State& state) {
    const std::string note = RealisticNote();
    const auto limit = static_cast<qsizetype>(state.range(0));
    // The limit counts characters but the cut counts bytes, four for each character: 512 gives
    // 2048 bytes of RTF. The cut may fall inside a group or control word. The view points into the
    // note, which must outlive it.
    const std::string_view rtf =
        limit > 0 ? std::string_view(note).substr(0, static_cast<std::size_t>(limit) * 4) : std::string_view(note);
    for (auto _ : state) {
        const QString text = RtfPlainText(rtf, limit);
        benchmark::DoNotOptimize(text.size());
    }
    // The rate counts the bytes handed over, so a limited run is not credited with the whole note.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * rtf.size()));
}
BENCHMARK(BM_RtfPlainText)->Arg(0)->Arg(8192)->Arg(512)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_WriteRtfNote(benchmark::State& state) {
    QTextDocument document;
    // Reading happens once, ahead of the timed loop, so the figures cover writing alone.
    ReadRtf(RealisticNote(), document);
    std::size_t written = 0;
    for (auto _ : state) {
        const std::string rtf = WriteRtf(document);
        written = rtf.size();
        benchmark::DoNotOptimize(rtf.data());
    }
    // Bytes produced are counted here, not the size of the RTF that was read.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * written));
}
BENCHMARK(BM_WriteRtfNote)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace listora

int main(int argc, char** argv) {
    return listora::bench::RunWithQtApplication<QGuiApplication>(argc, argv);
}
