// The "Note" panel and the task grid over notes no editor was meant to hold, as a CSV import or another
// program can bring them: hundreds of thousands of empty paragraphs, a million tiny runs of alternating
// formatting, one line of 5 MB, groups nested a hundred thousand deep. Each case focuses the task with such a
// note (coming from one with a short note) and paints the panel, or paints the grid row that previews it; the
// first cases are the largest notes of each shape that the panel still shows with their formatting. Last, such
// a note comes in through a CSV import into the shown grid and is focused.

// The model's headers come before any Qt header: Qt's keywords would clash with their names.
#include "bench_support.h"
#include "core/itm_task.h"
#include "core/itm_task_manager.h"
#include "model/task_note.h"
#include "qt_bench_main.h"

#include "exchange/csv_commands.h"
#include "ui/models/model_signals.h"
#include "ui/control/data_exchange_commands.h"
#include "ui/platform/file_dialogs.h"

#include "ui/control/task_note_controller.h"
#include "ui/control/task_view_controller.h"
#include "ui/views/rich_note_edit.h"
#include "ui/views/task_grid/task_grid_view.h"

#include <QApplication>
#include <QImage>
#include <QTextEdit>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <unistd.h>

namespace listora {

namespace {

using listora::TaskGridView;
using listora::TRichNoteEdit;
using listora::TTMTaskNoteController;
using listora::TTMTaskViewController;

enum Shape { kEmptyParagraphs, kAlternatingRuns, kOneLongLine, kDeepGroups, kRunParagraphs };

constexpr int kRunsPerParagraph = 2000;

// The note of the shape; count is its paragraphs, runs, characters or nesting depth (runs in paragraphs
// of kRunsPerParagraph runs for kRunParagraphs).
std::string HugeNote(Shape shape, int count) {
    std::string rtf = "{\\rtf1\\ansi ";
    switch (shape) {
    case kEmptyParagraphs:
        for (int i = 0; i < count; ++i) {
            rtf += "\\par";
        }
        break;
    case kAlternatingRuns:
        for (int i = 0; i < count; ++i) {
            rtf += i % 2 == 0 ? "\\b x" : "\\b0 y";
        }
        break;
    case kOneLongLine:
        rtf += std::string(static_cast<std::size_t>(count), 'w');
        break;
    case kRunParagraphs:
        for (int i = 0; i < count; ++i) {
            rtf += i % 2 == 0 ? "\\b x" : "\\b0 y";
            if (i % kRunsPerParagraph == kRunsPerParagraph - 1) {
                rtf += "\\par ";
            }
        }
        break;
    case kDeepGroups:
        rtf += std::string(static_cast<std::size_t>(count), '{') + "deep" +
               std::string(static_cast<std::size_t>(count), '}');
        break;
    }
    return rtf + "}";
}

struct Surface {
    listora::bench::Surroundings s;
    listora::ModelSignals modelSignals{s.kernel};
    ITMTask* small = nullptr;
    ITMTask* huge = nullptr;
    std::unique_ptr<TTMTaskViewController> grid;

