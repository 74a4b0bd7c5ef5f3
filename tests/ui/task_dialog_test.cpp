/*
 * Drives the task dialog through its real widgets, found by object name, and checks what it writes
 * to the task data. A typical test fills a data object, opens the form on it, changes controls,
 * calls Ok and then reads the data object or the messages of the fake prompter. The form is shown
 * without a modal loop, so each step runs in the test itself. Other tests cover the history and
 * column width files and, in a fixture derived for the team edition, the resource table and the
 * address drop-down.
 */
#include "core/itm_assignment_manager.h"
#include "core/itm_filter_item.h"
#include "core/itm_filter_manager.h"
#include "core/itm_recurrence_rule.h"
#include "core/itm_recurrence_rule_list.h"
#include "core/itm_resource.h"
#include "core/itm_resource_manager.h"
#include "filter/filter_item_field_array.h"
#include "filter/filter_struct.h"
#include "scoped_locale.h"
#include "task_editor_fixture.h"
#include "ui/control/category_tree_controller.h"
#include "ui/views/category_drop_down.h"
#include "ui/views/category_tree_view.h"
#include "widget_lookup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>

namespace listora::test {
namespace {

class TaskDialog : public TaskEditorFixture {
protected:
    // The form works on the caller's data object, so that object has to outlive the form's use of
    // it. Services a test replaces, such as the recurrence editor, are set before this call. The
    // form is shown because several tests look at focus and visibility.
    std::unique_ptr<TFrmTask> Open(TFrmBaseEdit::EditMode mode, TTaskDataObject& data) {
        auto form = std::make_unique<TFrmTask>(mode, data, edit->PlacementPath(), services);
        form->show();
        return form;
    }

    // A missing widget is recorded as a failure and null is returned, since the fatal ASSERT
    // macros cannot be used in a function that returns a value. Callers that dereference the
    // result at once depend on the name being right.
    template <typename T> static T* Find(const QWidget& form, const char* name) {
        T* widget = form.findChild<T*>(QLatin1StringView(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // The key is sent to the given widget and not to the form, so a test can tell whether that
    // widget keeps it or the form acts on it.
    static void CtrlEnter(QWidget* target) { QTest::keyClick(target, Qt::Key_Return, Qt::ControlModifier); }
};

TEST_F(TaskDialog, ShowsATaskAndGivesItBackUnchanged) {
    ITMTask* task = FullTask();
    TTaskDataObject data(Rules(), h.clock.Now());
    edit->ReadTask(task, data);
    // Taken before the form opens, so that the comparison at the end also covers anything the form
    // changes while loading.
    const std::string before = DataText(data);
    auto form = Open(TFrmBaseEdit::emEdit, data);

    EXPECT_EQ(form->windowTitle(), QStringLiteral("Task [ Edit ]"));
    EXPECT_EQ(Find<QLineEdit>(*form, "eName")->text(), QStringLiteral("Write the report"));
    EXPECT_EQ(form->CategoryBox().CategoryText(), QStringLiteral("Work"));
    EXPECT_EQ(Find<QComboBox>(*form, "eStatus")->currentText(), QStringLiteral("Open"));
    EXPECT_EQ(Find<QComboBox>(*form, "ePriority")->currentText(), QStringLiteral("High"));
    EXPECT_EQ(Find<QSpinBox>(*form, "eComplete")->value(), 40);
    EXPECT_TRUE(Find<QRadioButton>(*form, "rReminderRelative")->isChecked());
    EXPECT_EQ(Find<QLineEdit>(*form, "eFileURL")->text(), QStringLiteral("https://example.com/report"));
    EXPECT_EQ(Find<QTextEdit>(*form, "eNote")->toPlainText(), QStringLiteral("first line\nsecond line"));
    EXPECT_EQ(Find<QTextEdit>(*form, "eNoteSmall")->toPlainText(), QStringLiteral("first line\nsecond line"));
    // Filling the controls from the data must not count as an edit, so there is nothing to confirm
    // yet.
    EXPECT_FALSE(form->OkButton()->isEnabled());

    // The sound file must exist to pass the validation.
    const std::string sound = h.folder.WriteFile("bell.wav", "RIFF");
    // Setting the path is also the edit that enables the OK button.
    Find<QLineEdit>(*form, "eReminderFile")->setText(QString::fromStdString(sound));
    EXPECT_TRUE(form->OkButton()->isEnabled());
    form->Ok();
    ASSERT_TRUE(form->Accepted());
    // The path was changed just to get through validation. It is put back so that the comparison
    // covers all the other fields.
    data.ReminderFile = "/tmp/bell.wav";
    EXPECT_EQ(DataText(data), before);
}

// The note keeps its formatting through the editor: shown rich in both note boxes, written back as RTF
// once edited, and kept byte for byte while it was not.
TEST_F(TaskDialog, TheNoteKeepsItsFormattingAndAnUneditedNoteIsKeptAsItWas) {
    // Only the word between \b and \b0 is bold, so the bold text collected from a note box must be
    // exactly "bold".
    const std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20 plain \\b bold\\b0\\par}";
    const std::string sound = h.folder.WriteFile("bell.wav", "RIFF");
    // ReadTask fills the whole data object, so the note and the existing sound file are set after
    // it; the other way round they would be overwritten.
    const auto openWithNote = [&](TTaskDataObject& data) {
        edit->ReadTask(FullTask(), data);
        data.NoteRTF = {rtf};
        data.Note = {"plain bold"};
        data.ReminderFile = sound;
        return Open(TFrmBaseEdit::emEdit, data);
    };
    // Walks each paragraph and, inside it, each run of equally formatted text, and joins the runs
    // whose weight is bold or heavier.
    const auto boldText = [](const QTextEdit& box) {
        QString bold;
        for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                if (it.fragment().charFormat().fontWeight() >= QFont::Bold) {
                    bold += it.fragment().text();
                }
            }
        }
        return bold;
    };

