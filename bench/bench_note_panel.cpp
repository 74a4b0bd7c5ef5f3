// The "Note" panel following the task grid's focus: the focus moved to the next of 1,000 tasks with rich
// notes, the panel's editor loading that task's note and being painted, as the user meets it when walking
// down the grid with the arrow keys.

// The model's headers come before any Qt header: Qt's keywords would clash with their names.
#include "bench_support.h"
#include "core/itm_task.h"
#include "core/itm_task_manager.h"
#include "model/task_note.h"
#include "qt_bench_main.h"

#include "ui/models/model_signals.h"
#include "ui/control/task_note_controller.h"
#include "ui/control/task_view_controller.h"
#include "ui/views/rich_note_edit.h"

#include <QApplication>
#include <QImage>
#include <QTextEdit>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace listora {

namespace {

using listora::TRichNoteEdit;
using listora::TTMTaskNoteController;
using listora::TTMTaskViewController;

// Both the number of tasks and the iterations of a repetition, so a repetition focuses each row
// once: 1, 2, up to 999, then 0.
constexpr int kTasks = 1000;

// Eight lines, each with a bold and a coloured run, numbered by task so that no two notes are
// alike. The colour table starts with an empty entry, so \cf1 selects the red after it; the first
// space after \b0 or \cf0 only ends the control word, and the second one is text.
std::string RichNote(int i) {
    std::string rtf =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}{\\colortbl ;\\red255\\green0\\blue0;}"
        "\\viewkind4\\uc1\\pard\\f0\\fs20 ";
    for (int line = 0; line < 8; ++line) {
        rtf += "Line " + std::to_string(line) + " of the note of task " + std::to_string(i) +
               ": \\b call the supplier\\b0  and \\cf1 check the delivery\\cf0  before Friday.\\par\r\n";
    }
    return rtf + "}";
}

struct NotePanel {
    listora::bench::Surroundings s;
    listora::ModelSignals modelSignals{s.kernel};
    std::unique_ptr<TTMTaskViewController> grid;
    std::unique_ptr<TTMTaskNoteController> notes;
    std::unique_ptr<TRichNoteEdit> editor;
    QImage image;

    NotePanel() {
        ITMTaskManager& tasks = *s.kernel.GetTaskManager();
        for (int i = 0; i < kTasks; ++i) {
            ITMTask* task = tasks.CreateTask();
            task->SetName("Task " + std::to_string(i));
            const std::string rtf = RichNote(i);
            task->SetNoteRTF(listora::NoteLines(rtf));
            task->SetNote(listora::NoteLines("Line 0 of the note of task " + std::to_string(i)));
        }
        grid = std::make_unique<TTMTaskViewController>(modelSignals, s.clock, s.prompter, false);
        notes = std::make_unique<TTMTaskNoteController>(modelSignals, s.prompter);
        editor = std::make_unique<TRichNoteEdit>(QStringLiteral("Note"));
        editor->resize(1000, 220);
        editor->show();
        notes->SetNoteEdit(editor.get());
        notes->SetTaskViewController(grid.get());
        grid->AddFocusListener(notes.get());
        image = QImage(editor->size(), QImage::Format_ARGB32_Premultiplied);
    }
    // Takes the listener off while both controllers still exist, then destroys the note controller
    // before the editor and the grid it was given raw pointers to. Left to the reverse order of
    // declaration, the editor would go first, ahead of the controller.
    ~NotePanel() {
        grid->RemoveFocusListener(notes.get());
        notes.reset();
        editor.reset();
        grid.reset();
    }
};

void BM_MoveFocusAndReloadTheNote(benchmark::State& state) {
    NotePanel panel;
    int row = 0;
    for (auto _ : state) {
        row = (row + 1) % kTasks;
        panel.grid->FocusRowByUser(row, false, false);
        // Paints straight into the image, so painting is part of the measured time without waiting
        // for the event loop to deliver a paint event.
        panel.editor->render(&panel.image);
    }
    // An empty panel would give fast but meaningless times, so the run is then reported as an
    // error.
    if (panel.notes->Task() == nullptr || panel.editor->PlainText().empty()) {
        state.SkipWithError("the note was not shown");
    }
}
BENCHMARK(BM_MoveFocusAndReloadTheNote)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(kTasks)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

} // namespace

} // namespace listora

int main(int argc, char** argv) {
    return listora::bench::RunWithQtApplication<QApplication>(argc, argv);
}