    Surface(Shape shape, int count) {
        ITMTaskManager& tasks = *s.kernel.GetTaskManager();
        small = tasks.CreateTask();
        small->SetName("Short note");
        small->SetNoteRTF(listora::NoteLines("{\\rtf1\\ansi Call the supplier.\\par}"));
        huge = tasks.CreateTask();
        huge->SetName("Huge note");
        huge->SetNoteRTF(listora::NoteLines(HugeNote(shape, count)));
        grid = std::make_unique<TTMTaskViewController>(modelSignals, s.clock, s.prompter, false);
    }
};

void BM_FocusHugeNote(benchmark::State& state) {
    Surface surface(static_cast<Shape>(state.range(0)), static_cast<int>(state.range(1)));
    TTMTaskNoteController notes(surface.modelSignals, surface.s.prompter);
    TRichNoteEdit editor(QStringLiteral("Note"));
    editor.resize(1000, 220);
    editor.show();
    notes.SetNoteEdit(&editor);
    QImage image(editor.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        notes.FocusedTaskChanged(surface.huge);
        editor.render(&image);
        QApplication::processEvents();
        state.PauseTiming();
        notes.FocusedTaskChanged(surface.small);
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_PreviewHugeNote(benchmark::State& state) {
    Surface surface(static_cast<Shape>(state.range(0)), static_cast<int>(state.range(1)));
    TaskGridView view(*surface.grid);
    view.SetShowNotes(true);
    // The rich preview: the one that reads the RTF.
    view.SetNoteAsPlainText(false);
    view.resize(1000, 400);
    view.show();
    QImage image(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    const std::string note = HugeNote(static_cast<Shape>(state.range(0)), static_cast<int>(state.range(1)));
    int edit = 0;
    for (auto _ : state) {
        // Another text each time, as after an import or an edit, so that the grid reads it afresh.
        state.PauseTiming();
        surface.huge->SetNoteRTF(listora::NoteLines(note.substr(0, 12) + std::to_string(++edit) + note.substr(12)));
        state.ResumeTiming();
        surface.grid->TaskChanged(surface.huge, 1);
        QApplication::processEvents();
        view.viewport()->render(&image);
    }
    if (surface.grid->ViewModel().RowCount() != 2 || (state.range(0) != kDeepGroups && view.NotePreview(1).isEmpty())) {
        state.SkipWithError("the grid does not preview the note");
    }
}

// Answers every file dialog with the same file.
class ChosenFile final : public listora::FileDialogs {
public:
    explicit ChosenFile(const std::filesystem::path& path) : m_path(QString::fromStdString(path.string())) {}
    std::optional<QString> AskSaveFileName(const listora::FileDialogRequest&) override { return m_path; }
    std::optional<QString> AskOpenFileName(const listora::FileDialogRequest&) override { return m_path; }

private:
    QString m_path;
};

// The two tasks exported to CSV by the program, then imported from the window into an empty database while
// the grid shows its note previews, and the imported task with the huge note focused, as the user goes on.
void BM_ImportHugeNoteFromCsv(benchmark::State& state) {
    namespace fs = std::filesystem;
    const std::string stem = "listora-bench-huge-note-" + std::to_string(::getpid());
    const fs::path csv = fs::temp_directory_path() / (stem + ".csv");
    const fs::path database = fs::temp_directory_path() / (stem + ".dat");
    {
        Surface source(static_cast<Shape>(state.range(0)), static_cast<int>(state.range(1)));
        listora::WriteCsvFile(source.s.kernel, csv.string(), source.s.kernel.Context());
    }
    ChosenFile dialogs(csv);
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(database);
        listora::bench::Surroundings s;
        s.kernel.OpenFile(database, true);
        listora::ModelSignals modelSignals(s.kernel);
        TTMTaskViewController grid(modelSignals, s.clock, s.prompter, false);
        TaskGridView view(grid);
        view.SetShowNotes(true);
        view.SetNoteAsPlainText(false);
        view.resize(1000, 400);
        view.show();
        TTMTaskNoteController notes(modelSignals, s.prompter);
        TRichNoteEdit editor(QStringLiteral("Note"));
        editor.resize(1000, 220);
        editor.show();
        notes.SetNoteEdit(&editor);
        notes.SetTaskViewController(&grid);
        grid.AddFocusListener(&notes);
        listora::DataExchangeCommands exchange(s.kernel, dialogs, s.prompter);
        exchange.SetParent(&view);
        QImage image(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        QApplication::processEvents();
        state.ResumeTiming();

        exchange.ImportCsv();
        QApplication::processEvents();
        view.viewport()->render(&image);
        for (int row = 0; row < grid.ViewModel().RowCount(); ++row) {
            grid.FocusRowByUser(row, false, false);
            editor.render(&image);
        }

        state.PauseTiming();
        if (s.kernel.GetTaskManager()->GetCount() != 2 || !editor.ShowsStandIn()) {
            state.SkipWithError("the huge note was not imported and shown");
        }
        grid.RemoveFocusListener(&notes);
        s.kernel.CloseFile();
        state.ResumeTiming();
    }
    std::error_code ignored;
    fs::remove(csv, ignored);
    fs::remove(database, ignored);
}

void Shapes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"shape", "count"});
    // The largest notes still shown with their formatting.
    b->Args({kEmptyParagraphs, 9000});
    b->Args({kAlternatingRuns, 5000});
    b->Args({kOneLongLine, 20000});
    b->Args({kRunParagraphs, 12000});
    // Beyond: shown as plain text.
    b->Args({kEmptyParagraphs, 400000});
    b->Args({kEmptyParagraphs, 450000});
    b->Args({kAlternatingRuns, 1000000});
    b->Args({kOneLongLine, 5000000});
    b->Args({kRunParagraphs, 40000});
    b->Args({kDeepGroups, 100000});
}

BENCHMARK(BM_FocusHugeNote)->Apply(Shapes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_PreviewHugeNote)->Apply(Shapes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ImportHugeNoteFromCsv)
    ->ArgNames({"shape", "count"})
    ->Args({kEmptyParagraphs, 450000})
    ->Args({kAlternatingRuns, 1000000})
    ->Args({kOneLongLine, 5000000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

} // namespace

} // namespace listora

int main(int argc, char** argv) {
    return listora::bench::RunWithQtApplication<QApplication>(argc, argv);
}