    TTaskDataObject unchanged(Rules(), h.clock.Now());
    auto form = openWithNote(unchanged);
    EXPECT_EQ(boldText(*Find<QTextEdit>(*form, "eNote")), QStringLiteral("bold"));
    EXPECT_EQ(boldText(*Find<QTextEdit>(*form, "eNoteSmall")), QStringLiteral("bold"));
    // Changing another field gives Ok something to save while the note stays untouched, so the
    // stored RTF must come back identical.
    Find<QLineEdit>(*form, "eName")->setText(QStringLiteral("Another name"));
    form->Ok();
    ASSERT_TRUE(form->Accepted());
    EXPECT_EQ(unchanged.NoteRTF, (TextLines{rtf}));

    TTaskDataObject edited(Rules(), h.clock.Now());
    form = openWithNote(edited);
    auto* note = Find<QTextEdit>(*form, "eNote");
    // Typing goes to the end, after the bold word, so the plain text becomes "plain bold!" and the
    // bold part has to survive the rewriting.
    note->moveCursor(QTextCursor::End);
    QTest::keyClicks(note, QStringLiteral("!"));
    form->Ok();
    ASSERT_TRUE(form->Accepted());
    // The RTF may be written as several lines. They are joined so that the search does not depend
    // on where the lines break.
    std::string written;
    for (const std::string& line : edited.NoteRTF) {
        written += line;
    }
    EXPECT_TRUE(written.starts_with("{\\rtf1")) << written;
    EXPECT_NE(written.find("\\b"), std::string::npos) << written;
    EXPECT_EQ(edited.Note.front(), "plain bold!");
}

// A note far too large to lay out at once (as a CSV import can bring): the editor opens at once on a plain
// stand-in, keeps the note as stored unless it is edited, and stores an edited one as its whole text.
TEST_F(TaskDialog, AHugeNoteOpensAsAPlainStandInAndIsKeptUnlessEdited) {
    // Builds 450,000 paragraph marks followed by one word, over two million characters. The word
    // "last" stands at the very end, far outside the part the editor lays out, and serves as the
    // marker for text that was not shown.
    std::string rtf = "{\\rtf1\\ansi ";
    for (int i = 0; i < 450000; ++i) {
        rtf += "\\par ";
    }
    rtf += "last}";
    // The plain note matches the RTF: 450,000 line breaks and then "last", given as a single
    // string with the breaks inside it.
    const std::string plain(450000, '\n');
    const std::string sound = h.folder.WriteFile("bell.wav", "RIFF");
    const auto openWithNote = [&](TTaskDataObject& data) {
        edit->ReadTask(FullTask(), data);
        data.NoteRTF = {rtf};
        data.Note = {plain + "last"};
        data.ReminderFile = sound;
        return Open(TFrmBaseEdit::emEdit, data);
    };

    TTaskDataObject unchanged(Rules(), h.clock.Now());
    auto form = openWithNote(unchanged);
    EXPECT_TRUE(Find<QTextEdit>(*form, "eNoteSmall")->isReadOnly()) << "only the Note page edits a stand-in";
    // The whole note would be 450,001 paragraphs, so staying under 10,000 shows that the box holds
    // a shortened text.
    EXPECT_LT(Find<QTextEdit>(*form, "eNote")->document()->blockCount(), 10000) << "only the start is laid out";
    QTest::keyClicks(Find<QLineEdit>(*form, "eName"), QStringLiteral("!"));
    form->Ok();
    ASSERT_TRUE(form->Accepted());
    // The box holds just the start of the note. Writing its content back here would lose the rest,
    // so the original must be returned when the note was not edited.
    EXPECT_EQ(unchanged.NoteRTF, (TextLines{rtf}));
    EXPECT_TRUE(unchanged.Name.ends_with("!"));

    TTaskDataObject edited(Rules(), h.clock.Now());
    form = openWithNote(edited);
    auto* note = Find<QTextEdit>(*form, "eNote");
    // The text is typed at the start, because the end of the box is not the end of the note.
    note->moveCursor(QTextCursor::Start);
    QTest::keyClicks(note, QStringLiteral("First: "));
    form->Ok();
    ASSERT_TRUE(form->Accepted());
    std::string text;
    // Joined again, as the edited note may come back as one string or as many lines.
    for (const std::string& line : edited.Note) {
        text += line + "\n";
    }
    EXPECT_TRUE(text.starts_with("First: ")) << text.substr(0, 40);
    EXPECT_NE(text.find("last"), std::string::npos) << "the part not shown is kept";
    // The old RTF no longer matches the edited text, so it must not be kept beside it.
    EXPECT_NE(edited.NoteRTF, (TextLines{rtf}));
}

TEST_F(TaskDialog, ValidationShowsTheMessageThePageAndTheControl) {
    TTaskDataObject data = edit->NewData();
    auto form = Open(TFrmBaseEdit::emNew, data);
    // Setting and clearing the name leaves it empty but gives the form an edit, so that Ok goes on
    // to validation.
    Find<QLineEdit>(*form, "eName")->setText(QStringLiteral("x"));
    Find<QLineEdit>(*form, "eName")->clear();
    // Starts from another page, so that the return to page 0 below is the work of the validation.
    form->Pages().setCurrentIndex(3);
    form->Ok();
    EXPECT_FALSE(form->Accepted());
    ASSERT_EQ(h.prompter.Texts().size(), 1u);
    EXPECT_EQ(h.prompter.Texts().back(), "You must fill 'Name'");
    EXPECT_EQ(form->Pages().currentIndex(), 0);
    EXPECT_EQ(form->focusWidget(), Find<QLineEdit>(*form, "eName"));

    // With the name filled in, validation gets as far as the sound file. The reminder is switched
    // on first, as the file belongs to it.
    Find<QLineEdit>(*form, "eName")->setText(QStringLiteral("Call Bob"));
    Find<QCheckBox>(*form, "eIsReminder")->setChecked(true);
    Find<QLineEdit>(*form, "eReminderFile")->setText(QStringLiteral("/no/such/bell.wav"));
    form->Ok();
    EXPECT_FALSE(form->Accepted());
    EXPECT_EQ(h.prompter.Texts().back(), "Sound file ('/no/such/bell.wav') wasn't found");
    EXPECT_EQ(form->Pages().currentWidget(), form->Page(TaskEditorPage::Reminder));
    // The message alone is not enough: the page with the wrong field must come to the front and
    // the field must have the focus.
    EXPECT_EQ(form->focusWidget(), Find<QLineEdit>(*form, "eReminderFile"));
}

// Follows one control while the other is changed. 50 gives Open; 100 gives Ok and locks the
// number; going back to Open lowers it to 99, since 100 would mean Ok again; Put On Hold sets 0
// and locks it; the check button sets Ok and 100.
TEST_F(TaskDialog, StatusAndCompletionMoveTogetherInTheControls) {
    TTaskDataObject data = edit->NewData();
    auto form = Open(TFrmBaseEdit::emNew, data);
    auto* status = Find<QComboBox>(*form, "eStatus");
    auto* complete = Find<QSpinBox>(*form, "eComplete");
    complete->setValue(50);
    EXPECT_EQ(status->currentText(), QStringLiteral("Open"));
    complete->setValue(100);
    EXPECT_EQ(status->currentText(), QStringLiteral("Ok"));
    EXPECT_FALSE(complete->isEnabled());
    status->setCurrentIndex(status->findText(QStringLiteral("Open")));
    EXPECT_EQ(complete->value(), 99);
    // Back to 100 first, so that the 0 after Put On Hold clearly comes from the status change.
    complete->setValue(100);
    status->setCurrentIndex(status->findText(QStringLiteral("Put On Hold")));
    EXPECT_EQ(complete->value(), 0);
    EXPECT_FALSE(complete->isEnabled());
    Find<QToolButton>(*form, "bCheck")->click();
    EXPECT_EQ(status->currentText(), QStringLiteral("Ok"));
    EXPECT_EQ(complete->value(), 100);
}

TEST_F(TaskDialog, TheRecurrenceFieldShowsTheNextDueDateAsTheGridDoes) {
    // Fixes the date format for this test. It must stay alive until the text has been read, and
    // the former locale matters again for the tests that follow.
    const ScopedLocale german(QLocale(QLocale::German, QLocale::Germany));
    TTaskDataObject data = edit->NewData();
    data.IsDueDate = true;
    data.RecurrenceKind = rkDaily;
    // The start of the daily rule is itself the next due date, so date and time must appear in the
    // field exactly as set here.
    data.RecurrenceRules->FindByKind(rkDaily)->SetStart(EncodeDate(2026, 12, 21) + EncodeTime(17, 0));
    auto form = Open(TFrmBaseEdit::emEdit, data);
    EXPECT_EQ(Find<QLineEdit>(*form, "eNextDueDate")->text(), QStringLiteral("21.12.2026 17:00"));
}

TEST_F(TaskDialog, BeforeNeedsADueDateAndRecurrenceOpensTheEditor) {
    TTaskDataObject data = edit->NewData();
    int editorCalls = 0;
    // The answer of the fake recurrence editor: false stands for Cancel, true for OK. It is
    // captured by reference, so the test can switch it while the form is open.
    bool finish = false;
    services.recurrenceEditor = [&](QWidget*, ITMRecurrenceRuleList&, TRecurrenceKind& kind) {
        ++editorCalls;
        // The kind is changed even when the answer is Cancel, so the form has to drop the value
        // and not just trust that it was left alone.
        kind = rkDaily;
        return finish;
    };
    auto form = Open(TFrmBaseEdit::emNew, data);
    auto* dueDate = Find<QCheckBox>(*form, "eIsDueDate");
    auto* before = Find<QRadioButton>(*form, "rReminderRelative");
    auto* at = Find<QRadioButton>(*form, "rReminderOnce");
    auto* recurrence = Find<QRadioButton>(*form, "erReccurence");
    auto* once = Find<QRadioButton>(*form, "erOnce");
    EXPECT_FALSE(once->isEnabled());
    dueDate->setChecked(true);
    Find<QCheckBox>(*form, "eIsReminder")->setChecked(true);
    before->setChecked(true);
    EXPECT_TRUE(Find<QSpinBox>(*form, "eRemindRelativeValue")->isEnabled());
    // "Before" counts back from the due date. When the date is taken away, the choice must move to
    // "At" and "Before" must be disabled.
    dueDate->setChecked(false);
    EXPECT_TRUE(at->isChecked());
    EXPECT_FALSE(before->isEnabled());

    dueDate->setChecked(true);
    // click() also sends the clicked signal, as a user's click does; setChecked would not.
    recurrence->click();
    EXPECT_EQ(editorCalls, 1);
    EXPECT_TRUE(once->isChecked()) << "Cancel in the recurrence editor returns to Once";
    EXPECT_EQ(data.RecurrenceKind, rkOnce);

    finish = true;
    recurrence->click();
    EXPECT_EQ(editorCalls, 2);
    EXPECT_TRUE(recurrence->isChecked());
    EXPECT_EQ(data.RecurrenceKind, rkDaily);
    EXPECT_NE(Find<QLineEdit>(*form, "eNextDueDate")->text(), QStringLiteral("-"));
    // A recurring reminder counts from each occurrence.
    EXPECT_TRUE(before->isChecked());
    // With a recurring task the fixed reminder date makes no sense, so the choice moves to
    // "Before" by itself and "At" is closed.
    EXPECT_FALSE(at->isEnabled());

    // Going to Once and back must bring back the daily kind accepted earlier. The editor count
    // stays at 2, so the user is not asked again.
    once->click();
    recurrence->click();
    EXPECT_EQ(editorCalls, 2) << "a kind chosen before comes back without the editor";
    EXPECT_EQ(data.RecurrenceKind, rkDaily);
}

TEST_F(TaskDialog, NewTaskTakesTheFilteredCategoryAndTheHistory) {
    // FindField returns the general field type. The cast reaches the array version, the one that
    // takes category ids, and the check below stops the test if the field is of another type.
    auto* filter = dynamic_cast<TTMFilterItemField_Array*>(
        h.kernel.GetFilterManager()->GetWorkItem()->FindField(std::string(kCategoryFieldKey)));
    ASSERT_NE(filter, nullptr);
    filter->Add(work->GetId(), "Work");
    {
        // The block ends the first dialog before the second opens. The form is declared after its
        // data and so is destroyed before it.
        TTaskDataObject data = edit->NewData();
        auto form = Open(TFrmBaseEdit::emNew, data);
        EXPECT_EQ(form->CategoryId(), work->GetId());
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Task [ New ]"));
        Find<QCheckBox>(*form, "eIsDueDate")->setChecked(true);
        Find<QComboBox>(*form, "eReminderEMail")->setEditText(QStringLiteral("ann@example.com"));
        // The dialog is cancelled on purpose: the due date tick, the address and the category must
        // be remembered without OK.
        form->reject();
    }
    // With the filter empty, the category of the second dialog can come from nothing but the
    // history.
    filter->Clear();
    TTaskDataObject data = edit->NewData();
    auto form = Open(TFrmBaseEdit::emNew, data);
    EXPECT_EQ(form->CategoryId(), work->GetId()) << "the category of the last editing";
    EXPECT_TRUE(Find<QCheckBox>(*form, "eIsDueDate")->isChecked());
    auto* email = Find<QComboBox>(*form, "eReminderEMail");
    ASSERT_EQ(email->count(), 1);
    EXPECT_EQ(email->itemText(0), QStringLiteral("ann@example.com"));
    // The remembered address is offered in the list but not filled in, so a new task does not get
    // an e-mail reminder unasked.
    EXPECT_TRUE(email->currentText().isEmpty());
}

TEST_F(TaskDialog, EmailHistoryKeepsTheLastTen) {
    TaskEditorHistory history;
    // Twelve addresses go in and ten stay: user11 down to user2, newest first. Adding user5 again
    // moves it to the front and drops nothing, so the count is still 10 and user2 is still last.
    for (int i = 0; i < 12; ++i) {
        history.AddEmail("user" + std::to_string(i) + "@example.com");
    }
    history.AddEmail("user5@example.com");
    ASSERT_EQ(history.emails.size(), 10u);
    EXPECT_EQ(history.emails.front(), "user5@example.com");
    EXPECT_EQ(history.emails.back(), "user2@example.com");
    const std::filesystem::path file = h.folder.Path() / "history.dsk";
    WriteTaskEditorHistory(file, history);
    // The order counts as well as the content, since the position in the list tells which address
    // goes next.
    EXPECT_EQ(ReadTaskEditorHistory(file).emails, history.emails);
}

TEST_F(TaskDialog, ColumnWidthsAreKeptPerListAndColumn) {
    const std::filesystem::path file = h.folder.Path() / "widths.dsk";
    WriteColumnWidths(file, "Resources", {{"Name", 120}, {"Department", 80}});
    EXPECT_EQ(listora::test::TempDir::ReadFile(file.string()),
              "[Resources/Name]\nWidth=120\n[Resources/Department]\nWidth=80\n");
    // Given in another order than the file and with other widths, so that matching has to go by
    // name. Department goes from 10 to 80 and Name from 10 to 120; Mail is not in the file and
    // stays at 55.
    std::vector<std::pair<std::string, int>> widths = {{"Department", 10}, {"Mail", 55}, {"Name", 10}};
    ReadColumnWidths(file, "Resources", widths);
    const std::vector<std::pair<std::string, int>> expected = {{"Department", 80}, {"Mail", 55}, {"Name", 120}};
    EXPECT_EQ(widths, expected) << "a column never saved keeps its width";
}

TEST_F(TaskDialog, CategoryDropDownPicksWithEnterAndForgetsADeletedCategory) {
    TTaskDataObject data = edit->NewData();
    auto form = Open(TFrmBaseEdit::emNew, data);
    TCategoryDropDown& box = form->CategoryBox();
    QTest::keyClick(&box.TextBox(), Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(box.IsOpen());
    // Moves the focus in the tree without choosing; the Enter key that follows makes the choice
    // and closes the list.
    form->CategoryPicker().FocusCategory(home);
    QTest::keyClick(&box.Tree(), Qt::Key_Return);
    EXPECT_FALSE(box.IsOpen());
    EXPECT_EQ(form->CategoryId(), home->GetId());
    EXPECT_EQ(box.CategoryText(), QStringLiteral("Home"));

    box.ShowPopup();
    // Escape closes the list as well, but the category chosen before must stay.
    QTest::keyClick(&box.Tree(), Qt::Key_Escape);
    EXPECT_FALSE(box.IsOpen());
    EXPECT_EQ(form->CategoryId(), home->GetId());

    box.ShowPopup();
    // The category goes away while the list is open, so the box still holds the id of something
    // deleted. Closing has to notice this and clear both the id and the text; otherwise the task
    // would be saved with a category that no longer exists.
    h.kernel.GetCategoryManager()->GetRoot()->DeleteChild(0);
    box.HidePopup();
    EXPECT_TRUE(form->CategoryId().empty());
    EXPECT_TRUE(box.CategoryText().isEmpty());
}

TEST_F(TaskDialog, CtrlEnterRunsOkExceptInTheNote) {
    TTaskDataObject data = edit->NewData();
    auto form = Open(TFrmBaseEdit::emNew, data);
    auto* name = Find<QLineEdit>(*form, "eName");
    name->setText(QStringLiteral("Call Bob"));
    auto* note = Find<QTextEdit>(*form, "eNoteSmall");
    note->setFocus();
    // Inside the note the key belongs to the text box, so the dialog must stay open although the
    // name is filled in and Ok would succeed.
    CtrlEnter(note);
    EXPECT_FALSE(form->Accepted());
    EXPECT_TRUE(form->isVisible());
    name->setFocus();
    CtrlEnter(name);
    EXPECT_TRUE(form->Accepted());
    EXPECT_EQ(data.Name, "Call Bob");
    // No category was picked in this test, so this is the one a new task starts with.
    EXPECT_EQ(data.CategoryId, home->GetId());
}

TEST_F(TaskDialog, CtrlTabMovesBetweenPages) {
    TTaskDataObject data = edit->NewData();
    auto form = Open(TFrmBaseEdit::emNew, data);
    form->activateWindow();
    // The window system activates a window some time after the request, so the test waits for it
    // before sending the page key.
    ASSERT_TRUE(WaitUntil([&] { return form->isActiveWindow(); }));
    QTest::keyClick(Find<QLineEdit>(*form, "eName"), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(form->Pages().currentIndex(), 1);
    EXPECT_EQ(form->Pages().count(), 5) << "no Resources page outside the team edition";
}

// The team edition's Resources page: every resource with a tick for those the task is assigned to.
class TeamTaskDialog : public TaskDialog {
protected:
    // Runs after the base fixture's constructor and before SetUp and the test body, so kind is
    // already 2 when those start.
    TeamTaskDialog() { kind = 2; }
    // The name and the e-mail are set before the manager is told, so that whoever listens receives
    // a resource with both filled in. The pointer is returned so that a test can set more fields
    // or assign it.
    ITMResource* AddResource(const std::string& name, const std::string& email) {
        ITMResource* resource = h.kernel.GetResourceManager()->CreateResource();
        resource->SetName(name);
        resource->SetEMail(email);
        h.kernel.GetResourceManager()->NotifyResourceAdded(resource);
        return resource;
    }
};

TEST_F(TeamTaskDialog, ResourcesPageTicksWithSpaceAndGivesTheTicksBack) {
    AddResource("Ann", "ann@example.org")->SetJobTitle("Clerk");
    ITMResource* bob = AddResource("Bob", "bob@example.org");
    AddResource("Smith, Cid", "cid@example.org");
    ITMTask* task = FullTask();
    // Without a sound file there is no path to check, so the missing file cannot keep Ok from
    // succeeding.
    task->SetReminderFile("");
    // Must come before ReadTask, which copies the assignments into the data as ticks.
    h.kernel.GetAssignmentManager()->Assign(task, bob);
    TTaskDataObject data(Rules(), h.clock.Now());
    edit->ReadTask(task, data);
    auto form = Open(TFrmBaseEdit::emEdit, data);

    auto* table = Find<QTableView>(*form, "GridAssign");
    ASSERT_NE(table, nullptr);
    const QAbstractItemModel& rows = *table->model();
    ASSERT_EQ(rows.rowCount(), 3);
    EXPECT_EQ(rows.columnCount(), 4);
    EXPECT_EQ(rows.headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Job Title"));
    EXPECT_EQ(rows.data(rows.index(0, 3)).toString(), QStringLiteral("Clerk"));
    // The comma in the name must not split it over two columns.
    EXPECT_EQ(rows.data(rows.index(2, 1)).toString(), QStringLiteral("Smith, Cid"));
    EXPECT_EQ(rows.data(rows.index(2, 2)).toString(), QStringLiteral("cid@example.org"));
    EXPECT_EQ(rows.data(rows.index(1, 0), Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
    EXPECT_EQ(rows.data(rows.index(0, 0), Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Unchecked);
    EXPECT_LT(table->columnWidth(0), table->columnWidth(1)) << "the tick takes a narrow column";

    // Space ticks and unticks the focused row, whichever of its cells has the focus.
    form->Pages().setCurrentWidget(form->findChild<QWidget*>(QStringLiteral("tsResources")));
    table->setFocus();
    // Row 2 is ticked from its name cell and row 1 unticked from its e-mail cell, although the
    // tick itself is in column 0.
    table->setCurrentIndex(rows.index(2, 1));
    QTest::keyClick(table, Qt::Key_Space);
    table->setCurrentIndex(rows.index(1, 2));
    QTest::keyClick(table, Qt::Key_Space);
    EXPECT_EQ(rows.data(rows.index(2, 0), Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
    EXPECT_EQ(rows.data(rows.index(1, 0), Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Unchecked);

    // Ctrl+Enter must also work as OK while the table has the focus.
    CtrlEnter(table);
    ASSERT_TRUE(form->Accepted());
    std::vector<std::string> ticked;
    for (const TaskResourceTick& resource : data.Resources) {
        if (resource.ticked) {
            ticked.push_back(resource.name);
        }
    }
    // Bob was assigned at the start and unticked by the key, Ann was never touched, so Cid is the
    // one left.
    EXPECT_EQ(ticked, std::vector<std::string>{"Smith, Cid"});
}

TEST_F(TeamTaskDialog, ReminderEMailTakesTheAddressesOfResourcesTickedInItsDropDown) {
    AddResource("Ann", "ann@example.org");
    AddResource("Bob", "bob@example.org");
    AddResource("Cid", "");
    TTaskDataObject data = edit->NewData();
    auto form = Open(TFrmBaseEdit::emNew, data);
    Find<QCheckBox>(*form, "eIsReminder")->setChecked(true);
    auto* email = Find<QComboBox>(*form, "eReminderEMail");
    // Written in another letter case than Bob's resource, so a plain text comparison would add him
    // a second time.
    email->setEditText(QStringLiteral("Bob@Example.org"));

    Find<QToolButton>(*form, "eReminderEMailResources")->click();
    // The popup is looked up as a child of the form by its object name, so both the parent and the
    // name matter here.
    auto* popup = form->findChild<QWidget*>(QStringLiteral("TFrmSelectResource"));
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->isVisible());
    auto* table = popup->findChild<QTableView*>();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->model()->rowCount(), 3);
    // Ann is focused first; Bob's address is there already (in other letter case); Cid has none.
    for (int row = 0; row < 3; ++row) {
        table->setCurrentIndex(table->model()->index(row, 1));
        QTest::keyClick(table, Qt::Key_Space);
    }
    // The field follows the ticks while the popup is still open. Row 0 appends Ann's address after
    // a semicolon, row 1 finds Bob's already there, and row 2 has nothing to add. The spelling
    // typed by the user is kept.
    EXPECT_EQ(email->currentText(), QStringLiteral("Bob@Example.org;ann@example.org"));
    EXPECT_TRUE(popup->isVisible());
    QTest::keyClick(table, Qt::Key_Return);
    EXPECT_FALSE(popup->isVisible());
}

} // namespace
} // namespace listora::test
