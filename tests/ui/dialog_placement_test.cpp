/*
 * Opens a dialog five times in a row, moves it only the first time, and checks that each later
 * opening has exactly the same frame. A small test dialog and the real task editor both go through
 * Openings.
 */
#include "ui/dialogs/dialog_placement.h"

#include "app/settings.h"
#include "support/temp_dir.h"
#include "task_editor_fixture.h"

#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <vector>

namespace listora::test {
namespace {

// A dialog as the program's dialogs keep their place: restored before it shows, saved when it closes.
class PlacedDialog : public QDialog {
public:
    explicit PlacedDialog(std::filesystem::path file) : m_placement(std::move(file)) {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(QStringLiteral("A dialog that keeps its place"), this));
        setMinimumSize(320, 200);
    }

    // The size is adjusted before Restore, so that it cannot undo the restored place, and Restore
    // comes before show, so that the dialog appears there at once.
    void Open() {
        adjustSize();
        m_placement.Restore(*this);
        show();
        QCoreApplication::processEvents();
    }

    // QDialog's accept and reject both end here. The place is saved first, while the dialog is
    // still showing.
    void done(int result) override {
        m_placement.Save(*this);
        QDialog::done(result);
    }

private:
    DialogPlacement m_placement;
};

// Where each of `count` openings of a dialog stood, the user moving it once to `place` in the first.
template <typename Open> std::vector<QRect> Openings(int count, QPoint place, Open open) {
    // The dialog is destroyed at the end of each round, so the next one can know the place only
    // from the file. A drift of a few pixels per opening would add up.
    std::vector<QRect> seen;
    for (int i = 0; i < count; ++i) {
        auto dialog = open();
        if (i == 0) {
            dialog->move(place);
            QCoreApplication::processEvents();
        }
        seen.push_back(dialog->frameGeometry());
        dialog->reject();
    }
    return seen;
}

QPoint PlaceOnScreen() {
    // On a free area of 1920 by 1080 at the origin this is (480, 360).
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    return screen.topLeft() + QPoint(screen.width() / 4, screen.height() / 3);
}

TEST(DialogPlacementTest, ADialogOpenedAgainAndAgainStaysWhereTheUserLeftIt) {
    const TempDir folder;
    const std::filesystem::path file = folder.Path() / "TFrmPlaced.dsk";
    const std::vector<QRect> seen = Openings(5, PlaceOnScreen(), [&] {
        auto dialog = std::make_unique<PlacedDialog>(file);
        dialog->Open();
        return dialog;
    });
    for (std::size_t i = 1; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i], seen[0]) << "opening " << i + 1;
    }
    EXPECT_EQ(seen[0].topLeft(), PlaceOnScreen());
}

class TaskEditorPlacementTest : public TaskEditorFixture {};

TEST_F(TaskEditorPlacementTest, TheTaskEditorOpenedFiveTimesNeverMoves) {
    // All five forms share this object; each is rejected, not accepted.
    TTaskDataObject data(Rules(), h.clock.Now());
    const std::vector<QRect> seen = Openings(5, PlaceOnScreen(), [&] {
        auto form = std::make_unique<TFrmTask>(TFrmBaseEdit::emNew, data, edit->PlacementPath(), services);
        form->show();
        QCoreApplication::processEvents();
        return form;
    });
    for (std::size_t i = 1; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i], seen[0]) << "opening " << i + 1;
    }
    EXPECT_EQ(seen[0].topLeft(), PlaceOnScreen());
}

} // namespace
} // namespace listora::test
