/*
 * Drives a note editor bound to a task grid and checks when edited text reaches the task, when it
 * is dropped and when the user is asked. Tests move focus through the grid or call the controller
 * directly, then compare the editor's text, the task's stored note and the questions recorded by
 * the scripted prompter. Typed text stays in the editor until it is applied, and setting a task's
 * note leaves the editor alone until a change is notified. The later tests cover keyboard focus,
 * printing and notes too large to lay out at once.
 */
#include "ui/control/task_note_controller.h"

#include "core/itm_task.h"
#include "core/itm_task_manager.h"
#include "model/task_note.h"
#include "command_names.h"
#include "pdf_text.h"
#include "support/temp_dir.h"
#include "task_grid_fixture.h"
#include "ui/actions/action_hooks.h"
#include "ui/actions/command_set.h"
#include "ui/rich_text/rtf_reader.h"
#include "ui/rich_text/rtf_text.h"
#include "ui/shell/note_bindings.h"
#include "ui/views/note_print.h"
#include "ui/views/rich_note_edit.h"
#include "core/task_event_listener.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QLabel>
#include <QShortcut>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolBar>

#include <gtest/gtest.h>

namespace listora::test {
namespace {

// Stores the same text in both forms, plain and RTF, without notifying anyone. The text goes into
// the RTF unescaped, so it must hold no braces or backslashes.
void GiveNote(ITMTask* task, const std::string& text) {
    task->SetNote(NoteLines(text));
    task->SetNoteRTF(NoteLines("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 " + text + "\\par}"));
}

// The grid over tasks "A" (note "alpha"), "B" (note "beta") and "C" (no note), and the "Note" panel bound
// to it as the main window binds it.
class NotePanel : public ::testing::Test {
protected:
    // The binding runs in the body, once the members it needs exist. The lambda reads databaseOpen
    // at each call, so a test can change the answer later.
    NotePanel() : grid({"A", "B", "C"}), notes(grid.modelSignals, grid.h.prompter) {
        GiveNote(grid.Task(0), "alpha");
        GiveNote(grid.Task(1), "beta");
        editor = BindNotePanel(
            commands, notes, panel, grid.controller.get(), [this] { return databaseOpen; }, grid.h.prompter);
    }

    void Focus(const std::string& name) { grid.controller->FocusRowByUser(grid.RowOf(name), false, false); }
    QTextEdit& Edit() { return *editor->TextEdit(); }
    std::string Shown() { return editor->PlainText(); }
    // Appends through a cursor on the document rather than by key events, so it works without
    // keyboard focus and leaves the editor's own selection alone.
    void Type(const QString& text) {
        QTextCursor cursor = Edit().textCursor();
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(text);
    }
    // Runs the action's update hook before reading the state, so the answer reflects the note as
    // it is now and not as it was at some earlier refresh.
    bool Enabled(CommandId name) {
        QAction* action = commands.Action(name);
        ActionHooks::Of(action).Update();
        return action->isEnabled();
    }
    std::vector<std::string> Questions() { return grid.h.prompter.Texts(); }

