// Writes the small valid inputs the fuzzing corpora start from: sample databases of every format
// version, the clipboard payload of their tasks, their CSV export and rich-text notes as word processors
// write them.
//   fuzz_seed_corpus CORPUS_FOLDER   (writes CORPUS_FOLDER/<target>/<name>)
#include "core/clock.h"
#include "kernel/facade.h"
#include "core/itm_task.h"
#include "core/ports/prompter.h"
#include "kernel/task_clipboard.h"
#include "exchange/csv_export.h"
#include "model/task_manager.h"
#include "io/memory_stream.h"
#include "support/database_writer.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace listora {

namespace {

namespace fs = std::filesystem;

// Creates the folder first, because opening an output stream does not create missing directories.
// Binary mode keeps the CR LF pairs and raw payload bytes exactly as given on each platform. A
// seed of the same name is replaced, so a second run refreshes the corpus.
void WriteSeed(const fs::path& folder, const std::string& name, const std::string& bytes) {
    fs::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary) << bytes;
}

// The kernel is built from the clock and the prompter, so it has to stay declared after them:
// members are constructed in this order and destroyed in reverse.
struct Loaded {
    listora::ManualClock clock{46100.0};
    listora::SilentPrompter prompter;
    TTMFacade kernel{clock, prompter, {}, akTeam};
};

// Writes the seeds of every target into its folder under root; 1 when the sample database does not load.
int WriteSeedCorpus(const fs::path& root) {
    using test::SampleOptions;
    using test::WriteSampleDatabase;

    // One seed for each listed version, named after it: 21 gives fuzz_database/sample_v21.
    for (const std::int32_t version : {1, 3, 4, 6, 7, 8, 10, 12, 13, 14, 17, 18, 19, 20, 21}) {
        WriteSeed(root / "fuzz_database", "sample_v" + std::to_string(version), WriteSampleDatabase(version));
    }
    // The same version 21 with other options, stored under a name of its own so that it does not
    // replace the plain sample_v21.
    SampleOptions protectedTeam;
    protectedTeam.applicationKind = 2;
    protectedTeam.isProtected = 1;
    protectedTeam.password = "secret";
    protectedTeam.trailing = "stale";
    WriteSeed(root / "fuzz_database", "sample_v21_team_protected", WriteSampleDatabase(21, protectedTeam));

    Loaded loaded;
    loaded.kernel.SetStream(std::make_unique<listora::MemoryStream>(WriteSampleDatabase(21)));
    // The clipboard and CSV seeds below are made from this loaded kernel, so a failure ends the
    // run here. The database seeds are already written by then and stay.
    if (!loaded.kernel.Load(false)) {
        std::fprintf(stderr, "fuzz_seed_corpus: the sample database does not load\n");
        return 1;
    }
    TTMTaskManager& tasks = loaded.kernel.Tasks();
    std::vector<ITMTask*> all;
    for (std::int32_t i = 0; i < tasks.GetCount(); ++i) {
        all.push_back(tasks.GetTask(i));
    }
    // Both payloads come from the same loaded tasks. The second calls front(), so the sample
    // database must hold at least one task.
    WriteSeed(root / "fuzz_clipboard", "sample_tasks", listora::BuildTaskClipboardPayload(tasks, all, 0));
    WriteSeed(root / "fuzz_clipboard", "sample_first_task",
              listora::BuildTaskClipboardPayload(tasks, {all.front()}, 2));

    listora::MemoryStream csv;
    TCSVExport(&tasks, &csv, loaded.kernel.Context()).Execute();
    WriteSeed(root / "fuzz_csv_import", "sample_export.csv", csv.TakeBytes());
    // Doubled quotes inside a quoted CSV field stand for one quote, so the last row is the single
    // value Second, "quoted" with its comma kept as text.
    WriteSeed(root / "fuzz_csv_import", "names_only.csv", "\"name\"\r\n\"First\"\r\n\"Second, \"\"quoted\"\"\"\r\n");
    // The id and the category name match the task and the category that fuzz_csv_import.cpp
    // creates before importing, so this row refers to things that exist there.
    WriteSeed(root / "fuzz_csv_import", "id_and_category.csv",
              "\"id\",\"name\",\"category\",\"priority\"\r\n"
              "\"{00000000-0000-4000-8000-000000000001}\",\"changed\",\"Work\",\"High\"\r\n");

    const fs::path rtf = root / "fuzz_rtf";
    WriteSeed(
        rtf, "wordpad_note.rtf",
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1033{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}"
        "{\\f1\\fnil\\fcharset2 Symbol;}}\r\n{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
        "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n"
        "\\pard\\sa200\\sl276\\slmult1\\qc\\b\\f0\\fs28\\lang9 Title\\b0\\fs22\\par\r\n"
        "\\pard Buy \\i fresh\\i0  \\ul milk\\ulnone , \\cf1 not\\cf0  \\strike cake\\strike0 .\\par\r\n"
        "\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\fi-360\\li720 one\\par\r\n"
        "{\\pntext\\f1\\'B7\\tab}two\\par\r\n\\pard\\qr\\line end\\tab x\\par\r\n}\r\n");
    // The font chooses the character set of the \' bytes: those after \f0 fall under charset 204,
    // while the e9 after \f1 falls under charset 0.
    WriteSeed(
        rtf, "cyrillic_note.rtf",
        "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fnil\\fcharset204 Arial;}{\\f1\\fnil\\fcharset0 Arial;}}"
        "\\viewkind4\\uc1\\pard\\f0\\fs20\\'cf\\'f0\\'e8\\'e2\\'e5\\'f2\\f1  caf\\'e9\\par\r\n}\r\n");
    WriteSeed(rtf, "unicode_fields.rtf",
              "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\fnil\\fcharset128 MS Gothic;}}"
              "{\\stylesheet{\\s0 Normal;}}{\\info{\\author A}}\\uc1\\pard\\f0 \\u8364?\\u-10179?\\u-8704? "
              "{\\pict\\wmetafile8 0100}{\\pict\\bin3 abc}"
              "{\\field{\\*\\fldinst{HYPERLINK \"x\"}}{\\fldrslt{\\ul link}}}\\f1\\'82\\'a0\\uc2\\u20013\\'d6\\'d0"
              "{\\*\\unknown x}\\emdash\\~\\-\\_\\{\\}\\\\\\par"
              "\\pard{\\pntext\\f0 1.\\tab}{\\*\\pn\\pnlvlbody\\pndec{\\pntxta.}}n\\par}");
    return 0;
}

} // namespace

} // namespace listora

// The exit code is 2 for wrong usage, 1 when the sample database does not load and 0 otherwise.
int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seed_corpus CORPUS_FOLDER\n");
        return 2;
    }
    return listora::WriteSeedCorpus(argv[1]);
}
