/*
 * Exercises the dialog that creates or edits a resource: the checks behind Ok, the tab order, the
 * filter on the file name and the department history. Each test builds a TFrmResource over a
 * TResourceDataObject and types into its boxes; once Ok is accepted, the texts are found in that
 * same data object. The history also passes through a settings file whose path is the third
 * constructor argument, and tests that do not need it pass an empty path.
 */
#include "ui/dialogs/resource_dialog.h"

#include "app/comma_text.h"
#include "app/settings.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"
#include "widget_lookup.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace listora::test {
namespace {

class ResourceDialogTest : public ::testing::Test {
protected:
    // Lies in the fixture's own temporary folder, so the history starts empty; the history test
    // gives the same path to two dialogs in turn to carry the values over.
    std::filesystem::path Placement() const { return m_dir.Path() / "TFrmResource.dsk"; }

    // Types a department and leaves the box, as the user does before going on.
    static void EnterDepartment(TFrmResource& form, const QString& text) {
        QLineEdit* edit = form.DepartmentBox()->lineEdit();
        // TypeText adds to the text already in a box, so the old department has to be removed
        // first.
        edit->selectAll();
        edit->del();
        TypeText(*edit, text);
        // QLineEdit sends this signal on Return or when it loses the focus. The history takes in
        // the text on it, so typing alone would add nothing.
        Q_EMIT edit->editingFinished();
    }

    ScriptedPrompter m_prompter;
    TempDir m_dir;
};

TEST_F(ResourceDialogTest, OkChecksNameThenEMailFocusingTheEmptyBoxAndThenTakesAllSevenTexts) {
    TResourceDataObject data;
    TFrmResource form(TFrmBaseEdit::emNew, data, {}, m_prompter);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Create Resource"));
    QLineEdit* name = Control<QLineEdit>(form, QStringLiteral("Name"));
    QLineEdit* email = Control<QLineEdit>(form, QStringLiteral("E-Mail"));
    QLineEdit* address = Control<QLineEdit>(form, QStringLiteral("Address"));
    QLineEdit* phone = Control<QLineEdit>(form, QStringLiteral("Phone"));
    QLineEdit* jobTitle = Control<QLineEdit>(form, QStringLiteral("Job Title"));
    QComboBox* department = Control<QComboBox>(form, QStringLiteral("Department"));
    QLineEdit* fileName = Control<QLineEdit>(form, QStringLiteral("FTP File Name"));
    // A lookup that fails gives null; stopping here keeps the lines below from dereferencing it.
    ASSERT_TRUE(name && email && address && phone && jobTitle && department && fileName);
    // The file name stands alone under "Other settings", the rest under "General".
    const auto* other = qobject_cast<QGroupBox*>(fileName->parentWidget());
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->title(), QStringLiteral("Other settings"));
    EXPECT_EQ(qobject_cast<QGroupBox*>(name->parentWidget())->title(), QStringLiteral("General"));
    form.show();
    // Typing starts in "Name:" and Tab goes down the boxes, then to the buttons and round again.
    QStringList order{form.focusWidget()->accessibleName()};
    // Eight Tabs from Name pass the six other boxes and Cancel and wrap round to Name, which makes
    // nine entries. Ok is left out because it is disabled until something changes.
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(form.focusWidget(), Qt::Key_Tab);
        QWidget* focused = form.focusWidget();
        // The focus of the editable combo box may be reported on its inner line edit, so the name
        // of the combo box is recorded instead.
        order << (focused == department->lineEdit() ? department->accessibleName() : focused->accessibleName());
    }
    EXPECT_EQ(order, (QStringList{QStringLiteral("Name"), QStringLiteral("E-Mail"), QStringLiteral("Address"),
                                  QStringLiteral("Phone"), QStringLiteral("Job Title"), QStringLiteral("Department"),
                                  QStringLiteral("FTP File Name"), form.CancelButton()->accessibleName(),
                                  QStringLiteral("Name")}))
        << "Ok waits for a change";

    // Any change enables Ok, so the address is typed while both required boxes are empty. The
    // first click then stops at the name, and the second, with the name filled, gets as far as the
    // e-mail.
    TypeText(*address, QStringLiteral("1 Main St"));
    form.OkButton()->click();
    TypeText(*name, QStringLiteral("Ann Lee"));
    form.OkButton()->click();
    // The texts are compared exactly: only the second message ends with a period.
    EXPECT_EQ(m_prompter.Texts(), (std::vector<std::string>{"You must fill 'Name'", "You must fill 'E-Mail'."}));
    EXPECT_EQ(form.focusWidget(), email) << "the box the message names takes the focus";
    EXPECT_FALSE(form.Accepted());

    TypeText(*email, QStringLiteral("ann@example.org"));
    TypeText(*phone, QStringLiteral("555"));
    TypeText(*jobTitle, QStringLiteral("Clerk"));
    TypeText(*department->lineEdit(), QStringLiteral("Sales"));
    TypeText(*fileName, QStringLiteral("ann_lee"));
    form.OkButton()->click();
    ASSERT_TRUE(form.Accepted());
    EXPECT_EQ(data.Name, "Ann Lee");
    EXPECT_EQ(data.EMail, "ann@example.org");
    // Typed before the two refused clicks, so this also shows that a refusal keeps what was
    // entered.
    EXPECT_EQ(data.Address, "1 Main St");
    EXPECT_EQ(data.Phone, "555");
    EXPECT_EQ(data.JobTitle, "Clerk");
    EXPECT_EQ(data.Department, "Sales");
    EXPECT_EQ(data.TodoFileName, "ann_lee");
}

