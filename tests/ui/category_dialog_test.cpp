/*
 * Works the category dialog through its widgets and checks what reaches the data object handed to
 * it. Each test fills a data object, builds the form over it in new or edit mode, acts on the name
 * box, the picture list and the buttons, and then compares the object with what it expects.
 * Messages go to a scripted prompter that records them, and a temporary folder holds the file in
 * which the form keeps its size.
 */
#include "ui/dialogs/category_dialog.h"

#include "app/settings.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"
#include "ui/platform/category_pictures.h"
#include "widget_lookup.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace listora::test {
namespace {

class CategoryDialogTest : public ::testing::Test {
protected:
    std::filesystem::path Placement() const { return m_dir.Path() / "TFrmCategory.dsk"; }

    ScriptedPrompter m_prompter;
    TempDir m_dir;
};

TEST_F(CategoryDialogTest, NewModeStartsEmptyWithTheFirstPictureAndRefusesABlankName) {
    TCategoryDataObject data;
    TFrmCategory form(TFrmBaseEdit::emNew, data, Placement(), m_prompter);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Create Category"));
    QLineEdit* name = Control<QLineEdit>(form, QStringLiteral("Name"));
    QComboBox* image = Control<QComboBox>(form, QStringLiteral("Image"));
    ASSERT_NE(name, nullptr);
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_EQ(name->maxLength(), 100);
    EXPECT_EQ(image->count(), CategoryPictures::Count());
    EXPECT_EQ(image->currentIndex(), 0);
    // Nothing typed yet: OK waits.
    EXPECT_FALSE(form.OkButton()->isEnabled());

    form.show();
    // Blanks are enough to enable OK. The refusal comes with the click: one message, the form
    // stays open and the data object stays empty.
    TypeText(*name, QStringLiteral("   "));
    EXPECT_TRUE(form.OkButton()->isEnabled());
    form.OkButton()->click();
    EXPECT_EQ(m_prompter.Texts(), std::vector<std::string>{"You must fill 'Name'"});
    EXPECT_FALSE(form.Accepted());
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(data.Name.empty());

    name->clear();
    TypeText(*name, QStringLiteral("Garden & Café"));
    image->setCurrentIndex(4);
    // Setting the index from code does not make a combo box emit activated, so the signal is sent
    // by hand to stand for a user's pick.
    Q_EMIT image->activated(4);
    form.OkButton()->click();
    EXPECT_TRUE(form.Accepted());
    EXPECT_EQ(data.Name, "Garden & Caf\xC3\xA9");
    EXPECT_EQ(data.ImageIndex, 4);
}

TEST_F(CategoryDialogTest, EditModeShowsTheDataAndKeepsAnUnchangedNameByteForByte) {
    struct Case {
        std::string name;
        int image;
    };
    // Windows-1252 bytes, a name longer than the editor takes, a picture outside the list.
    for (const Case& c : {Case{"Caf\xE9", 3}, Case{std::string(150, 'x'), 1}, Case{"Plain", 40}}) {
        TCategoryDataObject data{c.name, c.image};
        TFrmCategory form(TFrmBaseEdit::emEdit, data, {}, m_prompter);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Edit Category"));
        // The byte E9 shows as one character, so bytes and characters agree at 4. The long name
        // shows all 150 characters, beyond the limit of 100 checked in new mode.
        EXPECT_EQ(form.NameEdit()->text().size(), static_cast<qsizetype>(c.name.size()));
        form.show();
        // Only the picture changes.
        form.ImageList()->setCurrentIndex(2);
        Q_EMIT form.ImageList()->activated(2);
        form.OkButton()->click();
        ASSERT_TRUE(form.Accepted());
        // An untouched name must come back as the bytes it had: E9 stays one byte and does not
        // turn into C3 A9, the form a newly typed é takes.
        EXPECT_EQ(data.Name, c.name);
        EXPECT_EQ(data.ImageIndex, 2);
    }
}

TEST_F(CategoryDialogTest, CancelLeavesTheDataAndThePlacementIsKeptInItsFile) {
    TCategoryDataObject data{"Keep", 1};
    {
        // The inner block ends the form's life before its settings file is read.
        TFrmCategory form(TFrmBaseEdit::emEdit, data, Placement(), m_prompter);
        form.show();
        form.NameEdit()->setText(QStringLiteral("Changed"));
        form.resize(500, 220);
        form.CancelButton()->click();
        EXPECT_FALSE(form.Accepted());
    }
    EXPECT_EQ(data.Name, "Keep");
    const TSettings file(Placement().string());
    EXPECT_EQ(file.ReadValue("Default", "Width", 0), 500);
    EXPECT_EQ(file.ReadValue("Default", "Height", 0), 220);
}

TEST_F(CategoryDialogTest, TheNameBoxHasTheKeysSoATypedNameAndEnterMakeTheCategory) {
    struct Case {
        TFrmBaseEdit::EditMode mode;
        std::string before;
        const char* typed;
        std::string after;
    };
    for (const Case& c : {Case{TFrmBaseEdit::emNew, "", "Garden", "Garden"},
                          Case{TFrmBaseEdit::emEdit, "Home", " office", "Home office"}}) {
        TCategoryDataObject data{c.before, 0};
        TFrmCategory form(c.mode, data, {}, m_prompter);
        form.show();
        // There is no focus widget until a window of the application is active, so the wait has to
        // come before the focus is read.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        QWidget* keys = QApplication::focusWidget();
        EXPECT_EQ(keys, form.NameEdit()) << c.typed;
        ASSERT_NE(keys, nullptr);
        // End drops any selection and puts the cursor behind the text, so that " office" is added
        // to "Home" and does not replace it.
        QTest::keyClick(keys, Qt::Key_End);
        QTest::keyClicks(keys, QString::fromLatin1(c.typed));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(form.Accepted()) << c.typed;
        EXPECT_EQ(data.Name, c.after);
    }
}

} // namespace
} // namespace listora::test