    // Declaration order matters: notes is built from grid's signals and prompter, so grid comes
    // first. Destruction runs the other way, so panel goes before the commands, notes and grid it
    // was bound to.
    TaskGridFixture grid;
    TTMTaskNoteController notes;
    CommandSet commands{akSingleUser};
    QDockWidget panel;
    TRichNoteEdit* editor = nullptr;
    bool databaseOpen = true;
};

TEST_F(NotePanel, WithNoTaskTheEditorIsEmptyAndDisabledAndSoAreItsCommands) {
    EXPECT_EQ(notes.Task(), nullptr);
    EXPECT_FALSE(Edit().isEnabled());
    EXPECT_EQ(Shown(), "");
    for (const CommandId name : {CommandId::PostDataToTask, CommandId::PrintNote, CommandId::PreviewNote,
                                 CommandId::Bold, CommandId::Bullets, CommandId::AlignCenter, CommandId::FontSizeUp}) {
        EXPECT_FALSE(Enabled(name)) << name;
    }
    Focus("A");
    EXPECT_TRUE(Edit().isEnabled());
    // PostDataToTask is left out here because a note that was just shown has no edit to apply.
    for (const CommandId name :
         {CommandId::PrintNote, CommandId::PreviewNote, CommandId::Bold, CommandId::FontSizeUp}) {
        EXPECT_TRUE(Enabled(name)) << name;
    }
    // The task keeps the focus, so only the closed database can turn the command off.
    databaseOpen = false;
    EXPECT_FALSE(Enabled(CommandId::PrintNote));
}

TEST_F(NotePanel, TheToolbarLeadsWithApplyAndThePrintCommands) {
    const QList<QAction*> actions = editor->FormattingBar()->actions();
    // Stops the test before the indexing below, which reaches entry 5.
    ASSERT_GE(actions.size(), 6);
    EXPECT_EQ(actions[0], commands.Action(CommandId::PostDataToTask));
    EXPECT_TRUE(actions[1]->isSeparator());
    EXPECT_EQ(actions[2], commands.Action(CommandId::PreviewNote));
    EXPECT_EQ(actions[3], commands.Action(CommandId::PrintNote));
    EXPECT_TRUE(actions[4]->isSeparator());
    EXPECT_EQ(actions[5], commands.Action(CommandId::Bold));
}

TEST_F(NotePanel, FocusingATaskShowsItsNoteAndAPlainOnlyNoteAsItsText) {
    Focus("A");
    EXPECT_EQ(notes.Task(), grid.Task(0));
    EXPECT_EQ(Shown(), "alpha");
    Focus("B");
    EXPECT_EQ(Shown(), "beta");
    // Set before the row gets the focus, because the editor reads the note when its task is shown.
    // The stored \r\n comes back from the editor as a single \n.
    grid.Task(2)->SetNote(NoteLines("only plain\r\nsecond line"));
    Focus("C");
    EXPECT_EQ(Shown(), "only plain\nsecond line");
    EXPECT_FALSE(notes.Modified());
    EXPECT_TRUE(Questions().empty());
}

TEST_F(NotePanel, ApplyIsEnabledOnlyAfterAnEditAndStoresTheNoteWithoutStampingTheTask) {
    Focus("A");
    EXPECT_FALSE(Enabled(CommandId::PostDataToTask));
    const DateTime stamped = grid.Task(0)->GetDateModified();
    // Moves the clock on so that a new stamp would differ from the one saved above; with a still
    // clock the later comparison could not detect it.
    grid.h.clock.Advance(3.0);
    Type(QStringLiteral(" and more"));
    EXPECT_TRUE(notes.Modified());
    EXPECT_TRUE(Enabled(CommandId::PostDataToTask));
    // Positions 2 to 5 of "alpha and more" select "pha". Applying must leave both this selection
    // and the text in place.
    QTextCursor selection(Edit().document());
    selection.setPosition(2);
    selection.setPosition(5, QTextCursor::KeepAnchor);
    Edit().setTextCursor(selection);

    commands.Action(CommandId::PostDataToTask)->trigger();

    EXPECT_EQ(grid.Task(0)->GetNote(), TextLines{"alpha and more"});
    EXPECT_NE(std::string(grid.Task(0)->GetNoteRTFText()).find("alpha and more"), std::string::npos);
    EXPECT_EQ(grid.Task(0)->GetDateModified(), stamped);
    EXPECT_FALSE(notes.Modified());
    EXPECT_FALSE(Enabled(CommandId::PostDataToTask));
    EXPECT_EQ(Shown(), "alpha and more");
    EXPECT_EQ(Edit().textCursor().selectionStart(), 2);
    EXPECT_EQ(Edit().textCursor().selectionEnd(), 5);
    EXPECT_TRUE(Questions().empty());
}

TEST_F(NotePanel, MovingOnFromAnEditedNoteAsksOnceAndKeepsItOnlyOnYes) {
    for (const bool yes : {true, false}) {
        Focus("A");
        GiveNote(grid.Task(0), "alpha");
        // After the pass answered with yes, the editor has loaded "alpha edited". The notification
        // makes it reload the restored "alpha", so both passes type onto the same text.
        grid.Tasks().NotifyTaskChanged(grid.Task(0));
        grid.h.prompter.SetNextAnswer(yes);
        Type(QStringLiteral(" edited"));

        Focus("B");

        ASSERT_EQ(Questions().size(), 1u) << yes;
        EXPECT_EQ(Questions()[0], "'Note' have been modified. Do you want to save changing?");
        EXPECT_EQ(grid.Task(0)->GetNote(), TextLines{yes ? "alpha edited" : "alpha"}) << yes;
        EXPECT_EQ(Shown(), "beta") << yes;
        EXPECT_FALSE(notes.Modified()) << yes;
        EXPECT_FALSE(Enabled(CommandId::PostDataToTask)) << yes;
        // Drops the recorded question and answer, so the next pass counts from zero. Assigning in
        // place keeps the prompter object that the controller was given.
        grid.h.prompter = ScriptedPrompter();
    }
}

TEST_F(NotePanel, FocusingTheShownTaskAgainNeitherAsksNorReloads) {
    Focus("A");
    Type(QStringLiteral("!"));
    // Goes straight to the controller with the task already shown. A reload would bring back the
    // stored "alpha" and lose the "!".
    notes.FocusedTaskChanged(grid.Task(0));
    EXPECT_EQ(Shown(), "alpha!");
    EXPECT_TRUE(notes.Modified());
    EXPECT_TRUE(Questions().empty());
}

TEST_F(NotePanel, AChangeOfTheShownTaskReloadsItsNoteOverUnappliedEdits) {
    Focus("A");
    Type(QStringLiteral(" lost"));
    GiveNote(grid.Task(0), "changed elsewhere");
    // The task already holds the new note, but the editor still shows the old one with the edit:
    // only the notification below triggers the reload.
    EXPECT_EQ(Shown(), "alpha lost");
    grid.Tasks().NotifyTaskChanged(grid.Task(0));
    EXPECT_EQ(Shown(), "changed elsewhere");
    EXPECT_FALSE(notes.Modified());
    EXPECT_TRUE(Questions().empty());
}

TEST_F(NotePanel, EveryKernelUpdateBatchFirstOffersToKeepTheEdits) {
    Focus("A");
    Type(QStringLiteral(" kept"));
    grid.h.prompter.SetNextAnswer(true);
    // An empty batch is enough: no task changes between the two calls, yet the question comes, and
    // only once for the pair.
    grid.h.kernel.BeginUpdate();
    grid.h.kernel.EndUpdate();
    EXPECT_EQ(Questions().size(), 1u);
    EXPECT_EQ(grid.Task(0)->GetNote(), TextLines{"alpha kept"});
    EXPECT_EQ(Shown(), "alpha kept");
}

TEST_F(NotePanel, DeletingTheShownTaskAsksDuringTheDeletionAndStoresTheNoteJustBefore) {
    Focus("A");
    Type(QStringLiteral(" edited"));
    ITMTask* deleted = grid.Task(0);
    // Copies the note while the task is being deleted, since the task must not be read afterwards.
    // The copy shows whether the edit was stored before this listener was told.
    struct NoteAtDeletion final : ITaskEventListener {
        TextLines note;
        void TaskAdded(ITMTask*, std::int32_t) override {}
        void TaskDeleted(std::int32_t) override {}
        void TaskDeleting(ITMTask* task, std::int32_t) override { note = task->GetNote(); }
        void TaskChanged(ITMTask*, std::int32_t) override {}
        void TaskMoved(std::int32_t, std::int32_t) override {}
        void TasksCleared() override {}
    } seen;
    // Told after the note controller, it sees the task as it goes.
    grid.Tasks().AddTaskListener(&seen);
    grid.h.prompter.SetNextAnswer(true);
    ASSERT_TRUE(grid.Tasks().DeleteTask(0, false));
    grid.Tasks().RemoveTaskListener(&seen);

    EXPECT_EQ(Questions(), std::vector<std::string>{TTMTaskNoteController::kSaveQuestion});
    EXPECT_EQ(seen.note, TextLines{"alpha edited"});
    // The old pointer is only compared, never followed, because its task is gone by now.
    EXPECT_NE(notes.Task(), deleted);
    EXPECT_FALSE(notes.Modified());
    // Accepts either outcome for the focus after the deletion: the next task "B" is shown, or no
    // task and an empty editor.
    EXPECT_EQ(Shown(), notes.Task() != nullptr ? "beta" : "");
}

TEST_F(NotePanel, ClearingTheTasksOrLoadingADatabaseEmptiesTheEditorWithoutAQuestion) {
    Focus("A");
    Type(QStringLiteral(" dropped"));
    // Tells only the controller; the grid keeps its tasks. The edit is dropped unasked, unlike a
    // focus change, which offers to store it first.
    notes.TasksCleared();
    EXPECT_EQ(notes.Task(), nullptr);
    EXPECT_EQ(Shown(), "");
    EXPECT_FALSE(Edit().isEnabled());
    EXPECT_TRUE(Questions().empty());

    // Through the task manager, whose batch first offers to keep the edits of a task still there.
    Focus("B");
    Type(QStringLiteral(" kept"));
    grid.h.prompter.SetNextAnswer(true);
    grid.Tasks().ClearTasks();
    EXPECT_EQ(Questions().size(), 1u);
    EXPECT_EQ(notes.Task(), nullptr);
    EXPECT_FALSE(Edit().isEnabled());
    grid.h.prompter = ScriptedPrompter();

    AddNamedTask(grid.Tasks(), "D");
    // The list was emptied above, so index 0 is now "D". It is handed to the controller directly,
    // to have a modified note in place when the load is reported.
    notes.FocusedTaskChanged(grid.Task(0));
    Type(QStringLiteral("typed"));
    notes.OnAfterLoad(nullptr, true);
    EXPECT_EQ(notes.Task(), nullptr);
    EXPECT_FALSE(Edit().isEnabled());
    EXPECT_TRUE(Questions().empty());
}

TEST_F(NotePanel, LettingGoOfTheTaskBeforeAnotherDatabaseOffersToKeepTheEdits) {
    Focus("B");
    Type(QStringLiteral(" saved"));
    grid.h.prompter.SetNextAnswer(true);
    // Passing null asks like a move to another task: "B" still exists, so its note can be stored
    // before the editor is emptied.
    notes.FocusedTaskChanged(nullptr);
    EXPECT_EQ(grid.Task(1)->GetNote(), TextLines{"beta saved"});
    EXPECT_FALSE(Edit().isEnabled());
}

TEST_F(NotePanel, TheGridsCopyAndPasteLeaveTheNoteAloneWhileItHasTheFocus) {
    panel.show();
    QApplication::setActiveWindow(&panel);
    Focus("A");
    EXPECT_TRUE(grid.controller->CanCopyTasks());
    // The focus change is the only difference between the two CanCopyTasks checks. Pending events
    // are processed before asking whether the platform granted it.
    Edit().setFocus();
    QApplication::processEvents();
    if (!Edit().hasFocus()) {
        GTEST_SKIP() << "this platform gives no keyboard focus";
    }
    EXPECT_TRUE(notes.EditorHasFocus());
    EXPECT_FALSE(grid.controller->CanCopyTasks());
}

TEST_F(NotePanel, DelInTheFocusedEditorDeletesTextNotTasks) {
    // As the main window binds Del: a shortcut of the whole window.
    int deletions = 0;
    QShortcut del(QKeySequence(Qt::Key_Delete), &panel);
    QObject::connect(&del, &QShortcut::activated, &panel, [&deletions] { ++deletions; });
    panel.show();
    QApplication::setActiveWindow(&panel);
    Focus("A");
    Edit().setFocus();
    QApplication::processEvents();
    if (!Edit().hasFocus()) {
        GTEST_SKIP() << "this platform gives no keyboard focus";
    }
    Edit().moveCursor(QTextCursor::Start);
    // Qt offers a key to the focused widget as a shortcut override before it fires a shortcut. The
    // editor claims Del, so the counter stays at 0 and "alpha" loses its first letter.
    QTest::keyClick(&Edit(), Qt::Key_Delete);
    EXPECT_EQ(deletions, 0);
    EXPECT_EQ(Shown(), "lpha");
}

TEST_F(NotePanel, PrintNoteWritesTheEditorsCurrentText) {
    Focus("B");
    Type(QStringLiteral(" with unapplied words"));
    TempDir folder;
    const std::string path = folder.File("note.pdf");
    // Prints from the editor's document with no apply before it, so the typed words must appear
    // though the task does not have them yet.
    ASSERT_TRUE(PrintNoteToPdf(*Edit().document(), QString::fromStdString(path)));
    const std::vector<std::string> pages = PdfPages(path);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(pages[0].find("beta with unapplied words"), std::string::npos) << pages[0];
}

// Notes an editor cannot lay out at once, as an import or another program can bring them.
std::string HugeNote(const std::string& shape) {
    // Each shape puts its bulk between "first" and "last", so a test can recognise the start of
    // the text however much of it is shown.
    std::string rtf = "{\\rtf1\\ansi first";
    if (shape == "paragraphs") {
        for (int i = 0; i < 450000; ++i) {
            rtf += "\\par";
        }
    } else if (shape == "runs") {
        // Bold switches on and off at every letter, so neighbouring letters cannot merge and the
        // text becomes 50,000 separately formatted runs in one paragraph.
        for (int i = 0; i < 50000; ++i) {
            rtf += i % 2 == 0 ? "\\b x" : "\\b0 y";
        }
    } else {
        // Any other shape name ends up here: a single word of 30,000 letters, with no space to
        // break the line at.
        rtf += " " + std::string(30000, 'w');
    }
    return rtf + " last}";
}

TEST_F(NotePanel, AHugeNoteIsShownAsPlainTextUnderANoticeAndKeptAsStoredUntilEdited) {
    for (const std::string shape : {"paragraphs", "runs", "line"}) {
        ITMTask* task = grid.Task(2);
        task->SetNoteRTF(NoteLines(HugeNote(shape)));
        task->SetNote(NoteLines("first"));
        // Keeps a copy of the stored RTF, to prove later that showing, applying and leaving the
        // note did not rewrite it.
        const std::string rtf(task->GetNoteRTFText());

        Focus("C");

        EXPECT_TRUE(editor->ShowsStandIn()) << shape;
        EXPECT_TRUE(editor->Notice()->isVisibleTo(editor)) << shape;
        EXPECT_NE(editor->Notice()->text().indexOf(QStringLiteral("too large")), -1) << shape;
        EXPECT_FALSE(editor->FormattingBar()->isEnabled()) << shape;
        EXPECT_TRUE(Edit().isEnabled() && !Edit().isReadOnly()) << shape;
        EXPECT_TRUE(Edit().toPlainText().startsWith(QStringLiteral("first"))) << shape;
        // A stand-in holds what an editor lays out at once.
        EXPECT_LE(Edit().document()->characterCount(), 20001) << shape;
        // Blocks need their own limit: an empty paragraph counts as one character, so the
        // character limit alone would let about 20,000 of them through.
        EXPECT_LE(Edit().document()->blockCount(), 2000) << shape;

        // Saving the database applies the shown note, and the user moves on: neither changes it.
        notes.ApplyNote();
        Focus("A");
        EXPECT_EQ(task->GetNoteRTFText(), rtf) << shape;
        EXPECT_EQ(task->GetNote(), TextLines{"first"}) << shape;
        EXPECT_TRUE(Questions().empty()) << shape;
        EXPECT_FALSE(editor->ShowsStandIn()) << shape;
        EXPECT_FALSE(editor->Notice()->isVisibleTo(editor)) << shape;
        EXPECT_TRUE(editor->FormattingBar()->isEnabled()) << shape;
    }
}

TEST_F(NotePanel, ALongNoteAsWordProcessorsWriteItKeepsItsFormatting) {
    // About 200 KB of RTF: paragraphs of a few styled words each.
    std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Calibri;}}\\viewkind4\\uc1 ";
    // A paragraph takes about 167 bytes, so the loop stops after some 1,200 of them and block
    // 1000, examined below, exists.
    for (int paragraph = 0; rtf.size() < 200 * 1024; ++paragraph) {
        rtf += "\\pard\\sa200\\sl276\\slmult1\\f0\\fs22 Meeting notes " + std::to_string(paragraph) +
               ": \\b agreed\\b0  to move the \\i review\\i0  to Thursday; \\ul everyone\\ulnone  brings "
               "the figures and the agenda.\\par\r\n";
    }
    grid.Task(2)->SetNoteRTF(NoteLines(rtf + "}"));
    Focus("C");
    EXPECT_FALSE(editor->ShowsStandIn());
    EXPECT_FALSE(editor->Notice()->isVisibleTo(editor));
    QTextCursor bold(Edit().document()->findBlockByNumber(1000));
    // In "Meeting notes 1000: agreed" the bold word starts at offset 20. A cursor reports the
    // format of the character before it, so offset 22 reads the "g" of "agreed".
    bold.setPosition(bold.block().position() + 22);
    EXPECT_EQ(bold.charFormat().fontWeight(), QFont::Bold) << bold.block().text().toStdString();
}

TEST_F(NotePanel, AnEditedHugeNoteIsStoredAsPlainTextWithTheTextNotShownUnchanged) {
    ITMTask* task = grid.Task(2);
    task->SetNoteRTF(NoteLines(HugeNote("paragraphs")));
    const std::string whole = RtfPlainText(task->GetNoteRTFText()).toStdString();
    Focus("C");
    // A new cursor stands at the start of the document, so the words land in front of "first",
    // inside the part that is shown.
    QTextCursor cursor(Edit().document());
    cursor.insertText(QStringLiteral("edited "));
    ASSERT_TRUE(notes.Modified());

    notes.ApplyNote();

    const std::string stored(task->GetNoteRTFText());
    EXPECT_TRUE(IsRtfText(stored));
    // The whole text must come back with only the insertion added; storing just what the editor
    // shows would lose the rest.
    EXPECT_EQ(RtfPlainText(stored).toStdString(), "edited " + whole);
    EXPECT_EQ(task->GetNoteText(), NoteText(NoteLines("edited " + whole)));
    EXPECT_TRUE(editor->ShowsStandIn());
    EXPECT_TRUE(Edit().toPlainText().startsWith(QStringLiteral("edited first")));
}

} // namespace
} // namespace listora::test