TEST_F(ResourceDialogTest, EditModeShowsTheResourceAndKeepsUnchangedTextsByteForByte) {
    // Windows-1252 bytes in a name, an address with a comma, a file name from an older program.
    TResourceDataObject data{"Ren\xE9", "1", "Boss", "rene@example.org", "Rue 1, Paris", "Rene_File", "HQ"};
    // Ok writes into data itself, so the original texts are copied first for the comparison.
    const TResourceDataObject before = data;
    TFrmResource form(TFrmBaseEdit::emEdit, data, {}, m_prompter);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Edit Resource"));
    // The capitals stay, because the change to lower case applies to typing and not to a text
    // loaded from the resource.
    EXPECT_EQ(form.FileNameEdit()->text(), QStringLiteral("Rene_File"));
    EXPECT_FALSE(form.OkButton()->isEnabled()) << "nothing changed yet";
    form.show();
    // The 2 lands behind the existing 1, giving 12, and this one change is what enables Ok.
    TypeText(*Control<QLineEdit>(form, QStringLiteral("Phone")), QStringLiteral("2"));
    form.OkButton()->click();
    ASSERT_TRUE(form.Accepted());
    EXPECT_EQ(data.Phone, "12");
    data.Phone = before.Phone;
    // The byte E9 is é in Windows-1252 but not valid UTF-8 on its own; after passing through the
    // Unicode text of the box it must come back as that same single byte.
    EXPECT_EQ(data.Name, before.Name);
    EXPECT_EQ(data.TodoFileName, before.TodoFileName);
    EXPECT_EQ(data.Address, before.Address);
    EXPECT_EQ(data.Department, before.Department);
}

TEST_F(ResourceDialogTest, TheFileNameTakesLettersDigitsAndUnderscoreOnlyInLowerCase) {
    struct Case {
        QString typed;
        QString shown;
    };
    // Capitals are lowered, while characters outside the set are dropped one by one: "a.b-c d/e"
    // loses its dot, hyphen, space and slash and leaves "abcde". An accented letter does not count
    // as a letter.
    const Case cases[] = {
        {QStringLiteral("Ann_Lee2"), QStringLiteral("ann_lee2")},
        {QStringLiteral("a.b-c d/e"), QStringLiteral("abcde")},
        {QStringLiteral("Caf\u00E9"), QStringLiteral("caf")},
    };
    for (const Case& c : cases) {
        TResourceDataObject data;
        TFrmResource form(TFrmBaseEdit::emNew, data, {}, m_prompter);
        TypeText(*form.FileNameEdit(), c.typed);
        EXPECT_EQ(form.FileNameEdit()->text(), c.shown) << c.typed.toStdString();
    }
}

TEST_F(ResourceDialogTest, TheDepartmentHistoryPutsEachNewValueFirstKeepsTenAndComesBackNextTime) {
    {
        // The block ends the life of the first dialog before its stored history is read back
        // below.
        TResourceDataObject data;
        TFrmResource form(TFrmBaseEdit::emNew, data, Placement(), m_prompter);
        EXPECT_TRUE(form.DepartmentHistory().isEmpty());
        form.show();
        // Eleven values go into a list that keeps ten, so D1 falls out and the list runs from D11
        // to D2.
        for (int i = 1; i <= 11; ++i) {
            EnterDepartment(form, QStringLiteral("D") + QString::number(i));
        }
        // Leaving the box without a change adds nothing; the same value again and an empty one do.
        Q_EMIT form.DepartmentBox()->lineEdit()->editingFinished();
        // A value already in the list is put first again without removing its older entry. D5
        // pushes out D2, and the empty text after it pushes out D3, which leaves D4 last.
        EnterDepartment(form, QStringLiteral("D5"));
        EnterDepartment(form, QString());
        const QStringList expected{QString(),
                                   QStringLiteral("D5"),
                                   QStringLiteral("D11"),
                                   QStringLiteral("D10"),
                                   QStringLiteral("D9"),
                                   QStringLiteral("D8"),
                                   QStringLiteral("D7"),
                                   QStringLiteral("D6"),
                                   QStringLiteral("D5"),
                                   QStringLiteral("D4")};
        EXPECT_EQ(form.DepartmentHistory(), expected);
        // Cancelling refuses the resource only; the department history still reaches the file.
        form.CancelButton()->click();
    }
    const TSettings file(Placement().string());
    // The whole history is one comma text under a single key. Its first entry is the empty value,
    // so D5 is found at index 1 and D4 at index 9.
    const std::vector<std::string> stored = SplitCommaText(file.ReadValue("MRU", "Department", std::string()));
    ASSERT_EQ(stored.size(), 10U);
    EXPECT_EQ(stored[1], "D5");
    EXPECT_EQ(stored[9], "D4");

    // The texts stand in the order name, phone, job title, e-mail, address, file name and
    // department, so D8 is the department.
    TResourceDataObject data{"Bob", "", "", "bob@example.org", "", "", "D8"};
    TFrmResource again(TFrmBaseEdit::emEdit, data, Placement(), m_prompter);
    // Showing D8 for the resource is not an entry by the user: the list still has ten values, with
    // D5 in second place.
    EXPECT_EQ(again.DepartmentHistory().size(), 10);
    EXPECT_EQ(again.DepartmentHistory().at(1), QStringLiteral("D5"));
    EXPECT_EQ(again.DepartmentBox()->currentText(), QStringLiteral("D8")) << "the resource's own department shows";
}

} // namespace
} // namespace listora::test
